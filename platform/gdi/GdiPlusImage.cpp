// Start-up, memory, images, codecs and encoders of the imaging interface.
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiPlusObjects.h"

#include "platform/rtl/StreamAdapter.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace gdiplus_guid_detail {
// The image format identifiers share all but their first field, so each constant below supplies
// only that number.
constexpr GUID ImageFormatGuid(DWORD first) {
    return GUID{first, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
constexpr GUID EncoderGuid(DWORD first) {
    return GUID{first, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
} // namespace gdiplus_guid_detail

const GUID ImageFormatMemoryBMP = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CAA);
const GUID ImageFormatBMP = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CAB);
const GUID ImageFormatEMF = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CAC);
const GUID ImageFormatWMF = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CAD);
const GUID ImageFormatJPEG = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CAE);
const GUID ImageFormatPNG = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CAF);
const GUID ImageFormatGIF = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CB0);
const GUID ImageFormatTIFF = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CB1);
const GUID ImageFormatIcon = gdiplus_guid_detail::ImageFormatGuid(0xB96B3CB5);

namespace gdiplus_codecs {
// A const object at namespace scope is local to its file by default. The word extern gives these
// identifiers external linkage, so other files can refer to them.
extern const CLSID EncoderBmp = gdiplus_guid_detail::EncoderGuid(0x557CF400);
extern const CLSID EncoderJpeg = gdiplus_guid_detail::EncoderGuid(0x557CF401);
extern const CLSID EncoderGif = gdiplus_guid_detail::EncoderGuid(0x557CF402);
extern const CLSID EncoderTiff = gdiplus_guid_detail::EncoderGuid(0x557CF405);
extern const CLSID EncoderPng = gdiplus_guid_detail::EncoderGuid(0x557CF406);
} // namespace gdiplus_codecs

namespace gdiplus_image_detail {

// Hands out the same token of 1 that GdiplusStartup does. A null token is accepted and the call
// still succeeds.
GpStatus NotificationHook(ULONG_PTR* token) {
    if (token) *token = 1;
    return Ok;
}
void NotificationUnhook(ULONG_PTR) {}

// One row of what GdipGetImageEncoders reports. The identifiers are held by address and copied
// into the caller's record there.
struct TEncoderEntry {
    const CLSID* Clsid;
    const GUID* Format;
    const char16_t* Name;
    const char16_t* Extension;
    const char16_t* Mime;
};

// The order here is the order in which callers receive the encoders. A new row enters the count
// and the buffer size by itself, since both are computed from this table.
const TEncoderEntry Encoders[] = {
    {&gdiplus_codecs::EncoderBmp, &ImageFormatBMP, u"Built-in BMP Codec", u"*.BMP;*.DIB;*.RLE", u"image/bmp"},
    {&gdiplus_codecs::EncoderJpeg, &ImageFormatJPEG, u"Built-in JPEG Codec", u"*.JPG;*.JPEG;*.JPE;*.JFIF",
     u"image/jpeg"},
    {&gdiplus_codecs::EncoderGif, &ImageFormatGIF, u"Built-in GIF Codec", u"*.GIF", u"image/gif"},
    {&gdiplus_codecs::EncoderTiff, &ImageFormatTIFF, u"Built-in TIFF Codec", u"*.TIF;*.TIFF", u"image/tiff"},
    {&gdiplus_codecs::EncoderPng, &ImageFormatPNG, u"Built-in PNG Codec", u"*.PNG", u"image/png"},
};
constexpr UINT EncoderCount = sizeof(Encoders) / sizeof(Encoders[0]);

// Counts the units of a string with its terminating zero, so an empty string counts as 1.
std::size_t Chars(const char16_t* s) {
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n + 1;
}

// Must add up exactly what GdipGetImageEncoders stores: one record per encoder and five strings
// each, two of them empty. For PNG the strings take 19 + 6 + 10 + 1 + 1 = 37 units, or 74 bytes at
// two bytes a unit. A string added there must be counted here too, or the copy runs past the
// caller's buffer.
UINT EncodersSize() {
    std::size_t size = EncoderCount * sizeof(ImageCodecInfo);
    for (const TEncoderEntry& e : Encoders)
        size += (Chars(e.Name) + Chars(e.Extension) + Chars(e.Mime) + Chars(u"") * 2) * sizeof(WCHAR);
    return UINT(size);
}

} // namespace gdiplus_image_detail

