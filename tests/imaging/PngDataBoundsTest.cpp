// Every PNG reader asks whether the image data a file holds can fill the picture its header claims, and
// counts a chunk's data for no more than the bytes the file really has after the chunk's header: the
// program's codec, the skin library's image, the picture library and the GDI+ stand-in refuse small
// hostile files before allocating the picture, and still read the most compressible pictures there are.
#include "PngFixture.h"

#include "imaging/picture/PngGraphic.h"
#include "imaging/png/PngErrors.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/PngSmallChunks.h"
#include "imaging/png/SkinPngImage.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/PngReaderLimits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>

#include <functional>

namespace png_data_bounds_test {
using namespace pngfix;

// A chunk header whose length claims Claimed bytes, followed by Data only (no more, no CRC).
std::string ClaimingChunk(const std::string& type, std::uint32_t claimed, const std::string& data) {
    return Be32(claimed) + type + data;
}

// The first rows of an RGBA image of the given width, compressed: a real start of image data.
std::string FirstRows(int width, int rows) {
    return Zlib(RawImage(width, rows, 8, 6, 0, NoiseSample), 9);
}

struct THostileFile {
    const char* Name;
    std::string Bytes;
};

std::vector<THostileFile> HostileFiles() {
    const std::string head8192 = Signature() + Ihdr(8192, 8192, 8, 6);
    return {
        // 8192 x 8192 RGBA (268 MB of rows): an IDAT header claims 300,000 bytes, the file holds 90.
        {"IDAT claiming 300,000 bytes in a file of 133",
         head8192 + ClaimingChunk("IDAT", 300000, FirstRows(8192, 1).substr(0, 92))},
        // A complete small IDAT, then a second one claiming nearly 2 GB.
        {"second IDAT claiming 2 GB", head8192 + Chunk("IDAT", FirstRows(4, 1)) +
                                          ClaimingChunk("IDAT", 0x7FFF0000u, std::string(80, 'x'))},
        // Interlaced 4096 x 4096 16-bit RGBA of 74 bytes.
        {"interlaced 4096 x 4096 of 74 bytes", Signature() + Ihdr(4096, 4096, 16, 6, 1) +
                                                   ClaimingChunk("IDAT", 0x00100000u, std::string(33, '\0'))},
        // No image data at all, only the end.
        {"8192 x 8192 without image data", head8192 + Chunk("IEND", "")},
    };
}

struct TRoad {
    const char* Name;
    // Reads the file; true when the reader refused it (an error, an empty image, a failed status).
    std::function<bool(const std::string&)> Refuses;
};

bool RaisesException(const std::function<void()>& work) {
    try {
        work();
    } catch (const Exception&) {
        return true;
    }
    return false;
}

const TRoad Roads[] = {
    {"codec", [](const std::string& bytes) { return RaisesException([&] { Load(bytes); }); }},
    {"skin image", [](const std::string& bytes) { return LoadSkin(bytes)->Empty(); }},
    {"picture library",
     [](const std::string& bytes) {
         return RaisesException([&] {
             TStringStream s(bytes);
             TPNGGraphic graphic;
             graphic.LoadFromStream(&s);
         });
     }},
    {"GDI+ stand-in",
     [](const std::string& bytes) {
         TStringStream memory(bytes);
         IStream* stream = new TStreamAdapter(&memory);
         GpImage* image = nullptr;
         const GpStatus status = GdipLoadImageFromStream(stream, &image);
         stream->Release();
         if (image) GdipDisposeImage(image);
         return status != Ok;
     }},
};

} // namespace png_data_bounds_test

using namespace png_data_bounds_test;

TEST(PngDataBounds, ClaimedLengthsCountOnlyForTheBytesTheFileHolds) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    for (const THostileFile& file : HostileFiles())
        for (const TRoad& road : Roads) {
            SCOPED_TRACE(testing::Message() << road.Name << ": " << file.Name);
            EXPECT_LT(file.Bytes.size(), 200u);
            EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(64) << 20,
                                                     [&] { return road.Refuses(file.Bytes); }));
        }
}

TEST(PngDataBounds, AClaimedLengthCostsNoMoreThanTheBytesPresent) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // Small pictures whose data fill them, with a chunk whose length claims 2 GB: no road may size a
    // buffer from the claim. Whether the road shows the rows it read or refuses the file, it stays within
    // a few megabytes and returns at once.
    const std::string head = Signature() + Ihdr(1, 1, 8, 6);
    const std::string pixels = Zlib(RawImage(1, 1, 8, 6, 0, NoiseSample), 9);
    const std::uint32_t huge = 0x7FFFFFF0u;
    const THostileFile files[] = {
        {"only IDAT claiming 2 GB, holding its whole zlib stream",
         head + ClaimingChunk("IDAT", huge, pixels)},
        {"second IDAT claiming 2 GB",
         head + Chunk("IDAT", pixels) + ClaimingChunk("IDAT", huge, std::string(16, 'x'))},
        {"tEXt claiming 2 GB", head + ClaimingChunk("tEXt", huge, std::string("Title\0x", 7))},
        {"zTXt claiming 2 GB", head + ClaimingChunk("zTXt", huge, std::string("T\0\0", 3) + Zlib("x", 9))},
        {"chunk after the data claiming 2 GB",
         head + Chunk("IDAT", pixels) + ClaimingChunk("prVt", huge, "abc")},
    };
    for (const THostileFile& file : files)
        for (const TRoad& road : Roads) {
            SCOPED_TRACE(testing::Message() << road.Name << ": " << file.Name);
            EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(8) << 20, [&] {
                road.Refuses(file.Bytes);
                return true;
            }));
        }
}

