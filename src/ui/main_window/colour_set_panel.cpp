/*
 * Lays out a strip of fixed height for the open colour set and switches it between three states:
 * no result, choosing, and a result. ShowSet starts over by ending in ShowNoResult; ShowChoosing
 * and ShowResult then follow a conversion that runs elsewhere. The panel converts nothing itself:
 * it reports changed choices by signals, and the receiver reads them back through MaxColours and
 * Distance. The result box takes keyboard focus only in the result state, so the state methods
 * must keep its focus policy, names and picture in step.
 */
#include "main_window/colour_set_panel.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include "base/picture_box.hpp"
#include "base/program_settings.hpp"
#include "base/qt_colour.hpp"

namespace quilvane {

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    return label;
}

// One decimal, rounded: 3.14159 becomes "3.1".
QString ErrorText(double error) {
    return QString::number(error, 'f', 1);
}

// Reading in the constructor and writing on a toggle both go through this key; if it changes, the
// remembered choice is lost.
QString PerceptualKey() {
    return QStringLiteral("colourSets/perceptualMatch");
}
} // namespace

ColourSetPanel::ColourSetPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlColourSet"));
    setFixedHeight(kHeight);

    setName_ = MakeLabel(this, "lblColourSet", QString(), QRect(8, 6, 347, 16));
    // Plain text, so a set name holding something like <b> is shown as it is and not as markup.
    setName_->setTextFormat(Qt::PlainText);

    MakeLabel(this, "lblMaxColours", tr("At most"), QRect(8, 30, 48, 18))->setAlignment(Qt::AlignVCenter);
    maxColours_ = new QSpinBox(this);
    maxColours_->setObjectName(QStringLiteral("spnMaxColours"));
    maxColours_->setRange(1, kColoursPerPalette);
    // The value is set before the signal is connected, so building the panel announces no change.
    maxColours_->setValue(kColoursPerPalette);
    maxColours_->setGeometry(56, 28, 48, 22);
    connect(maxColours_, &QSpinBox::valueChanged, this, &ColourSetPanel::maxColoursChanged);
    maxColours_->setAccessibleName(tr("At most, colours"));
    maxColours_->setAccessibleDescription(tr("How many of the set's colours a design may take"));
    MakeLabel(this, "lblMaxColoursUnit", tr("colours"), QRect(110, 30, 60, 18))
        ->setAlignment(Qt::AlignVCenter);

    perceptual_ = new QCheckBox(tr("&Perceptual match"), this);
    perceptual_->setObjectName(QStringLiteral("chkPerceptualMatch"));
    perceptual_->setToolTip(tr("Choose and match the set's colours by the difference the eye sees, "
                               "not by RGB distance"));
    perceptual_->setGeometry(176, 28, 179, 22);
    // The stored choice is restored before the connection below, so it is neither written back nor
    // announced.
    perceptual_->setChecked(ProgramSettings().value(PerceptualKey(), false).toBool());
    connect(perceptual_, &QCheckBox::toggled, this, [this](bool on) {
        // Stored before the signal goes out. Distance reads the tick box itself, which already has
        // its new state when a receiver asks.
        ProgramSettings().setValue(PerceptualKey(), on);
        emit distanceChanged();
    });

    result_ = new PictureBox(kGridSide, this);
    result_->setObjectName(QStringLiteral("picOwnColours"));
    result_->move(24, 54);
    result_->ReachByKeyboard(Qt::NoFocus); // in the Tab chain while it shows a result
    connect(result_, &PictureBox::clicked, this, &ColourSetPanel::resultClicked);

    error_ = MakeLabel(this, "lblOwnError", QString(), QRect(68, 54, 287, 34));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ColourSetPanel::ShowSet(const ColourSet& set) {
    const QString name = QString::fromStdString(set.name);
    const QString text =
        tr("Colour set: %1 (%n colours)", nullptr, static_cast<int>(set.colours.size())).arg(name);
    // Cutting in the middle keeps the start of the line and the colour count at its end; the whole
    // text goes to the tooltip. The label's width is already right here because its geometry is
    // fixed.
    setName_->setText(setName_->fontMetrics().elidedText(text, Qt::ElideMiddle, setName_->width()));
    setName_->setToolTip(text);
    ShowNoResult();
}

int ColourSetPanel::MaxColours() const {
    return maxColours_->value();
}

void ColourSetPanel::SetMaxColours(int colours) {
    // The spin box pulls the value into its range, so 0 becomes 1. A real change emits
    // maxColoursChanged just as an edit by the user does.
    maxColours_->setValue(colours);
}

MatchDistance ColourSetPanel::Distance() const {
    return perceptual_->isChecked() ? MatchDistance::Perceptual : MatchDistance::Rgb;
}

void ColourSetPanel::ShowChoosing() {
    // The former picture stays in view but leaves the Tab chain until ShowResult puts it back.
    result_->setFocusPolicy(Qt::NoFocus);
    error_->setText(tr("Choosing the colours…"));
}

void ColourSetPanel::ShowResult(const ColourGrid& design, const OwnPalette& colours, double error,
                                int bestPalette, double bestError) {
    result_->SetSurface(ToQImage(DesignPixels(design, OwnPaletteTable(colours), 1)));
    result_->setFocusPolicy(Qt::TabFocus);
    result_->setToolTip(QString::fromStdString(colours.setName));
    // Both texts go into one arg call, which fills the places in a single pass, so a set name
    // containing "%2" is left as it is.
    result_->setAccessibleName(
        tr("%1, %n colours, error %2", nullptr, static_cast<int>(colours.colours.size()))
            .arg(QString::fromStdString(colours.setName), ErrorText(error)));
    result_->setAccessibleDescription(tr("Enter or Space opens it in Design View"));
    // Paints at once instead of waiting for the event loop, so the picture shows even if the
    // caller goes on working.
    result_->repaint();
    error_->setText(tr("%1, %n colours: error %2\nBest palette, %3: error %4", nullptr,
                       static_cast<int>(colours.colours.size()))
                        .arg(QString::fromStdString(colours.setName), ErrorText(error))
                        .arg(bestPalette)
                        .arg(ErrorText(bestError)));
}

void ColourSetPanel::ShowNoResult() {
    QImage blank(kGridSide, kGridSide, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    blank.fill(Qt::white);
    result_->SetSurface(blank);
    result_->setFocusPolicy(Qt::NoFocus);
    result_->setToolTip(QString());
    result_->setAccessibleName(tr("The colour set's result, not converted yet"));
    // ShowResult's description promises that a key opens the design, so it has to go along with
    // the result.
    result_->setAccessibleDescription(QString());
    result_->repaint();
    error_->setText(tr("Convert to see the picture in this set's colours."));
}

} // namespace quilvane
