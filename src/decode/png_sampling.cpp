/*
 * Turns a PNG stream into the few coloured pixels that a 32 x 32 reduction reads, with one decoded
 * row in memory at a time. SamplePng peeks at the header, sets up libpng and calls Decode, which
 * plans the wanted rows and columns, pulls rows in stream order and passes the wanted pixels
 * through PixelFormat into the SampledPicture. PngContext and Buffers belong to SamplePng, because
 * libpng reports errors by a long jump that skips the frames in between. The outcome travels in
 * PngSampling; Decode's return value is not used.
 */
#include "decode/png_sampling.hpp"

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

#include "picture/picture_limits.hpp"

namespace quilvane {

namespace {

// No chunk the reduction needs is large; a colour profile of a few MB is dropped with a warning.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{4} * 1024 * 1024;
constexpr png_uint_32 kMaxCachedChunks = 64;
constexpr int kPasses = 7;

// Plain C state only, owned by the caller, so a long jump back into Decode finds it intact.
struct PngContext {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    char message[256] = {};
};

struct Buffers {
    std::vector<png_byte> row;
    std::vector<int> rowSlot; // per stored row, its index among the kept rows, or -1
    // Per pass, the kept columns it holds: (index among the pass's pixels, index among kept columns).
    std::array<std::vector<std::pair<int, int>>, kPasses> columns;
};

// libpng requires its error handler not to return. The text is copied first, cut to 255 characters
// and a NUL, because Decode reads it from the context after the jump lands at its setjmp.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    std::snprintf(ctx->message, sizeof ctx->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings tell of ancillary chunks dropped or data past the picture; the pixels are whole.
void OnWarning(png_structp, png_const_charp) {}

// A short read must not return, or libpng would go on to parse bytes that were never filled in.
// png_error leaves through OnError, and the load ends as Damaged.
void ReadFromFile(png_structp png, png_bytep data, std::size_t length) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, ctx->file) != length) {
        png_error(png, "the file ends before its pixels do");
    }
}

// Rounds a 16-bit sample to the nearest 8-bit one.
int To8(unsigned v) {
    // 65535 is 255 * 257, so dividing by 257 maps the full range exactly, and adding 128 first
    // rounds to the nearest: 1000 gives 1128 / 257 = 4, where plain division would give 3.
    return static_cast<int>((v + 128) / 257);
}

// The index-th sample of a row packed at depth bits.
unsigned Sample(const png_byte* row, std::size_t index, int depth) {
    switch (depth) {
    case 8:
        return row[index];
    case 16:
        return static_cast<unsigned>(row[2 * index] << 8 | row[2 * index + 1]);
    default: {
        // Samples are packed from the high bits down. At depth 2, index 5 starts at bit 10, which
        // is byte 1 with a shift of 8 - 2 - 2 = 4.
        const std::size_t bit = index * static_cast<std::size_t>(depth);
        const int shift = 8 - depth - static_cast<int>(bit % 8);
        return (row[bit / 8] >> shift) & ((1u << depth) - 1);
    }
    }
}

// How one pixel of a row becomes a colour on the background.
struct PixelFormat {
    int colourType = 0;
    int depth = 8;
    int channels = 1;
    Color background;
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_bytep paletteAlpha = nullptr;
    int paletteAlphaSize = 0;
    const png_color_16* transparent = nullptr; // the one fully transparent grey or colour

    // Spreads the depth's range over 0 to 255, so its highest value is full intensity: at depth 2,
    // a sample of 2 gives 2 * 255 / 3 = 170 and 3 gives 255.
    int Scaled(unsigned v) const {
        if (depth == 16) {
            return To8(v);
        }
        return depth == 8 ? static_cast<int>(v) : static_cast<int>(v * 255 / ((1u << depth) - 1));
    }

    Color At(const png_byte* row, std::size_t x) const {
        const std::size_t base = x * static_cast<std::size_t>(channels);
        switch (colourType) {
        case PNG_COLOR_TYPE_PALETTE: {
            const int index = static_cast<int>(Sample(row, x, depth));
            // An index past the palette's end becomes black instead of reading beyond the table.
            if (index >= paletteSize) {
                return kBlack;
            }
            const png_color& c = palette[index];
            // The transparency table may be shorter than the palette; entries past its end are
            // opaque.
            const int alpha = index < paletteAlphaSize ? paletteAlpha[index] : 255;
            return OverBackground({c.red, c.green, c.blue}, alpha, background);
        }
        case PNG_COLOR_TYPE_GRAY: {
            const unsigned g = Sample(row, base, depth);
            // Compared before scaling, because the transparent value is given at the picture's own
            // depth. At 16 bits, 1000 and 1001 both scale to 4, yet only one of them can be the
            // transparent grey.
            const int alpha = transparent != nullptr && g == transparent->gray ? 0 : 255;
            const int v = Scaled(g);
            return OverBackground({v, v, v}, alpha, background);
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
            const int v = Scaled(Sample(row, base, depth));
            return OverBackground({v, v, v}, Scaled(Sample(row, base + 1, depth)), background);
        }
        case PNG_COLOR_TYPE_RGB: {
            const unsigned r = Sample(row, base, depth);
            const unsigned g = Sample(row, base + 1, depth);
            const unsigned b = Sample(row, base + 2, depth);
            const bool clear = transparent != nullptr && r == transparent->red && g == transparent->green &&
                               b == transparent->blue;
            return OverBackground({Scaled(r), Scaled(g), Scaled(b)}, clear ? 0 : 255, background);
        }
        default: // RGB with alpha
            return OverBackground({Scaled(Sample(row, base, depth)), Scaled(Sample(row, base + 1, depth)),
                                   Scaled(Sample(row, base + 2, depth))},
                                  Scaled(Sample(row, base + 3, depth)), background);
        }
    }
};

