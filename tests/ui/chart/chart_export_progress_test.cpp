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
#include "main_window/main_window.hpp"
#include "time_limit.hpp"

using namespace quilvane;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

    // A chart at the highest resolution takes seconds: the dialog shows, and Cancel there stops it.
    void cancellingFromTheWindowChangesNothing() {
        QuilvaneApp app;
        const QString earlier = folder_->filePath(QStringLiteral("window.png"));
        WriteEarlier(earlier);
        ChartExportSettings settings;
        settings.pitchMm = 2.6;
        settings.dpi = kLargestDpi;
        app.Prompts().exportSettings = [settings](QWidget*, const ChartOptionsRequest&) { return settings; };
        app.Prompts().exportPath = [earlier](QWidget*, const QString&) { return earlier; };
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
        QCOMPARE(ReadAll(earlier), QByteArray("earlier"));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(ChartExportProgressTest)
#include "chart_export_progress_test.moc"
