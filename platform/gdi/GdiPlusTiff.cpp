// TIFF decoding and encoding for the imaging interface through libtiff. The first image of a file is
// read through libtiff's RGBA interface (every photometric kind, depth and compression libtiff knows);
// pictures are written as 8-bit RGB, or RGBA with unassociated alpha, LZW-compressed.
//
// A file is read only when its strips (or tiles) can fill the picture: libtiff decodes a whole strip into
// a buffer of its own and the picture is made at the header's size, so every strip's decoded size must be
// within what its compression can make of the bytes the file holds for it, and the picture with the
// largest strip within the allowance of those bytes, counted once however many strips share them. Large
// strips of the codings that decode a row at a time are read a band of rows at a time instead
// (ReadInBands), so that a small file of one deep strip takes about its picture's memory, not three times
// as much; PackBits strips there are decoded as one stream a strip (TiffPackBitsRows.h). What a file asks
// for besides its picture (buffers, and the dictionary or window its data declare, TiffCodecMemory.h) is
// held to half the picture's size, or to a fixed amount for a small picture.
#include "platform/gdi/DecodeAllowance.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiPlusObjects.h"
#include "platform/gdi/TiffCodecMemory.h"
#include "platform/gdi/TiffPackBitsRows.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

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
// A file being read is in memory already: libtiff reads its strips and tiles in place. (Told that it may
// not, libtiff reads uncompressed tiles through a road that refuses every tile at the picture's right
// edge.)
int MemoryMap(thandle_t handle, void** base, toff_t* size) {
    auto* m = static_cast<TTiffMemory*>(handle);
    if (m->Bytes || !m->Data) return 0;
    *base = const_cast<BYTE*>(m->Data);
    *size = toff_t(m->Size);
    return 1;
}
void NoUnmap(thandle_t, void*, toff_t) {}

// libtiff reports through these: warnings are dropped, and the first error is kept (when asked for) to
// say what is wrong with a file that cannot be read.
int Quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}
int KeepFirstError(TIFF*, void* firstError, const char*, const char* format, va_list arguments) {
    auto* kept = static_cast<std::string*>(firstError);
    if (kept && kept->empty()) {
        char text[512];
        std::vsnprintf(text, sizeof(text), format, arguments);
        *kept = text;
    }
    return 1;
}

struct TTiffHandle {
    TIFF* Tiff = nullptr;
    ~TTiffHandle() {
        if (Tiff) TIFFClose(Tiff);
    }
};

TIFF* Open(TTiffMemory& memory, const char* mode, std::string* firstError = nullptr) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepFirstError, firstError);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // No single block libtiff asks for may be larger than the largest picture accepted.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(dib_codec::MaxPixels) * 8);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &memory, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                   MemorySize, MemoryMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

constexpr double NominalExpansion = 1 << 20;

// How many decoded bytes one byte of a compression can give at most; 0 for a compression whose output
// has no bound worth the name (or that libtiff reads badly), which is refused. For the codings whose
// flat data are a few dozen bytes whatever the picture (NominalExpansion), it is an allowance, not a
// bound: a strip beyond it is too large to open, not damaged.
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
    case COMPRESSION_LZMA: // the longest match, coded at the cheapest, is some 7,000 bytes a byte
        return 16384;
    case COMPRESSION_ZSTD: // a run-length block of 128 KB takes four bytes
        return 65536;
    case COMPRESSION_WEBP: // a flat picture codes in a few dozen bytes whatever its size (a blank JBIG page
    case COMPRESSION_LERC: // at 600 dpi takes 300 bytes): these three are allowed a megabyte a byte here,
    case COMPRESSION_JBIG: // and the largest picture accepted bounds them
        return NominalExpansion;
    default:
        return 0;
    }
}

