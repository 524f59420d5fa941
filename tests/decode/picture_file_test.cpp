/*
 * Puts files, a pipe, a socket, links and oddly named entries into a temporary folder and checks
 * what loading them by path gives: a picture, a refusal with a telling message, or a cancelled
 * load. Cases come from functions ending in _data, whose rows Qt Test feeds one by one to the test
 * of the same name. The tests share one folder, so what one leaves there is still present for the
 * next. Names that Qt's strings cannot carry are handled as raw bytes through system calls.
 */
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "decode/jpeg_sampling.hpp"
#include "decode/picture_loading.hpp"
#include "decode/png_sampling.hpp"
#include "hostile_pictures.hpp"
#include "picture_fixtures.hpp"
#include "png_fixtures.hpp"
#include "time_limit.hpp"

namespace quilvane {
namespace {

// Cancels the load at its nth report, from the loading thread itself.
class CancelAtReport : public WorkProgress {
public:
    explicit CancelAtReport(int n) : left_(n) {}

protected:
    void Reported(int) override {
        // Counts down and cancels at zero, so 1 stops at the first report. Later reports take the
        // count below zero and do not cancel again.
        if (--left_ == 0) {
            Cancel();
        }
    }

private:
    int left_;
};

} // namespace

class PictureFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Write(const QString& name, const QByteArray& data) {
        const QString path = dir_.filePath(name);
        fixtures::WriteFile(path, data);
        return path;
    }
    QByteArray Native(const char* name) const { return QFile::encodeName(dir_.path()) + '/' + name; }
    // Called once for the padded copies and again for the clean one, so it has to give the same
    // bytes both times.
    static QByteArray Photo() { return fixtures::EncodeJpeg(fixtures::PhotoLike(200, 150), {}); }

private slots:
    // None of these may block: a pipe without a writer would hold a plain open() for ever.
    void onlyRegularFilesAreOpened_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QByteArray fifo = Native("pipe.jpg");
        // Rows are built before the loads run, so the pipe, the socket and the links have to stay
        // in the folder after this function returns.
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
        QTest::newRow("named pipe without a writer")
            << QFile::decodeName(fifo) << QStringLiteral("is not a regular file (it is a named pipe)");
        QTest::newRow("endless device")
            << QStringLiteral("/dev/zero") << QStringLiteral("is not a regular file");
        QTest::newRow("random device")
            << QStringLiteral("/dev/urandom") << QStringLiteral("is not a regular file (it is a device)");
        const QByteArray socketPath = Native("socket.png");
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.constData());
        // Binding creates the socket's entry in the folder, and that entry outlasts the closed
        // descriptor. Where binding fails, the row is left out and the test does not fail.
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            QTest::newRow("socket") << QFile::decodeName(socketPath)
                                    << QStringLiteral("is not a regular file (it is a socket)");
        }
        ::close(s);
        QVERIFY(QFile::link(QFile::decodeName(fifo), dir_.filePath(QStringLiteral("to-pipe.jpg"))));
        QTest::newRow("link to a pipe")
            << dir_.filePath(QStringLiteral("to-pipe.jpg")) << QStringLiteral("is not a regular file");
        // The link loop-a is made while loop-b does not exist yet, since a symbolic link may point
        // at a missing name. The second link closes the circle.
        QVERIFY(
            QFile::link(dir_.filePath(QStringLiteral("loop-b")), dir_.filePath(QStringLiteral("loop-a"))));
        QVERIFY(
            QFile::link(dir_.filePath(QStringLiteral("loop-a")), dir_.filePath(QStringLiteral("loop-b"))));
        QTest::newRow("loop of links")
            << dir_.filePath(QStringLiteral("loop-a")) << QStringLiteral("loop of symbolic links");
        // With its ending the name has 304 characters, over the 255 bytes that common Linux file
        // systems allow for one entry.
        QTest::newRow("name longer than a folder entry may be")
            << dir_.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".jpg"))
            << QStringLiteral("longer than the system allows");
        QString deep = dir_.path();
        // The added parts are short enough on their own; it is the whole, past Linux's 4096 bytes,
        // that is too long. The folders are not created.
        while (deep.size() < 5000) {
            deep += QStringLiteral("/folder");
        }
        QTest::newRow("path longer than the system allows")
            << deep + QStringLiteral("/a.jpg") << QStringLiteral("longer than the system allows");
        QTest::newRow("missing file")
            << dir_.filePath(QStringLiteral("nowhere.png")) << QStringLiteral("does not exist");
        // The system reports a file used as a folder with another error code than a missing entry,
        // yet the message has to be the same.
        QTest::newRow("through a file, as if a folder")
            << Write(QStringLiteral("plain.txt"), "text") + QStringLiteral("/a.png")
            << QStringLiteral("does not exist");
    }

    void onlyRegularFilesAreOpened() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const fixtures::TimeLimit limit(std::chrono::seconds(5), "loading " + path.toStdString());
        const PictureLoad load = LoadPicture(path);
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(expected), qPrintable(load.error));
    }

    // The file type has to be judged after following the link: judged on the link itself, this
    // picture would be refused as not a regular file.
    void linkToAPictureLoads() {
        const QString target =
            Write(QStringLiteral("real.png"), fixtures::EncodePng(40, 40, {}, fixtures::BlockSample));
        const QString link = dir_.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(target, link));
        const PictureLoad load = LoadPicture(link);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        QVERIFY(load.image == LoadPicture(target).image);
    }

    // The file dialog and the command line hand such names over decoded, odd bytes as U+FFFD.
    void namesThatAreNotUtf8Open_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("ff fe") << QByteArray("\xff\xfe");
        // The content is PNG data in spite of this ending.
        QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9.bmp");
        QTest::newRow("in a folder of such a name too") << QByteArray("d\xe9j\xe0/caf\xe9.png");
    }

    void namesThatAreNotUtf8Open() {
        QFETCH(QByteArray, name);
        const QByteArray native = QFile::encodeName(dir_.path()) + '/' + name;
        if (name.contains('/')) {
            QVERIFY(::mkdir(native.left(native.lastIndexOf('/')).constData(), 0700) == 0);
        }
        // Qt cannot remove such names when the folder goes: they are removed here.
        const auto removeRaw = qScopeGuard([native, name] {
            ::unlink(native.constData());
            // The file goes first because rmdir removes only empty folders.
            if (name.contains('/')) {
                ::rmdir(native.left(native.lastIndexOf('/')).constData());
            }
        });
        const QByteArray png = fixtures::EncodePng(50, 30, {}, fixtures::BlockSample);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, png.constData(), static_cast<std::size_t>(png.size())), png.size());
        ::close(fd);
        const QString decoded = QFile::decodeName(native);
        // Makes sure that decoding did lose bytes here; otherwise the loads below would prove
        // nothing about such names.
        QVERIFY(decoded.contains(QChar(0xFFFD)));
        const PictureLoad load = LoadPicture(decoded);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        QVERIFY(load.image == LoadPicture(Write(QStringLiteral("same.png"), png)).image);
        // Decodes the same bytes as UTF-8 without going through QFile; both texts have to lead to
        // the same file.
        QVERIFY(LoadPicture(QString::fromStdString(native.toStdString())).image == load.image);
        // A message about such a name shows it with the replacement character.
        QVERIFY(::truncate(native.constData(), 0) == 0);
        const PictureLoad empty = LoadPicture(decoded);
        QVERIFY2(empty.error.contains(QDir::toNativeSeparators(decoded) + QStringLiteral("\" is empty")),
                 qPrintable(empty.error));
    }

    // Two names that differ only in their odd bytes look the same once decoded: neither is guessed.
    void namesThatLookAlikeAreNotGuessed() {
        const QByteArray folder = QFile::encodeName(dir_.path());
        const QByteArray png = fixtures::EncodePng(8, 8, {}, fixtures::BlockSample);
        // Set up before the files exist, so they are removed even if a check below returns early;
        // unlinking a missing name merely fails.
        const auto removeRaw = qScopeGuard([folder] {
            ::unlink((folder + "/twin\xe9.png").constData());
            ::unlink((folder + "/twin\xe8.png").constData());
        });
        for (const char* name : {"/twin\xe9.png", "/twin\xe8.png"}) {
            const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, png.constData(), static_cast<std::size_t>(png.size())), png.size());
            ::close(fd);
        }
        // Both names decode to twin, U+FFFD and .png, so the text passed here fits two files.
        const PictureLoad load = LoadPicture(QFile::decodeName(folder + "/twin\xe9.png"));
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(QStringLiteral("more than one file in its folder")),
                 qPrintable(load.error));
    }

    // Stray bytes between segments, as some cameras write them, cost no pixel, wherever they sit.
    void strayBytesBeforeAJpegMarkerAreSkipped_data() {
        QTest::addColumn<QByteArray>("padded");
        const QByteArray jpeg = Photo();
        // FF DB starts a quantisation table segment. The search gives -1 if there is none, and the
        // split below would then make no sense.
        const qsizetype tables = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
        QVERIFY(tables > 0);
        // The length is given because the first padding byte is zero. None of the four is 0xFF, so
        // none looks like the start of a marker.
        QTest::newRow("before the tables")
            << jpeg.left(tables) + QByteArray("\x00\x11\x22\x33", 4) + jpeg.mid(tables);
        QTest::newRow("straight after the start marker") << fixtures::hostile::StrayBytesAfterStart(jpeg);
        QTest::newRow("after the first segment") << fixtures::hostile::StrayBytesAfterFirstSegment(jpeg);
    }

    void strayBytesBeforeAJpegMarkerAreSkipped() {
        QFETCH(QByteArray, padded);
        const PictureLoad clean = LoadPicture(Write(QStringLiteral("clean.jpg"), Photo()));
        const PictureLoad load = LoadPicture(Write(QStringLiteral("padded.jpg"), padded));
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        QVERIFY(load.image == clean.image);
        // Skipping stray bytes must not hide real damage: cut to three quarters, the same file is
        // still refused.
        const PictureLoad cut =
            LoadPicture(Write(QStringLiteral("cut.jpg"), padded.left(padded.size() * 3 / 4)));
        QVERIFY2(cut.error.contains(QStringLiteral("is damaged")), qPrintable(cut.error));
    }

    void cancelledLoadGivesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        const QImage picture = fixtures::PhotoLike(300, 2000);
        fixtures::JpegOptions progressive;
        progressive.progressive = true;
        fixtures::PngOptions interlaced;
        interlaced.interlaced = true;
        QTest::newRow("JPEG") << fixtures::EncodeJpeg(picture, {});
        QTest::newRow("progressive JPEG") << fixtures::EncodeJpeg(picture, progressive);
        QTest::newRow("PNG") << fixtures::EncodePng(300, 2000, {}, fixtures::BlockSample);
        QTest::newRow("interlaced PNG") << fixtures::EncodePng(300, 2000, interlaced, fixtures::BlockSample);
        QTest::newRow("BMP") << fixtures::Encode(picture, "bmp");
    }

    void cancelledLoadGivesNothing() {
        QFETCH(QByteArray, content);
        CancelAtReport progress(1);
        const PictureLoad load = LoadPicture(Write(QStringLiteral("cancelled"), content), &progress);
        // A cancelled load must be told apart from a failed one: its flag is set, and there is
        // neither a picture nor an error text.
        QVERIFY(load.cancelled);
        QVERIFY(!load.image.has_value());
        QVERIFY(load.error.isEmpty());
    }

    // The streaming decoders look at the flag between rows and scans, not only at the start.
    void streamingDecodersStopPartWay_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("png");
        fixtures::JpegOptions progressive;
        progressive.progressive = true;
        fixtures::PngOptions interlaced;
        interlaced.interlaced = true;
        QTest::newRow("JPEG") << fixtures::EncodeJpeg(fixtures::PhotoLike(300, 2000), {}) << false;
        QTest::newRow("progressive JPEG")
            << fixtures::EncodeJpeg(fixtures::PhotoLike(300, 2000), progressive) << false;
        QTest::newRow("PNG") << fixtures::EncodePng(300, 2000, {}, fixtures::BlockSample) << true;
        QTest::newRow("interlaced PNG")
            << fixtures::EncodePng(300, 2000, interlaced, fixtures::BlockSample) << true;
    }

    void streamingDecodersStopPartWay() {
        QFETCH(QByteArray, content);
        QFETCH(bool, png);
        // The decoders are called directly on an open file, so a check made in LoadPicture cannot
        // be what stops them.
        std::FILE* file =
            std::fopen(QFile::encodeName(Write(QStringLiteral("part"), content)).constData(), "rb");
        QVERIFY(file);
        // Lets two reports pass before cancelling, so looking at the flag just once at the start
        // would not be enough.
        CancelAtReport progress(3);
        const bool cancelled = png ? SamplePng(file, kWhite, &progress).failure == PngFailure::Cancelled
                                   : SampleJpeg(file, &progress).failure == JpegFailure::Cancelled;
        // Closed before the checks, because a failing QVERIFY returns at once and would leave the
        // file open.
        std::fclose(file);
        // Shows that a third report did come; without it the next check would say nothing about
        // stopping part way.
        QVERIFY(progress.Cancelled());
        QVERIFY(cancelled);
    }
};

} // namespace quilvane

// Runs without a graphical session. The moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(quilvane::PictureFileTest)
#include "picture_file_test.moc"
