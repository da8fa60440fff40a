/*
 * Checks an image's size and sample format, then creates and owns the memory its decoded pixels
 * live in. Reading parses the 13 header bytes, checks them, compares the claimed size with the
 * image data present and only then allocates; copying allocates in the same way and then
 * overwrites the fresh planes. Allocation also sets the row stride and, for grey images, the
 * colour table, which depends on the owner's gamma and on a key sample if there is one. Writing
 * first turns a 2-bit header into a 4-bit one, because the pixels are already held that way.
 */
#include "imaging/png/PngHeaderChunk.h"

#include "imaging/png/PngErrors.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/PngSmallChunks.h"
#include "platform/gdi/PngReaderLimits.h"
#include "platform/rtl/Stream.h"

#include <new>

TChunkIHDR::TChunkIHDR(TPngPicture* AOwner) : TChunk(AOwner) {
    FChunkType = ClassType;
}

// Samples of 16 bits are held by their high byte, and 2-bit ones widened to 4, as bitmaps have no
// common 2-bit form. Alpha is not counted, since it has its own plane: colour type 6 gives 24, not
// 32.
int TChunkIHDR::HeldBitsPerPixel(int ColorType, int BitDepth) {
    switch (ColorType) {
    case 0:
        switch (BitDepth) {
        case 1:
            return 1;
        case 2:
        case 4:
            return 4;
        case 8:
        case 16:
            return 8;
        default:
            return 0;
        }
    case 3:
        switch (BitDepth) {
        case 1:
            return 1;
        case 2:
        case 4:
            return 4;
        case 8:
            return 8;
        default:
            return 0;
        }
    case 2:
    case 6:
        return BitDepth == 8 || BitDepth == 16 ? 24 : 0;
    case 4:
        return BitDepth == 8 || BitDepth == 16 ? 8 : 0;
    default:
        return 0;
    }
}

void TChunkIHDR::CheckHeader() const {
    if (Width > 65535 || Height > 65535 || Width <= 0 || Height <= 0)
        Fail<EPNGSizeExceeds>(PngText::SizeExceeds);
    if (CompressionMethod != 0) Fail<EPNGUnknownCompression>(PngText::UnknownCompression);
    if (InterlaceMethod > 1) Fail<EPNGUnknownInterlace>(PngText::UnknownInterlace);
    const int bits = HeldBitsPerPixel(ColorType, BitDepth);
    if (bits == 0) Fail<EPngInvalidIHDR>(PngText::InvalidIHDR);
    // Rows are padded to whole 32-bit words. The sum is done in 64 bits because the plane size can
    // pass the range of int: 65535 × 65535 pixels at 24 bits need almost 12.9 billion bytes.
    const std::int64_t stride = ((std::int64_t(bits) * Width + 31) / 32) * 4;
    // The second test limits the pixel count as well, which matters for shallow images: 20000 ×
    // 20000 at 1 bit takes only 50,000,000 bytes of rows, but its 400,000,000 pixels are over the
    // limit.
    if (stride * Height > MaxPlaneBytes || std::int64_t(Width) * Height > MaxPlaneBytes)
        Fail<EPNGSizeExceeds>(PngText::SizeExceeds);
}

void TChunkIHDR::AllocateImage() {
    // The old planes go before the header is checked, so a refused header leaves no image behind
    // and HasImage() is false.
    DibInfo = TPngDibInfo{};
    DibBits.clear();
    AlphaPlane.clear();
    LowByteRows.clear();
    SourceSamples.clear();
    SourceAlpha.clear();
    CheckHeader();
    const int bits = HeldBitsPerPixel(ColorType, BitDepth);
    DibInfo.Width = Width;
    DibInfo.Height = Height;
    DibInfo.BitCount = bits;
    Indexed = ColorType == 0 || ColorType == 3 || ColorType == 4;
    // Plain int is enough here, because CheckHeader has already bounded the width and the plane.
    RowStride = ((bits * Width + 31) / 32) * 4;
    try {
        DibBits = TPlaneBytes(std::size_t(RowStride) * std::size_t(Height));
        if (ColorType == 4 || ColorType == 6)
            AlphaPlane = TPlaneBytes(std::size_t(Width) * std::size_t(Height));
        if (BitDepth == 16 && Owner() && Owner()->KeepsLowBytes())
            LowByteRows = TPlaneBytes(std::size_t(RowStride) * std::size_t(Height));
    } catch (const std::bad_alloc&) {
        // A later plane may fail after the pixels were made. All are dropped, or HasImage() would
        // report an image whose alpha is missing.
        DibBits.clear();
        AlphaPlane.clear();
        LowByteRows.clear();
        Fail<EPNGOutMemory>(PngText::OutMemory);
    }
    // Palette images get no ramp: their entries stay zero here until something else fills them.
    if (ColorType == 0 || ColorType == 4) BuildGreyRamp();
}

