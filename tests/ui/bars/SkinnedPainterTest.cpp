// The skinned bar painter over the recording test skin: the button background by group position and the
// halves of split buttons, item heights from the skin's offsets, the mark's state glyphs, a large
// drop-down's arrow after its caption, check parts of menu entries, the rounded window region of popups,
// fade pictures, the spin buttons' unlit state, the metrics, a skin asked anew at every operation — and,
// without a skin, the Office11 look instead of a crash.
#include "BarPaintingTestSupport.h"
#include "skin/TestSkin.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/extitems/BarSpinEdit.h"
#include "ui/bars/itemcontrols/BarHintViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/effects/FadingOptions.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace bars_test;
using bar_standins::TStandInMenu;
using bar_standins::TStandInToolbar;
using skin_test::TRecordingTestSkin;

namespace {

// The result has to match, character for character, the rectangle text in the strings that
// TakeDrawn returns: left, top, right, bottom, separated by a comma and a blank. A change of
// format here makes every comparison with recorded calls fail.
std::string RectText(const TRect& R) {
    return "(" + std::to_string(R.left) + ", " + std::to_string(R.top) + ", " + std::to_string(R.right) +
           ", " + std::to_string(R.bottom) + ")";
}

// Builds the text of one expected skin call, part before state: Drawn(3, 2, {0, 0, 10, 20}) gives
// "DrawBackground 3/2 (0, 0, 10, 20)". Tests compare whole vectors of these, so the order of the
// calls is checked as well as their content.
std::string Drawn(int APart, int AState, const TRect& R) {
    return "DrawBackground " + std::to_string(APart) + "/" + std::to_string(AState) + " " + RectText(R);
}

// A recording skin whose content offsets can be set per part.
class TOffsetsSkin : public TRecordingTestSkin {
public:
    // The presence of an entry decides, not its value, so offsets of all zeros still override the
    // base table. Parts without an entry keep the recording skin's own offsets.
    TRect GetContentOffsets(int APart) override {
        const auto found = Offsets.find(APart);
        return found != Offsets.end() ? found->second : TRecordingTestSkin::GetContentOffsets(APart);
    }
    // Keyed by part number and looked up at each call, so a test can change an entry between two
    // measurements without building a new painter.
    std::map<int, TRect> Offsets;
};

// The chain is made of raw pointers: the painter holds the address of skinned, and skinned points
// to the skin. Tests can therefore exchange the skin behind a living painter by setting
// skinned.Skin alone.
class SkinnedPainterTest : public BarPaintingTest {
protected:
    void SetUp() override {
        BarPaintingTest::SetUp();
        // The skin has to be in place before anything measures or paints through the painter, so
        // it is created and entered in skinned first and the painter is registered with the
        // factory last.
        skin = std::make_unique<TOffsetsSkin>();
        skinned.Skin = skin.get();
        painter = std::make_unique<TovBarSkinnedPainter>(&skinned);
        // A second, non-owning pointer to the same object, for the methods that only the skinned
        // painter has. A test that replaces painter must renew this pointer and the factory's too.
        skinnedPainter = static_cast<TovBarSkinnedPainter*>(painter.get());
        paintingFactory.Painter = painter.get();
    }
    // The painter and the bars go before the skin, the skin before the imaging interface ends.
    void TearDown() override {
        standIns.clear();
        delete form;
        // The base TearDown still runs after this, so the member must not be left pointing to the
        // deleted form.
        form = nullptr;
        painter.reset();
        skin.reset();
        BarPaintingTest::TearDown();
    }
    // A laid-out toolbar button's control, its params drawing on APicture.
    TovBarItemControl* ToolbarButton(const std::string& ACaption, TPicture& APicture,
                                     TovBarItem* AItem = nullptr) {
        // When AItem is given, ACaption is ignored and no button is made. The layout comes before
        // the control is fetched, so its bounds are already computed. The canvas pointer is
        // borrowed, so APicture must live as long as the control is drawn with it.
        TStandInToolbar* toolbar = Toolbar(dsTop);
        TovBarItemLink* link = toolbar->Add(AItem != nullptr ? AItem : Button(ACaption, 1));
        toolbar->Layout();
        TovBarItemControl* control = link->Control();
        control->DrawParams()->Canvas = APicture.Canvas.get();
        return control;
    }
    // The cast is unchecked. It holds only for controls whose draw parameters really are of the
    // button-like type, as those of the buttons made here are.
    static TovBarButtonLikeControlDrawParams* ButtonParams(TovBarItemControl* AControl) {
        return static_cast<TovBarButtonLikeControlDrawParams*>(AControl->DrawParams());
    }

