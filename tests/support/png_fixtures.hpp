#pragma once

#include <functional>

#include <QByteArray>

namespace quilvane::fixtures {

struct PngOptions {
    int colourType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGB and alpha
    int bitDepth = 8;
    bool interlaced = false;
    // Grey and RGB: the colour of pixel (0, 0) is fully transparent (a tRNS chunk).
    bool transparentColour = false;
    // Palette: how many entries get an opacity (a tRNS chunk), falling from 255 to 0.
    int paletteAlphas = 0;
};

// A PNG of width x height written by libpng. sample(x, y, channel) gives each sample, reduced modulo
// the depth's range; for a palette picture it is the index into a table of 2^depth colours.
QByteArray EncodePng(int width, int height, const PngOptions& options,
                     const std::function<unsigned(int x, int y, int channel)>& sample);

// The same picture pattern every PNG test can use: blocks of 3 x 5 pixels of one colour.
unsigned BlockSample(int x, int y, int channel);

// One chunk: length, type, data and CRC. The length written may differ from the data's size.
QByteArray PngChunk(const char* type, const QByteArray& data, qint64 claimedLength = -1);
// The file with the chunks placed right after its header chunk.
QByteArray WithChunksAfterHeader(const QByteArray& png, const QByteArray& chunks);

} // namespace quilvane::fixtures
