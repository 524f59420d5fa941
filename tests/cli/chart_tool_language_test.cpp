#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// quilvane-chart speaks the language of the locale it is started in, the messages of its toolkit
// module included, and English when the locale has no translation.
class ChartToolLanguageTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // The first line the tool writes to standard error, run as a shell would start it.
    QString FirstMessage(const QStringList& arguments, const QString& language) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (language.isEmpty()) {
            env.remove(QStringLiteral("LANGUAGE"));
        } else {
            env.insert(QStringLiteral("LANGUAGE"), language);
        }
        tool.setProcessEnvironment(env);
        tool.setWorkingDirectory(folder_.path());
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), arguments);
        if (!tool.waitForFinished(10000)) {
            return QStringLiteral("(quilvane-chart did not end within 10 s)");
        }
        return QString::fromUtf8(tool.readAllStandardError()).section(QLatin1Char('\n'), 0, 0);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QImage blocks(40, 40, QImage::Format_RGB32);
        blocks.fill(Qt::blue);
        QVERIFY(blocks.save(folder_.filePath(QStringLiteral("blocks.bmp")), "BMP"));
        QFile set(folder_.filePath(QStringLiteral("set.txt")));
        QVERIFY(set.open(QIODevice::WriteOnly));
        QVERIFY(set.write("#ff0000 red\nblue\n") > 0);
    }

    void messages_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        const QStringList badSeed{QStringLiteral("--seed"), QStringLiteral("x"), QStringLiteral("a.jpg")};
        QTest::newRow("German, from the program")
            << badSeed << QStringLiteral("de")
            << QStringLiteral("quilvane-chart: --seed braucht eine ganze Zahl "
                              "von 0 bis 4294967295");
        QTest::newRow("English without a language")
            << badSeed << QString()
            << QStringLiteral("quilvane-chart: --seed takes a whole number "
                              "from 0 to 4294967295");
        QTest::newRow("English, which needs no translation")
            << badSeed << QStringLiteral("en")
            << QStringLiteral("quilvane-chart: --seed takes a whole number from 0 to 4294967295");
        // A language without a translation of its own falls through to the next one named.
        QTest::newRow("the first language that has a translation")
            << badSeed << QStringLiteral("fr:de")
            << QStringLiteral("quilvane-chart: --seed braucht eine ganze Zahl von 0 bis 4294967295");
        QTest::newRow("English named before German")
            << badSeed << QStringLiteral("en:de")
            << QStringLiteral("quilvane-chart: --seed takes a whole number from 0 to 4294967295");
        // The core's own messages, with the file and line they name.
        QTest::newRow("German, from the core")
            << QStringList{QStringLiteral("blocks.bmp"), QStringLiteral("--colours"),
                           QStringLiteral("set.txt")}
            << QStringLiteral("de")
            << QStringLiteral("quilvane-chart: set.txt, Zeile 2: keine Farbzeile: eine Zeile der Liste ist "
                              "#rrggbb und ein Name.");
        // The chart is drawn by the toolkit module, whose own messages follow the program's language.
        const QStringList chart{QStringLiteral("blocks.bmp"), QStringLiteral("--chart"),
                                QStringLiteral("no-such-folder/chart.pdf")};
        QTest::newRow("German, from the toolkit module")
            << chart << QStringLiteral("de")
            << QStringLiteral("quilvane-chart: no-such-folder/chart.pdf konnte nicht geschrieben werden: ");
    }

    void messages() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, message);
        const QString first = FirstMessage(arguments, language);
        QVERIFY2(first.startsWith(message), qPrintable(first));
    }
};

QTEST_GUILESS_MAIN(ChartToolLanguageTest)
#include "chart_tool_language_test.moc"
