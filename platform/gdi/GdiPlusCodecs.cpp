// Decoding and encoding of PNG and BMP images for the imaging interface, and the choice of codec.
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiPlusObjects.h"
#include "platform/gdi/GdiPlusPngWriter.h"
#include "platform/gdi/PngReader.h"
#include "platform/rtl/Exceptions.h"

#include <png.h>

#include <cstring>
#include <new>

namespace gdiplus_codecs {

namespace {

// Decoded images are capped: a small hostile file must not make the decoders ask for gigabytes.
constexpr std::int64_t MaxDecodedPixels = dib_codec::MaxPixels;

// Straight pixels into the stand-in's premultiplied form; an image without any alpha is opaque.
TGpBitmapImpl* Adopt(std::shared_ptr<TSurface> surface, bool alphaWhenPresent, const GUID& raw) {
    auto* bitmap = new TGpBitmapImpl(std::move(surface));
    // The move above left the parameter empty, so the pixels are reached through the bitmap from
    // here on.
    TSurface& s = *bitmap->Pixels;
    bool anyAlpha = false;
    for (int y = 0; y < s.Height() && !anyAlpha; ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Row(y)[x] >> 24) {
                anyAlpha = true;
                break;
            }
    // With alphaWhenPresent false the file's alpha is taken at its word, so a picture that is
    // transparent throughout stays so. With it true, alpha bytes that are all 0 count as unused.
    const bool alpha = anyAlpha || !alphaWhenPresent;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            // Changed in place. In the opaque case 0x00102030 becomes 0xFF102030; premultiplying
            // it by its alpha of 0 would lose the colour.
            std::uint32_t& p = s.Row(y)[x];
            p = alpha ? gdi_render::Premultiply(p) : (p | 0xFF000000u);
        }
    bitmap->Format = alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;
    bitmap->RawFormat = raw;
    return bitmap;
}

// ---- PNG
TGpBitmapImpl* DecodePng(const std::vector<BYTE>& data, GpStatus& status) {
    std::shared_ptr<TSurface> surface;
    // Ok alone leaves the switch; each other result returns null through Refused, with a status
    // and words for the user.
    switch (png_reader::ReadPng(data.data(), data.size(), MaxDecodedPixels, surface)) {
    case png_reader::TPngReadResult::Ok:
        break;
    case png_reader::TPngReadResult::NotPng: // the signature was there: the header is not
        return Refused(status, UnknownImageFormat, "The picture file is damaged: its header cannot be read.");
    case png_reader::TPngReadResult::TooLarge:
        return Refused(status, OutOfMemory, "The picture is too large to open.");
    case png_reader::TPngReadResult::Damaged:
        return Refused(status, GenericError,
                       "The picture file is damaged: its image data end early or do not decode.");
    }
    status = Ok;
    // The reader gives every pixel its alpha (255 where the file has none).
    return Adopt(std::move(surface), false, ImageFormatPNG);
}

// The codec's writer when it has installed itself; libpng otherwise.
TPngWriter InstalledPngWriter = nullptr;

// Asks libpng twice: without a buffer it gives the size needed, then it writes into a buffer of
// that size. The unnamed flag is ignored, so the alpha channel is written for opaque pictures too.
bool LibpngWriter(const std::uint32_t* pixels, int width, int height, bool, std::vector<BYTE>& out) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    // On a little-endian machine the bytes of a 0xAARRGGBB word lie in memory as B, G, R, A, so
    // the pixels need no reordering.
    image.format = PNG_FORMAT_BGRA; // an opaque picture's alpha is all 255
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return false;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) return false;
    // The second call sets size to the bytes it wrote; anything beyond them is cut off.
    out.resize(size);
    return true;
}

GpStatus EncodePng(const TGpBitmapImpl& bitmap, std::vector<BYTE>& out) {
    const TSurface& s = *bitmap.Pixels;
    std::vector<std::uint32_t> straight(std::size_t(s.Width()) * s.Height());
    bool hasAlpha = false;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t p = s.Row(y)[x];
            // Once set it stays set: one pixel of alpha 0xFE is enough to have alpha asked for.
            hasAlpha = hasAlpha || (p >> 24) != 0xFF;
            straight[std::size_t(y) * s.Width() + x] = gdi_render::Unpremultiply(p);
        }
    // A picture without any transparent pixel is written without alpha: it reads back the same.
    const TPngWriter writer = InstalledPngWriter ? InstalledPngWriter : &LibpngWriter;
    return writer(straight.data(), s.Width(), s.Height(), hasAlpha, out) ? Ok : GenericError;
}

// ---- BMP: the class library's decoder (every header, depth, bit-field mask and run-length form)
TGpBitmapImpl* DecodeBmp(const std::vector<BYTE>& data, GpStatus& status) {
    // The reader reports a bad file by throwing; here that becomes a status. No words are set, so
    // Decode supplies them from the status.
    try {
        dib_codec::TBmpFile file = dib_codec::ReadBmpFile(data.data(), data.size(), "invalid bitmap");
        status = Ok;
        // Only 32-bit pixels carry alpha; a file whose alpha bytes are all 0 is opaque.
        return Adopt(std::move(file.Surface), true, ImageFormatBMP);
    } catch (const EInvalidGraphic&) {
        status = UnknownImageFormat;
    } catch (const std::bad_alloc&) {
        status = OutOfMemory;
    }
    return nullptr;
}

