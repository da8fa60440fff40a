// Our generated skins and button pictures as files and as embedded resources: the generator always makes
// the same bytes, the program embeds exactly what it makes, a packed skin is the zlib stream of its text
// and picture, and every picture has the form its window reads.
#include "SkinTestSupport.h"
#include "WindowSkinSupport.h"

#include "assets/skins/SkinResourceNames.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/vcl/Bitmap.h"
#include "tools/skingen/SkinAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace skin_assets_test {
using namespace windowskins;
using namespace skin_resources;

// One resource seen from both sides: Type and Name find it among the embedded resources, FileName
// finds the same bytes in the generator's output directory.
struct TResourceFile {
    std::string Type, Name, FileName;
};

// A list of the main window's pictures in both its looks: each name, and the name of its light one.
template <class TNames> std::vector<std::string> InBothLooks(const TNames& Names) {
    // The result is twice as long as Names, with each light name directly after its plain one.
    std::vector<std::string> names;
    for (const char* name : Names) {
        names.push_back(name);
        names.push_back(std::string(name) + LightPictureSuffix);
    }
    return names;
}

// Every resource at every density the pictures are drawn at ("MAINWINDOW@200" in "MAINWINDOW@200.skin").
std::vector<TResourceFile> AllResources() {
    std::vector<TResourceFile> all;
    auto add = [&all](const char* Type, const std::vector<std::string>& Names, const char* Extension) {
        for (int dpi : picture_density::Drawn)
            for (const std::string& name : Names) {
                // The density goes into the name before the extension is added, so the resource
                // and its file share one stem.
                const std::string named = picture_density::NameAt(name, dpi);
                all.push_back({Type, named, named + Extension});
            }
    };
    add(SkinType, {MainWindowSkin, MainWindowLightSkin, RecordingSkin}, ".skin");
    add(BitmapType, InBothLooks(TransportGlyphs), ".bmp");
    add(BitmapType, InBothLooks(CommandBarGlyphs), ".bmp");
    add(BitmapType, InBothLooks(ZoomImages), ".bmp");
    // The recording pictures have a single look, so their names go in as they stand, without
    // InBothLooks.
    add(PngType, std::vector<std::string>(std::begin(RecordingImages), std::end(RecordingImages)), ".png");
    return all;
}

// Copies the bytes because header fields such as those at 18, 22 and 30 are not aligned for a
// 32-bit read. It checks no range: the caller must make sure that At + 4 lies within Bytes. The
// value comes out right on a little-endian machine only.
std::uint32_t Le32(const std::string& Bytes, std::size_t At) {
    std::uint32_t v = 0;
    std::memcpy(&v, Bytes.data() + At, 4);
    return v;
}

TEST(SkinAssets, TwoGeneratorRunsGiveIdenticalFiles) {
    const std::string second = (std::filesystem::temp_directory_path() / "skingen-second").string();
    skingen::WriteSkinAssets(second);
    // One density accounts for 9 skin files, 36 pictures in two looks and 6 recording pictures, 51
    // in all. A picture added to the generator must change the sum below.
    const auto names = skingen::SkinAssetFileNames();
    // Text, picture and packed bytes of each skin; the main window's pictures in two looks; at every
    // density.
    EXPECT_EQ(names.size(), (3 * 3 + 2 * (10 + 2 + 6) + 6u) * picture_density::Drawn.size());

    for (const std::string& name : names) {
        const std::string first = FileBytes(FreshGeneratorRun() + "/" + name);
        // Without this check two empty results would compare as equal and pass.
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, FileBytes(second + "/" + name)) << name;
    }
}

TEST(SkinAssets, TheProgramEmbedsExactlyWhatTheGeneratorMakes) {
    // Of each skin only the packed file is embedded; its text and picture files are compared
    // through the unpacked stream in the next test.
    for (const TResourceFile& r : AllResources())
        EXPECT_EQ(Embedded(r.Type, r.Name), FileBytes(FreshGeneratorRun() + "/" + r.FileName))
            << r.Type << " " << r.Name;
}