const char* CompressionName(std::uint16_t compression) {
    switch (compression) {
    case COMPRESSION_OJPEG:
        return "old-style JPEG";
    case COMPRESSION_NEXT:
        return "NeXT";
    case COMPRESSION_THUNDERSCAN:
        return "ThunderScan";
    case COMPRESSION_PIXARLOG:
        return "PixarLog";
    case COMPRESSION_SGILOG:
    case COMPRESSION_SGILOG24:
        return "SGI LogLuv";
    default:
        return nullptr;
    }
}

// Why a compression is not read, in words for the user.
std::string CompressionNotRead(std::uint16_t compression) {
    const char* name = CompressionName(compression);
    return std::string("The picture is a TIFF file whose compression (") +
           (name ? name : "number " + std::to_string(compression)) + ") this program does not read.";
}

// An alpha whose kind is left unmarked is straight, as the writers that leave it unmarked mean it; libtiff
// takes it as premultiplied in colour pictures and leaves it out of grey ones. Told it is straight, libtiff
// premultiplies colour pictures itself.
void NoteAlphaKind(TIFF* tiff) {
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0 || !kinds) return;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK, samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    if (kinds[0] == EXTRASAMPLE_UNSPECIFIED && (grey ? samples >= 2 : samples >= 4)) {
        std::vector<std::uint16_t> straight(kinds, kinds + count);
        straight[0] = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, count, straight.data());
    }
}

// Grey with alpha of 8 or 16 bits a sample. libtiff's RGBA reading treats these unevenly (a straight
// alpha premultiplied in separate planes but not in contiguous samples, the alpha of 16-bit samples lost
// in tiles or rows stored bottom first), so its put routines are replaced for them: libtiff still walks
// strips, tiles, planes and orientation, and each pixel is made here as libtiff makes an RGBA pixel of
// the same samples (16 bits rounded to 8, a straight alpha premultiplied with rounding).
bool IsGreyWithAlpha(TIFF* tiff) {
    std::uint16_t photometric = 0, samples = 1, bits = 1, count = 0;
    std::uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    return (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) && samples >= 2 &&
           (bits == 8 || bits == 16) && TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) &&
           count >= 1 && kinds && (kinds[0] == EXTRASAMPLE_ASSOCALPHA || kinds[0] == EXTRASAMPLE_UNASSALPHA);
}

template <class TSample> std::uint32_t ToEightBits(TSample v) {
    if constexpr (sizeof(TSample) == 1)
        return v;
    else
        return (std::uint32_t(v) + 128) / 257;
}

// One pixel in libtiff's packing (red in the low byte, alpha in the high one), premultiplied.
template <class TSample> std::uint32_t GreyAlphaPixel(const TIFFRGBAImage* img, TSample grey, TSample alpha) {
    std::uint32_t g = ToEightBits(grey);
    const std::uint32_t a = ToEightBits(alpha);
    if (img->photometric == PHOTOMETRIC_MINISWHITE) g = 255 - g;
    if (img->alpha == EXTRASAMPLE_UNASSALPHA) g = (g * a + 127) / 255;
    return g | g << 8 | g << 16 | a << 24;
}

template <class TSample>
void PutGreyAlphaContig(TIFFRGBAImage* img, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                        std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* pp) {
    const TSample* in = reinterpret_cast<const TSample*>(pp);
    const int samples = img->samplesperpixel;
    for (; h > 0; --h) {
        for (std::uint32_t x = 0; x < w; ++x, in += samples)
            *cp++ = GreyAlphaPixel<TSample>(img, in[0], in[1]);
        cp += toskew;
        in += std::ptrdiff_t(fromskew) * samples;
    }
}

template <class TSample>
void PutGreyAlphaSeparate(TIFFRGBAImage* img, std::uint32_t* cp, std::uint32_t, std::uint32_t,
                          std::uint32_t w, std::uint32_t h, std::int32_t fromskew, std::int32_t toskew,
                          unsigned char* grey, unsigned char*, unsigned char*, unsigned char* alpha) {
    const TSample* g = reinterpret_cast<const TSample*>(grey);
    const TSample* a = reinterpret_cast<const TSample*>(alpha);
    const TSample opaque = TSample(~TSample(0));
    for (; h > 0; --h) {
        for (std::uint32_t x = 0; x < w; ++x)
            *cp++ = GreyAlphaPixel<TSample>(img, *g++, a ? *a++ : opaque);
        cp += toskew;
        g += fromskew;
        if (a) a += fromskew;
    }
}

