// TIFF and GIF through the GDI+ stand-in: files of every colour kind (made by ImageMagick: RGB, RGBA with
// unassociated alpha, grey, palette, 1-bit fax, 16-bit, tiled, JPEG-compressed; global palettes,
// transparency, interlacing, two colours) read as the libraries' own tools read them (tiff2rgba, gif2rgb);
// pictures written by the stand-in read back by those tools to the pixels saved; and small hostile files
// refused without the memory they claim.
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiRender.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"
#include "tests/gdi/GdiPlusTestFiles.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>
#include <lzma.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace gdiplus_tiff_gif_test {

struct TPicture {
    UINT Width = 0, Height = 0;
    std::vector<ARGB> Pixels; // premultiplied
};

GpStatus LoadPicture(const std::string& bytes, TPicture* picture = nullptr) {
    GpImage* image = nullptr;
    const GpStatus status = gdiplus_test_files::LoadFromBytes(bytes, image);
    if (image && picture) {
        GdipGetImageWidth(image, &picture->Width);
        GdipGetImageHeight(image, &picture->Height);
        picture->Pixels = gdiplus_test_files::PremultipliedPixels(image, picture->Width, picture->Height);
    }
    if (image) GdipDisposeImage(image);
    return status;
}

std::string Save(const TPicture& picture, const GUID& format) {
    GpBitmap* bitmap = nullptr;
    std::vector<ARGB> pixels = picture.Pixels;
    EXPECT_EQ(GdipCreateBitmapFromScan0(INT(picture.Width), INT(picture.Height), INT(picture.Width * 4),
                                        PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.data()),
                                        &bitmap),
              Ok);
    UINT count = 0, size = 0;
    GdipGetImageEncodersSize(&count, &size);
    std::vector<char> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GdipGetImageEncoders(count, size, codecs);
    TMemoryStream memory;
    IStream* stream = new TStreamAdapter(&memory);
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].FormatID == format) {
            EXPECT_EQ(GdipSaveImageToStream(bitmap, stream, &codecs[i].Clsid, nullptr), Ok);
        }
    }
    stream->Release();
    GdipDisposeImage(bitmap);
    return std::string(static_cast<const char*>(memory.Memory()), std::size_t(memory.Size()));
}

std::string TiffGifFixture(const std::string& name) {
    return ReadFileBytes(std::string(OLVA_TEST_DATA_DIR) + "/" + name).value_or("");
}

bool HasTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Scratch(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/tiff-gif-" + std::to_string(::getpid()) + "-" + name;
}

// libtiff's own reading: tiff2rgba turns the file into plain premultiplied RGBA rows, read here as bytes.
bool ReadWithTiff2rgba(const std::string& file, TPicture& out) {
    const std::string in = Scratch("in.tif"), converted = Scratch("rgba.tif");
    WriteFileAtomically(in, file);
    if (std::system(("tiff2rgba -c none '" + in + "' '" + converted + "'").c_str()) != 0) return false;
    TIFF* tiff = TIFFOpen(converted.c_str(), "r");
    if (!tiff) return false;
    std::uint32_t w = 0, h = 0;
    std::uint16_t samples = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    out.Width = w;
    out.Height = h;
    out.Pixels.clear();
    std::vector<std::uint8_t> row(std::size_t(TIFFScanlineSize(tiff)));
    for (std::uint32_t y = 0; y < h; ++y) {
        TIFFReadScanline(tiff, row.data(), y, 0);
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row.data() + std::size_t(x) * samples;
            const ARGB a = samples == 4 ? p[3] : 255;
            out.Pixels.push_back((a << 24) | (ARGB(p[0]) << 16) | (ARGB(p[1]) << 8) | p[2]);
        }
    }
    TIFFClose(tiff);
    std::remove(in.c_str());
    std::remove(converted.c_str());
    return true;
}

// giflib's own reading: gif2rgb writes the screen's colours (transparency not applied) as RGB triplets.
bool ReadWithGif2rgb(const std::string& file, std::vector<std::uint8_t>& rgb) {
    const std::string in = Scratch("in.gif"), converted = Scratch("out.rgb");
    WriteFileAtomically(in, file);
    if (std::system(("gif2rgb -1 -o '" + converted + "' '" + in + "'").c_str()) != 0) return false;
    const std::string bytes = ReadFileBytes(converted).value_or("");
    rgb.assign(bytes.begin(), bytes.end());
    std::remove(in.c_str());
    std::remove(converted.c_str());
    return true;
}

// Our opaque pixels against gif2rgb's colours; transparent pixels must be fully transparent.
void ExpectSameAsGif2rgb(const TPicture& ours, const std::vector<std::uint8_t>& rgb) {
    ASSERT_EQ(rgb.size(), std::size_t(ours.Width) * ours.Height * 3);
    for (std::size_t i = 0; i < ours.Pixels.size(); ++i) {
        const ARGB p = ours.Pixels[i];
        if ((p >> 24) == 0) continue; // the transparent entry: gif2rgb shows its colour
        ASSERT_EQ(p >> 24, 0xFFu) << i;
        ASSERT_EQ(p & 0xFFFFFF, (ARGB(rgb[3 * i]) << 16) | (ARGB(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2]) << i;
    }
}

const char* const TiffFixtures[] = {
    "rgb-lzw.tif", "rgba-deflate.tif", "grey-packbits.tif", "palette.tif", "bilevel-g4.tif", "rgb16.tif",
    "tiled.tif", "jpeg.tif",
    // Uncompressed tiles of 16 x 16 (from tiffcp and from ImageMagick) and one tile larger than the picture.
    "tiled-16.tif", "tiled-magick.tif", "tiled-larger.tif",
    // Every further compression libtiff reads.
    "rgba-lzma.tif", "rgba-zstd.tif", "rgba-webp.tif", "rgba-lerc.tif", "bilevel-jbig.tif"};

bool IsLossy(const std::string& name) {
    return name == "jpeg.tif" || name == "rgba-webp.tif";
}
const char* const GifFixtures[] = {"palette.gif", "transparent.gif", "interlaced.gif", "two-colour.gif"};

// Little-endian TIFF of one strip: a header, an 8-bit RGB directory claiming Width x Height, and the
// strip's bytes.
std::string Tiff(std::uint32_t width, std::uint32_t height, std::uint16_t compression,
                 const std::string& strip, std::uint32_t claimedStripBytes) {
    std::string out = std::string("II*\0", 4);
    auto put16 = [&](std::uint16_t v) { out += char(v & 0xFF), out += char(v >> 8); };
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    put32(8);
    const std::uint16_t entries = 9;
    const std::uint32_t stripAt = 8 + 2 + entries * 12 + 4 + 6;
    put16(entries);
    auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        put16(tag), put16(type), put32(count);
        if (type == 3 && count == 1)
            put16(std::uint16_t(value)), put16(0);
        else
            put32(value);
    };
    entry(256, 4, 1, width);
    entry(257, 4, 1, height);
    entry(258, 3, 3, stripAt - 6); // bits per sample, three shorts of 8 just before the strip
    entry(259, 3, 1, compression);
    entry(262, 3, 1, 2);
    entry(273, 4, 1, stripAt);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, height);
    entry(279, 4, 1, claimedStripBytes);
    put32(0);
    put16(8), put16(8), put16(8);
    return out + strip;
}

// A GIF of a Width x Height screen with one image of the given size and LZW data.
std::string Gif(std::uint16_t screenW, std::uint16_t screenH, std::uint16_t w, std::uint16_t h,
                const std::string& lzw) {
    std::string out = "GIF89a";
    auto put16 = [&](std::uint16_t v) { out += char(v & 0xFF), out += char(v >> 8); };
    put16(screenW), put16(screenH);
    out += char(0x80), out += '\0', out += '\0'; // a global table of 2 colours
    out += std::string("\0\0\0\xFF\xFF\xFF", 6);
    out += ',';
    put16(0), put16(0), put16(w), put16(h);
    out += '\0';
    out += char(2); // code size
    for (std::size_t at = 0; at < lzw.size(); at += 255) {
        const std::string block = lzw.substr(at, 255);
        out += char(block.size()) + block;
    }
    return out + std::string("\0;", 2);
}

// The peak of the process's address space (VmPeak), in bytes.
std::size_t PeakAddressSpace() {
    std::size_t kilobytes = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof(line), f))
            if (std::strncmp(line, "VmPeak:", 7) == 0) kilobytes = std::size_t(std::atoll(line + 7));
        std::fclose(f);
    }
    return kilobytes * 1024;
}

