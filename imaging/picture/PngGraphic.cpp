/*
 * Decodes a PNG stream into the pending image of the base class and commits it once the chunks
 * have been walked. LoadPicture reads the properties, rewinds, then goes chunk by chunk; palette,
 * gamma, background and transparency have to be gathered first, because the first image-data chunk
 * starts ReadImageData, which settles the conversion from them. From there rows pass through
 * InflateRow, UnfilterRow and ConvertPngRow into the image. The methods share FHeader, the chunk
 * header read last, and FRawBuffer, the chunk data read last, so ReadChunkHeader must come before
 * ReadChunkData and MatchChunk.
 */
#include "imaging/picture/PngGraphic.h"

#include "imaging/PackedBits.h"
#include "imaging/png/PngTypes.h"
#include "platform/gdi/PngReaderLimits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Stream.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace png_graphic_detail {
constexpr std::uint8_t Signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
inline std::uint32_t BE32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
inline std::uint16_t BE16(const std::uint8_t* p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}
inline std::uint32_t TypeWord(const char* t) {
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint8_t(t[3]);
}
// The seven interlace passes: first row and column of a pass, and its steps. Index 3 takes columns
// 2, 6, 10 and so on of rows 0, 4, 8. PassMask says the same for a group of eight columns, highest
// bit leftmost: 0x22 has the bits of columns 2 and 6. The column tables and the masks must
// therefore agree.
constexpr int RowStart[7] = {0, 0, 4, 0, 2, 0, 1};
constexpr int ColumnStart[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int RowIncrement[7] = {8, 8, 8, 4, 4, 2, 2};
constexpr int ColumnIncrement[7] = {8, 8, 4, 4, 2, 2, 1};
constexpr std::uint8_t PassMask[7] = {0x80, 0x08, 0x88, 0x22, 0xAA, 0x55, 0xFF};
const char* const Png = "PNG";
} // namespace png_graphic_detail

using namespace png_graphic_detail;

TPNGGraphic::TPNGGraphic() = default;
TPNGGraphic::~TPNGGraphic() = default;

// Peeks at the signature and puts the position back, so that a load can follow from the same
// place. More than 8 bytes must be left, since a signature alone is no picture.
bool TPNGGraphic::CanLoadStream(TStream* Stream) {
    const std::int64_t position = Stream->Position();
    bool result = false;
    if (Stream->Size() - position > 8) {
        std::uint8_t head[8];
        result = Stream->Read(head, 8) == 8 && std::memcmp(head, Signature, 8) == 0;
    }
    Stream->SetPosition(position);
    return result;
}

// Leaves the stream at the chunk's data; the caller must then read or skip Length + 4 bytes, the
// last four being the checksum. The checksum is begun here because it covers the type letters but
// not the length. A short read answers false instead of raising.
bool TPNGGraphic::ReadChunkHeader() {
    std::uint8_t head[8];
    if (FStream->Read(head, 8) != 8) return false;
    FHeader.Length = BE32(head);
    std::memcpy(FHeader.Type, head + 4, 4);
    FCurrentCRC = std::uint32_t(crc32(0, head + 4, 4));
    return true;
}

// Carries the checksum on from the type letters, compares it with the stored one and leaves the
// stream at the next header. FRawBuffer is overwritten, so pointers into its former content do not
// outlast this call.
void TPNGGraphic::ReadChunkData() {
    // A length beyond the bytes left is a damaged file; it is refused before anything is allocated.
    const std::int64_t left = FStream->Size() - FStream->Position();
    if (std::int64_t(FHeader.Length) + 4 > left) GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    FRawBuffer.resize(FHeader.Length);
    if (FHeader.Length > 0) FStream->ReadBuffer(FRawBuffer.data(), FHeader.Length);
    std::uint8_t stored[4];
    FStream->ReadBuffer(stored, 4);
    FCurrentCRC = std::uint32_t(crc32(FCurrentCRC, FRawBuffer.data(), uInt(FHeader.Length)));
    if (FCurrentCRC != BE32(stored)) GraphicErrorFmt(PngGraphicText::CrcError, Png);
}

// Clearing bit 0x20 of the four letters drops their case, so "idat" matches "IDAT".
bool TPNGGraphic::MatchChunk(const char* Type) const {
    return (TypeWord(FHeader.Type) & 0xDFDFDFDFu) == (TypeWord(Type) & 0xDFDFDFDFu);
}

