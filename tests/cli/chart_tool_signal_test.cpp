#include <chrono>
#include <csignal>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>

#include "spawned_program.hpp"

using namespace quilvane;
using namespace std::chrono_literals;

namespace {
// Dot files are left out of a listing unless QDir::Hidden is asked for. The test takes one as the
// sign of a sheet in progress.
QStringList Hidden(const QDir& folder) {
    return folder.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

// Ctrl-C, a kill or a closed terminal in the middle of a chart export: the sheets being written go,
// sheets written before stay whole, earlier files not reached stay as they were, and the tool ends
// by the signal (128 + N in a shell).
class ChartToolSignalTest : public QObject {
    Q_OBJECT
private slots:
    void aStoppedExportLeavesNoHalfWrittenFile_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("interrupt") << SIGINT;
        QTest::newRow("terminate") << SIGTERM;
        QTest::newRow("hang-up") << SIGHUP;
    }
    void aStoppedExportLeavesNoHalfWrittenFile() {
        QFETCH(int, signal);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QImage picture(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
            }
        }
        // Collects eight names, first-chart-1.png to second-chart-4.png, as the {name}-chart.png
        // pattern below gives them with four sheets to a picture.
        QStringList sheets;
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
            QVERIFY(picture.save(folder.filePath(name + QStringLiteral(".png"))));
            for (int sheet = 1; sheet <= 4; ++sheet) {
                sheets << QStringLiteral("%1-chart-%2.png").arg(name).arg(sheet);
                QFile earlier(folder.filePath(sheets.last()));
                QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
            }
        }
        // Four sheets of a picture at a fine resolution: seconds of work, so the signal finds it
        // writing.
        fixtures::SpawnedProgram tool(QUILVANE_CHART_TOOL,
                                      {folder.filePath(QStringLiteral("first.png")).toStdString(),
                                       folder.filePath(QStringLiteral("second.png")).toStdString(), "--chart",
                                       folder.filePath(QStringLiteral("{name}-chart.png")).toStdString(),
                                       "--dpi", "1200", "--pitch", "10"},
                                      {"QT_QPA_PLATFORM=offscreen"});
        QVERIFY(tool.Started());
        const QDir dir(folder.path());
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        // The loop also ends when the tool does or after 20 s, so a tool that writes nothing
        // cannot hang the test.
        while (Hidden(dir).isEmpty() && !tool.AwaitEnd(0ms) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(5ms);
        }
        QVERIFY2(!Hidden(dir).isEmpty(), "no sheet was being written within 20 s");

        QVERIFY(tool.Signal(signal));
        const std::optional<int> status = tool.AwaitEnd(10s);
        QVERIFY2(status, "the tool did not end within 10 s of the signal");
        // The wait status is read, not an exit code: a tool that caught the signal and returned
        // 128 + N itself would fail here.
        QVERIFY2(WIFSIGNALED(*status),
                 qPrintable(QStringLiteral("exit status %1").arg(WEXITSTATUS(*status))));
        QCOMPARE(WTERMSIG(*status), signal);

        QCOMPARE(Hidden(dir), QStringList());
        for (const QString& sheet : sheets) {
            QFile file(dir.filePath(sheet));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(sheet));
            const QByteArray bytes = file.readAll();
            // An image that cannot be decoded is null and has width 0, which fails the second half
            // of the condition.
            QVERIFY2(bytes == "earlier" || QImage::fromData(bytes, "PNG").width() > 0,
                     qPrintable(sheet + QStringLiteral(" is neither the earlier file nor a whole sheet")));
        }
    }
};

QTEST_MAIN(ChartToolSignalTest)
#include "chart_tool_signal_test.moc"
