// Our own pictures at a density between the drawn ones: shrunk with an area filter, so that every pixel of
// the larger picture counts and the picture's border keeps its colour; and the names and sizes every
// generator and the program share.
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(PictureDensity, NamesAndSizesOfTheDrawnDensities) {
    using namespace picture_density;
    EXPECT_EQ(NameAt("RIBBONBLUE", 96), "RIBBONBLUE");
    EXPECT_EQ(NameAt("RIBBONBLUE", 144), "RIBBONBLUE@150");
    EXPECT_EQ(NameAt("Drag.png", 120), "Drag@125.png");
    struct Case {
        int Dpi, DrawnFor, Size22;
    };
    // Sizes round half away from zero, as MulDiv does: 22 at 120 dpi is 27.5, so 28.
    for (const Case& c :
         {Case{96, 96, 22}, Case{97, 120, 22}, Case{120, 120, 28}, Case{144, 144, 33}, Case{168, 168, 39},
          Case{192, 192, 44}, Case{216, 240, 50}, Case{288, 288, 66}, Case{400, 288, 92}}) {
        SCOPED_TRACE(c.Dpi);
        EXPECT_EQ(DrawnFor(c.Dpi), c.DrawnFor);
        EXPECT_EQ(Scaled(22, c.Dpi), c.Size22);
    }
}

TEST(PictureScaling, AShrunkPixelIsTheMeanOfTheAreaItCovers) {
    // Columns of black and white, two pixels each, halved: every pixel the grey of one black and one
    // white pixel (a filter that picked pixels would give black and white columns).
    TSurface stripes(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.Row(y)[x] = x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
    const auto half = picture_scaling::ScalePremultiplied(stripes, 4, 2);
    ASSERT_NE(half, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t p = half->Row(y)[x];
            EXPECT_EQ(p >> 24, 255u);
            EXPECT_NEAR(int(p & 0xFF), 128, 4) << x << "," << y;
        }
}

TEST(PictureScaling, AnOpaquePictureStaysOpaqueToItsBorder) {
    // Nothing lies beyond a picture: its border pixels are not mixed with a clear surround.
    TSurface face(10, 10);
    face.Fill(0xFF204060u);
    const auto shrunk = picture_scaling::ScalePremultiplied(face, 7, 7);
    ASSERT_NE(shrunk, nullptr);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(shrunk->Row(y)[x], 0xFF204060u) << x << "," << y;
}

TEST(PictureScaling, TheSameSizeIsACopyAndNoSizeIsNothing) {
    TSurface picture(3, 2);
    picture.Row(1)[2] = 0x80402010u;
    const auto same = picture_scaling::ScalePremultiplied(picture, 3, 2);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Row(1)[2], 0x80402010u);
    EXPECT_EQ(picture_scaling::ScalePremultiplied(picture, 0, 2), nullptr);
    EXPECT_EQ(picture_scaling::ScalePremultiplied(TSurface(), 3, 2), nullptr);
}

TEST(PictureScaling, APictureTheProgramDoesNotHoldIsNone) {
    EXPECT_EQ(picture_scaling::LoadDrawnPng("PNG", "NO SUCH PICTURE", 16, 16, 144), nullptr);
}

// A picture file beside the program is taken as it was drawn for the least drawn density at least the
// screen's that is there, else the design's own.
TEST(PictureScaling, APictureFileIsTheOneDrawnForTheDensityThatIsThere) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "drawn-files";
    std::filesystem::create_directories(folder);
    for (const char* name : {"art.png", "art@150.png", "art@300.png"})
        std::ofstream(folder / name) << "picture";
    const std::string prefix = folder.string() + "/";
    struct TCase {
        int Dpi;
        const char* Name;
        int Drawn;
    };
    const TCase cases[] = {{96, "art.png", 96},       {110, "art@150.png", 144}, {144, "art@150.png", 144},
                           {192, "art@300.png", 288}, {288, "art@300.png", 288}, {400, "art@300.png", 288}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dpi);
        const picture_scaling::TDrawnName drawn = picture_scaling::DrawnFileName(prefix, "art.png", c.Dpi);
        EXPECT_EQ(drawn.Name, prefix + c.Name);
        EXPECT_EQ(drawn.Dpi, c.Drawn);
    }
    // None drawn for a density that dense: the design's own, shown at its size rather than enlarged.
    std::filesystem::remove(folder / "art@300.png");
    EXPECT_EQ(picture_scaling::DrawnFileName(prefix, "art.png", 192).Name, prefix + "art.png");
    std::filesystem::remove_all(folder);
}

} // namespace