    std::unique_ptr<TOffsetsSkin> skin;
    skin_test::TTestSkinnedObject skinned;
    TovBarSkinnedPainter* skinnedPainter = nullptr;
};

// ---- The button background

TEST_F(SkinnedPainterTest, ButtonGroupsDrawBordersAndSeparatorsByPosition) {
    TPicture picture = Picture(200, 60);
    TovBarItemControl* control = ToolbarButton("Group", picture);
    const TRect b = control->GetBoundsRect();
    // The borders take 2 pixels at each end, so a narrower button would let the expected
    // rectangles run into each other and the cases would say nothing.
    ASSERT_GT(uiWidthOfRect(b), 10);
    const TRect left{b.left, b.top, b.left + 2, b.bottom};     // part 470, 2 wide
    const TRect right{b.right - 2, b.top, b.right, b.bottom};  // part 490, 2 wide
    const TRect column{b.right - 1, b.top, b.right, b.bottom}; // part 480
    struct TCase {
        TovBarButtonGroupPlace Place;
        std::vector<std::string> Expected;
    };
    // The face gives up one pixel at each end that carries a border, while the border part is 2
    // wide and so overlaps the face by one pixel. For b from 10 to 50, a first button has its face
    // from 11 and its left border from 10 to 12. First and inner buttons close with the separator
    // column, last and single ones with the right border. The face comes first, because the others
    // lie over it.
    const TCase cases[] = {
        {bgpNoGroup, {Drawn(3, 0, b)}},
        {bgpFirst,
         {Drawn(460, 0, uiGrowRectSides(b, -1, 0, 0, 0)), Drawn(470, 0, left), Drawn(480, 0, column)}},
        {bgpInner, {Drawn(460, 0, b), Drawn(480, 0, column)}},
        {bgpLast, {Drawn(460, 0, uiGrowRectSides(b, 0, 0, -1, 0)), Drawn(490, 0, right)}},
        {bgpSingle,
         {Drawn(460, 0, uiGrowRectSides(b, -1, 0, -1, 0)), Drawn(470, 0, left), Drawn(490, 0, right)}},
    };
    for (const TCase& c : cases) {
        ButtonParams(control)->ButtonGroupPlace = c.Place;
        // Drops whatever was recorded before this case, so the vector below holds the calls of a
        // single DrawButtonParts.
        skin->Calls.clear();
        skinnedPainter->DrawButtonParts(control->DrawParams());
        EXPECT_EQ(skin->TakeDrawn(), c.Expected) << "place " << int(c.Place);
    }
    // The state of the button goes to its face and its separator column, never to the borders.
    ButtonParams(control)->ButtonGroupPlace = bgpFirst;
    // Part 0 is the button's face; making it hot turns state 0 into 2. Clearing the record again
    // is not needed from here on, since each TakeDrawn empties it.
    control->DrawParams()->HotPartIndex = 0;
    skinnedPainter->DrawButtonParts(control->DrawParams());
    EXPECT_EQ(skin->TakeDrawn(), (std::vector<std::string>{Drawn(460, 2, uiGrowRectSides(b, -1, 0, 0, 0)),
                                                           Drawn(470, 0, left), Drawn(480, 2, column)}));
    ButtonParams(control)->ButtonGroupPlace = bgpNoGroup;
    // The part is still hot from the step before, so the large button, part 6 in place of 3, is
    // expected in state 2 as well.
    control->DrawParams()->SetViewSize(ivsLarge);
    skinnedPainter->DrawButtonParts(control->DrawParams());
    EXPECT_EQ(skin->TakeDrawn(), (std::vector<std::string>{Drawn(6, 2, b)})) << "large buttons";
    control->DrawParams()->SetViewSize(ivsSmall);
}

TEST_F(SkinnedPainterTest, TheHalvesOfASplitButtonTakeTheirOwnPlaceInTheGroup) {
    TPicture picture = Picture(200, 60);
    TovBarItemControl* control = ToolbarButton("Split", picture);
    const TRect b = control->GetBoundsRect();
    const TRect main{b.left, b.top, b.right - 13, b.bottom};
    const TRect arrow{b.right - 13, b.top, b.right, b.bottom};
    // The item is a plain button, so its two halves are entered by hand, together with the flags
    // below that make the painter treat it as split. The order counts: index 0 is the main half
    // and index 1 the arrow, and HotPartIndex refers to these indexes.
    control->PartsRef() = {main, arrow};
    ButtonParams(control)->Split = true;
    control->DrawParams()->IsDropDown = true;
    // The separator straddles the seam, with one pixel on the main half and two on the arrow half.
    // With b.right at 60 the arrow starts at 47 and the separator covers 46 to 49.
    const TRect splitSeparator{arrow.left - 1, b.top, arrow.left + 2, b.bottom}; // part 500, 3 wide
    struct TCase {
        TovBarButtonGroupPlace Place;
        std::vector<std::string> Expected;
    };
    // Within a group each half gets a place of its own, derived from the place of the whole
    // button. The separator is expected after both halves since it overlaps them, and a first
    // button's closing column comes after that. Outside a group there is neither border nor
    // separator, only the two faces.
    const TCase cases[] = {
        {bgpNoGroup, {Drawn(5, 0, main), Drawn(4, 0, arrow)}},
        // Last in the group: the main half is inner (no right border), the arrow half ends the group.
        {bgpLast,
         {Drawn(462, 0, main), Drawn(461, 0, uiGrowRectSides(arrow, 0, 0, -1, 0)),
          Drawn(490, 0, TRect{arrow.right - 2, b.top, arrow.right, b.bottom}),
          Drawn(500, 0, splitSeparator)}},
        // Single: the main half starts the group, the arrow half ends it.
        {bgpSingle,
         {Drawn(462, 0, uiGrowRectSides(main, -1, 0, 0, 0)),
          Drawn(470, 0, TRect{main.left, b.top, main.left + 2, b.bottom}),
          Drawn(461, 0, uiGrowRectSides(arrow, 0, 0, -1, 0)),
          Drawn(490, 0, TRect{arrow.right - 2, b.top, arrow.right, b.bottom}),
          Drawn(500, 0, splitSeparator)}},
        // First: the arrow half is inner and closes with the group's separator column.
        {bgpFirst,
         {Drawn(462, 0, uiGrowRectSides(main, -1, 0, 0, 0)),
          Drawn(470, 0, TRect{main.left, b.top, main.left + 2, b.bottom}), Drawn(461, 0, arrow),
          Drawn(500, 0, splitSeparator),
          Drawn(480, 0, TRect{arrow.right - 1, b.top, arrow.right, b.bottom})}},
    };
    for (const TCase& c : cases) {
        ButtonParams(control)->ButtonGroupPlace = c.Place;
        skin->Calls.clear();
        skinnedPainter->DrawButtonParts(control->DrawParams());
        EXPECT_EQ(skin->TakeDrawn(), c.Expected) << "place " << int(c.Place);
    }
    // Each half in its own state: the arrow hot, the face highlighted.
    ButtonParams(control)->ButtonGroupPlace = bgpNoGroup;
    // Index 1 is the arrow half. The hot half gets state 2 and the other half state 3, so the two
    // faces of one button differ.
    control->DrawParams()->HotPartIndex = 1;
    skinnedPainter->DrawButtonParts(control->DrawParams());
    EXPECT_EQ(skin->TakeDrawn(), (std::vector<std::string>{Drawn(5, 3, main), Drawn(4, 2, arrow)}));
}

// ---- Heights, metrics

TEST_F(SkinnedPainterTest, ItemHeightsAreEvenSumsOfTheGlyphAndTheButtonOffsets) {
    struct TCase {
        TRect Offsets;
        int TextHeight, Expected;
    };
    // The height is the larger of glyph and text height plus the top and bottom offsets, rounded
    // up to an even number. In the last case the text wins: 18 + 6 = 24. The left and right
    // offsets of 3 have no part in it.
    const TCase cases[] = {
        {{3, 2, 3, 2}, 13, 20}, // max(16, 13) + 4
        {{3, 2, 3, 3}, 13, 22}, // 16 + 5 = 21, made even
        {{3, 2, 3, 3}, 17, 22}, // 17 + 5 = 22 already even
        {{3, 3, 3, 3}, 18, 24},
    };
    for (const TCase& c : cases) {
        // Replaces the entry for this part only; the painter sees it at the next call because it
        // reads the offsets from the skin each time.
        skin->Offsets[ovSkinPartButton] = c.Offsets;
        EXPECT_EQ(painter->GetItemHeight(16, c.TextHeight), c.Expected)
            << c.TextHeight << " + " << uiVertMarginsSum(c.Offsets);
    }
    // Widths use the left and right offsets: 2 + 5 = 7. The item width is rounded up to an even
    // number, from 23 to 24, but the indent on its own stays at the odd 7.
    skin->Offsets[ovSkinPartButton] = TRect{2, 3, 5, 3};
    EXPECT_EQ(painter->GetItemWidth(16, 13), 24) << "16 + 7, made even";
    EXPECT_EQ(painter->GetItemWidthIndent(), 7);
    // Large buttons have a part and offsets of their own: 4 + 6 = 10 across and 1 + 2 = 3 down.
    // Neither sum is made even.
    skin->Offsets[ovSkinPartLargeButton] = TRect{4, 1, 6, 2};
    EXPECT_EQ(painter->GetLargeButtonWidthIndent(), 10);
    EXPECT_EQ(painter->GetLargeButtonHeightIndent(), 3);
}

TEST_F(SkinnedPainterTest, TheMetricsTable) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TRect r{};
    // The zeroed rectangle is an output parameter that receives all four border widths at once.
    painter->BarBorderSizes(toolbar->Bar(), dsTop, r, false);
    EXPECT_EQ(r, skin->GetContentOffsets(ovSkinPartTabGroup)) << "borders are the tab group's offsets";
    struct TCase {
        const char* Name;
        int Value, Expected;
    };
    // The painter is called while the table is being built, so all values are taken before the
    // first one is compared. The name in each row identifies a failure, since every row is
    // compared on the same line. The last row is compared with the skin's part size, not with a
    // fixed number.
    const TCase cases[] = {
        {"GetButtonArrowWidth", painter->GetButtonArrowWidth(manager), 13},
        {"AutoAlignToolbarOffset", painter->AutoAlignToolbarOffset(), 1},
        {"BarGetExtraIndent", painter->BarGetExtraIndent(), 2},
        {"GetMarkArrowSize.cx", painter->GetMarkArrowSize().cx, 5},
        {"GetMarkArrowSize.cy", painter->GetMarkArrowSize().cy, 4},
        {"GetComboBoxArrowWidth(6)", painter->GetComboBoxArrowWidth(nullptr, 6), 14},
        {"ComboGetButtonIndent", painter->ComboGetButtonIndent(), 0},
        {"SubMenuControlSeparatorHeight", painter->SubMenuControlSeparatorHeight(), 3},
        {"SubMenuControlBorderWidth", painter->SubMenuControlBorderWidth(), 2},
        {"SubMenuControlBorderIndent", painter->SubMenuControlBorderIndent(), 0},
        {"SubMenuControlGetTextVertOffset", painter->SubMenuControlGetTextVertOffset(), 2},
        {"SubMenuControlGetExtraWidth", painter->SubMenuControlGetExtraWidth(), 1},
        {"SubMenuControlSubArrowWidth(19)", painter->SubMenuControlSubArrowWidth(19), 19},
        {"SubMenuControlDetachCaptionHeight(9)", painter->SubMenuControlDetachCaptionHeight(9), 12},
        {"SubMenuControlScrollArrowExtent(22)", painter->SubMenuControlScrollArrowExtent(22), 3},
        {"GetBaseTextSize", painter->GetBaseTextSize(), 22},
        {"DropDownGalleryGetContentOffset", painter->DropDownGalleryGetContentOffset(), 0},
        {"DropDownGalleryGetBorderSize", painter->DropDownGalleryGetBorderSize(), 2},
        {"SpinEditGetArrowSize.cx", painter->SpinEditGetArrowSize(20).cx, 5},
        {"SpinEditGetArrowSize.cy", painter->SpinEditGetArrowSize(20).cy, 3},
        {"SeparatorGetLineSize", painter->SeparatorGetLineSize(), skin->GetPartSize(21)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Value, c.Expected) << c.Name;
    TRect offsets{};
    painter->GetButtonCaptionOffsets(offsets);
    EXPECT_EQ(offsets, (TRect{3, 0, 2, 0}));
    EXPECT_TRUE(painter->HasCustomBackground());
    EXPECT_FALSE(painter->AllowLargeIcons());
    EXPECT_FALSE(painter->SubMenuControlHasOwnerLink(Menu()));
    EXPECT_FALSE(painter->EditAllowFocusFrame());
    EXPECT_FALSE(painter->GetHintOption());
    // The addresses are compared: the painter hands out the skin's own options object, not a copy,
    // so the pointer is good only as long as the skin is.
    EXPECT_EQ(painter->GetItemFadingOptions(), &skin->FadingOptions);
    EXPECT_EQ(painter->GetPartColor(ovSkinColorItemText, 1), skin->GetPartColor(ovSkinColorItemText, 1));
    // The name is changed after the painter was built, so the call must read it from the skin at
    // that moment.
    skin->Name = "Named";
    std::string name;
    painter->GetSkinName(name);
    EXPECT_EQ(name, "Named");
}

// ---- Bars

TEST_F(SkinnedPainterTest, TheMarkShowsItsStateAndWhetherItemsAreHidden) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TPicture picture = Picture(40, 40);
    const TRect r{10, 5, 21, 30};
    struct TCase {
        int MarkState;
        bool Truncated;
        std::vector<std::string> Expected;
    };
    // The button face, part 3, is drawn only in mark states 1 and 2, and before the glyph so that
    // the glyph lies on top. Hidden items choose the glyph, 337 in place of 336, independently of
    // the state. Mark state 3 draws like state 0, without a face.
    const TCase cases[] = {
        {0, false, {Drawn(336, 0, r)}},
        {1, false, {Drawn(3, 2, r), Drawn(336, 2, r)}},
        {2, true, {Drawn(3, 4, r), Drawn(337, 4, r)}},
        {3, true, {Drawn(337, 0, r)}},
    };
    for (const TCase& c : cases) {
        // BarDrawMark is not told the mark's state or whether items are hidden; it reads both from
        // the bar, so they must be set before the call.
        toolbar->SetMarkState(c.MarkState);
        toolbar->SetTruncated(c.Truncated);
        skin->Calls.clear();
        painter->BarDrawMark(toolbar, picture.DC(), nullptr, r);
        EXPECT_EQ(skin->TakeDrawn(), c.Expected) << "mark state " << c.MarkState;
    }
}