TEST(SkinAssets, PackedSkinsAreTheZlibStreamOfTheirTextAndPicture) {
    // Only the first pair spells out its type, which decays the literal to a const char*; the
    // braced entries after it convert to that same type, so base names of different lengths fit in
    // one list.
    for (const auto& [name, base] : {std::pair{MainWindowSkin, "mainwindow"},
                                     {MainWindowLightSkin, "mainwindowlight"},
                                     {RecordingSkin, "recording"}}) {
        SCOPED_TRACE(name);
        const std::string packed = Embedded(SkinType, name);
        // An ASSERT, since the next two lines index the first two bytes.
        ASSERT_GT(packed.size(), 2u);
        EXPECT_EQ(std::uint8_t(packed[0]), 0x78); // zlib, 32K window
        EXPECT_EQ(std::uint8_t(packed[1]), 0xDA); // the maximum level
        TMemoryStream stream;
        stream.WriteBuffer(packed.data(), std::int64_t(packed.size()));
        const std::string text = FileBytes(FreshGeneratorRun() + "/" + base + ".txt");
        const std::string bmp = FileBytes(FreshGeneratorRun() + "/" + base + ".bmp");
        // Version 2, five empty optional pictures, one active picture, then the text to the end.
        const std::string expected =
            std::string("\x02\0\0\0", 4) + std::string(5, '\x01') + std::string("\x01\0\0\0", 4) + bmp + text;
        // The explicit lengths in the expected string keep its zero bytes, which would otherwise
        // end the literals early. The picture therefore starts at offset 4 + 5 + 4 = 13, and the
        // text follows it with no length or separator between.
        EXPECT_EQ(skintest::Inflate(stream), expected);
        EXPECT_NE(text.find("\r\n[SKINCONTROLS]\r\n"), std::string::npos);
        // Looks at the first line break only. A lone LF before the first CR LF would have a
        // smaller index, and a text with no line break compares npos with 0, so both fail.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "CR LF lines";
    }
}

TEST(SkinAssets, SkinPicturesAreBottomUpUncompressed24BitBitmaps) {
    for (const auto& [base, width, height] :
         {std::tuple{"mainwindow", 100, 100}, std::tuple{"mainwindowlight", 100, 100},
          std::tuple{"recording", 138, 193}}) {
        SCOPED_TRACE(base);
        const std::string bmp = FileBytes(FreshGeneratorRun() + "/" + base + ".bmp");
        // 54 bytes are the 14-byte file header and the 40-byte info header, which also covers
        // every offset read below.
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(Le32(bmp, 18), std::uint32_t(width));
        EXPECT_EQ(Le32(bmp, 22), std::uint32_t(height)); // positive: the bottom row first
        // The bit count is a 16-bit field, so the mask drops the two bytes of the next field that
        // Le32 reads along with it.
        EXPECT_EQ(Le32(bmp, 28) & 0xFFFF, 24u);
        EXPECT_EQ(Le32(bmp, 30), 0u); // BI_RGB
        // Rows are padded to a multiple of four bytes. A width of 138 gives 414 bytes, padded to
        // 416, so the recording picture takes 54 + 416 * 193 = 80342 bytes; a width of 100 gives
        // 300 and needs no padding.
        EXPECT_EQ(bmp.size(), 54u + std::size_t((width * 3 + 3) / 4 * 4) * std::size_t(height));
    }
}

