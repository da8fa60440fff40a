// TIFF decoding and encoding for the imaging interface through libtiff. The first image of a file is
// read through libtiff's RGBA interface (every photometric kind, depth and compression libtiff knows);
// pictures are written as 8-bit RGB, or RGBA with unassociated alpha, LZW-compressed.
//
// A file is read only when its strips (or tiles) can fill the picture: libtiff decodes a whole strip into
// a buffer of its own and the picture is made at the header's size, so every strip's decoded size must be
// within what its compression can make of the bytes the file holds for it.
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiPlusObjects.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace gdiplus_codecs {

namespace {

// A TIFF file in memory, read or written through libtiff's client procedures.
struct TTiffMemory {
    std::vector<BYTE>* Bytes = nullptr; // written
    const BYTE* Data = nullptr;         // read
    std::size_t Size = 0;
    std::size_t Position = 0;
};

tmsize_t MemoryRead(thandle_t handle, void* buffer, tmsize_t count) {
    auto* m = static_cast<TTiffMemory*>(handle);
    if (count <= 0 || m->Position >= m->Size) return 0;
    const std::size_t n = std::min(std::size_t(count), m->Size - m->Position);
    std::memcpy(buffer, m->Data + m->Position, n);
    m->Position += n;
    return tmsize_t(n);
}

tmsize_t MemoryWrite(thandle_t handle, void* buffer, tmsize_t count) {
    auto* m = static_cast<TTiffMemory*>(handle);
    if (!m->Bytes || count < 0) return 0;
    const std::size_t end = m->Position + std::size_t(count);
    if (end > m->Bytes->size()) m->Bytes->resize(end);
    std::memcpy(m->Bytes->data() + m->Position, buffer, std::size_t(count));
    m->Position = end;
    m->Size = m->Bytes->size();
    return count;
}

toff_t MemorySeek(thandle_t handle, toff_t offset, int whence) {
    auto* m = static_cast<TTiffMemory*>(handle);
    const std::size_t size = m->Bytes ? m->Bytes->size() : m->Size;
    std::size_t base = whence == SEEK_CUR ? m->Position : whence == SEEK_END ? size : 0;
    m->Position = base + std::size_t(offset);
    return toff_t(m->Position);
}

int MemoryClose(thandle_t) {
    return 0;
}
toff_t MemorySize(thandle_t handle) {
    auto* m = static_cast<TTiffMemory*>(handle);
    return toff_t(m->Bytes ? m->Bytes->size() : m->Size);
}
int NoMap(thandle_t, void**, toff_t*) {
    return 0;
}
void NoUnmap(thandle_t, void*, toff_t) {}

// libtiff reports through these; the caller learns of failures from the results alone.
int Quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TTiffHandle {
    TIFF* Tiff = nullptr;
    ~TTiffHandle() {
        if (Tiff) TIFFClose(Tiff);
    }
};

TIFF* Open(TTiffMemory& memory, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // No single block libtiff asks for may be larger than the largest picture accepted.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(dib_codec::MaxPixels) * 8);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &memory, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                   MemorySize, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// How many decoded bytes one byte of a compression can give at most; 0 for a compression whose output
// has no bound worth the name (or that libtiff reads badly), which is refused.
double MaxExpansion(std::uint16_t compression, std::int64_t rowBytes) {
    switch (compression) {
    case COMPRESSION_NONE:
        return 1;
    case COMPRESSION_PACKBITS: // two bytes repeat one byte 128 times
        return 64;
    case COMPRESSION_LZW: // a code of 9 bits or more stands for at most 4096 bytes
        return 4096.0 * 8 / 9;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return 1032;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: // a row takes at least a bit
        return 8.0 * double(rowBytes);
    case COMPRESSION_JPEG: // a block takes at least two bits a component
        return 256;
    default:
        return 0;
    }
}

// Whether every strip or tile of the current directory can be filled by the bytes the file holds for it.
bool DataCanFill(TIFF* tiff, std::size_t fileSize, std::uint32_t height) {
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const double ratio = MaxExpansion(compression, std::int64_t(TIFFScanlineSize64(tiff)));
    if (ratio <= 0) return false;
    const bool tiled = TIFFIsTiled(tiff) != 0;
    const std::uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    if (count == 0) return false;
    std::uint32_t rowsPerStrip = height;
    if (!tiled) TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
    const std::uint32_t stripsPerPlane = (height + rowsPerStrip - 1) / rowsPerStrip;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t offset = TIFFGetStrileOffset(tiff, i);
        const std::uint64_t claimed = TIFFGetStrileByteCount(tiff, i);
        const std::uint64_t present =
            offset >= fileSize ? 0 : std::min<std::uint64_t>(claimed, fileSize - offset);
        std::int64_t decoded = 0;
        if (tiled) {
            decoded = std::int64_t(TIFFTileSize64(tiff));
        } else {
            const std::uint32_t first = (i % stripsPerPlane) * rowsPerStrip;
            decoded = std::int64_t(TIFFVStripSize64(tiff, std::min(rowsPerStrip, height - first)));
        }
        if (double(decoded) > double(present) * ratio) return false;
    }
    return true;
}

bool WriteTiff(const TSurface& s, std::vector<BYTE>& out) {
    TTiffMemory memory;
    memory.Bytes = &out;
    TTiffHandle handle;
    handle.Tiff = Open(memory, "w");
    if (!handle.Tiff) return false;
    TIFF* tiff = handle.Tiff;
    bool alpha = false;
    for (int y = 0; y < s.Height() && !alpha; ++y)
        for (int x = 0; x < s.Width(); ++x)
            if ((s.Row(y)[x] >> 24) != 0xFF) {
                alpha = true;
                break;
            }
    const int samples = alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(s.Width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(s.Height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (alpha) {
        const std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<std::uint8_t> row(std::size_t(s.Width()) * samples);
    for (int y = 0; y < s.Height(); ++y) {
        const std::uint32_t* src = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t p = gdi_render::Unpremultiply(src[x]);
            std::uint8_t* o = row.data() + std::size_t(x) * samples;
            o[0] = std::uint8_t(p >> 16);
            o[1] = std::uint8_t(p >> 8);
            o[2] = std::uint8_t(p);
            if (alpha) o[3] = std::uint8_t(p >> 24);
        }
        if (TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) < 0) return false;
    }
    if (!TIFFWriteDirectory(tiff)) return false;
    TIFFClose(tiff);
    handle.Tiff = nullptr;
    return true;
}

} // namespace

TGpBitmapImpl* DecodeTiff(const std::vector<BYTE>& data, GpStatus& status) {
    TTiffMemory memory;
    memory.Data = data.data();
    memory.Size = data.size();
    TTiffHandle handle;
    handle.Tiff = Open(memory, "rm");
    status = GenericError;
    if (!handle.Tiff) return nullptr;
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(handle.Tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(handle.Tiff, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0)
        return nullptr;
    if (std::int64_t(width) * height > dib_codec::MaxPixels ||
        width > std::uint32_t(dib_codec::MaxDimension) || height > std::uint32_t(dib_codec::MaxDimension)) {
        status = OutOfMemory;
        return nullptr;
    }
    char message[1024] = "";
    if (!DataCanFill(handle.Tiff, data.size(), height) || !TIFFRGBAImageOK(handle.Tiff, message))
        return nullptr;
    std::shared_ptr<TSurface> surface = NewDecodedSurface(int(width), int(height), status);
    if (!surface) return nullptr;
    // Red, green, blue, alpha bytes, premultiplied (libtiff associates an unassociated alpha itself).
    if (!TIFFReadRGBAImageOriented(handle.Tiff, width, height, surface->Pixels(), ORIENTATION_TOPLEFT, 1))
        return nullptr;
    bool alpha = false;
    for (int y = 0; y < int(height); ++y) {
        std::uint32_t* row = surface->Row(y);
        for (int x = 0; x < int(width); ++x) {
            const std::uint32_t p = row[x];
            alpha = alpha || (p >> 24) != 0xFF;
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
        }
    }
    return Decoded(std::move(surface), alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB, ImageFormatTIFF,
                   status);
}

GpStatus EncodeTiff(const TGpBitmapImpl& bitmap, std::vector<BYTE>& out) {
    out.clear();
    return WriteTiff(*bitmap.Pixels, out) ? Ok : GenericError;
}

} // namespace gdiplus_codecs
