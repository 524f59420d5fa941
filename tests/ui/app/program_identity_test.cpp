/*
 * Checks the program icon, the About box and the folder in which the first file dialog starts.
 * initTestCase points the home and settings folders into a temporary folder before a QuilvaneApp
 * exists, and init clears the settings and restores the folders before each function and data row.
 * The start-folder test plays two runs of the program: one QuilvaneApp opens a file and is
 * destroyed, then a second one shows its dialog, with the stored settings as the link between
 * them.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/program_identity.hpp"
#include "app/quilvane_app.hpp"
#include "base/program_settings.hpp"
#include "base/user_message.hpp"
#include "design/design_file.hpp"
#include "design_view/template_window.hpp"
#include "dialog_answer.hpp"
#include "grid_fixtures.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

namespace {
// What the second run finds: a remembered folder, a remembered folder since deleted, nothing
// remembered, or nothing remembered and the standard folder missing too.
enum class Kept { Folder, FolderGone, Nothing, NothingAndNoStandardFolder };
} // namespace

// Lets the test table store Kept in a QVariant. The macro has to stand at global scope, outside
// the namespace above.
Q_DECLARE_METATYPE(Kept)

// What tells the program apart on the desktop, and where its file dialogs start.
class ProgramIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // A home of the test's own, so the user's Pictures and Documents folders are known here.
        qputenv("HOME", folder_.filePath(QStringLiteral("home")).toLocal8Bit());
        // Set as well as HOME because it takes precedence over HOME/.config; a value inherited
        // from the user's session would lead the settings out of the test folder.
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("home/.config")).toLocal8Bit());
    }
    void init() {
        // Drops what the row before has stored. The folders are made again because some rows
        // delete them; mkpath also succeeds when a folder is already there.
        ProgramSettings().clear();
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("home/Pictures")));
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("home/Documents")));
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("kept")));
    }

    void everyWindowShowsTheProgramIcon() {
        QuilvaneApp app;
        app.Show();
        const QIcon icon = app.MainWindow().windowIcon();
        for (const int side : {16, 32, 48, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));
        }
        // Drawn, not empty: the corners are clear and the middle is not.
        const QImage drawn = icon.pixmap(QSize(64, 64)).toImage();
        QCOMPARE(drawn.size(), QSize(64, 64));
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(32, 32)), 255);
        app.MainWindow().ConvertClosest();
        QTest::mouseClick(app.MainWindow().picTureD(1), Qt::LeftButton);
        QVERIFY(app.TemplateWindow());
        // Copies of a QIcon share their cache key, so this shows that both windows use the same
        // icon, not two that look alike.
        QCOMPARE(app.TemplateWindow()->windowIcon().cacheKey(), icon.cacheKey());
    }

    void rightClickOffersAboutQuilvane() {
        QuilvaneApp app;
        app.Show();
        // With this policy Qt builds the right-click menu from the window's own actions.
        QCOMPARE(app.MainWindow().contextMenuPolicy(), Qt::ActionsContextMenu);
        auto* about = app.MainWindow().findChild<QAction*>(QStringLiteral("actAbout"));
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("&About Quilvane"));

        QString title;
        QString text;
        // Set up before trigger(), which may not return until the box is closed. Title and text
        // are copied out, since the box may be gone by the time they are compared.
        testing::AnswerNextDialog answer([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        about->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(title, QStringLiteral("About Quilvane"));
        // The version comes from ProgramVersion(), so a new release needs no change here.
        for (const QString& part : {QStringLiteral("Quilvane ") + ProgramVersion(), QStringLiteral("32 x 32"),
                                    QStringLiteral("16 palettes"), QStringLiteral("MIT licence")}) {
            QVERIFY2(text.contains(part), qPrintable(part));
        }
    }

    void theFirstDialogStartsWhereTheLastFileCameFrom_data() {
        QTest::addColumn<bool>("design");
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<QString>("start"); // under the test's folder
        for (const bool design : {false, true}) {
            const char* kind = design ? "design: " : "picture: ";
            const QString standard =
                design ? QStringLiteral("home/Documents") : QStringLiteral("home/Pictures");
            // The return type is written out because a deduced one would drop the reference, and
            // the values have to go into the row that QTest holds.
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1String(what)));
            };
            row("folder of the last run's file") << design << Kept::Folder << QStringLiteral("kept");
            row("that folder is gone") << design << Kept::FolderGone << standard;
            row("nothing kept") << design << Kept::Nothing << standard;
            // When the standard folder is missing too, the home folder is the last resort.
            row("nothing kept and no standard folder")
                << design << Kept::NothingAndNoStandardFolder << QStringLiteral("home");
        }
    }
    void theFirstDialogStartsWhereTheLastFileCameFrom() {
        QFETCH(bool, design);
        QFETCH(Kept, kept);
        QFETCH(QString, start);
        if (kept == Kept::Folder || kept == Kept::FolderGone) {
            // The run before opened a file from there.
            QuilvaneApp before;
            before.Show();
            if (design) {
                const QString file = folder_.filePath(QStringLiteral("kept/mine.qlv"));
                const DesignRecord record = EncodeDesignRecord(fixtures::Filled(4), 2);
                QFile out(file);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(reinterpret_cast<const char*>(record.data()), static_cast<qint64>(record.size()));
                // Flushes the record to disk, so the application reads all of it.
                out.close();
                before.OpenDesignFile(file);
                // Shows that the file was accepted. Without that, the row could not stand for a
                // run that had opened a file from this folder.
                QVERIFY(before.TemplateWindow());
            } else {
                const QString file = folder_.filePath(QStringLiteral("kept/red.png"));
                QImage red(32, 32, QImage::Format_RGB32);
                red.fill(Qt::red);
                QVERIFY(red.save(file, "PNG"));
                QSignalSpy loaded(&before.MainWindow(), &frmMain::PictureLoadFinished);
                before.MainWindow().LoadPictureFile(file);
                QVERIFY2(loaded.wait(5000), "the picture did not load within 5 s");
                QCOMPARE(before.MainWindow().CurrentSourceImage().Pixel(0, 0), RGB(255, 0, 0));
            }
        }
        if (kept == Kept::FolderGone) {
            // Done only now, because the first run needed the file in it.
            QVERIFY(QDir(folder_.filePath(QStringLiteral("kept"))).removeRecursively());
        }
        if (kept == Kept::NothingAndNoStandardFolder) {
            // Removes only the folder of the kind under test; init makes it again for the next
            // row.
            QVERIFY(QDir(folder_.filePath(design ? QStringLiteral("home/Documents")
                                                 : QStringLiteral("home/Pictures")))
                        .removeRecursively());
        }

        QuilvaneApp app;
        app.Show();
        QString seen;
        testing::AnswerNextDialog answer([&](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            // Read while the dialog is open. reject() then closes it without choosing a file.
            seen = files->directory().absolutePath();
            files->reject();
        });
        if (design) {
            app.OpenDesign();
        } else {
            QTest::mouseClick(app.MainWindow().picTureD(0), Qt::LeftButton);
        }
        QVERIFY(answer.answered());
        QCOMPARE(seen, QDir(folder_.filePath(start)).absolutePath());
        QVERIFY(seen != QCoreApplication::applicationDirPath());
        QVERIFY(messages_.isEmpty());
    }

private:
    QTemporaryDir folder_;
    QStringList messages_;
    // Declared after messages_, so it is destroyed first and the list outlives the handler that
    // writes to it.
    ScopedUserMessageHandler recorder_{
        [this](QWidget*, const QString&, const QString& text) { messages_ << text; }};
};

QTEST_MAIN(ProgramIdentityTest)
#include "program_identity_test.moc"
