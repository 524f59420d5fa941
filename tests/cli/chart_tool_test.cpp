#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "cli/chart_report.hpp"
#include "cli/chart_tool.hpp"
#include "decode/picture_loading.hpp"
#include "design/design_file.hpp"

using namespace quilvane;

namespace {
struct Run {
    int status = 0;
    QString out;
    QString err;
};

Run RunTool(const QStringList& args) {
    std::vector<std::string> arguments;
    for (const QString& a : args) {
        arguments.push_back(a.toStdString());
    }
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunChartTool(arguments, out, err, LinkedToolkit());
    out.flush();
    err.flush();
    return run;
}

// Where two texts first part, as line, column and a little of each side, for a readable failure.
QString FirstDifference(const QString& actual, const QString& expected) {
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    const QString before = expected.left(at);
    const int line = static_cast<int>(before.count('\n')) + 1;
    const int column = at - static_cast<int>(before.lastIndexOf('\n'));
    return QStringLiteral("first difference at line %1, column %2: expected \"%3\", got \"%4\"")
        .arg(line)
        .arg(column)
        .arg(expected.mid(at, 40).replace('\n', QLatin1String("\\n")),
             actual.mid(at, 40).replace('\n', QLatin1String("\\n")));
}
} // namespace

class ChartToolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        picture_ = writeGradient(QStringLiteral("gradient.png"), 0);
        other_ = writeGradient(QStringLiteral("other.png"), 90);
        QFile hostile(folder_.filePath(QStringLiteral("hostile.jpg")));
        QVERIFY(hostile.open(QIODevice::WriteOnly));
        hostile.write(QByteArray("\xFF\xD8\xFF\xDB") + QByteArray(64, '\x7F'));
        QVERIFY(writeBlocks(QStringLiteral("blocks.png")));
        QFile whole(picture_);
        QFile cut(folder_.filePath(QStringLiteral("cut.png")));
        QVERIFY(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }

    // The tool's own output, run as a user runs it: from the picture's folder, naming it by its
    // file name, so the golden text holds no temporary path.
    void outputMatchesItsGoldenText_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("golden");
        QTest::newRow("table") << QStringList{} << QStringLiteral("chart_tool/blocks_table.txt");
        QTest::newRow("json") << QStringList{QStringLiteral("--json")}
                              << QStringLiteral("chart_tool/blocks.json");
    }

    void outputMatchesItsGoldenText() {
        QFETCH(QStringList, options);
        QFETCH(QString, golden);
        QFile goldenFile(QStringLiteral(QUILVANE_FIXTURES "/") + golden);
        QVERIFY2(goldenFile.open(QIODevice::ReadOnly), qPrintable(goldenFile.fileName()));
        const QString expected = QString::fromUtf8(goldenFile.readAll());

        QProcess tool;
        tool.setWorkingDirectory(folder_.path());
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), QStringList{QStringLiteral("blocks.png")} + options);
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray err = tool.readAllStandardError();
        QVERIFY2(err.isEmpty(), err.constData());
        const QString actual = QString::fromUtf8(tool.readAllStandardOutput());
        QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
    }

    void tableMatchesTheCore() {
        const Run run = RunTool({picture_});
        QCOMPARE(run.status, kExitDone);
        const Conversion expected = ConvertClosest(*LoadPicture(picture_).image, builtIn());
        const int chosen = ChosenPalette(expected, std::nullopt);
        QCOMPARE(run.out,
                 QString::fromStdString(FormatTable(picture_.toStdString(), expected, chosen)) + "\n");
        QVERIFY(run.err.isEmpty());
    }

    void jsonMatchesTheCoreForTheChosenPalette() {
        const Run run =
            RunTool({picture_, QStringLiteral("--json"), QStringLiteral("--palette"), QStringLiteral("7")});
        QCOMPARE(run.status, kExitDone);
        const Conversion expected = ConvertClosest(*LoadPicture(picture_).image, builtIn());
        QCOMPARE(run.out, QString::fromStdString(
                              FormatJson(picture_.toStdString(), ConversionMethod::Closest, expected, 7)) +
                              "\n");
    }

    void aSeedRepeatsTheSpecklyRun() {
        const QStringList speckly{picture_, QStringLiteral("--json"), QStringLiteral("--method"),
                                  QStringLiteral("speckly"), QStringLiteral("--seed")};
        const Run first = RunTool(speckly + QStringList{QStringLiteral("42")});
        const Run again = RunTool(speckly + QStringList{QStringLiteral("42")});
        const Run other = RunTool(speckly + QStringList{QStringLiteral("43")});
        QCOMPARE(first.status, kExitDone);
        QCOMPARE(first.out, again.out);
        QVERIFY(first.out != other.out);
    }

    void aBatchGoesOnPastARefusedPicture() {
        const QString out = folder_.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        const Run run = RunTool({picture_, folder_.filePath(QStringLiteral("hostile.jpg")), other_,
                                 QStringLiteral("--design"), out + QStringLiteral("/{name}.qlv"),
                                 QStringLiteral("--chart"), out + QStringLiteral("/{name}.png"),
                                 QStringLiteral("--dpi"), QStringLiteral("72"), QStringLiteral("--source"),
                                 out + QStringLiteral("/{name}-source.png")});
        QCOMPARE(run.status, kExitPictureRefused);
        QVERIFY2(run.err.contains(QStringLiteral("hostile.jpg")), qPrintable(run.err));
        for (const char* name : {"gradient", "other"}) {
            const QString base = out + '/' + QLatin1String(name);
            QVERIFY(LoadDesignFile((base + ".qlv").toStdString()).design);
            QVERIFY(!QImage(base + ".png").isNull());
            QCOMPARE(QImage(base + "-source.png").size(), QSize(32, 32));
        }
        QVERIFY(!QFile::exists(out + QStringLiteral("/hostile.qlv")));
        QVERIFY(!QFile::exists(out + QStringLiteral("/hostile.png")));
    }

    void outputsThatNameOneFileAreRefusedAsSuch() {
        const QString same = folder_.filePath(QStringLiteral("same.png"));
        const Run own =
            RunTool({picture_, QStringLiteral("--chart"), same, QStringLiteral("--source"), same});
        QCOMPARE(own.status, kExitPictureRefused);
        QVERIFY2(own.err.contains(QStringLiteral("two of its output files would be the same file")),
                 qPrintable(own.err));
        QVERIFY(!QFile::exists(same));

        // The same name in two folders: the second picture would overwrite the first one's files.
        const QString sub = folder_.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(sub));
        QVERIFY(QFile::copy(picture_, sub + QStringLiteral("/gradient.png")));
        const Run batch =
            RunTool({picture_, sub + QStringLiteral("/gradient.png"), QStringLiteral("--source"),
                     folder_.filePath(QStringLiteral("{name}-batch.png"))});
        QCOMPARE(batch.status, kExitPictureRefused);
        QVERIFY2(batch.err.contains(QStringLiteral("an earlier picture of the same name")),
                 qPrintable(batch.err));
        QCOMPARE(QImage(folder_.filePath(QStringLiteral("gradient-batch.png"))).size(), QSize(32, 32));
    }

    // A batch with refused and skipped pictures among good ones, every output asked for: one job and
    // several give the same text, messages, status and files.
    void aBatchGivesTheSameResultWhateverTheJobs_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("table, closest") << QStringList{};
        QTest::newRow("json, speckly best of 3")
            << QStringList{QStringLiteral("--json"), QStringLiteral("--method"), QStringLiteral("speckly"),
                           QStringLiteral("--seed"), QStringLiteral("11"),       QStringLiteral("--best-of"),
                           QStringLiteral("3")};
    }

    void aBatchGivesTheSameResultWhateverTheJobs() {
        QFETCH(QStringList, options);
        const QString sub = folder_.filePath(QStringLiteral("twins"));
        QVERIFY(QDir().mkpath(sub));
        QStringList batch{picture_, folder_.filePath(QStringLiteral("hostile.jpg")), other_};
        for (int i = 0; i < 5; ++i) {
            const QString copy = sub + QStringLiteral("/copy%1.png").arg(i);
            QFile::remove(copy);
            QVERIFY(QFile::copy(i % 2 == 0 ? picture_ : other_, copy));
            batch << copy;
        }
        batch << folder_.filePath(QStringLiteral("missing.jpg")) << sub + QStringLiteral("/../gradient.png")
              << folder_.filePath(QStringLiteral("blocks.png"));
        QList<Run> runs;
        QStringList outputs;
        for (const char* jobs : {"1", "4"}) {
            const QString out = folder_.filePath(QStringLiteral("jobs-") + QLatin1String(jobs));
            QDir(out).removeRecursively();
            QVERIFY(QDir().mkpath(out));
            outputs << out;
            runs << RunTool(batch + options +
                            QStringList{QStringLiteral("--jobs"), QLatin1String(jobs),
                                        QStringLiteral("--design"), out + QStringLiteral("/{name}.qlv"),
                                        QStringLiteral("--source"),
                                        out + QStringLiteral("/{name}-source.png"), QStringLiteral("--chart"),
                                        out + QStringLiteral("/{name}.png"), QStringLiteral("--dpi"),
                                        QStringLiteral("72")});
        }
        QCOMPARE(runs[0].status, kExitPictureRefused);
        QCOMPARE(runs[1].status, runs[0].status);
        QVERIFY2(runs[1].out == runs[0].out, qPrintable(FirstDifference(runs[1].out, runs[0].out)));
        QVERIFY2(runs[1].err == runs[0].err, qPrintable(FirstDifference(runs[1].err, runs[0].err)));
        QCOMPARE(runs[0].err.count('\n'), 3); // the damaged, the missing and the skipped picture
        const QStringList files = QDir(outputs[0]).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 3 * 8); // three files for each of the eight good pictures
        QCOMPARE(QDir(outputs[1]).entryList(QDir::Files, QDir::Name), files);
        for (const QString& name : files) {
            QFile a(outputs[0] + '/' + name);
            QFile b(outputs[1] + '/' + name);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(name));
        }
    }

    // Each picture's speckly runs start from the seed: a picture alone and the same picture third in
    // a batch, or its twin under another name, come out alike.
    void aSeedGivesThePictureTheSameDesignAloneOrInABatch() {
        const QString twin = folder_.filePath(QStringLiteral("twin.png"));
        QFile::remove(twin);
        QVERIFY(QFile::copy(picture_, twin));
        const QStringList speckly{QStringLiteral("--json"),  QStringLiteral("--method"),
                                  QStringLiteral("speckly"), QStringLiteral("--seed"),
                                  QStringLiteral("9"),       QStringLiteral("--best-of"),
                                  QStringLiteral("4")};
        const Run alone = RunTool(QStringList{picture_} + speckly);
        for (const char* jobs : {"1", "3"}) {
            const Run batch = RunTool(QStringList{other_, twin, picture_} + speckly +
                                      QStringList{QStringLiteral("--jobs"), QLatin1String(jobs)});
            QCOMPARE(batch.status, kExitDone);
            const QStringList lines = batch.out.split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[2] + '\n', alone.out);
            const auto design = [](const QString& line) { return line.mid(line.indexOf("\"method\"")); };
            QCOMPARE(design(lines[1]), design(lines[2]));
            QVERIFY(design(lines[0]) != design(lines[2]));
        }
    }

    void withoutASeedTheReportedSeedRepeatsTheRun() {
        const QStringList speckly{picture_, QStringLiteral("--json"), QStringLiteral("--method"),
                                  QStringLiteral("speckly")};
        const Run first = RunTool(speckly);
        const Run second = RunTool(speckly);
        QCOMPARE(first.status, kExitDone);
        const QJsonObject object = QJsonDocument::fromJson(first.out.toUtf8()).object();
        QVERIFY2(object.value(QStringLiteral("seed")).isDouble(), qPrintable(first.out));
        const auto seed = static_cast<quint32>(object.value(QStringLiteral("seed")).toInteger());
        QVERIFY(first.out != second.out); // another fresh seed
        const Run repeated = RunTool(speckly + QStringList{QStringLiteral("--seed"), QString::number(seed)});
        QCOMPARE(repeated.out, first.out);

        const Run table = RunTool({picture_, QStringLiteral("--method"), QStringLiteral("speckly")});
        QVERIFY2(table.out.section('\n', 1, 1).startsWith(QStringLiteral("  seed ")), qPrintable(table.out));
    }

    // What --design finds at its path: only a design record (whose tail stays) or nothing is written
    // without --force; --force puts the record whole in place of any other file.
    void designOntoAnExistingFile_data() {
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("tail"); // what follows the new record, or the file untouched
        const QByteArray notes = QByteArray("my notes, not a design\n").repeated(40);
        QTest::newRow("no file") << QByteArray() << false << int{kExitDone} << QByteArray();
        QTest::newRow("notes refused") << notes << false << int{kExitPictureRefused} << notes;
        QTest::newRow("short file refused")
            << QByteArray("hi") << false << int{kExitPictureRefused} << QByteArray("hi");
        QTest::newRow("notes replaced with force") << notes << true << int{kExitDone} << QByteArray();
        const QByteArray record = DesignBytes(3);
        QTest::newRow("record keeps its tail")
            << record + "TAIL" << false << int{kExitDone} << QByteArray("TAIL");
        QTest::newRow("record with force keeps its tail")
            << record + "TAIL" << true << int{kExitDone} << QByteArray("TAIL");
    }

    void designOntoAnExistingFile() {
        QFETCH(QByteArray, before);
        QFETCH(bool, force);
        QFETCH(int, status);
        QFETCH(QByteArray, tail);
        const QString path = folder_.filePath(QStringLiteral("target.txt"));
        QFile::remove(path);
        if (!before.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        QStringList args{picture_, QStringLiteral("--design"), path};
        if (force) {
            args << QStringLiteral("--force");
        }
        const Run run = RunTool(args);
        QCOMPARE(run.status, status);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        if (status == kExitDone) {
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            QCOMPARE(after.mid(530), tail);
            const Conversion expected = ConvertClosest(*LoadPicture(picture_).image, builtIn());
            const int chosen = ChosenPalette(expected, std::nullopt);
            const DesignLoadResult loaded = LoadDesignFile(path.toStdString());
            QVERIFY(loaded.design);
            QCOMPARE(loaded.design->CurrentPalette, chosen);
            QVERIFY(loaded.design->Design == expected.results.Palette(chosen));
        } else {
            QCOMPARE(after, tail);
            QCOMPARE(run.err, QStringLiteral("quilvane-chart: The file \"%1\" is not a design record and was "
                                             "left as it is; --force replaces it with the design.\n")
                                  .arg(path));
        }
    }

    // A name that is not UTF-8 still gives JSON a strict parser takes, the bad byte as U+FFFD.
    void jsonOfANameThatIsNotUtf8Parses() {
        const Conversion conversion = ConvertClosest(*LoadPicture(picture_).image, builtIn());
        const std::string json = FormatJson("caf\xE9 \xF0\x9F.png", ConversionMethod::Closest, conversion, 1);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.object().value(QStringLiteral("picture")).toString(),
                 QStringLiteral("caf\uFFFD \uFFFD.png"));
    }

    // Run as cron or a container runs it: no runtime folder, no display, no platform chosen.
    void standardErrorHoldsOnlyTheToolsOwnWords_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform"); // empty: the tool chooses
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("start"); // how every line starts
        const QString damaged =
            QStringLiteral("quilvane-chart: The picture \"cut.png\" is damaged and cannot be loaded (");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << QString() << 0 << 0 << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << QString() << 0 << 0
                                 << QString();
        QTest::newRow("table") << QStringList{QStringLiteral("blocks.png")} << QString() << 0 << 0
                               << QString();
        QTest::newRow("source and design")
            << QStringList{QStringLiteral("blocks.png"), QStringLiteral("--source"), QStringLiteral("s.png"),
                           QStringLiteral("--design"), QStringLiteral("d.qlv")}
            << QString() << 0 << 0 << QString();
        QTest::newRow("chart") << QStringList{QStringLiteral("blocks.png"), QStringLiteral("--chart"),
                                              QStringLiteral("c.png"), QStringLiteral("--dpi"),
                                              QStringLiteral("72")}
                               << QString() << 0 << 0 << QString();
        QTest::newRow("pictures side by side")
            << QStringList{QStringLiteral("blocks.png"), QStringLiteral("gradient.png"),
                           QStringLiteral("other.png"),  QStringLiteral("--jobs"),
                           QStringLiteral("3"),          QStringLiteral("--json")}
            << QString() << 0 << 0 << QString();
        QTest::newRow("missing picture")
            << QStringList{QStringLiteral("missing.jpg")} << QString() << 1 << 1
            << QStringLiteral("quilvane-chart: The file \"missing.jpg\" does not exist.");
        // libpng prints its own complaint about such a file, past Qt.
        QTest::newRow("damaged PNGs side by side")
            << QStringList{QStringLiteral("cut.png"), QStringLiteral("blocks.png"), QStringLiteral("cut.png"),
                           QStringLiteral("--jobs"), QStringLiteral("3")}
            << QString() << 1 << 2 << damaged;
        QTest::newRow("no platform for the chart")
            << QStringList{QStringLiteral("blocks.png"), QStringLiteral("--chart"), QStringLiteral("c.pdf")}
            << QStringLiteral("no-such-platform") << 1 << 1
            << QStringLiteral("quilvane-chart: charts cannot be drawn: the window platform did not start");
    }

    void standardErrorHoldsOnlyTheToolsOwnWords() {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(int, lines);
        QFETCH(QString, start);
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            env.remove(QLatin1String(name));
        }
        if (!platform.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        }
        tool.setProcessEnvironment(env);
        tool.setWorkingDirectory(folder_.path());
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), args);
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), status);
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(err.isEmpty() || err.endsWith('\n'), qPrintable(err));
        const QStringList actual = err.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(actual.size() == lines, qPrintable(err));
        for (const QString& line : actual) {
            QVERIFY2(line.startsWith(start), qPrintable(line));
        }
    }

    // The program alone, without the module beside it: JPEG is still read and tabled; what needs the
    // module is refused with a message that names it, picture by picture.
    void withoutItsModuleJpegStillWorks() {
        const QString lone = folder_.filePath(QStringLiteral("lone"));
        QVERIFY(QDir().mkpath(lone));
        const QString program = lone + QStringLiteral("/quilvane-chart");
        QFile::remove(program);
        QVERIFY(QFile::copy(QStringLiteral(QUILVANE_CHART_TOOL), program));
        const QString photo = folder_.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(QImage(folder_.filePath(QStringLiteral("blocks.png"))).save(photo, "JPEG", 95));
        QProcess tool;
        tool.start(program, {photo, QStringLiteral("--json")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(tool.readAllStandardOutput().startsWith("{\"picture\":"));
        QCOMPARE(tool.readAllStandardError(), QByteArray());

        tool.start(program, {folder_.filePath(QStringLiteral("blocks.png")), photo,
                             QStringLiteral("--source"), lone + QStringLiteral("/{name}.png")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        const QStringList lines =
            QString::fromUtf8(tool.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2); // one for each picture, however much of the module's work it needs
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(
                         QStringLiteral("quilvane-chart: pictures other than JPEG, source pictures and "
                                        "charts need ")) &&
                         line.contains(QStringLiteral("quilvane-chart-toolkit.so")),
                     qPrintable(line));
        }
        QVERIFY(!QFile::exists(lone + QStringLiteral("/photo.png")));
    }

    void wrongArgumentsGiveUsageAndStatusTwo() {
        const Run none = RunTool({});
        QCOMPARE(none.status, kExitWrongArguments);
        QVERIFY(none.err.contains(QStringLiteral("usage: quilvane-chart")));
        QCOMPARE(RunTool({picture_, QStringLiteral("--palette"), QStringLiteral("99")}).status,
                 kExitWrongArguments);
        const Run help = RunTool({QStringLiteral("--help")});
        QCOMPARE(help.status, kExitDone);
        QVERIFY(help.out.contains(QStringLiteral("--best-of")));
    }

    void theProgramRunsHeadlessWithItsExitStatus() {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), {QStringLiteral("--version")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(tool.readAllStandardOutput().startsWith("quilvane-chart "));
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), {folder_.filePath(QStringLiteral("missing.jpg"))});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
    }

