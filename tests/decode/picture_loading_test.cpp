/*
 * Loads pictures of many formats, sizes and kinds of damage and checks the reduction or the
 * refusal that comes back. Expected reductions mostly come from a second road: a full QImage,
 * turned and cropped with Qt's own transforms where needed, is reduced by ReducePicture through a
 * small adapter. Where both sides see the same pixels the results must be equal; where JPEG loss
 * lies between them, a small distance is allowed. Refusals are checked by their wording, since a
 * file turned down for the wrong reason would otherwise pass.
 */
#include "decode/picture_loading.hpp"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "base/qt_colour.hpp"
#include "hostile_pictures.hpp"
#include "picture/reduction.hpp"
#include "picture_fixtures.hpp"
#include "resource_limit.hpp"

namespace quilvane {
namespace {

using fixtures::JpegOptions;
using Colour = JpegOptions::Colour;

// Lets ReducePicture read a full QImage, which gives the tests their reference. The image is held
// by value: QImage shares its data, so the copy is cheap and stays valid when the argument was a
// temporary.
class ImagePixels : public PixelSource {
public:
    explicit ImagePixels(const QImage& image) : image_(image) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    Color PixelAt(int x, int y) const override { return FromQRgb(image_.pixel(x, y)); }

private:
    QImage image_;
};

SourceImage Reduced(const QImage& image) {
    return ReducePicture(ImagePixels(image));
}

// Largest channel difference between two reductions, for pictures that went through lossy coding.
int Distance(const SourceImage& a, const SourceImage& b) {
    // Takes the maximum and not an average, so that one wrong cell shows. Cells differing by 3 in
    // red and 1 in blue give 3.
    int worst = 0;
    for (int i = 0; i < kGridCells; ++i) {
        const Channels x = SplitColor(a.Pixels()[static_cast<std::size_t>(i)]);
        const Channels y = SplitColor(b.Pixels()[static_cast<std::size_t>(i)]);
        worst = std::max(
            {worst, std::abs(x.red - y.red), std::abs(x.green - y.green), std::abs(x.blue - y.blue)});
    }
    return worst;
}

struct JpegCase {
    const char* name;
    int width;
    int height;
    JpegOptions options;
};

// The numbers h and v are the sampling factors of the brightness component: 2 and 2 give 4:2:0, 2
// and 1 give 4:2:2, and 1 and 1 keep colour at full resolution.
JpegOptions With(Colour colour, int h, int v, bool progressive = false) {
    JpegOptions o;
    o.colour = colour;
    o.lumaH = h;
    o.lumaV = v;
    o.progressive = progressive;
    return o;
}

// The value is passed on unchecked, so that 9, outside EXIF's 1 to 8, can be written on purpose.
JpegOptions Oriented(int orientation, bool littleEndian = false) {
    JpegOptions o;
    o.exifOrientation = orientation;
    o.exifLittleEndian = littleEndian;
    return o;
}

JpegOptions Restarting() {
    JpegOptions o;
    // A restart marker resets the decoder's running predictions, so a decoder that skips rows has
    // to stay in step across it.
    o.restartRows = 3;
    return o;
}

const std::vector<JpegCase>& JpegCases() {
    // Built on the first call and kept for the whole run, so references into it stay valid. Test
    // rows carry an index into this table and not the case itself. Sizes such as 203 x 157 do not
    // fill their last blocks, and 20 x 13 is smaller than the 32 x 32 cells of a reduction.
    static const std::vector<JpegCase> cases = {
        {"4:2:0, odd size", 203, 157, With(Colour::Rgb, 2, 2)},
        {"4:2:0, tall, most rows skipped", 300, 2000, With(Colour::Rgb, 2, 2)},
        {"4:2:0, wide", 1500, 90, With(Colour::Rgb, 2, 2)},
        {"4:2:2", 641, 480, With(Colour::Rgb, 2, 1)},
        {"4:4:0", 97, 1031, With(Colour::Rgb, 1, 2)},
        {"4:4:4", 1000, 750, With(Colour::Rgb, 1, 1)},
        {"greyscale", 517, 389, With(Colour::Grey, 1, 1)},
        {"CMYK", 333, 777, With(Colour::Cmyk, 1, 1)},
        {"YCCK 4:2:0", 450, 901, With(Colour::Ycck, 2, 2)},
        {"progressive 4:2:0", 800, 1203, With(Colour::Rgb, 2, 2, true)},
        {"progressive greyscale", 250, 1100, With(Colour::Grey, 1, 1, true)},
        {"restart markers", 400, 1300, Restarting()},
        {"smaller than the grid", 20, 13, With(Colour::Rgb, 2, 2)},
        {"orientation 2", 120, 700, Oriented(2)},
        {"orientation 3", 120, 700, Oriented(3)},
        {"orientation 4", 120, 700, Oriented(4)},
        {"orientation 5", 120, 700, Oriented(5)},
        {"orientation 6", 120, 700, Oriented(6)},
        {"orientation 6, little-endian", 701, 130, Oriented(6, true)},
        {"orientation 7", 120, 700, Oriented(7)},
        {"orientation 8", 120, 700, Oriented(8)},
        {"orientation 9 is ignored", 120, 700, Oriented(9)},
    };
    return cases;
}

// Progressive, one component, 130 scans: each coefficient alone, first its high bits and then
// its last bit, as a legal but absurd progression.
std::vector<jpeg_scan_info> ManyScans() {
    // Two scans for coefficient 0 and two for each of the 63 others make 128, over the limit of
    // 100 that the refusal names.
    std::vector<jpeg_scan_info> scans;
    // The band of coefficients runs from ss to se; ah and al are the bit positions reached before
    // and after the scan. With 0 and 1 a scan sends everything above the last bit, and with 1 and
    // 0 it adds that bit.
    auto scan = [&](int ss, int se, int ah, int al) {
        jpeg_scan_info s{};
        s.comps_in_scan = 1;
        s.component_index[0] = 0;
        s.Ss = ss;
        s.Se = se;
        s.Ah = ah;
        s.Al = al;
        scans.push_back(s);
    };
    scan(0, 0, 0, 1);
    scan(0, 0, 1, 0);
    for (int k = 1; k <= 63; ++k) {
        scan(k, k, 0, 1);
        scan(k, k, 1, 0);
    }
    return scans;
}

} // namespace

class PictureLoadingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Write(const QString& name, const QByteArray& data) {
        const QString path = dir_.filePath(name);
        fixtures::WriteFile(path, data);
        return path;
    }

private slots:
    void jpegDecodersAgree_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < JpegCases().size(); ++i) {
            QTest::newRow(JpegCases()[i].name) << static_cast<int>(i);
        }
    }

    // The streaming decoder keeps only sampled pixels and skips rows; Qt decodes the whole
    // picture with the same library. Both must give exactly the same reduction.
    void jpegDecodersAgree() {
        QFETCH(int, index);
        const JpegCase& c = JpegCases()[static_cast<std::size_t>(index)];
        const QString path = Write(QStringLiteral("case%1.jpg").arg(index),
                                   fixtures::EncodeJpeg(fixtures::PhotoLike(c.width, c.height), c.options));
        const PictureLoad streamed = LoadPictureStreamingJpeg(path);
        const PictureLoad whole = LoadPictureWithImageReader(path);
        QVERIFY2(streamed.image.has_value(), qPrintable(streamed.error));
        QVERIFY2(whole.image.has_value(), qPrintable(whole.error));
        // Asks for equality and not a small distance: both roads decode the same lossy file, so
        // the loss is the same on both sides.
        QVERIFY(*streamed.image == *whole.image);
        const PictureLoad chosen = LoadPicture(path);
        QVERIFY(chosen.image == streamed.image);
    }

    void framedPictureReducesAsTheFramedPixels_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("turn");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QRect>("crop"); // empty: the centred square
        QTest::newRow("jpeg square") << "jpeg" << 0 << false << false << QRect();
        // Turned by 90, the 300 x 200 picture is shown 200 x 300, and the crop is given in that
        // space: this one ends at 163 across and 241 down.
        QTest::newRow("jpeg turned 90, flipped, cropped")
            << "jpeg" << 90 << true << false << QRect(13, 40, 150, 201);
        QTest::newRow("jpeg turned 270, square") << "jpeg" << 270 << false << true << QRect();
        QTest::newRow("png turned 180, cropped") << "png" << 180 << false << true << QRect(1, 2, 299, 100);
        // This is the last pixel of the picture shown 200 x 300, so a mapping that is off by one
        // leaves the picture or picks a neighbour.
        QTest::newRow("png corner pixel") << "png" << 90 << false << false << QRect(199, 299, 1, 1);
        QTest::newRow("bmp turned 90, cropped") << "bmp" << 90 << true << true << QRect(0, 7, 64, 64);
    }

    // Every decoding road, JPEG with its own EXIF orientation as well, reduces exactly the pixels
    // that turning, flipping and cropping the upright picture with Qt's own transforms keeps.
    void framedPictureReducesAsTheFramedPixels() {
        QFETCH(QString, format);
        QFETCH(int, turn);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        QFETCH(QRect, crop);
        const QImage photo = fixtures::PhotoLike(300, 200);
        // The JPEG is stored turned a quarter anticlockwise, and orientation 6 undoes that turn.
        // Upright it is 300 x 200 like the other formats, so one set of expectations serves all
        // three.
        const QString path =
            Write(QStringLiteral("framed.") + format,
                  format == QLatin1String("jpeg")
                      ? fixtures::EncodeJpeg(photo.transformed(QTransform().rotate(-90)), Oriented(6))
                      : fixtures::Encode(photo, format == QLatin1String("png") ? "PNG" : "BMP"));
        // The reference is read back from the file and not taken from photo, so JPEG loss is in
        // both sides and the comparison can be exact.
        QImageReader uprightReader(path);
        uprightReader.setAutoTransform(true);
        const QImage upright = uprightReader.read();
        // Without the automatic transform the JPEG would come out as 200 x 300 and the reference
        // itself would be wrong.
        QCOMPARE(upright.size(), QSize(300, 200));
        // The turn comes before the flips, and the order matters: after a quarter turn, a
        // horizontal flip acts along what was the vertical axis of the upright picture.
        const QImage turned = upright.transformed(QTransform().rotate(turn)).mirrored(horizontal, vertical);
        Framing framing;
        framing.turn = turn;
        framing.flipHorizontal = horizontal;
        framing.flipVertical = vertical;
        QRect kept = crop;
        // For a picture shown 200 x 300 the side is 200 and the square starts at (0, 50).
        if (crop.isEmpty()) {
            framing.crop = CropKind::Square;
            const int side = std::min(turned.width(), turned.height());
            kept = QRect((turned.width() - side) / 2, (turned.height() - side) / 2, side, side);
        } else {
            framing.crop = CropKind::Rectangle;
            framing.rectangle = CropRect{crop.x(), crop.y(), crop.width(), crop.height()};
        }
        const PictureLoad load = LoadPicture(path, nullptr, framing);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        QVERIFY(*load.image == Reduced(turned.copy(kept)));
        QCOMPARE(QSize(load.shownWidth, load.shownHeight), turned.size());
        // The crop comes back in full even for the centred square, for which the request gave no
        // rectangle.
        QCOMPARE(QRect(load.crop.x, load.crop.y, load.crop.width, load.crop.height), kept);
        // The road through Qt's reader is asked directly as well, since LoadPicture may have taken
        // another.
        const PictureLoad whole = LoadPictureWithImageReader(path, framing);
        QVERIFY(whole.image == load.image);
    }

    // A crop reaching one pixel past the picture as turned is refused on every road, saying so.
    void cropOutsideThePictureIsRefused_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("jpeg") << "jpeg";
        QTest::newRow("png") << "png";
        QTest::newRow("bmp") << "bmp";
    }

    void cropOutsideThePictureIsRefused() {
        QFETCH(QString, format);
        const QString path =
            Write(QStringLiteral("outside.") + format,
                  format == QLatin1String("jpeg")
                      ? fixtures::EncodeJpeg(fixtures::PhotoLike(300, 200), JpegOptions{})
                      : fixtures::Encode(fixtures::PhotoLike(300, 200), qPrintable(format.toUpper())));
        Framing framing;
        framing.turn = 90; // shown 200 x 300
        framing.crop = CropKind::Rectangle;
        // A width of 201 from 0 reaches one column past the shown 200, though it would fit the
        // unturned width of 300. A check made before turning would let it through.
        framing.rectangle = CropRect{0, 100, 201, 10};
        const PictureLoad load = LoadPicture(path, nullptr, framing);
        QVERIFY(!load.image);
        QVERIFY(load.cropRefused);
        QVERIFY2(load.error.contains(QStringLiteral("200 x 300")), qPrintable(load.error));
        // One column less ends exactly on the edge and has to load, so the refusal above was for
        // that column alone.
        framing.rectangle.width = 200;
        QVERIFY(LoadPicture(path, nullptr, framing).image);
    }

    void rotatedPhotoLoadsUpright_data() {
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("big-endian EXIF") << false;
        QTest::newRow("little-endian EXIF") << true;
    }

    // Upright the picture is 64 x 32, red on the left and blue on the right; the camera stored
    // it turned a quarter anticlockwise (32 x 64, red at the bottom) with orientation 6.
    void rotatedPhotoLoadsUpright() {
        QFETCH(bool, littleEndian);
        QImage upright(64, 32, QImage::Format_RGB32);
        upright.fill(qRgb(220, 20, 20));
        for (int y = 0; y < 32; ++y) {
            for (int x = 32; x < 64; ++x) {
                upright.setPixel(x, y, qRgb(20, 20, 220));
            }
        }
        const QImage stored = upright.transformed(QTransform().rotate(-90));
        QCOMPARE(stored.size(), QSize(32, 64));
        JpegOptions options = Oriented(6, littleEndian);
        options.quality = 100;
        options.lumaH = options.lumaV = 1; // full-resolution colour, so the edge stays sharp
        const QString path = Write(QStringLiteral("rotated.jpg"), fixtures::EncodeJpeg(stored, options));
        const PictureLoad load = LoadPicture(path);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        // The allowance of 4 covers JPEG loss; the halves differ by 200 in red and in blue, so a
        // wrong turn goes far beyond it.
        QVERIFY(Distance(*load.image, Reduced(upright)) <= 4);
    }

    // Transparent pixels count as white, whatever colour the table gives the transparent index.
    void transparentGifPixelsCountAsWhite() {
        const std::vector<QRgb> colours = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 200, 0), qRgb(0, 0, 0)};
        const QString path =
            Write(QStringLiteral("clear.gif"),
                  fixtures::EncodeGif(
                      64, 64, 64, 64, [](int x, int) { return x < 32 ? 0 : 1; }, colours, true));
        const PictureLoad load = LoadPicture(path);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The 64 columns fall on 32 cells, two to a cell, so the change at column 32 lies
                // between cells 15 and 16.
                QCOMPARE(load.image->Pixel(x, y), x < 16 ? kWhite : kBlue);
            }
        }
    }

    void iconGivesItsLargestEntry() {
        auto filled = [](int side, QRgb colour) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(colour);
            return image;
        };
        // The largest entry stands in the middle, so taking the first or the last one would give
        // red or green.
        const QString path =
            Write(QStringLiteral("sizes.ico"),
                  fixtures::EncodeIcon({filled(16, qRgb(255, 0, 0)), filled(48, qRgb(0, 0, 255)),
                                        filled(32, qRgb(0, 200, 0))}));
        const PictureLoad load = LoadPicture(path);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        for (const Color c : load.image->Pixels()) {
            QCOMPARE(c, kBlue);
        }
    }

    // An icon's PNG entry is decoded as the PNG on its own is, also where the directory gives
    // another size.
    void iconsPngEntryLoadsAsThePngDoes() {
        QImage picture = fixtures::PhotoLike(300, 200).convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < 300; ++x) {
            picture.setPixel(x, 7, qRgba(0, 0, 0, 0)); // a transparent row, drawn as white
        }
        const QByteArray png = fixtures::Encode(picture, "png");
        const PictureLoad alone = LoadPicture(Write(QStringLiteral("alone.png"), png));
        const PictureLoad icon =
            LoadPicture(Write(QStringLiteral("entry.ico"), fixtures::hostile::IconHoldingPng(png)));
        QVERIFY2(alone.image.has_value(), qPrintable(alone.error));
        QVERIFY2(icon.image.has_value(), qPrintable(icon.error));
        QVERIFY(*icon.image == *alone.image);
    }

    void formatComesFromContentNotName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG named .jpg") << QStringLiteral("png.jpg") << QByteArray("png");
        QTest::newRow("BMP named .gif") << QStringLiteral("bmp.gif") << QByteArray("bmp");
        QTest::newRow("PNG without extension") << QStringLiteral("picture") << QByteArray("png");
    }

    void formatComesFromContentNotName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QImage picture = fixtures::PhotoLike(300, 200);
        const PictureLoad load = LoadPicture(Write(name, fixtures::Encode(picture, format.constData())));
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        // PNG and BMP lose nothing, so the original picture can serve as the reference without
        // being read back.
        QVERIFY(*load.image == Reduced(picture));
    }

    void topDownBmpLoadsUpright() {
        const QImage picture = fixtures::PhotoLike(123, 77);
        const QByteArray bmp = fixtures::TopDownBmp(fixtures::Encode(picture, "bmp"));
        // Confirms the fixture: the height is the signed 32-bit number at byte 22, and a negative
        // one means that rows run from top to bottom. Read in the usual order, from the bottom up,
        // the picture would be upside down.
        QVERIFY(qFromLittleEndian<qint32>(bmp.constData() + 22) == -77);
        const PictureLoad load = LoadPicture(Write(QStringLiteral("topdown.bmp"), bmp));
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        QVERIFY(*load.image == Reduced(picture));
    }

    // Qt's own allocation limit of 128 MB would refuse anything above about 33 million pixels.
    void pictureOfFortyMillionPixelsLoads() {
        QImage picture(8000, 5000, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        for (int y = 0; y < 5000; ++y) {
            picture.setPixel(7999, y, qRgb(250, 250, 250));
        }
        const PictureLoad load =
            LoadPicture(Write(QStringLiteral("forty.png"), fixtures::Encode(picture, "png")));
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        QVERIFY(*load.image == Reduced(picture));
    }

    void refused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QImage small = fixtures::PhotoLike(40, 40);
        const QByteArray jpeg = fixtures::EncodeJpeg(fixtures::PhotoLike(300, 300), {});
        QByteArray corrupt = jpeg;
        for (qsizetype i = corrupt.size() / 2; i < corrupt.size() / 2 + 64; ++i) {
            corrupt[i] = static_cast<char>(0xFF); // a run of marker bytes inside the data
        }
        const QByteArray png = fixtures::Encode(small, "png");
        const QByteArray bmp = fixtures::Encode(small, "bmp");
        JpegOptions progressive444 = With(Colour::Rgb, 1, 1, true);
        JpegOptions manyScans = With(Colour::Grey, 1, 1);
        manyScans.scans = ManyScans();
        // The screen claims 60000 x 60000 while the frame is 8 x 8, so the size of the screen has
        // to be checked and not just the frame's.
        const QByteArray gifHeader = fixtures::EncodeGif(
            60000, 60000, 8, 8, [](int, int) { return 1; }, {qRgb(0, 0, 0), qRgb(9, 9, 9)}, false);

        auto row = [](const char* tag, const char* name, const QByteArray& content, const char* expected) {
            QTest::newRow(tag) << QString::fromLatin1(name) << content << QString::fromLatin1(expected);
        };
        row("empty", "empty.jpg", QByteArray(), "is empty");
        row("garbage", "noise.jpg", QByteArray("This is a letter, not a picture.\n"),
            "not a picture in a format");
        row("truncated JPEG", "cut.jpg", jpeg.left(jpeg.size() * 2 / 3), "is damaged");
        row("JPEG header only", "header.jpg", jpeg.left(300), "is damaged");
        row("corrupt JPEG data", "corrupt.jpg", corrupt, "is damaged");
        row("truncated PNG", "cut.png", png.left(png.size() / 2), "is damaged");
        row("truncated BMP", "cut.bmp", bmp.left(bmp.size() / 2), "is damaged");
        row("icon holding a cut PNG", "cut.ico", fixtures::hostile::IconHoldingPng(png.left(png.size() / 2)),
            "is damaged");
        // The size is altered in the header alone, so the file stays small while claiming 400
        // million pixels.
        row("huge PNG header", "huge.png", fixtures::WithPngSize(png, 20000, 20000), "20000 x 20000 pixels");
        // The 700000 pixels in total are few; it is the side of 70000 that is refused.
        row("PNG wider than 65535", "wide.png", fixtures::WithPngSize(png, 70000, 10), "70000 x 10 pixels");
        row("huge BMP header", "huge.bmp", fixtures::WithBmpSize(bmp, 30000, 30000), "30000 x 30000 pixels");
        row("huge GIF screen, small frame", "huge.gif", gifHeader, "60000 x 60000 pixels");
        // 400 MB to draw into, though the file is tiny and the picture well within the general limit.
        row("GIF screen of 10000 x 10000", "screen.gif",
            fixtures::EncodeGif(
                10000, 10000, 8, 8, [](int, int) { return 1; }, {qRgb(0, 0, 0), qRgb(9, 9, 9)}, false),
            "10000 x 10000 pixels. Pictures may have at most 32 million pixels");
        row("huge JPEG header", "huge.jpg", fixtures::WithJpegSize(jpeg, 60000, 60000),
            "60000 x 60000 pixels");
        // A JPEG header can state a side of 65535, but libjpeg stops at 65500.
        row("JPEG side beyond the library", "wide.jpg", fixtures::WithJpegSize(jpeg, 65535, 8),
            "65535 x 8 pixels");
        // With three components and two bytes a coefficient, 12000 x 8000 pixels make 576000000
        // bytes, a little over 549 MB of 1024 x 1024 bytes. A progressive decoder has to hold them
        // across scans, while a sequential one can let finished rows go.
        row("progressive header, huge coefficient buffer", "coefficients.jpg",
            fixtures::WithJpegSize(fixtures::EncodeJpeg(fixtures::PhotoLike(16, 16), progressive444), 12000,
                                   8000),
            "would need 550 MB");
        row("JPEG of 130 scans", "scans.jpg", fixtures::EncodeJpeg(fixtures::PhotoLike(64, 64), manyScans),
            "more than 100 scans");
    }

    void refused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const PictureLoad load = LoadPicture(Write(name, content));
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(name), qPrintable(load.error));
        QVERIFY2(load.error.contains(expected), qPrintable(load.error));
    }

    // Small files whose headers claim hundreds of megabytes: each is refused, saying what its header
    // gives, within 64 MB more address space than the process holds; a decoder that reserved what
    // the header claims would fail to allocate it and give another message.
    void hostileHeadersAreRefusedCheaply_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* tag, const char* name, const QByteArray& content, const char* expected) {
            QTest::newRow(tag) << QString::fromLatin1(name) << content << QString::fromLatin1(expected);
        };
        row("BMP header cut at 29 bytes", "cut.bmp", fixtures::hostile::CutBmpHeader(),
            "is damaged and cannot be loaded (the file ends inside its header)");
        // The lowest signed 32-bit number is -2147483648, and its size does not fit the same type.
        // It has to be widened before the sign is dropped to give the 2147483648 expected here.
        row("BMP of the lowest height", "low.bmp", fixtures::hostile::BmpOfLowestHeight(),
            "too large to load: 16 x 2147483648 pixels");
        row("progressive JPEG header alone", "header.jpg", fixtures::hostile::ProgressiveJpegHeader(14000),
            "is damaged and cannot be loaded (its header claims 14000 x 14000 pixels of progressive data, "
            "more than a file of 42 bytes can hold)");
        // At four bytes a pixel, 49 million pixels would take 196 million bytes, well over the 64
        // MB allowed.
        row("icon holding a PNG header of 7000 x 7000", "claim.ico",
            fixtures::hostile::IconHoldingPng(fixtures::hostile::PngHeaderAlone(7000, 7000)),
            "is damaged and cannot be loaded (the file ends before its pixels do)");
        // These 30 million pixels are under the 32 million that the GIF refusal names, so the
        // missing data has to be noticed and not the size.
        row("GIF of 5000 x 6000 cut after its first block", "cut.gif", fixtures::hostile::GifCut(5000, 6000),
            "is damaged and cannot be loaded (the file ends before its pixels do)");
    }

    void hostileHeadersAreRefusedCheaply() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString path = Write(name, content);
        PictureLoad load;
        {
            // The block ends the cap before the checks, which build messages and need memory of
            // their own. The file is written ahead of it, and load is declared outside so that it
            // outlives the block.
            const fixtures::AddressSpaceHeadroom cap(rlim_t{64} * 1024 * 1024);
            load = LoadPicture(path);
        }
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(name), qPrintable(load.error));
        QVERIFY2(load.error.contains(expected), qPrintable(load.error));
    }

    void missingFileAndFolderAreRefused() {
        const QString missing = dir_.filePath(QStringLiteral("nowhere.jpg"));
        PictureLoad load = LoadPicture(missing);
        QVERIFY(!load.image.has_value());
        QCOMPARE(load.error,
                 QStringLiteral("The file \"%1\" does not exist.").arg(QDir::toNativeSeparators(missing)));
        // The folder has a picture's ending, so its name gives no hint that it is not a file.
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("album.jpg")));
        load = LoadPicture(dir_.filePath(QStringLiteral("album.jpg")));
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(QStringLiteral("album.jpg\" is a folder")), qPrintable(load.error));
    }

    void unreadableFileIsRefused() {
        if (::geteuid() == 0) {
            QSKIP("permissions do not stop the superuser from reading");
        }
        const QString path =
            Write(QStringLiteral("locked.png"), fixtures::Encode(fixtures::PhotoLike(8, 8), "png"));
        // An empty set takes away all permissions. The temporary folder can still be cleared,
        // since deleting a file needs rights on the folder and not on the file.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        const PictureLoad load = LoadPicture(path);
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(QStringLiteral("locked.png\" cannot be read")), qPrintable(load.error));
    }
};

} // namespace quilvane

// QImage works without a graphical application, so the core application is enough and no display
// is needed.
QTEST_GUILESS_MAIN(quilvane::PictureLoadingTest)
#include "picture_loading_test.moc"
