// Copying a PNG image to and from a device-independent bitmap.
#include "imaging/png/PngBitmapData.h"
#include "imaging/png/PngDataChunk.h"
#include "imaging/png/PngErrors.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/PngSmallChunks.h"

#include <cstring>

// Replaces the whole picture. The chunks go in as IHDR, PLTE (indexed depths only), tRNS (only
// with a key), IDAT, IEND, the order PNG requires. The pixels go into the header's rows, so the
// IDAT chunk is added empty.
void TPngPicture::FromBitmapData(const TPngBitmapData& Bitmap, bool Transparent, COLORREF Key) {
    const int bpp = Bitmap.BitsPerPixel;
    const bool indexed = bpp == 1 || bpp == 4 || bpp == 8;
    // Bits must hold every padded row, since the copy below reads without further checks: 5 pixels
    // at 8 bits take a stride of 8, so 3 rows need 24 bytes.
    if ((!indexed && bpp != 24 && bpp != 32) || Bitmap.Width <= 0 || Bitmap.Height <= 0 ||
        Bitmap.Bits.size() < Bitmap.Stride() * std::size_t(Bitmap.Height))
        Fail<EPngInvalidIHDR>(PngText::InvalidIHDR);
    auto header = std::make_unique<TChunkIHDR>(this);
    TChunkIHDR& h = *header;
    h.Width = Bitmap.Width;
    h.Height = Bitmap.Height;
    h.BitDepth = std::uint8_t(indexed ? bpp : 8);
    h.ColorType = indexed ? 3 : 2;
    h.CompressionMethod = h.FilterMethod = h.InterlaceMethod = 0;
    h.AllocateImage(); // raises the size error while the old image is still intact
    FreeAllChunks();
    // Moving the pointer hands over ownership but not the object, so h stays valid below.
    FChunkList.Add(std::move(header));
    TChunkPLTE* plte = nullptr;
    if (indexed) {
        auto owned = std::make_unique<TChunkPLTE>(this);
        plte = owned.get();
        FChunkList.Add(std::move(owned));
    }
    TChunktRNS* trns = nullptr;
    if (Transparent) {
        auto owned = std::make_unique<TChunktRNS>(this);
        trns = owned.get();
        FChunkList.Add(std::move(owned));
    }
    FChunkList.Add(std::make_unique<TChunkIDAT>(this));
    FChunkList.Add(std::make_unique<TChunkIEND>(this));

    for (int y = 0; y < h.Height; ++y) {
        const std::uint8_t* src = Bitmap.Row(y);
        std::uint8_t* dst = h.RowPointer(y);
        if (indexed || bpp == 24) {
            // Taking the shorter of the two strides keeps the copy inside both rows.
            std::memcpy(dst, src, std::min(std::size_t(h.RowStride), Bitmap.Stride()));
        } else {
            // Drops the unused fourth byte: pixel 2 moves from byte 8 to byte 6.
            for (int x = 0; x < h.Width; ++x)
                std::memcpy(dst + 3 * x, src + 4 * x, 3);
        }
    }
    if (indexed) {
        const int entries = 1 << bpp;
        // A colour table shorter than 2^bpp is accepted; the entries past its end are left as they
        // are.
        for (int i = 0; i < entries && i < int(Bitmap.Colors.size()); ++i) {
            h.DibInfo.Colors[std::size_t(i)] = Bitmap.Colors[std::size_t(i)];
            h.DibInfo.Colors[std::size_t(i)].Reserved = 0;
        }
        plte->SetEntryCount(entries);
    }
    if (trns) trns->SetKeyColor(Key);
}

// Without a held image the result is an empty bitmap of zero size, with Transparent false and Key
// 0.
TPngBitmapData TPngPicture::ToBitmapData(bool& Transparent, COLORREF& Key) const {
    TPngBitmapData out;
    Transparent = false;
    Key = 0;
    if (!HasHeader() || !HeaderChunk()->HasImage()) return out;
    const TChunkIHDR& h = *HeaderChunk();
    out.Width = h.Width;
    out.Height = h.Height;
    // The depth comes from the held bitmap, not from the file: 2-bit images are held as 4-bit, so
    // they leave here with 4 bits and 16 colours.
    out.BitsPerPixel = h.DibInfo.BitCount;
    out.Bits.resize(out.Stride() * std::size_t(out.Height));
    for (int y = 0; y < h.Height; ++y)
        std::memcpy(out.Row(y), h.RowPointer(y), out.Stride());
    if (out.BitsPerPixel <= 8)
        out.Colors.assign(h.DibInfo.Colors.begin(), h.DibInfo.Colors.begin() + (1 << out.BitsPerPixel));
    // The alpha plane has no place in the bitmap; a key colour travels as its transparent colour.
    if (TransparencyKind() == tkBit) {
        Transparent = true;
        Key = KeyColor();
    }
    return out;
}

// Pixels holds Width * Height values, top row first with no padding between rows. Colour is stored
// as given, not scaled by alpha.
void TPngPicture::FromStraightPixels(const std::uint32_t* Pixels, int Width, int Height, bool HasAlpha) {
    auto header = std::make_unique<TChunkIHDR>(this);
    TChunkIHDR& h = *header;
    h.Width = Width;
    h.Height = Height;
    h.BitDepth = 8;
    h.ColorType = HasAlpha ? 6 : 2;
    h.CompressionMethod = h.FilterMethod = h.InterlaceMethod = 0;
    h.AllocateImage(); // raises the size error while the old image is still intact
    FreeAllChunks();
    FChunkList.Add(std::move(header));
    FChunkList.Add(std::make_unique<TChunkIDAT>(this));
    FChunkList.Add(std::make_unique<TChunkIEND>(this));
    for (int y = 0; y < Height; ++y) {
        // Multiplied as size_t, so a large picture does not overflow int.
        const std::uint32_t* src = Pixels + std::size_t(y) * std::size_t(Width);
        std::uint8_t* dst = h.RowPointer(y); // blue, green, red
        std::uint8_t* alpha = h.AlphaRow(y);
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t p = src[x];
            // Blue is the lowest byte: 0x80FF4020 stores 20, 40, FF (hex) and puts 80 into the
            // alpha row.
            dst[3 * x] = std::uint8_t(p);
            dst[3 * x + 1] = std::uint8_t(p >> 8);
            dst[3 * x + 2] = std::uint8_t(p >> 16);
            if (alpha) alpha[x] = std::uint8_t(p >> 24);
        }
    }
}
