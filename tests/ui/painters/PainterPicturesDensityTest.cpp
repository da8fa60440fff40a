// The painters' pictures at the screen's density: the row indicators, the back button, the personalised
// menus' chevrons and the tree's expand buttons are those the generator drew for the density (their
// design's size there; between two drawn densities the next denser one), and above 96 dpi drawn anew
// rather than their 96-dpi selves made larger.
#include "PaintersTestSupport.h"

#include "platform/gdi/PictureDensity.h"
#include "platform/vcl/Bitmap.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/KeyedGlyphSurface.h"
#include "tests/support/ScreenDensityScope.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/painters/lookandfeel/PainterResources.h"
#include "ui/painters/office11/Office11Colors.h"

#include <memory>

namespace {

class PainterPicturesDensityTest : public PaintersTest {
protected:
    void SetUp() override {
        PaintersTest::SetUp();
        ReferenceOffice11Colors();
    }
    void TearDown() override {
        // The pictures of the desktop's density again for the tests that follow.
        Reload();
        ReleaseOffice11Palette();
        PaintersTest::TearDown();
    }
    static void Reload() {
        RefreshOffice11Colors();
        uiPainterResourcesDestroy();
        uiPainterResourcesCreate();
    }
};

// What the painters hold once their pictures are loaded at a density.
struct TLoaded {
    std::unique_ptr<TBitmap> SubMenuExpand, ExpandPlus;
    int IndicatorWidth = 0, IndicatorHeight = 0;
    TSize BackButton{};
};

std::unique_ptr<TBitmap> CopyOf(TBitmap* ABitmap) {
    auto copy = std::make_unique<TBitmap>();
    if (ABitmap != nullptr) copy->Assign(ABitmap);
    return copy;
}

TLoaded LoadedAt(int Dpi, void (*AReload)()) {
    TScreenDensityScope density(Dpi);
    AReload();
    TLoaded loaded;
    loaded.SubMenuExpand = CopyOf(Office11SubMenuExpandBitmap());
    loaded.ExpandPlus = CopyOf(Office11ExpandButtonPlusBitmap());
    if (TuiImageList* indicators = uiPainterIndicatorImages()) {
        loaded.IndicatorWidth = indicators->Width();
        loaded.IndicatorHeight = indicators->Height();
    }
    // A painter of its own loads the back button at this density.
    loaded.BackButton = TuiCustomLookAndFeelPainter().BackButtonSize();
    return loaded;
}

struct TDensityCase {
    int Dpi;   // the screen's
    int Drawn; // the density of the pictures it takes
};
const TDensityCase Densities[] = {{96, 96}, {110, 120}, {144, 144}, {192, 192}, {300, 288}};

} // namespace

TEST_F(PainterPicturesDensityTest, EachPictureIsTheOneDrawnForTheDensity) {
    using picture_density::Scaled;
    for (const TDensityCase& c : Densities) {
        SCOPED_TRACE(c.Dpi);
        const TLoaded loaded = LoadedAt(c.Dpi, Reload);
        EXPECT_EQ(loaded.IndicatorWidth, Scaled(12, c.Drawn));
        EXPECT_EQ(loaded.IndicatorHeight, Scaled(12, c.Drawn));
        EXPECT_EQ(loaded.SubMenuExpand->Width(), Scaled(16, c.Drawn));
        EXPECT_EQ(loaded.ExpandPlus->Width(), Scaled(11, c.Drawn));
        EXPECT_EQ(loaded.ExpandPlus->Height(), Scaled(11, c.Drawn));
        EXPECT_EQ(loaded.BackButton.cx, Scaled(24, c.Drawn));
        EXPECT_EQ(loaded.BackButton.cy, Scaled(24, c.Drawn));
    }
}

// The chevrons' slopes step one pixel at a time at 150 and 200 %, not in blocks; the expand button's frame
// and sign are lines along the pixels, so sharp rather than smoothed is what tells it drawn anew.
TEST_F(PainterPicturesDensityTest, AboveTheDesignsDensityThePicturesAreDrawnAnewNotEnlarged) {
    const TLoaded design = LoadedAt(96, Reload);
    for (const int dpi : {144, 192}) {
        SCOPED_TRACE(dpi);
        const TLoaded dense = LoadedAt(dpi, Reload);
        drawn_pictures::ExpectDrawnAnew(*KeyedGlyphSurface(*dense.SubMenuExpand),
                                        *KeyedGlyphSurface(*design.SubMenuExpand), "the menu chevrons");
        drawn_pictures::ExpectSharp(*KeyedGlyphSurface(*dense.ExpandPlus),
                                    *KeyedGlyphSurface(*design.ExpandPlus), "the expand button");
    }
}