// Low byte first, as BMP fields are stored: 0x1234 gives 34 12.
void Put16(std::vector<BYTE>& v, std::uint16_t x) {
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
}
void Put32(std::vector<BYTE>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(x >> (8 * i)));
}

// Writes a 14-byte file header, a 40-byte info header and then the pixels. At 4 bytes a pixel each
// row is already a multiple of 4 bytes, so no padding is needed. A 2 x 3 picture has 24 bytes of
// pixels and a file of 78.
GpStatus EncodeBmp(const TGpBitmapImpl& bitmap, std::vector<BYTE>& out) {
    const TSurface& s = *bitmap.Pixels;
    const std::uint32_t imageSize = std::uint32_t(s.Width()) * s.Height() * 4;
    out.clear();
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, std::uint32_t(s.Width()));
    Put32(out, std::uint32_t(s.Height())); // bottom-up
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 3780);
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    // The positive height in the header promises the bottom row first, so the rows are walked
    // backwards.
    for (int y = s.Height() - 1; y >= 0; --y)
        for (int x = 0; x < s.Width(); ++x)
            Put32(out, gdi_render::Unpremultiply(s.Row(y)[x]));
    return Ok;
}

} // namespace

extern const CLSID EncoderBmp, EncoderJpeg, EncoderGif, EncoderTiff, EncoderPng;

// A null Writer puts EncodePng back on libpng.
void SetPngWriter(TPngWriter Writer) {
    InstalledPngWriter = Writer;
}

// status is written on failure alone, and without words: Decode then adds those for OutOfMemory.
std::shared_ptr<TSurface> NewDecodedSurface(int width, int height, GpStatus& status) {
    try {
        return std::make_shared<TSurface>(width, height);
    } catch (const std::bad_alloc&) {
        status = OutOfMemory;
        return nullptr;
    }
}

// Unlike Adopt this changes no pixel, so the surface must already be premultiplied. GIF pixels
// meet this because their alpha is 0 or 255.
TGpBitmapImpl* Decoded(std::shared_ptr<TSurface> surface, PixelFormat format, const GUID& raw,
                       GpStatus& status) {
    auto* bitmap = new TGpBitmapImpl(std::move(surface));
    bitmap->Format = format;
    bitmap->RawFormat = raw;
    status = Ok;
    return bitmap;
}

namespace {
// One per thread, so loads running side by side do not overwrite each other's reason.
thread_local std::string LastLoadFailure;
TGpBitmapImpl* DecodeByKind(const std::vector<BYTE>& data, GpStatus& status);

// What a refusal that gave no reason of its own says, by its status.
std::string FailureOfStatus(GpStatus status) {
    switch (status) {
    case UnknownImageFormat:
        return "The file is not a picture of a kind this program reads.";
    case OutOfMemory:
        return "The picture is too large to open.";
    default:
        return "The picture file is damaged.";
    }
}
} // namespace

// Returns null so that a decoder can refuse in one return statement. value is a copy, so DecodeGif
// can pass status itself for it.
TGpBitmapImpl* Refused(GpStatus& status, GpStatus value, std::string why) {
    status = value;
    LastLoadFailure = std::move(why);
    return nullptr;
}

void ClearLoadFailure() {
    LastLoadFailure.clear();
}

// The reference is to this thread's own string, which its next Decode clears; copy it to keep the
// words.
const std::string& LoadFailure() {
    return LastLoadFailure;
}

TGpBitmapImpl* Decode(const std::vector<BYTE>& data, GpStatus& status) {
    LastLoadFailure.clear();
    if (data.empty()) return Refused(status, UnknownImageFormat, "The file is empty.");
    TGpBitmapImpl* bitmap = DecodeByKind(data, status);
    // Words a decoder gave through Refused are kept, being more exact; the general ones fill in
    // where it gave a status alone.
    if (!bitmap && LastLoadFailure.empty()) LastLoadFailure = FailureOfStatus(status);
    return bitmap;
}

namespace {
// The kind is chosen by the leading bytes. Each test checks the length before it reads, so a file
// of one byte falls through to UnknownImageFormat.
TGpBitmapImpl* DecodeByKind(const std::vector<BYTE>& data, GpStatus& status) {
    static const BYTE pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() >= 8 && std::memcmp(data.data(), pngSignature, 8) == 0) return DecodePng(data, status);
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, status);
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return DecodeJpeg(data, status);
    // II marks low byte first and MM high byte first, which is why the 0 changes sides; 42 is
    // classic TIFF and 43 BigTIFF.
    if (data.size() >= 4 &&
        ((data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0) ||
         (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43))))
        return DecodeTiff(data, status);
    if (data.size() >= 6 &&
        (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0))
        return DecodeGif(data, status);
    status = UnknownImageFormat;
    return nullptr;
}
} // namespace

// An encoder id that matches none gives InvalidParameter and leaves out as it was.
GpStatus Encode(const TGpBitmapImpl& bitmap, const CLSID& encoder, std::vector<BYTE>& out) {
    if (encoder == EncoderPng) return EncodePng(bitmap, out);
    if (encoder == EncoderBmp) return EncodeBmp(bitmap, out);
    if (encoder == EncoderJpeg) return EncodeJpeg(bitmap, out);
    if (encoder == EncoderTiff) return EncodeTiff(bitmap, out);
    if (encoder == EncoderGif) return EncodeGif(bitmap, out);
    return InvalidParameter;
}

} // namespace gdiplus_codecs