// True when Work returns true in a child whose address space never grew by more than Extra bytes, with
// no limit set: a decoder that allocates a large picture (with calloc or mmap as much as with malloc) and
// then fails is caught, where a ceiling would only make its allocation fail.
bool WithinPeak(std::size_t Extra, const std::function<bool()>& Work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const std::size_t before = PeakAddressSpace();
        const bool ok = Work();
        ::_exit(ok && PeakAddressSpace() <= before + Extra ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What every picture written here with libtiff starts with: its size, its samples and what they are, how
// they lie and how they are coded.
struct TTiffHead {
    std::uint32_t Width, Height;
    int Bits, Samples, Photometric, Planar, Compression;
};

// A TIFF file that libtiff writes at a scratch path, its head's fields set; `Bytes` closes it and gives
// the file (empty when it could not be opened or a write failed), which is then removed.
class TTiffWriter {
public:
    TTiffWriter(const std::string& AName, const TTiffHead& AHead)
        : FPath(Scratch(AName)), FTiff(TIFFOpen(FPath.c_str(), "w")) {
        if (!FTiff) return;
        TIFFSetField(FTiff, TIFFTAG_IMAGEWIDTH, AHead.Width);
        TIFFSetField(FTiff, TIFFTAG_IMAGELENGTH, AHead.Height);
        TIFFSetField(FTiff, TIFFTAG_BITSPERSAMPLE, AHead.Bits);
        TIFFSetField(FTiff, TIFFTAG_SAMPLESPERPIXEL, AHead.Samples);
        TIFFSetField(FTiff, TIFFTAG_PHOTOMETRIC, AHead.Photometric);
        TIFFSetField(FTiff, TIFFTAG_PLANARCONFIG, AHead.Planar);
        TIFFSetField(FTiff, TIFFTAG_COMPRESSION, AHead.Compression);
    }
    ~TTiffWriter() { Close(); }
    TTiffWriter(const TTiffWriter&) = delete;
    TTiffWriter& operator=(const TTiffWriter&) = delete;

    TIFF* Tiff() const { return FTiff; }
    std::string Bytes(bool AWritten) {
        if (!FTiff) return "";
        TIFFClose(FTiff);
        FTiff = nullptr;
        const std::string file = AWritten ? ReadFileBytes(FPath).value_or("") : "";
        Close();
        return file;
    }

private:
    void Close() {
        if (FTiff) TIFFClose(FTiff);
        FTiff = nullptr;
        std::remove(FPath.c_str());
    }
    std::string FPath;
    TIFF* FTiff;
};

// A layout of grey with alpha: planes, strips or tiles, the row stored first, bits a sample, alpha kind.
struct TGreyAlphaLayout {
    bool Separate = false, Tiled = false, BottomUp = false;
    int Bits = 8;
    bool Associated = false;
};

std::string Describe(const TGreyAlphaLayout& l) {
    return std::string(l.Separate ? "separate" : "contiguous") + (l.Tiled ? " tiles" : " strips") +
           (l.BottomUp ? " bottom-up " : " top-down ") + std::to_string(l.Bits) + "-bit " +
           (l.Associated ? "associated" : "unassociated");
}

// A 40 x 30 grey picture with alpha in Layout, written by libtiff; as RGBA (the grey in every colour) in
// contiguous strips stored in the same order when AsRgba. Greys and alphas run through every level, with
// clear and opaque areas; 16-bit samples carry low bytes of their own; associated samples are the grey
// premultiplied.
std::string GreyAlphaTiff(const TGreyAlphaLayout& Layout, bool AsRgba) {
    constexpr std::uint32_t W = 40, H = 30, Tile = 16;
    const int colours = AsRgba ? 3 : 1, samples = colours + 1;
    const bool separate = Layout.Separate && !AsRgba, tiled = Layout.Tiled && !AsRgba;
    TTiffWriter writer(AsRgba ? "twin.tif" : "grey-alpha-layout.tif",
                       {W, H, Layout.Bits, samples, AsRgba ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK,
                        separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG, COMPRESSION_DEFLATE});
    TIFF* tiff = writer.Tiff();
    if (!tiff) return "";
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, Layout.BottomUp ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT);
    const std::uint16_t kind[1] = {
        std::uint16_t(Layout.Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA)};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kind);
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, Tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, Tile);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 7u);
    }
    // Sample s (0 grey or a colour, the last alpha) of the pixel stored at x, y.
    auto sample = [&](std::uint32_t x, std::uint32_t y, int s) -> std::uint32_t {
        const std::uint32_t grey = (x * 7 + y * 11) % 256, alpha = x < 4     ? 0
                                                                   : x >= 36 ? 255
                                                                             : (x * 29 + y * 13) % 256;
        const std::uint32_t alpha16 = alpha << 8 | (x * 13 + y * 5) % 256,
                            grey16 = grey << 8 | (x * 3 + y * 17) % 256;
        if (Layout.Bits == 16)
            return s == colours ? alpha16 : Layout.Associated ? (grey16 * alpha16 + 32767) / 65535 : grey16;
        const std::uint32_t v = s == colours ? alpha : Layout.Associated ? (grey * alpha + 127) / 255 : grey;
        return v;
    };
    const int bytes = Layout.Bits / 8;
    auto put = [&](std::vector<std::uint8_t>& buffer, std::size_t at, std::uint32_t v) {
        if (bytes == 1)
            buffer[at] = std::uint8_t(v);
        else
            std::memcpy(&buffer[at * 2], &v, 2); // the machine's order, as libtiff expects it
    };
    bool ok = true;
    for (int plane = 0; plane < (separate ? samples : 1); ++plane) {
        const int perPixel = separate ? 1 : samples;
        if (tiled) {
            std::vector<std::uint8_t> buffer(std::size_t(TIFFTileSize(tiff)));
            for (std::uint32_t ty = 0; ty < H; ty += Tile)
                for (std::uint32_t tx = 0; tx < W; tx += Tile) {
                    std::fill(buffer.begin(), buffer.end(), 0);
                    for (std::uint32_t y = ty; y < std::min(H, ty + Tile); ++y)
                        for (std::uint32_t x = tx; x < std::min(W, tx + Tile); ++x)
                            for (int s = 0; s < perPixel; ++s)
                                put(buffer,
                                    ((y - ty) * Tile + (x - tx)) * std::size_t(perPixel) + std::size_t(s),
                                    sample(x, y, separate ? plane : s));
                    ok = ok && TIFFWriteTile(tiff, buffer.data(), tx, ty, 0, std::uint16_t(plane)) > 0;
                }
        } else {
            std::vector<std::uint8_t> buffer(std::size_t(TIFFScanlineSize(tiff)));
            for (std::uint32_t y = 0; y < H; ++y) {
                for (std::uint32_t x = 0; x < W; ++x)
                    for (int s = 0; s < perPixel; ++s) {
                        const int which = separate ? plane : s;
                        put(buffer, x * std::size_t(perPixel) + std::size_t(s),
                            sample(x, y,
                                   AsRgba && which < colours ? 0
                                   : which == colours        ? colours
                                                             : which));
                    }
                ok = ok && TIFFWriteScanline(tiff, buffer.data(), y, std::uint16_t(plane)) >= 0;
            }
        }
    }
    return writer.Bytes(ok);
}

// A flat picture of W x H written by libtiff in strips of RowsPerStrip rows: 8-bit mid-grey RGB, or 1-bit
// white when Bilevel. Rows go through libtiff one at a time (JBIG, which codes whole strips, takes each
// strip at once), so that no picture is held here.
std::string FlatTiff(std::uint32_t W, std::uint32_t H, std::uint16_t Compression, std::uint32_t RowsPerStrip,
                     bool Bilevel) {
    TTiffWriter writer("flat.tif", {W, H, Bilevel ? 1 : 8, Bilevel ? 1 : 3,
                                    Bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG,
                                    Compression});
    TIFF* tiff = writer.Tiff();
    if (!tiff) return "";
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, RowsPerStrip);
    bool ok = true;
    const std::size_t line = std::size_t(TIFFScanlineSize(tiff));
    if (Compression == COMPRESSION_JBIG) {
        for (std::uint32_t first = 0; first < H && ok; first += RowsPerStrip) {
            const std::uint32_t rows = std::min(RowsPerStrip, H - first);
            std::vector<std::uint8_t> strip(line * rows, 0);
            ok = TIFFWriteEncodedStrip(tiff, first / RowsPerStrip, strip.data(), tmsize_t(strip.size())) >= 0;
        }
    } else {
        std::vector<std::uint8_t> row(line, Bilevel ? 0 : 0x80);
        for (std::uint32_t y = 0; y < H && ok; ++y)
            ok = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
    }
    return writer.Bytes(ok);
}

