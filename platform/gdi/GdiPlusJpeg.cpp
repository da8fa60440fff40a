// JPEG decoding and encoding for the imaging interface. libjpeg leaves by a long jump on every error, so
// the steps that may jump hold no object with a destructor: the C++ objects live in their callers.
#include "platform/gdi/DecodeAllowance.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiPlusObjects.h"
#include "platform/gdi/JpegScanLimits.h"

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <new>
#include <string>

namespace gdiplus_codecs {

namespace {

struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX] = ""; // libjpeg's words for the error that ended its work
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->Message);
    std::longjmp(error->Jump, 1);
}

// A refusal of a damaged file in libjpeg's words, or in Otherwise where it has none.
TGpBitmapImpl* RefusedAsDamaged(GpStatus& status, const TJpegError& error, const char* otherwise) {
    std::string said = error.Message;
    while (!said.empty() && (said.back() == '.' || said.back() == ' '))
        said.pop_back();
    if (!said.empty()) said[0] = char(std::tolower(static_cast<unsigned char>(said[0])));
    return Refused(status, GenericError,
                   std::string("The picture file is damaged: ") + (said.empty() ? otherwise : said + "."));
}
void JpegQuiet(j_common_ptr) {}

void InitError(TJpegError& error) {
    jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JpegFail;
    error.Manager.output_message = JpegQuiet; // warnings about damaged data are not printed
}

struct TJpegReader {
    jpeg_decompress_struct Info;
    TJpegError Error;
    bool Created = false;
    ~TJpegReader() {
        if (Created) jpeg_destroy_decompress(&Info);
    }
};

bool ReadHeader(TJpegReader& r, const BYTE* data, std::size_t size, long memoryLimit) {
    if (setjmp(r.Error.Jump)) return false;
    jpeg_create_decompress(&r.Info);
    r.Created = true;
    // libjpeg refuses (with its own error) any whole-image array beyond what the data were found to fill.
    r.Info.mem->max_memory_to_use = memoryLimit;
    jpeg_mem_src(&r.Info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&r.Info, TRUE);
    return true;
}

// Four-component files are printing inks: cyan, magenta, yellow and black. Files with an Adobe marker
// (Photoshop and its followers) store every ink inverted, 255 for none; others store the amount of ink.
// Each colour is what the paper reflects through its ink and the black ink.
void InksToBgra(const JSAMPLE* inks, int width, bool inverted, std::uint32_t* out) {
    for (int x = 0; x < width; ++x, inks += 4) {
        std::uint32_t c = inks[0], m = inks[1], y = inks[2], k = inks[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        const std::uint32_t r = (c * k + 127) / 255, g = (m * k + 127) / 255, b = (y * k + 127) / 255;
        out[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// Decodes into the surface's rows as blue, green, red, alpha 255: straight from libjpeg, or a row of
// inks at a time through InksToBgra.
bool Decompress(TJpegReader& r, TSurface* surface) {
    if (setjmp(r.Error.Jump)) return false;
    const bool inks = r.Info.num_components == 4;
    r.Info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
    r.Info.scale_num = r.Info.scale_denom = 1;
    jpeg_start_decompress(&r.Info);
    if (int(r.Info.output_width) != surface->Width() || int(r.Info.output_height) != surface->Height() ||
        r.Info.output_components != 4)
        return false;
    JSAMPARRAY inkRow = inks ? (*r.Info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&r.Info),
                                                           JPOOL_IMAGE, r.Info.output_width * 4, 1)
                             : nullptr;
    while (r.Info.output_scanline < r.Info.output_height) {
        const int y = int(r.Info.output_scanline);
        JSAMPROW row = inks ? inkRow[0] : reinterpret_cast<JSAMPROW>(surface->Row(y));
        jpeg_read_scanlines(&r.Info, &row, 1);
        if (inks) InksToBgra(row, surface->Width(), r.Info.saw_Adobe_marker, surface->Row(y));
    }
    jpeg_finish_decompress(&r.Info);
    return true;
}

struct TJpegWriter {
    jpeg_compress_struct Info;
    TJpegError Error;
    bool Created = false;
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    ~TJpegWriter() {
        if (Created) jpeg_destroy_compress(&Info);
        std::free(Buffer);
    }
};

// Transparent parts become black, as a picture without alpha shows them: the premultiplied pixels are
// the colours written.
bool Compress(TJpegWriter& w, const TSurface* surface) {
    if (setjmp(w.Error.Jump)) return false;
    jpeg_create_compress(&w.Info);
    w.Created = true;
    jpeg_mem_dest(&w.Info, &w.Buffer, &w.Size);
    w.Info.image_width = JDIMENSION(surface->Width());
    w.Info.image_height = JDIMENSION(surface->Height());
    w.Info.input_components = 4;
    w.Info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&w.Info);
    jpeg_set_quality(&w.Info, 75, TRUE);
    jpeg_start_compress(&w.Info, TRUE);
    while (w.Info.next_scanline < w.Info.image_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(surface->Row(int(w.Info.next_scanline))));
        jpeg_write_scanlines(&w.Info, &row, 1);
    }
    jpeg_finish_compress(&w.Info);
    return true;
}

} // namespace

