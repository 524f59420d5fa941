/*
 * Hands small files to the program as start arguments or as drag and drop events, then checks
 * which picture or design is shown, which folder is kept for the dialogs and which messages
 * appear. A last test runs the built program as a process of its own and reads its output and exit
 * status. The files are written once into a temporary folder, while settings, recorded messages
 * and the app are renewed for each test and each data row. Messages reach messages_ and titles_
 * through a handler that lives as long as the test object. Opening may end after the call that
 * asked for it, so results are polled for up to 5 seconds.
 */
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/program_settings.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "decode/picture_loading.hpp"
#include "design/design_file.hpp"
#include "design_view/template_window.hpp"
#include "grid_fixtures.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

namespace {
enum class Road { CommandLine, DropOnMain, DropOnDesignView };
// Decides which group of checks a data row goes through.
enum class Outcome { Picture, Design, Message };

// A design with every colour and its own palette, so a mix-up shows.
ColourGrid Pattern(int shift) {
    // Colours run from 1 to 15. A step of 2 shares no factor with 15, so any 15 neighbouring cells
    // of a row hold every colour once. Shifts 0 and 4 differ in every cell: cell (1, 1) is 1 + 7 %
    // 15 = 8 with the first and 1 + 11 % 15 = 12 with the second.
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, 1 + (5 * r + 2 * c + shift) % 15);
        }
    }
    return grid;
}

// A short write counts as a failure too. qFatal ends the whole run, since the tests would
// otherwise go on with a damaged fixture.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the fixture");
    }
}

// The byte array copies the record, so it may outlive the local one. The size is passed along
// because the bytes are binary and a zero among them must not end the copy.
QByteArray Record(const ColourGrid& design, int palette) {
    const DesignRecord record = EncodeDesignRecord(design, palette);
    return QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<qsizetype>(record.size()));
}

void PutFiles(QMimeData& data, const QStringList& files) {
    QList<QUrl> urls;
    for (const QString& file : files) {
        urls << QUrl::fromLocalFile(file);
    }
    data.setUrls(urls);
}
} // namespace

// Test data columns hold their values through Qt's meta-type system, which has to be told of these
// enums. The macro must stand outside every namespace.
Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Outcome)