TEST_F(SkinnedPainterTest, PopupsGetARoundedRegionWhenTheSkinRoundsCorners) {
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
    painter->BarUpdateWindowRegion(window, TRect{0, 0, 60, 40}, false);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
    // belongs to the test and is deleted below, while the region set on the window belongs to the
    // system.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR) << "a region was set";
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(TRect(box), (TRect{0, 0, 61, 41})) << "one pixel beyond the window on the right and bottom";
    // The bounding box is the same for a square and a rounded region, so the shape itself is
    // compared with one built for the same rectangle.
    HRGN expected = CreateRoundRectRgn(0, 0, 61, 41, 2, 2);
    EXPECT_TRUE(EqualRgn(region, expected)) << "a round rectangle with 2 x 2 corner ellipses";
    DeleteObject(expected);
    skin->RoundedWindowCorners = false;
    // The same window is used again on purpose: it still has the rounded region from the first
    // call, so this shows that the old region is taken away and not merely that no new one is set.
    painter->BarUpdateWindowRegion(window, TRect{0, 0, 60, 40}, false);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "square corners: no region";
    DeleteObject(region);
    DestroyWindow(window);
}

// ---- Captions and glyphs

TEST_F(SkinnedPainterTest, ALargeDropDownWithAShortCaptionHasItsArrowAloneOnTheSecondLine) {
    TPicture picture = Picture(80, 80);
    // There is no control behind these parameters, so everything the caption needs, from canvas
    // and font to view size and drop-down flag, is set by hand.
    TovBarButtonLikeControlDrawParams params(nullptr);
    params.Canvas = picture.Canvas.get();
    params.Canvas->Font()->SetName("Tahoma");
    // Font name and height are fixed because the test depends on how the text wraps: "Paste" has
    // to fit into 56 pixels, and "Paste Special" must not fit into 36.
    params.Canvas->Font()->SetHeight(-11);
    params.SetViewSize(ivsLarge);
    params.IsDropDown = true;
    params.Caption = "Paste";
    const int rowHeight = params.Canvas->TextHeight("Wg");
    // Exactly two text rows high. With a row height of 13 it runs from 10 to 36, and the second
    // line from 23 to 36.
    const TRect r{4, 10, 60, 10 + 2 * rowHeight};
    skinnedPainter->DrawCaption(&params, r, DT_CENTER | DT_SINGLELINE, ovCaptionCentre);
    const TRect secondLine{r.left, r.top + rowHeight, r.right, r.top + 2 * rowHeight};
    EXPECT_EQ(skin->TakeDrawn(), (std::vector<std::string>{Drawn(340, 0, uiCentreRectIn(secondLine, 5, 4))}));
    // A caption of two lines: the arrow follows the text of the second.
    params.Caption = "Paste Special";
    const TRect narrow{4, 10, 40, 10 + 2 * rowHeight};
    skinnedPainter->DrawCaption(&params, narrow, DT_CENTER | DT_SINGLELINE, ovCaptionCentre);
    // Only background calls are collected, so other operations recorded on the skin do not matter;
    // exactly one of them, the arrow, is allowed.
    std::vector<TRect> arrows;
    for (const skin_test::TSkinCall& call : skin->Calls)
        if (call.Operation == "DrawBackground") arrows.push_back(call.R);
    ASSERT_EQ(arrows.size(), 1u);
    const TRect arrow = arrows[0];
    // The arrow is 4 high and centred in the second row. With a row height of 13 its top is 10 +
    // 13 + (13 - 4) / 2 = 27.
    EXPECT_EQ(arrow.top, narrow.top + rowHeight + (rowHeight - 4) / 2) << "on the second line";
    // The placeholder is text that reserves the arrow's room behind the caption. Text and
    // placeholder are centred as one piece, which moves the word to the left and leaves the gap
    // the arrow is drawn in.
    const std::string placeholder = skinnedPainter->GetArrowPlaceholder(&params);
    const int textWidth = params.Canvas->TextWidth("Special") + params.Canvas->TextWidth(placeholder);
    // Only the left and right edges of this rectangle are used; its height of 1 is arbitrary.
    const TRect line = uiCentreRectHorz(TRect{narrow.left, 0, narrow.right, 1}, textWidth);
    EXPECT_EQ(arrow.right, line.right) << "at the end of the placeholder after the text";
    EXPECT_GE(params.Canvas->TextWidth(placeholder.substr(1)), 5) << "the dots are as wide as the arrow";
    params.IsDropDown = false;
    EXPECT_EQ(skinnedPainter->GetArrowPlaceholder(&params), "");
}