TGpBitmapImpl* DecodeJpeg(const std::vector<BYTE>& data, GpStatus& status) {
    // What the file's scans can fill is read from its markers before libjpeg is asked for anything: a few
    // hundred bytes may claim any size, and a file of several scans makes libjpeg keep every coefficient.
    const jpeg_limits::TJpegLayout layout = jpeg_limits::ReadLayout(data.data(), data.size());
    const std::int64_t width = layout.Width, height = layout.Height;
    // Lossless, hierarchical and 12-bit files are JPEG all the same, of kinds libjpeg here does not decode.
    if (layout.HasFrame && (layout.Lossless || layout.Hierarchical || layout.Precision != 8)) {
        const std::string kind = layout.Lossless ? "it is coded losslessly"
                                 : layout.Hierarchical
                                     ? "it is coded in hierarchical steps"
                                     : "its samples are of " + std::to_string(layout.Precision) + " bits";
        return Refused(status, GenericError,
                       "The picture is a kind of JPEG this program does not read: " + kind + ".");
    }
    if (layout.HasFrame && (width * height > dib_codec::MaxPixels))
        return Refused(status, OutOfMemory,
                       "The picture is too large to open: " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels.");
    const jpeg_limits::TJpegBudget budget = jpeg_limits::Budget(layout);
    if (!budget.CanFill)
        return Refused(status, GenericError,
                       layout.HasFrame
                           ? "The picture file is damaged: its data end before the picture does."
                           : "The picture file is damaged: it has no frame to describe its picture.");
    if (!budget.WithinAllowance)
        return Refused(status, OutOfMemory,
                       decode_allowance::TooLargeForItsData(width, height, budget.DataBytes));
    TJpegReader reader;
    InitError(reader.Error);
    reader.Info.err = &reader.Error.Manager;
    if (!ReadHeader(reader, data.data(), data.size(), long(budget.LibraryBytes)))
        return RefusedAsDamaged(status, reader.Error, "its header cannot be read.");
    // libjpeg must have read the frame that was counted.
    if (std::int64_t(reader.Info.image_width) != width || std::int64_t(reader.Info.image_height) != height ||
        reader.Info.num_components != int(layout.Components.size()))
        return Refused(status, GenericError,
                       "The picture file is damaged: it describes its picture in two ways that differ.");
    std::shared_ptr<TSurface> surface = NewDecodedSurface(int(width), int(height), status);
    if (!surface) return nullptr;
    if (!Decompress(reader, surface.get()))
        return RefusedAsDamaged(status, reader.Error, "its image data do not decode.");
    return Decoded(std::move(surface), PixelFormat24bppRGB, ImageFormatJPEG, status);
}

GpStatus EncodeJpeg(const TGpBitmapImpl& bitmap, std::vector<BYTE>& out) {
    TJpegWriter writer;
    InitError(writer.Error);
    writer.Info.err = &writer.Error.Manager;
    if (!Compress(writer, bitmap.Pixels.get())) return GenericError;
    out.assign(writer.Buffer, writer.Buffer + writer.Size);
    return Ok;
}

} // namespace gdiplus_codecs
