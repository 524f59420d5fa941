/*
 * Encodes small PNGs in memory, writes them to a temporary folder and loads them back, to check
 * how pictures are reduced and when a PNG is refused. Ordinary pictures go through the streaming
 * decoder and Qt's reader, and the two reductions are compared exactly; files with odd or damaged
 * content are judged by LoadPicture's result or error text. The `_data` slots build table rows
 * which Qt Test feeds one at a time to the slot of the same name. Tests share nothing but the
 * temporary folder and a constant case table, so they can run in any order.
 */
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include "decode/picture_loading.hpp"
#include "picture_fixtures.hpp"
#include "png_fixtures.hpp"

namespace quilvane {
namespace {

using fixtures::PngOptions;

// One row of the table in PngCases(); `name` becomes the row's label in the test report.
struct PngCase {
    const char* name;
    int width;
    int height;
    PngOptions options;
};

// `colourType` is the PNG header's own number: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6
// RGBA. `depth` counts bits per sample, or per palette index.
PngOptions Png(int colourType, int depth, bool interlaced = false) {
    PngOptions o;
    o.colourType = colourType;
    o.bitDepth = depth;
    o.interlaced = interlaced;
    return o;
}

// Takes the options by value and returns the changed copy, so it can wrap a Png() call inside the
// table.
PngOptions WithTransparentColour(PngOptions o) {
    o.transparentColour = true;
    return o;
}

PngOptions WithPaletteAlphas(PngOptions o, int count) {
    o.paletteAlphas = count;
    return o;
}

// The first fifteen rows cover each pairing of colour type and bit depth that PNG allows. Odd
// widths leave the last byte of a packed row part filled: 131 pixels of 1 bit take 17 bytes, the
// last holding 3. In the interlaced 3 x 2 picture passes 2, 3 and 5 have no pixels, since they
// start at column 4, row 4 and row 2.
const std::vector<PngCase>& PngCases() {
    static const std::vector<PngCase> cases = {
        {"RGB 8", 203, 157, Png(2, 8)},
        {"RGB 16", 150, 301, Png(2, 16)},
        {"RGBA 8", 333, 77, Png(6, 8)},
        {"RGBA 16", 64, 640, Png(6, 16)},
        {"grey 1", 131, 97, Png(0, 1)},
        {"grey 2", 97, 131, Png(0, 2)},
        {"grey 4", 45, 200, Png(0, 4)},
        {"grey 8", 256, 256, Png(0, 8)},
        {"grey 16", 77, 99, Png(0, 16)},
        {"grey and alpha 8", 120, 90, Png(4, 8)},
        {"grey and alpha 16", 90, 120, Png(4, 16)},
        {"palette 1", 301, 33, Png(3, 1)},
        {"palette 2", 33, 301, Png(3, 2)},
        {"palette 4", 129, 129, Png(3, 4)},
        {"palette 8", 500, 400, Png(3, 8)},
        {"palette 8, some entries translucent", 200, 200, WithPaletteAlphas(Png(3, 8), 40)},
        {"palette 4, every entry translucent", 100, 70, WithPaletteAlphas(Png(3, 4), 16)},
        {"grey 8, one grey transparent", 99, 99, WithTransparentColour(Png(0, 8))},
        {"grey 16, one grey transparent", 99, 99, WithTransparentColour(Png(0, 16))},
        {"RGB 8, one colour transparent", 120, 120, WithTransparentColour(Png(2, 8))},
        {"smaller than the grid", 20, 13, Png(2, 8)},
        {"one pixel", 1, 1, Png(6, 8)},
        {"interlaced RGB 8", 203, 157, Png(2, 8, true)},
        {"interlaced RGBA 16", 150, 301, Png(6, 16, true)},
        {"interlaced palette 2", 97, 65, Png(3, 2, true)},
        {"interlaced grey 1", 77, 31, Png(0, 1, true)},
        {"interlaced, passes left empty", 3, 2, Png(2, 8, true)},
        {"interlaced, one column", 1, 300, Png(6, 8, true)},
    };
    return cases;
}

// The picture carried by every hostile case: an ordinary PNG with something added after its header.
QByteArray Plain() {
    // hostileChunks() calls this again for its reference picture, so two calls must give the same
    // pixels.
    return fixtures::EncodePng(64, 48, {}, fixtures::BlockSample);
}

// The buffer starts at zlib's worst-case size; compress2 then overwrites `size` with the length
// really used, and the resize drops the unused tail.
QByteArray Compressed(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), 9);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// A compressed text chunk that inflates to megabytes of spaces.
QByteArray TextBomb(int megabytes) {
    // The explicit length 9 keeps the two zero bytes, the keyword's terminator and the compression
    // method, which a plain C string would lose.
    return fixtures::PngChunk("zTXt", QByteArray("Comment\0\0", 9) +
                                          Compressed(QByteArray(megabytes * 1024 * 1024, ' ')));
}

} // namespace

class PngSamplingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Returns the full path so that a call can sit directly inside a load. Rows of one test reuse
    // the same name, each replacing the file before it.
    QString Write(const QString& name, const QByteArray& data) {
        const QString path = dir_.filePath(name);
        fixtures::WriteFile(path, data);
        return path;
    }

private slots:
    void decodersAgree_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < PngCases().size(); ++i) {
            // The row carries an index, not the case itself; decodersAgree() looks it up in the
            // same table.
            QTest::newRow(PngCases()[i].name) << static_cast<int>(i);
        }
    }

    // The streaming decoder keeps only sampled pixels; Qt's reader decodes the whole picture. Both
    // must give exactly the same reduction, transparency drawn onto white alike.
    void decodersAgree() {
        QFETCH(int, index);
        const PngCase& c = PngCases()[static_cast<std::size_t>(index)];
        const QByteArray png = fixtures::EncodePng(c.width, c.height, c.options, fixtures::BlockSample);
        QVERIFY(!png.isEmpty());
        const QString path = Write(QStringLiteral("case%1.png").arg(index), png);
        const PictureLoad streamed = LoadPictureStreamingPng(path);
        const PictureLoad whole = LoadPictureWithImageReader(path);
        // Both checks must precede the comparison: a failed QVERIFY2 leaves the function, so an
        // empty optional is never dereferenced.
        QVERIFY2(streamed.image.has_value(), qPrintable(streamed.error));
        QVERIFY2(whole.image.has_value(), qPrintable(whole.error));
        QVERIFY(*streamed.image == *whole.image);
        // The general entry point must also match, whichever decoder it picks.
        QVERIFY(LoadPicture(path).image == streamed.image);
    }

    // The transparent colour is matched on all 16 bits: a colour that differs from it only in its
    // lowest bits stays opaque. (Qt's reader gets this case wrong, so it is checked on its own.)
    void transparentColourOfSixteenBitsIsExact() {
        auto sample = [](int x, int, int channel) -> unsigned {
            // The left half is (1000, 2000, 3000) and the right half (1000, 2000, 3001). 3000 and
            // 3001 share the high byte 11, so a match on high bytes alone would turn the right
            // half white too.
            return 1000 * (channel + 1) + (x >= 32 && channel == 2 ? 1 : 0);
        };
        const QString path = Write(QStringLiteral("key16.png"),
                                   fixtures::EncodePng(64, 64, WithTransparentColour(Png(2, 16)), sample));
        const PictureLoad load = LoadPicture(path);
        QVERIFY2(load.image.has_value(), qPrintable(load.error));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // 64 pixels reduce to 32 cells, so cell 16 starts at source column 32. The opaque
                // colour is rounded to 8 bits, not cut: 1000 / 257 is 3.89, giving 4, where the
                // high byte alone would be 3.
                QCOMPARE(load.image->Pixel(x, y), x < 16 ? kWhite : RGB(4, 8, 12));
            }
        }
    }

    // Colour-space and background chunks are not applied, by either road: the samples are taken as
    // they stand.
    void colourChunksChangeNoPixel_data() {
        QTest::addColumn<QByteArray>("chunk");
        // PNG stores its integers with the high byte first, whatever the machine's own order.
        auto be32 = [](quint32 v) {
            QByteArray b(4, '\0');
            qToBigEndian(v, b.data());
            return b;
        };
        // gAMA holds the gamma times 100000, so 100000 means 1.0 and 220000 means 2.2.
        QTest::newRow("gamma 1.0") << fixtures::PngChunk("gAMA", be32(100000));
        QTest::newRow("gamma 2.2 the other way") << fixtures::PngChunk("gAMA", be32(220000));
        // Three 16-bit samples, 16, 128 and 240; the length is given because the bytes include
        // zeros.
        QTest::newRow("background colour") << fixtures::PngChunk("bKGD", QByteArray("\0\x10\0\x80\0\xF0", 6));
        QTest::newRow("significant bits") << fixtures::PngChunk("sBIT", QByteArray("\x05\x06\x05", 3));
    }

    void colourChunksChangeNoPixel() {
        QFETCH(QByteArray, chunk);
        // An alpha channel gives the background chunk something to act on, were it applied.
        PngOptions alpha = Png(6, 8);
        const QByteArray png =
            fixtures::WithChunksAfterHeader(fixtures::EncodePng(90, 70, alpha, fixtures::BlockSample), chunk);
        const QString path = Write(QStringLiteral("colour.png"), png);
        const PictureLoad streamed = LoadPicture(path);
        QVERIFY2(streamed.image.has_value(), qPrintable(streamed.error));
        QVERIFY(streamed.image == LoadPictureWithImageReader(path).image);
        // Agreement between the decoders is not enough, as both could apply the chunk alike; the
        // same picture without it must also match.
        QVERIFY(streamed.image ==
                LoadPicture(Write(QStringLiteral("bare.png"),
                                  fixtures::EncodePng(90, 70, alpha, fixtures::BlockSample)))
                    .image);
    }

    // Chunks that claim or inflate to far more than the file holds cost nothing: they are skipped
    // unread, so the picture loads as if they were not there, or the file is refused as damaged.
    void hostileChunks_data() {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QString>("refusal"); // empty: loads as the plain picture
        const QByteArray plain = Plain();
        QByteArray tenBombs;
        for (int i = 0; i < 10; ++i) {
            tenBombs += TextBomb(8);
        }
        // 33 bytes are the 8-byte signature and the 25-byte header chunk, so nothing follows the
        // false claim. 0x7FFFFFF0 lies just under PNG's limit of 2^31 - 1, so the length is not
        // illegal in itself.
        QTest::newRow("text chunk claiming 2 GB")
            << fixtures::WithChunksAfterHeader(plain.left(33),
                                               fixtures::PngChunk("tEXt", "Title\0x", 0x7FFFFFF0))
            << QStringLiteral("is damaged");
        QTest::newRow("compressed text of 8 MB, ten times")
            << fixtures::WithChunksAfterHeader(plain, tenBombs) << QString();
        QTest::newRow("international text")
            << fixtures::WithChunksAfterHeader(
                   plain, fixtures::PngChunk("iTXt", QByteArray("Title\0\1\0\0\0", 10) +
                                                         Compressed(QByteArray(1 << 22, 'a'))))
            << QString();
        QTest::newRow("colour profile larger than a chunk may be")
            << fixtures::WithChunksAfterHeader(
                   plain, fixtures::PngChunk("iCCP", QByteArray("icc\0\0", 5) +
                                                         Compressed(QByteArray(20 << 20, 'p'))))
            << QString();
        // Replaces the last CRC byte. The small first letter of the name marks the chunk as one a
        // reader may ignore.
        QTest::newRow("unknown chunk with a bad CRC")
            << fixtures::WithChunksAfterHeader(plain, fixtures::PngChunk("quIr", "data").chopped(1) + "!")
            << QString();
    }

    void hostileChunks() {
        QFETCH(QByteArray, png);
        QFETCH(QString, refusal);
        const PictureLoad load = LoadPicture(Write(QStringLiteral("hostile.png"), png));
        if (refusal.isEmpty()) {
            // Checked first because two empty optionals compare equal, and two failed loads would
            // pass the next line.
            QVERIFY2(load.image.has_value(), qPrintable(load.error));
            QVERIFY(load.image == LoadPicture(Write(QStringLiteral("plain.png"), Plain())).image);
        } else {
            QVERIFY(!load.image.has_value());
            QVERIFY2(load.error.contains(refusal), qPrintable(load.error));
        }
    }

    void damagedPixelsAreRefused_data() {
        QTest::addColumn<QByteArray>("png");
        const QByteArray plain = fixtures::EncodePng(300, 200, {}, fixtures::BlockSample);
        QByteArray flipped = plain;
        // Inverting all eight bits changes the byte whatever it was, and a chunk's CRC-32 catches
        // any change within one byte.
        flipped[plain.size() / 2] = static_cast<char>(~flipped[plain.size() / 2]);
        QTest::newRow("cut in the pixels") << plain.left(plain.size() / 2);
        QTest::newRow("a byte of the pixels changed") << flipped;
        QTest::newRow("signature only") << plain.left(8);
    }

    void damagedPixelsAreRefused() {
        QFETCH(QByteArray, png);
        const PictureLoad load = LoadPicture(Write(QStringLiteral("damaged.png"), png));
        // Rows decoded before the damage must not come back as a partial picture.
        QVERIFY(!load.image.has_value());
        QVERIFY2(load.error.contains(QStringLiteral("is damaged")), qPrintable(load.error));
    }
};

} // namespace quilvane

// Starts a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(quilvane::PngSamplingTest)
#include "png_sampling_test.moc"