TEST_F(SkinnedPainterTest, CheckedMenuEntriesGetTheCheckMarkOrAFrameBehindTheirGlyph) {
    struct TCase {
        const char* Name;
        bool HasGlyph, Enabled, Selected;
        int Part, State;
    };
    // The presence of a glyph chooses the part: a check mark where there is none, a frame where
    // there is one. The state comes from the entry, and being disabled outranks being selected, as
    // the last row shows: it is selected too, yet expects the disabled state.
    const TCase cases[] = {
        {"no glyph", false, true, false, ovSkinPartMenuCheckMark, ovSkinStateNormal},
        {"glyph", true, true, false, ovSkinPartMenuCheck, ovSkinStateNormal},
        {"glyph, selected", true, true, true, ovSkinPartMenuCheck, ovSkinStateHot},
        {"no glyph, disabled", false, false, true, ovSkinPartMenuCheckMark, ovSkinStateDisabled},
    };
    for (const TCase& c : cases) {
        TStandInMenu* menu = Menu();
        TovBarButton* item = Button("Checked", c.HasGlyph ? 2 : -1);
        item->SetButtonStyle(bsChecked);
        item->SetDown(true);
        item->SetEnabled(c.Enabled);
        TovBarItemLink* link = menu->Add(item);
        menu->Layout();
        // The selection refers to a control, so it can only be made after the layout.
        if (c.Selected) menu->SetSelectedControl(link->Control());
        const TRect window = menu->GetWindowRectLocal();
        TPicture picture = Picture(window.right, window.bottom);
        skin->Calls.clear();
        menu->PaintTo(picture.Canvas.get());
        std::vector<skin_test::TSkinCall> checks;
        for (const skin_test::TSkinCall& call : skin->Calls)
            if (call.Part == ovSkinPartMenuCheck || call.Part == ovSkinPartMenuCheckMark)
                checks.push_back(call);
        ASSERT_EQ(checks.size(), 1u) << c.Name;
        EXPECT_EQ(checks[0].Part, c.Part) << c.Name;
        EXPECT_EQ(checks[0].State, c.State) << c.Name;
        const TRect square = checks[0].R;
        // The entry's row is wider than it is high, so a square shows that the check is fitted to
        // the glyph's place and does not fill the row.
        EXPECT_EQ(uiWidthOfRect(square), uiHeightOfRect(square)) << c.Name << ": a square";
        EXPECT_GT(uiWidthOfRect(square), 8) << c.Name;
    }
}

