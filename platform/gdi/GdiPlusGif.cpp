// GIF decoding and encoding for the imaging interface through giflib. The first image of a file is read
// onto its logical screen (transparent where the image does not cover it, and where the graphics control
// block names a transparent colour); pictures are written with an exact palette when they have at most
// 256 colours (255 and a transparent entry when some pixels are mostly transparent), else with the 256
// colours giflib's median cut picks.
//
// A file is read only when its image data can fill the picture: the screen and the image are allocated
// only after the LZW data the file holds for the image is found to be able to give that many pixels, and
// the screen to be within the allowance of those data.
#include "platform/gdi/DecodeAllowance.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/GdiPlusObjects.h"

#include <gif_lib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <new>

namespace gdiplus_codecs {

namespace {

// Pixels a picture may have whatever its data: a small screen with a tiny first image is common.
constexpr std::int64_t PixelsWithoutData = std::int64_t(1) << 20;

struct TGifSource {
    const BYTE* Data;
    std::size_t Size;
    std::size_t Position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    if (count <= 0) return 0;
    const std::size_t n = std::min(std::size_t(count), source->Size - source->Position);
    std::memcpy(out, source->Data + source->Position, n);
    source->Position += n;
    return int(n);
}

int WriteToMemory(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

struct TGifReader {
    GifFileType* Gif = nullptr;
    ~TGifReader() {
        if (Gif) DGifCloseFile(Gif, nullptr);
    }
};

// The most pixels LZW data of Bytes bytes can give, at a minimum code size: after a clear code the k-th
// code stands for at most k + 1 pixels, codes widen from MinCodeSize + 1 bits as the table grows, and once
// the table is full (4096 entries) every 12-bit code gives at most the longest string it can hold.
std::int64_t LzwMostPixels(std::int64_t Bytes, int MinCodeSize) {
    std::int64_t bits = Bytes * 8, pixels = 0, k = 0;
    int width = MinCodeSize + 1;
    std::int64_t next = (std::int64_t(1) << MinCodeSize) + 2;
    while (next < 4096 && bits >= width) {
        bits -= width;
        pixels += ++k;
        if (++next == (std::int64_t(1) << width) && width < 12) ++width;
    }
    return pixels + bits / 12 * (k + 1);
}

// The image data after the current position: its sub-blocks' bytes, counted for what the file holds.
std::int64_t DataBytes(const TGifSource& source) {
    std::int64_t total = 0;
    std::size_t at = source.Position;
    while (at < source.Size) {
        const std::size_t length = source.Data[at];
        if (length == 0) break;
        total += std::int64_t(std::min(length, source.Size - at - 1));
        at += 1 + length;
    }
    return total;
}

std::uint32_t Colour(const ColorMapObject* map, int index) {
    if (!map || index >= map->ColorCount) return 0xFF000000u; // past the colour table: black
    const GifColorType& c = map->Colors[index];
    return 0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
}

// Reads the first image; false on any failure, with what is wrong with the file in Why where giflib's
// own error does not say it.
bool ReadFirstImage(TGifSource& source, TGifReader& reader, std::shared_ptr<TSurface>& surface,
                    GpStatus& status, std::string& why) {
    GifFileType* gif = reader.Gif;
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == TERMINATE_RECORD_TYPE) {
            why = "it holds no image.";
            return false;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                    transparent = gcb.TransparentColor;
            }
            while (block) // the rest of the extension's sub-blocks
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) {
            why = "a record of an unknown kind stands before its image.";
            return false;
        }
        if (DGifGetImageDesc(gif) != GIF_OK) return false;
        break;
    }
    const GifImageDesc& image = gif->Image;
    if (image.Width <= 0 || image.Height <= 0 || image.Left < 0 || image.Top < 0) {
        why = "its image has no size.";
        return false;
    }
    // The screen, or the image where the screen is smaller (some writers leave it at 0 x 0).
    const int width = std::max<int>(gif->SWidth, image.Left + image.Width);
    const int height = std::max<int>(gif->SHeight, image.Top + image.Height);
    const std::int64_t pixels = std::int64_t(width) * height;
    if (pixels > dib_codec::MaxPixels || width > dib_codec::MaxDimension ||
        height > dib_codec::MaxDimension) {
        Refused(status, OutOfMemory,
                "The picture is too large to open: " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels.");
        return false;
    }
    // giflib has read the image's code size: its data's sub-blocks start here.
    const int minCodeSize = source.Position > 0 ? source.Data[source.Position - 1] : 8;
    if (minCodeSize < 1 || minCodeSize > 11) {
        why = "its image's code size is " + std::to_string(minCodeSize) + ".";
        return false;
    }
    const std::int64_t dataBytes = DataBytes(source);
    const std::int64_t most = LzwMostPixels(dataBytes, minCodeSize);
    if (std::int64_t(image.Width) * image.Height > most || pixels > most + PixelsWithoutData) {
        why = "its data end before the picture does.";
        return false;
    }
    // The screen beyond the image has no data: within what any file may take only.
    if (!decode_allowance::Allows(pixels * 4, double(pixels), double(most))) {
        Refused(status, OutOfMemory, decode_allowance::TooLargeForItsData(width, height, dataBytes));
        return false;
    }

    std::vector<GifPixelType> line;
    try {
        surface = std::make_shared<TSurface>(width, height); // transparent where the image is not
        line.resize(std::size_t(image.Width));
    } catch (const std::bad_alloc&) {
        status = OutOfMemory;
        return false;
    }
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    auto putLine = [&](int y) {
        std::uint32_t* row = surface->Row(image.Top + y) + image.Left;
        for (int x = 0; x < image.Width; ++x)
            row[x] = line[std::size_t(x)] == transparent ? 0 : Colour(map, line[std::size_t(x)]);
    };
    if (image.Interlace) {
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < image.Height; y += step[pass]) {
                if (DGifGetLine(gif, line.data(), image.Width) != GIF_OK) return false;
                putLine(y);
            }
    } else {
        for (int y = 0; y < image.Height; ++y) {
            if (DGifGetLine(gif, line.data(), image.Width) != GIF_OK) return false;
            putLine(y);
        }
    }
    return true;
}