// Opening files without the dialogs: named on the command line, dropped on the main window or on
// Design View.
class FileOpeningTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // Set before init first clears the settings, so that settings kept under this variable's
        // folder are the test's own and not the user's. The program started by the last test
        // inherits it as well.
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toLocal8Bit());
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path("red.png"), "PNG"));
        QImage green(40, 24, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(path("green.bmp"), "BMP"));
        // Shift and palette go together, 0 with 7 and 4 with 9. The design checks count on these
        // pairs to tell which of the two files was opened.
        Write(path("design.qlv"), Record(Pattern(0), 7));
        Write(path("tagged.bin"), Record(Pattern(4), 9)); // a design known by its tag alone
        Write(path("broken.jpg"), "\xFF\xD8\xFF\xE0 not the rest of a JPEG");
        // Has a design's ending but not a design's contents, so it must lead to a message.
        Write(path("short.qlv"), QByteArray(100, '\1'));
        Write(path("notes.txt"), "Buy beads\n");
    }

    void init() {
        ProgramSettings().clear(); // no folder kept yet
        // The lists outlive each app, so they are emptied here. This comes before the app is made,
        // so a message given while it is being built would count as well.
        messages_.clear();
        titles_.clear();
        app_ = std::make_unique<QuilvaneApp>();
    }
    void cleanup() { app_.reset(); }

    void aFileIsOpenedWhereItBelongs_data() {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("palette");        // the design shown, for designs
        QTest::addColumn<QString>("messageHas"); // what the one message names, for messages

        // Adds the same cases for a road, with its name in front, as in "command line: png". The
        // inner lambda spells out its reference return type because a deduced one would try to
        // copy the QTestData, and the columns must be streamed into the row itself.
        const auto rows = [](const char* road, Road r) {
            const QString name = QLatin1String(road);
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(name + QLatin1String(what)));
            };
            row(": png") << r << QStringList{"red.png"} << Outcome::Picture << 0 << QString();
            row(": design") << r << QStringList{"design.qlv"} << Outcome::Design << 7 << QString();
            row(": broken picture") << r << QStringList{"broken.jpg"} << Outcome::Message << 0
                                    << QStringLiteral("broken.jpg");
            row(": short design") << r << QStringList{"short.qlv"} << Outcome::Message << 0
                                  << QStringLiteral("short.qlv");
            // With several files the first one decides the outcome. The message column then holds
            // the count from the note, not an error, so the file itself must still open.
            row(": several, picture first") << r << QStringList{"red.png", "design.qlv"} << Outcome::Picture
                                            << 0 << QStringLiteral("2 files");
            row(": several, design first") << r << QStringList{"design.qlv", "red.png", "notes.txt"}
                                           << Outcome::Design << 7 << QStringLiteral("3 files");
        };
        rows("command line", Road::CommandLine);
        rows("main window", Road::DropOnMain);
        QTest::newRow("command line: bmp")
            << Road::CommandLine << QStringList{"green.bmp"} << Outcome::Picture << 0 << QString();
        // The name gives no hint here, so the contents must.
        QTest::newRow("command line: design by its tag")
            << Road::CommandLine << QStringList{"tagged.bin"} << Outcome::Design << 9 << QString();
        QTest::newRow("command line: neither") << Road::CommandLine << QStringList{"notes.txt"}
                                               << Outcome::Message << 0 << QStringLiteral("notes.txt");
        QTest::newRow("command line: missing") << Road::CommandLine << QStringList{"missing.png"}
                                               << Outcome::Message << 0 << QStringLiteral("missing.png");
        // This road has no picture row: Design View refuses such a drag, and drop() requires it to
        // be taken.
        QTest::newRow("Design View: design")
            << Road::DropOnDesignView << QStringList{"design.qlv"} << Outcome::Design << 7 << QString();
        QTest::newRow("Design View: short design") << Road::DropOnDesignView << QStringList{"short.qlv"}
                                                   << Outcome::Message << 0 << QStringLiteral("short.qlv");
        // The design known by its tag comes first, so palette 9 is expected and not the 7 of
        // design.qlv.
        QTest::newRow("Design View: several designs")
            << Road::DropOnDesignView << QStringList{"tagged.bin", "design.qlv"} << Outcome::Design << 9
            << QStringLiteral("2 files");
    }
    void aFileIsOpenedWhereItBelongs() {
        QFETCH(Road, road);
        QFETCH(QStringList, files);
        QFETCH(Outcome, outcome);
        QFETCH(int, palette);
        QFETCH(QString, messageHas);
        QStringList paths;
        for (const QString& file : files) {
            paths << path(file);
        }
        // Design View must be open before anything can be dropped on it. Result 3 is clicked
        // because no fixture uses that palette, so finding 7 or 9 later shows that the file was
        // opened.
        if (road == Road::DropOnDesignView) {
            app_->Show();
            app_->MainWindow().ConvertClosest();
            QTest::mouseClick(app_->MainWindow().picTureD(3), Qt::LeftButton);
            QVERIFY(app_->TemplateWindow());
        }
        // Copied after the set-up and before the file is handed over, so a difference found later
        // can only come from the opening.
        const SourceImage sourceBefore = app_->MainWindow().CurrentSourceImage();
        const std::optional<int> paletteBefore = app_->Shared().CurrentPalette;

        switch (road) {
        case Road::CommandLine:
            // Start has to show the window by itself, so unlike the drop on the main window there
            // is no Show before it.
            app_->Start(paths);
            QVERIFY(app_->MainWindow().isVisible());
            break;
        case Road::DropOnMain:
            app_->Show();
            drop(&app_->MainWindow(), paths);
            break;
        case Road::DropOnDesignView:
            drop(app_->TemplateWindow(), paths);
            break;
        }

        const QString& first = paths.front();
        if (outcome == Outcome::Picture) {
            // The expected picture is decoded from the same file by LoadPicture, so this checks
            // that the right file arrives whole, not how the decoder reads it.
            const PictureLoad expected = LoadPicture(first);
            QVERIFY(expected.image);
            QTRY_VERIFY2_WITH_TIMEOUT(app_->MainWindow().CurrentSourceImage() == *expected.image,
                                      "the picture was not shown within 5 s", 5000);
            // init cleared the settings, so this folder can only have been kept by the opening
            // just made.
            QCOMPARE(DialogStartFolder(FileKind::Picture), folder_.path());
        } else if (outcome == Outcome::Design) {
            // Outside the Design View road the window may not exist yet, so the pointer is tested
            // first on every poll. An empty CurrentPalette never equals a number, so it just keeps
            // the wait going.
            QTRY_VERIFY2_WITH_TIMEOUT(app_->TemplateWindow() && app_->TemplateWindow()->isVisible() &&
                                          app_->Shared().CurrentPalette == palette,
                                      "the design was not shown within 5 s", 5000);
            // Palette 7 belongs to the design with shift 0 and palette 9 to the one with shift 4,
            // so a palette shown with the other file's cells fails here.
            QVERIFY(*app_->Shared().Design == Pattern(palette == 7 ? 0 : 4));
            QVERIFY(app_->MainWindow().CurrentSourceImage() == sourceBefore);
            QCOMPARE(DialogStartFolder(FileKind::Design), folder_.path());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 1, 5000);
            QVERIFY2(messages_.first().contains(messageHas), qPrintable(messages_.first()));
            // A refused file must leave everything as it was: the same source picture, and the
            // palette from the set-up or none at all.
            QVERIFY(app_->MainWindow().CurrentSourceImage() == sourceBefore);
            QVERIFY(app_->Shared().CurrentPalette == paletteBefore);
        }
        if (outcome != Outcome::Message) {
            // Only the note on the other files, naming the first; nothing about the file opened.
            const QStringList expected =
                messageHas.isEmpty() ? QStringList() : QStringList{QStringLiteral("Several files")};
            // Compared without waiting, so the note on the other files has to be recorded by the
            // time the first file is seen to be shown. It also makes sure that messages_ has an
            // entry before first() is called below.
            QCOMPARE(titles_, expected);
            QVERIFY(messageHas.isEmpty() || messages_.first().contains(messageHas));
            QVERIFY(messageHas.isEmpty() || messages_.first().contains(first));
        }
    }

    void aFileDroppedOnATextBoxIsForTheWindow() {
        app_->Show();
        auto* box = app_->MainWindow().findChild<QLineEdit*>(QStringLiteral("txtCellSide"));
        QVERIFY(box);
        // File managers send the file's address as text as well.
        drop(box, {path(QStringLiteral("red.png"))},
             QUrl::fromLocalFile(path(QStringLiteral("red.png"))).toString());
        // The picture is plain red, so one pixel is enough to know it. Waiting for it first means
        // the text box is checked after the drop has been dealt with.
        QTRY_COMPARE_WITH_TIMEOUT(app_->MainWindow().CurrentSourceImage().Pixel(0, 0), RGB(255, 0, 0), 5000);
        // The box still holds its 12, so the address sent as text was not typed into it.
        QCOMPARE(box->text(), QStringLiteral("12"));
        QVERIFY(messages_.isEmpty());
    }

    void dragsAreTakenOnlyWithFilesTheWindowOpens_data() {
        QTest::addColumn<bool>("onDesignView");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("taken");
        QTest::newRow("main: picture") << false << QStringList{"red.png"} << true;
        QTest::newRow("main: design") << false << QStringList{"design.qlv"} << true;
        QTest::newRow("main: any file") << false << QStringList{"notes.txt"} << true;
        QTest::newRow("main: no file") << false << QStringList() << false;
        QTest::newRow("Design View: design") << true << QStringList{"design.qlv"} << true;
        // The name says nothing here, so the window has to look into the file while the drag is
        // still going on.
        QTest::newRow("Design View: design by its tag") << true << QStringList{"tagged.bin"} << true;
        QTest::newRow("Design View: picture") << true << QStringList{"red.png"} << false;
        // Here too the first file decides: the design behind the picture does not make the drag
        // welcome.
        QTest::newRow("Design View: picture first") << true << QStringList{"red.png", "design.qlv"} << false;
    }
    void dragsAreTakenOnlyWithFilesTheWindowOpens() {
        QFETCH(bool, onDesignView);
        QFETCH(QStringList, files);
        QFETCH(bool, taken);
        app_->Show();
        app_->MainWindow().ConvertClosest();
        // Opens Design View for every row, so the rows for the main window are tested with both
        // windows open.
        QTest::mouseClick(app_->MainWindow().picTureD(2), Qt::LeftButton);
        // The two windows are of different classes, so one side is cast to QWidget* to give the
        // conditional a common type.
        QWidget* target = onDesignView ? static_cast<QWidget*>(app_->TemplateWindow()) : &app_->MainWindow();
        QStringList paths;
        for (const QString& file : files) {
            paths << path(file);
        }
        QMimeData data;
        PutFiles(data, paths);
        if (files.isEmpty()) {
            // Gives the drag something to carry, so it is refused for having no file and not for
            // being empty.
            data.setText(QStringLiteral("just words"));
        }
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Only the entering is sent and never a drop, so no file is opened by this test.
        QApplication::sendEvent(target, &enter);
        QCOMPARE(enter.isAccepted(), taken);
    }

    void theProgramAnswersHelpAndVersionWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outHas");
        QTest::addColumn<QString>("errHas");
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << QStringLiteral("Usage: quilvane [OPTION]... [FILE]") << QString();
        QTest::newRow("help before a file")
            << QStringList{"--help", "red.png"} << 0 << QStringLiteral("--version") << QString();
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("quilvane 0.")
                                 << QString();
        // The platform is given as an argument because the test takes QT_QPA_PLATFORM out of the
        // environment.
        QTest::newRow("unknown option") << QStringList{"-platform", "offscreen", "--frobnicate"} << 2
                                        << QString() << QStringLiteral("unknown option '--frobnicate'");
    }
    void theProgramAnswersHelpAndVersionWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, outHas);
        QFETCH(QString, errHas);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these three the program finds no display to connect to, even when the tests
        // themselves run on a desktop.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(name));
        }
        program.setProcessEnvironment(environment);
        // Makes plain names such as red.png among the arguments refer to the fixtures.
        program.setWorkingDirectory(folder_.path());
        program.start(QStringLiteral(QUILVANE_PROGRAM), arguments);
        // Also fails when the program could not be started at all, since there is then nothing to
        // wait for.
        QVERIFY2(program.waitForFinished(10000), "the program did not end within 10 s");
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(out.contains(outHas), qPrintable(out));
        QVERIFY2(err.contains(errHas), qPrintable(err));
    }