// Checks everything before it writes, so a refused call leaves token and output untouched. No
// state is kept between calls.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (!token || !input) return InvalidParameter;
    if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
    // A caller that suppresses the background thread is expected to call the hooks itself, so it
    // must give a place to receive them.
    if (input->SuppressBackgroundThread && !output) return InvalidParameter;
    *token = 1;
    // The hooks are filled in whenever output is given, whether or not the thread is suppressed.
    if (output) {
        output->NotificationHook = gdiplus_image_detail::NotificationHook;
        output->NotificationUnhook = gdiplus_image_detail::NotificationUnhook;
    }
    return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

// A size of 0 asks for one byte, because malloc(0) may return null and the caller would take that
// for a lack of memory.
void* GdipAlloc(std::size_t size) {
    return std::malloc(size ? size : 1);
}
// Takes pointers from GdipAlloc. Null is allowed, as free ignores it.
void GdipFree(void* pointer) {
    std::free(pointer);
}

// Whatever the format given, pixels are kept as 32-bit premultiplied values, and the format is
// only recorded. On success the caller owns the bitmap and ends it with GdipDisposeImage; on
// failure the output pointer is not written.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
    if (!bitmap || width <= 0 || height <= 0) return InvalidParameter;
    if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB && format != PixelFormat32bppRGB &&
        format != PixelFormat24bppRGB)
        return InvalidParameter;
    // The product is taken in 64 bits, as two large int values would overflow. 16384 x 16384 is
    // exactly the limit and passes. The limit also keeps width * bytesPerPixel below within an
    // int: at most 2^28 * 4 = 2^30.
    if (std::int64_t(width) * height > (std::int64_t(1) << 28)) return OutOfMemory;
    const int bytesPerPixel = format == PixelFormat24bppRGB ? 3 : 4;
    // The size of the stride is compared without its sign, since a negative stride describes rows
    // stored bottom-up.
    if (scan0 && stride != 0 && std::abs(stride) < width * bytesPerPixel) return InvalidParameter;
    auto* image = new (std::nothrow) TGpBitmapImpl(width, height);
    if (!image) return OutOfMemory;
    image->Format = format;
    TSurface& s = *image->Pixels;
    // A stride of 0 stands for rows rounded up to four bytes: 5 pixels of 24 bits are 15 bytes,
    // and (15 + 3) / 4 * 4 gives 16.
    if (scan0) {
        // The scan lines are copied: the bitmap never reads the caller's memory later.
        if (stride == 0) stride = ((width * bytesPerPixel + 3) / 4) * 4;
        for (int y = 0; y < height; ++y) {
            // With a negative stride scan0 must point at the top row, and each later row lies at a
            // lower address.
            const BYTE* row = scan0 + std::ptrdiff_t(y) * stride;
            std::uint32_t* dst = s.Row(y);
            for (int x = 0; x < width; ++x) {
                std::uint32_t p;
                if (bytesPerPixel == 3) {
                    // The bytes come as blue, green, red: 10 20 30 in hexadecimal becomes
                    // 0xFF302010.
                    p = 0xFF000000u | std::uint32_t(row[x * 3]) | (std::uint32_t(row[x * 3 + 1]) << 8) |
                        (std::uint32_t(row[x * 3 + 2]) << 16);
                } else {
                    // Copied by memcpy because a caller's row need not be aligned for 32-bit
                    // reads.
                    std::memcpy(&p, row + x * 4, 4);
                    if (format == PixelFormat32bppRGB) p |= 0xFF000000u;
                    // Only this format carries straight alpha. PixelFormat32bppPARGB is already
                    // premultiplied and is taken as it stands, without a check that colours stay
                    // within alpha.
                    if (format == PixelFormat32bppARGB) p = gdi_render::Premultiply(p);
                }
                dst[x] = p;
            }
        }
    } else if (format == PixelFormat32bppRGB || format == PixelFormat24bppRGB) {
        // With no pixels given, the formats without alpha start as opaque black, so that their
        // pixels are opaque from the start.
        s.Fill(0xFF000000u);
    }
    *bitmap = image;
    return Ok;
}

