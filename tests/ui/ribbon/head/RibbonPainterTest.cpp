// The ribbon painter: the scroll buttons' state mapping, the glyphs and their fallbacks, what empty
// rectangles draw, the tab row's bottom line and the context's groups area.
#include "RibbonHeadTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <vector>

using namespace ribbon_head_test;

namespace {

// Pure green reads the same whether red or blue sits in the low byte, so it can be compared
// directly with a COLORREF from GetPixel. Anything painted in exactly this colour counts as
// untouched.
constexpr TColor Ground = 0x00FF00;

// A canvas of the size filled with the ground colour.
std::unique_ptr<TuiBitmap32> Canvas(int AWidth, int AHeight) {
    auto bitmap = std::make_unique<TuiBitmap32>(AWidth, AHeight, true);
    bitmap->GetuiCanvas()->FillRect(TRect{0, 0, AWidth, AHeight}, Ground);
    return bitmap;
}

// Reads row by row from the top left, so two bitmaps of the same size can be compared as whole
// vectors. The mask drops the top byte, leaving the three colour bytes that Ground is compared
// with.
std::vector<COLORREF> Pixels(TuiBitmap32& ABitmap) {
    std::vector<COLORREF> pixels;
    HDC dc = ABitmap.GetuiCanvas()->Handle();
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            pixels.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    return pixels;
}

// Each comparison adds 0 or 1. A result of 0 means that no pixel differs from Ground.
int Changed(TuiBitmap32& ABitmap) {
    int changed = 0;
    for (COLORREF c : Pixels(ABitmap))
        changed += c != Ground;
    return changed;
}

} // namespace

TEST(RibbonPainterStates, ScrollButtonStatesMapToSkinStates) {
    // The states are not passed through unchanged: 3 becomes 4, while 1 and 4 share skin state 0
    // with the normal 0.
    const struct { int Button, Skin; } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 4}, {4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ovRibbonScrollButtonSkinState(c.Button), c.Skin) << c.Button;
}

TEST_F(RibbonHeadTest, EmptyRectanglesDrawNothingAndGlyphsFallBackToTheFormIcon) {
    MakeDemo();
    TovRibbonPainter* painter = ovRibbonPainter(Ribbon());
    ASSERT_NE(painter, nullptr);
    auto bitmap = Canvas(40, 40);
    TuiCanvas* canvas = bitmap->GetuiCanvas();
    // This rectangle has height but no width (left and right are both 10), while the next has
    // neither. One zero side must be enough to suppress drawing.
    painter->DrawApplicationButton(canvas, TRect{10, 10, 10, 30}, 0);
    painter->DrawFormIcon(canvas, TRect{5, 5, 5, 5});
    EXPECT_EQ(Changed(*bitmap), 0);
    // A caption text in an empty rectangle leaves even the font alone.
    canvas->Font()->SetName("Courier");
    // An arbitrary marker size: had the caption call set up its own font before testing the
    // rectangle, 23 would be gone afterwards.
    canvas->Font()->SetSize(23);
    painter->DrawRibbonFormCaptionText(canvas, TRect{0, 0, 0, 20}, TovRibbonFormPaintData{}, "Caption",
                                       "Doc");
    EXPECT_EQ(canvas->Font()->Size(), 23);
    EXPECT_EQ(Changed(*bitmap), 0);
    // No glyph, or an empty one: the form's (here the program's) icon.
    painter->DrawApplicationButtonGlyph(canvas, TRect{4, 4, 20, 20}, nullptr);
    // This snapshot is the reference for the cases below. It holds the icon alone, because the
    // calls before it left the canvas at Ground.
    const std::vector<COLORREF> icon = Pixels(*bitmap);
    // The target has 16 x 16 = 256 pixels. Requiring more than 30 changed ones keeps the next
    // comparison from passing on two blank canvases.
    EXPECT_GT(Changed(*bitmap), 30);
    auto empty = Canvas(40, 40);
    TBitmap nothing;
    painter->DrawApplicationButtonGlyph(empty->GetuiCanvas(), TRect{4, 4, 20, 20}, &nothing);
    EXPECT_EQ(Pixels(*empty), icon);
    // A glyph of its own is drawn with its transparent colour left out.
    auto glyphed = Canvas(40, 40);
    std::unique_ptr<TBitmap> glyph = ribbon_demo::DemoGlyph(16, 4, 2);
    painter->DrawApplicationButtonGlyph(glyphed->GetuiCanvas(), TRect{4, 4, 20, 20}, glyph.get());
    EXPECT_NE(Pixels(*glyphed), icon);
    // (4, 4) is the rectangle's first pixel, a transparent corner of the glyph. (12, 12) is its
    // middle, (4 + 20) / 2, where the glyph must show.
    EXPECT_EQ(GetPixel(glyphed->GetuiCanvas()->Handle(), 4, 4) & 0xFFFFFF, COLORREF(Ground));
    EXPECT_NE(GetPixel(glyphed->GetuiCanvas()->Handle(), 12, 12) & 0xFFFFFF, COLORREF(Ground));
}

