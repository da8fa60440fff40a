// The classic three-dimensional looks: which styles choose them, their metrics, the grip bars, the
// three-colour check mark (swapped on a black face), the checker brush behind checked entries, embossed
// dots, edit, combo and drop-down edges with the pressed shift, the drop-down list frame, floating frames
// with the mark at the caption's left, the chevrons, the quick-customization arrow, MDI buttons and the
// lines of personalised menus.
#include "BarPaintingTestSupport.h"
#include "tests/ui/bars/mdi/MaximizedChildSource.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/win/Screen.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarPainterChoice.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/bars/painting/BarStandardPainter.h"
#include "ui/bars/painting/BarUnitState.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

#include <functional>
#include <map>

using namespace bars_test;
using bar_standins::TStandInMenu;
using bar_standins::TStandInToolbar;

namespace {

// Reads a brush's colour through its LOGBRUSH. This is meaningful for solid brushes: a pattern
// brush has no single colour, so the checker must not be passed here. The structure starts zeroed,
// so a failed GetObject gives black.
TColor ColorOfBrushForTest(HBRUSH ABrush) {
    LOGBRUSH brush{};
    GetObject(ABrush, sizeof(brush), &brush);
    return static_cast<TColor>(brush.lbColor);
}

class ClassicPaintersTest : public BarPaintingTest {
protected:
    // The base setup runs first and this one then swaps the painter. The factory keeps a plain
    // pointer, so it has to be pointed at the new object after the assignment, which destroys
    // whatever painter was held before.
    void SetUp() override {
        BarPaintingTest::SetUp();
        painter = std::make_unique<TovBarStandardPainter>();
        paintingFactory.Painter = painter.get();
    }
    // The check mark test overrides a system colour, and that would stay in force for later tests.
    // It is reset here so that even a test that stops early leaves the normal colours.
    void TearDown() override {
        olva::win::ResetSystemOverrides();
        BarPaintingTest::TearDown();
    }
    // Keeps the low 24 bits, the red, green and blue parts, so that the value can be compared with
    // a pixel.
    TColor Sys(int AIndex) const { return static_cast<TColor>(GetSysColor(AIndex) & 0xFFFFFF); }
    // Every pixel of the two pictures inside R is alike.
    static void ExpectSame(const TPicture& A, const TPicture& B, const TRect& R, const std::string& AWhat) {
        // Differences are counted and reported once, so a shifted drawing gives one failure with a
        // number and not one for every pixel. The right and bottom of R are excluded, as in GDI
        // rectangles.
        int differing = 0;
        for (int y = R.top; y < R.bottom; ++y)
            for (int x = R.left; x < R.right; ++x)
                if (A.At(x, y) != B.At(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << AWhat;
    }
    // A picture with ADraw's drawing on white.
    TPicture Drawn(int AWidth, int AHeight, const std::function<void(HDC)>& ADraw) {
        TPicture picture = Picture(AWidth, AHeight);
        ADraw(picture.DC());
        return picture;
    }
    // The reference for most edge checks: the system's own DrawEdge on a white picture. DrawEdge
    // takes a writable rectangle, so it works on a copy of R.
    TPicture Edge(int AWidth, int AHeight, const TRect& R, UINT AEdge) {
        return Drawn(AWidth, AHeight, [&](HDC ADC) {
            TRect r = R;
            DrawEdge(ADC, &r, AEdge, BF_RECT);
        });
    }
    // Stands beside the fixture's painter, which is the Standard one here. A bar made by the
    // fixture has to be given this painter explicitly if its own drawing is to use it.
    TovBarEnhancedPainter enhanced;
};

// ---- The painter table

TEST_F(ClassicPaintersTest, StylesAndLookAndFeelKindsChooseTheClassicPainters) {
    struct TCase {
        TovBarManagerStyle Style;
        TuiLookAndFeelKind Kind;
        const TovBarPainterClass* Class;
    };
    // A style that names a look wins over the look-and-feel kind, as the first row shows with a
    // flat kind under Standard. With bmsUseLookAndFeel the kind decides: lfFlat leads to Enhanced
    // and lfStandard to Standard.
    const TCase cases[] = {
        {bmsStandard, lfUltraFlat, &ovBarStandardPainterClass},
        {bmsEnhanced, lfStandard, &ovBarEnhancedPainterClass},
        {bmsXP, lfStandard, &ovBarEnhancedPainterClass}, // visual styles are off
        {bmsUseLookAndFeel, lfFlat, &ovBarEnhancedPainterClass},
        {bmsUseLookAndFeel, lfStandard, &ovBarStandardPainterClass},
    };
    for (const TCase& c : cases) {
        manager->LookAndFeel()->SetKind(c.Kind);
        manager->SetStyle(c.Style);
        EXPECT_EQ(manager->GetPainterClass(), c.Class) << "style " << c.Style << " kind " << c.Kind;
    }
    manager->SetStyle(bmsStandard);
    // The two casts together tell the looks apart. The first alone would also pass for a painter
    // that is both.
    EXPECT_NE(dynamic_cast<TovBarStandardPainter*>(manager->DefaultPainter()), nullptr);
    EXPECT_EQ(dynamic_cast<TovBarEnhancedPainter*>(manager->DefaultPainter()), nullptr);
    manager->SetStyle(bmsEnhanced);
    EXPECT_NE(dynamic_cast<TovBarEnhancedPainter*>(manager->DefaultPainter()), nullptr);
    // A skinned look-and-feel draws with the Standard painter's class.
    const TovBarLookAndFeelState skinned{blfOffice11, false, true, false};
    EXPECT_EQ(ovBarPainterIndex(bmsUseLookAndFeel, skinned), bpiSkin);
    EXPECT_EQ(ovBarPainterClassOf(bpiSkin), &ovBarStandardPainterClass);
    // Both borrow the Flat look-and-feel painter.
    TuiPaintersRegistry* registry = uiPaintersRegistry();
    ASSERT_NE(registry, nullptr);
    auto* flat = dynamic_cast<TuiCustomLookAndFeelPainter*>(registry->GetPainterByStyle(lfsFlat));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(painter->GetLookAndFeelPainter(), flat);
    EXPECT_EQ(enhanced.GetLookAndFeelPainter(), flat);
}

// ---- Metrics

TEST_F(ClassicPaintersTest, TheStandardAndEnhancedColumnsOfTheMetricsTable) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    // Index 0 is Standard and index 1 Enhanced. Both go through the base pointer, so the virtual
    // methods are what is tested.
    TovBarPainter* looks[] = {painter.get(), &enhanced};
    for (int look = 0; look < 2; ++look) {
        TovBarPainter* p = looks[look];
        const bool isEnhanced = look == 1;
        TRect r{};
        p->ItemCaptionOffsets(r);
        EXPECT_EQ(r, (TRect{2, 1, 2, 1})) << look;
        // -1 is a value neither offset should have, so an output left unwritten shows up as a
        // failure.
        int top = -1, bottom = -1;
        p->GetItemVerticalOffsets(top, bottom);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(bottom, 2);
        struct TCase {
            const char* Name;
            int Value, Expected;
        };
        // Only three rows differ between the looks: the grip offset (2 against 1), the grip area
        // (9 against 6) and the separator indent (2 against 12). The areas of 9 and 6 are the same
        // spans that the grip test reads pixel by pixel.
        const TCase cases[] = {
            {"GetPressedGlyphOffset", p->GetPressedGlyphOffset(nullptr), 1},
            {"GetDownGlyphOffset", p->GetDownGlyphOffset(nullptr, false), 1},
            {"GetLoweredBorderWidth", p->GetLoweredBorderWidth(nullptr), 1},
            {"BarGripOffset", p->BarGripOffset(), isEnhanced ? 1 : 2},
            {"BarGripAreaSize", p->BarGripAreaSize(toolbar), isEnhanced ? 6 : 9},
            {"BarGetExtraIndent", p->BarGetExtraIndent(), 2},
            {"BarFloatingSideIndent", p->BarFloatingSideIndent(), 4},
            {"BarFloatingTopIndent", p->BarFloatingTopIndent(), 2},
            {"BarFloatingBottomIndent", p->BarFloatingBottomIndent(), 1},
            {"SubMenuSeparatorIndent", p->SubMenuSeparatorIndent(), isEnhanced ? 12 : 2},
            {"SubMenuControlBorderIndent", p->SubMenuControlBorderIndent(), 2},
        };
        for (const TCase& c : cases)
            EXPECT_EQ(c.Value, c.Expected) << c.Name << (isEnhanced ? " (Enhanced)" : " (Standard)");
        EXPECT_TRUE(p->BarUseSystemCloseButton());
        EXPECT_TRUE(p->BarUseSystemCaption());
        EXPECT_EQ(p->BarCanQuickCustomize(), isEnhanced);
        EXPECT_FALSE(p->IsBarMarkSmall(toolbar, TRect{0, 0, 5, 5})) << "not even when tiny";
        EXPECT_TRUE(p->IsClassicCheckedLook());
        EXPECT_FALSE(p->SubMenuControlUsesFrameBrush());
        EXPECT_TRUE(p->SubMenuControlHasRecentSeparator());
        EXPECT_TRUE(p->ProgressRedrawOnChangeOnly());
        EXPECT_FALSE(p->IsFadingAvailable());
    }
    // A menu with a detach caption starts its items right below the caption.
    TStandInMenu* menu = Menu();
    TRect offsets{};
    painter->SubMenuControlGetMenuContentOffsets(menu, offsets);
    EXPECT_EQ(offsets, (TRect{2, 2, 2, 2}));
    // Only the top offset changes, from 2 to 0. The left, right and bottom borders stay at 2.
    menu->SetDetachable(true);
    painter->SubMenuControlGetMenuContentOffsets(menu, offsets);
    EXPECT_EQ(offsets, (TRect{2, 0, 2, 2}));
}

// ---- Docked border and grip

TEST_F(ClassicPaintersTest, GripBarsLieTwoToFourAndFiveToSevenPixelsAfterTheInnerEdge) {
    for (TovBarDockingStyle style : {dsTop, dsLeft}) {
        TStandInToolbar* toolbar = Toolbar(style);
        const bool horizontal = style == dsTop;
        // The vertical case is the horizontal one with its axes swapped: 60 by 26 becomes 26 by
        // 60. Positions below are given along and across the bar, so one set of expectations
        // serves both.
        const TSize size = horizontal ? TSize{60, 26} : TSize{26, 60};
        // The reference: the raised border alone.
        TPicture border = Edge(size.cx, size.cy, TRect{0, 0, size.cx, size.cy}, BDR_RAISEDINNER);
        for (int look = 0; look < 2; ++look) {
            TovBarPainter* p = look == 0 ? painter.get() : static_cast<TovBarPainter*>(&enhanced);
            TPicture picture = Picture(size.cx, size.cy);
            TRect r{0, 0, size.cx, size.cy};
            p->BarDrawDockedBarBorder(toolbar, picture.DC(), r);
            EXPECT_EQ(r, (TRect{2, 2, size.cx - 2, size.cy - 2})) << "the client starts after the border";
            // The painter leaves a clip region on the device context. It is removed before the
            // picture is examined.
            SelectClipRgn(picture.DC(), nullptr);
            // The bars stay out of the clip region: what is drawn afterwards leaves them alone.
            TPicture clipped = Picture(size.cx, size.cy);
            TRect again{0, 0, size.cx, size.cy};
            p->BarDrawDockedBarBorder(toolbar, clipped.DC(), again);
            const TRect all{0, 0, size.cx, size.cy};
            // Floods the picture through the clip region the painter left. Pixels outside the
            // region, the grip bars, keep their drawing, and the rest of the client area takes the
            // text colour.
            FillRect(clipped.DC(), &all, GetSysColorBrush(COLOR_WINDOWTEXT));
            SelectClipRgn(clipped.DC(), nullptr);
            // A face-coloured pixel in the middle of a grip bar. The inner edge is at 2 and the
            // first Standard bar covers 2 to 4 after it, so its middle is 2 + 3 = 5. The Enhanced
            // bar covers 1 to 3, so its middle is 2 + 2 = 4.
            const TPoint inBar =
                horizontal ? TPoint{2 + (look == 0 ? 3 : 2), 12} : TPoint{12, 2 + (look == 0 ? 3 : 2)};
            EXPECT_EQ(clipped.At(inBar.x, inBar.y), Sys(COLOR_BTNFACE)) << style << " " << look;
            EXPECT_EQ(clipped.At(horizontal ? 2 : 12, horizontal ? 12 : 2), Sys(COLOR_WINDOWTEXT)) << style;
            // Along the bar from the inner edge (2), across it in the middle or at an end.
            auto at = [&](int AAlong, int AAcross) {
                return horizontal ? picture.At(2 + AAlong, AAcross) : picture.At(AAcross, 2 + AAlong);
            };
            // The extent across the bar is 26 in both directions. The middle is therefore 13, and
            // the client inside the two-pixel border runs from 2 to 23.
            const int across = (horizontal ? size.cy : size.cx);
            const int middle = across / 2, first = 2, last = across - 3;
            const TColor light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW),
                         face = Sys(COLOR_BTNFACE);
            if (look == 0) {
                // Each grip bar is three pixels wide: light, face, shadow. The two bars take
                // positions 2 to 4 and 5 to 7 with no gap between them, and the white at 0, 1 and
                // 8 is untouched paper.
                const TColor expected[] = {Rgb(clWhite), Rgb(clWhite), light,  face,        shadow,
                                           light,        face,         shadow, Rgb(clWhite)};
                for (int along = 0; along < 9; ++along)
                    EXPECT_EQ(at(along, middle), expected[along]) << style << " Standard at " << along;
                // The bars run the whole inner extent; the corner pixel continues the light side.
                EXPECT_EQ(at(2, first), light) << style;
                EXPECT_EQ(at(4, first), shadow) << style << ": DrawEdge's own corner";
                EXPECT_EQ(at(2, last), light) << style << " corner";
                EXPECT_EQ(at(5, last), light) << style << " corner";
                EXPECT_EQ(at(3, last), shadow) << style;
            } else {
                // A single bar at positions 1 to 3. Across, it runs from 3 to 22 and not from 2 to
                // 23, which the checks at first and last below confirm.
                const TColor expected[] = {Rgb(clWhite), light, face, shadow, Rgb(clWhite), Rgb(clWhite)};
                for (int along = 0; along < 6; ++along)
                    EXPECT_EQ(at(along, middle), expected[along]) << style << " Enhanced at " << along;
                // Shortened by one pixel at both ends, without the corner pixel.
                EXPECT_EQ(at(1, first), Rgb(clWhite)) << style;
                EXPECT_EQ(at(1, first + 1), light) << style;
                EXPECT_EQ(at(1, last), Rgb(clWhite)) << style;
                EXPECT_EQ(at(1, last - 1), shadow) << style << ": no corner pixel";
                EXPECT_EQ(at(3, last - 1), shadow) << style;
            }
            ExpectSame(picture, border, TRect{0, 0, 2, 2}, "the raised border");
            EXPECT_EQ(picture.At(0, 0), border.At(0, 0));
            EXPECT_EQ(picture.At(size.cx - 1, size.cy - 1), border.At(size.cx - 1, size.cy - 1));
        }
    }
    // A bar that cannot move shows the border only.
    TStandInToolbar* status = Toolbar(dsBottom);
    status->Bar()->SetBorderStyle(bbsNone);
    status->Bar()->SetWholeRow(true);
    // Guards the setup: if this bar could move, a grip would be drawn and the comparison with the
    // bare border would mean nothing.
    ASSERT_FALSE(status->CanMove());
    TPicture picture = Picture(60, 26);
    TRect r{0, 0, 60, 26};
    painter->BarDrawDockedBarBorder(status, picture.DC(), r);
    SelectClipRgn(picture.DC(), nullptr);
    ExpectSame(picture, Edge(60, 26, TRect{0, 0, 60, 26}, BDR_RAISEDINNER), TRect{0, 0, 60, 26}, "no grip");
}

// ---- Check mark

TEST_F(ClassicPaintersTest, TheCheckMarkIsSilverDarkAndLightStrokesAtBothFactors) {
    TStandInMenu* menu = Menu();
    TovBarButton* item = Button("Loop");
    TovBarItemLink* link = menu->Add(item);
    menu->Layout();
    struct TCase {
        int Factor;
        bool Enabled, BlackFace;
    };
    // Both factors are tried with normal colours, with a black face, where dark and light change
    // places, and disabled, where the mark is embossed in system colours.
    const TCase cases[] = {{1, true, false}, {2, true, false},  {1, true, true},
                           {2, true, true},  {1, false, false}, {2, false, false}};
    for (const TCase& c : cases) {
        // Undoes the black face of an earlier row, since an override lasts until it is reset.
        olva::win::ResetSystemOverrides();
        if (c.BlackFace) olva::win::SetSysColorOverride(COLOR_BTNFACE, RGB(0, 0, 0));
        item->SetEnabled(c.Enabled);
        // X and Y differ so that a mix-up shows. The call below takes Y before X.
        const int f = c.Factor, X = 4, Y = 6;
        TPicture picture = Picture(30, 30, clRed);
        painter->PaintGlyphCheck(link->Control(), picture.DC(), f, Y, X);
        const std::string what = "factor " + std::to_string(f) + (c.Enabled ? " enabled" : " disabled") +
                                 (c.BlackFace ? " black face" : "");
        // Stroke k starts at (X + f, Y + k + 2f).
        auto strokeStart = [&](int k) { return picture.At(X + f, Y + k + 2 * f); };
        if (c.Enabled) {
            const TColor dark = c.BlackFace ? Rgb(clWhite) : Rgb(clBlack);
            const TColor light = c.BlackFace ? Rgb(clBlack) : Rgb(clWhite);
            // There are 4f strokes, one row apart. For factor 2 they start in column 6 on rows 10
            // to 17: strokes 0 and 1 are silver, 2 to 5 dark, and 6 and 7 light.
            for (int k = 0; k < 4 * f; ++k)
                EXPECT_EQ(strokeStart(k), k < f       ? Rgb(clSilver)
                                          : k < 3 * f ? dark
                                                      : light)
                    << what << " stroke " << k;
            // The middle of each stroke's second leg, and the two vertical lines in the light colour.
            EXPECT_EQ(picture.At(X + 3 * f, Y + 4 * f + f), dark) << what;
            // The left line stands in column X + f - 1. For factor 1 that is column 4, rows 9 and
            // 10, and row 11 keeps the red paper because LineTo does not draw its end point. For
            // factor 2 it is column 5, rows 11 to 16.
            EXPECT_EQ(picture.At(X + f - 1, Y + 2 * f + 1), light) << what;
            EXPECT_EQ(picture.At(X + f - 1, Y + 6 * f - 2), light) << what;
            EXPECT_EQ(picture.At(X + f - 1, Y + 6 * f - 1), Rgb(clRed)) << what << ": LineTo leaves the end";
            // The right line stands in column X + 8f and is checked in the same way. For factor 1
            // it is column 12, rows 7 and 8, with row 9 still red.
            EXPECT_EQ(picture.At(X + 8 * f, Y - f + 2), light) << what;
            EXPECT_EQ(picture.At(X + 8 * f, Y + 3 * f - 1), light) << what;
            EXPECT_EQ(picture.At(X + 8 * f, Y + 3 * f), Rgb(clRed)) << what;
        } else {
            EXPECT_EQ(strokeStart(0), Rgb(clRed)) << what << ": numbering starts at 1";
            // A disabled mark has 2f shadow strokes, numbered from 1. For factor 1 they start on
            // rows 9 and 10, and rows 8 and 11 stay red.
            for (int k = 1; k <= 2 * f; ++k)
                EXPECT_EQ(strokeStart(k), Sys(COLOR_BTNSHADOW)) << what << " stroke " << k;
            EXPECT_EQ(strokeStart(2 * f + 1), Rgb(clRed)) << what;
            // The highlight adds f strokes below the shadow. For factor 1 the two points are (8,
            // 12) and (8, 13).
            for (int j = 0; j < f; ++j) {
                EXPECT_EQ(picture.At(X + 3 * f + 1, Y + 7 * f - j - 1), Sys(COLOR_BTNHIGHLIGHT)) << what << j;
                EXPECT_EQ(picture.At(X + 4 * f, Y + 7 * f - j), Sys(COLOR_BTNHIGHLIGHT)) << what << j;
            }
            EXPECT_EQ(picture.Count(clBlack), 0) << what;
        }
    }
}

TEST_F(ClassicPaintersTest, ACheckedEntryWithoutGlyphShowsTheCheckerAndTheFaceWhileHot) {
    TStandInMenu* menu = Menu();
    auto* checked = Button("Loop");
    checked->SetButtonStyle(bsChecked);
    checked->SetDown(true);
    TovBarItemLink* link = menu->Add(checked);
    TovBarItemLink* plain = menu->Add(Button("Play", 1));
    menu->Layout();
    TovBarItemControl* control = link->Control();
    // The draw parameters are calculated again after each change of state, before the brush is
    // asked for. The brush depends on them, and old parameters would describe the previous state.
    control->CalcDrawParams();
    EXPECT_EQ(painter->GetItemBackgroundBrush(control), menu->GetDownedBrush());
    EXPECT_EQ(menu->GetDownedBrush(), ovBarPatternBrush()) << "the 8 x 8 checker";
    // The checker shows in the check-mark box: neighbouring pixels alternate.
    const TRect client = menu->GetClientRect();
    TPicture idle = Picture(uiWidthOfRect(client) + 8, uiHeightOfRect(client) + 8);
    menu->PaintTo(idle.Canvas.get());
    // The box is in the menu's client coordinates while the picture includes the border, so the
    // client offset is added. Two more pixels move the sample point inside the box, away from its
    // edge.
    const TRect box = painter->SubMenuControlItemGlyphRect(control->GetBoundsRect(), menu->GetIconAreaSize());
    const TPoint offset = menu->GetClientOffset();
    const TPoint corner{offset.x + box.left + 2, offset.y + box.top + 2};
    // In a checker the neighbour to the right differs and the diagonal neighbour is the same.
    // Testing both rules out a plain fill as well as vertical stripes.
    EXPECT_NE(idle.At(corner.x, corner.y), idle.At(corner.x + 1, corner.y)) << "a checker";
    EXPECT_EQ(idle.At(corner.x, corner.y), idle.At(corner.x + 1, corner.y + 1));
    // While hot the box is on the plain button face.
    control->SetSelectedByMouse(true);
    menu->SetSelectedControl(control);
    control->CalcDrawParams();
    EXPECT_EQ(painter->GetItemBackgroundBrush(control), menu->GetDownedSelBrush());
    TPicture hot = Picture(uiWidthOfRect(client) + 8, uiHeightOfRect(client) + 8);
    menu->PaintTo(hot.Canvas.get());
    EXPECT_EQ(hot.At(corner.x, corner.y), Sys(COLOR_BTNFACE));
    EXPECT_EQ(hot.At(corner.x + 1, corner.y), Sys(COLOR_BTNFACE));
    // A hot entry with a glyph keeps its own background behind the glyph.
    plain->Control()->SetSelectedByMouse(true);
    menu->SetSelectedControl(plain->Control());
    plain->Control()->CalcDrawParams();
    EXPECT_EQ(painter->GetItemBackgroundBrush(plain->Control()), menu->GetBackgroundBrush());
    // Hot and without a glyph, not checked: the selection brush.
    checked->SetDown(false);
    control->SetSelectedByMouse(true);
    menu->SetSelectedControl(control);
    control->CalcDrawParams();
    EXPECT_EQ(painter->GetItemBackgroundBrush(control), menu->GetSelBrush());
}

// ---- Embossed dots, glyph edges, edit and combo buttons

TEST_F(ClassicPaintersTest, DisabledDotsAreEmbossed) {
    TPicture picture = Picture(8, 8);
    // The rectangle covers pixels 2 and 3 in both directions. The light copy lies one pixel
    // further right and down, on 3 and 4, and the dot is drawn over it, so (3, 3) where they
    // overlap shows the shadow. No control is needed here, so null is passed.
    painter->PaintDisabledShadow(nullptr, picture.DC(), TRect{2, 2, 4, 4});
    EXPECT_EQ(picture.At(2, 2), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(picture.At(3, 3), Sys(COLOR_BTNSHADOW)) << "the dot over its light";
    EXPECT_EQ(picture.At(4, 4), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(picture.At(4, 3), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(picture.At(1, 1), Rgb(clWhite));
    EXPECT_EQ(picture.At(5, 5), Rgb(clWhite));
}

TEST_F(ClassicPaintersTest, GlyphEdgesAreRaisedWhileHotAndSunkenWhileDownOrPressed) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TovBarItemLink* link = toolbar->Add(Button("Save", 1));
    toolbar->Layout();
    TovBarItemControl* control = link->Control();
    control->CalcDrawParams();
    const TRect r{1, 1, 23, 23};
    struct TCase {
        bool Down, Selected, Pressed, DroppedDown, MenuWithoutGlyph;
        int Edge; // 0 none
    };
    // Down, pressed and dropped down each give the sunken edge, and each wins over merely being
    // hot. A menu entry without a glyph gets no edge from being hot, but does when it is also
    // down.
    const TCase cases[] = {
        {false, true, false, false, false, BDR_RAISEDINNER},
        {true, false, false, false, false, BDR_SUNKENOUTER},
        {false, true, true, false, false, BDR_SUNKENOUTER},
        {false, true, false, true, false, BDR_SUNKENOUTER},
        {true, true, false, false, true, BDR_SUNKENOUTER},
        {false, true, false, false, true, 0},
    };
    for (const TCase& c : cases) {
        TovItemGlyphArgs args;
        args.Down = c.Down;
        args.Selected = c.Selected;
        args.Pressed = c.Pressed;
        args.DroppedDown = c.DroppedDown;
        args.PaintType = c.MenuWithoutGlyph ? iptMenu : iptHorizontal;
        args.NoGlyph = c.MenuWithoutGlyph;
        args.Border = false;
        TPicture picture = Picture(24, 24);
        painter->PaintGlyphFrame(control, picture.DC(), r, args);
        const std::string what = std::to_string(c.Down) + std::to_string(c.Selected) +
                                 std::to_string(c.Pressed) + std::to_string(c.DroppedDown) +
                                 std::to_string(c.MenuWithoutGlyph);
        // 24 * 24 = 576 white pixels mean that the painter drew nothing at all.
        if (c.Edge == 0)
            EXPECT_EQ(picture.Count(clWhite), 24 * 24) << what;
        else
            ExpectSame(picture, Edge(24, 24, r, c.Edge), TRect{0, 0, 24, 24}, what);
    }
}

TEST_F(ClassicPaintersTest, EditButtonsAndComboButtonsShowEdgesAndThePressedShift) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TovBarItemLink* link = toolbar->Add(Button("Rate", 1));
    toolbar->Layout();
    TovBarItemControl* control = link->Control();
    // The bar's background brush is read back as a colour, because the inside of an edit button is
    // expected to match the bar and not a fixed system colour.
    const TColor face = Rgb(ColorOfBrushForTest(toolbar->GetBackgroundBrush()));
    const TRect r{2, 2, 14, 12};
    for (bool pressed : {false, true}) {
        TPicture picture = Picture(16, 14);
        // The painter takes this rectangle and returns the area inside the edge. Here {2, 2, 14,
        // 12} becomes {3, 3, 13, 11}.
        TRect inner = r;
        painter->EditButtonDrawFrame(control, picture.DC(), pressed, true, true, inner);
        EXPECT_EQ(inner, uiGrowRect(r, -1, -1));
        TPicture edge = Edge(16, 14, r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
        ExpectSame(picture, edge, TRect{0, 0, 16, 2}, "top edge");
        EXPECT_EQ(picture.At(r.left, 6), edge.At(r.left, 6));
        EXPECT_EQ(picture.At(r.right - 1, 6), edge.At(r.right - 1, 6));
        EXPECT_EQ(picture.At(7, 6), face) << "the inside in the bar's face";
    }
    TPicture idle = Picture(16, 14);
    TRect inner = r;
    // Neither pressed nor hot: the ring where the edge would be is filled with the bar's face like
    // the inside, so (2, 2) and (7, 6) have the same colour.
    painter->EditButtonDrawFrame(control, idle.DC(), false, false, true, inner);
    EXPECT_EQ(idle.At(r.left, r.top), face);
    EXPECT_EQ(idle.At(7, 6), face);

    // The combo button: raised while hot, sunken and its content one pixel further while dropped down.
    TovBarItemControlDrawParams params(control);
    TPicture canvasPicture = Picture(20, 14);
    params.Canvas = canvasPicture.Canvas.get();
    params.Enabled = true;
    params.DrawSelected = true;
    for (bool dropped : {false, true}) {
        params.DroppedDown = dropped;
        TPicture picture = Picture(20, 14);
        params.Canvas = picture.Canvas.get();
        TRect button{6, 1, 18, 13};
        painter->ComboDrawButtonBackground(&params, button, GetSysColorBrush(COLOR_BTNFACE));
        // The content area is the button shrunk by one pixel, {7, 2, 17, 12}. While dropped down
        // it also moves one pixel right and down to {8, 3, 18, 13}, which makes the arrow look
        // pressed in.
        const TRect expected = dropped ? uiShiftRect(TRect{7, 2, 17, 12}, 1, 1) : TRect{7, 2, 17, 12};
        EXPECT_EQ(button, expected) << dropped;
        TPicture edge = Edge(20, 14, TRect{6, 1, 18, 13}, dropped ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
        ExpectSame(picture, edge, TRect{6, 1, 18, 2}, "combo edge");
        EXPECT_EQ(picture.At(5, 6), face) << "the column before the button in the bar's face";
    }
    // Idle and enabled: the button's ring and the column before it continue the field.
    params.DrawSelected = false;
    params.DroppedDown = false;
    // Red paper shows what gets painted. The ring at (6, 1) and the column at x = 5 take the edit
    // field's colour, so the button seems to lie in the field, and the brush passed in fills only
    // the inside.
    TPicture field = Picture(20, 14, clRed);
    params.Canvas = field.Canvas.get();
    TRect button{6, 1, 18, 13};
    painter->ComboDrawButtonBackground(&params, button, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(field.At(6, 1), Rgb(painter->EditGetBkColor(control)));
    EXPECT_EQ(field.At(5, 6), Rgb(painter->EditGetBkColor(control)));
    EXPECT_EQ(field.At(10, 6), Sys(COLOR_BTNFACE));
}

TEST_F(ClassicPaintersTest, DropDownPartsAndTheListFrame) {
    TPicture list = Picture(20, 20);
    painter->DropDownListBoxPaintFrame(list.DC(), clRed, TRect{1, 1, 19, 19});
    ExpectSame(list, Edge(20, 20, TRect{1, 1, 19, 19}, EDGE_RAISED), TRect{0, 0, 20, 20}, "EDGE_RAISED");
    EXPECT_EQ(list.Count(clRed), 0) << "the colour is not used";

    TStandInMenu* menu = Menu();
    auto* split = Button("Record", 1);
    split->SetButtonStyle(bsDropDown);
    TovBarItemLink* link = menu->Add(split);
    menu->Layout();
    TovBarItemControlDrawParams params(link->Control());
    params.PaintType = iptMenu;
    const TRect part{10, 0, 22, 16};
    // Not hot in a menu: an etched line starting one pixel before the part.
    TPicture etched = Picture(24, 16);
    params.Canvas = etched.Canvas.get();
    painter->DrawDropDownButtonBackground(&params, part, GetSysColorBrush(COLOR_WINDOW));
    // The etched line is drawn by the system as the left and right edges of a rectangle two pixels
    // wide, from 9 to 11. The part itself starts at 10, so the line straddles its left border.
    TPicture reference = Drawn(24, 16, [&](HDC ADC) {
        TRect line{9, 0, 11, 16};
        DrawEdge(ADC, &line, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
    });
    ExpectSame(etched, reference, TRect{9, 0, 11, 16}, "etched");
    // Hot: raised; dropped down: sunken.
    params.DrawSelected = true;
    for (bool dropped : {false, true}) {
        params.DroppedDown = dropped;
        TPicture picture = Picture(24, 16);
        // The parameters are used again for each picture, and each canvas belongs to a picture
        // local to the loop. The pointer is therefore set anew before every drawing.
        params.Canvas = picture.Canvas.get();
        painter->DrawDropDownButtonBackground(&params, part, GetSysColorBrush(COLOR_WINDOW));
        TPicture edge = Edge(24, 16, part, dropped ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
        ExpectSame(picture, edge, TRect{10, 0, 22, 1}, "drop-down edge");
        EXPECT_EQ(picture.At(21, 8), edge.At(21, 8));
    }
}

// ---- Floating bars and the mark

TEST_F(ClassicPaintersTest, FloatingFramesCloseButtonsAndTheMarkAtTheCaptionsLeft) {
    TStandInToolbar* floating = Toolbar(dsNone);
    floating->Bar()->SetCaption("Transport");
    floating->Layout(150);
    floating->SetWindowRect(TRect{0, 0, 170, 60});
    TRect mark{};
    // On a floating bar the mark sits in the caption: 13 pixels wide from the caption's left end
    // and as high as the caption. The window rectangle is set first because the caption's place
    // depends on it.
    painter->BarGetMarkRect(floating, mark);
    const TRect caption = floating->GetCaptionClientRect();
    EXPECT_EQ(mark, (TRect{caption.left, caption.top, caption.left + 13, caption.bottom}));
    TStandInToolbar* docked = Toolbar(dsTop);
    docked->Layout(100);
    TRect dockedMark{}, baseMark{};
    painter->BarGetMarkRect(docked, dockedMark);
    // A plain base painter serves as the reference, so the docked mark is checked without
    // repeating its numbers here.
    TovBarPainter().BarGetMarkRect(docked, baseMark);
    EXPECT_EQ(dockedMark, baseMark) << "docked bars keep the base place";

    TPicture frame = Picture(40, 30, clRed);
    painter->BarPaintFloatingFrame(floating, frame.DC(), TRect{0, 0, 40, 30});
    TPicture edge = Edge(40, 30, TRect{0, 0, 40, 30}, EDGE_RAISED);
    ExpectSame(frame, edge, TRect{0, 0, 40, 2}, "EDGE_RAISED");
    // The raised edge takes pixels 0 and 1, and two rings of button face follow at 2 and 3. From 4
    // on the red paper is left alone, since the frame must not paint over the bar's contents.
    for (int ring : {2, 3})
        EXPECT_EQ(frame.At(ring, 15), Sys(COLOR_BTNFACE)) << ring;
    EXPECT_EQ(frame.At(4, 15), Rgb(clRed)) << "two rings only";

    // State 2 is the pushed one. The button is drawn one pixel inside the given rectangle, and the
    // ring left around it takes the caption's colour.
    for (int state : {0, 2}) {
        floating->SetCloseButtonState(state);
        TPicture picture = Picture(16, 16, clRed);
        painter->BarDrawCloseButton(floating, picture.DC(), TRect{0, 0, 16, 16});
        EXPECT_EQ(picture.At(0, 8), Rgb(floating->GetCaptionColor()));
        TPicture reference = Drawn(16, 16, [&](HDC ADC) {
            TRect r{1, 1, 15, 15};
            DrawFrameControl(ADC, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | (state == 2 ? DFCS_PUSHED : 0));
        });
        ExpectSame(picture, reference, TRect{1, 1, 15, 15}, "close " + std::to_string(state));
    }
}

TEST_F(ClassicPaintersTest, EnhancedMarksAreFramedRaisedOrSunken) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    toolbar->SetPainter(&enhanced);
    toolbar->Layout(80);
    const TRect r{0, 0, 11, 22};
    HBRUSH brush = GetSysColorBrush(COLOR_BTNSHADOW);
    // State 0 is framed with the brush passed in, 1 has a raised edge and 2 a sunken one. Whatever
    // the state, the red paper inside has to be covered.
    for (int state : {0, 1, 2}) {
        toolbar->SetMarkState(state);
        TPicture picture = Picture(11, 22, clRed);
        enhanced.BarDrawMarkBackground(toolbar, picture.DC(), brush, r);
        if (state == 0) {
            EXPECT_EQ(picture.At(0, 10), Sys(COLOR_BTNSHADOW));
            EXPECT_EQ(picture.At(10, 0), Sys(COLOR_BTNSHADOW));
        } else {
            ExpectSame(picture, Edge(11, 22, r, state == 1 ? BDR_RAISEDINNER : BDR_SUNKENOUTER),
                       TRect{0, 0, 11, 1}, "mark " + std::to_string(state));
        }
        EXPECT_NE(picture.At(5, 10), Rgb(clRed)) << "the inside is the bar's background";
    }
    // The Standard mark is the bar background alone.
    TPicture plain = Picture(11, 22, clRed);
    // The loop has left the bar in mark state 2 and the same brush is passed, yet the corner and
    // the middle come out alike: the Standard look uses neither for its mark.
    painter->BarDrawMarkBackground(toolbar, plain.DC(), brush, r);
    EXPECT_EQ(plain.Count(clRed), 0);
    EXPECT_EQ(plain.At(0, 0), plain.At(5, 10));
}

TEST_F(ClassicPaintersTest, ChevronsAreEmbossedInStandardAndPlainInEnhanced) {
    TStandInToolbar* horizontal = Toolbar(dsTop);
    horizontal->Layout(80);
    const int a = 4;
    TPicture picture = Picture(20, 12);
    painter->BarDrawMarkChevrons(horizontal, picture.DC(), a, false);
    const TColor light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW);
    // With a = 4 the shadow stroke passes through (4, 1), (5, 2), (6, 4) and (4, 6). The light
    // pixels at (3, 1), (7, 4) and (4, 7) lie right next to it, which gives the embossed effect,
    // and (3, 8) is already outside.
    const std::map<std::pair<int, int>, TColor> pixels = {
        {{a - 1, 1}, light}, {{a, 1}, shadow}, {{a + 1, 2}, shadow}, {{a + 2, 4}, shadow},
        {{a + 3, 4}, light}, {{a, 6}, shadow}, {{a, 7}, light},      {{a - 1, 8}, Rgb(clWhite)},
    };
    for (const auto& [p, color] : pixels)
        EXPECT_EQ(picture.At(p.first, p.second), color) << p.first << ", " << p.second;

    TStandInToolbar* vertical = Toolbar(dsLeft);
    vertical->SetClientRect(TRect{0, 0, 24, 80});
    // On a vertical bar the chevrons are placed from the right side of the client. With a width of
    // 24 the samples fall on (16, 6) and (19, 9) for the shadow and on (17, 6) and (20, 8) for the
    // light.
    const int w = uiWidthOfRect(vertical->GetClientRect());
    TPicture down = Picture(w, 20);
    painter->BarDrawMarkChevrons(vertical, down.DC(), 6, false);
    EXPECT_EQ(down.At(w - 8, 6), shadow);
    EXPECT_EQ(down.At(w - 7, 6), light);
    EXPECT_EQ(down.At(w - 4, 8), light);
    EXPECT_EQ(down.At(w - 5, 9), shadow);

    TPicture plain = Picture(20, 12);
    enhanced.BarDrawMarkChevrons(horizontal, plain.DC(), a, false);
    TPicture base = Picture(20, 12);
    TovBarPainter().BarDrawMarkChevrons(horizontal, base.DC(), a, false);
    ExpectSame(plain, base, TRect{0, 0, 20, 12}, "the base chevrons");
    // Equality with the base alone would also hold for two empty pictures, so some black pixels
    // are asked for as well.
    EXPECT_GT(plain.Count(clBlack), 4);
}

TEST_F(ClassicPaintersTest, OnlyTheEnhancedToolbarShowsTheQuickCustomizationArrow) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    toolbar->Layout(80);
    // A bar that shows all its items needs no chevrons, so the dark pixels counted below can be
    // put down to the arrow.
    ASSERT_FALSE(toolbar->IsTruncated());
    const TRect mark{0, 0, 11, 22};
    TPicture standard = Picture(11, 22);
    painter->BarDrawMarkElements(toolbar, standard.DC(), mark);
    EXPECT_EQ(standard.Count(clWhite), 11 * 22) << "no arrow";
    TPicture withArrow = Picture(11, 22);
    enhanced.BarDrawMarkElements(toolbar, withArrow.DC(), mark);
    EXPECT_GT(withArrow.Count(Sys(COLOR_BTNTEXT)), 3);
}

// ---- MDI buttons

TEST_F(ClassicPaintersTest, MDIButtonsAreTheSystemsAndTheManagersCloseButtonMayBeFlat) {
    TStandInToolbar* menuBar = Toolbar(dsTop);
    menuBar->Bar()->SetIsMainMenu(true);
    const TRect r{0, 0, 16, 14};
    // Indexed by the button number: 0 minimizes, 1 restores and 2 closes.
    static const UINT Kinds[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    auto reference = [&](int AButton, UINT AExtra) {
        return Drawn(16, 14, [&](HDC ADC) {
            TRect b = r;
            DrawFrameControl(ADC, &b, DFC_CAPTION, Kinds[AButton] | AExtra);
        });
    };
    // Fifteen pictures in all. State 1 adds the inactive look and state 4 the pushed one, while 0,
    // 2 and 3 are expected to look the same.
    for (int button = 0; button < 3; ++button)
        for (int state = 0; state < 5; ++state) {
            TPicture picture = Picture(16, 14);
            painter->BarPaintMDIButton(menuBar, picture.DC(), r, button, state);
            const UINT extra = (state == 1 ? DFCS_INACTIVE : 0) | (state == 4 ? DFCS_PUSHED : 0);
            ExpectSame(picture, reference(button, extra), r,
                       "button " + std::to_string(button) + " state " + std::to_string(state));
        }
    // The manager's own close button on the main menu: flat, clipped inside, with an edge.
    manager->SetFlatCloseButton(true);
    manager->SetShowCloseButton(true);
    for (int state : {0, 4}) {
        TPicture picture = Picture(16, 14);
        painter->BarPaintMDIButton(menuBar, picture.DC(), r, 2, state);
        // The flat button is compared one pixel inside the rectangle, because the outer ring
        // belongs to the edge. That edge is checked separately along the top row.
        TPicture flat = reference(2, DFCS_FLAT | (state == 4 ? DFCS_PUSHED : 0));
        ExpectSame(picture, flat, uiGrowRect(r, -1, -1), "flat inside " + std::to_string(state));
        ExpectSame(picture, Edge(16, 14, r, state == 4 ? BDR_SUNKENOUTER : BDR_RAISEDINNER),
                   TRect{0, 0, 16, 1}, "edge " + std::to_string(state));
    }
    // Not flat: another button, a bar other than the main menu, or a maximized child's buttons shown.
    TPicture minimize = Picture(16, 14);
    painter->BarPaintMDIButton(menuBar, minimize.DC(), r, 0, 0);
    ExpectSame(minimize, reference(0, 0), r, "minimize");
    TStandInToolbar* other = Toolbar(dsTop);
    TPicture onOther = Picture(16, 14);
    painter->BarPaintMDIButton(other, onOther.DC(), r, 2, 0);
    ExpectSame(onOther, reference(2, 0), r, "not the main menu");
    TMaximizedChildSource source;
    // A made-up handle that is simply not null, enough to say that a maximized child exists.
    source.Child = reinterpret_cast<HWND>(0x1234);
    IovBarMDISource* previous = ovSetBarMDISource(&source);
    TPicture child = Picture(16, 14);
    painter->BarPaintMDIButton(menuBar, child.DC(), r, 2, 0);
    // The source is a local registered for the whole process, so the previous one is put back as
    // soon as the drawing is done.
    ovSetBarMDISource(previous);
    ExpectSame(child, reference(2, 0), r, "a maximized child's close button");
}

// ---- Personalised menus

TEST_F(ClassicPaintersTest, PersonalisedMenusDrawTheirGroupLinesAndNonRecentStrips) {
    TStandInMenu* menu = Menu();
    TovBarItemLink* first = menu->Add(Button("Open", 1));
    TovBarItemLink* second = menu->Add(Button("Save", 2));
    TovBarItemLink* third = menu->Add(Button("Close", 3));
    menu->Layout();
    // Without a side band the positions below are measured from the entry itself. The assertion
    // stops the test if the menu gets one.
    ASSERT_EQ(menu->GetBarSize(), 0);
    const TRect client = menu->GetClientRect();
    const int height = uiHeightOfRect(client);
    HBRUSH background = menu->GetBackgroundBrush();
    // The strips are expected in the menu's own background. The pictures start red, so a red pixel
    // below means that the painter left it alone.
    const TColor menuFace = Rgb(ColorOfBrushForTest(background));
    // A non-recent entry that starts a group: a shadow line above it, one pixel further left (no band).
    TovBarItemControl* middle = second->Control();
    middle->SetNonRecent(true);
    middle->SetChangeRecentGroup(true);
    const TRect mr = middle->GetBoundsRect();
    TPicture picture = Picture(uiWidthOfRect(client) + 4, height + 4, clRed);
    painter->SubMenuControlPaintItemFrame(menu, middle, picture.DC(), mr);
    // The group line lies in the row above the entry and runs from one pixel left of it up to its
    // right edge. The sample at left - 2 is still red, so the line goes no further.
    EXPECT_EQ(picture.At(mr.left - 1, mr.top - 1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(picture.At(mr.right, mr.top - 1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(picture.At(mr.left - 2, mr.top - 1), Rgb(clRed));
    EXPECT_EQ(picture.At(mr.left - 1, mr.top + 2), menuFace) << "the strip left of it";
    EXPECT_EQ(picture.At(mr.right + 1, mr.top + 2), menuFace) << "the strip right of it";
    EXPECT_EQ(picture.At(mr.right + 2, mr.top + 2), Rgb(clRed));
    EXPECT_EQ(picture.At(mr.left + 3, mr.bottom + 1), Rgb(clRed)) << "not the last entry";
    // A recent entry that starts a group: a light line.
    TovBarItemControl* last = third->Control();
    last->SetChangeRecentGroup(true);
    const TRect lr = last->GetBoundsRect();
    TPicture recent = Picture(uiWidthOfRect(client) + 4, height + 4, clRed);
    painter->SubMenuControlPaintItemFrame(menu, last, recent.DC(), lr);
    EXPECT_EQ(recent.At(lr.left + 4, lr.top - 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(recent.At(lr.left - 1, lr.top + 2), Rgb(clRed)) << "no strips for recent entries";
    // The last entry, non-recent: everything below it, and a light pixel at the band's corner.
    last->SetNonRecent(true);
    // The group mark is turned off again so that only the painting below the last entry is seen.
    // That area reaches from the entry's bottom to the client's last row, height - 1.
    last->SetChangeRecentGroup(false);
    TPicture bottom = Picture(uiWidthOfRect(client) + 4, height + 4, clRed);
    painter->SubMenuControlPaintItemFrame(menu, last, bottom.DC(), lr);
    for (int y = lr.bottom; y < height; ++y)
        EXPECT_EQ(bottom.At(lr.left + 4, y), menuFace) << y;
    EXPECT_EQ(bottom.At(lr.left - 2, height - 1), Sys(COLOR_BTNHIGHLIGHT));
    // The first entry, non-recent: the row above it and a light pixel at its right.
    TovBarItemControl* top = first->Control();
    top->SetNonRecent(true);
    const TRect tr = top->GetBoundsRect();
    // The checks below read two rows above the entry, so its top has to be at least 2 for them to
    // stay inside the picture.
    ASSERT_GE(tr.top, 2);
    TPicture above = Picture(uiWidthOfRect(client) + 4, height + 4, clRed);
    painter->SubMenuControlPaintItemFrame(menu, top, above.DC(), tr);
    EXPECT_EQ(above.At(tr.left + 4, tr.top - 1), menuFace);
    EXPECT_EQ(above.At(tr.right + 1, tr.top - 1), menuFace);
    EXPECT_EQ(above.At(tr.right + 1, tr.top - 2), Sys(COLOR_BTNHIGHLIGHT));
    // With a detach caption the row above stays.
    menu->SetDetachable(true);
    TPicture detachable = Picture(uiWidthOfRect(client) + 4, height + 4, clRed);
    painter->SubMenuControlPaintItemFrame(menu, top, detachable.DC(), tr);
    EXPECT_EQ(detachable.At(tr.left + 4, tr.top - 1), Rgb(clRed));
}

} // namespace