void PutGreyAlphaOurselves(TIFFRGBAImage& img) {
    const bool wide = img.bitspersample == 16;
    if (img.isContig)
        img.put.contig = wide ? PutGreyAlphaContig<std::uint16_t> : PutGreyAlphaContig<std::uint8_t>;
    else
        img.put.separate = wide ? PutGreyAlphaSeparate<std::uint16_t> : PutGreyAlphaSeparate<std::uint8_t>;
}

// Inks of 16 bits a sample: cyan, magenta, yellow and black. libtiff's RGBA reading makes colours of
// 8-bit inks only, and refuses these without a word; begun as for 8-bit inks, it still walks strips, tiles,
// planes and orientation over the file's own samples, and each pixel is made here as libtiff makes one of
// 8-bit inks (16 bits rounded to 8): what the paper reflects through each ink and the black ink.
bool IsSixteenBitInks(TIFF* tiff) {
    std::uint16_t photometric = 0, samples = 1, bits = 1, inkSet = INKSET_CMYK, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inkSet);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    // libtiff walks separate planes of inks only when there are exactly four.
    return photometric == PHOTOMETRIC_SEPARATED && bits == 16 && inkSet == INKSET_CMYK &&
           (planar == PLANARCONFIG_SEPARATE ? samples == 4 : samples >= 4);
}

std::uint32_t InkPixel(std::uint16_t c, std::uint16_t m, std::uint16_t y, std::uint16_t black) {
    const std::uint32_t k = 255 - ToEightBits(black);
    const std::uint32_t r = k * (255 - ToEightBits(c)) / 255, g = k * (255 - ToEightBits(m)) / 255,
                        b = k * (255 - ToEightBits(y)) / 255;
    return r | g << 8 | b << 16 | 0xFFu << 24;
}

void PutInksContig(TIFFRGBAImage* img, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                   std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* pp) {
    const std::uint16_t* in = reinterpret_cast<const std::uint16_t*>(pp);
    const int samples = img->samplesperpixel;
    for (; h > 0; --h) {
        for (std::uint32_t x = 0; x < w; ++x, in += samples)
            *cp++ = InkPixel(in[0], in[1], in[2], in[3]);
        cp += toskew;
        in += std::ptrdiff_t(fromskew) * samples;
    }
}

void PutInksSeparate(TIFFRGBAImage*, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                     std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* c,
                     unsigned char* m, unsigned char* y, unsigned char* k) {
    const auto* cs = reinterpret_cast<const std::uint16_t*>(c);
    const auto* ms = reinterpret_cast<const std::uint16_t*>(m);
    const auto* ys = reinterpret_cast<const std::uint16_t*>(y);
    const auto* ks = reinterpret_cast<const std::uint16_t*>(k);
    for (; h > 0; --h) {
        for (std::uint32_t x = 0; x < w; ++x)
            *cp++ = InkPixel(*cs++, *ms++, *ys++, ks ? *ks++ : 0);
        cp += toskew;
        cs += fromskew, ms += fromskew, ys += fromskew;
        if (ks) ks += fromskew;
    }
}

// Begins libtiff's RGBA reading; 16-bit inks are begun as 8-bit ones and then read by our own put
// routines over their true samples. The reason libtiff gives for a picture it cannot begin lands in
// Message.
bool BeginRgba(TIFFRGBAImage& img, TIFF* tiff, char (&message)[1024]) {
    if (!IsSixteenBitInks(tiff)) return TIFFRGBAImageBegin(&img, tiff, 1, message) != 0;
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    const bool begun = TIFFRGBAImageBegin(&img, tiff, 1, message) != 0;
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    if (!begun) return false;
    img.bitspersample = 16;
    if (img.isContig)
        img.put.contig = PutInksContig;
    else
        img.put.separate = PutInksSeparate;
    return true;
}