struct TGifWriter {
    GifFileType* Gif = nullptr;
    ColorMapObject* Map = nullptr;
    ~TGifWriter() {
        if (Gif) EGifCloseFile(Gif, nullptr);
        if (Map) GifFreeMapObject(Map);
    }
};

// The palette and the indices of a picture: exact when its opaque colours fit, else a median cut.
// Pixels of alpha below 128 take the transparent entry, the last of the palette (-1: none).
bool Palette(const TSurface& s, std::vector<GifColorType>& colours, std::vector<GifPixelType>& indices,
             int& transparent) {
    const std::size_t count = std::size_t(s.Width()) * s.Height();
    indices.assign(count, 0);
    std::vector<std::uint32_t> straight(count);
    bool anyTransparent = false;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t p = gdi_render::Unpremultiply(s.Row(y)[x]);
            straight[std::size_t(y) * s.Width() + x] = p;
            anyTransparent = anyTransparent || (p >> 24) < 128;
        }
    const int room = anyTransparent ? 255 : 256;
    std::map<std::uint32_t, int> exact;
    for (std::uint32_t p : straight)
        if ((p >> 24) >= 128 && exact.emplace(p & 0xFFFFFF, 0).second && int(exact.size()) > room) break;
    colours.clear();
    if (int(exact.size()) <= room) {
        for (auto& [rgb, index] : exact) {
            index = int(colours.size());
            colours.push_back(GifColorType{GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)});
        }
        for (std::size_t i = 0; i < count; ++i)
            if ((straight[i] >> 24) >= 128) indices[i] = GifPixelType(exact[straight[i] & 0xFFFFFF]);
    } else {
        std::vector<GifByteType> r(count), g(count), b(count);
        for (std::size_t i = 0; i < count; ++i) {
            r[i] = GifByteType(straight[i] >> 16);
            g[i] = GifByteType(straight[i] >> 8);
            b[i] = GifByteType(straight[i]);
        }
        int size = room;
        colours.resize(256);
        if (GifQuantizeBuffer(unsigned(s.Width()), unsigned(s.Height()), &size, r.data(), g.data(), b.data(),
                              indices.data(), colours.data()) != GIF_OK)
            return false;
        colours.resize(std::size_t(size));
    }
    transparent = -1;
    if (anyTransparent) {
        transparent = int(colours.size());
        colours.push_back(GifColorType{0, 0, 0});
        for (std::size_t i = 0; i < count; ++i)
            if ((straight[i] >> 24) < 128) indices[i] = GifPixelType(transparent);
    }
    if (colours.empty()) colours.push_back(GifColorType{0, 0, 0});
    return true;
}

