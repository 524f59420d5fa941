/*
 * Drives the Design View's menu entries through a real app window while every dialog they would
 * open is answered by a callback. Before each test, a fresh app is built on cleared settings, the
 * callbacks are installed and palette 4 is clicked to open the Design View. A test then sets the
 * answers it wants, triggers an entry by its object name and checks what was recorded: messages,
 * questions, requests and the files left in a temporary folder. Entries run to their end inside
 * the trigger, so results can be checked on the next line. Answers have to be set before the
 * trigger, because the callbacks read them while the entry runs.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/program_settings.hpp"
#include "base/qt_colour.hpp"
#include "base/user_message.hpp"
#include "chart/chart_render.hpp"
#include "chart/colours_used_dialog.hpp"
#include "design_view/design_file_actions.hpp"
#include "design_view/template_window.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "file_fixtures.hpp"
#include "main_window/main_window.hpp"
#include "recording_dialog_platform.hpp"
#include "small_tmpfs.hpp"
#include "time_limit.hpp"

#include <sys/stat.h>

using namespace quilvane;
using fixtures::ReadAll;

namespace {
// Opening with WriteOnly empties an existing file first. A failed open is recorded as a test
// failure, but QVERIFY returns from this helper only, so the calling test carries on. The bytes
// are flushed when the file object goes out of scope, before the caller looks at the path.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// The Design View's context menu and shortcuts, with every dialog answered by the test.
class ChartMenuTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test and every data row. The order matters: the stored
    // settings go before the app is built, the callbacks are in place before anything can ask, and
    // the palette is chosen last because that click opens the Design View.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        messages_.clear();
        questions_.clear();
        information_.clear();
        answer_ = false;
        // Every test starts from the default chart options and packs, whatever an earlier one chose.
        ProgramSettings().remove(QStringLiteral("chart"));
        ProgramSettings().remove(QStringLiteral("shopping"));
        app_ = std::make_unique<QuilvaneApp>();
        // One platform serves every file dialog of a test, so its log and file records add up and
        // back() is the latest dialog.
        platform_ = std::make_shared<testing::RecordingDialogPlatform>();
        ChartPrompts& prompts = app_->Prompts();
        // Every request is kept, so a test can see what the options dialog was offered. An empty
        // settings_ plays the user cancelling it.
        prompts.exportSettings = [this](QWidget*, const ChartOptionsRequest& request) {
            requests_.push_back(request);
            return settings_;
        };
        // Stands in for the print dialog: output goes to a PDF in the test folder, on Letter
        // paper, which differs from the A4 default and so shows whether the dialog's paper is
        // used.
        prompts.printDialog = [this](QWidget*, QPrinter& printer, int sheets) {
            printSheets_ << sheets;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path(QStringLiteral("printed.pdf")));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            // Sheets count from 1, so a first sheet of 0 means that no range was chosen and the
            // printer's own setting stays.
            if (printRange_.first > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(printRange_.first, printRange_.second);
            }
            return true;
        };
        prompts.exportPath = [this](QWidget*, const QString& suggested) {
            suggested_ = suggested;
            return exportPath_;
        };
        prompts.question = [this](QWidget*, const QString&, const QString& text) {
            questions_ << text;
            return answer_;
        };
        // Title and text are joined with a bar so that one string can be checked for both: its
        // start gives the title, its end the file names.
        prompts.information = [this](QWidget*, const QString& title, const QString& text) {
            information_ << title + QStringLiteral("|") + text;
        };
        prompts.coloursUsed = [this](ColoursUsedDialog& dialog) {
            // The palette, then each row as "swatch|number|cells|packs", the swatch by its colour.
            coloursUsed_ = QStringList{dialog.lblPalette()->text()};
            const QTableWidget* table = dialog.Table();
            for (int row = 0; row < table->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columnCount(); ++column) {
                    const QTableWidgetItem* item = table->item(row, column);
                    // The first column holds a colour swatch without text, except in the last row,
                    // where it reads Total. An item with text is therefore taken by its text and
                    // only an empty one by its background colour.
                    const bool swatch = column == 0 && item != nullptr && item->text().isEmpty();
                    cells << (item == nullptr ? QString()
                              : swatch        ? item->background().color().name()
                                              : item->text());
                }
                coloursUsed_ << cells.join(QLatin1Char('|'));
            }
        };
        prompts.fileDialog = [this](QWidget*) { return std::make_unique<CdlgEx>(platform_); };
        settings_ = ChartExportSettings{};
        requests_.clear();
        printSheets_.clear();
        printRange_ = {0, 0};
        app_->Show();
        app_->MainWindow().ConvertClosest();
        choose(4);
    }
    // The app goes before the folder, so none of its windows is left when the files are deleted.
    // QtTest calls this after a failed test as well.
    void cleanup() {
        app_.reset();
        folder_.reset();
    }

    // One row for each entry; an empty key sequence stands for an entry without a shortcut.
    void theMenuHoldsEveryEntryWithItsShortcut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("print") << "actPrintChart"
                               << "&Print chart\u2026" << QKeySequence(QStringLiteral("Ctrl+P"));
        QTest::newRow("export") << "actExportChart"
                                << "&Export chart\u2026" << QKeySequence(QStringLiteral("Ctrl+E"));
        QTest::newRow("save") << "actSaveDesignAs"
                              << "&Save design as\u2026" << QKeySequence(QStringLiteral("Ctrl+S"));
        QTest::newRow("open") << "actOpenDesign"
                              << "&Open design\u2026" << QKeySequence(QStringLiteral("Ctrl+O"));
        QTest::newRow("counts") << "actColoursUsed"
                                << "&Colours used" << QKeySequence();
    }
    void theMenuHoldsEveryEntryWithItsShortcut() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, keys);
        frmTemplate* window = app_->TemplateWindow();
        // With this policy Qt builds the context menu from the widget's own action list. Being a
        // child of the window is not enough, so the test also looks for the entry in actions().
        QCOMPARE(window->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* entry = window->findChild<QAction*>(name);
        QVERIFY(entry != nullptr);
        QVERIFY(window->actions().contains(entry));
        QCOMPARE(entry->text(), text);
        QCOMPARE(entry->shortcut(), keys);
    }

    // Qt delivers a shortcut only in the active window, hence the activation before the key press.
    // The proof that the entry ran is the suggested file name, which only the export path prompt
    // records; its 4 comes from the palette chosen in init.
    void aShortcutRunsItsEntry() {
        frmTemplate* window = app_->TemplateWindow();
        QApplication::setActiveWindow(window);
        QVERIFY(window->isActiveWindow());
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(suggested_, QDir::home().filePath(QStringLiteral("palette-4.png")));
    }

    // Two ways to the same chart: one tries colours on the window, the other passes through a
    // printer-friendly layout that leaves borders on the switched-off cells. The pages are the same.
    void theSameChartAfterDifferentHistoriesGivesTheSamePages() {
        // At a pitch of 8 mm the chart takes two sheets, so the comparison covers a chart that is
        // split. The low resolution keeps the images small.
        settings_->dpi = 60;
        settings_->pitchMm = 8.0;
        frmTemplate* window = app_->TemplateWindow();
        // The colour to switch off is taken from the top left cell, so label 1 is sure to be one
        // of the cells that change.
        const int off = (*app_->Shared().Design)(1, 1);
        auto* printerFriendly =
            app_->MainWindow().findChild<QCheckBox*>(QStringLiteral("chkPrinterFriendly"));
        QVERIFY(printerFriendly != nullptr);

        // First history: switch the colour off, lay the chart out again with the double click,
        // then change bar and background colours on the window only.
        window->chkColors(off)->setChecked(false);
        QTest::mouseDClick(window->lblColors(0), Qt::LeftButton);
        window->RandomBarColor();
        window->RandomBackground();
        const LabelLook firstCell = window->lblCell(1);
        exportPath_ = path(QStringLiteral("first.png"));
        trigger("actExportChart");

        // Second history: with the colour back on, lay out in the printer-friendly style, then
        // switch both off and lay out again. Both histories end with the same design and the same
        // colour off.
        window->chkColors(off)->setChecked(true);
        printerFriendly->setChecked(true);
        QTest::mouseDClick(window->lblColors(0), Qt::LeftButton);
        window->chkColors(off)->setChecked(false);
        printerFriendly->setChecked(false);
        QTest::mouseDClick(window->lblColors(0), Qt::LeftButton);
        QVERIFY(!(window->lblCell(1) == firstCell)); // the window does show its history
        exportPath_ = path(QStringLiteral("second.png"));
        trigger("actExportChart");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));

        // The null check comes first because two images that failed to load would compare equal.
        for (const char* sheet : {"-1", "-2"}) {
            const QImage first(path(QStringLiteral("first%1.png").arg(QLatin1String(sheet))));
            const QImage second(path(QStringLiteral("second%1.png").arg(QLatin1String(sheet))));
            QVERIFY(!first.isNull());
            QVERIFY(first == second);
        }
        // The switched-off colour's cells are blank on paper; the built-in picture has no name.
        const ChartDocument shown = *app_->ShownChart();
        QCOMPARE(shown.layout.Cell(1).caption, std::string());
        QCOMPARE(shown.layout.Cell(1).background, kWhite);
        QCOMPARE(shown.name, std::string());
    }

    // The same pitch gives four pages on the print dialog's Letter paper and two sheets in the
    // export, which gets no printer paper in its request.
    void aLargeChartGoesOnSeveralSheets() {
        settings_->pitchMm = 8.0;
        settings_->dpi = 40;
        trigger("actPrintChart");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        // The paper comes from the print dialog, and the options are asked on it.
        QCOMPARE(requests_.size(), std::size_t(1));
        QVERIFY(requests_[0].printerPaper.has_value());
        QCOMPARE(requests_[0].printerPaper->name, std::string("Letter"));
        QCOMPARE(requests_[0].counts.total, 1024);
        const QString printed = QString::fromLatin1(ReadAll(path(QStringLiteral("printed.pdf"))));
        // Counts the page objects in the raw PDF. The lookahead skips the page tree node, whose
        // type is Pages, which would otherwise add one. Latin-1 maps every byte to one character,
        // so binary parts do no harm.
        QCOMPARE(printed.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 4);

        exportPath_ = path(QStringLiteral("chart.png"));
        trigger("actExportChart");
        QCOMPARE(requests_.size(), std::size_t(2));
        QVERIFY(!requests_[1].printerPaper.has_value());
        // An export of several sheets puts the sheet number before the extension: chart.png
        // becomes chart-1.png and chart-2.png.
        const QStringList files{path(QStringLiteral("chart-1.png")), path(QStringLiteral("chart-2.png"))};
        for (const QString& file : files) {
            QVERIFY2(!QImage(file).isNull(), qPrintable(file));
        }
        QCOMPARE(information_.size(), 1);
        QVERIFY2(information_[0].startsWith(QStringLiteral("Chart exported|")), qPrintable(information_[0]));
        QVERIFY2(information_[0].endsWith(files.join(QLatin1Char('\n'))), qPrintable(information_[0]));
        QCOMPARE(app_->ExportSettings().pitchMm, 8.0);

        // Sheet files already there are replaced only when the user agrees.
        Write(files[1], "kept");
        // One question covers the whole set and names both files. With answer_ still false, the
        // export must leave the second one as it is.
        trigger("actExportChart");
        QCOMPARE(questions_.size(), 1);
        QVERIFY2(questions_[0].contains(files[0]) && questions_[0].contains(files[1]),
                 qPrintable(questions_[0]));
        QCOMPARE(ReadAll(files[1]), QByteArray("kept"));
        answer_ = true;
        trigger("actExportChart");
        // The file held plain text a moment ago, so loading it as an image proves that it was
        // replaced.
        QVERIFY(!QImage(files[1]).isNull());
    }

    // The print dialog is told how many sheets the last options give, and its page range picks
    // sheets: a jammed sheet is printed again on its own.
    void aPrintedRangeGivesThoseSheetsOnly() {
        // The print dialog learns the sheet count before the options are asked, so the count can
        // only come from the options the app already holds. Setting settings_ alone would come too
        // late for it.
        app_->ExportSettings().pitchMm = 8.0;
        app_->ExportSettings().orientation = SheetOrientation::Portrait;
        settings_->pitchMm = 8.0;
        settings_->orientation = SheetOrientation::Portrait;
        printRange_ = {3, 3};
        trigger("actPrintChart");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        // The dialog is told the count of the whole chart, 4, although the range then picks one
        // sheet.
        QCOMPARE(printSheets_, QList<int>{4});
        const QString printed = QString::fromLatin1(ReadAll(path(QStringLiteral("printed.pdf"))));
        QCOMPARE(printed.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 1);

        // A range past the chart's last sheet is refused with a message and prints nothing.
        QFile::remove(path(QStringLiteral("printed.pdf")));
        printRange_ = {5, 6};
        trigger("actPrintChart");
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(QStringLiteral("4 sheets")), qPrintable(messages_[0]));
        // This says something only because the PDF of the first print was removed before the
        // second.
        QVERIFY(!QFile::exists(path(QStringLiteral("printed.pdf"))));
    }

    // The chart options and the file printed to outlive the run: the next one starts from them, a
    // remembered pitch that is not the first offered included.
    void theChartOptionsAndThePrintFileAreRemembered() {
        // Orientation, page and marks all differ from the defaults, so a value that was not kept
        // would show up below.
        settings_->pitchMm = 8.0;
        settings_->orientation = SheetOrientation::Landscape;
        settings_->page = LetterPage();
        settings_->dpi = 150;
        settings_->mirrored = true;
        settings_->marks = ChartMarks::Both;
        exportPath_ = path(QStringLiteral("kept.png"));
        trigger("actExportChart");
        trigger("actPrintChart");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));

        // The new app is built before the assignment destroys the old one, so whatever it reads
        // while being built must have been stored by the export and the print themselves. The
        // callbacks belonged to the old app and have to be installed again.
        app_ = std::make_unique<QuilvaneApp>();
        ChartPrompts& prompts = app_->Prompts();
        // Cancels the options dialog, since only the values it starts from are of interest.
        prompts.exportSettings = [this](QWidget*, const ChartOptionsRequest& request) {
            requests_.push_back(request);
            return std::optional<ChartExportSettings>();
        };
        QString startedWith;
        prompts.printDialog = [&](QWidget*, QPrinter& printer, int) {
            startedWith = printer.outputFileName();
            return true;
        };
        app_->Show();
        app_->MainWindow().ConvertClosest();
        choose(2);
        // Drops the requests made to the first app, so that the one checked below is the new
        // app's.
        requests_.clear();
        trigger("actPrintChart");
        QCOMPARE(startedWith, path(QStringLiteral("printed.pdf")));
        QCOMPARE(requests_.size(), std::size_t(1));
        const ChartExportSettings& last = requests_[0].last;
        QCOMPARE(last.pitchMm, 8.0);
        QCOMPARE(last.orientation, SheetOrientation::Landscape);
        QCOMPARE(last.page.name, LetterPage().name);
        QCOMPARE(last.dpi, 150);
        QVERIFY(last.mirrored);
        QCOMPARE(last.marks, ChartMarks::Both);
    }

    // Values that are not options (an edited settings file) give the defaults.
    void rememberedValuesThatAreNoOptionsGiveTheDefaults() {
        // Covers a text where a number belongs, numbers outside the choices and unknown names. The
        // app from init was built before these were written, so a new one is needed to read them.
        QSettings& kept = ProgramSettings();
        kept.setValue(QStringLiteral("chart/pitchMm"), QStringLiteral("huge"));
        kept.setValue(QStringLiteral("chart/sheets"), 7);
        kept.setValue(QStringLiteral("chart/page"), QStringLiteral("A0"));
        kept.setValue(QStringLiteral("chart/dpi"), 100000);
        kept.setValue(QStringLiteral("chart/marks"), QStringLiteral("stars"));
        app_ = std::make_unique<QuilvaneApp>();
        const ChartExportSettings& last = app_->ExportSettings();
        QCOMPARE(last.pitchMm, kDefaultPitchMm);
        QCOMPARE(last.orientation, SheetOrientation::Auto);
        QCOMPARE(last.page.name, A4Page().name);
        QCOMPARE(last.dpi, kDefaultDpi);
        QCOMPARE(last.marks, ChartMarks::Numbers);
    }

    // Three ways for an export to write nothing: a folder that does not exist, an extension that
    // is not supported in a folder that does, and a cancelled options dialog. The first two each
    // add one message.
    void anExportThatCannotBeWrittenSaysWhere() {
        exportPath_ = path(QStringLiteral("missing/chart.png"));
        trigger("actExportChart");
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(exportPath_), qPrintable(messages_.first()));
        exportPath_ = path(QStringLiteral("chart.jpg"));
        trigger("actExportChart");
        QCOMPARE(messages_.size(), 2);
        QVERIFY(!QFile::exists(exportPath_));
        settings_.reset(); // the options dialog cancelled: nothing is asked or written
        exportPath_ = path(QStringLiteral("never.png"));
        trigger("actExportChart");
        QVERIFY(!QFile::exists(exportPath_));
    }

    // An export or a save onto a full disk or a pipe: the user is told which file and why, and an
    // earlier file there stays as it was.
    void outputsThatCannotLandSayWhyAndKeepTheOldFile_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        // Crosses two bad places with three outputs, six rows in all. The entry decides which
        // prompt supplies the path: exports ask for an export path, saving a design uses the file
        // dialog.
        for (const bool fullDisk : {true, false}) {
            const QString reason = fullDisk ? QStringLiteral(": No space left on device.")
                                            : QStringLiteral("not a regular file");
            const char* place = fullDisk ? "full disk" : "pipe";
            QTest::addRow("png, %s", place) << "actExportChart"
                                            << "chart.png" << fullDisk << reason;
            QTest::addRow("pdf, %s", place) << "actExportChart"
                                            << "chart.pdf" << fullDisk << reason;
            QTest::addRow("design, %s", place) << "actSaveDesignAs"
                                               << "design.qlv" << fullDisk << reason;
        }
    }
    void outputsThatCannotLandSayWhyAndKeepTheOldFile() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        const QString place = path(QStringLiteral("place"));
        QVERIFY(QDir().mkpath(place));
        const fixtures::SmallTmpfs disk(place.toStdString());
        const QString file = place + '/' + name;
        const QByteArray earlier("an earlier file, not a design");
        if (fullDisk) {
            // Only the full disk rows depend on the mount; the pipe rows run without it.
            if (!disk.Mounted()) {
                QSKIP("a small disk needs root and a tmpfs mount");
            }
            // The earlier file has to be written while there is still room, so the disk is filled
            // after it.
            Write(file, earlier);
            QVERIFY(disk.Fill());
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        // Both prompts get the same answer, so the row need not know which of them its entry uses.
        exportPath_ = file;
        answerFileDialog(file);
        answer_ = true; // the earlier file may be replaced
        // Opening a pipe for writing normally waits for a reader, and there is none here. An
        // output that opened it would hang inside this call, which trigger puts under a time
        // limit.
        trigger(entry.toLatin1().constData());

        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(file) && messages_.first().contains(reason),
                 qPrintable(messages_.first()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        if (fullDisk) {
            QCOMPARE(ReadAll(file), earlier);
            // Any temporary file left behind would appear as an extra name. The directory listing
            // is sorted, so the expected names are sorted to match.
            QStringList expected{QStringLiteral("filler"), name};
            expected.sort();
            QCOMPARE(QDir(place).entryList(QDir::Files | QDir::Hidden), expected);
        } else {
            // Still a pipe, so no regular file was moved over it.
            QVERIFY(S_ISFIFO(st.st_mode));
            QVERIFY(questions_.isEmpty()); // nothing to agree to
        }
    }

    void coloursUsedShowsATableOfTheShownChart() {
        frmTemplate* window = app_->TemplateWindow();
        const ColourGrid& design = *app_->Shared().Design;
        const int first = design(1, 1);
        window->chkColors(first)->setChecked(false);
        QTest::mouseDClick(window->lblColors(0), Qt::LeftButton); // lays the chart out again
        trigger("actColoursUsed");
        std::array<bool, kColoursPerPalette> states{};
        states.fill(true);
        // Colours are numbered from 1 and the array from 0: colour 5 is at index 4.
        states[static_cast<std::size_t>(first - 1)] = false;
        const ColourCounts counts = CountColours(design, states);
        // Packs of 1000 beads with 10 % spare, as a list never set otherwise has them.
        QStringList expected{QStringLiteral("Palette 4/16")};
        // The total adds up the packs of each row instead of working them out from the total
        // cells, because colours do not share a pack. Two colours of 100 cells need two packs,
        // though 200 beads would fit in one.
        std::int64_t packs = 0;
        for (const ColourCount& count : counts.used) {
            expected << QStringLiteral("%1|%2|%3|%4")
                            .arg(ToQColor(app_->Shared().Palettes(count.colour, 4)).name())
                            .arg(count.colour)
                            .arg(count.cells)
                            .arg(PacksFor(count.cells, PackRule{}));
            packs += PacksFor(count.cells, PackRule{});
        }
        expected << QStringLiteral("Total||%1|%2").arg(counts.total).arg(packs);
        QCOMPARE(coloursUsed_, expected);
    }

    void saveAsThenOpenGivesTheSameDesign() {
        // Pairs of label and pattern, each part ended by a zero and the list by one more. The
        // comparison passes a length because a plain string would stop at the first zero; the 1
        // taken off is the terminator that the compiler adds.
        static constexpr char kFilter[] = "Quilvane designs\0*.qlv\0All files\0*.*\0\0";
        const QString file = path(QStringLiteral("mine.qlv"));
        answerFileDialog(file);
        // A copy, not a reference, since choosing another palette below changes the shared design.
        const ColourGrid saved = *app_->Shared().Design;
        trigger("actSaveDesignAs");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QVERIFY(questions_.isEmpty());
        // A saved design takes 530 bytes, the figure the later size checks build on.
        QCOMPARE(QFileInfo(file).size(), qint64(530));
        const OpenFileName& record = platform_->fileRecords.back();
        QCOMPARE(QByteArray::fromStdString(record.lpstrFilter), QByteArray(kFilter, sizeof kFilter - 1));
        QCOMPARE(record.lpstrDefExt, std::string("qlv"));
        // The log entry starts with the name of the call, which is 15 characters long for both the
        // save and the open dialog.
        QCOMPARE(platform_->log.back().substr(0, 15), std::string("GetSaveFileName"));

        // Moves to another design first, so that opening the file has something to restore.
        choose(11);
        QVERIFY(!(*app_->Shared().Design == saved));
        trigger("actOpenDesign");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QCOMPARE(platform_->log.back().substr(0, 15), std::string("GetOpenFileName"));
        QCOMPARE(*app_->Shared().CurrentPalette, 4);
        QVERIFY(*app_->Shared().Design == saved);
        QCOMPARE(app_->TemplateWindow()->Layout().legend[0].caption, std::string("Palette 4/16"));
        // The next dialog starts at the file last used.
        QCOMPARE(platform_->fileRecords.back().lpstrFile.substr(0, file.size()), file.toStdString());
    }

    void aCancelledDialogChangesNothing() {
        platform_->fileDialog = nullptr; // answers as a cancelled dialog
        const ColourGrid before = *app_->Shared().Design;
        trigger("actOpenDesign");
        trigger("actSaveDesignAs");
        QVERIFY(messages_.isEmpty());
        QVERIFY(*app_->Shared().Design == before);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aFileThatIsNoDesignIsReplacedOnlyWhenAllowed() {
        const QString notes = path(QStringLiteral("notes.qlv"));
        // Longer than a design's 530 bytes, so an overwrite that did not shorten the file would
        // leave a tail that shows in its size.
        Write(notes, QByteArray(2000, 'n'));
        answerFileDialog(notes);
        trigger("actSaveDesignAs");
        QCOMPARE(questions_.size(), 1);
        QVERIFY(questions_.first().contains(notes));
        QCOMPARE(ReadAll(notes), QByteArray(2000, 'n'));

        answer_ = true;
        trigger("actSaveDesignAs");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QCOMPARE(QFileInfo(notes).size(), qint64(530)); // replaced whole, no tail of the old file
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.qlv"});
        const std::optional<LoadedDesign> loaded = OpenDesignFrom(nullptr, notes);
        QVERIFY(loaded && loaded->Design == *app_->Shared().Design);

        // A design record is written over without asking, keeping what lies behind it.
        QFile file(notes);
        QVERIFY(file.open(QIODevice::Append));
        file.write("tail");
        // Closing flushes the four added bytes before the save looks at the file.
        file.close();
        choose(7);
        trigger("actSaveDesignAs");
        QCOMPARE(questions_.size(), 2);
        // The 530 bytes of the record plus the 4 of the tail. The palette read back on the next
        // line shows that the record itself was rewritten.
        QCOMPARE(QFileInfo(notes).size(), qint64(534));
        QCOMPARE(OpenDesignFrom(nullptr, notes)->CurrentPalette, 7);

        // A folder as the target is refused with a message, and the user is not asked about
        // replacing it.
        answerFileDialog(folder_->path());
        trigger("actSaveDesignAs");
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(questions_.size(), 2);
    }

    // The file holds 100 bytes, fewer than a design's 530. The design and palette are compared
    // afterwards to show that a failed read leaves both as they were.
    void openingABadFileSaysWhyAndKeepsTheDesign() {
        const QString bad = path(QStringLiteral("bad.qlv"));
        Write(bad, QByteArray(100, '\0'));
        answerFileDialog(bad);
        const ColourGrid before = *app_->Shared().Design;
        trigger("actOpenDesign");
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(bad), qPrintable(messages_.first()));
        QVERIFY(*app_->Shared().Design == before);
        QCOMPARE(*app_->Shared().CurrentPalette, 4);
    }

    void aNewDesignViewGetsTheMenuAgain() {
        // The closed window is deleted later, by a posted event. Sending the deferred deletions
        // here makes that happen at once, so the next check can see it gone.
        app_->TemplateWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(app_->TemplateWindow() == nullptr);
        choose(2);
        QVERIFY(app_->TemplateWindow()->findChild<QAction*>(QStringLiteral("actPrintChart")) != nullptr);
        // Exactly one, so the menu was not attached twice to the new window.
        QCOMPARE(app_->TemplateWindow()->findChildren<QAction*>(QStringLiteral("actPrintChart")).size(), 1);
    }

private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    void choose(int palette) { QTest::mouseClick(app_->MainWindow().picTureD(palette), Qt::LeftButton); }
    // Looks the entry up anew each time, since a test may have replaced the app or the window. If
    // it is missing, the failure is recorded but only this helper returns.
    void trigger(const char* name) {
        QAction* entry = app_->TemplateWindow()->findChild<QAction*>(QLatin1String(name));
        QVERIFY(entry != nullptr);
        const fixtures::TimeLimit limit(std::chrono::seconds(10), std::string("the menu entry ") + name);
        entry->trigger();
    }
    // Makes the next file dialogs accept this path until another answer is set. The name and its
    // ending zero overwrite the start of the record's buffer: for a name of 6 characters, 7 are
    // replaced, and a longer buffer keeps its length. The path is captured by value because the
    // callback outlives this call. Returning 1 means accepted.
    void answerFileDialog(const QString& file) {
        const std::string chosen = file.toStdString();
        platform_->fileDialog = [chosen](OpenFileName& record) {
            record.lpstrFile.replace(0, chosen.size() + 1, chosen + '\0');
            return 1;
        };
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QuilvaneApp> app_;
    std::shared_ptr<testing::RecordingDialogPlatform> platform_;
    // What the options dialog answers; empty means cancelled.
    std::optional<ChartExportSettings> settings_;
    std::vector<ChartOptionsRequest> requests_;
    QList<int> printSheets_;     // the sheet counts the print dialog was told
    QPair<int, int> printRange_; // the page range the print dialog answers; 0: all
    QStringList coloursUsed_;
    QString exportPath_;
    QString suggested_;
    // The answer to every question; false refuses, and init sets it back.
    bool answer_ = false;
    QStringList messages_;
    QStringList questions_;
    QStringList information_;
    // Declared after messages_, so it is built later and destroyed earlier: the handler never
    // writes to a list that is already gone. It lasts for all tests, and init only clears the
    // list.
    ScopedUserMessageHandler recorder_{
        [this](QWidget*, const QString&, const QString& text) { messages_ << text; }};
};

// Creates the application object that widgets need and runs the private slots. The class is
// declared in a source file, so its generated meta-object code has to be included below.
QTEST_MAIN(ChartMenuTest)
#include "chart_menu_test.moc"