std::uint16_t TChunkIHDR::AlphaSample(int X, int Y, std::uint8_t A) const {
    const std::size_t at = std::size_t(Y) * std::size_t(Width) + std::size_t(X);
    // The size test also covers an empty SourceAlpha. With a file sample of 0x80FF, held alpha
    // 0x80 gives back 0x80FF, while an alpha edited to 0x81 gives 0x8181.
    if (at < SourceAlpha.size() && (SourceAlpha[at] >> 8) == A) return SourceAlpha[at];
    return std::uint16_t(A * 257);
}

void TChunkIHDR::BuildGreyRamp() {
    // Falls back to 8 bits when no indexed bitmap is held, which also keeps n - 1 above zero and n
    // within the 256 entries.
    const int bits = DibInfo.BitCount > 0 && DibInfo.BitCount <= 8 ? DibInfo.BitCount : 8;
    const int n = 1 << bits;
    for (int i = 0; i < n; ++i) {
        // At 4 bits the entries are 17 apart, so index 5 gives 85; at 8 bits the level equals the
        // index.
        const int level = (i * 255 * 2 + (n - 1)) / (2 * (n - 1)); // i × 255 / (n − 1), rounded
        // 16-bit grey is held with its gamma already applied to the whole sample.
        const std::uint8_t g =
            Owner() && BitDepth != 16 ? Owner()->GammaLookup[std::size_t(level)] : std::uint8_t(level);
        DibInfo.Colors[std::size_t(i)] = TPngColorEntry{g, g, g, 0};
    }
    // Must come after the loop, as it compares the finished greys.
    SeparateKeyFromRamp(n);
}

void TChunkIHDR::SeparateKeyFromRamp(int Entries) {
    // Held grey pixels are indices of the ramp, the file's own samples: the key is one index. Under a gamma
    // that folds levels together other entries may show as the key's grey, and whatever tells the key by
    // its colour would take them for it: they are shown one level off instead.
    const TChunktRNS* trns =
        Owner() && ColorType == 0 && BitDepth <= 8 ? Owner()->ChunkList().FindChunk<TChunktRNS>() : nullptr;
    if (!trns || trns->PayloadSize() < 2) return;
    const int max = (1 << BitDepth) - 1;
    // Only the low BitDepth bits of the stored sample count, so the key stays within the file's
    // sample range.
    int key = png_bytes::ReadBE16(trns->Payload()) & max;
    if (BitDepth == 2) key *= 5; // held as 4-bit: 0, 5, 10, 15
    if (key >= Entries) return;
    const TPngColorEntry shown = DibInfo.Colors[std::size_t(key)];
    for (int i = 0; i < Entries; ++i) {
        TPngColorEntry& e = DibInfo.Colors[std::size_t(i)];
        // Comparing red alone is enough, since the three channels of a ramp entry are equal. If
        // the key shows as 0, other entries at 0 become 1; if it shows as 255, they become 254.
        if (i == key || e.Red != shown.Red) continue;
        const std::uint8_t g = shown.Red == 255 ? 254 : std::uint8_t(shown.Red + 1);
        e = TPngColorEntry{g, g, g, 0};
    }
}