TEST_F(RibbonHeadTest, HelpGlyphWithoutOneIsTheSkinsOwn) {
    MakeDemo();
    TovRibbonPainter* painter = ovRibbonPainter(Ribbon());
    auto ours = Canvas(24, 24);
    TBitmap nothing;
    painter->DrawHelpButtonGlyph(ours->GetuiCanvas(), &nothing, 1, TRect{0, 0, 24, 24});
    auto skins = Canvas(24, 24);
    Ribbon()->Skin()->DrawHelpButtonGlyph(skins->GetuiCanvas()->Handle(), TRect{0, 0, 24, 24});
    // Without this check, the equality below would also hold if neither call drew anything.
    EXPECT_GT(Changed(*skins), 10);
    EXPECT_EQ(Pixels(*ours), Pixels(*skins));
}

TEST_F(RibbonHeadTest, TheBottomLinesUpperRowLeavesTheClip) {
    MakeDemo();
    Ribbon()->SetShowTabGroups(false);
    TovRibbonViewInfo* view = ViewInfo();
    const TRect row = view->GetTabsAreaBounds();
    // Four extra rows below the tab row leave room to read the line's lower row at row.bottom.
    auto bitmap = Canvas(view->Bounds.right, row.bottom + 4);
    TuiCanvas* canvas = bitmap->GetuiCanvas();
    ovRibbonPainter(Ribbon())->DrawTabsAreaBottomLine(canvas);
    HDC dc = canvas->Handle();
    // A rectangle's bottom is exclusive, so row.bottom - 1 is the last row inside the tab area. It
    // is the line's upper row.
    const COLORREF line = GetPixel(dc, 50, row.bottom - 1) & 0xFFFFFF;
    ASSERT_NE(line, COLORREF(Ground));
    // What is painted afterwards goes around the line's upper row but over the lower one.
    canvas->FillRect(TRect{0, 0, view->Bounds.right, row.bottom + 4}, 0x0000FF);
    EXPECT_EQ(GetPixel(dc, 50, row.bottom - 1) & 0xFFFFFF, line);
    EXPECT_EQ(GetPixel(dc, 50, row.bottom) & 0xFFFFFF, COLORREF(0x0000FF));
    // The row just above is painted over as well, so the protected strip is only one pixel high.
    EXPECT_EQ(GetPixel(dc, 50, row.bottom - 2) & 0xFFFFFF, COLORREF(0x0000FF));
}

TEST_F(RibbonHeadTest, AContextTabsGroupsAreaTakesItsColourOnlyWhenAllowed) {
    MakeDemo();
    // Tab 7 is the first of the context's tabs. It stays active for both painter calls, so only
    // the third argument differs between tinted and plain.
    Ribbon()->SetActiveTab(demo->Tab(7));
    ASSERT_TRUE(ViewInfo()->IsActiveTabInContext());
    TovRibbonPainter* painter = ovRibbonPainter(Ribbon());
    const TRect r{0, 0, 120, 90};
    auto tinted = Canvas(120, 90);
    painter->DrawGroupsArea(tinted->GetuiCanvas(), r, true, false);
    auto plain = Canvas(120, 90);
    painter->DrawGroupsArea(plain->GetuiCanvas(), r, false, false);
    auto skins = Canvas(120, 90);
    Ribbon()->Skin()->DrawTabGroupsArea(skins->GetuiCanvas()->Handle(), r, false, false);
    EXPECT_EQ(Pixels(*plain), Pixels(*skins));
    EXPECT_NE(Pixels(*tinted), Pixels(*plain));
}