bool WriteGif(const TSurface& s, std::vector<BYTE>& out) {
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indices;
    int transparent = -1;
    if (!Palette(s, colours, indices, transparent)) return false;
    int mapSize = 2;
    while (mapSize < int(colours.size()))
        mapSize *= 2;
    colours.resize(std::size_t(mapSize), GifColorType{0, 0, 0});
    TGifWriter writer;
    writer.Map = GifMakeMapObject(mapSize, colours.data());
    int error = 0;
    writer.Gif = EGifOpen(&out, WriteToMemory, &error);
    if (!writer.Map || !writer.Gif) return false;
    GifFileType* gif = writer.Gif;
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, s.Width(), s.Height(), 8, 0, writer.Map) != GIF_OK) return false;
    if (transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK) return false;
    }
    if (EGifPutImageDesc(gif, 0, 0, s.Width(), s.Height(), false, nullptr) != GIF_OK) return false;
    for (int y = 0; y < s.Height(); ++y)
        if (EGifPutLine(gif, indices.data() + std::size_t(y) * s.Width(), s.Width()) != GIF_OK) return false;
    const int closed = EGifCloseFile(gif, &error);
    writer.Gif = nullptr; // closed (and freed) whatever the result
    return closed == GIF_OK;
}

} // namespace

namespace {
// giflib's words for an error as the end of a refusal, or Otherwise where it has none.
std::string GiflibSays(int error, const char* otherwise) {
    const char* said = error ? GifErrorString(error) : nullptr;
    if (!said || !*said) return otherwise;
    std::string text = said;
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    // giflib's words begin with a capital and name the failed step: "Failed to read from given file".
    text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text + ".";
}
} // namespace

TGpBitmapImpl* DecodeGif(const std::vector<BYTE>& data, GpStatus& status) {
    TGifSource source{data.data(), data.size(), 0};
    TGifReader reader;
    int error = 0;
    reader.Gif = DGifOpen(&source, ReadFromMemory, &error);
    status = GenericError;
    constexpr const char* Damaged = "The picture file is damaged: ";
    if (!reader.Gif)
        return Refused(status, GenericError, Damaged + GiflibSays(error, "its header cannot be read."));
    std::shared_ptr<TSurface> surface;
    std::string why;
    ClearLoadFailure();
    if (!ReadFirstImage(source, reader, surface, status, why)) {
        // Refused with words of its own, or out of memory (which says so).
        if (!LoadFailure().empty() || status == OutOfMemory) return nullptr;
        return Refused(status, status,
                       Damaged +
                           (why.empty() ? GiflibSays(reader.Gif->Error, "its image cannot be read.") : why));
    }
    bool alpha = false;
    for (int y = 0; y < surface->Height() && !alpha; ++y)
        for (int x = 0; x < surface->Width(); ++x)
            if ((surface->Row(y)[x] >> 24) != 0xFF) {
                alpha = true;
                break;
            }
    return Decoded(std::move(surface), alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB, ImageFormatGIF,
                   status);
}

GpStatus EncodeGif(const TGpBitmapImpl& bitmap, std::vector<BYTE>& out) {
    out.clear();
    return WriteGif(*bitmap.Pixels, out) ? Ok : GenericError;
}

} // namespace gdiplus_codecs
