// The painters' and the bars' pictures follow a change of the screen's density while the program runs: each
// picture in use at 96 dpi is, at the next use after the desktop announced another density, the one drawn
// for that density (its design's size there), and the 96-dpi one again once the density is back. An item's
// own glyph follows too, but a glyph given to the item in its place stays what it was given.
#include "tests/ui/bars/BarPaintingTestSupport.h"

#include "platform/gdi/PictureDensity.h"
#include "platform/vcl/Bitmap.h"
#include "tests/support/LiveScreenDensity.h"
#include "ui/bars/extitems/BarColorCombo.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/bars/extitems/BarFontNameCombo.h"
#include "ui/bars/extitems/BarImageCombo.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/extitems/ExtItemsShared.h"
#include "ui/bars/statusbar/StatusBarPanelStyles.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/lookandfeel/NativePainter.h"
#include "ui/painters/lookandfeel/PainterResources.h"
#include "ui/painters/office11/Office11Colors.h"

#include <memory>

using namespace bars_test;

namespace {

// What shows the pictures: painters of their own, a lamp, and each ready-made combo with its own glyph.
struct TShowers {
    explicit TShowers(TComponent* AOwner)
        : ColorCombo(new TovBarColorCombo(AOwner)), DateCombo(new TovBarDateCombo(AOwner)),
          FontNameCombo(new TovBarFontNameCombo(AOwner)), ImageCombo(new TovBarImageCombo(AOwner)),
          TreeViewCombo(new TovBarTreeViewCombo(AOwner)) {
        Lamp = dynamic_cast<TovStatusBarStateIndicatorItem*>(Lamps.Add());
        Lamp->SetIndicatorType(sitGreen);
    }
    TuiCustomLookAndFeelPainter Painter;
    TuiWinXPLookAndFeelPainter NativePainter;
    TovStatusBarStateIndicators Lamps;
    TovStatusBarStateIndicatorItem* Lamp = nullptr;
    // Owned by the form.
    TovBarColorCombo* ColorCombo;
    TovBarDateCombo* DateCombo;
    TovBarFontNameCombo* FontNameCombo;
    TovBarImageCombo* ImageCombo;
    TovBarTreeViewCombo* TreeViewCombo;
};

TSize SizeOf(const TBitmap* ABitmap) {
    return ABitmap != nullptr ? TSize{ABitmap->Width(), ABitmap->Height()} : TSize{};
}

struct TPictureCase {
    const char* Name;
    int Width, Height; // at 96 dpi
    // The picture's size as the painter or the bar takes it when it paints.
    TSize (*Size)(TShowers&);
};

const TPictureCase Pictures[] = {
    {"row indicators", 12, 12,
     [](TShowers&) {
         TuiImageList* images = uiPainterIndicatorImages();
         return images != nullptr ? TSize{images->Width(), images->Height()} : TSize{};
     }},
    {"back button", 24, 24, [](TShowers& S) { return S.Painter.BackButtonSize(); }},
    {"zoom-in magnifier", 16, 16,
     [](TShowers& S) {
         TuiBitmap32* glyph = S.NativePainter.ZoomGlyph(true);
         return glyph != nullptr ? TSize{glyph->Width(), glyph->Height()} : TSize{};
     }},
    {"zoom-out magnifier", 16, 16,
     [](TShowers& S) {
         TuiBitmap32* glyph = S.NativePainter.ZoomGlyph(false);
         return glyph != nullptr ? TSize{glyph->Width(), glyph->Height()} : TSize{};
     }},
    {"menu chevrons", 16, 16, [](TShowers&) { return SizeOf(Office11SubMenuExpandBitmap()); }},
    {"tree expand button (minus)", 11, 11,
     [](TShowers&) { return SizeOf(Office11ExpandButtonMinusBitmap()); }},
    {"tree expand button (plus)", 11, 11, [](TShowers&) { return SizeOf(Office11ExpandButtonPlusBitmap()); }},
    {"outline font mark", 12, 12, [](TShowers&) { return SizeOf(ovBarFontMark(true)); }},
    {"bitmap font mark", 12, 12, [](TShowers&) { return SizeOf(ovBarFontMark(false)); }},
    {"status lamp", 17, 8, [](TShowers& S) { return SizeOf(S.Lamp->Bitmap()); }},
    {"colour combo's glyph", 16, 16, [](TShowers& S) { return SizeOf(S.ColorCombo->Glyph()); }},
    {"date combo's glyph", 16, 16, [](TShowers& S) { return SizeOf(S.DateCombo->Glyph()); }},
    {"font name combo's glyph", 16, 16, [](TShowers& S) { return SizeOf(S.FontNameCombo->Glyph()); }},
    {"image combo's glyph", 16, 16, [](TShowers& S) { return SizeOf(S.ImageCombo->Glyph()); }},
    {"tree combo's glyph", 16, 16, [](TShowers& S) { return SizeOf(S.TreeViewCombo->Glyph()); }},
};

class PicturesDensityChangeTest : public BarPaintingTest {
protected:
    void SetUp() override {
        BarPaintingTest::SetUp();
        // The Office11 look's pictures exist while its palette is held, as its painter holds it.
        ReferenceOffice11Colors();
    }
    void TearDown() override {
        ReleaseOffice11Palette();
        BarPaintingTest::TearDown();
    }

    static void ExpectDesignAt(TShowers& AShowers, int ADpi) {
        for (const TPictureCase& picture : Pictures) {
            const TSize size = picture.Size(AShowers);
            EXPECT_EQ(size.cx, picture_density::Scaled(picture.Width, ADpi))
                << picture.Name << " at " << ADpi;
            EXPECT_EQ(size.cy, picture_density::Scaled(picture.Height, ADpi))
                << picture.Name << " at " << ADpi;
        }
    }
};

} // namespace

TEST_F(PicturesDensityChangeTest, EachPictureInUseIsDrawnForTheNewDensityAfterALiveChange) {
    TShowers showers(form);
    // Every picture taken at the first density, as the first paint takes it.
    ExpectDesignAt(showers, 96);
    for (const int dpi : {144, 192, 120}) {
        {
            TLiveScreenDensity density(dpi);
            ExpectDesignAt(showers, dpi);
        }
        // Back at 96 dpi with the scope's end.
        ExpectDesignAt(showers, 96);
    }
}

TEST_F(PicturesDensityChangeTest, AGlyphGivenInPlaceOfAnItemsOwnStaysThroughAChange) {
    TShowers showers(form);
    TBitmap given(20, 10);
    showers.ColorCombo->SetGlyph(&given);
    TLiveScreenDensity density(192);
    EXPECT_EQ(showers.ColorCombo->Glyph()->Width(), 20);
    EXPECT_EQ(showers.ColorCombo->Glyph()->Height(), 10);
    EXPECT_EQ(showers.DateCombo->Glyph()->Width(), 32) << "its own glyph follows";
}