TEST_F(SkinnedPainterTest, AMenuIsDrawnFromItsColumnsBorderSeparatorsAndSelectedEntryParts) {
    TStandInMenu* menu = Menu();
    menu->Add(Button("Open", 1));
    // The second argument starts a new group, which puts the separator line above this entry.
    TovBarItemLink* second = menu->Add(Button("Save", 2), true);
    menu->Layout();
    menu->SetSelectedControl(second->Control());
    const TRect window = menu->GetWindowRectLocal();
    TPicture picture = Picture(window.right, window.bottom);
    skin->Calls.clear();
    menu->PaintTo(picture.Canvas.get());
    std::map<int, std::vector<int>> statesByPart;
    for (const skin_test::TSkinCall& call : skin->Calls)
        if (call.Operation == "DrawBackground") statesByPart[call.Part].push_back(call.State);
    // On a map, count is 0 or 1, so this and the next three checks tell only whether a part was
    // drawn at all, not how often.
    EXPECT_EQ(statesByPart.count(ovSkinPartDropDownBorder), 1u) << "the border";
    EXPECT_GE(statesByPart.count(ovSkinPartMenuGlyph), 1u) << "the glyph column";
    EXPECT_GE(statesByPart.count(ovSkinPartMenuSeparatorVert), 1u) << "the line after it";
    EXPECT_GE(statesByPart.count(ovSkinPartMenuContent), 1u) << "the entries' area";
    // Comparing the whole vector also limits the number of draws: exactly one line in the normal
    // state. If the part was not drawn, the index operator yields an empty vector and the
    // comparison fails cleanly.
    EXPECT_EQ(statesByPart[ovSkinPartMenuSeparatorHorz], std::vector<int>{ovSkinStateNormal})
        << "the group line";
    EXPECT_EQ(statesByPart[ovSkinPartMenuItemButton], std::vector<int>{ovSkinStateHot})
        << "the selected entry";
}

TEST_F(SkinnedPainterTest, ADetachCaptionAreaWithoutASkinColourKeepsTheBorderPart) {
    TStandInMenu* menu = Menu();
    menu->SetDetachable(true);
    menu->Add(Button("Open", 1));
    menu->Layout();
    // A precondition of the test: only a skin that answers clDefault for this colour leads to the
    // case examined here.
    ASSERT_EQ(skin->GetPartColor(ovSkinColorMenuDetachCaption, 0), clDefault) << "the base tables have none";
    const TRect window = menu->GetWindowRectLocal();
    // The red ground makes an unpainted pixel recognisable: red below would mean that nothing was
    // drawn there, black that the default colour was used as a real one.
    TPicture picture = Picture(window.right, window.bottom, clRed);
    menu->PaintTo(picture.Canvas.get());
    // Inside the border, left of the caption band: the border part, not the default colour painted black.
    const TColor inside = picture.At(window.right - 3, 2);
    EXPECT_NE(inside, Rgb(clBlack));
    EXPECT_NE(inside, Rgb(clRed));
}

TEST_F(SkinnedPainterTest, EditsAndSeparatorsTakeTheSkinsColoursByState) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TovBarItemLink* link = toolbar->Add(Button("Edit", 1));
    toolbar->Layout();
    TovBarItemControl* control = link->Control();
    TovBarItemControlDrawParams* params = control->DrawParams();
    params->HotPartIndex = 0;
    EXPECT_EQ(painter->EditGetBkColor(control),
              skin->GetPartColor(ovSkinColorEditBackground, ovSkinStateHot));
    // The hot part is taken back before the control is disabled, so the disabled colour is tested
    // on its own.
    params->HotPartIndex = ovNoHotPart;
    params->Enabled = false;
    EXPECT_EQ(painter->EditGetBkColor(control),
              skin->GetPartColor(ovSkinColorEditBackground, ovSkinStateDisabled));
    EXPECT_EQ(painter->EditGetDefaultTextColor(), skin->GetPartColor(ovSkinColorEditText, ovSkinStateNormal));
    EXPECT_EQ(painter->EditGetDisabledTextColor(),
              skin->GetPartColor(ovSkinColorEditText, ovSkinStateDisabled));
    TColor text = clNone, shadow = clNone;
    // The parameters are still disabled from the step above, which is why the disabled caption
    // colour is expected. The shadow gets the same colour as the text, and both start as clNone to
    // show that the call sets them.
    painter->SeparatorGetTextColors(control, false, false, false, text, shadow);
    EXPECT_EQ(text, skin->GetPartColor(ovSkinColorMenuCaptionText, ovSkinStateDisabled));
    EXPECT_EQ(shadow, text);
    params->Enabled = true;
    // Selected without any hot part counts as highlighted, not as hot.
    params->DrawSelected = true;
    EXPECT_EQ(painter->GetTextColor(control, true, false),
              skin->GetPartColor(ovSkinColorItemText, ovSkinStateHighlighted));
    // The edit frame: the colour of the field's state, the rectangle one pixel smaller either way.
    TovBarSpinEditDrawParams edit(control);
    TPicture picture = Picture(40, 30, clRed);
    edit.Canvas = picture.Canvas.get();
    // A focused field takes the frame colour of the pressed state.
    edit.Focused = true;
    TRect r{5, 5, 35, 25};
    // The rectangle goes in and out: the call draws the frame on its edge and returns the inside,
    // so {5, 5, 35, 25} becomes {6, 6, 34, 24}.
    painter->EditDrawFrame(&edit, r);
    EXPECT_EQ(r, (TRect{6, 6, 34, 24}));
    EXPECT_EQ(picture.At(5, 10), Rgb(skin->GetPartColor(ovSkinColorEditFrame, ovSkinStatePressed)));
    edit.HasEditIndent = true;
    // A fresh picture is needed because the first one already has a frame at the pixel that is
    // checked.
    TPicture second = Picture(40, 30, clRed);
    edit.Canvas = second.Canvas.get();
    // The first call shrank r, so it is set again. It shrinks by the same pixel even when no frame
    // is drawn, which keeps the field's inside equal in both cases.
    r = TRect{5, 5, 35, 25};
    painter->EditDrawFrame(&edit, r);
    EXPECT_EQ(r, (TRect{6, 6, 34, 24}));
    EXPECT_EQ(second.At(5, 10), Rgb(clRed)) << "an indented edit has no frame";
}

// ---- Fading