// Call after png_read_info, when palette and transparency are known. The pointers kept here lead
// into libpng's own structures, so the result must not outlive png_destroy_read_struct.
PixelFormat FormatOf(png_structp png, png_infop info, Color background) {
    PixelFormat f;
    f.colourType = png_get_color_type(png, info);
    f.depth = png_get_bit_depth(png, info);
    f.channels = png_get_channels(png, info);
    f.background = background;
    if (f.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_get_PLTE(png, info, &f.palette, &f.paletteSize);
    }
    png_bytep alpha = nullptr;
    int alphaSize = 0;
    png_color_16p colour = nullptr;
    if (png_get_tRNS(png, info, &alpha, &alphaSize, &colour) != 0) {
        if (f.colourType == PNG_COLOR_TYPE_PALETTE) {
            f.paletteAlpha = alpha;
            f.paletteAlphaSize = alphaSize;
        } else if (f.colourType == PNG_COLOR_TYPE_GRAY || f.colourType == PNG_COLOR_TYPE_RGB) {
            f.transparent = colour;
        }
    }
    return f;
}

// Which kept columns each pass carries, and where in the pass's row they sit.
void PlanColumns(Buffers& b, const std::vector<int>& kept, bool interlaced) {
    for (int pass = 0; pass < kPasses; ++pass) {
        b.columns[pass].clear();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const auto x = static_cast<png_uint_32>(kept[i]);
            if (!interlaced) {
                b.columns[pass].emplace_back(kept[i], static_cast<int>(i));
            } else if (PNG_COL_IN_INTERLACE_PASS(x, pass)) {
                // Within a pass's row the pixels lie close together, so the column is divided by
                // the pass's spacing: column 16 is pixel 16 >> 3 = 2 in pass 0 and 16 >> 2 = 4 in
                // pass 2. A column can belong to several passes; the row decides which of them
                // holds the pixel.
                b.columns[pass].emplace_back(static_cast<int>(x >> PNG_PASS_COL_SHIFT(pass)),
                                             static_cast<int>(i));
            }
        }
        if (!interlaced) {
            return;
        }
    }
}