TEST(SkinAssets, GlyphsAreOneCellBitmapsTransparentByTheirBottomLeftPixel) {
    std::vector<std::string> glyphs = InBothLooks(TransportGlyphs);
    const std::vector<std::string> commandBar = InBothLooks(CommandBarGlyphs);
    glyphs.insert(glyphs.end(), commandBar.begin(), commandBar.end());
    RegisterEmbedded();
    for (const std::string& name : glyphs) {
        SCOPED_TRACE(name);
        TBitmap glyph;
        glyph.LoadFromResourceName(nullptr, name);
        EXPECT_EQ(glyph.Width(), GlyphSize);
        EXPECT_EQ(glyph.Height(), GlyphSize);
        EXPECT_EQ(glyph.PixelFormat(), pf24bit);
        // Rows count from the top here, so the last y is the bottom row. Magenta has equal red and
        // blue, so the comparison holds in either byte order.
        const std::uint32_t key = skintest::PixelOf(glyph, 0, GlyphSize - 1);
        EXPECT_EQ(key, 0xFF00FFu);
        // A TColor can carry flags in its top byte, so only the three colour bytes are compared.
        EXPECT_EQ(std::uint32_t(glyph.TransparentColor()) & 0xFFFFFF, key);
        // The symbol fills a fair part of the cell and leaves its edge free for the button's focus frame.
        int drawn = 0;
        for (int y = 0; y < GlyphSize; ++y)
            for (int x = 0; x < GlyphSize; ++x)
                if (skintest::PixelOf(glyph, x, y) != key) {
                    ++drawn;
                    EXPECT_TRUE(x > 0 && y > 0 && x < GlyphSize - 1 && y < GlyphSize - 1) << x << "," << y;
                }
        // An empty cell would pass the edge check above, so a minimum of drawn pixels is asked for
        // as well.
        EXPECT_GT(drawn, 30);
    }
}

TEST(SkinAssets, ZoomImagesAre32BitWithTheirOwnAlpha) {
    RegisterEmbedded();
    for (const std::string& name : InBothLooks(ZoomImages)) {
        SCOPED_TRACE(name);
        TBitmap image;
        image.LoadFromResourceName(nullptr, name);
        EXPECT_EQ(image.Width(), ZoomImageSize);
        EXPECT_EQ(image.Height(), ZoomImageSize);
        EXPECT_EQ(image.PixelFormat(), pf32bit);
        int opaque = 0, clear = 0;
        for (int y = 0; y < ZoomImageSize; ++y)
            for (int x = 0; x < ZoomImageSize; ++x) {
                const std::uint32_t alpha = skintest::Pixel32Of(image, x, y) >> 24;
                // Each comparison adds 0 or 1; partly transparent pixels, such as smoothed edges,
                // count in neither sum.
                opaque += alpha == 255;
                clear += alpha == 0;
                if (x == 0 || y == 0 || x == ZoomImageSize - 1 || y == ZoomImageSize - 1) {
                    EXPECT_EQ(alpha, 0u) << "the edge stays free for the focus frame: " << x << "," << y;
                }
            }
        // Both minimums are needed: a picture that lost its alpha would be all clear or all
        // opaque, and one of the two sums would be zero.
        EXPECT_GT(opaque, 20);
        EXPECT_GT(clear, 60);
    }
}

TEST(SkinAssets, RecordingImagesArePngFilesWithAlpha) {
    for (const char* name : RecordingImages) {
        SCOPED_TRACE(name);
        const std::string bytes = Embedded(PngType, name);
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        // Writing leaves the position at the end, and the picture loads from the current position,
        // so the stream has to be rewound first.
        stream.SetPosition(0);
        TPngPicture png;
        png.LoadFromStream(&stream);
        EXPECT_EQ(png.Width(), RecordingImageSize);
        EXPECT_EQ(png.Height(), RecordingImageSize);
        EXPECT_EQ(png.HeaderChunk()->ColorType, 6); // RGB with alpha
        int opaque = 0, clear = 0;
        for (int y = 0; y < RecordingImageSize; ++y)
            for (int x = 0; x < RecordingImageSize; ++x) {
                opaque += png.AlphaRow(y)[x] == 255;
                clear += png.AlphaRow(y)[x] == 0;
            }
        // As with the zoom images, both sums must be well above zero, which a constant alpha
        // channel cannot give.
        EXPECT_GT(opaque, 60);
        EXPECT_GT(clear, 150);
    }
}

} // namespace skin_assets_test