TEST_F(SkinnedPainterTest, FadePicturesKeepAlphaAndTheNormalMarkPictureIsTransparent) {
    EXPECT_FALSE(skinnedPainter->FadingImagesNeedOpaque());
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TPicture picture = Picture(30, 30, clRed);
    const TRect r{2, 2, 22, 24};
    // The last argument chooses the picture of the fade: 0, the normal one, leaves all 900 pixels
    // untouched, and 1 draws the button face in state 3, without the mark's glyph.
    skinnedPainter->DrawBarMarkFadeImage(toolbar, picture.DC(), r, 0);
    EXPECT_TRUE(skin->TakeDrawn().empty());
    EXPECT_EQ(picture.Count(Rgb(clRed)), 30 * 30) << "nothing drawn: the bar shows through";
    skinnedPainter->DrawBarMarkFadeImage(toolbar, picture.DC(), r, 1);
    EXPECT_EQ(skin->TakeDrawn(), (std::vector<std::string>{Drawn(3, 3, r)}));

    TPicture buttonPicture = Picture(200, 60);
    TovBarItemControl* control = ToolbarButton("Fade", buttonPicture);
    TPicture fade = Picture(200, 60, clRed);
    control->DrawParams()->HotPartIndex = 0;
    // The control's parameters point to another canvas, so the method has to exchange it for the
    // fade's canvas while it draws and restore it afterwards. Otherwise later painting would go to
    // a picture that may be gone.
    skinnedPainter->DrawItemControlFadeImage(control, fade.Canvas.get(), control->GetBoundsRect());
    EXPECT_EQ(skin->TakeDrawn(), (std::vector<std::string>{Drawn(3, 2, control->GetBoundsRect())}));
    EXPECT_EQ(control->DrawParams()->Canvas, buttonPicture.Canvas.get()) << "the params' canvas is put back";
}

// ---- Spin buttons

TEST_F(SkinnedPainterTest, ASpinButtonHighlightedWhileTheMouseIsOverTheFieldDrawsUnlit) {
    TPicture picture = Picture(40, 40, clRed);
    TovBarSpinEditDrawParams params(nullptr);
    TStandInToolbar* toolbar = Toolbar(dsTop);
    TovBarItemLink* link = toolbar->Add(Button("Spin", 1));
    toolbar->Layout();
    // The parameters were built without a control and get that of a laid-out link here.
    params.BarItemControl = link->Control();
    params.Canvas = picture.Canvas.get();
    const TRect upper{10, 10, 25, 20};
    struct TCase {
        const char* Name;
        int HotPart;
        int State;
        bool Framed;
    };
    // The hot part numbers follow the control's parts: 3 is the upper button, 4 the lower, and the
    // upper one is drawn in every row. DrawSelected is true throughout, yet it lights the button
    // only while one of the two buttons is hot.
    const TCase cases[] = {
        {"mouse over the field", 1, ovSkinStateNormal, false},
        {"mouse inside on no part", ovHotPartInside, ovSkinStateNormal, false},
        {"the other button hot", 4, ovSkinStateHighlighted, false},
        {"this button hot", 3, ovSkinStateHot, true},
    };
    for (const TCase& c : cases) {
        params.HotPartIndex = c.HotPart;
        params.DrawSelected = true;
        // A new picture for each row keeps the frame of one case from showing in the next. The
        // canvas has to be set again with it, since the previous picture is gone by then.
        TPicture fresh = Picture(40, 40, clRed);
        params.Canvas = fresh.Canvas.get();
        skinnedPainter->SpinEditDrawButton(&params, upper, 0);
        const std::vector<std::string> drawn = skin->TakeDrawn();
        ASSERT_GE(drawn.size(), 1u) << c.Name;
        // Unlit buttons reach one pixel down into the lower one; a lit one keeps a frame of its own.
        const TRect face = c.Framed ? uiGrowRect(upper, -1, -1) : TRect{11, 11, 24, 20};
        EXPECT_EQ(drawn[0], Drawn(ovSkinPartEditButton, c.State, face)) << c.Name;
        const TColor frame = Rgb(skin->GetPartColor(ovSkinColorEditButtonFrame, c.State));
        if (c.Framed)
            EXPECT_EQ(fresh.At(upper.left, upper.top + 3), frame) << c.Name;
        else
            EXPECT_EQ(fresh.At(upper.left, upper.top + 3), Rgb(clRed)) << c.Name << ": no frame";
    }
}

TEST_F(SkinnedPainterTest, MenuMetricsGiveTheGlyphColumnItsOwnWidthAndIndent) {
    TStandInMenu* menu = Menu();
    TovBarItemLink* link = menu->Add(Button("Open", 1));
    menu->Layout();
    TStandInToolbar* toolbar = Toolbar(dsTop);
    int height = 20;
    // The height is passed by reference, so the variable itself shows whether the painter altered
    // it.
    painter->AdjustMenuItemHeight(height);
    EXPECT_EQ(height, 20) << "item heights stay as measured";
    EXPECT_EQ(painter->GetIconAreaSize(toolbar), toolbar->GetTextSize());
    // With a text size of 22 the column is 24 wide, captions start at 24 + 7 = 31, and the glyph
    // area below comes to 24 again.
    const int column = menu->GetTextSize() + 2;
    EXPECT_EQ(painter->GetIconAreaSize(menu), column) << "menus of normal items: two more pixels";
    EXPECT_EQ(painter->SubMenuControlItemCaptionIndent(menu), column + 7);
    EXPECT_EQ(painter->SubMenuControlGetGlyphAreaWidth(menu), 2 + column - 2);
    EXPECT_EQ(painter->SubMenuControlItemGlyphRect(TRect{0, 10, 100, 32}, 24), (TRect{0, 10, 24, 32}))
        << "the whole column, no inset";
    TovBarItemControlDrawParams* params = link->Control()->DrawParams();
    EXPECT_EQ(painter->GetMenuGlyphAreaWidth(params), painter->SubMenuControlGetGlyphAreaWidth(menu));
    // The size is switched after the menu was laid out, and the painter's next answers already
    // follow it without another layout.
    menu->ItemLinks()->ItemOptions()->SetSize(misLarge);
    const int large = painter->GetIconAreaSize(menu);
    // Large columns are 40 pixels scaled by the menu's ratio and rounded to the nearest: 40 at a
    // ratio of 1, 50 at 1.25. The caption indent then adds 4 in place of 7.
    EXPECT_EQ(large, static_cast<int>(std::lround(menu->GetRatio() * 40))) << "large items: no extra pixels";
    EXPECT_EQ(painter->SubMenuControlItemCaptionIndent(menu), menu->GetIconAreaSize() + 4);
}

TEST_F(SkinnedPainterTest, HintsTakeTheScreenTipLook) {
    std::unique_ptr<TovBarCustomHintViewInfo> hint =
        painter->CreateHintViewInfo(manager, "Mix", "Ctrl+M", nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsScreenTipStyle());
    // The painter without a skin serves as the counterpart: the same hint text gives a different
    // style, so the style comes from the painter and not from the arguments.
    TovBarOffice11Painter office11;
    std::unique_ptr<TovBarCustomHintViewInfo> plain =
        office11.CreateHintViewInfo(manager, "Mix", "Ctrl+M", nullptr);
    EXPECT_FALSE(plain->IsScreenTipStyle()) << "the Office11 look keeps the plain hint";
}

