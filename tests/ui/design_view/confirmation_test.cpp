/*
 * Runs the whole application with its prompts replaced by functions that answer at once, triggers
 * the template window's menu entries and reads the status note that follows. init() builds a new
 * application and a temporary folder for each test and leaves a template window open, which the
 * tests use without a null check. A test sets exportPath_ or calls answerFileDialog() before
 * trigger(), because the prompts take their answers while the entry runs. User messages are
 * collected in messages_, so an empty list there stands for a write that reported no problem.
 */
#include <QAction>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/program_settings.hpp"
#include "base/user_message.hpp"
#include "design_view/status_note.hpp"
#include "design_view/template_window.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "main_window/main_window.hpp"
#include "recording_dialog_platform.hpp"
#include "time_limit.hpp"

using namespace quilvane;

// What the Design View says when a chart or design has been written: a line along its bottom that
// names the file, fades by itself, and never stands in the mouse's way.
class ConfirmationTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        messages_.clear();
        // Every test starts from the default chart options, whatever an earlier one chose.
        ProgramSettings().remove(QStringLiteral("chart"));
        app_ = std::make_unique<QuilvaneApp>();
        platform_ = std::make_shared<testing::RecordingDialogPlatform>();
        ChartPrompts& prompts = app_->Prompts();
        // Answers with the remembered settings unchanged, so a test steers an export by changing
        // app_->ExportSettings() beforehand.
        prompts.exportSettings = [](QWidget*, const ChartOptionsRequest& request) {
            return std::optional<ChartExportSettings>(request.last);
        };
        // Printing is sent to a PDF file in the temporary folder, so no printer is needed;
        // returning true stands for accepting the print dialog.
        prompts.printDialog = [this](QWidget*, QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path(QStringLiteral("printed.pdf")));
            return true;
        };
        // Reads exportPath_ through `this` when called, so a path set after init() still counts.
        prompts.exportPath = [this](QWidget*, const QString&) { return exportPath_; };
        prompts.question = [](QWidget*, const QString&, const QString&) { return true; };
        prompts.fileDialog = [this](QWidget*) { return std::make_unique<CdlgEx>(platform_); };
        app_->Show();
        app_->MainWindow().ConvertClosest();
        QTest::mouseClick(app_->MainWindow().picTureD(6), Qt::LeftButton);
    }
    void cleanup() {
        app_.reset();
        folder_.reset();
    }

    void eachWriteIsConfirmed_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said"); // %1 is the file's path
        QTest::newRow("export as PNG") << "actExportChart"
                                       << "chart.png"
                                       << "Chart written to %1";
        QTest::newRow("export as PDF") << "actExportChart"
                                       << "chart.pdf"
                                       << "Chart written to %1";
        // This row must use the file name that init() gives the printer, since the print prompt
        // sets the output file itself.
        QTest::newRow("print to a file") << "actPrintChart"
                                         << "printed.pdf"
                                         << "Chart printed to %1";
        QTest::newRow("save design as") << "actSaveDesignAs"
                                        << "mine.qlv"
                                        << "Design saved to %1";
    }
    void eachWriteIsConfirmed() {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(QString, said);
        // The entries ask in different ways: an export takes exportPath_, saving a design takes
        // the file dialog's answer. Both are set, so one body serves the four rows.
        exportPath_ = path(file);
        answerFileDialog(path(file));
        StatusNote* note = app_->TemplateWindow()->lblStatus();
        QVERIFY(!note->isVisible());
        trigger(entry);
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QVERIFY(QFile::exists(path(file)));
        QVERIFY(note->isVisible());
        QCOMPARE(note->Message(), said.arg(path(file)));
        QCOMPARE(note->text(), note->Message()); // short enough to show whole
        // Along the bottom of the window, for the whole of its width.
        QCOMPARE(note->geometry().bottom(), app_->TemplateWindow()->rect().bottom());
        QCOMPARE(note->width(), app_->TemplateWindow()->width());
    }

    // A chart of several sheets names every file written, and no file that is not there.
    void aChartOfSeveralSheetsNamesEachFile() {
        app_->Prompts().information = [](QWidget*, const QString&, const QString&) {};
        // 32 cells at 8 mm make 256 mm, wider than a portrait A4 sheet's 210 mm, and the chart is
        // spread over 2 x 2 sheets.
        app_->ExportSettings().pitchMm = 8.0;
        app_->ExportSettings().orientation = SheetOrientation::Portrait;
        exportPath_ = path(QStringLiteral("chart.png"));
        trigger(QStringLiteral("actExportChart"));
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        // With several sheets the chosen name gets a number before its suffix, so there is no
        // chart.png itself. In the note the first file has its folder and the others are bare
        // names.
        QVERIFY(!QFile::exists(exportPath_));
        QCOMPARE(app_->TemplateWindow()->lblStatus()->Message(),
                 QStringLiteral("Chart written to 4 files: %1, chart-2.png, chart-3.png, chart-4.png")
                     .arg(path(QStringLiteral("chart-1.png"))));
        for (int sheet = 1; sheet <= 4; ++sheet) {
            QVERIFY(QFile::exists(path(QStringLiteral("chart-%1.png").arg(sheet))));
        }
    }

    void aDesignOpenedIsConfirmed() {
        answerFileDialog(path(QStringLiteral("kept.qlv")));
        trigger(QStringLiteral("actSaveDesignAs"));
        trigger(QStringLiteral("actOpenDesign"));
        QCOMPARE(app_->TemplateWindow()->lblStatus()->Message(),
                 QStringLiteral("Design opened from %1").arg(path(QStringLiteral("kept.qlv"))));
    }

    void aFailedWriteConfirmsNothing() {
        // QTemporaryDir::filePath() joins names and creates nothing, so the folder is missing and
        // the write fails. One message is expected in place of the note.
        exportPath_ = path(QStringLiteral("no-such-folder/chart.png"));
        trigger(QStringLiteral("actExportChart"));
        QCOMPARE(messages_.size(), 1);
        QVERIFY(!app_->TemplateWindow()->lblStatus()->isVisible());
    }

    void theNoteFadesByItselfAndLetsTheMouseThrough() {
        frmTemplate* window = app_->TemplateWindow();
        StatusNote* note = window->lblStatus();
        // Both times are cut to 20 ms, so the fade ends well within the 5 s waited for.
        note->SetTimes(std::chrono::milliseconds(20), std::chrono::milliseconds(20));
        QVERIFY(note->testAttribute(Qt::WA_TransparentForMouseEvents));
        QSignalSpy faded(note, &StatusNote::faded);
        window->Confirm(QStringLiteral("Chart written to /tmp/a.png"));
        QVERIFY(note->isVisible());
        QVERIFY2(faded.wait(5000), "the note did not fade within 5 s");
        QVERIFY(!note->isVisible());

        // A second note replaces the first and starts its time afresh.
        window->Confirm(QStringLiteral("one"));
        // Confirmed with no event loop run in between, so "one" cannot fade before it is replaced.
        // The replacement adds no signal of its own: one fade for the first note and one for "two"
        // make the 2 counted below.
        window->Confirm(QStringLiteral("two"));
        QCOMPARE(note->Message(), QStringLiteral("two"));
        QVERIFY2(faded.wait(5000), "the second note did not fade within 5 s");
        QCOMPARE(faded.size(), 2);
    }

    void aLongPathLosesItsMiddle() {
        frmTemplate* window = app_->TemplateWindow();
        // 13 + 40 x 7 + 13 = 306 characters, too long for the window. Message() keeps them whole,
        // while text() drops the middle and keeps the start and the file name.
        const QString deep = QStringLiteral("/home/someone") + QStringLiteral("/folder").repeated(40) +
                             QStringLiteral("/my-chart.pdf");
        window->Confirm(QStringLiteral("Chart written to ") + deep);
        StatusNote* note = window->lblStatus();
        QCOMPARE(note->Message(), QStringLiteral("Chart written to ") + deep);
        QVERIFY(note->text().startsWith(QStringLiteral("Chart written to /home/")));
        QVERIFY(note->text().endsWith(QStringLiteral("/my-chart.pdf")));
        QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->contentsRect().width());
    }

    void theNoteLeavesTheScrollBarsInView() {
        app_->MainWindow()
            .findChild<QLineEdit*>(QStringLiteral("txtCellSide"))
            ->setText(QStringLiteral("100"));
        QTest::mouseClick(app_->MainWindow().picTureD(6), Qt::LeftButton);
        frmTemplate* window = app_->TemplateWindow();
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("chartScroll"));
        window->Confirm(QStringLiteral("Chart written to /tmp/a.png"));
        QCoreApplication::processEvents(); // the scroll area lays its bars out as the window shows
        QVERIFY(scroll->horizontalScrollBar()->isVisible());
        // The bar's corner is mapped into the window's coordinates, the same ones the note's
        // geometry() uses; the two rectangles could not be compared otherwise.
        const QRect bar(scroll->horizontalScrollBar()->mapTo(window, QPoint(0, 0)),
                        scroll->horizontalScrollBar()->size());
        QVERIFY(!window->lblStatus()->geometry().intersects(bar));
        // QRect::bottom() is the last row inside the rectangle, so the note ends on the row
        // directly above the bar, with no gap and no overlap.
        QCOMPARE(window->lblStatus()->geometry().bottom(), bar.top() - 1);
    }

private:
    QString path(const QString& name) const { return folder_->filePath(name); }
    void trigger(const QString& name) {
        QAction* entry = app_->TemplateWindow()->findChild<QAction*>(name);
        QVERIFY(entry != nullptr);
        const fixtures::TimeLimit limit(std::chrono::seconds(10), "the menu entry " + name.toStdString());
        entry->trigger();
    }
    void answerFileDialog(const QString& file) {
        const std::string chosen = file.toStdString();
        platform_->fileDialog = [chosen](OpenFileName& record) {
            // The path and its closing NUL overwrite as many characters of the buffer, so a buffer
            // that is long enough keeps its length: "a.qlv" takes the first 6 places.
            record.lpstrFile.replace(0, chosen.size() + 1, chosen + '\0');
            return 1;
        };
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QuilvaneApp> app_;
    std::shared_ptr<testing::RecordingDialogPlatform> platform_;
    QString exportPath_;
    QStringList messages_;
    // Declared after messages_, so it is built later and destroyed sooner than the list its
    // handler appends to.
    ScopedUserMessageHandler recorder_{
        [this](QWidget*, const QString&, const QString& text) { messages_ << text; }};
};

QTEST_MAIN(ConfirmationTest)
#include "confirmation_test.moc"
