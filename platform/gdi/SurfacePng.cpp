/*
 * Encodes a surface as a PNG wholly in memory, then hands the bytes to the file writer. EncodePng
 * drives libpng, which delivers its output through AppendBytes into the caller's string. A failed
 * encoding therefore never reaches the disk.
 */
#include "platform/gdi/Surface.h"
#include "platform/rtl/FileUtils.h"

#include <png.h>

#include <string>
#include <vector>

namespace surface_png_detail {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Needed although it does nothing: given no flush function, libpng falls back on its own, which
// takes the io pointer for a FILE.
void NoFlush(png_structp) {}

bool EncodePng(std::string& bytes, const TSurface& surface, bool keepAlpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int channels = keepAlpha ? 4 : 3;
    // Made before setjmp, so that the return after an error still destroys it.
    std::vector<png_byte> row(std::size_t(surface.Width()) * channels);
    // With no error handler given, libpng jumps back here on a failure in any call below; the
    // bytes appended so far stay in the string.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, &AppendBytes, &NoFlush);
    png_set_IHDR(png, info, surface.Width(), surface.Height(), 8,
                 keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        // Row counts from the top, so a surface stored bottom-up is also written the right way up.
        const std::uint32_t* src = surface.Row(y);
        png_byte* out = row.data();
        for (int x = 0; x < surface.Width(); ++x) {
            // Blue is the low byte, while PNG wants red first: 0x00112233 is written as 11 22 33.
            const std::uint32_t p = src[x];
            *out++ = png_byte(p >> 16);
            *out++ = png_byte(p >> 8);
            *out++ = png_byte(p);
            if (keepAlpha) *out++ = png_byte(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace surface_png_detail

bool SaveSurfaceToPng(const TSurface& surface, const std::string& path, bool keepAlpha) {
    if (surface.Empty() || path.empty()) return false;
    // Encoded first, then written through a temporary file of a name of its own: two processes saving
    // the same picture at once never write into one file, and a reader sees a whole picture or none.
    std::string bytes;
    return surface_png_detail::EncodePng(bytes, surface, keepAlpha) && WriteFileAtomically(path, bytes);
}