TEST_F(SkinnedPainterTest, SpinButtonsAreEightFifthsOfHalfTheHeightAndMeetTheField) {
    // The height is halved in whole numbers first, so 20 and 21 both give 10 and the same width of
    // 17. For 15 the half is 7, 56 / 5 is cut to 11, and the width is 12.
    EXPECT_EQ(painter->SpinEditGetButtonsWidth(iptHorizontal, TRect{0, 0, 60, 20}), 17) << "10 * 8 / 5 + 1";
    EXPECT_EQ(painter->SpinEditGetButtonsWidth(iptHorizontal, TRect{0, 0, 60, 21}), 17);
    EXPECT_EQ(painter->SpinEditGetButtonsWidth(iptHorizontal, TRect{0, 0, 60, 15}), 12) << "7 * 8 / 5 + 1";
    // Filled with ones beforehand, so that the zeros below must have been written by the call.
    TRect offsets{1, 1, 1, 1};
    painter->SpinEditGetButtonsOffsets(offsets);
    EXPECT_EQ(offsets, (TRect{0, 0, 0, 0}));
    TovBarSpinEditDrawParams params(nullptr);
    params.ArrowSize = TSize{5, 3};
    // An upper button 13 x 9: the base of its arrow low, the lower button's high.
    const TRect upper{100, 10, 113, 19}, lower{100, 19, 113, 28};
    // Across, half the button less half the arrow gives 100 + 6 - 2 = 104 for both. Down, the
    // upper arrow's base is at 19 - 3 = 16 and the lower one's at 19 + 3 - 1 = 21. Each is the
    // third pixel row from the shared edge at 19, and the extra 1 is there because row 19 already
    // belongs to the lower button.
    EXPECT_EQ(painter->SpinEditGetArrowPos(&params, upper, 0), (TPoint{100 + 6 - 2, 19 - (4 - 1)}));
    EXPECT_EQ(painter->SpinEditGetArrowPos(&params, lower, 1), (TPoint{100 + 6 - 2, 19 + (4 - 1) - 1}));
    TRect text{0, 0, 50, 20};
    painter->SpinEditAdjustTextRect(&params, text);
    EXPECT_EQ(text, (TRect{0, 0, 50, 20})) << "the field already ends at the buttons";
}

TEST_F(SkinnedPainterTest, ALaidOutSpinEditsFieldRunsUpToItsButtons) {
    TStandInMenu* menu = Menu();
    // The form is the owner of the item and deletes it in TearDown, so the test does not delete
    // it.
    auto* spin = new TovBarSpinEdit(form);
    spin->SetCaption("Gain");
    spin->SetWidth(90);
    TovBarItemLink* link = menu->Add(spin);
    menu->Layout();
    const std::vector<TRect>& parts = link->Control()->Parts();
    // Part 0 is the field, 3 the upper and 4 the lower button. The size is asserted first because
    // the indexes below would otherwise reach past the end.
    ASSERT_GE(parts.size(), 5u);
    // Empty rectangles would meet each other trivially, so the upper button must have a height
    // before the edges are compared.
    ASSERT_GT(parts[3].bottom, parts[3].top);
    const TRect bounds = link->Control()->GetBoundsRect();
    EXPECT_EQ(parts[0].right, parts[3].left) << "the field meets the buttons";
    EXPECT_EQ(parts[3].bottom, parts[4].top) << "the buttons meet without overlapping";
    EXPECT_EQ(parts[3].right, parts[4].right);
    EXPECT_LT(parts[3].right, bounds.right) << "inside the field's frame";
}

TEST_F(SkinnedPainterTest, PictureOfAMenuWithASpinEditAndAHint) {
    TStandInMenu* menu = Menu();
    menu->Add(Button("Open", 1));
    menu->Add(Button("Save", 2));
    auto* spin = new TovBarSpinEdit(form);
    spin->SetCaption("Gain");
    spin->SetWidth(90);
    menu->Add(spin, true);
    menu->Add(Button("Normalize", 3));
    menu->Layout();
    const TRect window = menu->GetWindowRectLocal();
    // A fixed pointer position keeps whatever depends on the cursor the same from run to run.
    SetCursorPos(4, 4);
    std::unique_ptr<TovBarCustomHintViewInfo> hint =
        painter->CreateHintViewInfo(manager, "Normalize the selection", " (Ctrl+M)", nullptr);
    // This small picture only lends its canvas for measuring text. The hint's bounds are valid
    // after ComputeLayout, and the size of the real picture depends on them.
    TPicture measure = Picture(10, 10);
    hint->ComputeLayout(measure.Canvas.get());
    const TRect tip = hint->GetBoundsRect();
    const int gap = 16;
    TPicture picture =
        Picture(window.right + gap + tip.right + 8, std::max<int>(window.bottom, tip.bottom) + 8);
    menu->PaintTo(picture.Canvas.get());
    // The hint beside the menu.
    TPicture hintPicture = Picture(tip.right, tip.bottom);
    // The hint paints at its own coordinates, so its picture reaches to tip.right and tip.bottom.
    // Only the tip's rectangle is then copied, to a place 16 pixels to the right of the menu and 4
    // from the top.
    hint->Paint(hintPicture.Canvas.get());
    BitBlt(picture.DC(), window.right + gap, 4, tip.right - tip.left, tip.bottom - tip.top, hintPicture.DC(),
           tip.left, tip.top, SRCCOPY);
    // The file is meant to be looked at. The test itself checks only that it could be saved and
    // that the hint is more than 40 pixels wide.
    const std::string file = OutputPath("completion/test-skin-menu-hint-spin.png");
    EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(picture.Bitmap->Handle()), file)) << file;
    EXPECT_GT(tip.right - tip.left, 40);
}

// ---- The skin, asked anew; no skin

TEST_F(SkinnedPainterTest, EveryOperationAsksTheSkinAnew) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    toolbar->Add(Button("One", 1));
    toolbar->Add(Button("Two", 2));
    toolbar->Layout();
    const TRect client = toolbar->GetClientRect();
    TPicture picture = Picture(client.right, client.bottom);
    // Queries counts how often the skin was asked for. One paint must raise it by at least three,
    // which a painter that kept the pointer for the whole paint would not reach.
    const int before = skinned.Queries;
    toolbar->PaintTo(picture.Canvas.get());
    EXPECT_GT(skinned.Queries, before + 2);
    // Taking the calls also empties the old skin's record, and the check for an empty record after
    // the exchange relies on that.
    EXPECT_FALSE(skin->TakeDrawn().empty());
    // A skin change shows at the next paint without telling the painter.
    TRecordingTestSkin other;
    skinned.Skin = &other;
    toolbar->PaintTo(picture.Canvas.get());
    EXPECT_TRUE(skin->TakeDrawn().empty()) << "the old skin is not used any more";
    EXPECT_FALSE(other.TakeDrawn().empty());
    // The other skin is a local object, so the pointer goes back to the fixture's skin before that
    // object is destroyed.
    skinned.Skin = skin.get();
}