// Makes an independent copy: the HBITMAP stays with the caller, and later drawing into it does not
// show in the image. The palette is ignored.
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbitmap, HPALETTE, GpBitmap** bitmap) {
    auto surface = GdiGetBitmapSurface(hbitmap);
    if (!surface || !bitmap) return InvalidParameter;
    auto* image = new TGpBitmapImpl(surface->Width(), surface->Height());
    // A device bitmap carries no alpha here: every pixel is opaque.
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x)
            image->Pixels->Row(y)[x] = surface->Row(y)[x] | 0xFF000000u;
    image->Format = PixelFormat32bppRGB;
    *bitmap = image;
    return Ok;
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background) {
    if (!bitmap || !hbitmap) return InvalidParameter;
    const TSurface& s = *BitmapOf(bitmap)->Pixels;
    BITMAPINFO info{};
    info.bmiHeader.biWidth = s.Width();
    // A negative height asks for a top-down bitmap, so row y of the source matches row y of the
    // result.
    info.bmiHeader.biHeight = -s.Height();
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP result = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!result) return OutOfMemory;
    auto out = GdiGetBitmapSurface(result);
    // Premultiplied like the picture, so one formula serves the colours and alpha alike. A
    // background of 0 leaves the picture's pixels as they are.
    const std::uint32_t bg = gdi_render::Premultiply(background);
    const std::uint32_t bgAlpha = bg >> 24;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            // The picture over the background colour (premultiplied).
            const std::uint32_t p = s.Row(y)[x], sa = p >> 24;
            std::uint32_t v = 0;
            for (int ch = 0; ch < 4; ++ch) {
                const std::uint32_t sc = (p >> (8 * ch)) & 0xFF;
                const std::uint32_t bc = ch == 3 ? bgAlpha : (bg >> (8 * ch)) & 0xFF;
                // Adding 127 rounds the division to nearest. Half-transparent red 0x80800000 over
                // opaque white gives red 128 + (255 * 127 + 127) / 255 = 255, green and blue 127,
                // alpha 255: 0xFFFF7F7F. The cap at 255 keeps a colour greater than its alpha from
                // carrying into the next channel.
                v |= std::min<std::uint32_t>(255, sc + (bc * (255 - sa) + 127) / 255) << (8 * ch);
            }
            out->Row(y)[x] = v;
        }
    *hbitmap = result;
    return Ok;
}

// Reads from the stream's current position to its end, then decodes from memory. The caller owns
// the image returned.
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) {
    if (!stream || !image) return InvalidParameter;
    // Clears the previous reason first, so that GdipLastLoadFailure speaks of this load. A call
    // refused for a null argument returns before this and leaves the old reason.
    gdiplus_codecs::ClearLoadFailure();
    std::vector<BYTE> data;
    // A stream that tells its size and position is read into one block of the bytes left.
    ULONGLONG position = 0;
    STATSTG stat;
    // Seeking by 0 from the current position only asks where the stream stands. STATFLAG_NONAME
    // spares a name string that would have to be freed. If either call fails, the data simply grow
    // as they are read. The reservation is capped at 1 GiB, however large the stream says it is.
    if (SUCCEEDED(stream->Seek(0, STREAM_SEEK_CUR, &position)) &&
        SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize > position)
        data.reserve(std::size_t(std::min<ULONGLONG>(stat.cbSize - position, ULONGLONG(1) << 30)));
    BYTE chunk[65536];
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(chunk, sizeof(chunk), &read);
        if (FAILED(hr)) return Win32Error;
        data.insert(data.end(), chunk, chunk + read);
        // A read that does not fill the chunk is taken as the end of the stream.
        if (read < sizeof(chunk)) break;
        if (data.size() > (std::size_t(1) << 30)) return OutOfMemory;
    }
    GpStatus status = Ok;
    TGpBitmapImpl* bitmap = gdiplus_codecs::Decode(data, status);
    if (!bitmap) return status;
    *image = bitmap;
    return Ok;
}

// Returns null when no reason is recorded. The text is not the caller's to free, and the next load
// clears it, so copy it if it must last.
const char* GdipLastLoadFailure() {
    const std::string& failure = gdiplus_codecs::LoadFailure();
    return failure.empty() ? nullptr : failure.c_str();
}

GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder,
                               const EncoderParameters*) {
    if (!image || !stream || !encoder) return InvalidParameter;
    std::vector<BYTE> data;
    // The whole file is encoded in memory first, so a picture that cannot be encoded leaves the
    // stream untouched.
    const GpStatus status = gdiplus_codecs::Encode(*BitmapOf(image), *encoder, data);
    if (status != Ok) return status;
    std::size_t written = 0;
    while (written < data.size()) {
        ULONG done = 0;
        const ULONG part = ULONG(std::min<std::size_t>(data.size() - written, 1u << 20));
        // A stream may accept less than it is offered, and the loop goes on from there. Accepting
        // nothing counts as failure, as the loop would otherwise never end.
        if (FAILED(stream->Write(data.data() + written, part, &done)) || done == 0) return Win32Error;
        written += done;
    }
    return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
    if (!image) return InvalidParameter;
    delete image;
    return Ok;
}