private:
    QString path(const QString& name) const { return folder_.filePath(name); }

    // A drag that enters `target` and is dropped there, as the window system delivers it.
    static void drop(QWidget* target, const QStringList& files, const QString& text = QString()) {
        QMimeData data;
        PutFiles(data, files);
        if (!text.isEmpty()) {
            data.setText(text);
        }
        const QPoint at(target->width() / 2, target->height() / 2);
        // The enter event has to come first and be accepted: Qt passes it up from the target
        // through its parents and then gives the drop to the widget that took it. That is how a
        // drop on a text box can reach its window.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A failure returns from this helper only, so the drop is not sent, but the calling test
        // runs on to its own checks.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QVERIFY(dropped.isAccepted());
    }

    // Declared first and so destroyed last, after everything that may still use the files in it.
    QTemporaryDir folder_;
    std::unique_ptr<QuilvaneApp> app_;
    QStringList messages_;
    QStringList titles_;
    // Declared after the two lists it fills, so it is set up once they exist and removed before
    // they go. Title and text are added together, so equal positions in the lists belong to one
    // message.
    ScopedUserMessageHandler recorder_{[this](QWidget*, const QString& title, const QString& text) {
        titles_ << title;
        messages_ << text;
    }};
};

QTEST_MAIN(FileOpeningTest)
#include "file_opening_test.moc"
