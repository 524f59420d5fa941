#include "decode/jpeg_sampling.hpp"

#include <algorithm>
#include <csetjmp>
#include <memory>

#include <sys/stat.h>

#include <jerror.h>
#include <jpeglib.h>

#include "picture/picture_limits.hpp"

namespace quilvane {

namespace {

// Every block of every component takes at least one bit in the first scan of its DC coefficients
// (a Huffman code is never shorter), so a file of n bytes codes at most 8 n blocks; each block
// takes 128 bytes in the coefficient buffer. Real photographs need under a tenth of this.
constexpr std::int64_t kCoefficientBytesPerFileByte = 8 * static_cast<std::int64_t>(sizeof(JBLOCK));
// What the library may allocate besides a multi-scan picture's coefficients: row buffers for a
// picture 65535 pixels wide take a few MB.
constexpr long kWorkingBytes = 64L * 1024 * 1024;
constexpr std::int64_t kUnknownLength = -1;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    JpegFailure failure;
    WorkProgress* progress;
};

// Plain C state only: it lives on the heap of the caller so that a long jump back into
// Decode skips no destructor and finds every field as the library left it.
struct DecodeContext {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
};

[[noreturn]] void Fail(j_common_ptr cinfo, JpegFailure failure) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    err->failure = failure;
    std::longjmp(err->jump, 1);
}

[[noreturn]] void ExitOnError(j_common_ptr cinfo) {
    switch (cinfo->err->msg_code) {
    case JERR_IMAGE_TOO_BIG:
        Fail(cinfo, JpegFailure::TooLarge);
    case JERR_NO_BACKING_STORE:
    case JERR_OUT_OF_MEMORY:
        // Past the memory the picture was allowed (max_memory_to_use).
        Fail(cinfo, JpegFailure::TooMuchMemory);
    default:
        Fail(cinfo, JpegFailure::Damaged);
    }
}

// The library's messages reach the caller through the failure; nothing goes to standard error.
void WriteNothing(j_common_ptr) {}

// Warnings are corrupt or missing data; a picture decoded past them would be partly invented.
// Bytes between segments are the exception: the library passes over them and loses no pixel.
void StopOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code != JWRN_EXTRANEOUS_DATA) {
        Fail(cinfo, JpegFailure::Damaged);
    }
}

[[noreturn]] void Stop(j_common_ptr cinfo, JpegFailure failure) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->message[0] = '\0';
    err->failure = failure;
    std::longjmp(err->jump, 1);
}

// Called between rows and scans: the place to stop a cancelled load and to bound the scans.
void MonitorProgress(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (Cancelled(err->progress)) {
        Stop(cinfo, JpegFailure::Cancelled);
    }
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        Stop(cinfo, JpegFailure::TooManyScans);
    }
    const jpeg_progress_mgr* p = cinfo->progress;
    Report(err->progress, static_cast<long long>(p->completed_passes) * p->pass_limit + p->pass_counter,
           static_cast<long long>(p->total_passes) * p->pass_limit);
}

int OrientationFromMarkers(j_decompress_ptr cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m != nullptr; m = m->next) {
        if (m->marker == JPEG_APP0 + 1) {
            const int value = ExifOrientation(m->data, m->data_length);
            if (value != 1) {
                return value;
            }
        }
    }
    return 1;
}

std::int64_t CoefficientBytes(j_decompress_ptr cinfo) {
    std::int64_t bytes = 0;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const jpeg_component_info& c = cinfo->comp_info[i];
        bytes +=
            std::int64_t{c.width_in_blocks} * c.height_in_blocks * static_cast<std::int64_t>(sizeof(JBLOCK));
    }
    return bytes;
}

void KeepRow(SampledPicture& picture, std::size_t rowIndex, const JSAMPLE* row, int components) {
    const auto& columns = picture.StoredColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const JSAMPLE* p = row + static_cast<std::size_t>(columns[i]) * components;
        Color c;
        if (components == 1) {
            c = RGB(p[0], p[0], p[0]);
        } else if (components == 4) {
            // Inverted CMYK as Adobe writes it: the ink values scaled by the black one.
            const int k = p[3];
            c = RGB(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
        } else {
            c = RGB(p[0], p[1], p[2]);
        }
        picture.Set(rowIndex, i, c);
    }
}

using SourceSetup = void (*)(j_decompress_ptr, const void*, std::size_t);