// Answers false for a wrong signature, header chunk or size, but a checksum failure raises from
// ReadChunkData. It then searches for a gamma chunk and leaves the stream wherever that search
// ended, so a caller that goes on to decode must reposition it.
bool TPNGGraphic::ReadImageProperties(TStream* Stream, unsigned ImageIndex) {
    TPicLibGraphic::ReadImageProperties(Stream, ImageIndex);
    FStream = Stream;
    std::uint8_t head[8];
    if (Stream->Read(head, 8) != 8 || std::memcmp(head, Signature, 8) != 0) return false;
    if (!ReadChunkHeader() || !MatchChunk("IHDR") || FHeader.Length < 13) return false;
    FImageProperties.Options |= ioBigEndian;
    ReadChunkData();
    // Width is at 0, height at 4, then one byte each for depth, colour type, compression, filter
    // and interlace at 8 to 12. They are taken before the loop below, which reuses the buffer d
    // points into.
    const std::uint8_t* d = FRawBuffer.data();
    const std::uint32_t width = BE32(d), height = BE32(d + 4);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;
    auto& p = FImageProperties;
    p.Width = width;
    p.Height = height;
    p.Compression = d[10] == 0 ? ctLZ77 : 0;
    p.BitsPerSample = d[8];
    switch (d[9]) {
    case 0:
        p.ColorScheme = csG, p.SamplesPerPixel = 1;
        break;
    case 2:
        p.ColorScheme = csRGB, p.SamplesPerPixel = 3;
        break;
    case 3:
        p.ColorScheme = csIndexed, p.SamplesPerPixel = 1;
        break;
    case 4:
        p.ColorScheme = csGA, p.SamplesPerPixel = 2;
        break;
    case 6:
        p.ColorScheme = csRGBA, p.SamplesPerPixel = 4;
        break;
    default:
        p.ColorScheme = csUnknown, p.SamplesPerPixel = 1;
        break;
    }
    p.BitsPerPixel = std::uint8_t(p.SamplesPerPixel * p.BitsPerSample);
    p.FilterMode = d[11];
    p.Interlaced = d[12] != 0;
    p.HasAlpha = p.ColorScheme == csGA || p.ColorScheme == csRGBA || p.ColorScheme == csBGRA;
    for (;;) {
        if (!ReadChunkHeader()) return true; // the properties are known; a short file fails when loading
        if (MatchChunk("gAMA") && FHeader.Length == 4) {
            ReadChunkData();
            p.FileGamma = float(BE32(FRawBuffer.data())) / 100000.0f;
            return true;
        }
        if (MatchChunk("IEND")) return true;
        Stream->Seek(std::int64_t(FHeader.Length) + 4, soCurrent);
    }
}

