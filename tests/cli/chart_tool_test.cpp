/*
 * Runs the chart tool on small pictures made in one temporary folder and checks its exit status,
 * its two output streams and the files it writes. Most cases go through RunTool; those that depend
 * on the environment, the working directory or the files beside the program start the built
 * executable with QProcess. Expected results mostly come from calling the conversion and
 * formatting functions directly on the same picture, so a test compares the tool with the core and
 * not with stored numbers. The pictures are made once, before the first test, and later tests add
 * their own files to the same folder.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "base/qt_colour.hpp"
#include "cli/chart_report.hpp"
#include "cli/chart_tool.hpp"
#include "cli/own_colours.hpp"
#include "decode/picture_loading.hpp"
#include "design/design_document.hpp"
#include "design/design_edits.hpp"
#include "design/design_file.hpp"
#include "small_tmpfs.hpp"

#include <sys/stat.h>

#include "chart_tool_run.hpp"
#include "hostile_pictures.hpp"

using namespace quilvane;

// The tests share folder_, so a new one should take file names or a subfolder of its own. Where a
// name is used twice, as plain.png is, each test writes the file again before reading it.
class ChartToolTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots and skips them all if a check here fails, so
    // they can rely on these files without testing for them.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        picture_ = WriteGradient(folder_.filePath(QStringLiteral("gradient.png")), 0);
        // The different second argument gives a second picture, for the batch runs that need two
        // that both load.
        other_ = WriteGradient(folder_.filePath(QStringLiteral("other.png")), 90);
        QFile hostile(folder_.filePath(QStringLiteral("hostile.jpg")));
        QVERIFY(hostile.open(QIODevice::WriteOnly));
        // 68 bytes in all: four leading bytes and 64 of the value 0x7F. The batch test expects the
        // tool to refuse this file and go on.
        hostile.write(QByteArray("\xFF\xD8\xFF\xDB") + QByteArray(64, '\x7F'));
        QVERIFY(WriteBlocks(folder_.filePath(QStringLiteral("blocks.png"))));
        QFile whole(picture_);
        QFile cut(folder_.filePath(QStringLiteral("cut.png")));
        QVERIFY(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        // The first half of a good PNG: it starts as a picture should and breaks off in the
        // middle.
        cut.write(whole.read(whole.size() / 2));
        QFile icon(folder_.filePath(QStringLiteral("cut.ico")));
        // The read above left the position at the middle of the file. Without going back to 0 the
        // icon would get the second half of the PNG, which has no PNG header.
        QVERIFY(whole.seek(0) && icon.open(QIODevice::WriteOnly));
        icon.write(fixtures::hostile::IconHoldingPng(whole.read(whole.size() / 2)));
    }

    // The tool's own output, run as a user runs it: from the picture's folder, naming it by its
    // file name, so the golden text holds no temporary path.
    void outputMatchesItsGoldenText_data() {
        // The golden names are relative to the fixtures folder; the test joins them to
        // QUILVANE_FIXTURES. A change to the table or JSON layout needs these files changed with
        // it.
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
        // The relative name works only because the working directory was set to the folder holding
        // blocks.png.
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), QStringList{QStringLiteral("blocks.png")} + options);
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        // Checked before the exit code, which means something only when the process ended
        // normally.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray err = tool.readAllStandardError();
        QVERIFY2(err.isEmpty(), err.constData());
        const QString actual = QString::fromUtf8(tool.readAllStandardOutput());
        // Reports just the first place where the texts part, since a QCOMPARE of two long texts
        // would be hard to read.
        QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
    }

    // Without options the tool must print what the closest-colour conversion and FormatTable give
    // when called directly, for the palette that ChosenPalette picks when none is asked for. The
    // added newline is the tool's own: the formatter's text ends without it.
    void tableMatchesTheCore() {
        const ToolRun run = RunTool({picture_});
        QCOMPARE(run.status, kExitDone);
        // The image is dereferenced at once, so this works only with a picture that loads, as
        // picture_ does.
        const Conversion expected = ConvertClosest(*LoadPicture(picture_).image, BuiltInPalettes());
        const int chosen = ChosenPalette(expected, std::nullopt);
        QCOMPARE(run.out,
                 QString::fromStdString(FormatTable(picture_.toStdString(), expected, chosen)) + "\n");
        QVERIFY(run.err.isEmpty());
    }

    // The ranking plays no part here: --palette 7 on the command line must match a plain 7 passed
    // to FormatJson.
    void jsonMatchesTheCoreForTheChosenPalette() {
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--json"), QStringLiteral("--palette"), QStringLiteral("7")});
        QCOMPARE(run.status, kExitDone);
        const Conversion expected = ConvertClosest(*LoadPicture(picture_).image, BuiltInPalettes());
        QCOMPARE(run.out, QString::fromStdString(
                              FormatJson(picture_.toStdString(), ConversionMethod::Closest, expected, 7)) +
                              "\n");
    }

    // The tidy comes before anything is written: the report, its design and the design file all hold the
    // tidied design, on palette 7 as on the ranking's first.
    void tidyIsolatedTidiesEveryOutput_data() {
        // An empty list leaves the choice to the ranking; the test then works out the same palette
        // itself from the conversion's errors.
        QTest::addColumn<QStringList>("palette");
        QTest::newRow("first of the ranking") << QStringList{};
        QTest::newRow("palette 7") << QStringList{QStringLiteral("--palette"), QStringLiteral("7")};
    }
    // Builds the tidied grid by hand with the core's functions, then holds four things against it:
    // the JSON report, the saved design file, the table with the option, and the table without it.
    void tidyIsolatedTidiesEveryOutput() {
        QFETCH(QStringList, palette);
        const Conversion converted = ConvertClosest(*LoadPicture(picture_).image, BuiltInPalettes());
        const int chosen = palette.isEmpty() ? RankPalettes(converted.PaletteError).first : 7;
        // A grid of its own for the one palette in question. The changes are worked out from it
        // first and applied afterwards, so it then holds what the tool should put out.
        ColourGrid expected = converted.results.Palette(chosen);
        const CellChanges changes = TidyIsolated(expected);
        // Guards the rest of the test: with nothing to tidy, a tool that ignored the option would
        // pass as well.
        QVERIFY2(!changes.empty(), "the picture should have isolated cells");
        ApplyAfter(expected, changes);

        // The palette number is part of the name, tidied-7.qlv for instance, so the two rows do
        // not write over each other's design unless the ranking also picks 7.
        const QString design = folder_.filePath(QStringLiteral("tidied-%1.qlv").arg(chosen));
        const ToolRun run =
            RunTool(QStringList{picture_, QStringLiteral("--json"), QStringLiteral("--tidy-isolated"),
                                QStringLiteral("--design"), design} +
                    palette);
        QCOMPARE(run.status, kExitDone);
        const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
        // The default of -1 makes a missing key fail. With the usual default of 0 it could pass
        // for a true count of nothing.
        QCOMPARE(report.value(QStringLiteral("tidied")).toInt(-1), static_cast<int>(changes.size()));
        QCOMPARE(report.value(QStringLiteral("isolated")).toInt(-1), CountIsolated(expected));
        const QJsonArray rows = report.value(QStringLiteral("design")).toArray();
        QCOMPARE(rows.size(), kGridSide);
        // The grid counts rows and columns from 1 and the JSON arrays from 0, so cell (1, 1) is
        // rows[0][0] and the last cell is rows[kGridSide - 1][kGridSide - 1].
        for (int r = 1; r <= kGridSide; ++r) {
            for (int c = 1; c <= kGridSide; ++c) {
                QCOMPARE(rows.at(r - 1).toArray().at(c - 1).toInt(), expected(r, c));
            }
        }
        // The design file is read back with the loader and compared as a whole grid, so the file
        // cannot hold the untidied design while the report shows the tidied one.
        const DesignLoadResult saved = LoadDesignFile(design.toStdString(), LinkRule::Follow);
        QVERIFY2(saved.design.has_value(), saved.error.c_str());
        QVERIFY(saved.design->Design == expected);

        // The table has to give both numbers: the cells still isolated after the tidy and the
        // cells it changed.
        const ToolRun table = RunTool(QStringList{picture_, QStringLiteral("--tidy-isolated")} + palette);
        QVERIFY2(table.out.contains(QStringLiteral("  isolated cells: %1, %2 tidied\n")
                                        .arg(CountIsolated(expected))
                                        .arg(changes.size())),
                 qPrintable(table.out));
        // Without the option the table counts the isolated cells as they are. The tidy changes
        // just those, so the same changes.size() is expected here as the full count, with no
        // "tidied" part after it.
        const ToolRun plain = RunTool(QStringList{picture_} + palette);
        QVERIFY2(plain.out.contains(QStringLiteral("  isolated cells: %1\n").arg(changes.size())),
                 qPrintable(plain.out));
    }

    // At a pitch of 8 mm the 32 cells of a side take 256 mm, more than the 210 mm short side of
    // A4, so one sheet cannot hold the chart. The test runs at 72 dpi, where a pixel is one point:
    // 210 mm is 210 / 25.4 * 72 = 595 pixels, 297 mm is 842, and Letter's 8.5 by 11 inches are 612
    // by 792.
    void aLargeChartIsWrittenOverItsSheets_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QSize>("size");
        QTest::newRow("suffixes") << QStringList{QStringLiteral("--chart"), QStringLiteral("big.png")}
                                  << QStringList{QStringLiteral("big-1.png"), QStringLiteral("big-2.png")}
                                  << QSize(842, 595);
        QTest::newRow("page field") << QStringList{QStringLiteral("--chart"), QStringLiteral("p{page}.png"),
                                                   QStringLiteral("--orientation"),
                                                   QStringLiteral("portrait")}
                                    << QStringList{QStringLiteral("p1.png"), QStringLiteral("p2.png"),
                                                   QStringLiteral("p3.png"), QStringLiteral("p4.png")}
                                    << QSize(595, 842);
        QTest::newRow("Letter") << QStringList{QStringLiteral("--chart"), QStringLiteral("l.png"),
                                               QStringLiteral("--page"), QStringLiteral("Letter")}
                                << QStringList{QStringLiteral("l-1.png"), QStringLiteral("l-2.png"),
                                               QStringLiteral("l-3.png"), QStringLiteral("l-4.png")}
                                << QSize(612, 792);
    }
    void aLargeChartIsWrittenOverItsSheets() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, files);
        QFETCH(QSize, size);
        // A folder for each row, named after its tag, so that the listing further down sees the
        // sheets of this run alone.
        const QString out = folder_.filePath(QStringLiteral("sheets-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(out));
        for (QString& option : options) {
            // Only the file names end in .png, so they alone get the folder in front. Options such
            // as --page and values such as Letter pass unchanged.
            if (option.endsWith(QLatin1String(".png"))) {
                option = out + '/' + option;
            }
        }
        const ToolRun run =
            RunTool(QStringList{picture_, QStringLiteral("--json"), QStringLiteral("--pitch"),
                                QStringLiteral("8"), QStringLiteral("--dpi"), QStringLiteral("72")} +
                    options);
        QCOMPARE(run.status, kExitDone);
        QStringList paths;
        for (const QString& file : files) {
            paths << out + '/' + file;
            QCOMPARE(QImage(paths.last()).size(), size);
        }
        // The listing is sorted by name, which for up to nine sheets is also their number order.
        // Comparing whole lists catches a surplus file as well as a missing one.
        QCOMPARE(QDir(out).entryList(QDir::Files), files);
        // The paths are joined with "," and the pattern supplies the outer quotes, so two sheets
        // give ["…/big-1.png","…/big-2.png"]. The order in the report must be the order of the
        // sheets.
        QVERIFY2(run.out.contains(QStringLiteral("\"chart\":{\"sheets\":%1,\"files\":[\"%2\"]}")
                                      .arg(files.size())
                                      .arg(paths.join(QStringLiteral("\",\"")))),
                 qPrintable(run.out));
    }

    // Two runs with seed 42 must agree to the last character, and seed 43 must give something
    // else. The second check shows that the seed is really used and not merely accepted.
    void aSeedRepeatsTheSpecklyRun() {
        const QStringList speckly{picture_, QStringLiteral("--json"), QStringLiteral("--method"),
                                  QStringLiteral("speckly"), QStringLiteral("--seed")};
        const ToolRun first = RunTool(speckly + QStringList{QStringLiteral("42")});
        const ToolRun again = RunTool(speckly + QStringList{QStringLiteral("42")});
        const ToolRun other = RunTool(speckly + QStringList{QStringLiteral("43")});
        QCOMPARE(first.status, kExitDone);
        QCOMPARE(first.out, again.out);
        QVERIFY(first.out != other.out);
    }

    // The refused picture stands between two good ones, so the test covers what was done before it
    // and what comes after. One refusal is enough to set the status of the whole run, even though
    // the other two pictures are finished.
    void aBatchGoesOnPastARefusedPicture() {
        const QString out = folder_.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        const ToolRun run = RunTool({picture_, folder_.filePath(QStringLiteral("hostile.jpg")), other_,
                                     QStringLiteral("--design"), out + QStringLiteral("/{name}.qlv"),
                                     QStringLiteral("--chart"), out + QStringLiteral("/{name}.png"),
                                     QStringLiteral("--dpi"), QStringLiteral("72"),
                                     QStringLiteral("--source"), out + QStringLiteral("/{name}-source.png")});
        QCOMPARE(run.status, kExitPictureRefused);
        QVERIFY2(run.err.contains(QStringLiteral("hostile.jpg")), qPrintable(run.err));
        // {name} stands for the picture's file name without its extension, so gradient.png gives
        // gradient.qlv, gradient.png and gradient-source.png in the out folder.
        for (const char* name : {"gradient", "other"}) {
            const QString base = out + '/' + QLatin1String(name);
            QVERIFY(LoadDesignFile((base + ".qlv").toStdString()).design);
            QVERIFY(!QImage(base + ".png").isNull());
            // The source picture has one pixel for each cell of the 32 by 32 grid, whatever the
            // size of the picture it came from.
            QCOMPARE(QImage(base + "-source.png").size(), QSize(32, 32));
        }
        // A picture that cannot be loaded must leave neither a design nor a chart, not even an
        // empty file.
        QVERIFY(!QFile::exists(out + QStringLiteral("/hostile.qlv")));
        QVERIFY(!QFile::exists(out + QStringLiteral("/hostile.png")));
    }

    // Covers two kinds of clash, each with a message of its own: two outputs of one picture, and
    // outputs of two pictures in a batch.
    void outputsThatNameOneFileAreRefusedAsSuch() {
        const QString same = folder_.filePath(QStringLiteral("same.png"));
        const ToolRun own =
            RunTool({picture_, QStringLiteral("--chart"), same, QStringLiteral("--source"), same});
        QCOMPARE(own.status, kExitPictureRefused);
        QVERIFY2(own.err.contains(QStringLiteral("two of its output files would be the same file")),
                 qPrintable(own.err));
        // Neither output may win: the clash is found before the first of them is written.
        QVERIFY(!QFile::exists(same));

        // The same name in two folders: the second picture would overwrite the first one's files.
        const QString sub = folder_.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(sub));
        QVERIFY(QFile::copy(picture_, sub + QStringLiteral("/gradient.png")));
        // Both pictures are called gradient.png, so {name}-batch.png is gradient-batch.png for
        // each of them. The first is written and the second refused.
        const ToolRun batch =
            RunTool({picture_, sub + QStringLiteral("/gradient.png"), QStringLiteral("--source"),
                     folder_.filePath(QStringLiteral("{name}-batch.png"))});
        QCOMPARE(batch.status, kExitPictureRefused);
        QVERIFY2(batch.err.contains(QStringLiteral("an earlier picture of the same name")),
                 qPrintable(batch.err));
        // The first picture's output has to be there and readable, as only the second was turned
        // down.
        QCOMPARE(QImage(folder_.filePath(QStringLiteral("gradient-batch.png"))).size(), QSize(32, 32));
    }

    // A sheet of the chart that would be another output of the same picture: refused before anything
    // is written, the earlier files there kept.
    void aSheetThatWouldReplaceAnotherOutputIsRefused_data() {
        QTest::addColumn<QStringList>("options"); // file names in the run's own folder
        QTest::addColumn<QString>("clash");
        // Lets the rows below be written with plain string literals, which QStringList takes from
        // the braces. The clash is a file name without a folder; the test adds that.
        const auto row = [](const char* name, QStringList options, const char* clash) {
            QTest::newRow(name) << options << QString::fromLatin1(clash);
        };
        // At 8 mm the chart needs several sheets, so q.png becomes q-1.png, q-2.png and so on. The
        // clash is with a name the user never typed, which comparing the options alone would not
        // find.
        row("source is sheet 1", {"--pitch", "8", "--chart", "q.png", "--source", "q-1.png"}, "q-1.png");
        row("design is sheet 2", {"--pitch", "8", "--chart", "q.png", "--design", "q-2.png"}, "q-2.png");
        // With a {page} field the number goes into the field and not behind the name: sheet 2 of
        // s{page}.png is s2.png.
        row("page field", {"--pitch", "8", "--chart", "s{page}.png", "--source", "s2.png"}, "s2.png");
        // At 2.6 mm the chart takes one sheet, the file's own name.
        row("one sheet", {"--pitch", "2.6", "--chart", "one.png", "--source", "one.png"}, "one.png");
    }
    // The first half runs one picture whose outputs clash and checks that the folder is untouched.
    // The second half takes the same clash across two pictures of a batch, where the first one's
    // files must stay.
    void aSheetThatWouldReplaceAnotherOutputIsRefused() {
        QFETCH(QStringList, options);
        QFETCH(QString, clash);
        const QString out = folder_.filePath(QStringLiteral("clash-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(out));
        for (QString& option : options) {
            if (option.endsWith(QLatin1String(".png"))) {
                option = out + '/' + option;
            }
        }
        // A file already stands where the two outputs would meet. Its seven bytes must come
        // through the refused run unchanged.
        QFile earlier(out + '/' + clash);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        // Closing flushes the bytes to disk before the tool runs, and lets the same object be
        // opened again for reading afterwards.
        earlier.close();
        const ToolRun run =
            RunTool(QStringList{picture_, QStringLiteral("--dpi"), QStringLiteral("72")} + options);
        QCOMPARE(run.status, kExitPictureRefused);
        QVERIFY2(run.err.contains(QStringLiteral("two of its output files would be the same file")) &&
                     run.err.contains(out + '/' + clash),
                 qPrintable(run.err));
        // Hidden files are listed too, so a temporary file left behind would show up, as would any
        // other sheet of the chart.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{clash});
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));

        // A sheet of one picture's chart and the source picture of the next clash as well: the next
        // one is skipped, the first picture's sheets written.
        const QString twin = out + QStringLiteral("/twin");
        QVERIFY(QDir().mkpath(twin));
        // The copy is named after a sheet on purpose. With the {name}.png patterns below, the
        // first picture writes sheets gradient-1.png, gradient-2.png and its source gradient.png;
        // the copy's source would then be gradient-1.png, the first picture's sheet 1.
        QVERIFY(QFile::copy(other_, twin + QStringLiteral("/gradient-1.png")));
        // The chart and source patterns are the same text, which is allowed here: at 8 mm the
        // sheets get number suffixes, so gradient.png is left free for the source.
        const ToolRun batch =
            RunTool(QStringList{picture_, twin + QStringLiteral("/gradient-1.png"), QStringLiteral("--dpi"),
                                QStringLiteral("72"), QStringLiteral("--pitch"), QStringLiteral("8"),
                                QStringLiteral("--chart"), out + QStringLiteral("/{name}.png"),
                                QStringLiteral("--source"), out + QStringLiteral("/{name}.png")});
        QCOMPARE(batch.status, kExitPictureRefused);
        // The message has to name both the picture that is skipped and the full path of the output
        // in dispute.
        QVERIFY2(batch.err.contains(QStringLiteral("gradient-1.png is skipped")) &&
                     batch.err.contains(out + QStringLiteral("/gradient-1.png")),
                 qPrintable(batch.err));
        QVERIFY(!QImage(out + QStringLiteral("/gradient-1.png")).isNull());
        QCOMPARE(QImage(out + QStringLiteral("/gradient.png")).size(), QSize(32, 32));
        // This would be sheet 1 of the second picture's chart. It clashes with nothing itself, but
        // the picture is skipped as a whole.
        QVERIFY(!QFile::exists(out + QStringLiteral("/gradient-1-1.png")));
    }

    // --mirror flips the chart's columns and the report says so; the rest of the run is as without it.
    void aMirroredChartIsSaidToBeOne() {
        const QString plain = folder_.filePath(QStringLiteral("plain.png"));
        const QString mirrored = folder_.filePath(QStringLiteral("mirrored.png"));
        // Ends with --chart, so each run has to add its file name first and any further options
        // after it.
        const QStringList common{picture_,
                                 QStringLiteral("--json"),
                                 QStringLiteral("--pitch"),
                                 QStringLiteral("2.6"),
                                 QStringLiteral("--dpi"),
                                 QStringLiteral("72"),
                                 QStringLiteral("--chart")};
        const ToolRun a = RunTool(common + QStringList{plain});
        const ToolRun b = RunTool(common + QStringList{mirrored, QStringLiteral("--mirror")});
        QCOMPARE(a.status, kExitDone);
        QCOMPARE(b.status, kExitDone);
        QVERIFY(!a.out.contains(QStringLiteral("mirrored")));
        // The pattern starts with the bracket that closes the file list and ends with the brace of
        // the chart object, which pins "mirrored" as the entry right after the files and the last
        // one there.
        QVERIFY2(b.out.contains(QStringLiteral("],\"mirrored\":true}")), qPrintable(b.out));
        const QImage left = QImage(plain);
        const QImage right = QImage(mirrored);
        // Mirroring must not change the sheet's size, only what is drawn on it.
        QCOMPARE(left.size(), right.size());
        QVERIFY(left != right);
        // The table has its own wording for a mirrored chart, so the JSON check above does not
        // cover it.
        const ToolRun table =
            RunTool({picture_, QStringLiteral("--mirror"), QStringLiteral("--dpi"), QStringLiteral("72"),
                     QStringLiteral("--chart"), folder_.filePath(QStringLiteral("table.png"))});
        QVERIFY2(table.out.contains(QStringLiteral("(mirrored)")), qPrintable(table.out));
    }

    // --marks numbers is the plain chart to the byte, and the report says nothing of it; symbols
    // change the chart and are named in the JSON.
    void theMarksChangeTheChartOnlyWhenAsked() {
        // As --chart comes last, the file name must be the first thing a run adds. The three runs
        // differ in that name and in --marks only.
        const QStringList common{picture_, QStringLiteral("--json"), QStringLiteral("--dpi"),
                                 QStringLiteral("72"), QStringLiteral("--chart")};
        const QString plain = folder_.filePath(QStringLiteral("plain.png"));
        const QString numbers = folder_.filePath(QStringLiteral("numbers.png"));
        const QString symbols = folder_.filePath(QStringLiteral("symbols.png"));
        const ToolRun a = RunTool(common + QStringList{plain});
        const ToolRun b =
            RunTool(common + QStringList{numbers, QStringLiteral("--marks"), QStringLiteral("numbers")});
        const ToolRun c =
            RunTool(common + QStringList{symbols, QStringLiteral("--marks"), QStringLiteral("symbols")});
        QCOMPARE(a.status, kExitDone);
        QCOMPARE(b.status, kExitDone);
        QCOMPARE(c.status, kExitDone);
        QVERIFY(!a.out.contains(QStringLiteral("marks")));
        // The two reports should differ in nothing but the chart's path, so b's path is swapped
        // for a's before comparing. The swap works on a copy because replace changes the string it
        // is called on and b is const.
        QCOMPARE(QString(b.out).replace(numbers, plain), a.out);
        QVERIFY2(c.out.contains(QStringLiteral("],\"marks\":\"symbols\"}")), qPrintable(c.out));
        QFile plainFile(plain);
        QFile numbersFile(numbers);
        QVERIFY(plainFile.open(QIODevice::ReadOnly) && numbersFile.open(QIODevice::ReadOnly));
        // The bytes of the files are compared, not the decoded images, so a change in the PNG's
        // metadata would fail here as well.
        QCOMPARE(numbersFile.readAll(), plainFile.readAll());
        QVERIFY(QImage(symbols) != QImage(plain));
        // An unknown value counts as a wrong argument and not as a refused picture, and the
        // message lists the values that are accepted.
        const ToolRun refused = RunTool({picture_, QStringLiteral("--marks"), QStringLiteral("stars")});
        QCOMPARE(refused.status, kExitWrongArguments);
        QVERIFY2(refused.err.contains(QStringLiteral("--marks takes numbers, symbols or both")),
                 qPrintable(refused.err));
    }

    // A set holding palette 4 among other colours, on a picture drawn only in palette 4's colours.
    void aSetHoldingABuiltInPaletteGivesExactlyItsColours() {
        const PaletteTable palettes = BuiltInPalettes();
        QImage image(32, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Gives a colour number from 1 to 15, as the table counts from 1: x = 5 and y = 14
                // give (2 + 14) % 15 + 1 = 2. The rows y = 0 to 14 at x = 0 already use all
                // fifteen, so none is missing from the result.
                const Channels ch = SplitColor(palettes((x / 2 + y) % 15 + 1, 4));
                image.setPixel(x, y, qRgb(ch.red, ch.green, ch.blue));
            }
        }
        const QString picture = folder_.filePath(QStringLiteral("palette4.png"));
        QVERIFY(image.save(picture, "PNG"));
        // The accented letter in the name checks that the file is read, and the report written, as
        // UTF-8. The comment line must not be counted as a colour.
        QString text = QStringLiteral("GIMP Palette\nName: Mixed \u00e9\n# beads\n");
        QJsonArray expected;
        for (int j = 1; j <= 15; ++j) {
            // An unrelated colour goes before each of the palette's own. For j = 3 that is 51 204
            // 200 as the fifth entry, followed by Bead 3 as the sixth.
            text += QStringLiteral("%1 %2 200 other %3\n").arg(17 * j).arg(255 - 17 * j).arg(j);
            const Channels ch = SplitColor(palettes(j, 4));
            text += QStringLiteral("%1 %2 %3\tBead %4\n").arg(ch.red).arg(ch.green).arg(ch.blue).arg(j);
            expected.append(QJsonArray{ch.red, ch.green, ch.blue});
        }
        const QString set = writeText(QStringLiteral("mixed.gpl"), text);

        const ToolRun run = RunTool({picture, QStringLiteral("--colours"), set, QStringLiteral("--json")});
        QCOMPARE(run.status, kExitDone);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json[QStringLiteral("colour_set")].toString(), QStringLiteral("Mixed \u00e9"));
        // Exactly zero, with no tolerance: each pixel's colour is in the set, so nothing has to be
        // approximated.
        QCOMPARE(json[QStringLiteral("error")].toDouble(), 0.0);
        const QJsonArray colours = json[QStringLiteral("colours")].toArray();
        QJsonArray rgb;
        int cells = 0;
        for (int k = 0; k < colours.size(); ++k) {
            const QJsonObject colour = colours[k].toObject();
            rgb.append(colour[QStringLiteral("rgb")]);
            QCOMPARE(colour[QStringLiteral("name")].toString(), QStringLiteral("Bead %1").arg(k + 1));
            // in_set is the colour's place in the set file, counted from 1. The beads sit at the
            // even places, so k = 0 is entry 2 and k = 14 is entry 30.
            QCOMPARE(colour[QStringLiteral("in_set")].toInt(), 2 * k + 2);
            cells += colour[QStringLiteral("count")].toInt();
        }
        // Compares the order as well as the colours, and the length too, so fifteen colours are
        // required and none of the unrelated ones may appear.
        QCOMPARE(rgb, expected);
        // 32 * 32 = 1024: the counts must account for every cell of the grid once.
        QCOMPARE(cells, 1024);
    }

    void aSetRunWritesTableSourceAndChart() {
        // The fourth line has a colour and no name, which the list format allows. --max-colours 3
        // then makes the run choose among the four.
        const QString set = writeText(QStringLiteral("list.txt"),
                                      QStringLiteral("#ff0000 Red\n#00ff00 Green\n#0000ff Blue\n#ffffff\n"));
        const QString chart = folder_.filePath(QStringLiteral("set-chart.png"));
        const QString source = folder_.filePath(QStringLiteral("set-source.png"));
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--colours"), set, QStringLiteral("--max-colours"),
                     QStringLiteral("3"), QStringLiteral("--chart"), chart, QStringLiteral("--dpi"),
                     QStringLiteral("72"), QStringLiteral("--source"), source});
        QCOMPARE(run.status, kExitDone);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const ColourSetRead read = ReadColourSetFile(set.toStdString());
        // The call needs a random source, while the tool is run without a seed. The two texts can
        // match only if the closest-colour method does not depend on it.
        ClockSeededRandom unused(1);
        const OwnColoursRun expected =
            RunOwnColours(*LoadPicture(picture_).image, *read.set, 3, ConversionMethod::Closest, 1, unused);
        // At the default pitch the chart fits one sheet, so the expected record holds a count of 1
        // and the file's own name without a suffix.
        const ChartWritten written{1, {chart.toStdString()}};
        QCOMPARE(run.out, QString::fromStdString(FormatOwnColoursTable(picture_.toStdString(), *read.set,
                                                                       expected, std::nullopt, written)) +
                              "\n");
        QVERIFY(!QImage(chart).isNull());
        QCOMPARE(QImage(source).size(), QSize(32, 32));
    }

    void aBadSetIsRefusedNamingFileAndLineAndWritesNothing() {
        const QString set =
            writeText(QStringLiteral("bad.gpl"), QStringLiteral("GIMP Palette\n1 2 3 A\n4 5 256 B\n"));
        const QString chart = folder_.filePath(QStringLiteral("bad-set.png"));
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--colours"), set, QStringLiteral("--chart"), chart});
        QCOMPARE(run.status, kExitPictureRefused);
        QCOMPARE(run.err,
                 QStringLiteral("quilvane-chart: %1, line 3: the colour 4 5 256 is out of range; R, G "
                                "and B are each 0 to 255.\n")
                     .arg(set));
        // The chosen set applies to the whole run, so when it cannot be read there is no table for
        // the picture and no chart either.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(chart));
    }

    // Three of a set of five chosen, so the document's colours are the chosen ones with their own
    // names rather than the set's first; the name's extension in capitals.
    void aSetRunWritesADesignDocumentThatReadsBack() {
        const QString set = writeText(QStringLiteral("mine.gpl"),
                                      QStringLiteral("GIMP Palette\nName: My beads\n1 2 3 Nearly black\n"
                                                     "255 0 0 Red\n0 255 0 Green\n0 0 255 Blue\n"
                                                     "255 255 255 White\n"));
        const QString design = folder_.filePath(QStringLiteral("mine.QLVD"));
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--colours"), set, QStringLiteral("--max-colours"),
                     QStringLiteral("3"), QStringLiteral("--design"), design});
        QCOMPARE(run.status, kExitDone);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // The set is read again through the core, so that the expected run works on the same
        // colours as the tool did.
        const ColourSetRead read = ReadColourSetFile(set.toStdString());
        QVERIFY(read.set);
        ClockSeededRandom unused(1);
        const OwnColoursRun expected =
            RunOwnColours(*LoadPicture(picture_).image, *read.set, 3, ConversionMethod::Closest, 1, unused);
        const DesignDocumentRead back = LoadDesignDocument(design.toStdString());
        QVERIFY2(back.document, back.error.c_str());
        // The document stores the design in terms of the chosen colours, so the grid must equal
        // the core's result as it stands, with no renumbering.
        QVERIFY(back.document->design == expected.conversion.result);
        QCOMPARE(back.document->colours.setName, std::string("My beads"));
        QVERIFY(back.document->colours.distance == MatchDistance::Rgb);
        QCOMPARE(back.document->colours.colours.size(), expected.chosen.size());
        for (std::size_t k = 0; k < expected.chosen.size(); ++k) {
            // chosen holds indices into the set, counted from 0. Colour k of the document must
            // therefore be the set's entry chosen[k], name included, and in the same order.
            QVERIFY(back.document->colours.colours[k] == read.set->colours[expected.chosen[k]]);
            QVERIFY2(back.document->on.at(k), "every chosen colour is switched on");
        }
    }

    // No test creates any.gpl. The run must still fail with the wrong-arguments status and the
    // message about design records, so the pairing of options is turned down before the set file
    // matters.
    void aSetIsRefusedBesideADesignRecord() {
        const QString design = folder_.filePath(QStringLiteral("set.qlv"));
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--colours"), folder_.filePath(QStringLiteral("any.gpl")),
                     QStringLiteral("--design"), design});
        QCOMPARE(run.status, kExitWrongArguments);
        QVERIFY2(run.err.contains(QStringLiteral("a design record holds only the built-in palettes")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(design));
    }

    // Run as cron or a container runs it: no runtime folder, no display, no platform chosen.
    void standardErrorHoldsOnlyTheToolsOwnWords_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform"); // empty: the tool chooses
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("start"); // how every line starts
        // Stops at the opening bracket because the reason that follows comes from the decoder and
        // may differ in its wording.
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
        // Three workers drawing at once is where stray toolkit messages, or lines mixed into each
        // other, would be most likely to show.
        QTest::newRow("pictures and charts side by side")
            << QStringList{QStringLiteral("blocks.png"), QStringLiteral("gradient.png"),
                           QStringLiteral("other.png"),  QStringLiteral("--jobs"),
                           QStringLiteral("3"),          QStringLiteral("--json"),
                           QStringLiteral("--chart"),    QStringLiteral("{name}-side.png"),
                           QStringLiteral("--dpi"),      QStringLiteral("72")}
            << QString() << 0 << 0 << QString();
        QTest::newRow("missing picture")
            << QStringList{QStringLiteral("missing.jpg")} << QString() << 1 << 1
            << QStringLiteral("quilvane-chart: The file \"missing.jpg\" does not exist.");
        // libpng prints its own complaint about such a file, past Qt.
        QTest::newRow("damaged PNGs side by side")
            << QStringList{QStringLiteral("cut.png"), QStringLiteral("blocks.png"), QStringLiteral("cut.png"),
                           QStringLiteral("--jobs"), QStringLiteral("3")}
            << QString() << 1 << 2 << damaged;
        // Qt's icon reader hands a PNG entry to a libpng that writes its complaints to standard error.
        QTest::newRow("damaged PNG inside an icon")
            << QStringList{QStringLiteral("cut.ico"), QStringLiteral("blocks.png")} << QString() << 1 << 1
            << QStringLiteral("quilvane-chart: The picture \"cut.ico\" is damaged and cannot be loaded (");
        // The platform is set to a name that does not exist, so the toolkit cannot start. The user
        // should see one line in the tool's own words and not the toolkit's.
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
        // Cleared so that the result does not depend on the desktop or build machine the test runs
        // on. The row's own platform is put back afterwards, if it has one.
        for (const char* name : {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            env.remove(QLatin1String(name));
        }
        if (!platform.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        }
        tool.setProcessEnvironment(env);
        tool.setWorkingDirectory(folder_.path());
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), args);
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), status);
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        // If there is any output, its last line must be finished, so a message cut off in the
        // middle fails.
        QVERIFY2(err.isEmpty() || err.endsWith('\n'), qPrintable(err));
        // The closing newline would otherwise give an empty last part and make the count one too
        // high.
        const QStringList actual = err.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(actual.size() == lines, qPrintable(err));
        // Every line is checked, not just the first. In the rows that expect no output the loop
        // has nothing to do.
        for (const QString& line : actual) {
            QVERIFY2(line.startsWith(start), qPrintable(line));
        }
    }

    // The program alone, without the module beside it: JPEG and PNG are still read and tabled; what
    // needs the module is refused with a message that names it, picture by picture.
    void withoutItsModuleJpegAndPngStillWork() {
        const QString lone = folder_.filePath(QStringLiteral("lone"));
        QVERIFY(QDir().mkpath(lone));
        const QString program = lone + QStringLiteral("/quilvane-chart");
        // QFile::copy does not overwrite and would fail on a program already there. The result of
        // remove is ignored because normally there is nothing to remove.
        QFile::remove(program);
        QVERIFY(QFile::copy(QStringLiteral(QUILVANE_CHART_TOOL), program));
        const QString photo = folder_.filePath(QStringLiteral("photo.jpg"));
        const QString bitmap = folder_.filePath(QStringLiteral("blocks.bmp"));
        const QImage blocks(folder_.filePath(QStringLiteral("blocks.png")));
        // The same picture as JPEG and as BMP: the program reads the first by itself, while the
        // second needs the module.
        QVERIFY(blocks.save(photo, "JPEG", 95) && blocks.save(bitmap, "BMP"));
        QProcess tool;
        tool.start(program,
                   {photo, folder_.filePath(QStringLiteral("blocks.png")), QStringLiteral("--json")});
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        QCOMPARE(tool.exitCode(), 0);
        // Each picture's report starts with this text, so two of them mean that both pictures were
        // reported.
        QCOMPARE(tool.readAllStandardOutput().count("{\"picture\":"), 2);
        QCOMPARE(tool.readAllStandardError(), QByteArray());

        // The same QProcess can be started again because the first run has ended. The bitmap needs
        // the module to be read at all; the photo is readable without it but needs it for
        // --source. Both must be refused for the same reason.
        tool.start(program,
                   {bitmap, photo, QStringLiteral("--source"), lone + QStringLiteral("/{name}.png")});
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        QCOMPARE(tool.exitCode(), 1);
        const QStringList lines =
            QString::fromUtf8(tool.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2); // one for each picture, however much of the module's work it needs
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(
                         QStringLiteral("quilvane-chart: pictures other than JPEG and PNG, source pictures "
                                        "and charts need ")) &&
                         line.contains(QStringLiteral("quilvane-chart-toolkit.so")),
                     qPrintable(line));
        }
        // The photo could be read, but its source picture could not be made without the module, so
        // no file may appear under its name.
        QVERIFY(!QFile::exists(lone + QStringLiteral("/photo.png")));
    }

    // A module left beside the program by another version is not used: what needs it is refused
    // with both versions named, and the rest of the run is done.
    void aModuleOfAnotherVersionIsRefused() {
        const QString beside = folder_.filePath(QStringLiteral("other-version"));
        QVERIFY(QDir().mkpath(beside));
        const QString program = beside + QStringLiteral("/quilvane-chart");
        QVERIFY(QFile::copy(QStringLiteral(QUILVANE_CHART_TOOL), program));
        // The module goes in under the name the program looks for, so it is found and can be
        // turned down only for its version.
        QVERIFY(QFile::copy(QStringLiteral(QUILVANE_OTHER_VERSION_TOOLKIT),
                            beside + QStringLiteral("/quilvane-chart-toolkit.so")));
        QProcess tool;
        tool.start(program, {picture_, QStringLiteral("--source"), beside + QStringLiteral("/source.png")});
        QVERIFY2(tool.waitForFinished(30000), "the program did not end within 30 s");
        QCOMPARE(tool.exitCode(), 1);
        // The PNG is read and its table printed without the module. Only the source picture fails,
        // and that alone gives the exit status of 1.
        QVERIFY(tool.readAllStandardOutput().contains("palette"));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        // The version is joined to the literal when the test is compiled, so the text follows the
        // project's version without being edited.
        QVERIFY2(err.contains(QStringLiteral(
                     "it is version 0.0-elsewhere, and this program is version " QUILVANE_VERSION)),
                 qPrintable(err));
        QVERIFY(!QFile::exists(beside + QStringLiteral("/source.png")));
    }

    // Three ways to start the tool without converting anything. No arguments and an impossible
    // palette number both give the wrong-arguments status, while --help is a success and writes to
    // standard output.
    void wrongArgumentsGiveUsageAndStatusTwo() {
        const ToolRun none = RunTool({});
        QCOMPARE(none.status, kExitWrongArguments);
        QVERIFY(none.err.contains(QStringLiteral("usage: quilvane-chart")));
        QCOMPARE(RunTool({picture_, QStringLiteral("--palette"), QStringLiteral("99")}).status,
                 kExitWrongArguments);
        const ToolRun help = RunTool({QStringLiteral("--help")});
        QCOMPARE(help.status, kExitDone);
        QVERIFY(help.out.contains(QStringLiteral("--best-of")));
    }

    // A crop that does not fit the picture is refused with status 2 and leaves no file behind.
    void aCropOutsideThePictureIsWrongArguments() {
        const QString source = folder_.filePath(QStringLiteral("crop-outside.png"));
        const QSize size = QImage(picture_).size();
        // The crop is x, y, width, height. For a picture 64 wide this is 63,0,2,2, which covers
        // columns 63 and 64 where 63 is the last: one column too many, the smallest miss there is.
        const QString crop = QStringLiteral("%1,0,2,2").arg(size.width() - 1);
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--crop"), crop, QStringLiteral("--source"), source});
        QCOMPARE(run.status, kExitWrongArguments);
        QVERIFY2(run.err.contains(QStringLiteral("does not fit inside the picture")), qPrintable(run.err));
        // The crop is checked before any result is printed, so there is no table and no source
        // file.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(source));
        // The same size at the left edge fits.
        const ToolRun inside = RunTool({picture_, QStringLiteral("--crop"), QStringLiteral("0,0,2,2")});
        QCOMPARE(inside.status, kExitDone);
    }

    // The framed, adjusted picture is what is converted and what --source writes; the JSON says how.
    void theFramedPictureIsConvertedAndRecorded() {
        const QString source = folder_.filePath(QStringLiteral("framed-source.png"));
        const ToolRun run =
            RunTool({picture_, QStringLiteral("--json"), QStringLiteral("--method"),
                     QStringLiteral("diffusion"), QStringLiteral("--crop"), QStringLiteral("square"),
                     QStringLiteral("--rotate"), QStringLiteral("90"), QStringLiteral("--contrast"),
                     QStringLiteral("20"), QStringLiteral("--source"), source});
        QCOMPARE(run.status, kExitDone);
        // Sets up by hand the framing that --crop square and --rotate 90 ask for. The contrast is
        // not part of it: it is applied to the loaded picture in a second step.
        Framing framing;
        framing.crop = CropKind::Square;
        framing.turn = 90;
        const PictureLoad load = LoadPicture(picture_, nullptr, framing);
        QVERIFY(load.image);
        const SourceImage adjusted = AdjustPicture(*load.image, Adjustments{0, 20, 0});
        // --source must hold the picture after framing and contrast, pixel for pixel, since that
        // is what the conversion works on.
        QCOMPARE(ToSourceImage(QImage(source)), adjusted);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json.value(QStringLiteral("method")).toString(), QStringLiteral("diffusion"));
        const QJsonObject framed = json.value(QStringLiteral("framing")).toObject();
        QCOMPARE(framed.value(QStringLiteral("rotate")).toInt(), 90);
        QCOMPARE(framed.value(QStringLiteral("contrast")).toInt(), 20);
        const int side = std::min(load.shownWidth, load.shownHeight);
        // The third number of the crop is its width. The largest square is limited by the shorter
        // side, so a picture shown as 64 by 48 would give 48.
        QCOMPARE(framed.value(QStringLiteral("crop")).toArray().at(2).toInt(), side);
        // One call of arg fills both places marked %1, so the side appears twice in the text.
        QCOMPARE(framed.value(QStringLiteral("described")).toString(),
                 QStringLiteral("cropped %1 x %1, rotated 90, contrast +20").arg(side));
        // The diffusion method runs on the adjusted picture. Converting the plain one would give a
        // different design and hide a missing step.
        const Conversion expected = ConvertDiffusion(adjusted, BuiltInPalettes());
        const QJsonArray firstRow = json.value(QStringLiteral("design")).toArray().at(0).toArray();
        const int chosen = ChosenPalette(expected, std::nullopt);
        // results takes the row, the column and the palette, each from 1, and so differs from the
        // JSON's index by one. The first row is compared here.
        for (int c = 1; c <= kGridSide; ++c) {
            QCOMPARE(firstRow.at(c - 1).toInt(), expected.results(1, c, chosen));
        }
        // Without framing the report carries no framing at all, as before.
        QVERIFY(!RunTool({picture_, QStringLiteral("--json")}).out.contains(QStringLiteral("framing")));
    }

    // With no platform and no display named, the program still has to start, print its version and
    // return its own exit status. The second start uses the same cleared environment.
    void theProgramRunsHeadlessWithItsExitStatus() {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), {QStringLiteral("--version")});
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(tool.readAllStandardOutput().startsWith("quilvane-chart "));
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), {folder_.filePath(QStringLiteral("missing.jpg"))});
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        QCOMPARE(tool.exitCode(), 1);
    }

    // Each output, aimed at a full disk or at a pipe (or a link to one), as the program is run.
    void outputsThatCannotLandLeaveWhatWasThere_data() {
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");
        // The path is added behind the last word of each list, so the option that takes it must
        // stand at the end. That is why --dpi 72 comes before --chart.
        const QList<std::pair<QStringList, QString>> outputs{
            {{QStringLiteral("--source")}, QStringLiteral("out.png")},
            {{QStringLiteral("--dpi"), QStringLiteral("72"), QStringLiteral("--chart")},
             QStringLiteral("out.png")},
            {{QStringLiteral("--chart")}, QStringLiteral("out.pdf")},
            {{QStringLiteral("--design")}, QStringLiteral("out.qlv")}};
        // Four outputs in three places make twelve rows. Each output has its own way of writing,
        // so none of them stands for the others.
        for (const auto& [option, name] : outputs) {
            for (const QString& place :
                 {QStringLiteral("full disk"), QStringLiteral("pipe"), QStringLiteral("link to pipe")}) {
                const QString reason = place == QLatin1String("full disk")
                                           ? QStringLiteral("No space left on device")
                                           : QStringLiteral("not a regular file");
                // The file name is part of the row's name because --chart occurs twice, once as
                // PNG and once as PDF.
                QTest::addRow("%s %s, %s", qPrintable(option.last()), qPrintable(name), qPrintable(place))
                    << option << name << place << reason;
            }
        }
    }
    // Puts something at the output's path that the tool cannot replace, runs it, and checks that
    // the failure is told in one message and that the path holds what it held before.
    void outputsThatCannotLandLeaveWhatWasThere() {
        QFETCH(QStringList, option);
        QFETCH(QString, name);
        QFETCH(QString, place);
        QFETCH(QString, reason);
        QTemporaryDir root(folder_.filePath(QStringLiteral("place-XXXXXX")));
        const QString path = root.filePath(name);
        const QByteArray earlier("the file that was here before");
        // Comes before any file is made in the folder, since a mount hides what was there already.
        // Being declared after root, it is also destroyed before the folder is removed.
        const fixtures::SmallTmpfs disk(root.path().toStdString());
        if (place == QLatin1String("full disk")) {
            // Mounting needs rights that an ordinary user lacks, so the full-disk rows are skipped
            // there. The pipe rows do not need the mount and still run.
            if (!disk.Mounted()) {
                QSKIP("a small disk needs root and a tmpfs mount");
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
            // The earlier file has to be written out before the disk is filled, or there would be
            // no room left for its own bytes.
            file.close();
            QVERIFY(disk.Fill());
        } else {
            const QString pipe = root.filePath(QStringLiteral("pipe"));
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            if (place == QLatin1String("link to pipe")) {
                // The path is then a symbolic link, so a tool that looks at the link and not at
                // what it leads to would miss the pipe.
                QVERIFY(QFile::link(pipe, path));
            } else {
                // Here the pipe itself takes the output's name.
                QVERIFY(QFile::rename(pipe, path));
            }
        }

        QProcess tool;
        QStringList args = QStringList{picture_} << option << path;
        if (option.last() == QLatin1String("--design")) {
            // The file there is no design record: only --force lets the design be written over it.
            args << QStringLiteral("--force");
        }
        tool.start(QStringLiteral(QUILVANE_CHART_TOOL), args);
        // The time limit is part of the test: opening a pipe for writing waits until someone reads
        // from it, and no one does here, so a tool that simply opened the path would hang.
        QVERIFY2(tool.waitForFinished(10000), "quilvane-chart did not end within 10 s");
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), kExitPictureRefused);
        // The message must give the path the user typed and the true reason, not just say that
        // writing failed.
        QVERIFY2(err.contains(path) && err.contains(reason), qPrintable(err));
        // The prefix is counted to make sure that one failure gives one message, not one for each
        // layer it passes through.
        QCOMPARE(err.count(QStringLiteral("quilvane-chart: ")), 1);
        QVERIFY2(!err.contains(QStringLiteral("libpng")), qPrintable(err));
        if (place == QLatin1String("full disk")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The old bytes must all be there: a tool that emptied the file before finding the
            // disk full would fail here.
            QCOMPARE(file.readAll(), earlier);
            // "filler" is the file that takes up the disk's space. Nothing else may stand beside
            // it and the earlier file, so a half-written temporary file would be caught.
            QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{QStringLiteral("filler"), name}));
        } else {
            struct stat st {};
            // stat follows links, so in the linked row it is the pipe at the far end that is
            // examined. A regular file put in the link's place would fail the next check.
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        }
    }

private:
    // Writes the text as UTF-8 and gives back the full path, ready to pass to the tool, or an
    // empty string if the file cannot be opened or written. The file is closed on return, so the
    // tool finds it complete.
    QString writeText(const QString& name, const QString& text) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
            return {};
        }
        return path;
    }
    // Removed with everything in it when the test object goes, so the tests need not clean up
    // after themselves.
    QTemporaryDir folder_;
    // Full paths, set in initTestCase. Tests that need a bare file name use the folder as working
    // directory instead.
    QString picture_;
    QString other_;
};

QTEST_MAIN(ChartToolTest)
#include "chart_tool_test.moc"