// libtiff's RGBA reading of the first image, ended when it goes.
struct TRgbaReading {
    TIFFRGBAImage Img;
    bool Begun = false;
    ~TRgbaReading() {
        if (Begun) TIFFRGBAImageEnd(&Img);
    }
};

// The first image in libtiff's packing, top row first; the first error libtiff reported lands in its
// handler.
bool ReadRgba(TRgbaReading& reading, TIFF* tiff, std::uint32_t width, std::uint32_t height,
              std::uint32_t* raster) {
    reading.Img.req_orientation = ORIENTATION_TOPLEFT;
    if (IsGreyWithAlpha(tiff)) PutGreyAlphaOurselves(reading.Img);
    return TIFFRGBAImageGet(&reading.Img, raster, width, height) != 0;
}

// What the strips (or tiles) of the current directory hold and make: whether each can be filled by the
// bytes the file holds for it, the bytes they read in all (each counted once: several strips may point at
// the same bytes, and decode them again each time), what they decode to in all and what those bytes can
// make at most, and the largest buffer libtiff decodes one into (a strip of every plane at once where the
// planes are separate).
struct TStripData {
    bool CanFill = false;
    bool BeyondAllowance = false; // a strip more than a coding of no real bound is allowed to make
    std::int64_t DistinctBytes = 0;
    double DecodedBytes = 0;
    double CanMake = 0;
    std::int64_t LargestDecoded = 0;
};

// The bytes a set of ranges covers, each byte once.
std::int64_t CoveredBytes(std::vector<std::pair<std::uint64_t, std::uint64_t>>& ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::int64_t covered = 0;
    std::uint64_t reached = 0;
    for (const auto& [begin, end] : ranges) {
        const std::uint64_t from = std::max(begin, reached);
        if (end > from) covered += std::int64_t(end - from);
        reached = std::max(reached, end);
    }
    return covered;
}

TStripData ReadStripData(TIFF* tiff, std::size_t fileSize, std::uint32_t height) {
    TStripData strips;
    std::uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const double ratio = MaxExpansion(compression, std::int64_t(TIFFScanlineSize64(tiff)));
    if (ratio <= 0) return strips;
    const bool tiled = TIFFIsTiled(tiff) != 0;
    const std::uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    if (count == 0) return strips;
    std::uint32_t rowsPerStrip = height;
    if (!tiled) TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
    const std::uint32_t stripsPerPlane = (height + rowsPerStrip - 1) / rowsPerStrip;
    const std::int64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    ranges.reserve(count);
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
        if (double(decoded) > double(present) * ratio) {
            strips.BeyondAllowance = ratio == NominalExpansion && present > 0;
            return strips;
        }
        if (present > 0) ranges.emplace_back(offset, offset + present);
        strips.DecodedBytes += double(decoded);
        strips.LargestDecoded = std::max(strips.LargestDecoded, decoded * planes);
    }
    strips.DistinctBytes = CoveredBytes(ranges);
    strips.CanMake = double(strips.DistinctBytes) * ratio;
    strips.CanFill = true;
    return strips;
}

// A band of rows read at a time, in bytes (at least a row).
constexpr std::int64_t BandBytes = std::int64_t(1) << 20;
// Strips up to this size go through libtiff's own reading, a whole strip at a time.
constexpr std::int64_t WholeStripBytes = std::int64_t(4) << 20;

// Whether the codings decode a strip row by row into the caller's rows: the others (JBIG) decode a
// whole strip at once. LERC and WebP do too, into a buffer of their own, which they then hand out by rows.
bool DecodesByRows(std::uint16_t compression) {
    switch (compression) {
    case COMPRESSION_NONE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_JPEG:
    case COMPRESSION_LZMA:
    case COMPRESSION_ZSTD:
    case COMPRESSION_LERC:
    case COMPRESSION_WEBP:
        return true;
    default:
        return false;
    }
}