// A file of Width x Rows x Strips whose Strips strips all point at the one strip of Single, a file of
// Width x Rows (little-endian, as libtiff writes here): its directory is copied with the picture's height,
// the rows a strip and the strips' offsets and sizes made for the taller picture, and put after its data.
std::string SharedStripTiff(const std::string& single, std::uint32_t strips) {
    auto get16 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(single[at]) | std::uint8_t(single[at + 1]) << 8);
    };
    auto get32 = [&](std::size_t at) { return get16(at) | get16(at + 2) << 16; };
    if (single.size() < 8 || single.compare(0, 4, std::string("II*\0", 4)) != 0) return "";
    const std::uint32_t directory = get32(4);
    const std::uint32_t entries = get16(directory);
    std::uint32_t stripAt = 0, stripBytes = 0, rows = 0;
    std::vector<std::string> kept; // every other entry, as it is (its values stay where they are)
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = directory + 2 + 12 * i;
        const std::uint32_t tag = get16(at), type = get16(at + 2), count = get32(at + 4);
        const std::uint32_t value = type == 3 && count == 1 ? get16(at + 8) : get32(at + 8);
        if (tag == 257)
            rows = value;
        else if (tag == 273)
            stripAt = value;
        else if (tag == 279)
            stripBytes = value;
        else if (tag != 278)
            kept.push_back(single.substr(at, 12));
        if ((tag == 273 || tag == 279) && count != 1) return "";
    }
    std::string out = single;
    auto put16 = [&](std::uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    if (out.size() & 1) out += '\0';
    const std::uint32_t offsetsAt = std::uint32_t(out.size());
    for (std::uint32_t i = 0; i < strips; ++i)
        put32(stripAt);
    const std::uint32_t sizesAt = std::uint32_t(out.size());
    for (std::uint32_t i = 0; i < strips; ++i)
        put32(stripBytes);
    const std::uint32_t newDirectory = std::uint32_t(out.size());
    auto entry = [&](std::uint32_t tag, std::uint32_t count, std::uint32_t value) {
        std::string e;
        e += char(tag & 0xFF), e += char(tag >> 8), e += char(4), e += '\0';
        for (std::uint32_t v : {count, value})
            for (int b = 0; b < 4; ++b)
                e += char((v >> (8 * b)) & 0xFF);
        kept.push_back(e);
    };
    entry(257, 1, rows * strips);
    entry(273, strips, offsetsAt);
    entry(278, 1, rows);
    entry(279, strips, sizesAt);
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
        return (std::uint8_t(a[0]) | std::uint8_t(a[1]) << 8) <
               (std::uint8_t(b[0]) | std::uint8_t(b[1]) << 8);
    });
    put16(std::uint32_t(kept.size()));
    for (const std::string& e : kept)
        out += e;
    put32(0);
    out.replace(4, 4,
                std::string{char(newDirectory & 0xFF), char((newDirectory >> 8) & 0xFF),
                            char((newDirectory >> 16) & 0xFF), char(newDirectory >> 24)});
    return out;
}

// The file at From written again at To with every sample in a plane of its own (tiffcp does that to 8-bit
// samples only), in strips or in tiles of 32 x 32.
bool WriteSeparatePlanes(const std::string& from, const std::string& to, bool tiled) {
    TIFF* in = TIFFOpen(from.c_str(), "r");
    if (!in) return false;
    TIFF* out = TIFFOpen(to.c_str(), "w");
    std::uint32_t w = 0, h = 0;
    std::uint16_t bits = 8, samples = 1, photometric = 0;
    TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(in, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(in, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(in, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(in, TIFFTAG_PHOTOMETRIC, &photometric);
    bool ok = out != nullptr;
    if (ok) {
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, photometric);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE);
        TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        if (tiled) {
            TIFFSetField(out, TIFFTAG_TILEWIDTH, 32);
            TIFFSetField(out, TIFFTAG_TILELENGTH, 32);
        } else {
            TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 5);
        }
    }
    const std::size_t sampleBytes = bits / 8;
    std::vector<std::uint8_t> rows(std::size_t(TIFFScanlineSize(in)) * h);
    for (std::uint32_t y = 0; y < h && ok; ++y)
        ok = TIFFReadScanline(in, rows.data() + std::size_t(TIFFScanlineSize(in)) * y, y, 0) >= 0;
    auto sampleAt = [&](std::uint32_t x, std::uint32_t y, std::uint16_t s) {
        return rows.data() + std::size_t(TIFFScanlineSize(in)) * y +
               (std::size_t(x) * samples + s) * sampleBytes;
    };
    for (std::uint16_t s = 0; s < samples && ok; ++s) {
        if (tiled) {
            std::vector<std::uint8_t> tile(32 * 32 * sampleBytes);
            for (std::uint32_t ty = 0; ty < h && ok; ty += 32)
                for (std::uint32_t tx = 0; tx < w && ok; tx += 32) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (std::uint32_t y = ty; y < std::min(h, ty + 32); ++y)
                        for (std::uint32_t x = tx; x < std::min(w, tx + 32); ++x)
                            std::memcpy(tile.data() + ((y - ty) * 32 + (x - tx)) * sampleBytes,
                                        sampleAt(x, y, s), sampleBytes);
                    ok = TIFFWriteTile(out, tile.data(), tx, ty, 0, s) >= 0;
                }
        } else {
            std::vector<std::uint8_t> plane(std::size_t(w) * sampleBytes);
            for (std::uint32_t y = 0; y < h && ok; ++y) {
                for (std::uint32_t x = 0; x < w; ++x)
                    std::memcpy(plane.data() + x * sampleBytes, sampleAt(x, y, s), sampleBytes);
                ok = TIFFWriteScanline(out, plane.data(), y, s) >= 0;
            }
        }
    }
    TIFFClose(in);
    if (out) TIFFClose(out);
    return ok;
}

// A one-strip TIFF of W x H in a layout of its own whose every pixel differs from its neighbours: 8 or 16
// bits a sample, RGB or RGBA (a straight alpha), contiguous or in planes, stored in Orientation.
struct TStripLayout {
    int Bits = 8;
    bool Alpha = false, Separate = false;
    std::uint16_t Orientation = ORIENTATION_TOPLEFT;
    std::uint16_t Compression = COMPRESSION_ZSTD;
};

std::string Describe(const TStripLayout& l) {
    return std::to_string(l.Bits) + "-bit " + (l.Alpha ? "RGBA " : "RGB ") +
           (l.Separate ? "planes" : "contiguous") + ", orientation " + std::to_string(l.Orientation) +
           ", compression " + std::to_string(l.Compression);
}

std::string OneStripTiff(std::uint32_t W, std::uint32_t H, const TStripLayout& l, bool Flat = false) {
    const std::uint16_t samples = l.Alpha ? 4 : 3;
    TTiffWriter writer("one-strip.tif",
                       {W, H, l.Bits, samples, PHOTOMETRIC_RGB,
                        l.Separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG, l.Compression});
    TIFF* tiff = writer.Tiff();
    if (!tiff) return "";
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, l.Orientation);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, H);
    if (l.Alpha) {
        const std::uint16_t straight[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, straight);
    }
    const auto value = [&](std::uint32_t x, std::uint32_t y, std::uint16_t s) -> std::uint32_t {
        if (Flat) return s == 3 ? 0xFFFFu : 0x8000u >> s;
        const std::uint32_t v = s == 0   ? x * 37 + y
                                : s == 1 ? y * 53 + x * 3
                                : s == 2 ? (x ^ y) * 29
                                         : 90 + (x + y) % 160 * 1021;
        return l.Bits == 16 ? v & 0xFFFF : v & 0xFF;
    };
    const std::size_t size = std::size_t(l.Bits / 8);
    bool ok = true;
    for (std::uint16_t plane = 0; plane < (l.Separate ? samples : 1) && ok; ++plane) {
        std::vector<std::uint8_t> row(std::size_t(TIFFScanlineSize(tiff)));
        for (std::uint32_t y = 0; y < H && ok; ++y) {
            for (std::uint32_t x = 0; x < W; ++x)
                for (std::uint16_t s = 0; s < (l.Separate ? 1 : samples); ++s) {
                    const std::uint32_t v = value(x, y, l.Separate ? plane : s);
                    std::memcpy(row.data() + (std::size_t(x) * (l.Separate ? 1 : samples) + s) * size, &v,
                                size);
                }
            ok = TIFFWriteScanline(tiff, row.data(), y, plane) >= 0;
        }
    }
    return writer.Bytes(ok);
}