// Sets up the colour manager and the pending format for one colour type and depth, and returns the
// bytes per source pixel, at least 1, by which the row filters step: 1-bit grey gives (1 + 7) / 8
// = 1, 16-bit RGB gives 6. A pair that is not listed leaves the result at 0 and raises at the end.
int TPNGGraphic::ConfigureColorDepth(int ColorType, int BitDepth) {
    TColorManager& cm = *FColorManager;
    auto depthIn = [&](std::initializer_list<int> allowed) {
        for (int d : allowed)
            if (d == BitDepth) return true;
        return false;
    };
    int result = 0;
    switch (ColorType) {
    case 0:
        if (!depthIn({1, 2, 4, 8, 16})) break;
        cm.SetSourceColorScheme(csG);
        cm.SetTargetColorScheme(csG);
        cm.SetSourceSamplesPerPixel(1);
        cm.SetTargetSamplesPerPixel(1);
        cm.SetSourceBitsPerSample(std::uint8_t(BitDepth));
        // PrepareImage takes no 2-bit depth, so 2-bit samples are widened to 4 bits; 16-bit ones
        // are reduced to 8.
        cm.SetTargetBitsPerSample(std::uint8_t(BitDepth == 2 ? 4 : BitDepth == 16 ? 8 : BitDepth));
        SetImageFormat(cm.PixelFormatFor(true));
        FPalette = cm.BuildGreyPalette(false);
        FHavePalette = true;
        result = (BitDepth + 7) / 8;
        break;
    case 2:
        if (!depthIn({8, 16})) break;
        cm.SetSourceColorScheme(csRGB);
        cm.SetTargetColorScheme(csBGR);
        cm.SetSourceSamplesPerPixel(3);
        cm.SetTargetSamplesPerPixel(3);
        cm.SetSourceBitsPerSample(std::uint8_t(BitDepth));
        cm.SetTargetBitsPerSample(8);
        SetImageFormat(ppf24bit);
        result = BitDepth * 3 / 8;
        break;
    case 3:
        if (!depthIn({1, 2, 4, 8})) break;
        cm.SetSourceColorScheme(csIndexed);
        cm.SetTargetColorScheme(csIndexed);
        cm.SetSourceSamplesPerPixel(1);
        cm.SetTargetSamplesPerPixel(1);
        cm.SetSourceBitsPerSample(std::uint8_t(BitDepth));
        cm.SetTargetBitsPerSample(std::uint8_t(BitDepth == 2 ? 4 : BitDepth));
        SetImageFormat(cm.PixelFormatFor(true));
        result = 1;
        break;
    case 4:
        if (!depthIn({8, 16})) break;
        cm.SetSourceColorScheme(csGA);
        cm.SetTargetColorScheme(csIndexed);
        cm.SetSourceSamplesPerPixel(1);
        cm.SetTargetSamplesPerPixel(1);
        cm.SetSourceBitsPerSample(std::uint8_t(BitDepth));
        cm.SetTargetBitsPerSample(8);
        SetImageFormat(ppf8bit);
        FPalette = cm.BuildGreyPalette(false);
        FHavePalette = true;
        // Counts grey and alpha together, 2 bytes at depth 8 and 4 at 16, since the filters step
        // by whole pixels. The 8-bit format set above gives way to 32 bits in ReadImageData.
        result = BitDepth * 2 / 8;
        break;
    case 6:
        if (!depthIn({8, 16})) break;
        cm.SetSourceColorScheme(csRGBA);
        cm.SetTargetColorScheme(csBGRA);
        cm.SetSourceSamplesPerPixel(4);
        cm.SetTargetSamplesPerPixel(4);
        cm.SetSourceBitsPerSample(std::uint8_t(BitDepth));
        cm.SetTargetBitsPerSample(8);
        SetImageFormat(ppf32bit);
        result = BitDepth * 4 / 8;
        break;
    default:
        break;
    }
    if (result == 0) GraphicErrorFmt(PngGraphicText::InvalidColorFormat, Png);
    FSourceBPP = result;
    return result;
}

int TPNGGraphic::GreyIndex(std::uint16_t Sample) const {
    // Indices of the bitmap's grey palette: 2-bit samples spread over the 16-step palette, 16-bit ones
    // reduced to 8 bits, the others as they are.
    switch (FBitDepth) {
    case 2:
        // The samples 0, 1, 2 and 3 become 0, 5, 10 and 15.
        return (Sample & 3) * 15 / 3;
    case 16:
        return Sample * 255 / 65535;
    case 1:
        return Sample & 1;
    case 4:
        return Sample & 15;
    default:
        return Sample & 0xFF;
    }
}

// A chunk too short for its colour type leaves the defaults set by LoadPicture: white and index
// -1.
void TPNGGraphic::ReadBackground() {
    ReadChunkData();
    const std::uint8_t* d = FRawBuffer.data();
    const std::size_t n = FRawBuffer.size();
    switch (FColorType) {
    case 0:
    case 4:
        if (n >= 2) FBackgroundIndex = GreyIndex(BE16(d));
        break;
    case 2:
    case 6:
        if (n >= 6) {
            auto reduce = [&](int i) {
                const std::uint16_t v = BE16(d + 2 * i);
                return std::uint8_t(FBitDepth == 16 ? v * 255 / 65535 : v & 0xFF);
            };
            FBackgroundColor = RGB(reduce(0), reduce(1), reduce(2));
        }
        break;
    default:
        break; // palette images keep their own background: the bitmap is not filled
    }
}

void TPNGGraphic::ReadTransparency() {
    ReadChunkData();
    // Worked out once the conversion is known (ReadImageData): the key has to show as the pixels do.
    FTrns = FRawBuffer;
}

// Needs two bytes in FTrns, which holds because KeyColor gives a grey key only then. With key
// index 3 and a gamma that shows indices 3 and 4 both as grey 10, entry 4 moves to 11; a shared
// 255 moves down to 254 instead.
void TPNGGraphic::SeparateKeyFromPalette() {
    // Grey pixels up to 8 bits are indices of the grey palette, the file's own samples: the key is one
    // index. Other entries that a gamma shows as the key's grey are shown one level off it, so that only
    // the key's pixels are taken for the transparent colour.
    const std::size_t key = std::size_t(GreyIndex(BE16(FTrns.data())));
    const std::uint8_t grey = GetRValue(FTransparentColor);
    for (std::size_t i = 0; i < FPalette.size(); ++i) {
        TPicPaletteEntry& e = FPalette[i];
        if (i == key || e.Red != grey) continue;
        e.Red = e.Green = e.Blue = grey == 255 ? 254 : std::uint8_t(grey + 1);
    }
}