bool Decode(DecodeContext* ctx, SourceSetup setup, const void* source, std::size_t size,
            std::int64_t sourceBytes, const Framing& framing, JpegSampling* out) {
    j_decompress_ptr cinfo = &ctx->cinfo;
    cinfo->err = jpeg_std_error(&ctx->err.pub);
    ctx->err.pub.error_exit = ExitOnError;
    ctx->err.pub.emit_message = StopOnWarning;
    ctx->err.pub.output_message = WriteNothing;
    ctx->progress.progress_monitor = MonitorProgress;
    if (setjmp(ctx->err.jump) != 0) {
        out->failure = ctx->err.failure;
        out->detail = ctx->err.message;
        out->storedWidth = static_cast<int>(cinfo->image_width);
        out->storedHeight = static_cast<int>(cinfo->image_height);
        if (out->failure == JpegFailure::TooMuchMemory) {
            out->coefficientBytes = CoefficientBytes(cinfo);
        }
        out->picture.reset();
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->progress = &ctx->progress;
    setup(cinfo, source, size);
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);

    out->storedWidth = static_cast<int>(cinfo->image_width);
    out->storedHeight = static_cast<int>(cinfo->image_height);
    const bool multiScan = jpeg_has_multiple_scans(cinfo) != 0;
    const std::int64_t coefficients = multiScan ? CoefficientBytes(cinfo) : 0;
    if (!WithinPictureLimits(cinfo->image_width, cinfo->image_height, kMaxStreamedPixels)) {
        out->failure = JpegFailure::TooLarge;
    } else if (coefficients > kMaxCoefficientBytes) {
        out->failure = JpegFailure::TooMuchMemory;
        out->coefficientBytes = coefficients;
    } else if (sourceBytes != kUnknownLength && coefficients > sourceBytes * kCoefficientBytesPerFileByte) {
        out->failure = JpegFailure::MoreThanTheFileHolds;
        out->coefficientBytes = coefficients;
        out->sourceBytes = sourceBytes;
    }
    if (out->failure != JpegFailure::None) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    // The library keeps to this, or stops with an error where it would need more.
    cinfo->mem->max_memory_to_use = static_cast<long>(coefficients) + kWorkingBytes;

    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        break;
    default:
        cinfo->out_color_space = JCS_RGB;
        break;
    }
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->do_fancy_upsampling = TRUE;
    const Orientation own(OrientationFromMarkers(cinfo));
    const std::optional<PictureView> view = FramedView(out->storedWidth, out->storedHeight, own, framing);
    if (!view) {
        out->failure = JpegFailure::CropOutside;
        out->view = WholeView(out->storedWidth, out->storedHeight, FramedOrientation(own, framing));
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    out->view = *view;
    out->picture.emplace(out->storedWidth, out->storedHeight, *view);

    jpeg_start_decompress(cinfo);
    const int components = cinfo->output_components;
    JSAMPARRAY row =
        (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                    cinfo->output_width * static_cast<JDIMENSION>(components), 1);
    const auto& rows = out->picture->StoredRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto wanted = static_cast<JDIMENSION>(rows[i]);
        if (wanted > cinfo->output_scanline) {
            jpeg_skip_scanlines(cinfo, wanted - cinfo->output_scanline);
        }
        jpeg_read_scanlines(cinfo, row, 1);
        KeepRow(*out->picture, i, row[0], components);
        if (Cancelled(ctx->err.progress)) {
            Stop(reinterpret_cast<j_common_ptr>(cinfo), JpegFailure::Cancelled);
        }
    }
    // Skipping to the end would leave the rest of the data unread; reading the last row makes
    // the library decode all of it, so a file cut short is noticed.
    if (cinfo->output_scanline < cinfo->output_height) {
        if (cinfo->output_scanline + 1 < cinfo->output_height) {
            jpeg_skip_scanlines(cinfo, cinfo->output_height - 1 - cinfo->output_scanline);
        }
        jpeg_read_scanlines(cinfo, row, 1);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

void FileSource(j_decompress_ptr cinfo, const void* file, std::size_t) {
    jpeg_stdio_src(cinfo, static_cast<std::FILE*>(const_cast<void*>(file)));
}

void MemorySource(j_decompress_ptr cinfo, const void* data, std::size_t size) {
    jpeg_mem_src(cinfo, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
}

JpegSampling Run(SourceSetup setup, const void* source, std::size_t size, std::int64_t sourceBytes,
                 WorkProgress* progress, const Framing& framing) {
    JpegSampling result;
    auto ctx = std::make_unique<DecodeContext>();
    ctx->err.progress = progress;
    Decode(ctx.get(), setup, source, size, sourceBytes, framing, &result);
    return result;
}

// The length of a regular file; a pipe or a device has none to go by.
std::int64_t LengthOf(std::FILE* file) {
    struct stat st {};
    if (::fstat(::fileno(file), &st) == 0 && S_ISREG(st.st_mode)) {
        return static_cast<std::int64_t>(st.st_size);
    }
    return kUnknownLength;
}

} // namespace

JpegSampling SampleJpeg(std::FILE* file, WorkProgress* progress, const Framing& framing) {
    return Run(FileSource, file, 0, LengthOf(file), progress, framing);
}

JpegSampling SampleJpeg(const std::uint8_t* data, std::size_t size, WorkProgress* progress,
                        const Framing& framing) {
    return Run(MemorySource, data, size, static_cast<std::int64_t>(size), progress, framing);
}

} // namespace quilvane