// A picture's samples as one stream a plane, PackBits-coded as a whole: runs and literal stretches go on
// across row ends. Runs of 97 samples (of one value, or every fifth of them of changing values) follow each
// other through the rows.
std::uint8_t StreamSample(std::size_t i) {
    const std::size_t run = i / 97;
    return run % 5 == 0 ? std::uint8_t(i * 31 + 7) : std::uint8_t(run * 13 % 251);
}

std::string PackBits(const std::vector<std::uint8_t>& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        std::size_t same = 1;
        while (i + same < in.size() && same < 128 && in[i + same] == in[i])
            ++same;
        if (same >= 3) {
            out += char(1 - int(same));
            out += char(in[i]);
            i += same;
            continue;
        }
        std::size_t literal = 0;
        while (i + literal < in.size() && literal < 128 &&
               !(i + literal + 2 < in.size() && in[i + literal] == in[i + literal + 1] &&
                 in[i + literal] == in[i + literal + 2]))
            ++literal;
        out += char(literal - 1);
        out.append(reinterpret_cast<const char*>(in.data() + i), literal);
        i += literal;
    }
    return out;
}

// A W x H picture of 8-bit samples (grey, or RGB contiguous or in planes) whose samples are StreamSample
// of their place in their plane's stream: in one strip a plane coded as one PackBits stream (OneStream), or
// in strips of 256 rows that libtiff codes a row at a time.
std::string PackBitsTiff(std::uint32_t W, std::uint32_t H, std::uint16_t Samples, bool Separate,
                         bool OneStream) {
    TTiffWriter writer("packbits.tif",
                       {W, H, 8, Samples, Samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB,
                        Separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG, COMPRESSION_PACKBITS});
    TIFF* tiff = writer.Tiff();
    if (!tiff) return "";
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, OneStream ? H : 256u);
    const std::uint16_t planes = Separate ? Samples : 1;
    const std::size_t planeBytes = std::size_t(W) * H * (Separate ? 1 : Samples);
    bool ok = true;
    for (std::uint16_t plane = 0; plane < planes && ok; ++plane) {
        std::vector<std::uint8_t> stream(planeBytes);
        for (std::size_t i = 0; i < planeBytes; ++i)
            stream[i] = StreamSample(i + plane * 11);
        if (OneStream) {
            std::string coded = PackBits(stream);
            ok = TIFFWriteRawStrip(tiff, plane, coded.data(), tmsize_t(coded.size())) ==
                 tmsize_t(coded.size());
            continue;
        }
        const std::size_t row = planeBytes / H;
        for (std::uint32_t y = 0; y < H && ok; ++y)
            ok = TIFFWriteScanline(tiff, stream.data() + row * y, y, plane) >= 0;
    }
    return writer.Bytes(ok);
}

// The LZMA2 dictionary of every .xz stream in `file` declared as 1 GiB (each block header's check made
// right again); the number of streams changed.
// The LZMA2 dictionary of the .xz block whose header starts at `header` declared as 1 GiB (the header's
// check made right again); whether it had one.
bool DeclareBlockDictionaryOfAGigabyte(std::string& file, std::size_t header) {
    const std::size_t size = (std::size_t(std::uint8_t(file[header])) + 1) * 4;
    const std::uint8_t flags = std::uint8_t(file[header + 1]);
    std::size_t p = header + 2;
    auto skipNumber = [&] {
        while (std::uint8_t(file[p++]) & 0x80) {
        }
    };
    if (flags & 0x40) skipNumber();
    if (flags & 0x80) skipNumber();
    bool changed = false;
    for (int filter = 0; filter <= (flags & 3); ++filter) {
        const std::uint8_t id = std::uint8_t(file[p++]);
        const std::uint8_t propsSize = std::uint8_t(file[p++]);
        if (id == 0x21 && propsSize == 1) {
            file[p] = char(36); // (2 << (36 / 2 + 11)) bytes
            changed = true;
        }
        p += propsSize;
    }
    const std::uint32_t crc =
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(file.data() + header), uInt(size - 4)));
    for (int i = 0; i < 4; ++i)
        file[header + size - 4 + std::size_t(i)] = char(crc >> (8 * i));
    return changed;
}

// The same for the first block of every .xz stream in `file`; the number of blocks changed.
int DeclareLzmaDictionaryOfAGigabyte(std::string& file) {
    const std::string magic("\xFD"
                            "7zXZ\0",
                            6);
    int changed = 0;
    for (std::size_t at = file.find(magic); at != std::string::npos; at = file.find(magic, at + 1))
        changed += DeclareBlockDictionaryOfAGigabyte(file, at + 12);
    return changed;
}

// A flat W x H picture of 8-bit RGB in one LZMA strip of two blocks (libtiff writes one), the second of
// which declares a dictionary of 1 GiB: the first is no guide to what the stream asks for.
std::string TwoBlockLzmaTiff(std::uint32_t W, std::uint32_t H) {
    const std::vector<std::uint8_t> samples(std::size_t(W) * H * 3, 0x60);
    lzma_stream coder = LZMA_STREAM_INIT;
    if (lzma_easy_encoder(&coder, 6, LZMA_CHECK_CRC32) != LZMA_OK) return "";
    std::string coded(samples.size() / 8 + 65536, '\0');
    coder.next_out = reinterpret_cast<std::uint8_t*>(coded.data());
    coder.avail_out = coded.size();
    std::size_t secondBlock = 0;
    bool ok = true;
    for (const lzma_action action : {LZMA_FULL_FLUSH, LZMA_FINISH}) {
        const std::size_t half = samples.size() / 2;
        coder.next_in = samples.data() + (action == LZMA_FINISH ? half : 0);
        coder.avail_in = half;
        lzma_ret rc;
        while ((rc = lzma_code(&coder, action)) == LZMA_OK) {
        }
        ok = ok && rc == LZMA_STREAM_END;
        if (action == LZMA_FULL_FLUSH) secondBlock = coder.total_out;
    }
    coded.resize(coder.total_out);
    lzma_end(&coder);
    if (!ok || !DeclareBlockDictionaryOfAGigabyte(coded, secondBlock)) return "";
    TTiffWriter writer("two-blocks.tif",
                       {W, H, 8, 3, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG, COMPRESSION_LZMA});
    TIFF* tiff = writer.Tiff();
    if (!tiff) return "";
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, H);
    ok = TIFFWriteRawStrip(tiff, 0, coded.data(), tmsize_t(coded.size())) == tmsize_t(coded.size());
    return writer.Bytes(ok);
}

// The window of every ZSTD frame in `file` declared as 128 MiB; the number of frames changed.
int DeclareZstdWindowOf128Megabytes(std::string& file) {
    const std::string magic("\x28\xB5\x2F\xFD", 4);
    int changed = 0;
    for (std::size_t at = file.find(magic); at != std::string::npos; at = file.find(magic, at + 1))
        if ((std::uint8_t(file[at + 4]) & 0x20) == 0) { // not a single segment: a window descriptor follows
            file[at + 5] = char(17 << 3);               // 2^(10 + 17) bytes
            ++changed;
        }
    return changed;
}

// A flat W x H picture of 8-bit RGBA in one strip or one tile, in a coding libtiff writes.
std::string FlatRgbaTiff(std::uint32_t W, std::uint32_t H, std::uint16_t Compression, bool OneTile) {
    TTiffWriter writer("flat.tif", {W, H, 8, 4, PHOTOMETRIC_RGB, PLANARCONFIG_CONTIG, Compression});
    TIFF* tiff = writer.Tiff();
    if (!tiff) return "";
    const std::uint16_t straight[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, straight);
    if (Compression == COMPRESSION_WEBP) TIFFSetField(tiff, TIFFTAG_WEBP_LOSSLESS, 1);
    bool ok = true;
    if (OneTile) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, W);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, H);
        std::vector<std::uint32_t> tile(std::size_t(W) * H, 0xFF204080u);
        ok = TIFFWriteEncodedTile(tiff, 0, tile.data(), tmsize_t(tile.size() * 4)) >= 0;
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, H);
        std::vector<std::uint32_t> row(W, 0xFF204080u);
        for (std::uint32_t y = 0; y < H && ok; ++y)
            ok = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
    }
    return writer.Bytes(ok);
}

} // namespace gdiplus_tiff_gif_test

