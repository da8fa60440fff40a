#include "WinTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/win/ApplicationIcon.h"
#include "platform/win/ApplicationIconNames.h"

#include <filesystem>

using namespace win_test;

namespace {

// The program's icon at every size windows carry: a tile with transparent corners, opaque inside, light
// waveform bars across its middle with the tile's blue between and above them.
TEST(ApplicationIcon, IsAWaveformOnATileAtEverySizeWindowsCarry) {
    std::filesystem::create_directories(OLVA_TEST_OUT_DIR);
    const auto pictures = olva::win::ApplicationIconPictures();
    ASSERT_EQ(pictures.size(), application_icon::WindowSizes.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int size = application_icon::WindowSizes[i];
        const TSurface& icon = *pictures[i];
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        auto alpha = [&](int x, int y) { return icon.Pixel(x, y) >> 24; };
        auto red = [&](int x, int y) { return (icon.Pixel(x, y) >> 16) & 0xFF; };
        auto blue = [&](int x, int y) { return icon.Pixel(x, y) & 0xFF; };
        EXPECT_LT(alpha(0, 0), 8u) << size;
        EXPECT_LT(alpha(size - 1, size - 1), 8u) << size;
        EXPECT_EQ(alpha(size / 2, size / 2), 255u) << size;
        EXPECT_EQ(alpha(size / 2, size / 8), 255u) << size;
        // In sixteenths of the tile: the tallest bar stands from 3 to 13 down, at 7 across; the tile is blue
        // beside it and above it.
        auto at = [&](double sixteenths) { return int(sixteenths * size / 16); };
        EXPECT_GT(red(at(7), at(8)), 200u) << size;
        EXPECT_GT(red(at(7), at(4)), 200u) << size;
        EXPECT_LT(red(at(7), at(1.5)), 160u) << size;
        EXPECT_GT(blue(at(7), at(1.5)), red(at(7), at(1.5)) + 60) << size;
        EXPECT_LT(red(at(1.5), at(8)), 120u) << size;
        EXPECT_TRUE(SaveSurfaceToPng(
            icon, std::string(OLVA_TEST_OUT_DIR) + "/win-application-icon-" + std::to_string(size) + ".png",
            true));
    }
}

TEST(ApplicationIcon, ASizeNotDrawnTakesTheNearestLargerPicture) {
    EXPECT_EQ(olva::win::ApplicationIconPicture(20), olva::win::ApplicationIconPicture(24));
    EXPECT_EQ(olva::win::ApplicationIconPicture(1)->Width(), 16);
    EXPECT_EQ(olva::win::ApplicationIconPicture(1000)->Width(), application_icon::WindowSizes.back());
    // One icon per size asked, made once.
    EXPECT_EQ(olva::win::ApplicationIcon(16), olva::win::ApplicationIcon(16));
    EXPECT_NE(olva::win::ApplicationIcon(16), olva::win::ApplicationIcon(32));
}

} // namespace