bool KeepsAWholeStrip(std::uint16_t compression) {
    return compression == COMPRESSION_LERC || compression == COMPRESSION_WEBP;
}

// Whether the strips are read in bands (ReadInBands): strips, not tiles, larger than libtiff's whole-strip
// reading is left, of a coding that decodes by rows, whose rows are rows of pixels (not the pairs or
// quadruples of rows of subsampled YCbCr samples; JPEG hands those out as colours) and, in planes, not
// JPEG (whose planes libtiff decodes together).
bool ReadsInBands(TIFF* tiff, std::int64_t largestStrip) {
    std::uint16_t compression = COMPRESSION_NONE, photometric = 0, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    return !TIFFIsTiled(tiff) && largestStrip > WholeStripBytes && DecodesByRows(compression) &&
           (photometric != PHOTOMETRIC_YCBCR || compression == COMPRESSION_JPEG) &&
           (planar == PLANARCONFIG_CONTIG || compression != COMPRESSION_JPEG);
}

// How libtiff's reading turns a picture stored in Orientation into one top row first: the rows in reverse,
// each row in reverse, or both (as its own strip reading does; the orientations that swap rows and
// columns are read as their unswapped twins).
struct TFlips {
    bool Vertically = false, Horizontally = false;
};
TFlips FlipsToTopLeft(std::uint16_t orientation) {
    switch (orientation) {
    case ORIENTATION_TOPRIGHT:
    case ORIENTATION_RIGHTTOP:
        return {false, true};
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_RIGHTBOT:
        return {true, true};
    case ORIENTATION_BOTLEFT:
    case ORIENTATION_LEFTBOT:
        return {true, false};
    default:
        return {false, false};
    }
}

// The first image read a band of rows at a time into Raster, top row first, libtiff's RGBA reading begun
// (its put routines make the pixels): each plane's rows come through a handle of its own, which reads its
// plane's strips in order as their coding decodes them. The first error libtiff reported lands in the
// main handle's error handler.
bool ReadInBands(TRgbaReading& reading, TIFF* tiff, const std::vector<BYTE>& data, std::uint32_t width,
                 std::uint32_t height, std::uint32_t* raster) {
    TIFFRGBAImage& img = reading.Img;
    img.req_orientation = ORIENTATION_TOPLEFT;
    if (IsGreyWithAlpha(tiff)) PutGreyAlphaOurselves(img);
    if (img.isContig ? img.put.contig == nullptr : img.put.separate == nullptr) return false;
    // The samples each plane holds: every one where they are contiguous; else as libtiff's reading of
    // planes takes them, the colour channels and then the alpha (or the black ink) when there is one.
    std::vector<std::uint16_t> samples{0};
    const bool grey = img.photometric == PHOTOMETRIC_MINISWHITE ||
                      img.photometric == PHOTOMETRIC_MINISBLACK || img.photometric == PHOTOMETRIC_PALETTE;
    const std::uint16_t colours = grey ? 1 : 3;
    if (!img.isContig) {
        if (!grey) samples = {0, 1, 2};
        if (img.alpha) samples.push_back(colours);
    }
    std::vector<TTiffMemory> memories(samples.size());
    std::vector<TTiffHandle> handles(samples.size());
    std::vector<TIFF*> planes{tiff};
    for (std::size_t p = 1; p < samples.size(); ++p) {
        memories[p].Data = data.data();
        memories[p].Size = data.size();
        if (!(handles[p].Tiff = Open(memories[p], "r"))) return false;
        planes.push_back(handles[p].Tiff);
    }
    const tmsize_t scanline = TIFFScanlineSize(tiff);
    if (scanline <= 0) return false;
    // PackBits runs may cross row ends: each plane's rows come from its strips' one stream.
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    std::vector<std::unique_ptr<TTiffPackBitsRows>> packBits;
    if (compression == COMPRESSION_PACKBITS)
        for (const std::uint16_t sample : samples)
            packBits.push_back(std::make_unique<TTiffPackBitsRows>(tiff, data, sample));
    const std::uint32_t bandRows = std::uint32_t(std::clamp<std::int64_t>(BandBytes / scanline, 1, height));
    std::vector<std::vector<unsigned char>> bands(
        samples.size(), std::vector<unsigned char>(std::size_t(scanline) * bandRows));
    const TFlips flips = FlipsToTopLeft(img.orientation);
    const std::int32_t toskew = flips.Vertically ? -std::int32_t(2 * width) : 0;
    for (std::uint32_t row = 0; row < height; row += bandRows) {
        const std::uint32_t rows = std::min(bandRows, height - row);
        for (std::size_t p = 0; p < samples.size(); ++p)
            for (std::uint32_t r = 0; r < rows; ++r) {
                unsigned char* to = bands[p].data() + std::size_t(scanline) * r;
                if (!(packBits.empty() ? TIFFReadScanline(planes[p], to, row + r, samples[p]) >= 0
                                       : packBits[p]->Read(to, row + r)))
                    return false;
            }
        const std::uint32_t y = flips.Vertically ? height - 1 - row : row;
        std::uint32_t* to = raster + std::size_t(y) * width;
        if (img.isContig) {
            img.put.contig(&img, to, 0, y, width, rows, 0, toskew, bands[0].data());
        } else {
            unsigned char* colour = bands[0].data();
            img.put.separate(&img, to, 0, y, width, rows, 0, toskew, colour, grey ? colour : bands[1].data(),
                             grey ? colour : bands[2].data(), img.alpha ? bands.back().data() : nullptr);
        }
    }
    if (flips.Horizontally)
        for (std::uint32_t y = 0; y < height; ++y)
            std::reverse(raster + std::size_t(y) * width, raster + std::size_t(y + 1) * width);
    return true;
}

