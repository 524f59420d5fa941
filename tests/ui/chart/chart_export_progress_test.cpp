#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/user_message.hpp"
#include "chart/chart_render.hpp"
#include "design_view/template_window.hpp"
#include "file_fixtures.hpp"
#include "main_window/main_window.hpp"
#include "time_limit.hpp"

using namespace quilvane;
using fixtures::ReadAll;

namespace {

void WriteEarlier(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
}

// Cancels at the nth report, from the writing thread itself.
class CancelAtReport : public WorkProgress {
public:
    explicit CancelAtReport(int n) : left_(n) {}

protected:
    void Reported(int) override {
        if (--left_ == 0) {
            Cancel();
        }
    }

private:
    int left_;
};

// Keeps every figure reported, to see that it only grows.
class RecordedProgress : public WorkProgress {
public:
    std::vector<int> seen;

protected:
    void Reported(int permille) override { seen.push_back(permille); }
};

ChartDocument Document() {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (7 * r + 3 * c) % 15 + 1);
        }
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    std::array<bool, kColoursPerPalette> on{};
    on.fill(true);
    return MakeChartDocument(grid, 3, palettes, false, true, on);
}

} // namespace

// Chart exports run off the window's thread, report as they go and can be cancelled.
class ChartExportProgressTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // Cancelled at its first report, an export writes nothing and keeps the earlier file.
    void cancelledExportKeepsTheEarlierFile_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<double>("pitch");
        QTest::newRow("PDF") << true << 5.0;
        QTest::newRow("PNG, one sheet") << false << 2.6;
        QTest::newRow("PNG, several sheets") << false << 8.0;
    }

    void cancelledExportKeepsTheEarlierFile() {
        QFETCH(bool, pdf);
        QFETCH(double, pitch);
        const QString earlier =
            folder_->filePath(pdf ? QStringLiteral("chart.pdf") : QStringLiteral("chart.png"));
        WriteEarlier(earlier);
        ChartSheetOptions options;
        options.pitchMm = pitch;
        CancelAtReport progress(1);
        const ChartOutput output =
            pdf ? ExportChartPdf(Document(), earlier, A4Page(), options, &progress)
                : ExportChartPng(Document(), earlier, A4Page(), options, 300, &progress);
        QVERIFY(output.cancelled);
        QVERIFY2(output.error.isEmpty(), qPrintable(output.error));
        QVERIFY(output.files.isEmpty());
        QCOMPARE(ReadAll(earlier), QByteArray("earlier"));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(earlier).fileName()});
    }

    // Sheets drawn side by side and cancelled part way, after some of them are written: none of
    // them replaces a sheet of the earlier set, and none is left behind.
    void cancelledPartWayKeepsTheEarlierSheets_data() {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("cancelAt");
        // Each sheet at 300 dpi is painted in two bands: 8 reports in all.
        QTest::newRow("one at a time, in sheet 3") << 1 << 5;
        QTest::newRow("three at once, half way") << 3 << 4;
        QTest::newRow("three at once, at the last but one band") << 3 << 7;
    }
    void cancelledPartWayKeepsTheEarlierSheets() {
        QFETCH(int, jobs);
        QFETCH(int, cancelAt);
        ChartSheetOptions options;
        options.pitchMm = 8.0;
        options.orientation = SheetOrientation::Portrait;
        const QString chart = folder_->filePath(QStringLiteral("set.png"));
        QStringList names;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            names << QStringLiteral("set-%1.png").arg(sheet);
            WriteEarlier(folder_->filePath(names.last()));
        }
        CancelAtReport progress(cancelAt);
        const ChartOutput output = ExportChartPng(Document(), chart, A4Page(), options, 300, &progress, jobs);
        QVERIFY(output.cancelled);
        QVERIFY2(output.error.isEmpty(), qPrintable(output.error));
        QVERIFY(output.files.isEmpty());
        for (const QString& name : names) {
            QCOMPARE(ReadAll(folder_->filePath(name)), QByteArray("earlier"));
        }
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), names);
    }

    // Reported from the sheets drawn at once, the figure only grows, and ends at the whole.
    void sheetsDrawnAtOnceReportAFigureThatOnlyGrows() {
        ChartSheetOptions options;
        options.pitchMm = 8.0;
        options.orientation = SheetOrientation::Portrait;
        RecordedProgress progress;
        const ChartOutput output = ExportChartPng(Document(), folder_->filePath(QStringLiteral("grows.png")),
                                                  A4Page(), options, 300, &progress, 4);
        QCOMPARE(output.error, QString());
        QCOMPARE(output.sheets, 4);
        QVERIFY(progress.seen.size() >= 8);
        QVERIFY(std::is_sorted(progress.seen.begin(), progress.seen.end()));
        QCOMPARE(progress.seen.back(), 1000);
        QCOMPARE(progress.Permille(), 1000);
    }

    // A chart at the highest resolution takes seconds: the dialog shows, and Cancel there stops it,
    // the sheets drawn side by side included.
    void cancellingFromTheWindowChangesNothing_data() {
        QTest::addColumn<double>("pitch");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("one sheet") << 2.6 << QStringList{QStringLiteral("window.png")};
        QTest::newRow("two sheets at once")
            << 8.0 << QStringList{QStringLiteral("window-1.png"), QStringLiteral("window-2.png")};
    }
    void cancellingFromTheWindowChangesNothing() {
        QFETCH(double, pitch);
        QFETCH(QStringList, files);
        QuilvaneApp app;
        const QString chart = folder_->filePath(QStringLiteral("window.png"));
        for (const QString& file : files) {
            WriteEarlier(folder_->filePath(file));
        }
        ChartExportSettings settings;
        settings.pitchMm = pitch;
        settings.dpi = kLargestDpi;
        app.Prompts().exportSettings = [settings](QWidget*, const ChartOptionsRequest&) { return settings; };
        app.Prompts().exportPath = [chart](QWidget*, const QString&) { return chart; };
        app.Prompts().question = [](QWidget*, const QString&, const QString&) { return true; };
        QStringList messages;
        const ScopedUserMessageHandler recorder(
            [&](QWidget*, const QString&, const QString& text) { messages << text; });
        app.Show();
        app.MainWindow().ConvertClosest();
        QTest::mouseClick(app.MainWindow().picTureD(4), Qt::LeftButton);
        QVERIFY(app.TemplateWindow());
        bool sawDialog = false;
        QTimer press;
        connect(&press, &QTimer::timeout, &app.MainWindow(), [&] {
            const auto dialogs = app.TemplateWindow()->findChildren<QProgressDialog*>();
            for (QProgressDialog* dialog : dialogs) {
                if (dialog->isVisible()) {
                    sawDialog = true;
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                }
            }
        });
        press.start(20);
        QAction* exportChart = app.TemplateWindow()->findChild<QAction*>(QStringLiteral("actExportChart"));
        QVERIFY(exportChart);
        {
            // Cancelled, the export ends at its next band; a cancel never seen would run it to the end.
            const fixtures::TimeLimit limit(std::chrono::seconds(10), "the export cancelled from its dialog");
            exportChart->trigger(); // returns once the export is over
        }
        press.stop();
        QVERIFY(sawDialog);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        for (const QString& file : files) {
            QCOMPARE(ReadAll(folder_->filePath(file)), QByteArray("earlier"));
        }
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), files);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(ChartExportProgressTest)
#include "chart_export_progress_test.moc"
