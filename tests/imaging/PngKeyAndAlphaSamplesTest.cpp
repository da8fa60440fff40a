// 8-bit transparency keys under a gamma that folds levels together are told by the whole stored sample,
// not by the level it is shown at: only the key's own pixels are transparent, in the codec, the skin
// library's image and the picture library. And 16-bit alpha is written back with its low byte.
#include "PngFixture.h"

#include "imaging/buttons/PngFunctions.h"
#include "imaging/picture/PngGraphic.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/SkinPngImage.h"
#include "platform/rtl/MemoryStream.h"

#include <gtest/gtest.h>

namespace png_key_samples_test {
using namespace pngfix;

struct TKeyCase {
    const char* Name;
    int ColorType;        // 0 grey, 2 RGB, 8 bits a sample
    int Gamma;            // gAMA value
    int Key;              // the key's sample (every channel)
    std::vector<int> Row; // samples of the pixels of the one row (every channel alike)
};

const TKeyCase KeyCases[] = {
    // A gamma of 0.2 folds the darkest levels: 4, 5 and 6 are all shown as one level.
    {"RGB key 5 under gamma 0.2", 2, 20000, 5, {4, 5, 6, 200}},
    // Gamma 1.0 shown on a 2.2 display folds the brightest: 253 and 254.
    {"grey key 253 under gamma 1.0", 0, 100000, 253, {252, 253, 254, 255}},
    {"RGB key 253 under gamma 1.0", 2, 100000, 253, {252, 253, 254, 255}},
};

std::string KeyedFile(const TKeyCase& c) {
    std::string key;
    for (int ch = 0; ch < Channels(c.ColorType); ++ch)
        key += Be16(std::uint16_t(c.Key));
    const std::vector<int> row = c.Row;
    return Png(
        int(row.size()), 1, 8, c.ColorType, 0, [row](int x, int, int) { return row[std::size_t(x)]; },
        Chunk("gAMA", Be32(std::uint32_t(c.Gamma))) + Chunk("tRNS", key));
}

// Which pixels of the row the image takes for its key colour, as drawing and fading do.
std::vector<bool> KeyedPixels(const TPngPicture& pic) {
    std::vector<bool> keyed;
    for (int x = 0; x < pic.Width(); ++x)
        keyed.push_back(pic.GetPixel(x, 0) == pic.KeyColor());
    return keyed;
}

std::vector<bool> OnlyTheKey(const TKeyCase& c) {
    std::vector<bool> keyed;
    for (int v : c.Row)
        keyed.push_back(v == c.Key);
    return keyed;
}

} // namespace png_key_samples_test

using namespace png_key_samples_test;

TEST(PngKeyAndAlphaSamples, EightBitKeysAreToldByTheWholeSample) {
    for (const TKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.Name);
        const std::string file = KeyedFile(c);
        for (bool skin : {false, true}) {
            SCOPED_TRACE(skin ? "skin image" : "codec");
            std::unique_ptr<TPngPicture> pic =
                skin ? std::unique_ptr<TPngPicture>(LoadSkin(file)) : Load(file);
            ASSERT_EQ(pic->TransparencyKind(), tkBit);
            EXPECT_EQ(KeyedPixels(*pic), OnlyTheKey(c));
            // Fading gives the keyed pixels alpha 0 and the others the faded alpha (a grey image is
            // rebuilt with the amount itself, an RGB one scales its opaque alpha to 128).
            FadePngAlpha(*pic, 127);
            const int faded = c.ColorType == 0 ? 127 : 128;
            for (std::size_t x = 0; x < c.Row.size(); ++x)
                EXPECT_EQ(pic->AlphaRow(0)[x], c.Row[x] == c.Key ? 0 : faded) << "pixel " << x;
        }
        // The picture library: the bitmap's transparent colour is the colour of the key's pixels only.
        TStringStream s(file);
        TPNGGraphic graphic;
        graphic.LoadFromStream(&s);
        ASSERT_TRUE(graphic.Transparent());
        const COLORREF key = COLORREF(graphic.TransparentColor()) & 0xFFFFFF;
        const auto* line = static_cast<const std::uint8_t*>(graphic.ScanLine(0));
        std::vector<bool> keyed;
        for (std::size_t x = 0; x < c.Row.size(); ++x) {
            COLORREF colour;
            if (graphic.PixelFormat() == pf8bit) {
                const RGBQUAD e = graphic.Palette()[line[x]];
                colour = RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
            } else {
                colour = RGB(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
            }
            keyed.push_back(colour == key);
        }
        EXPECT_EQ(keyed, OnlyTheKey(c)) << "picture library";
    }
}

TEST(PngKeyAndAlphaSamples, KeyedImagesStillSaveTheSamplesTheyRead) {
    for (const TKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.Name);
        const auto pic = Load(KeyedFile(c));
        const auto written = WrittenSamples(*pic);
        const int channels = Channels(c.ColorType);
        ASSERT_EQ(written.size(), c.Row.size() * std::size_t(channels));
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_EQ(written[i], c.Row[i / std::size_t(channels)]) << "sample " << i;
    }
}

TEST(PngKeyAndAlphaSamples, SixteenBitAlphaKeepsItsLowByte) {
    // Alpha 0x1234 and 0x0001 come back whole; an alpha changed after loading is written at full scale.
    const int alphas[] = {0x1234, 0x0001, 0xFFFE, 0x80FF};
    for (int colorType : {4, 6})
        for (bool skin : {false, true}) {
            SCOPED_TRACE(testing::Message() << "colour type " << colorType << (skin ? ", skin" : ", codec"));
            const int channels = Channels(colorType);
            const std::string file = Png(4, 1, 16, colorType, 0, [&](int x, int, int ch) {
                return ch == channels - 1 ? alphas[x] : 0x4321;
            });
            std::unique_ptr<TPngPicture> pic =
                skin ? std::unique_ptr<TPngPicture>(LoadSkin(file)) : Load(file);
            const auto written = WrittenSamples(*pic);
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(written[std::size_t(x * channels + channels - 1)], alphas[x]) << "pixel " << x;
            pic->AlphaRow(0)[1] = 0x40;
            const auto changed = WrittenSamples(*pic);
            EXPECT_EQ(changed[std::size_t(channels + channels - 1)], 0x4040);
            EXPECT_EQ(changed[std::size_t(channels - 1)], 0x1234);
        }
}