std::uint8_t TPNGGraphic::GreyLevel(std::uint16_t Sample) const {
    if (FBitDepth == 16) return FColorManager->Level16(Sample);
    const std::uint8_t v = std::uint8_t(Sample);
    return (FColorManager->TargetOptions & coApplyGamma) ? FColorManager->GammaTable()[v] : v;
}

// Runs the transparent sample through the same steps as the pixels, which requires a configured
// colour manager. A chunk that is too short, or another colour type, gives PicClNone and so no
// transparent colour.
COLORREF TPNGGraphic::KeyColor() {
    const std::uint8_t* d = FTrns.data();
    if (FColorType == 0 && FTrns.size() >= 2) {
        const std::uint16_t sample = BE16(d);
        if (FBitDepth == 16) {
            const std::uint8_t g = GreyLevel(sample);
            return RGB(g, g, g);
        }
        // The key is the colour the grey sample shows: its entry of the grey palette.
        const int index = GreyIndex(sample);
        const int levels = 1 << (FBitDepth == 2 ? 4 : FBitDepth);
        // A 2-bit sample of 1 has index 5 among 16 levels, so 5 * 255 / 15 = 85 before gamma.
        const int level = index * 255 / (levels - 1);
        const std::uint8_t g = (FColorManager->TargetOptions & coApplyGamma)
                                   ? FColorManager->GammaTable()[std::size_t(level)]
                                   : std::uint8_t(level);
        return RGB(g, g, g);
    }
    if (FColorType == 2 && FTrns.size() >= 6) {
        // Through the same conversion as the pixels, gamma and all.
        std::uint8_t source[6], shown[3];
        for (int c = 0; c < 3; ++c) {
            if (FBitDepth == 16) {
                source[2 * c] = d[2 * c];
                source[2 * c + 1] = d[2 * c + 1];
            } else {
                // The chunk spends two bytes on a value even at 8 bits, with the sample in the low
                // one, while pixel rows hold single bytes.
                source[c] = d[2 * c + 1];
            }
        }
        FColorManager->ConvertRow({source}, shown, 1, 0xFF);
        return RGB(shown[2], shown[1], shown[0]);
    }
    return PicClNone;
}