// JBIG data start with a header of their own whose sizes the JBIG library makes its planes by, whatever
// the TIFF directory says: every strip's must describe one plane of the picture's width and no more rows
// than the picture has. (libtiff hands the library the strip's bytes with the bits of each byte reversed
// unless the fill order is least significant bit first.)
bool JbigHeadersFit(TIFF* tiff, const std::vector<BYTE>& data, std::uint32_t width, std::uint32_t height) {
    auto fits = [&](std::size_t header, bool reversed) {
        auto byte = [&](std::size_t at) {
            std::uint8_t b = data[header + at];
            if (reversed) {
                b = std::uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
                b = std::uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
                b = std::uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
            }
            return std::uint32_t(b);
        };
        auto be32 = [&](std::size_t at) {
            return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        };
        const std::uint32_t planes = byte(2), columns = be32(4), rows = be32(8);
        return planes == 1 && columns == width && rows > 0 && rows <= height;
    };
    std::uint16_t fillOrder = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);
    const std::uint32_t strips = TIFFNumberOfStrips(tiff);
    for (std::uint32_t i = 0; i < strips; ++i) {
        const std::uint64_t at = TIFFGetStrileOffset(tiff, i);
        if (at > data.size() || data.size() - at < 20) return false;
        if (!fits(std::size_t(at), fillOrder != FILLORDER_LSB2MSB)) return false;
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

// libtiff's words as a sentence of a refusal, or Otherwise where libtiff said nothing.
std::string Detail(std::string said, const char* otherwise) {
    while (!said.empty() && (said.back() == '.' || said.back() == ' ' || said.back() == '\n'))
        said.pop_back();
    return said.empty() ? otherwise : said + ".";
}

} // namespace

