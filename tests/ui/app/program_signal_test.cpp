#include <chrono>
#include <csignal>
#include <thread>

#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>

#include "spawned_program.hpp"

using namespace quilvane;
using namespace std::chrono_literals;

// The window program takes Ctrl-C, a kill and a closed terminal itself, to remove any file it is
// writing, and still ends by that signal (128 + N in a shell). What it removes is tested with the
// whole-file writer; here, that the program runs that clean-up and ends as it should.
class ProgramSignalTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowProgramEndsByTheSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("interrupt") << SIGINT;
        QTest::newRow("terminate") << SIGTERM;
        QTest::newRow("hang-up") << SIGHUP;
    }
    void theWindowProgramEndsByTheSignal() {
        QFETCH(int, signal);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        fixtures::SpawnedProgram program(
            QUILVANE_PROGRAM, {},
            {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.path().toStdString(),
             "XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString()});
        QVERIFY(program.Started());
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!program.Catches({SIGINT, SIGTERM, SIGHUP}) && !program.AwaitEnd(0ms) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(5ms);
        }
        QVERIFY2(program.Catches({SIGINT, SIGTERM, SIGHUP}),
                 "the program did not take SIGINT, SIGTERM and SIGHUP within 10 s");
        std::this_thread::sleep_for(200ms); // into the window's event loop

        QVERIFY(program.Signal(signal));
        const std::optional<int> status = program.AwaitEnd(10s);
        QVERIFY2(status, "the program did not end within 10 s of the signal");
        QVERIFY2(WIFSIGNALED(*status),
                 qPrintable(QStringLiteral("exit status %1").arg(WEXITSTATUS(*status))));
        QCOMPARE(WTERMSIG(*status), signal);
    }
};

QTEST_MAIN(ProgramSignalTest)
#include "program_signal_test.moc"