TEST(PngDataBounds, ATextThatInflatesFarBeyondItsChunkIsLeftPackedAndSavedAsItWas) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // 32 MB of text packed into some 32 KB: the codec and the skin image hold neither the text nor a
    // growing copy of it, and the chunk goes back into a saved file byte for byte.
    const std::string pixels = Zlib(RawImage(1, 1, 8, 6, 0, NoiseSample), 9);
    const std::string text =
        Chunk("zTXt", std::string("Comment\0\0", 9) + Zlib(std::string(32 << 20, 'a'), 9));
    const std::string file =
        Signature() + Ihdr(1, 1, 8, 6) + text + Chunk("IDAT", pixels) + Chunk("IEND", "");
    ASSERT_LT(file.size(), 64000u);
    EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(8) << 20, [&] {
        auto picture = Load(file);
        return picture->ChunkList().FindChunk<TChunkzTXt>()->Text.empty() &&
               Save(*picture).find(text) != std::string::npos && !LoadSkin(file)->Empty();
    }));
    // A text of ordinary proportions is read.
    const std::string note = std::string(4000, 'b');
    auto picture =
        Load(Signature() + Ihdr(1, 1, 8, 6) + Chunk("zTXt", std::string("Comment\0\0", 9) + Zlib(note, 9)) +
             Chunk("IDAT", pixels) + Chunk("IEND", ""));
    EXPECT_EQ(picture->ChunkList().FindChunk<TChunkzTXt>()->Text, note);
}

TEST(PngDataBounds, TheCodecTellsMissingDataFromNoData) {
    const std::vector<THostileFile> files = HostileFiles();
    auto message = [](const std::string& bytes) {
        try {
            Load(bytes);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(message(files[0].Bytes), PngText::MissingMultipleIDAT);
    EXPECT_EQ(message(files[3].Bytes), PngText::NoImageData);
}

TEST(PngDataBounds, TheMostCompressiblePicturesAndSplitDataStillLoad) {
    // 1024 x 1024 RGBA of zeros packs about a thousand to one, near the format's own bound; the same
    // data split into many small chunks, and an interlaced image, are read whole on every road.
    const int side = 1024;
    const std::string zeros = Zlib(std::string(std::size_t(side) * (4 * side + 1), '\0'), 9);
    const std::string dense = Signature() + Ihdr(side, side, 8, 6) + Chunk("IDAT", zeros) + Chunk("IEND", "");
    std::string split = Signature() + Ihdr(side, side, 8, 6);
    for (std::size_t at = 0; at < zeros.size(); at += 7)
        split += Chunk("IDAT", zeros.substr(at, 7));
    split += Chunk("IEND", "");
    const std::string interlaced = Png(33, 17, 8, 6, 1, NoiseSample);
    for (const std::string* file : std::vector<const std::string*>{&dense, &split, &interlaced})
        for (const TRoad& road : Roads) {
            SCOPED_TRACE(testing::Message() << road.Name << ", file of " << file->size() << " bytes");
            EXPECT_FALSE(road.Refuses(*file));
        }
}

TEST(PngDataBounds, AnAncillaryChunkNamedLikeImageDataIsNotCounted) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // 4096 x 4096 RGBA (64 MB of rows) with one row of image data, then 70 KB in an ancillary chunk whose
    // name differs from "IDAT" in letter case only. The codec, the skin image and libpng read "IDAT" alone
    // as image data, so that chunk must not count towards filling the picture. (The picture library reads
    // the name in any case, and counts it.)
    const std::string file = Signature() + Ihdr(4096, 4096, 8, 6) + Chunk("IDAT", FirstRows(4096, 1)) +
                             Chunk("idAT", std::string(70000, 'x')) + Chunk("IEND", "");
    for (const TRoad& road : Roads) {
        if (std::string(road.Name) == "picture library") continue;
        SCOPED_TRACE(road.Name);
        EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(32) << 20, [&] { return road.Refuses(file); }));
    }
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    const std::int64_t idat = std::int64_t(FirstRows(4096, 1).size());
    EXPECT_EQ(png_limits::ImageDataPresent(bytes, file.size(), 33), idat);
    EXPECT_EQ(
        png_limits::ImageDataPresent(bytes, file.size(), 33, png_limits::TImageDataNames::AnyLetterCase),
        idat + 70000);
}