// Source holds just the pixels of this row or pass, packed together, while Target is the
// full-width bitmap row; Mask picks the columns to write. Without FDirect the colour manager
// converts the row, and the loop below then serves a colour key alone. With FDirect the loop does
// the whole conversion.
void TPNGGraphic::ConvertPngRow(const std::uint8_t* Source, std::uint8_t* Target, std::uint8_t Mask) {
    const int bytes = FBitDepth == 16 ? 2 : 1;
    const bool key16 = FBitDepth == 16 && FTransparentColor != PicClNone;
    // A colour key is compared on the whole samples at every depth: a gamma may fold 8-bit samples too.
    const bool colourKey = FColorType == 2 && FTransparentColor != PicClNone;
    if (!FDirect) {
        FColorManager->ConvertRow({Source}, Target, FWidth, Mask);
        if (!colourKey) return;
    }
    std::uint8_t bit = 0x80;
    std::size_t i = 0;
    // bit goes round the mask once per eight columns, and i counts the source pixels used. With
    // Mask 0x22 the columns 2, 6 and 10 take source pixels 0, 1 and 2.
    for (std::uint32_t x = 0; x < FWidth; ++x, bit = bit == 1 ? 0x80 : std::uint8_t(bit >> 1)) {
        if (!(Mask & bit)) continue;
        const std::size_t at = i++;
        switch (FColorType) {
        case 0: { // 16-bit: an index of the plain grey ramp
            const std::uint16_t s = BE16(Source + 2 * at);
            std::uint8_t level = GreyLevel(s);
            // Only the whole sample matches the key: a near miss is shown one level off it.
            if (key16 && level == GetRValue(FTransparentColor) && s != BE16(FTrns.data()))
                level = level == 255 ? 254 : std::uint8_t(level + 1);
            Target[x] = level;
            break;
        }
        case 2: { // with a key, after the colour manager
            std::uint8_t* p = Target + 3 * std::size_t(x);
            const std::uint8_t* s = Source + 3 * bytes * at;
            // Compares the file's samples, not the shown colour: six bytes at 16 bits, the low
            // bytes at 8. Different samples can show the same colour, and such a pixel has its
            // blue moved by one so that it is not taken for the key.
            const bool isKey = bytes == 2 ? std::memcmp(s, FTrns.data(), 6) == 0
                                          : s[0] == FTrns[1] && s[1] == FTrns[3] && s[2] == FTrns[5];
            if (RGB(p[2], p[1], p[0]) == FTransparentColor && !isKey)
                p[0] = p[0] == 255 ? 254 : std::uint8_t(p[0] + 1);
            break;
        }
        case 3: { // palette with transparency: colour and alpha of the entry
            const int index =
                FBitDepth == 8 ? Source[at] : int(packed_bits::GetBits(Source, int(at), FBitDepth));
            std::uint8_t* p = Target + 4 * std::size_t(x);
            // The palette of a 2-bit image is spread over 16 entries, as its 4-bit pixels are.
            const std::size_t entry = std::size_t(FBitDepth == 2 ? index * 5 : index);
            if (entry < FPalette.size()) {
                p[0] = FPalette[entry].Blue;
                p[1] = FPalette[entry].Green;
                p[2] = FPalette[entry].Red;
            } else {
                p[0] = p[1] = p[2] = 0; // an index past the palette shows black
            }
            // Transparency follows the file's own numbering, so it takes the unspread index: a
            // 2-bit 3 has colour entry 15 but alpha entry 3. Indices past the end of the chunk are
            // opaque.
            p[3] = std::size_t(index) < FTrns.size() ? FTrns[std::size_t(index)] : 255;
            break;
        }
        case 4: { // grey + alpha into 32 bits
            const std::uint8_t* s = Source + 2 * bytes * at;
            const std::uint8_t g = GreyLevel(bytes == 2 ? BE16(s) : s[0]);
            std::uint8_t* p = Target + 4 * std::size_t(x);
            p[0] = p[1] = p[2] = g;
            // Alpha follows the grey sample; at 16 bits this is its high byte, and the low one is
            // dropped.
            p[3] = s[bytes];
            break;
        }
        default:
            break;
        }
    }
}

// Has to be called before anything of that chunk is read, as the 8 taken off the position leads
// back to the start of its header.
bool TPNGGraphic::DataCanFillPicture() {
    // The header of the first image-data chunk has just been read: its data start here. This reader takes
    // the chunk's name in any letter case, and so counts it.
    const std::int64_t present = png_limits::ImageDataPresent(FStream, FStream->Position() - 8,
                                                              png_limits::TImageDataNames::AnyLetterCase);
    return png_limits::DataCanFill(
        png_limits::FilteredImageBytes(FWidth, FHeight, FBitDepth, FColorType, FInterlace != 0), present);
}

void TPNGGraphic::LoadFromStream(TStream* Stream) {
    try {
        LoadPicture(Stream);
    } catch (const std::bad_alloc&) {
        // Memory that runs out is this picture's failure, reported as any other.
        GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    }
}

