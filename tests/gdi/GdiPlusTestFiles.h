// Pictures for the tests of the GDI+ stand-in's decoders: bytes loaded as a picture, the pixels of one
// that loaded, JPEG files made by libjpeg itself in the shape a test asks for, and the other programs
// (ImageMagick, libjpeg's and libtiff's tools) that make and read reference files, run on scratch files.
#pragma once

#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"

#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace gdiplus_test_files {

// Loads a picture from bytes; the status, and the image (to dispose of) when it loaded.
inline GpStatus LoadFromBytes(const std::string& bytes, GpImage*& image) {
    TMemoryStream memory;
    memory.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    memory.SetPosition(0);
    IStream* stream = new TStreamAdapter(&memory);
    image = nullptr;
    const GpStatus status = GdipLoadImageFromStream(stream, &image);
    stream->Release();
    return status;
}

// The premultiplied pixels of a loaded picture of width x height, row by row.
inline std::vector<ARGB> PremultipliedPixels(GpImage* image, UINT width, UINT height) {
    std::vector<ARGB> pixels;
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x) {
            ARGB c = 0;
            GdipBitmapGetPremultipliedPixel(static_cast<GpBitmap*>(image), INT(x), INT(y), &c);
            pixels.push_back(c);
        }
    return pixels;
}

// Whether a program is on the PATH.
inline bool HasTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A scratch file of this process (in the test's own $TMPDIR).
inline std::string ScratchPath(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/gdiplus-" + std::to_string(::getpid()) + "-" + name;
}

// Runs a shell command; true when it ended well.
inline bool RunTool(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// The 8-bit RGB samples of a binary PPM (as djpeg writes them), empty when it is not one.
inline std::vector<std::uint8_t> PpmSamples(const std::string& ppm, int& width, int& height) {
    int maxValue = 0, used = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maxValue, &used) != 3 || maxValue != 255)
        return {};
    const std::size_t at = std::size_t(used) + 1, count = std::size_t(width) * std::size_t(height) * 3;
    if (ppm.size() < at + count) return {};
    return std::vector<std::uint8_t>(ppm.begin() + std::ptrdiff_t(at),
                                     ppm.begin() + std::ptrdiff_t(at + count));
}

struct TJpegShape {
    int Width, Height;
    bool Grey = false, Progressive = false, Arithmetic = false, Subsampled = false, ScanPerComponent = false,
         Noise = false;
    bool Optimized = false; // Huffman tables made for the picture: a flat block takes two bits
};

// A file from libjpeg itself: flat mid-grey or noise.
inline std::string Jpeg(const TJpegShape& s) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(s.Width);
    info.image_height = JDIMENSION(s.Height);
    info.input_components = s.Grey ? 1 : 3;
    info.in_color_space = s.Grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (!s.Grey && !s.Subsampled)
        for (int c = 0; c < 3; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_scan_info scans[3];
    if (s.ScanPerComponent) {
        for (int c = 0; c < 3; ++c)
            scans[c] = jpeg_scan_info{1, {c, 0, 0, 0}, 0, 63, 0, 0};
        info.scan_info = scans;
        info.num_scans = 3;
    }
    if (s.Progressive) jpeg_simple_progression(&info);
    info.arith_code = s.Arithmetic ? TRUE : FALSE;
    info.optimize_coding = s.Optimized && !s.Arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::mt19937 random(3);
    std::vector<JSAMPLE> row(std::size_t(s.Width) * std::size_t(info.input_components));
    while (info.next_scanline < info.image_height) {
        for (JSAMPLE& v : row)
            v = s.Noise ? JSAMPLE(random()) : 128;
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace gdiplus_test_files