bool Decode(PngContext* ctx, Buffers* b, Color background, WorkProgress* progress, const Framing& framing,
            PngSampling* out) {
    // An error in a libpng call below comes back here with a non-zero value. The half-filled
    // picture is dropped, so a Damaged result carries no pixels.
    if (setjmp(png_jmpbuf(ctx->png)) != 0) {
        out->failure = PngFailure::Damaged;
        out->detail = ctx->message;
        out->picture.reset();
        return false;
    }
    png_set_read_fn(ctx->png, ctx, ReadFromFile);
    // A side over the limit makes png_read_info fail like any other error; SamplePng later turns
    // that into TooLarge.
    png_set_user_limits(ctx->png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(ctx->png, kMaxChunkBytes);
    png_set_chunk_cache_max(ctx->png, kMaxCachedChunks);
    // Every chunk but the header, palette, transparency and pixels is skipped unread: text,
    // compressed text, profiles and unknown chunks alike.
    png_set_keep_unknown_chunks(ctx->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Every chunk's CRC is still checked, so a damaged stream is noticed all the same.
    png_set_option(ctx->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(ctx->png, ctx->info);

    const png_uint_32 width = png_get_image_width(ctx->png, ctx->info);
    const png_uint_32 height = png_get_image_height(ctx->png, ctx->info);
    out->storedWidth = static_cast<int>(width);
    out->storedHeight = static_cast<int>(height);
    // Both sides can pass libpng's limits while their product is still too many pixels.
    if (!WithinPictureLimits(width, height, kMaxStreamedPixels)) {
        out->failure = PngFailure::TooLarge;
        return false;
    }
    const PixelFormat format = FormatOf(ctx->png, ctx->info, background);
    const bool interlaced = png_get_interlace_type(ctx->png, ctx->info) != PNG_INTERLACE_NONE;
    const std::optional<PictureView> view =
        FramedView(out->storedWidth, out->storedHeight, Orientation(), framing);
    if (!view) {
        out->failure = PngFailure::CropOutside;
        // The uncropped view goes back with the failure, so the caller can state the size the crop
        // had to fit.
        out->view = WholeView(out->storedWidth, out->storedHeight, FramedOrientation(Orientation(), framing));
        return false;
    }
    out->view = *view;
    out->picture.emplace(out->storedWidth, out->storedHeight, *view);
    SampledPicture& picture = *out->picture;
    b->row.resize(png_get_rowbytes(ctx->png, ctx->info));
    // The list of kept rows turned around, so each decoded row finds its slot in one lookup; -1
    // marks rows to decode and discard.
    b->rowSlot.assign(height, -1);
    for (std::size_t i = 0; i < picture.StoredRows().size(); ++i) {
        b->rowSlot[static_cast<std::size_t>(picture.StoredRows()[i])] = static_cast<int>(i);
    }
    PlanColumns(*b, picture.StoredColumns(), interlaced);

    const int passes = interlaced ? kPasses : 1;
    // An upper bound when interlaced, since a pass holds only a fraction of the rows: for a height
    // of 100, pass 2 starts at 200 of 700.
    const long long totalRows = static_cast<long long>(height) * passes;
    for (int pass = 0; pass < passes; ++pass) {
        // libpng sends no rows for a pass without pixels.
        const png_uint_32 rows = !interlaced                       ? height
                                 : PNG_PASS_COLS(width, pass) == 0 ? 0
                                                                   : PNG_PASS_ROWS(height, pass);
        for (png_uint_32 r = 0; r < rows; ++r) {
            if (Cancelled(progress)) {
                out->failure = PngFailure::Cancelled;
                out->picture.reset();
                return false;
            }
            // Rows that are not kept are read too, because the compressed stream can only be
            // unpacked in order. When interlaced, the buffer receives just the pass's own pixels,
            // which is what PlanColumns counts on.
            png_read_row(ctx->png, b->row.data(), nullptr);
            // Row r of a pass is not row r of the picture: in pass 6, which holds the odd rows, r
            // = 1 is picture row 3.
            const png_uint_32 y = interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r;
            const int slot = b->rowSlot[y];
            if (slot >= 0) {
                for (const auto& [x, column] : b->columns[static_cast<std::size_t>(pass)]) {
                    picture.Set(static_cast<std::size_t>(slot), static_cast<std::size_t>(column),
                                format.At(b->row.data(), static_cast<std::size_t>(x)));
                }
            }
            if ((r & 255) == 0) {
                Report(progress, static_cast<long long>(pass) * height + r, totalRows);
            }
        }
    }
    return true;
}

// The size the header claims, read before libpng checks it, so a refusal can name it.
void ClaimedSize(std::FILE* file, PngSampling* out) {
    const long start = std::ftell(file);
    // The 8-byte signature, the first chunk's length and type, then the width at 16 and the height
    // at 20. A shorter file or another first chunk leaves both sizes 0.
    std::array<unsigned char, 24> head{};
    if (std::fread(head.data(), 1, head.size(), file) == head.size() &&
        std::memcmp(&head[12], "IHDR", 4) == 0) {
        // Reads big-endian and masks off the top bit, so the value fits an int without going
        // negative: bytes 00 00 02 80 give 640.
        auto u31 = [&](std::size_t at) {
            return static_cast<int>((std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
                                     std::uint32_t{head[at + 2]} << 8 | head[at + 3]) &
                                    0x7fffffffu);
        };
        out->storedWidth = u31(16);
        out->storedHeight = u31(20);
    }
    // libpng reads the signature itself, so the stream must be back where the picture began.
    std::fseek(file, start, SEEK_SET);
}

} // namespace

PngSampling SamplePng(std::FILE* file, Color background, WorkProgress* progress, const Framing& framing) {
    PngSampling result;
    ClaimedSize(file, &result);
    const int claimedWidth = result.storedWidth;
    const int claimedHeight = result.storedHeight;
    auto ctx = std::make_unique<PngContext>();
    ctx->file = file;
    ctx->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, ctx.get(), OnError, OnWarning);
    ctx->info = ctx->png != nullptr ? png_create_info_struct(ctx->png) : nullptr;
    // Covers both allocations: info is also null when png is, and png_destroy_read_struct accepts
    // a null png.
    if (ctx->info == nullptr) {
        png_destroy_read_struct(&ctx->png, nullptr, nullptr);
        result.failure = PngFailure::Damaged;
        result.detail = "out of memory";
        return result;
    }
    Buffers buffers;
    Decode(ctx.get(), &buffers, background, progress, framing, &result);
    png_destroy_read_struct(&ctx->png, &ctx->info, nullptr);
    // A claimed width of 0 means that ClaimedSize found no header, so the Damaged message stands.
    if (result.failure == PngFailure::Damaged &&
        !WithinPictureLimits(claimedWidth, claimedHeight, kMaxStreamedPixels) && claimedWidth > 0) {
        // libpng refuses a side over the limit as invalid data; say what the file claims instead.
        result.failure = PngFailure::TooLarge;
        result.storedWidth = claimedWidth;
        result.storedHeight = claimedHeight;
    }
    return result;
}

} // namespace quilvane