TGpBitmapImpl* DecodeTiff(const std::vector<BYTE>& data, GpStatus& status) {
    constexpr const char* Damaged = "The picture file is damaged: ";
    TTiffMemory memory;
    memory.Data = data.data();
    memory.Size = data.size();
    std::string firstError;
    TTiffHandle handle;
    handle.Tiff = Open(memory, "r", &firstError);
    status = GenericError;
    if (!handle.Tiff)
        return Refused(status, GenericError, Damaged + Detail(firstError, "its header cannot be read."));
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(handle.Tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(handle.Tiff, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0)
        return Refused(status, GenericError, std::string(Damaged) + "it gives the picture no size.");
    if (std::int64_t(width) * height > dib_codec::MaxPixels ||
        width > std::uint32_t(dib_codec::MaxDimension) || height > std::uint32_t(dib_codec::MaxDimension))
        return Refused(status, OutOfMemory,
                       "The picture is too large to open: " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels.");
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(handle.Tiff, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsCODECConfigured(compression) || MaxExpansion(compression, 1) <= 0)
        return Refused(status, GenericError, CompressionNotRead(compression));
    const TStripData strips = ReadStripData(handle.Tiff, data.size(), height);
    if (strips.BeyondAllowance)
        return Refused(status, OutOfMemory, decode_allowance::TooLargeForItsData(width, height, data.size()));
    if (!strips.CanFill ||
        (compression == COMPRESSION_JBIG && !JbigHeadersFit(handle.Tiff, data, width, height)))
        return Refused(status, GenericError, std::string(Damaged) + "its data end before the picture does.");
    // The picture and the largest strip libtiff decodes at once (or a band of rows of each plane, and the
    // strip a coding keeps whole of its own), against what the strips' bytes can make.
    const bool inBands = ReadsInBands(handle.Tiff, strips.LargestDecoded);
    const std::int64_t buffers =
        inBands ? BandBytes * 4 + (KeepsAWholeStrip(compression) ? strips.LargestDecoded : 0)
                : strips.LargestDecoded;
    const std::int64_t picture = std::int64_t(width) * height * 4;
    if (!decode_allowance::Allows(picture + buffers, strips.DecodedBytes, strips.CanMake))
        return Refused(status, OutOfMemory,
                       decode_allowance::TooLargeForItsData(width, height, strips.DistinctBytes));
    // Besides the picture, its decoding may take half as much again (or what any file may take, for a small
    // one): the buffers and what the coding's library takes of its own, as the data declare it.
    const std::int64_t besides = buffers + TiffCodecMemory(handle.Tiff, data);
    if (besides > std::max(picture / 2, decode_allowance::BaseBytes))
        return Refused(status, OutOfMemory,
                       "The picture is too large to open: " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels whose data ask for " +
                           std::to_string((besides + (1 << 20) - 1) >> 20) +
                           " MB besides the picture to decode.");
    NoteAlphaKind(handle.Tiff);
    char message[1024] = "";
    TRgbaReading reading;
    if (!TIFFRGBAImageOK(handle.Tiff, message) ||
        !(reading.Begun = BeginRgba(reading.Img, handle.Tiff, message)))
        return Refused(status, GenericError,
                       std::string("The picture is a kind of TIFF this program does not read: ") +
                           Detail(message, "libtiff cannot make colours of its samples."));
    std::shared_ptr<TSurface> surface = NewDecodedSurface(int(width), int(height), status);
    if (!surface) return nullptr;
    // Red, green, blue, alpha bytes, premultiplied.
    firstError.clear();
    if (!(inBands ? ReadInBands(reading, handle.Tiff, data, width, height, surface->Pixels())
                  : ReadRgba(reading, handle.Tiff, width, height, surface->Pixels())))
        return Refused(status, GenericError, Damaged + Detail(firstError, "its image data do not decode."));
    bool alpha = false;
    for (int y = 0; y < int(height); ++y) {
        std::uint32_t* row = surface->Row(y);
        for (int x = 0; x < int(width); ++x) {
            std::uint32_t p = (row[x] & 0xFF00FF00u) | ((row[x] & 0xFF) << 16) | ((row[x] >> 16) & 0xFF);
            const std::uint32_t a = p >> 24;
            alpha = alpha || a != 0xFF;
            // A file's premultiplied colour above its alpha is cut to it, as every pixel here must be.
            if (a != 0xFF)
                p = a << 24 | std::min((p >> 16) & 0xFF, a) << 16 | std::min((p >> 8) & 0xFF, a) << 8 |
                    std::min(p & 0xFF, a);
            row[x] = p;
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