void TPNGGraphic::LoadPicture(TStream* Stream) {
    // Besides freeing leftovers this sets the format to ppfDevice, by which ReadImageData knows
    // that the conversion has to be configured anew.
    DropImage();
    FBasePosition = Stream->Position();
    FDecoder.reset();
    FStream = Stream;
    FEndOfStream = false;
    FImageDataRead = false;
    if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    // The property pass has moved the stream past some chunks. The picture need not start at
    // position 0, so the way back is its own base plus the 8 signature bytes.
    Stream->SetPosition(FBasePosition + 8);
    FProgressRect = TRect{0, 0, LONG(FImageProperties.Width), 1};
    Progress(psStarting, 0, false, FProgressRect, "Preparing...");

    FHavePalette = false;
    FPalette.clear();
    FBackgroundColor = 0xFFFFFF;
    FBackgroundIndex = -1;
    FTransparentColor = PicClNone;
    FTrns.clear();
    FDirect = false;
    FRawBuffer.clear();
    FColorManager->SourceOptions = coNeedByteSwap;
    // The gamma of an earlier file must not colour this one: only this file's gAMA switches it on.
    FColorManager->TargetOptions = TConvertOptions(FColorManager->TargetOptions & ~coApplyGamma);
    if (!ReadChunkHeader()) GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    ReadChunkData();
    // The property pass has already required a header chunk of at least 13 bytes, so d[12] exists.
    const std::uint8_t* d = FRawBuffer.data();
    FWidth = BE32(d);
    FHeight = BE32(d + 4);
    FBitDepth = d[8];
    FColorType = d[9];
    FCompression = d[10];
    FFilter = d[11];
    FInterlace = d[12];
    if (FImageProperties.Compression != ctLZ77)
        GraphicErrorFmt(PngGraphicText::NotSupported, PngGraphicText::CompressionScheme, Png);

    FDecoder = std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, false);
    // Runs on every way out from here, raised errors included. What FinishDecoding raises is
    // swallowed, because an exception leaving this destructor would end the program. After a
    // commit the pending image is already gone, and DropImage merely resets it once more.
    struct Cleanup {
        TPNGGraphic& Self;
        ~Cleanup() {
            try {
                if (Self.FDecoder) Self.FDecoder->FinishDecoding();
            } catch (...) {
            }
            Self.FDecoder.reset();
            Self.FRawBuffer.clear();
            Self.FRawBuffer.shrink_to_fit();
            Self.DropImage(); // an image that was not handed over goes
            Self.Progress(psEnding, 0, false, Self.FProgressRect, "");
        }
    } cleanup{*this};
    FDecoder->StartDecoding();

    for (;;) {
        if (!ReadChunkHeader()) {
            // A file that ends after its image data shows what it has; one without data is no image.
            if (FImageDataRead) break;
            GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
        }
        if (MatchChunk("IDAT")) {
            Progress(psEnding, 0, false, FProgressRect, "");
            ReadImageData();
            FImageDataRead = true;
            if (FEndOfStream) break;
            // ReadImageData has left the header of the first chunk after the image data in
            // FHeader. This skips that chunk, and the tests below apply to it rather than to IDAT.
            Stream->Seek(std::int64_t(FHeader.Length) + 4, soCurrent);
        } else if (MatchChunk("PLTE")) {
            // An entry takes three bytes, so 256 colours make 768. In images of another colour
            // type the chunk is checked and then ignored.
            if (FHeader.Length % 3 != 0) GraphicErrorFmt(PngGraphicText::InvalidPalette, Png);
            ReadChunkData();
            if (FColorType == 3) {
                ConfigureColorDepth(FColorType, FBitDepth);
                FPalette = FColorManager->BuildColorPalette({FRawBuffer.data()}, pfInterlaced8Triple,
                                                            unsigned(FHeader.Length / 3), false);
                FHavePalette = true;
            }
            continue;
        } else if (MatchChunk("gAMA")) {
            ReadChunkData();
            if (FRawBuffer.size() == 4) {
                FColorManager->AssignGamma(float(BE32(FRawBuffer.data())) / 100000.0f, 2.2f);
                FColorManager->TargetOptions |= coApplyGamma;
                FImageProperties.Options |= ioUseGamma;
            }
            continue;
        } else if (MatchChunk("bKGD")) {
            ReadBackground();
            continue;
        } else if (MatchChunk("tRNS")) {
            ReadTransparency();
            continue;
        } else {
            Stream->Seek(std::int64_t(FHeader.Length) + 4, soCurrent);
        }
        if (MatchChunk("IEND")) break;
        // A set bit 0x20 means a lower-case first letter, PNG's mark of a chunk that a reader may
        // ignore: "tEXt" passes, while an unknown name with a capital first letter raises.
        if (FHeader.Type[0] & 0x20) continue;
        GraphicError(PngGraphicText::UnknownCritical);
    }
    if (!FImageDataRead) GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    CommitImage(FTransparentColor);
}

