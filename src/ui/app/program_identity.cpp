/*
 * Supplies the program's version, icon and About box. The version is fixed at build time by a
 * macro, and the About text takes it from ProgramVersion, so the two agree.
 */
#include "app/program_identity.hpp"

#include <QCoreApplication>
#include <QMessageBox>

namespace quilvane {

QString ProgramVersion() {
    // QUILVANE_VERSION must be a string literal, since QStringLiteral works on nothing else.
    return QStringLiteral(QUILVANE_VERSION);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        // The side gives both file name and size: 48 loads 48.png as 48 x 48.
        icon.addFile(QStringLiteral(":/quilvane/icons/%1.png").arg(side), QSize(side, side));
    }
    return icon;
}

QString AboutText() {
    // The version goes in after translation, so a translated text must keep its %1.
    return QCoreApplication::translate(
               "quilvane::ProgramIdentity",
               "<h3>Quilvane %1</h3>"
               "<p>Quilvane turns a picture into a 32 x 32 cell colour design for beads, cross stitch or "
               "tiles, drawn with the 15 colours of one of 16 palettes. It converts the picture with every "
               "palette at once, names the two that match it best, and lays the design you choose out as "
               "a numbered chart to print or export.</p>"
               "<p>Open a picture by clicking the \"Original\" box or by dropping it on the window; drop a "
               "design file (.qlv) to open it in Design View.</p>"
               "<p>Released under the MIT licence. The program comes with no warranty.</p>")
        .arg(ProgramVersion());
}

void ShowAbout(QWidget* parent) {
    QMessageBox::about(parent, QCoreApplication::translate("quilvane::ProgramIdentity", "About Quilvane"),
                       AboutText());
}

} // namespace quilvane