GpStatus GdipGetImageDimension(GpImage* image, REAL* width, REAL* height) {
    if (!image || !width || !height) return InvalidParameter;
    *width = REAL(BitmapOf(image)->Pixels->Width());
    *height = REAL(BitmapOf(image)->Pixels->Height());
    return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
    if (!image || !width) return InvalidParameter;
    *width = UINT(BitmapOf(image)->Pixels->Width());
    return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
    if (!image || !height) return InvalidParameter;
    *height = UINT(BitmapOf(image)->Pixels->Height());
    return Ok;
}

GpStatus GdipGetImageRawFormat(GpImage* image, GUID* format) {
    if (!image || !format) return InvalidParameter;
    *format = BitmapOf(image)->RawFormat;
    return Ok;
}

// Reports the format recorded for the bitmap, not the layout in memory: one created as
// PixelFormat24bppRGB says so, though its pixels are held in 32 bits.
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
    if (!image || !format) return InvalidParameter;
    *format = BitmapOf(image)->Format;
    return Ok;
}

// Gives the pixel as stored, with no division by alpha: half-transparent red reads 0x80800000, not
// 0x80FF0000.
GpStatus GdipBitmapGetPremultipliedPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
    if (!bitmap || !color) return InvalidParameter;
    const TSurface& s = *BitmapOf(bitmap)->Pixels;
    if (!s.Contains(x, y)) return InvalidParameter;
    *color = s.Row(y)[x];
    return Ok;
}

GpStatus GdipBitmapGetCoverage(GpBitmap* bitmap, INT x, INT y, INT width, INT height,
                               PixelCoverage* coverage) {
    if (!bitmap || !coverage || width <= 0 || height <= 0) return InvalidParameter;
    const TSurface& s = *BitmapOf(bitmap)->Pixels;
    // Two opposite corners inside the surface put the whole rectangle inside, so the loops need no
    // further checks.
    if (!s.Contains(x, y) || !s.Contains(x + width - 1, y + height - 1)) return InvalidParameter;
    // Every pixel and-ed and or-ed together: the and keeps alpha 255 only if all are opaque, the or is
    // zero only if all are clear.
    std::uint32_t all = 0xFFFFFFFFu, any = 0;
    for (int row = y; row < y + height; ++row) {
        const std::uint32_t* p = s.Row(row) + x;
        for (int i = 0; i < width; ++i) {
            all &= p[i];
            any |= p[i];
        }
        // Further rows can only clear bits of the and and set bits of the or, so once both tests
        // fail the answer stays mixed and the rest need not be read.
        if ((all >> 24) != 0xFF && any != 0) break;
    }
    *coverage = (all >> 24) == 0xFF ? PixelCoverageOpaque
                : any == 0          ? PixelCoverageClear
                                    : PixelCoverageMixed;
    return Ok;
}

GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size) {
    if (!count || !size) return InvalidParameter;
    *count = gdiplus_image_detail::EncoderCount;
    *size = gdiplus_image_detail::EncodersSize();
    return Ok;
}

// Call GdipGetImageEncodersSize first: the count must match exactly, while the buffer may be
// larger than the size reported. The string pointers in the records point into that same buffer,
// so they last only as long as it does and are not freed one by one.
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
    using namespace gdiplus_image_detail;
    if (!encoders || count != EncoderCount || size < EncodersSize()) return GenericError;
    // Records first, then their strings, all inside the caller's buffer.
    WCHAR* strings = reinterpret_cast<WCHAR*>(encoders + EncoderCount);
    // Copies a string with its terminator to the next free place and returns where it starts. The
    // copy relies on WCHAR and char16_t having the same size.
    auto store = [&](const char16_t* text) {
        WCHAR* start = strings;
        const std::size_t n = Chars(text);
        std::memcpy(strings, text, n * sizeof(WCHAR));
        strings += n;
        return start;
    };
    for (UINT i = 0; i < EncoderCount; ++i) {
        const TEncoderEntry& e = Encoders[i];
        ImageCodecInfo& info = encoders[i];
        info = ImageCodecInfo{};
        info.Clsid = *e.Clsid;
        info.FormatID = *e.Format;
        info.CodecName = store(e.Name);
        info.DllName = store(u"");
        info.FormatDescription = store(u"");
        info.FilenameExtension = store(e.Extension);
        info.MimeType = store(e.Mime);
        info.Flags = 0x00010007; // encoder, decoder, supports bitmaps, built in
        info.Version = 1;
    }
    return Ok;
}