void TPNGGraphic::ReadImageData() {
    Progress(psStarting, 0, false, FProgressRect, "Transfering...");
    if (ImageFormat() == ppfDevice) ConfigureColorDepth(FColorType, FBitDepth);
    const int bytesPerPixel = FSourceBPP;
    // F is the number of channels, so that the row size below can use the depth itself: 16-bit RGB
    // has 6 bytes per pixel and F = 3.
    const int F = FBitDepth == 16 ? bytesPerPixel / 2 : bytesPerPixel;
    if (FColorType == 3 && !FHavePalette) GraphicErrorFmt(PngGraphicText::InvalidPalette, Png);
    FDirect = false;
    if (FColorType == 4 || (FColorType == 3 && !FTrns.empty())) {
        // Alpha of its own or from the palette's transparency: a 32-bit picture with alpha.
        SetImageFormat(ppf32bit);
        FDirect = true;
    } else if (FColorType == 0 && FBitDepth == 16) {
        // The gamma goes on the whole sample, so the ramp itself is plain.
        FPalette.assign(256, TPicPaletteEntry{});
        for (int i = 0; i < 256; ++i)
            FPalette[std::size_t(i)] = TPicPaletteEntry{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
        FDirect = true;
    }
    // The key needs the configured conversion, and the palette may be altered for it, so both
    // steps stand before the palette is copied into the image.
    if ((FColorType == 0 || FColorType == 2) && !FTrns.empty()) FTransparentColor = KeyColor();
    if (FColorType == 0 && FBitDepth <= 8 && FTransparentColor != PicClNone) SeparateKeyFromPalette();
    if (FHavePalette && ImageFormat() != ppf32bit) SetImagePalette(FPalette);
    // A picture its data cannot fill is refused before anything is allocated for it.
    if (FWidth > 0x7FFFFFFFu || FHeight > 0x7FFFFFFFu || !DataCanFillPicture() ||
        !PrepareImage(ImageFormat(), int(FWidth), int(FHeight)))
        GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    // Highest index of the format, 15 for 4 bits and 255 for 8. A palette picture without alpha is
    // not filled below and keeps index 0, which PrepareImage wrote.
    const int maxIndex = (1 << std::min(8, BitsPerPixel(ImageFormat()))) - 1;
    if (ImageFormat() == ppf32bit)
        FillImage(FBackgroundColor, 0);
    else if (FColorType == 0)
        FillImage(0, FBackgroundIndex >= 0 ? std::min(FBackgroundIndex, maxIndex)
                                           : maxIndex); // white by default
    else if (FColorType != 3)
        FillImage(FBackgroundColor, 0);

    // Samples are rounded up to whole bytes and one byte is added for the filter type: ten 1-bit
    // grey pixels give (10 + 7) / 8 * 1 + 1 = 3.
    const std::int64_t rowSize64 = (std::int64_t(FWidth) * FBitDepth + 7) / 8 * F + 1;
    const int rowSize = int(rowSize64);
    // The two buffers take turns as current and previous row. They start as zeros, because the
    // filters look back one row and the row above the first counts as zero.
    std::vector<std::uint8_t> rows[2] = {std::vector<std::uint8_t>(std::size_t(rowSize), 0),
                                         std::vector<std::uint8_t>(std::size_t(rowSize), 0)};
    int current = 0;
    bool complete = true;
    if (FInterlace == 0) {
        for (std::uint32_t y = 0; y < FHeight && complete; ++y) {
            std::uint8_t* row = rows[current].data();
            std::uint8_t* previous = rows[1 - current].data();
            if (!InflateRow(row, rowSize)) {
                complete = false; // the data ended: the rest stays background
                break;
            }
            // Filters are undone in place before converting, and the restored bytes stay in the
            // buffer as the next row's previous one.
            UnfilterRow(row[0], row + 1, previous + 1, bytesPerPixel, rowSize - 1);
            ConvertPngRow(row + 1, ImageLine(int(y)), 0xFF);
            Progress(psRunning, int(std::int64_t(y) * 100 / FHeight), true, FProgressRect, "");
            FProgressRect.top += 1;
            FProgressRect.bottom += 1;
            current = 1 - current;
        }
    } else {
        for (int pass = 0; pass < 7 && complete; ++pass) {
            // A pass without columns has no bytes in the stream, not even filter types: a picture
            // 4 wide skips index 1, whose first column is 4.
            if (FWidth <= std::uint32_t(ColumnStart[pass])) continue;
            // Columns of the pass, rounded up: width 10 at index 1 gives (10 + 8 - 4 - 1) / 8 = 1,
            // which is column 4 alone.
            const std::int64_t passWidth =
                (std::int64_t(FWidth) + ColumnIncrement[pass] - ColumnStart[pass] - 1) /
                ColumnIncrement[pass];
            const int passRowSize = int((passWidth * FBitDepth + 7) / 8 * F + 1);
            // A pass is filtered as a picture of its own, so its first row must see zeros above it
            // and not the last row of the former pass.
            std::fill(rows[1 - current].begin(), rows[1 - current].end(), 0);
            for (std::uint32_t y = std::uint32_t(RowStart[pass]); y < FHeight;
                 y += std::uint32_t(RowIncrement[pass])) {
                std::uint8_t* row = rows[current].data();
                std::uint8_t* previous = rows[1 - current].data();
                if (!InflateRow(row, passRowSize)) {
                    complete = false;
                    break;
                }
                UnfilterRow(row[0], row + 1, previous + 1, bytesPerPixel, passRowSize - 1);
                ConvertPngRow(row + 1, ImageLine(int(y)), PassMask[pass]);
                if (pass == 6) {
                    Progress(psRunning, int((std::int64_t(y) + 1) * 100 / FHeight), true, FProgressRect, "");
                    FProgressRect.top += 1;
                    FProgressRect.bottom += 1;
                }
                current = 1 - current;
            }
        }
    }
    // Pass the remaining image-data chunks, so that the first other chunk's header is current.
    while (!FEndOfStream && MatchChunk("IDAT")) {
        // Leftover chunks still go through the length and checksum tests, so a damaged one fails
        // the load even when the rows are complete.
        ReadChunkData();
        if (!ReadChunkHeader()) FEndOfStream = true;
    }
}

// Fills Count bytes from as many data chunks as needed, as a row may straddle them, and answers
// false when the data run out first. FIdatSize is the input still unused and carries over to the
// next call.
bool TPNGGraphic::InflateRow(std::uint8_t* Buffer, int Count) {
    std::uint8_t* dest = Buffer;
    while (dest < Buffer + Count) {
        while (FIdatSize == 0) {
            if (FEndOfStream || !MatchChunk("IDAT")) return false;
            // A data chunk cut short by the end of the file ends the image data there.
            if (std::int64_t(FHeader.Length) + 4 > FStream->Size() - FStream->Position()) {
                FEndOfStream = true;
                return false;
            }
            ReadChunkData();
            FCurrentSource = FRawBuffer.data();
            // The size must be taken before the next header is read, as that overwrites FHeader.
            // The data stay in FRawBuffer, which ReadChunkHeader does not touch. Reading ahead
            // tells a later round whether more image data follow.
            FIdatSize = int(FHeader.Length);
            if (!ReadChunkHeader()) FEndOfStream = true;
        }
        FDecoder->DecodeBlock(FCurrentSource, dest, FIdatSize, int(Buffer + Count - dest));
        FIdatSize = int(FDecoder->AvailableInput());
        const int result = FDecoder->ZLibResult();
        if (result == Z_STREAM_END) {
            // The compressed stream may end only together with a row: room left in the row, or
            // input left over, raises.
            if (FDecoder->AvailableOutput() > 0 || FDecoder->AvailableInput() > 0)
                GraphicErrorFmt(PngGraphicText::ExtraData, Png);
            return true;
        }
        if (result != Z_OK) GraphicErrorFmt(PngGraphicText::CompressionError, Png);
    }
    return true;
}

// Works in place from left to right, so Row[i - b] is already restored when it is used. b spans
// one pixel, or one byte for packed depths, and sums wrap at 256: 200 + 100 gives 44.
void TPNGGraphic::UnfilterRow(int Filter, std::uint8_t* Row, const std::uint8_t* Previous, int BytesPerPixel,
                              int Count) {
    const int b = BytesPerPixel;
    switch (Filter) {
    case 1:
        // The first pixel has no left neighbour, which counts as zero, so its bytes stay as they
        // are.
        for (int i = b; i < Count; ++i)
            Row[i] = std::uint8_t(Row[i] + Row[i - b]);
        break;
    case 2:
        for (int i = 0; i < Count; ++i)
            Row[i] = std::uint8_t(Row[i] + Previous[i]);
        break;
    case 3:
        // The sum is formed as int before halving, so 255 on the left and 255 above average to 255
        // without losing the carry.
        for (int i = 0; i < Count; ++i)
            Row[i] = std::uint8_t(Row[i] + (((i >= b ? Row[i - b] : 0) + Previous[i]) >> 1));
        break;
    case 4:
        for (int i = 0; i < Count; ++i)
            Row[i] = std::uint8_t(Row[i] + PngPaethPredictor(i >= b ? Row[i - b] : 0, Previous[i],
                                                             i >= b ? Previous[i - b] : 0));
        break;
    case 0:
        break;
    default:
        // There are five filter types: any other byte means the image data are damaged.
        GraphicErrorFmt(PngGraphicText::InvalidFormat, Png);
    }
}
