#include <cstdio>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "base/program_settings.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "file_fixtures.hpp"

using namespace quilvane;
using fixtures::ReadAll;

namespace {
// Set in the child run of this test program that reads the settings.
const char* const kChildVariable = "QUILVANE_SETTINGS_CHILD";
const char* const kFolderVariable = "QUILVANE_SETTINGS_REMEMBER";

enum class Node { Absent, Regular, LinkToRegular, Pipe, PipeBesideIt, Folder };

} // namespace

Q_DECLARE_METATYPE(Node)

// The settings file is read only when it is a regular file or not there; anything else (a named
// pipe would block the first read for ever) leaves the settings in memory, and the user is told once.
// Each case reads the settings in a child run of this program, so a read that blocks fails the case
// at its time limit instead of hanging the tests.
class ProgramSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void whatIsAtTheSettingsPathDecidesWhetherItIsRead_data() {
        QTest::addColumn<Node>("node");
        QTest::addColumn<bool>("read"); // the kept folder is the start, and a new one is written
        QTest::newRow("no file yet") << Node::Absent << false;
        QTest::newRow("a regular file") << Node::Regular << true;
        QTest::newRow("a link to a regular file") << Node::LinkToRegular << true;
        QTest::newRow("a named pipe") << Node::Pipe << false;
        QTest::newRow("a named pipe as its lock") << Node::PipeBesideIt << false;
        QTest::newRow("a folder") << Node::Folder << false;
    }
    void whatIsAtTheSettingsPathDecidesWhetherItIsRead() {
        QFETCH(Node, node);
        QFETCH(bool, read);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString config = root.filePath(QStringLiteral("config"));
        const QString folder = config + QStringLiteral("/quilvane");
        const QString file = folder + QStringLiteral("/quilvane.conf");
        const QString kept = root.filePath(QStringLiteral("kept pictures"));
        const QString chosen = root.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(kept) && QDir().mkpath(chosen));
        const QByteArray text = "[folders]\nlastPicture=" + kept.toUtf8() + "\n";
        const auto writeRegular = [&text](const QString& at) {
            QFile out(at);
            return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
        };
        switch (node) {
        case Node::Absent:
            break;
        case Node::Regular:
            QVERIFY(writeRegular(file));
            break;
        case Node::LinkToRegular:
            QVERIFY(writeRegular(root.filePath(QStringLiteral("real.conf"))));
            QVERIFY(QFile::link(root.filePath(QStringLiteral("real.conf")), file));
            break;
        case Node::Pipe:
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            break;
        case Node::PipeBesideIt:
            QVERIFY(writeRegular(file));
            QCOMPARE(::mkfifo(QFile::encodeName(file + QStringLiteral(".lock")).constData(), 0600), 0);
            break;
        case Node::Folder:
            QVERIFY(QDir().mkpath(file));
            break;
        }

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QString::fromLatin1(kFolderVariable), chosen + QStringLiteral("/a.png"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("readInAChildRun")});
        QVERIFY2(child.waitForStarted(5000), "the child run did not start");
        if (!child.waitForFinished(10000)) {
            child.kill();
            child.waitForFinished(5000);
            QFAIL("reading the settings blocked: the child run did not end within 10 s");
        }
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        const QByteArray output = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() == 0, output.constData());

        const bool usable = node == Node::Absent || read;
        QVERIFY2(output.contains("messages=" + QByteArray(usable ? "0" : "1") + "\n"), output.constData());
        if (!usable) {
            QVERIFY2(output.contains("message=The settings file " + file.toUtf8() + " is not used: "),
                     output.constData());
        }
        // Before: the kept folder only when the file was read. After: the folder just chosen, in every
        // case (in memory at least).
        QVERIFY2(output.contains("before=" + kept.toUtf8() + "\n") == read, output.constData());
        QVERIFY2(output.contains("after=" + chosen.toUtf8() + "\n"), output.constData());

        // The file is written only where it may be: a pipe stays a pipe, and no other file is made.
        QFileInfo info(file);
        switch (node) {
        case Node::Absent:
        case Node::Regular:
        case Node::LinkToRegular:
            QVERIFY(ReadAll(file).contains(chosen.toUtf8()));
            QCOMPARE(info.isSymLink(), node == Node::LinkToRegular);
            break;
        case Node::Pipe: {
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(file).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
            break;
        }
        case Node::PipeBesideIt:
            QCOMPARE(ReadAll(file), text);
            break;
        case Node::Folder:
            QVERIFY(info.isDir());
            break;
        }
        QStringList expected{QStringLiteral("quilvane.conf")};
        if (node == Node::PipeBesideIt) {
            expected << QStringLiteral("quilvane.conf.lock");
        }
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            expected);
    }

    // The child run: reads the start folder twice, remembers a new one, reads it again, and prints what
    // it saw and was told.
    void readInAChildRun() {
        if (qEnvironmentVariableIsEmpty(kChildVariable)) {
            QSKIP("run by the test above, in a process of its own");
        }
        QStringList messages;
        const ScopedUserMessageHandler recorder(
            [&messages](QWidget*, const QString&, const QString& text) { messages << text; });
        const QString before = DialogStartFolder(FileKind::Picture);
        QCOMPARE(DialogStartFolder(FileKind::Picture), before);
        RememberFolderOf(FileKind::Picture, qEnvironmentVariable(kFolderVariable));
        const QString after = DialogStartFolder(FileKind::Picture);
        std::printf("messages=%lld\n", static_cast<long long>(messages.size()));
        for (const QString& message : messages) {
            std::printf("message=%s\n", message.toUtf8().constData());
        }
        std::printf("before=%s\nafter=%s\n", before.toUtf8().constData(), after.toUtf8().constData());
        std::fflush(stdout);
    }
};

QTEST_MAIN(ProgramSettingsTest)
#include "program_settings_test.moc"
