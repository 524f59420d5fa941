/*
 * Runs the chart tool over small pictures in a temporary folder and judges it by its exit status,
 * its two output streams and the files it leaves. Several checks compare runs that must agree,
 * such as one job against several or a picture alone against the same picture in a batch, rather
 * than hold fixed expected text. The shared pictures are written once before the tests, which put
 * their own files under other names. Where a file name is not valid UTF-8, the tests call the tool
 * or the formatter directly with raw bytes.
 */
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "cli/chart_report.hpp"
#include "decode/picture_loading.hpp"
#include "design/design_file.hpp"

#include "chart_tool_run.hpp"
#include "scripted_random.hpp"

using namespace quilvane;

// Batches side by side, seeds per picture, what --design writes over, and names in the JSON.
class ChartToolBatchTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests and skips them all if a check here fails, so
    // they can count on the pictures being there.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        picture_ = WriteGradient(folder_.filePath(QStringLiteral("gradient.png")), 0);
        other_ = WriteGradient(folder_.filePath(QStringLiteral("other.png")), 90);
        QVERIFY(WriteBlocks(folder_.filePath(QStringLiteral("blocks.png"))));
        QFile hostile(folder_.filePath(QStringLiteral("hostile.jpg")));
        QVERIFY(hostile.open(QIODevice::WriteOnly));
        // Starts as a JPEG does, with a start marker and a quantisation table marker, but the
        // table's length then reads as 7F7F, or 32639 bytes, in a file of 68.
        hostile.write(QByteArray("\xFF\xD8\xFF\xDB") + QByteArray(64, '\x7F'));
        QFile whole(picture_);
        QFile cut(folder_.filePath(QStringLiteral("cut.png")));
        QVERIFY(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        // The first half of a good PNG: the signature is right but the picture data breaks off.
        cut.write(whole.read(whole.size() / 2));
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
            // QFile::copy does not overwrite, and the second data row comes through here again
            // with the same names.
            QFile::remove(copy);
            QVERIFY(QFile::copy(i % 2 == 0 ? picture_ : other_, copy));
            batch << copy;
        }
        // The path through twins/.. leads back to gradient.png, already first in the batch, and is
        // the picture expected to be skipped. With it, the cut, the missing and the hostile file
        // make four messages, which leaves eight pictures to convert.
        batch << folder_.filePath(QStringLiteral("cut.png"))
              << folder_.filePath(QStringLiteral("missing.jpg")) << sub + QStringLiteral("/../gradient.png")
              << folder_.filePath(QStringLiteral("blocks.png"));
        QList<ToolRun> runs;
        QStringList outputs;
        for (const char* jobs : {"1", "4"}) {
            const QString out = folder_.filePath(QStringLiteral("jobs-") + QLatin1String(jobs));
            // Both data rows use these folders, so files left by the first would otherwise count
            // among those of the second.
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
        // The reports name the files written, each run's in its own folder.
        const QString out = QString(runs[1].out).replace(outputs[1], outputs[0]);
        const QString err = QString(runs[1].err).replace(outputs[1], outputs[0]);
        QVERIFY(out.contains(outputs[0] + QStringLiteral("/blocks.png")));
        QVERIFY2(out == runs[0].out, qPrintable(FirstDifference(out, runs[0].out)));
        QVERIFY2(err == runs[0].err, qPrintable(FirstDifference(err, runs[0].err)));
        QCOMPARE(runs[0].err.count('\n'), 4); // the two damaged, the missing and the skipped picture
        const QStringList files = QDir(outputs[0]).entryList(QDir::Files, QDir::Name);
        // The eight are gradient, other, copy0 to copy4 and blocks. A total of 24 also means that
        // each chart fitted on one sheet, as further sheets would add files.
        QCOMPARE(files.size(), 3 * 8); // three files for each of the eight good pictures
        QCOMPARE(QDir(outputs[1]).entryList(QDir::Files, QDir::Name), files);
        for (const QString& name : files) {
            QFile a(outputs[0] + '/' + name);
            QFile b(outputs[1] + '/' + name);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(name));
        }
    }

    // The sheets of one picture's chart, drawn side by side on the jobs, are the sheets drawn one
    // after another.
    void aChartsSheetsAreTheSameWhateverTheJobs() {
        QStringList outputs;
        for (const char* jobs : {"1", "5"}) {
            const QString out = folder_.filePath(QStringLiteral("sheets-") + QLatin1String(jobs));
            QDir(out).removeRecursively();
            QVERIFY(QDir().mkpath(out));
            outputs << out;
            const ToolRun run =
                RunTool({picture_, QStringLiteral("--jobs"), QLatin1String(jobs), QStringLiteral("--pitch"),
                         QStringLiteral("16"), QStringLiteral("--dpi"), QStringLiteral("50"),
                         QStringLiteral("--chart"), out + QStringLiteral("/c.png")});
            QCOMPARE(run.status, kExitDone);
        }
        // Hidden entries are listed as well, so a dot file left behind by just one of the runs
        // would make the lists differ.
        const QStringList files = QDir(outputs[0]).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // At least six sheets means more sheets than the five jobs, so some job has to draw a
        // second one.
        QVERIFY2(files.size() >= 6 && files.contains(QStringLiteral("c-2.png")), qPrintable(files.join(' ')));
        QCOMPARE(QDir(outputs[1]).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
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
        const ToolRun alone = RunTool(QStringList{picture_} + speckly);
        for (const char* jobs : {"1", "3"}) {
            const ToolRun batch = RunTool(QStringList{other_, twin, picture_} + speckly +
                                          QStringList{QStringLiteral("--jobs"), QLatin1String(jobs)});
            QCOMPARE(batch.status, kExitDone);
            // Each JSON report is a single line, in the order the pictures were given: other,
            // twin, picture.
            const QStringList lines = batch.out.split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[2] + '\n', alone.out);
            // The picture's name stands before the method in the line. Cutting there drops the
            // name, the one thing in which the twin may differ from the original.
            const auto design = [](const QString& line) { return line.mid(line.indexOf("\"method\"")); };
            QCOMPARE(design(lines[1]), design(lines[2]));
            // A different picture must give a different line, or the match above would prove
            // nothing about the designs.
            QVERIFY(design(lines[0]) != design(lines[2]));
        }
    }

    // Pictures worked on side by side draw from generators of their own, never from the window's
    // process-wide source, with or without a seed.
    void theProcessWideRandomSourceIsLeftAlone() {
        testing::ScriptedRandom watched({0.5f});
        // Declared after watched and so destroyed before it, which keeps the watched source alive
        // for as long as it is installed.
        const ScopedRandomSource scoped(watched);
        for (const QStringList& seed :
             {QStringList{}, QStringList{QStringLiteral("--seed"), QStringLiteral("3")}}) {
            const ToolRun run =
                RunTool(QStringList{picture_, other_, QStringLiteral("--method"), QStringLiteral("speckly"),
                                    QStringLiteral("--best-of"), QStringLiteral("2"),
                                    QStringLiteral("--jobs"), QStringLiteral("2")} +
                        seed);
            QCOMPARE(run.status, kExitDone);
        }
        // Counted after both passes, so a single draw in either the seeded or the unseeded run
        // fails the test.
        QCOMPARE(watched.draws(), std::size_t{0});
        QCOMPARE(watched.reseeds, 0);
    }

    void withoutASeedTheReportedSeedRepeatsTheRun() {
        const QStringList speckly{picture_, QStringLiteral("--json"), QStringLiteral("--method"),
                                  QStringLiteral("speckly")};
        const ToolRun first = RunTool(speckly);
        const ToolRun second = RunTool(speckly);
        QCOMPARE(first.status, kExitDone);
        const QJsonObject object = QJsonDocument::fromJson(first.out.toUtf8()).object();
        // A null seed, which is what the report holds when none was used, is not a number and
        // stops the test here.
        QVERIFY2(object.value(QStringLiteral("seed")).isDouble(), qPrintable(first.out));
        // Seeds run up to 4294967295, past what toInt can return, so the value is read as 64 bits
        // before it is narrowed.
        const auto seed = static_cast<quint32>(object.value(QStringLiteral("seed")).toInteger());
        QVERIFY(first.out != second.out); // another fresh seed
        const ToolRun repeated =
            RunTool(speckly + QStringList{QStringLiteral("--seed"), QString::number(seed)});
        // The whole output must match, seed field included, so a seed given by hand is reported
        // just like one the tool picked.
        QCOMPARE(repeated.out, first.out);

        const ToolRun table = RunTool({picture_, QStringLiteral("--method"), QStringLiteral("speckly")});
        // Section 1 is the second line; the picture's name is on the first.
        QVERIFY2(table.out.section('\n', 1, 1).startsWith(QStringLiteral("  seed ")), qPrintable(table.out));
    }

    // What --design finds at its path: only a design record (whose tail stays) or nothing is written
    // without --force; --force puts the record whole in place of any other file.
    void designOntoAnExistingFile_data() {
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("tail"); // what follows the new record, or the file untouched
        // 23 bytes times 40 is 920, longer than the 530 of a record. If --force wrote over the
        // front and kept the rest, 390 bytes of notes would remain after the record, and the row
        // that expects an empty tail would fail.
        const QByteArray notes = QByteArray("my notes, not a design\n").repeated(40);
        // The braces turn the exit code into an int, because the type streamed into a row must
        // match the type its column was added with.
        QTest::newRow("no file") << QByteArray() << false << int{kExitDone} << QByteArray();
        QTest::newRow("notes refused") << notes << false << int{kExitPictureRefused} << notes;
        QTest::newRow("short file refused")
            << QByteArray("hi") << false << int{kExitPictureRefused} << QByteArray("hi");
        QTest::newRow("notes replaced with force") << notes << true << int{kExitDone} << QByteArray();
        const QByteArray record = DesignBytes(3);
        // The file is recognised by the record at its start; the four bytes after it must survive
        // the rewrite, with --force or without.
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
            // The inner block closes the file, so its bytes are on disk before the tool looks at
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        QStringList args{picture_, QStringLiteral("--design"), path};
        if (force) {
            args << QStringLiteral("--force");
        }
        const ToolRun run = RunTool(args);
        QCOMPARE(run.status, status);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        if (status == kExitDone) {
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            // The record takes the first 530 bytes, so whatever lies beyond them is the tail.
            QCOMPARE(after.mid(530), tail);
            // No method or palette is passed to the tool, so its design must equal a closest
            // conversion with the palette chosen by ranking.
            const Conversion expected = ConvertClosest(*LoadPicture(picture_).image, BuiltInPalettes());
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

    // The whole run over a file whose name is not UTF-8: the picture opens, and its JSON line, the
    // odd byte made U+FFFD, is taken by a strict parser.
    void aPictureNamedInAnotherEncodingGivesValidJson() {
        QFile source(folder_.filePath(QStringLiteral("blocks.png")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The name is kept as raw bytes, since a lone E9 has no place in a UTF-8 name and would
        // not survive the trip through a QString. For the same reason the file is written with
        // fopen and not QFile. The file system has to accept such names.
        const std::string name = QFile::encodeName(folder_.path()).toStdString() + "/caf\xE9.png";
        {
            std::FILE* file = std::fopen(name.c_str(), "wb");
            QVERIFY(file != nullptr);
            const QByteArray bytes = source.readAll();
            QCOMPARE(std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file),
                     static_cast<std::size_t>(bytes.size()));
            QCOMPARE(std::fclose(file), 0);
        }
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        const int status = RunChartTool({name, "--json"}, out, err, LinkedToolkit());
        // The stream holds text back in its buffer, so outText is complete only after the flush.
        out.flush();
        // Qt cannot name the file to take the folder away: it goes now.
        QCOMPARE(std::remove(name.c_str()), 0);
        // Checked after the file is removed: a failed comparison leaves the function at once and
        // would otherwise leave the file in the folder.
        QCOMPARE(status, kExitDone);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(outText.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY2(document.object()
                     .value(QStringLiteral("picture"))
                     .toString()
                     .endsWith(QStringLiteral("/caf\uFFFD.png")),
                 qPrintable(outText));
    }

    // A name that is not UTF-8 still gives JSON a strict parser takes, the bad byte as U+FFFD.
    void jsonOfANameThatIsNotUtf8Parses() {
        const Conversion conversion = ConvertClosest(*LoadPicture(picture_).image, BuiltInPalettes());
        // E9 before a space and the unfinished pair F0 9F each become one U+FFFD, so three bad
        // bytes give two marks.
        const std::string json = FormatJson("caf\xE9 \xF0\x9F.png", ConversionMethod::Closest, conversion, 1);
        QJsonParseError error{};
        // The bytes go to the parser as they are; a detour through QString would already have
        // replaced any bad ones.
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.object().value(QStringLiteral("picture")).toString(),
                 QStringLiteral("caf\uFFFD \uFFFD.png"));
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
        // This constructor copies the bytes, so the result outlives the local record.
        return QByteArray(reinterpret_cast<const char*>(record.data()),
                          static_cast<qsizetype>(record.size()));
    }

    // Deletes itself and its contents when the test object goes, so tests need not tidy up files
    // that Qt can name.
    QTemporaryDir folder_;
    QString picture_;
    QString other_;
};

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included after the definition; without it the test slots could not be found or linked.
QTEST_MAIN(ChartToolBatchTest)
#include "chart_tool_batch_test.moc"
