// The pictures the build puts beside the program, the splash and the welcome window's banner, drawn by our
// generators once for every density: each at its design's size at that density, drawn anew rather than
// the 96-dpi picture made larger (DrawnPictureChecks.h).
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "tests/support/DrawnPictureChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A picture file the build drew, premultiplied; null when it is missing or unreadable.
std::shared_ptr<TSurface> DrawnFile(const std::string& Name) {
    const std::filesystem::path path =
        std::filesystem::path(OLVA_TEST_OUT_DIR).parent_path() / "source" / Name;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::shared_ptr<TSurface> surface;
    if (bytes.empty() ||
        png_reader::ReadPng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 1 << 24,
                            surface) != png_reader::TPngReadResult::Ok)
        return nullptr;
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x) {
            std::uint32_t& p = surface->Row(y)[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t out = a << 24;
            for (int shift = 0; shift < 24; shift += 8)
                out |= (((p >> shift) & 0xFF) * a + 127) / 255 << shift;
            p = out;
        }
    return surface;
}

TEST(BesideProgramPictures, TheSplashAndTheBannerAreDrawnForEveryDensity) {
    struct TPicture {
        const char* Name;
        int Width, Height; // the design's
    };
    for (const TPicture& picture : {TPicture{"splash.png", 480, 270}, TPicture{"welcome.png", 600, 100}}) {
        SCOPED_TRACE(picture.Name);
        const std::shared_ptr<TSurface> design = DrawnFile(picture.Name);
        ASSERT_NE(design, nullptr);
        for (int dpi : picture_density::Drawn) {
            SCOPED_TRACE(dpi);
            const std::shared_ptr<TSurface> drawn = DrawnFile(picture_density::NameAt(picture.Name, dpi));
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->Width(), picture_density::Scaled(picture.Width, dpi));
            EXPECT_EQ(drawn->Height(), picture_density::Scaled(picture.Height, dpi));
            if (dpi > picture_density::DesignDpi)
                drawn_pictures::ExpectDrawnAnew(*drawn, *design, picture_density::NameAt(picture.Name, dpi));
        }
    }
}

} // namespace