void TChunkIHDR::CopyFrom(const TChunk& Source) {
    const auto* src = dynamic_cast<const TChunkIHDR*>(&Source);
    if (!src) Fail<EPngError>(PngText::IncompatibleChunks);
    Width = src->Width;
    Height = src->Height;
    BitDepth = src->BitDepth;
    ColorType = src->ColorType;
    CompressionMethod = src->CompressionMethod;
    FilterMethod = src->FilterMethod;
    InterlaceMethod = src->InterlaceMethod;
    if (!src->HasImage()) return; // a header that never held an image copies as such
    // Sets the stride, the indexed flag and the planes this owner wants; the copies below rely on
    // them.
    AllocateImage();
    DibBits = src->DibBits;
    AlphaPlane = src->AlphaPlane;
    // Low bytes are taken only if this image keeps them and the source has a full set; otherwise
    // they stay zero or absent.
    if (!LowByteRows.empty() && src->LowByteRows.size() == LowByteRows.size()) LowByteRows = src->LowByteRows;
    SourceSamples = src->SourceSamples;
    SourceAlpha = src->SourceAlpha;
    // Replaces the ramp just built with this owner's gamma, so the copy shows the source's
    // colours.
    DibInfo.Colors = src->DibInfo.Colors;
}

bool TChunkIHDR::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    if (FPayloadSize < 13) Fail<EPngInvalidIHDR>(PngText::InvalidIHDR);
    const std::uint32_t w = png_bytes::ReadBE32(FPayload.data());
    const std::uint32_t h = png_bytes::ReadBE32(FPayload.data() + 4);
    // Tested while still unsigned: a size of 2^31 or more would turn negative as an int.
    if (w > 65535 || h > 65535) Fail<EPNGSizeExceeds>(PngText::SizeExceeds);
    Width = int(w);
    Height = int(h);
    BitDepth = FPayload[8];
    ColorType = FPayload[9];
    CompressionMethod = FPayload[10];
    FilterMethod = FPayload[11];
    InterlaceMethod = FPayload[12];
    CheckHeader();
    // The pixels are made only for a file whose image data can fill them: a few bytes may claim any
    // size, and lengths written in chunk headers count for no more than the stream holds.
    const std::int64_t present = png_limits::ImageDataPresent(Stream, Stream->Position());
    if (!png_limits::DataCanFill(
            png_limits::FilteredImageBytes(Width, Height, BitDepth, ColorType, InterlaceMethod == 1),
            present)) {
        // No image data at all and too little of it are reported as different errors.
        if (present == 0) Fail<EPNGNoImageData>(PngText::NoImageData);
        Fail<EPNGMissingMultipleIDAT>(PngText::MissingMultipleIDAT);
    }
    if (Owner()) Owner()->SetInterlaceMode(InterlaceMethod == 1 ? piAdam7 : piNone);
    AllocateImage();
    return true;
}

bool TChunkIHDR::WriteChunk(TStream* Stream) {
    // Has to run before the payload is filled, since byte 8 takes the depth it may change. The
    // header stays 4-bit after saving.
    PromoteTwoBitDepth();
    SetPayloadSize(13);
    png_bytes::WriteBE32(FPayload.data(), std::uint32_t(Width));
    png_bytes::WriteBE32(FPayload.data() + 4, std::uint32_t(Height));
    FPayload[8] = BitDepth;
    FPayload[9] = ColorType;
    FPayload[10] = CompressionMethod;
    FPayload[11] = FilterMethod;
    // The owner's current mode wins over the field read from the file, so a change of interlacing
    // is what gets saved.
    FPayload[12] = Owner() ? std::uint8_t(Owner()->InterlaceMode()) : InterlaceMethod;
    return WriteBaseChunk(Stream);
}

void TChunkIHDR::PromoteTwoBitDepth() {
    if (BitDepth != 2) return;
    BitDepth = 4;
    // Palette indices keep their values at the new depth, so only a grey key needs scaling.
    if (ColorType != 0 || !Owner()) return;
    if (auto* trns = Owner()->ChunkList().FindChunk<TChunktRNS>(); trns && trns->PayloadSize() >= 2) {
        // Multiplying by 5 maps 0..3 onto 0..15 at the same grey: 2 of 3 becomes 10 of 15. A
        // second call changes nothing, because the depth is no longer 2.
        const std::uint16_t sample = std::uint16_t((png_bytes::ReadBE16(trns->Payload()) & 3) * 5);
        png_bytes::WriteBE16(trns->Payload(), sample);
        trns->AlphaValues[0] = trns->Payload()[0];
        trns->AlphaValues[1] = trns->Payload()[1];
    }
}