using namespace gdiplus_tiff_gif_test;

TEST(GdiPlusTiffGif, TiffFilesOfEveryKindReadAsLibtiffsOwnToolReadsThem) {
    if (!HasTool("tiff2rgba")) GTEST_SKIP() << "tiff2rgba (libtiff-tools) is not installed";
    for (const char* name : TiffFixtures) {
        SCOPED_TRACE(name);
        const std::string file = TiffGifFixture(std::string("tiff/") + name);
        TPicture ours, theirs;
        ASSERT_EQ(LoadPicture(file, &ours), Ok);
        ASSERT_TRUE(ReadWithTiff2rgba(file, theirs));
        EXPECT_EQ(ours.Width, 40u);
        EXPECT_EQ(ours.Height, 30u);
        EXPECT_EQ(ours.Pixels, theirs.Pixels);
    }
}

TEST(GdiPlusTiffGif, AStraightAlphaOfGreyOrOfUnmarkedKindIsPremultiplied) {
    if (!HasTool("tiff2rgba")) GTEST_SKIP() << "tiff2rgba (libtiff-tools) is not installed";
    // Each file against its twin of RGB with unassociated alpha (made by ImageMagick from the same
    // pixels), which libtiff premultiplies itself: grey with straight alpha, and ImageMagick's files that
    // leave the kind of alpha unmarked (grey and colour). The 16-bit grey, whose alpha libtiff's reading
    // drops, holds the same pixels in 16 bits.
    struct TTwin {
        const char* File;
        const char* Twin;
        int Steps; // how far a channel may be from the twin's: ImageMagick rounds the 16-bit grey apart
    };
    const TTwin twins[] = {{"grey-alpha.tif", "grey-alpha-as-rgba.tif", 0},
                           {"grey-alpha-unmarked.tif", "grey-alpha-as-rgba.tif", 0},
                           {"grey-alpha16.tif", "grey-alpha-as-rgba.tif", 1},
                           {"rgba-unmarked.tif", "rgba-deflate.tif", 0}};
    for (const TTwin& twin : twins) {
        SCOPED_TRACE(twin.File);
        TPicture ours, theirs;
        ASSERT_EQ(LoadPicture(TiffGifFixture(std::string("tiff/") + twin.File), &ours), Ok);
        ASSERT_TRUE(ReadWithTiff2rgba(TiffGifFixture(std::string("tiff/") + twin.Twin), theirs));
        ASSERT_EQ(ours.Pixels.size(), theirs.Pixels.size());
        for (std::size_t i = 0; i < ours.Pixels.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_LE(
                    std::abs(int((ours.Pixels[i] >> shift) & 0xFF) - int((theirs.Pixels[i] >> shift) & 0xFF)),
                    twin.Steps)
                    << i << ": " << std::hex << ours.Pixels[i] << " against " << theirs.Pixels[i];
        int translucent = 0;
        for (const ARGB p : ours.Pixels) {
            const ARGB a = p >> 24;
            ASSERT_TRUE(((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a)
                << std::hex << p;
            translucent += a > 0 && a < 255;
        }
        EXPECT_GT(translucent, 100);
        // Saved as TIFF and as PNG and read back, the translucent grey stays grey (within a step of
        // rounding), not white.
        for (const GUID* format : {&ImageFormatTIFF, &ImageFormatPNG}) {
            TPicture back;
            ASSERT_EQ(LoadPicture(Save(ours, *format), &back), Ok);
            ASSERT_EQ(back.Pixels.size(), ours.Pixels.size());
            for (std::size_t i = 0; i < ours.Pixels.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_LE(std::abs(int((ours.Pixels[i] >> shift) & 0xFF) -
                                       int((back.Pixels[i] >> shift) & 0xFF)),
                              1)
                        << i;
        }
    }
}

TEST(GdiPlusTiffGif, GifFilesOfEveryKindReadAsGiflibsOwnToolReadsThem) {
    if (!HasTool("gif2rgb")) GTEST_SKIP() << "gif2rgb (giflib-tools) is not installed";
    for (const char* name : GifFixtures) {
        SCOPED_TRACE(name);
        const std::string file = TiffGifFixture(std::string("gif/") + name);
        TPicture ours;
        std::vector<std::uint8_t> theirs;
        ASSERT_EQ(LoadPicture(file, &ours), Ok);
        ASSERT_TRUE(ReadWithGif2rgb(file, theirs));
        EXPECT_EQ(ours.Width, 40u);
        ExpectSameAsGif2rgb(ours, theirs);
    }
    // The transparent fixture has transparent pixels, the others none.
    TPicture transparent;
    ASSERT_EQ(LoadPicture(TiffGifFixture("gif/transparent.gif"), &transparent), Ok);
    EXPECT_EQ(std::count_if(transparent.Pixels.begin(), transparent.Pixels.end(),
                            [](ARGB p) { return p >> 24 == 0; }),
              4 * 30);
}

TEST(GdiPlusTiffGif, PicturesWrittenReadBackWithTheLibrariesToolsAsTheyWere) {
    if (!HasTool("tiff2rgba") || !HasTool("gif2rgb")) GTEST_SKIP() << "libtiff-tools or giflib-tools missing";
    // Every fixture's picture (opaque colour, alpha, grey, palette, black and white) written as TIFF and
    // as GIF by the stand-in.
    for (const char* name : TiffFixtures) {
        SCOPED_TRACE(name);
        TPicture picture;
        ASSERT_EQ(LoadPicture(TiffGifFixture(std::string("tiff/") + name), &picture), Ok);
        TPicture theirs;
        ASSERT_TRUE(ReadWithTiff2rgba(Save(picture, ImageFormatTIFF), theirs));
        ASSERT_EQ(theirs.Pixels.size(), picture.Pixels.size());
        // Alpha is written unassociated and associated again when read: a premultiplied channel may
        // move by one step; opaque pixels are exact.
        for (std::size_t i = 0; i < picture.Pixels.size(); ++i) {
            const ARGB a = picture.Pixels[i], b = theirs.Pixels[i];
            if (a >> 24 == 0xFF) {
                ASSERT_EQ(a, b) << i;
                continue;
            }
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_LE(std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)), 1) << i;
        }
        // GIF: these pictures have at most 256 colours once alpha is cut at half (the JPEG one more).
        if (IsLossy(name)) continue;
        const std::string gif = Save(picture, ImageFormatGIF);
        TPicture back;
        ASSERT_EQ(LoadPicture(gif, &back), Ok);
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(ReadWithGif2rgb(gif, rgb));
        ExpectSameAsGif2rgb(back, rgb);
        for (std::size_t i = 0; i < picture.Pixels.size(); ++i) {
            const ARGB p = picture.Pixels[i];
            if (p >> 24 == 0xFF)
                ASSERT_EQ(back.Pixels[i], p) << i;
            else
                ASSERT_EQ(back.Pixels[i] >> 24, (p >> 24) >= 128 ? 0xFFu : 0u) << i;
        }
    }
}

TEST(GdiPlusTiffGif, APictureOfManyColoursIsWrittenAsGifWithAPaletteOf256) {
    if (!HasTool("gif2rgb")) GTEST_SKIP() << "gif2rgb (giflib-tools) is not installed";
    TPicture picture{64, 64, {}};
    for (UINT y = 0; y < 64; ++y)
        for (UINT x = 0; x < 64; ++x)
            picture.Pixels.push_back(0xFF000000u | (x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2));
    const std::string gif = Save(picture, ImageFormatGIF);
    TPicture back;
    ASSERT_EQ(LoadPicture(gif, &back), Ok);
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(ReadWithGif2rgb(gif, rgb));
    ExpectSameAsGif2rgb(back, rgb);
    // Near the picture: on average a channel is within a few steps of the colour it stands for.
    long total = 0;
    for (std::size_t i = 0; i < picture.Pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            total +=
                std::abs(int((picture.Pixels[i] >> shift) & 0xFF) - int((back.Pixels[i] >> shift) & 0xFF));
    EXPECT_LE(double(total) / double(picture.Pixels.size() * 3), 8.0);
}

TEST(GdiPlusTiffGif, HostileFilesAreRefusedWithoutTheMemoryTheyClaim) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "the address sanitizer reserves terabytes up front";
    struct Case {
        const char* Name;
        std::string File;
    };
    const Case cases[] = {
        {"TIFF of 8192 x 8192 with 100 bytes of LZW", Tiff(8192, 8192, 5, std::string(100, '\x80'), 100)},
        {"TIFF of 8192 x 8192 uncompressed, its strip claiming 200 MB",
         Tiff(8192, 8192, 1, std::string(100, 'x'), 201326592)},
        {"TIFF of 4096 x 4096 deflated in 40 bytes", Tiff(4096, 4096, 8, std::string(40, 'x'), 40)},
        {"TIFF of an unbounded compression", Tiff(4096, 4096, 50000, std::string(400, 'x'), 400)},
        {"TIFF claiming 65535 x 65535", Tiff(65535, 65535, 1, "", 0)},
        {"GIF of 8192 x 8192 with 60 bytes of data", Gif(8192, 8192, 8192, 8192, std::string(60, '\x55'))},
        {"GIF screen of 8192 x 8192 around a 1 x 1 image", Gif(8192, 8192, 1, 1, std::string("\x4c\x01", 2))},
        {"GIF claiming 65535 x 65535", Gif(65535, 65535, 65535, 65535, std::string(8, '\x55'))},
    };
    // The same constructions at a size their data fill are pictures.
    EXPECT_EQ(LoadPicture(Tiff(4, 4, 1, std::string(48, 'x'), 48)), Ok);
    EXPECT_EQ(LoadPicture(Gif(2, 2, 2, 2, std::string("\x8c\x2d\x00", 3))), Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_LT(c.File.size(), 600u);
        EXPECT_TRUE(WithinPeak(std::size_t(64) << 20, [&] { return LoadPicture(c.File) != Ok; }));
    }
}

TEST(GdiPlusTiffGif, TheMostCompressibleFilesStillLoad) {
    // A flat picture is the smallest file of its size: the bounds must let it through.
    TPicture flat{1024, 1024, std::vector<ARGB>(1024 * 1024, 0xFF336699u)};
    for (const GUID* format : {&ImageFormatTIFF, &ImageFormatGIF}) {
        const std::string file = Save(flat, *format);
        TPicture back;
        ASSERT_EQ(LoadPicture(file, &back), Ok);
        EXPECT_EQ(back.Pixels, flat.Pixels);
    }
}

TEST(GdiPlusTiffGif, GreyWithAlphaInEveryLayoutReadsAsItsColourTwinThroughLibtiffsOwnTool) {
    if (!HasTool("tiff2rgba")) GTEST_SKIP() << "tiff2rgba (libtiff-tools) is not installed";
    // Contiguous or separate, strips or tiles, stored top or bottom first, 8 or 16 bits, alpha straight
    // or premultiplied: each equals its twin of RGBA samples, which libtiff reads alike in every layout.
    for (int n = 0; n < 32; ++n) {
        const TGreyAlphaLayout layout{(n & 1) != 0, (n & 2) != 0, (n & 4) != 0, (n & 8) ? 16 : 8,
                                      (n & 16) != 0};
        SCOPED_TRACE(Describe(layout));
        const std::string file = GreyAlphaTiff(layout, false), twin = GreyAlphaTiff(layout, true);
        ASSERT_FALSE(file.empty());
        TPicture ours, theirs;
        ASSERT_EQ(LoadPicture(file, &ours), Ok);
        ASSERT_TRUE(ReadWithTiff2rgba(twin, theirs));
        ASSERT_EQ(ours.Pixels.size(), theirs.Pixels.size());
        int translucent = 0;
        for (std::size_t i = 0; i < ours.Pixels.size(); ++i) {
            ASSERT_EQ(ours.Pixels[i], theirs.Pixels[i])
                << i << ": " << std::hex << ours.Pixels[i] << " against " << theirs.Pixels[i];
            translucent += (ours.Pixels[i] >> 24) > 0 && (ours.Pixels[i] >> 24) < 255;
        }
        EXPECT_GT(translucent, 800);
    }
}

TEST(GdiPlusTiffGif, GreyWithAlphaRewrittenByTiffcpReadsAsBefore) {
    if (!HasTool("tiff2rgba") || !HasTool("tiffcp")) GTEST_SKIP() << "libtiff-tools is not installed";
    // ImageMagick's grey with straight alpha (8 and 16 bits) put into separate planes and tiles by tiffcp
    // reads as the file it came from (their twin of RGBA samples, as tiff2rgba reads it), and saves back.
    // (tiffcp puts only 8-bit samples into planes.)
    struct TCopy {
        const char* Source;
        const char* Options;
    };
    const TCopy copies[] = {{"grey-alpha.tif", "-p separate"},
                            {"grey-alpha.tif", "-t -w 16 -l 16"},
                            {"grey-alpha.tif", "-p separate -t -w 16 -l 16"},
                            {"grey-alpha.tif", "-c lzw -r 5"},
                            {"grey-alpha16.tif", "-t -w 16 -l 16"},
                            {"grey-alpha16.tif", "-c lzw -r 5"}};
    for (const TCopy& c : copies) {
        const char* source = c.Source;
        const char* option = c.Options;
        SCOPED_TRACE(std::string(source) + " " + option);
        const std::string in = Scratch("copy-in.tif"), out = Scratch("copy-out.tif");
        ASSERT_TRUE(WriteFileAtomically(in, TiffGifFixture(std::string("tiff/") + source)));
        ASSERT_EQ(std::system(("tiffcp " + std::string(option) + " '" + in + "' '" + out + "'").c_str()), 0);
        TPicture original, copy;
        ASSERT_EQ(LoadPicture(TiffGifFixture(std::string("tiff/") + source), &original), Ok);
        ASSERT_EQ(LoadPicture(ReadFileBytes(out).value_or(""), &copy), Ok);
        EXPECT_EQ(copy.Pixels, original.Pixels);
        std::remove(in.c_str());
        std::remove(out.c_str());
        // Saved as TIFF and read again, a premultiplied pixel moves by a step of rounding at most.
        TPicture back;
        ASSERT_EQ(LoadPicture(Save(copy, ImageFormatTIFF), &back), Ok);
        ASSERT_EQ(back.Pixels.size(), copy.Pixels.size());
        for (std::size_t i = 0; i < copy.Pixels.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_LE(
                    std::abs(int((copy.Pixels[i] >> shift) & 0xFF) - int((back.Pixels[i] >> shift) & 0xFF)),
                    1)
                    << i;
    }
}

TEST(GdiPlusTiffGif, SmallFilesOfLargeFlatPicturesTakeNoMoreThanTheirDataAllow) {
    // Flat pictures compress to a few hundred bytes or a few kilobytes, and libtiff decodes a whole strip
    // into a buffer beside the picture. A file whose data really make its picture is one (a blank page is a
    // few hundred bytes of G4 or JBIG), but strips that all point at the same bytes decode them again and
    // again: 10 KB took 266 MB and 20 s. Counted once, those bytes cannot make the picture, and each such
    // file is refused as too large within 64 MB.
    struct Case {
        const char* Name;
        std::uint16_t Compression;
        bool Bilevel;
    };
    const Case cases[] = {
        {"Deflate", COMPRESSION_ADOBE_DEFLATE, false},
        {"ZSTD", COMPRESSION_ZSTD, false},
        {"LZMA", COMPRESSION_LZMA, false},
        {"LZW", COMPRESSION_LZW, false},
        {"PackBits", COMPRESSION_PACKBITS, false},
        {"CCITT group 4", COMPRESSION_CCITTFAX4, true},
        {"CCITT group 3", COMPRESSION_CCITTFAX3, true},
        {"Deflate, bi-level", COMPRESSION_ADOBE_DEFLATE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // 128 strips of 64 rows, 8192 x 8192, all of them the bytes of one.
        const std::string strip = FlatTiff(8192, 64, c.Compression, 64, c.Bilevel);
        const std::string file = SharedStripTiff(strip, 128);
        ASSERT_FALSE(file.empty());
        EXPECT_LT(file.size(), 40000u);
        EXPECT_TRUE(WithinPeak(std::size_t(64) << 20, [&] { return LoadPicture(file) == OutOfMemory; }));
        // The strip alone, and a few strips sharing it within what any file may take, are pictures.
        TPicture picture;
        ASSERT_EQ(LoadPicture(SharedStripTiff(strip, 4), &picture), Ok);
        EXPECT_EQ(picture.Height, 256u);
        EXPECT_EQ(picture.Pixels[255 * 8192 + 8191], c.Bilevel ? 0xFFFFFFFFu : 0xFF808080u);
    }
    for (const std::uint16_t compression : {COMPRESSION_CCITTFAX4, COMPRESSION_JBIG}) {
        SCOPED_TRACE(compression);
        const std::string page = FlatTiff(2480, 3508, compression, 3508, true);
        ASSERT_LT(page.size(), 4000u);
        TPicture picture;
        ASSERT_EQ(LoadPicture(page, &picture), Ok);
        EXPECT_EQ(picture.Width, 2480u);
        EXPECT_EQ(picture.Pixels[0], 0xFFFFFFFFu);
    }
}

TEST(GdiPlusTiffGif, OneLargeStripReadsInBandsAsLibtiffsOwnToolReadsIt) {
    if (!HasTool("tiff2rgba")) GTEST_SKIP() << "tiff2rgba (libtiff-tools) is not installed";
    // Strips of several megabytes are read a band of rows at a time (each plane through a reading of its
    // own): in every layout, stored in every orientation, the picture is libtiff's own reading of it.
    const std::uint16_t orientations[] = {ORIENTATION_TOPLEFT, ORIENTATION_BOTLEFT, ORIENTATION_TOPRIGHT,
                                          ORIENTATION_BOTRIGHT};
    const std::uint16_t compressions[] = {COMPRESSION_ZSTD, COMPRESSION_LZMA, COMPRESSION_ADOBE_DEFLATE,
                                          COMPRESSION_LZW, COMPRESSION_NONE};
    const TStripLayout layouts[] = {{16, true, false}, {8, false, false}, {8, true, true}, {16, false, true}};
    int n = 0;
    for (const TStripLayout& layout : layouts)
        for (const std::uint16_t orientation : orientations) {
            TStripLayout l = layout;
            l.Orientation = orientation;
            l.Compression = compressions[n++ % std::size(compressions)];
            SCOPED_TRACE(Describe(l));
            const std::string file = OneStripTiff(1536, 1024, l);
            ASSERT_FALSE(file.empty());
            TPicture ours, theirs;
            ASSERT_EQ(LoadPicture(file, &ours), Ok) << GdipLastLoadFailure();
            ASSERT_TRUE(ReadWithTiff2rgba(file, theirs));
            ASSERT_EQ(ours.Pixels.size(), theirs.Pixels.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < ours.Pixels.size(); ++i)
                differing += ours.Pixels[i] != theirs.Pixels[i];
            EXPECT_EQ(differing, 0u);
        }
}

TEST(GdiPlusTiffGif, AFlatDeepPictureInOneStripTakesAboutItsPicturesMemory) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "the address sanitizer reserves terabytes up front";
    // 4096 x 4096 of 16-bit RGBA is a 64 MB picture from a strip that decodes to 128 MB, held in a few
    // kilobytes: libtiff's own reading held the picture, the strip and the coding's copies (three times the
    // picture). Read in bands, it takes the picture and a little more.
    for (const std::uint16_t compression : {COMPRESSION_ZSTD, COMPRESSION_LZMA, COMPRESSION_ADOBE_DEFLATE}) {
        SCOPED_TRACE(compression);
        TStripLayout l;
        l.Bits = 16;
        l.Alpha = true;
        l.Compression = compression;
        const std::string file = OneStripTiff(4096, 4096, l, true);
        ASSERT_FALSE(file.empty());
        EXPECT_LT(file.size(), 200000u);
        TPicture picture;
        ASSERT_EQ(LoadPicture(file, &picture), Ok) << GdipLastLoadFailure();
        EXPECT_EQ(picture.Pixels.back(), 0xFF804020u);
        EXPECT_TRUE(WithinPeak((std::size_t(64) + 24) << 20, [&] { return LoadPicture(file) == Ok; }));
    }
    // A strip of a coding that is only allowed so much of its few bytes (LERC) is too large to open, not
    // damaged.
    EXPECT_EQ(LoadPicture(Tiff(8192, 8192, COMPRESSION_LERC, std::string(100, 'x'), 100)), OutOfMemory);
    EXPECT_EQ(std::string(GdipLastLoadFailure()).rfind("The picture is too large to open", 0), 0u)
        << GdipLastLoadFailure();
}

TEST(GdiPlusTiffGif, PagesScannedAt600DpiLoadInEveryCoding) {
    // An A4 page at 600 dpi is 4960 x 7016 pixels, 139 MB as a picture; blank, its G4 or JBIG file takes a
    // few hundred bytes to 2 KB and its Deflate or G3 file a few kilobytes, as far as those codings go. The
    // same page as a 1-bit PNG loads: so must each of these, as libtiff's own tool reads them.
    struct Case {
        const char* Name;
        std::uint16_t Compression;
        std::uint32_t RowsPerStrip;
    };
    const Case cases[] = {
        {"CCITT group 4, one strip", COMPRESSION_CCITTFAX4, 7016},
        {"CCITT group 4, strips", COMPRESSION_CCITTFAX4, 1680},
        {"CCITT group 3", COMPRESSION_CCITTFAX3, 1680},
        {"CCITT modified Huffman", COMPRESSION_CCITTRLE, 1680},
        {"JBIG", COMPRESSION_JBIG, 7016},
        {"Deflate", COMPRESSION_ADOBE_DEFLATE, 1680},
        {"PackBits", COMPRESSION_PACKBITS, 1680},
        {"LZW", COMPRESSION_LZW, 1680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string page = FlatTiff(4960, 7016, c.Compression, c.RowsPerStrip, true);
        ASSERT_FALSE(page.empty());
        GpImage* image = nullptr;
        ASSERT_EQ(gdiplus_test_files::LoadFromBytes(page, image), Ok) << GdipLastLoadFailure();
        UINT width = 0, height = 0;
        GdipGetImageWidth(image, &width);
        GdipGetImageHeight(image, &height);
        EXPECT_EQ(width, 4960u);
        EXPECT_EQ(height, 7016u);
        ARGB corner = 0;
        GdipBitmapGetPremultipliedPixel(static_cast<GpBitmap*>(image), 4959, 7015, &corner);
        EXPECT_EQ(corner, 0xFFFFFFFFu);
        GdipDisposeImage(image);
    }
}

TEST(GdiPlusTiffGif, InksOfSixteenBitsReadAsTheirEightBitTwinThroughLibtiffsOwnTool) {
    if (!HasTool("tiff2rgba") || !HasTool("tiffcp") || !HasTool("convert"))
        GTEST_SKIP() << "libtiff-tools or ImageMagick is not installed";
    // libtiff's RGBA reading makes colours of 8-bit inks only: a 16-bit CMYK file was refused as "The
    // picture file is damaged: " and nothing after it. Each layout reads as the same inks rounded to 8
    // bits read by tiff2rgba (within a step of rounding).
    const std::string inks16 = Scratch("inks16.tif"), inks8 = Scratch("inks8.tif"),
                      copy = Scratch("inks-copy.tif");
    ASSERT_TRUE(std::system(("convert rose: -resize 300% -colorspace CMYK -depth 16 -compress none '" +
                             inks16 + "' && convert '" + inks16 + "' -depth 8 '" + inks8 + "'")
                                .c_str()) == 0);
    TPicture theirs;
    ASSERT_TRUE(ReadWithTiff2rgba(ReadFileBytes(inks8).value_or(""), theirs));
    // Contiguous samples as ImageMagick writes them, copied by tiffcp into tiles, other compressions and
    // big-endian order, or by libtiff here into separate planes in strips and tiles.
    for (const char* options : {"", "-t -w 32 -l 32", "-c lzw:2 -r 7", "-c zip -t -w 16 -l 48", "-B",
                                "planes", "planes in tiles"}) {
        SCOPED_TRACE(options);
        const std::string how = options;
        if (how.rfind("planes", 0) == 0)
            ASSERT_TRUE(WriteSeparatePlanes(inks16, copy, how != "planes"));
        else
            ASSERT_EQ(std::system(("tiffcp " + how + " '" + inks16 + "' '" + copy + "'").c_str()), 0);
        TPicture ours;
        const std::string file = ReadFileBytes(copy).value_or("");
        ASSERT_EQ(LoadPicture(file, &ours), Ok) << GdipLastLoadFailure();
        ASSERT_EQ(ours.Width, theirs.Width);
        ASSERT_EQ(ours.Pixels.size(), theirs.Pixels.size());
        // ImageMagick's rounding to 8 bits may differ from libtiff's making of colours by a step.
        for (std::size_t i = 0; i < ours.Pixels.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_LE(
                    std::abs(int((ours.Pixels[i] >> shift) & 0xFF) - int((theirs.Pixels[i] >> shift) & 0xFF)),
                    1)
                    << i << ": " << std::hex << ours.Pixels[i] << " against " << theirs.Pixels[i];
    }
    // Inks with alpha in separate planes, which libtiff's reading does not walk, are refused as a kind
    // not read, saying why.
    ASSERT_EQ(std::system(("convert rose: -colorspace CMYK -alpha set -depth 16 '" + inks16 + "'").c_str()),
              0);
    ASSERT_TRUE(WriteSeparatePlanes(inks16, copy, false));
    EXPECT_EQ(LoadPicture(ReadFileBytes(copy).value_or("")), GenericError);
    const std::string why = GdipLastLoadFailure();
    const std::string kind = "The picture is a kind of TIFF this program does not read: ";
    EXPECT_EQ(why.rfind(kind, 0), 0u) << why;
    EXPECT_GT(why.size(), kind.size() + 8) << why;
    for (const std::string& path : {inks16, inks8, copy})
        std::remove(path.c_str());
}

TEST(GdiPlusTiffGif, EveryRefusalSaysWhatIsWrong) {
    // A refusal says what is wrong with the file after its first words, never an empty detail ("The
    // picture file is damaged: ") nor the bare words of its status.
    std::string separatedThreeSamples = Tiff(4, 4, 1, std::string(64, 'x'), 64);
    separatedThreeSamples[8 + 2 + 4 * 12 + 8] = 5; // photometric: separated inks
    std::string noCodeSize = Gif(2, 2, 2, 2, std::string("\x8c\x2d\x00", 3));
    noCodeSize[noCodeSize.find(',') + 10] = 0;
    const std::string screenOnly = Gif(2, 2, 2, 2, "").substr(0, 19) + ";";
    const struct {
        const char* Name;
        std::string File;
    } cases[] = {
        {"TIFF directory beyond the end", std::string("II*\0\x40\0\0\0", 8)},
        {"TIFF data cut short", Tiff(4, 4, 1, std::string(10, 'x'), 48)},
        {"TIFF Deflate that does not inflate", Tiff(4, 4, 8, std::string(48, 'x'), 48)},
        {"TIFF of three inks", separatedThreeSamples},
        {"TIFF claiming 65535 x 65535", Tiff(65535, 65535, 1, "", 0)},
        {"JPEG without a frame", std::string("\xFF\xD8\xFF\xD9", 4)},
        {"JPEG whose table runs past its end", std::string("\xFF\xD8\xFF\xDB\x00\x43\x00\x01", 8)},
        {"JPEG claiming 65535 x 65535", gdiplus_test_files::Jpeg({16, 16}).replace(0, 0, "")},
        {"GIF without an image", screenOnly},
        {"GIF of code size 0", noCodeSize},
        {"GIF claiming 65535 x 65535", Gif(65535, 65535, 65535, 65535, std::string(8, '\x55'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string file = c.File;
        if (std::string(c.Name) == "JPEG claiming 65535 x 65535") {
            const std::size_t frame = file.find("\xFF\xC0");
            ASSERT_NE(frame, std::string::npos);
            file.replace(frame + 5, 4, "\xFF\xFF\xFF\xFF");
        }
        EXPECT_NE(LoadPicture(file), Ok);
        const std::string why = GdipLastLoadFailure();
        const std::size_t colon = why.find(": ");
        ASSERT_NE(colon, std::string::npos) << why;
        EXPECT_GT(why.size(), colon + 10) << why;
        EXPECT_EQ(why.back(), '.') << why;
    }
}

TEST(GdiPlusTiffGif, PackBitsStripsCodedAsOneStreamReadAsTheirRowByRowTwinAndAsLibtiffsOwnTool) {
    if (!HasTool("tiff2rgba")) GTEST_SKIP() << "tiff2rgba (libtiff-tools) is not installed";
    // Strips above 4 MB, read in bands, whose runs cross row ends: grey, RGB, RGB in planes.
    struct TCase {
        const char* Name;
        std::uint32_t Width, Height;
        std::uint16_t Samples;
        bool Separate;
    };
    const TCase cases[] = {{"grey", 2600, 2000, 1, false},
                           {"RGB", 1400, 1100, 3, false},
                           {"RGB in planes", 1401, 1100, 3, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = PackBitsTiff(c.Width, c.Height, c.Samples, c.Separate, true);
        const std::string twin = PackBitsTiff(c.Width, c.Height, c.Samples, c.Separate, false);
        ASSERT_FALSE(file.empty());
        ASSERT_FALSE(twin.empty());
        TPicture ours, rowByRow, theirs;
        ASSERT_EQ(LoadPicture(file, &ours), Ok) << GdipLastLoadFailure();
        ASSERT_EQ(LoadPicture(twin, &rowByRow), Ok) << GdipLastLoadFailure();
        ASSERT_TRUE(ReadWithTiff2rgba(file, theirs));
        ASSERT_EQ(ours.Pixels.size(), std::size_t(c.Width) * c.Height);
        EXPECT_TRUE(ours.Pixels == rowByRow.Pixels);
        EXPECT_TRUE(ours.Pixels == theirs.Pixels);
        // The last pixel's samples, where every run before it must have been taken whole.
        const std::size_t last = std::size_t(c.Width) * c.Height - 1;
        const ARGB grey = StreamSample(last);
        if (c.Samples == 1) {
            EXPECT_EQ(ours.Pixels.back(), 0xFF000000u | grey << 16 | grey << 8 | grey);
        }
    }
}

TEST(GdiPlusTiffGif, FilesWhoseDataAskForFarMoreMemoryThanTheirPictureAreRefusedInWords) {
    // Small files of a flat 4096 x 4096 picture (64 MB decoded): an LZMA one whose dictionary is declared
    // 1 GiB, a ZSTD one whose window is declared 128 MiB, a ZSTD one stored as one tile (libtiff decodes a
    // whole tile at once), a lossless WebP one in one strip (decoded whole by its library, then by
    // libtiff). Each takes at most half its picture's size again, or is refused as too large, saying so.
    struct TCase {
        const char* Name;
        std::uint16_t Compression;
        std::function<std::string()> File;
    };
    const std::vector<TCase> cases{
        {"LZMA dictionary of 1 GiB", COMPRESSION_LZMA,
         [] {
             TStripLayout l;
             l.Compression = COMPRESSION_LZMA;
             std::string file = OneStripTiff(4096, 4096, l, true);
             return DeclareLzmaDictionaryOfAGigabyte(file) > 0 ? file : "";
         }},
        {"LZMA dictionary of 1 GiB in the second block", COMPRESSION_LZMA,
         [] { return TwoBlockLzmaTiff(4096, 4096); }},
        {"ZSTD window of 128 MiB", COMPRESSION_ZSTD,
         [] {
             TStripLayout l;
             std::string file = OneStripTiff(4096, 4096, l, true);
             return DeclareZstdWindowOf128Megabytes(file) > 0 ? file : "";
         }},
        {"ZSTD in one tile", COMPRESSION_ZSTD,
         [] { return FlatRgbaTiff(4096, 4096, COMPRESSION_ZSTD, true); }},
        {"WebP in one strip", COMPRESSION_WEBP,
         [] { return FlatRgbaTiff(4096, 4096, COMPRESSION_WEBP, false); }},
    };
    const std::size_t picture = std::size_t(4096) * 4096 * 4;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!TIFFIsCODECConfigured(c.Compression)) continue;
        const std::string file = c.File();
        ASSERT_FALSE(file.empty());
        EXPECT_LT(file.size(), 200000u);
        // (The address sanitizer reserves terabytes up front: the peak tells nothing there.)
        if (memory_ceiling::Available) {
            EXPECT_TRUE(WithinPeak(picture * 3 / 2, [&] {
                const GpStatus status = LoadPicture(file);
                return status == Ok || status == OutOfMemory;
            }));
        }
        EXPECT_EQ(LoadPicture(file), OutOfMemory);
        const char* why = GdipLastLoadFailure();
        EXPECT_EQ(
            std::string(why ? why : "").rfind("The picture is too large to open: 4096 x 4096 pixels", 0), 0u)
            << (why ? why : "");
    }
}