#ifdef NDEBUG
TEST_F(SkinnedPainterTest, WithoutASkinEveryOperationTakesTheOffice11Look) {
    auto office11 = std::make_unique<TovBarOffice11Painter>();
    skinned.Skin = nullptr;
    // The same toolbar, menu and metrics with the skin-less skinned painter and the Office11 painter.
    auto paintToolbar = [&](TovBarPainter* APainter) {
        TStandInToolbar* toolbar = Toolbar(dsTop);
        // Set before the layout, so that the given painter also measures the bar and not only
        // paints it; sizes are part of the comparison.
        toolbar->SetPainter(APainter);
        toolbar->Add(Button("Open", 1));
        TovBarButton* hot = Button("Save", 2);
        toolbar->Add(hot, true);
        toolbar->Layout();
        const TSize size = toolbar->DockedWindowSize();
        TPicture picture = Picture(size.cx, size.cy);
        toolbar->PaintDockedTo(picture.Canvas.get());
        return picture;
    };
    TPicture skinless = paintToolbar(painter.get());
    TPicture plain = paintToolbar(office11.get());
    // The sizes are asserted first because the loop reads both pictures at the same coordinates.
    // The loop then stops at the first pixel that differs.
    ASSERT_EQ(skinless.Bitmap->Width(), plain.Bitmap->Width());
    ASSERT_EQ(skinless.Bitmap->Height(), plain.Bitmap->Height());
    for (int y = 0; y < plain.Bitmap->Height(); ++y)
        for (int x = 0; x < plain.Bitmap->Width(); ++x)
            ASSERT_EQ(skinless.At(x, y), plain.At(x, y)) << "pixel " << x << ", " << y;
    EXPECT_EQ(painter->GetItemHeight(16, 13), office11->GetItemHeight(16, 13));
    EXPECT_EQ(painter->GetBaseTextSize(), office11->GetBaseTextSize());
    EXPECT_EQ(painter->SubMenuControlBorderWidth(), office11->SubMenuControlBorderWidth());
    TRect a{}, b{};
    painter->BarBorderSizes(nullptr, dsTop, a, false);
    office11->BarBorderSizes(nullptr, dsTop, b, false);
    EXPECT_EQ(a, b);
    // Without a skin there are no fading options at all, so callers must expect a null pointer
    // here.
    EXPECT_EQ(painter->GetItemFadingOptions(), nullptr);
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
    painter->BarUpdateWindowRegion(window, TRect{0, 0, 60, 40}, false);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "no skin, no rounded corners";
    DeleteObject(region);
    DestroyWindow(window);
    // The bars keep a plain pointer to the Office11 painter, which is local to this test and ends
    // before TearDown runs, so they have to go first.
    standIns.clear();
    skinned.Skin = skin.get();
}
#else
TEST_F(SkinnedPainterTest, WithoutASkinDebugBuildsStopAtTheAccessor) {
    skinned.Skin = nullptr;
    // The statement runs in a child process that is expected to die with this message. The test
    // process goes on, so the skin can be put back for the tear-down.
    EXPECT_DEATH(skinnedPainter->GetSkin(), "has no skin");
    skinned.Skin = skin.get();
}
#endif

// A painter that notes every caption it draws and the rectangle it gets.
class TCaptionSpyPainter : public TovBarSkinnedPainter {
public:
    using TovBarSkinnedPainter::TovBarSkinnedPainter;
    // Notes the call before passing it on, so drawing stays the same as with the plain skinned
    // painter. The needed width is measured with the font set on the canvas at that moment, and is
    // 0 without a canvas.
    void DrawCaption(TovBarItemControlDrawParams* P, const TRect& R, UINT AFormat, int AAlignment) override {
        Texts.push_back({P->Caption, R, P->Canvas != nullptr ? P->Canvas->TextWidth(P->Caption) : 0});
        TovBarSkinnedPainter::DrawCaption(P, R, AFormat, AAlignment);
    }
    struct TText {
        std::string Text;
        TRect Bounds;
        // The width of the caption alone, without the arrow's room.
        int Needed;
    };
    std::vector<TText> Texts;
};

// A small drop-down on a bar (a sub-item, a drop-down button) is measured with the room its arrow is
// drawn in: drawn at its own width, its caption gets all the width it needs and no ellipsis.
TEST_F(SkinnedPainterTest, ASmallDropDownsCaptionGetsTheWidthMeasuredForIt) {
    auto spy = std::make_unique<TCaptionSpyPainter>(&skinned);
    TCaptionSpyPainter* spyPainter = spy.get();
    // The move destroys the painter made in SetUp. The fixture's typed pointer and the factory
    // still refer to it, so both are renewed before a bar is made.
    painter = std::move(spy);
    skinnedPainter = spyPainter;
    paintingFactory.Painter = painter.get();
    auto* sub = new TovBarSubItem(form);
    sub->SetCaption("Insert Silence");
    sub->SetImageIndex(1);
    TovBarButton* dropDown = Button("Insert File", 1, psCaptionGlyph);
    dropDown->SetButtonStyle(bsDropDown);
    // The list names the base type because the two pointers have different types, from which no
    // common element type could be deduced.
    for (TovBarItem* item : std::initializer_list<TovBarItem*>{sub, dropDown}) {
        SCOPED_TRACE(item->Caption());
        TPicture picture = Picture(300, 60);
        TStandInToolbar* toolbar = Toolbar(dsTop);
        TovBarItemControl* control = toolbar->Add(item)->Control();
        toolbar->Layout();
        control->DrawParams()->Canvas = picture.Canvas.get();
        // Here the parameters are computed by the control itself and not set by hand, because the
        // test is about measuring and drawing agreeing on a real item.
        control->CalcDrawParams();
        // If the item were not a drop-down or showed no caption, the width check below would prove
        // nothing, so both are asserted.
        ASSERT_TRUE(control->DrawParams()->IsDropDown);
        ASSERT_TRUE(control->DrawParams()->ViewStructure.Contains(ivpCaption));
        const int width = control->GetRealWidth();
        spyPainter->Texts.clear();
        // The button is drawn exactly as wide as it was measured, shifted by 2, so no spare room
        // can hide a measurement that is too small.
        spyPainter->DrawButton(control->DrawParams(), TRect{2, 2, 2 + width, 24});
        ASSERT_EQ(spyPainter->Texts.size(), 1u);
        const TCaptionSpyPainter::TText& drawn = spyPainter->Texts[0];
        EXPECT_EQ(drawn.Text, item->Caption());
        EXPECT_GE(uiWidthOfRect(drawn.Bounds), drawn.Needed)
            << "the caption would end in an ellipsis at the width measured for it (" << width << ")";
    }
}

} // namespace
