/*
 * Drives the whole application through simulated clicks and menu actions, then checks the files on
 * disk, the shared state and the window. For each test, init builds a fresh application over a
 * temporary data folder, and a click on a palette picture picks the design to be saved or
 * replaced. User messages go to a recording handler and file dialogs get scripted answers, so
 * titles and texts can be compared exactly. Several tests of a refused save or load also check
 * that the earlier design or file is still as it was.
 */
#include <QAction>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/user_message.hpp"
#include "design_view/design_file_actions.hpp"
#include "design_view/status_note.hpp"
#include "design_view/template_window.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "file_fixtures.hpp"
#include "main_window/main_window.hpp"
#include "recording_dialog_platform.hpp"
#include "resource_limit.hpp"
#include "small_tmpfs.hpp"
#include "time_limit.hpp"

using namespace quilvane;
using fixtures::ReadAll;

// The Design View's design files: the hidden Load and Save buttons against a data folder of the
// test's own, and Save as over a file of the user's.
class DesignFileWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The environment is set before the application is built. The two lists are emptied by hand
    // because Qt Test runs all test functions on one object, so members keep their values from the
    // test before.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        qputenv("XDG_DATA_HOME", folder_->path().toLocal8Bit());
        messages_.clear();
        titles_.clear();
        app_ = std::make_unique<QuilvaneApp>();
        app_->Show();
        app_->MainWindow().ConvertClosest();
    }
    // The application goes first, while its data folder still exists. XDG_DATA_HOME keeps its last
    // value until the next init sets it again.
    void cleanup() {
        app_.reset();
        folder_.reset();
    }

    void saveThenLoadBringsTheDesignBack() {
        choose(5);
        const ColourGrid saved = *app_->Shared().Design;
        app_->TemplateWindow()->cmdSave()->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(QFileInfo(designFile()).size(), qint64(530));
        QCOMPARE(app_->TemplateWindow()->lblStatus()->Message(),
                 QStringLiteral("Design saved to ") + designFile());

        // A different design has to be on screen before loading: with design 5 still there, a load
        // that did nothing would pass the checks below.
        choose(9);
        QVERIFY(!(*app_->Shared().Design == saved));
        app_->TemplateWindow()->cmdLoad()->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(app_->TemplateWindow()->lblStatus()->Message(),
                 QStringLiteral("Design opened from ") + designFile());
        QCOMPARE(*app_->Shared().CurrentPalette, 5);
        QVERIFY(*app_->Shared().Design == saved);
        QCOMPARE(QString::fromStdString(app_->TemplateWindow()->Layout().legend[0].caption),
                 QStringLiteral("Palette 5/16"));
    }

    void aBadFileChangesNothingAndSaysWhy() {
        choose(3);
        const ColourGrid before = *app_->Shared().Design;
        // Nothing has been saved in this test, so the folder for the design file has to be made by
        // hand.
        QDir().mkpath(QFileInfo(designFile()).path());
        QFile file(designFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, '\0'));
        // Closing flushes QFile's buffer; the load below opens the file separately and would
        // otherwise not be sure to see the 100 bytes.
        file.close();

        app_->TemplateWindow()->cmdLoad()->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(designFile()), qPrintable(messages_.first()));
        QCOMPARE(*app_->Shared().CurrentPalette, 3);
        QVERIFY(*app_->Shared().Design == before);
        // The caption shows that the window, too, still presents palette 3, not just the shared
        // state.
        QCOMPARE(QString::fromStdString(app_->TemplateWindow()->Layout().legend[0].caption),
                 QStringLiteral("Palette 3/16"));
    }

    void aSaveThatCannotBeMadeSaysSo() {
        choose(2);
        QFile blocker(folder_->filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The data folder now names a plain file, so no folder can be made below it. The
        // application is already running, so the test relies on the variable being read at the
        // time of the save.
        qputenv("XDG_DATA_HOME", blocker.fileName().toLocal8Bit());
        app_->TemplateWindow()->cmdSave()->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(!QFile::exists(blocker.fileName() + QStringLiteral("/quilvane/testfile.qlv")));
    }

    // The data folder on a disk that fills up: the next save is refused with the reason, and the
    // design saved before it loads as it was.
    void aSaveOnAFullDiskKeepsTheDesignSavedBefore() {
        const QString data = folder_->filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        // Being a local, the disk is destroyed when the test function ends, before cleanup removes
        // the folder it is mounted in.
        const fixtures::SmallTmpfs disk(data.toStdString());
        if (!disk.Mounted()) {
            QSKIP("a small disk needs root and a tmpfs mount");
        }
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        const QString file = data + QStringLiteral("/quilvane/testfile.qlv");
        choose(5);
        const ColourGrid saved = *app_->Shared().Design;
        app_->TemplateWindow()->cmdSave()->click();
        QVERIFY(messages_.isEmpty());
        // Filled only after the first save, which needs room; the second save then meets a disk
        // with no space left.
        QVERIFY(disk.Fill());

        choose(9);
        app_->TemplateWindow()->cmdSave()->click();
        QCOMPARE(titles_, QStringList{QStringLiteral("Design not saved")});
        QCOMPARE(
            messages_,
            QStringList{
                QStringLiteral("The design file %1 cannot be written: No space left on device.").arg(file)});
        // Palette 9 is on screen at this point, so getting palette 5 back proves that the refused
        // save left the old file whole. The message count stays at 1 because the load itself
        // reports nothing.
        app_->TemplateWindow()->cmdLoad()->click();
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(*app_->Shared().CurrentPalette, 5);
        QVERIFY(*app_->Shared().Design == saved);
        // Hidden files are listed too, so a partly written temporary file left beside the design
        // would be noticed.
        QCOMPARE(QDir(data + QStringLiteral("/quilvane")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("testfile.qlv")});
    }

    // The user saves over a text file of theirs from the context menu: declines, then agrees while
    // the disk is too full for the design, then agrees with room to spare.
    void savingOverATextFileAsksFirstAndReplacesItWhole() {
        const QString notes = folder_->filePath(QStringLiteral("notes.txt"));
        // Sixty numbered lines make 1731 bytes (9 of 28 and 51 of 29), more than the 530 of a
        // design. A save that wrote over the start without cutting the rest would leave old text
        // at the end and fail the size check below.
        QByteArray text;
        for (int line = 1; line <= 60; ++line) {
            text += "Line " + QByteArray::number(line) + " of the shopping list\n";
        }
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        auto platform = std::make_shared<testing::RecordingDialogPlatform>();
        const std::string chosen = notes.toStdString();
        platform->fileDialog = [chosen](OpenFileName& record) {
            // Puts the path and its closing NUL at the front of the dialog's buffer and keeps
            // whatever follows: a path of 20 characters replaces the first 21. The nonzero return
            // stands for a file having been chosen.
            record.lpstrFile.replace(0, chosen.size() + 1, chosen + '\0');
            return 1;
        };
        // The question handler captures this by reference, so setting it later changes the answer
        // without installing a new handler.
        bool agree = false;
        QStringList questions;
        ChartPrompts& prompts = app_->Prompts();
        prompts.fileDialog = [platform](QWidget*) { return std::make_unique<CdlgEx>(platform); };
        prompts.question = [&](QWidget*, const QString& title, const QString& question) {
            questions << title + QStringLiteral("|") + question;
            return agree;
        };
        choose(6);
        const QString asked =
            QStringLiteral("Replace file?|%1 is not a design file. Replace it with the design?").arg(notes);

        saveAs();
        QCOMPARE(questions, QStringList{asked});
        QVERIFY(messages_.isEmpty());
        QCOMPARE(ReadAll(notes), text);

        agree = true;
        {
            // A limit of 300 bytes lies below the 530 a design needs, so the write fails part of
            // the way through. The braces end the limit before the next save, which has to
            // succeed.
            const fixtures::ResourceLimit limit(RLIMIT_FSIZE, 300);
            saveAs();
        }
        QCOMPARE(questions.size(), 2);
        QCOMPARE(titles_, QStringList{QStringLiteral("Design not saved")});
        QCOMPARE(
            messages_,
            QStringList{QStringLiteral("The design file %1 cannot be written: File too large.").arg(notes)});
        QCOMPARE(ReadAll(notes), text);
        // No temporary file may stay behind in the user's folder after the failed save; subfolders
        // are not listed here.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});

        saveAs();
        QCOMPARE(questions, QStringList({asked, asked, asked}));
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(QFileInfo(notes).size(), qint64(530));
        // Reads the file back without going through the window, so the design on screen stays
        // untouched and can serve as the expected value.
        const std::optional<LoadedDesign> loaded = OpenDesignFrom(nullptr, notes);
        QVERIFY(loaded);
        QVERIFY(loaded->Design == *app_->Shared().Design);
        QCOMPARE(loaded->CurrentPalette, 6);
    }

    // A picture chosen by mistake in the open dialog is told apart from a damaged design.
    void openingAPictureSaysItIsNoDesignFile() {
        const QString picture = folder_->filePath(QStringLiteral("holiday.jpg"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        QVERIFY(image.save(picture, "JPEG"));
        useFileDialogAnswer(picture);
        choose(4);
        const ColourGrid before = *app_->Shared().Design;

        QAction* entry = app_->TemplateWindow()->findChild<QAction*>(QStringLiteral("actOpenDesign"));
        QVERIFY(entry != nullptr);
        {
            // trigger() returns only after the connected handler has run, so a load that got stuck
            // on the picture would hold up the test; the limit bounds that wait.
            const fixtures::TimeLimit limit(std::chrono::seconds(10), "opening a picture as a design");
            entry->trigger();
        }
        QCOMPARE(titles_, QStringList{QStringLiteral("Design not loaded")});
        QCOMPARE(messages_,
                 QStringList{QStringLiteral("The file %1 is not a Quilvane design file.").arg(picture)});
        QCOMPARE(*app_->Shared().CurrentPalette, 4);
        QVERIFY(*app_->Shared().Design == before);
    }

    // The chosen name alone decides here: palette 6 is built in, so a .qlvd name is refused and no
    // file is created.
    void aBuiltInDesignIsNotSavedUnderADocumentsName() {
        choose(6);
        const QString document = folder_->filePath(QStringLiteral("design.qlvd"));
        useFileDialogAnswer(document);
        saveAs();
        QCOMPARE(titles_, QStringList{QStringLiteral("Design not saved")});
        QCOMPARE(messages_, QStringList{QStringLiteral("A design in a built-in palette is saved as a design "
                                                       "record, whose name does not end in .qlvd; %1 does.")
                                            .arg(document)});
        QVERIFY(!QFileInfo::exists(document));
    }

private:
    // Each dialog is a new CdlgEx over the same shared platform, so the answer holds for later
    // dialogs too, until init builds another application.
    void useFileDialogAnswer(const QString& path) {
        auto platform = testing::ChoosingFile(path.toStdString());
        app_->Prompts().fileDialog = [platform](QWidget*) { return std::make_unique<CdlgEx>(platform); };
    }
    // A failed QVERIFY leaves this helper only, and the calling test goes on. The action is looked
    // up in the Design View, so choose() has to come first.
    void saveAs() {
        QAction* entry = app_->TemplateWindow()->findChild<QAction*>(QStringLiteral("actSaveDesignAs"));
        QVERIFY(entry != nullptr);
        const fixtures::TimeLimit limit(std::chrono::seconds(10), "saving the design");
        entry->trigger();
    }
    // Built from the temporary folder, not from XDG_DATA_HOME; tests that point the variable
    // elsewhere spell out their own path.
    QString designFile() const { return folder_->filePath(QStringLiteral("quilvane/testfile.qlv")); }
    // A real click on the palette's picture in the main window, so the design and current palette
    // change the way they do for a user.
    void choose(int palette) { QTest::mouseClick(app_->MainWindow().picTureD(palette), Qt::LeftButton); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QuilvaneApp> app_;
    QStringList messages_;
    QStringList titles_;
    // Titles and texts are added in pairs, so equal positions in the two lists belong to one
    // message. Declared last, the handler is destroyed before the lists it writes to.
    ScopedUserMessageHandler recorder_{[this](QWidget*, const QString& title, const QString& text) {
        titles_ << title;
        messages_ << text;
    }};
};

QTEST_MAIN(DesignFileWindowTest)
#include "design_file_window_test.moc"