private:
    // A design record of one colour in palette 1.
    static QByteArray DesignBytes(int colour) {
        ColourGrid design;
        for (int r = 1; r <= kGridSide; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                design.Set(r, c, colour);
            }
        }
        const DesignRecord record = EncodeDesignRecord(design, 1);
        return QByteArray(reinterpret_cast<const char*>(record.data()),
                          static_cast<qsizetype>(record.size()));
    }
    static PaletteTable builtIn() {
        PaletteTable table;
        FillBuiltInPalettes(table);
        return table;
    }
    QString writeGradient(const QString& name, int shift) {
        QImage image(80, 60, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(x, y, qRgb((3 * x + shift) % 256, (4 * y) % 256, (x * y + shift) % 256));
            }
        }
        const QString path = folder_.filePath(name);
        image.save(path, "PNG");
        return path;
    }

    // 64 x 48: a red and a sky-blue block above a band running from yellow to violet, so the
    // palettes differ both in error and in the colours they use.
    bool writeBlocks(const QString& name) {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb band = qRgb(240 - 110 * x / 63, 220 - 170 * x / 63, 60 + 100 * x / 63);
                image.setPixel(x, y, y >= 32 ? band : (x < 32 ? qRgb(220, 40, 50) : qRgb(90, 170, 230)));
            }
        }
        return image.save(folder_.filePath(name), "PNG");
    }

    QTemporaryDir folder_;
    QString picture_;
    QString other_;
};

QTEST_MAIN(ChartToolTest)
#include "chart_tool_test.moc"
