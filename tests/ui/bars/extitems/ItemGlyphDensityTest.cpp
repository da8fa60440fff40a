// The ready-made items' glyphs, the font marks and the status bar's lamps at the screen's density: each is
// the picture the generator drew for that density (its design's size there; between two drawn densities
// the next denser one, beyond the densest the densest), not the 96-dpi picture made larger. The glyphs at
// 100 and 200 % are left side by side in build/test-output/bars/extitems/.
#include "tests/ui/bars/BarPaintingTestSupport.h"

#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/KeyedGlyphSurface.h"
#include "tests/support/ScreenDensityScope.h"
#include "ui/bars/extitems/ItemGlyphResource.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace bars_test;

namespace {

class ItemGlyphDensityTest : public BarPaintingTest {};

struct TGlyphDesign {
    const char* Name;
    int Width, Height; // at 96 dpi
};
// An item's glyph of boxes and curves, one with letters, a window-menu cross, a font mark and a lamp.
const TGlyphDesign Designs[] = {{"OVBARIMAGECOMBO", 16, 16},
                                {"OVBARFONTNAMECOMBO", 16, 16},
                                {"OVBARCLOSE", 16, 16},
                                {"OVBARTRUETYPEFONT", 12, 12},
                                {"OVSTATUSBAR_GREEN", 17, 8}};

struct TDensityCase {
    int Dpi;   // the screen's
    int Drawn; // the density of the pictures it takes
};
const TDensityCase Densities[] = {{96, 96}, {110, 120}, {144, 144}, {192, 192}, {300, 288}};

// The glyph the items load at a density.
std::unique_ptr<TBitmap> GlyphAt(int Dpi, const char* Name) {
    TScreenDensityScope density(Dpi);
    auto glyph = std::make_unique<TBitmap>();
    EXPECT_TRUE(ovBarLoadResourceBitmap(glyph.get(), Name)) << Name;
    EXPECT_TRUE(glyph->Transparent()) << Name;
    return glyph;
}

// The glyphs in a row over a face-coloured ground, each enlarged Zoom times, pixel by pixel.
void SaveRow(const std::vector<std::shared_ptr<TSurface>>& AGlyphs, int Zoom, const std::string& AFile) {
    constexpr int Gap = 8;
    int width = Gap, height = 0;
    for (const auto& glyph : AGlyphs) {
        width += glyph->Width() * Zoom + Gap;
        height = std::max(height, glyph->Height() * Zoom + 2 * Gap);
    }
    TSurface row(width, height);
    row.Fill(0xFFD4D0C8);
    int left = Gap;
    for (const auto& glyph : AGlyphs) {
        for (int y = 0; y < glyph->Height() * Zoom; ++y)
            for (int x = 0; x < glyph->Width() * Zoom; ++x)
                row.SetPixel(left + x, Gap + y,
                             drawn_pictures::Over(glyph->Row(y / Zoom)[x / Zoom], 0xD4D0C8));
        left += glyph->Width() * Zoom + Gap;
    }
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SaveSurfaceToPng(row, (dir / AFile).string()));
}

} // namespace

TEST_F(ItemGlyphDensityTest, EachGlyphIsTheOneDrawnForTheDensity) {
    for (const TDensityCase& c : Densities) {
        SCOPED_TRACE(c.Dpi);
        for (const TGlyphDesign& design : Designs) {
            const std::unique_ptr<TBitmap> glyph = GlyphAt(c.Dpi, design.Name);
            EXPECT_EQ(glyph->Width(), picture_density::Scaled(design.Width, c.Drawn)) << design.Name;
            EXPECT_EQ(glyph->Height(), picture_density::Scaled(design.Height, c.Drawn)) << design.Name;
        }
    }
}

// At 150 and 200 % each glyph is drawn anew: neither its 96-dpi self enlarged pixel by pixel nor smoothed up.
TEST_F(ItemGlyphDensityTest, AboveTheDesignsDensityTheGlyphsAreDrawnAnewNotEnlarged) {
    std::vector<std::shared_ptr<TSurface>> designs, doubles;
    for (const TGlyphDesign& design : Designs) {
        const std::unique_ptr<TBitmap> small = GlyphAt(96, design.Name);
        const std::shared_ptr<TSurface> smallPixels = KeyedGlyphSurface(*small);
        for (const int dpi : {144, 192}) {
            const std::unique_ptr<TBitmap> dense = GlyphAt(dpi, design.Name);
            const std::shared_ptr<TSurface> densePixels = KeyedGlyphSurface(*dense);
            drawn_pictures::ExpectDrawnAnew(*densePixels, *smallPixels,
                                            picture_density::NameAt(design.Name, dpi));
            if (dpi == 192) doubles.push_back(densePixels);
        }
        designs.push_back(smallPixels);
    }
    SaveRow(designs, 8, "item-glyphs-density.png");
    SaveRow(doubles, 4, "item-glyphs-density@200.png");
}
