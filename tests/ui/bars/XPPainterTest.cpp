// The themed look, driven by the recording test theme (visual styles are off on our platform): the painter
// table's choice, the theme metrics in their order and the classic values when a query fails, the
// button faces' states, the main-menu highlight, glyph offsets, dock row lines and the cached dock and
// status backgrounds, the gripper, MDI buttons, edits, combos, spin buttons, progress bars, the popup
// panel's height, and the gallery drawn with the theme.
#include "BarPaintingTestSupport.h"
#include "XPTestTheme.h"
#include "gallery/BarGallery.h"
#include "gallery/GalleryControls.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/win/Screen.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarPainterChoice.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarXPPainter.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

#include <algorithm>
#include <functional>

using namespace bars_test;
using bar_gallery::TGalleryEditControl;
using bar_gallery::TGalleryEditItem;
using bar_standins::TStandInMenu;
using bar_standins::TStandInToolbar;
using painters_test::RecordingTheme;
using painters_test::TThemeCall;

namespace {

// A drawn theme part with its state. The defaulted comparison lets whole lists of drawn parts be
// compared in one check, order included.
struct TPartState {
    int Part, State;
    bool operator==(const TPartState&) const = default;
};

// Lets the test framework print a readable part and state when a comparison fails.
std::ostream& operator<<(std::ostream& AOut, const TPartState& A) {
    return AOut << "part " << A.Part << " state " << A.State;
}

// A dock whose rows are given as the painter reads them, without toolbar windows in it.
class TRowsDock : public TovDockControl {
public:
    using TovDockControl::TovDockControl;
    // The painter asks the dock for its rows through this override, so a test decides the rows and
    // their bars by filling Infos, and no toolbar has to be laid out.
    std::vector<TovDockRowInfo> RowInfos() const override { return Infos; }
    std::vector<TovDockRowInfo> Infos;
};

// Runs the painting fixture with a TovBarXPPainter in place of its usual painter and with the
// recording theme bound. Tests draw into pictures, then check both the theme calls recorded and
// the pixels left behind. The list of calls is static and shared, so it is cleared before each
// drawing whose calls are counted.
class XPPainterTest : public BarPaintingTest {
protected:
    // The theme is bound first because the painter reads its metrics while it is constructed. The
    // painter is replaced after the base has set up, and the calls are cleared last so that the
    // queries of the construction are not taken for the test's own.
    void SetUp() override {
        XPTestTheme::Bind();
        BarPaintingTest::SetUp();
        painter = std::make_unique<TovBarXPPainter>();
        // The factory gets a bare pointer; the painter stays owned by the fixture's smart pointer.
        paintingFactory.Painter = painter.get();
        RecordingTheme::Calls.clear();
    }
    // The theme is unbound last, the reverse of SetUp, so the base fixture still tears down with
    // the test theme in place.
    void TearDown() override {
        olva::win::ResetSystemOverrides();
        ovGetOSVersionFlags();
        BarPaintingTest::TearDown();
        XPTestTheme::Unbind();
    }
    // The colour a brush paints.
    TColor BrushColour(HBRUSH ABrush) {
        // A brush handle does not tell its colour, so the brush is painted and a pixel read back.
        // For a pattern brush this gives the top left pixel of the pattern alone.
        TPicture picture = Picture(2, 2);
        const TRect r{0, 0, 2, 2};
        FillRect(picture.DC(), &r, ABrush);
        return picture.At(0, 0);
    }
    // The unchecked cast holds because SetUp creates exactly this type; a test that puts another
    // painter into the fixture must not use it.
    TovBarXPPainter* XP() { return static_cast<TovBarXPPainter*>(painter.get()); }
    // The mask keeps the three colour bytes, the form in which pixels are compared.
    TColor Sys(int AIndex) const { return static_cast<TColor>(GetSysColor(AIndex) & 0xFFFFFF); }
    // The parts and states of the class drawn by ADraw.
    std::vector<TPartState> DrawnBy(const std::u16string& AClass, const std::function<void()>& ADraw) {
        // Calls recorded before ADraw are dropped here, so a test that still needs them has to
        // read them first. The result keeps the order of drawing, and a part drawn twice appears
        // twice.
        RecordingTheme::Calls.clear();
        ADraw();
        std::vector<TPartState> result;
        for (const TThemeCall& call : XPTestTheme::Backgrounds(AClass))
            result.push_back(TPartState{call.Part, call.State});
        return result;
    }
    // Puts an edit item of the given kind on a top toolbar or into a menu and returns its control.
    // The link is laid out before its control is asked for. The bar or menu is handed out through
    // AParent when the caller passes one. A control of another type would come back as null, which
    // callers do not expect.
    TGalleryEditControl* Edit(bar_gallery::TGalleryEditKind AKind, TCustomovBarControl** AParent = nullptr,
                              bool AInMenu = false) {
        auto* item = new TGalleryEditItem(form, AKind);
        item->SetCaption("Rate:");
        item->SetText("44100");
        item->SetWidth(120);
        TovBarItemLink* link = nullptr;
        if (AInMenu) {
            TStandInMenu* menu = Menu();
            link = menu->Add(item);
            menu->Layout();
            if (AParent != nullptr) *AParent = menu;
        } else {
            TStandInToolbar* toolbar = Toolbar(dsTop);
            link = toolbar->Add(item);
            toolbar->Layout();
            if (AParent != nullptr) *AParent = toolbar;
        }
        return dynamic_cast<TGalleryEditControl*>(link->Control());
    }
};

// ---- The painter table and flags

TEST_F(XPPainterTest, WithVisualStylesTheXPStyleAndTheNativeLookChooseTheThemedPainter) {
    // What follows presupposes that the toolbar theme can be opened, so the test stops here if it
    // cannot.
    ASSERT_TRUE(AreVisualStylesAvailable({totToolBar}));
    manager->SetStyle(bmsXP);
    EXPECT_EQ(manager->GetPainterClass(), &ovBarXPPainterClass);
    EXPECT_NE(dynamic_cast<TovBarXPPainter*>(manager->DefaultPainter()), nullptr);
    // In this style the native flag decides: with it on the themed class is chosen although the
    // kind is lfStandard, and with it off another class is chosen.
    manager->SetStyle(bmsUseLookAndFeel);
    manager->LookAndFeel()->SetKind(lfStandard);
    manager->LookAndFeel()->SetNativeStyle(true);
    EXPECT_EQ(manager->GetPainterClass(), &ovBarXPPainterClass);
    manager->LookAndFeel()->SetNativeStyle(false);
    EXPECT_NE(manager->GetPainterClass(), &ovBarXPPainterClass);

    TuiPaintersRegistry* registry = uiPaintersRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(painter->GetLookAndFeelPainter(),
              dynamic_cast<TuiCustomLookAndFeelPainter*>(registry->GetPainterByStyle(lfsNative)));
    EXPECT_TRUE(painter->IsFadingAvailable());
    EXPECT_TRUE(XP()->FadingImagesNeedOpaque());
    // The list is filled before the first check, so all of these are called even when one is
    // false. A failure does not say which flag it was.
    for (bool flag : {painter->NeedDoubleBuffer(), painter->GetMakeDisabledImagesFaded(nullptr),
                      painter->IsGlyphBackgroundTransparent(), painter->UsesNativeBackground(),
                      painter->BarIsCaptionBackgroundFilled(), painter->QuickCustUseFlatLook(),
                      painter->IsArrowFlat(), painter->DateNavigatorIsFlat()})
        EXPECT_TRUE(flag);
    EXPECT_FALSE(painter->UseGlyphShadow());
    EXPECT_EQ(painter->BarBorderWidth(), 0);
    EXPECT_EQ(painter->BarGripOffset(), 0);
    EXPECT_EQ(painter->ComboGetButtonIndent(), 0);
    EXPECT_EQ(painter->SubMenuControlItemIndent(), 1);
    EXPECT_EQ(painter->SubMenuControlDetachCaptionHeight(9), 10);
    int height = 20;
    // The height is changed in place, one pixel more than it came in with.
    painter->AdjustMenuItemHeight(height);
    EXPECT_EQ(height, 21);
    // The plain painter supplies the reference widths, so the checks pin the 3 extra pixels for
    // the arrow and not an absolute width.
    TovBarPainter base;
    EXPECT_EQ(painter->GetButtonArrowWidth(manager), base.GetButtonArrowWidth(manager) + 3);
    EXPECT_EQ(painter->GetLargeButtonArrowWidth(manager), base.GetLargeButtonArrowWidth(manager) + 3);
    // GetSysColorBrush returns one shared handle for each system colour, so comparing handles is
    // enough here, and such a brush must not be deleted.
    EXPECT_EQ(painter->BarDownedSelBrush(nullptr), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(painter->BarSelBrush(nullptr), GetSysColorBrush(COLOR_HIGHLIGHT));
    EXPECT_EQ(painter->BarDownedBrush(nullptr), base.BarDownedBrush(nullptr)) << "the unit's pattern";
    EXPECT_EQ(painter->SubMenuControlGetFrameBrush(nullptr), GetSysColorBrush(COLOR_MENU));
    TRect r{};
    painter->EditGetMenuGlyphOffsets(nullptr, r);
    EXPECT_EQ(r, (TRect{5, 0, 0, 0}));
    // The rectangle still holds the 5 from the call before, so this also shows that the offsets
    // are overwritten and not added to.
    painter->SpinEditGetButtonsOffsets(r);
    EXPECT_EQ(r, (TRect{0, 0, 0, 0}));
    painter->ColorComboGetButtonOffsets(r);
    EXPECT_EQ(r, (TRect{1, 1, 1, 1}));
    EXPECT_EQ(painter->ColorComboGetDotOffset(3), 6);
}

TEST_F(XPPainterTest, TheToolbarFaceTakesTheThemesFillColour) {
    RecordingTheme::Colours[{u"ToolBar", 0, 3802}] = RGB(10, 20, 30);
    // The fixture's painter was built in SetUp, before this colour was set, so the test constructs
    // one of its own afterwards.
    TovBarXPPainter themed;
    TPicture picture = Picture(4, 4);
    const TRect r{0, 0, 4, 4};
    FillRect(picture.DC(), &r, themed.BarToolbarBrush(nullptr));
    EXPECT_EQ(picture.At(1, 1), Rgb(RGB(10, 20, 30)));
    // The same handle comes back from both methods and on repeated calls: the brush is kept by the
    // painter and not created for each request.
    EXPECT_EQ(themed.BarToolbarBrushEx(nullptr), themed.BarToolbarBrush(nullptr));
}

// ---- Metrics

TEST_F(XPPainterTest, TheMetricsAreReadInTheirOrderFromTheTheme) {
    // No two parts share a size, so a metric read from the wrong part gives a wrong number below.
    // The sizes have to be in place before the painter is constructed, since that is when it reads
    // them.
    RecordingTheme::PartSizes[{u"ToolBar", 5}] = SIZE{7, 22};
    RecordingTheme::PartSizes[{u"Window", 19}] = SIZE{14, 15};
    RecordingTheme::PartSizes[{u"Rebar", 1}] = SIZE{4, 20};
    RecordingTheme::PartSizes[{u"Progress", 3}] = SIZE{8, 11};
    RecordingTheme::PartSizes[{u"ToolBar", 6}] = SIZE{20, 5};
    RecordingTheme::PartSizes[{u"Status", 3}] = SIZE{15, 16};
    RecordingTheme::PartSizes[{u"ComboBox", 1}] = SIZE{19, 21};
    XPTestTheme::ContentMargins[{u"ToolBar", 3}] = RECT{1, 4, 1, 5};
    XPTestTheme::ContentMargins[{u"Edit", 1}] = RECT{1, 2, 3, 4};
    XPTestTheme::ContentMargins[{u"Progress", 1}] = RECT{2, 1, 3, 1};
    // Both settings are run because the list of queries depends on the flag: the combo box part is
    // measured only when IsWin7OrLater is false.
    for (bool win7 : {true, false}) {
        TovOSVersionFlags flags = ovOSVersion();
        flags.IsWin7OrLater = win7;
        // The changed flags are set before the painter is constructed, because the choice of
        // queries falls in its constructor.
        ovSetOSVersionFlags(flags);
        RecordingTheme::Calls.clear();
        TovBarXPPainter themed;
        struct TQuery {
            std::string Function;
            std::u16string Class;
            int Part, State, Kind;
        };
        // The position in this list is part of the check. The last number is the kind of size
        // asked for; for the content rectangles it is not compared.
        std::vector<TQuery> expected = {
            {"GetThemePartSize", u"ToolBar", 5, 1, 0},
            {"GetThemePartSize", u"Window", 19, 1, 1},
            {"GetThemeBackgroundContentRect", u"ToolBar", 3, 1, 0},
            {"GetThemeBackgroundContentRect", u"Edit", 1, 1, 0},
            {"GetThemePartSize", u"Rebar", 1, 1, 1},
            {"GetThemePartSize", u"Progress", 3, 0, 1},
            {"GetThemeBackgroundContentRect", u"Progress", 1, 0, 0},
            {"GetThemePartSize", u"ToolBar", 6, 1, 1},
            {"GetThemePartSize", u"Status", 3, 0, 1},
        };
        // The additional query belongs at index 3, after the toolbar's content rectangle and
        // before the edit's.
        if (!win7) expected.insert(expected.begin() + 3, TQuery{"GetThemePartSize", u"ComboBox", 1, 1, 1});
        std::vector<TThemeCall> queries;
        // Other recorded calls are passed over, so the order pinned here is that of the size and
        // content queries among themselves.
        for (const TThemeCall& call : RecordingTheme::Calls)
            if (call.Function == "GetThemePartSize" || call.Function == "GetThemeBackgroundContentRect")
                queries.push_back(call);
        // The loop below indexes both lists together, so a difference in length has to end the
        // test here.
        ASSERT_EQ(queries.size(), expected.size()) << win7;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(queries[i].Function, expected[i].Function) << i;
            EXPECT_TRUE(queries[i].Class == expected[i].Class) << i;
            EXPECT_EQ(queries[i].Part, expected[i].Part) << i;
            EXPECT_EQ(queries[i].State, expected[i].State) << i;
            // The field that matters differs by function: size queries record the kind of size in
            // Property, while content queries are checked for their rectangle, a 100 by 100 probe
            // unrelated to the size of a real control.
            if (expected[i].Function == "GetThemePartSize")
                EXPECT_EQ(queries[i].Property, expected[i].Kind) << i;
            else
                EXPECT_EQ(queries[i].Rect, (RECT{0, 0, 100, 100})) << i;
        }
        EXPECT_EQ(themed.BarSeparatorSize(), 7);
        EXPECT_EQ(themed.BarSeparatorOffset(), 3);
        EXPECT_EQ(themed.BarCaptionButtonSize(), (TSize{14, 15}));
        EXPECT_EQ(themed.GetItemHeightIndent(), 9) << "the top and bottom content margins";
        // The width indent is 9 as well, equal to the top and bottom margins 4 + 5; the left and
        // right margins would make 2.
        EXPECT_EQ(themed.GetItemWidthIndent(), 9);
        // With the newer flag the system's scroll bar size is the answer, otherwise the width 19
        // of the theme part. The 7 passed in has no influence in either case.
        EXPECT_EQ(themed.GetComboBoxArrowWidth(nullptr, 7), win7 ? GetSystemMetrics(SM_CYHSCROLL) : 19);
        TRect offsets{};
        themed.EditGetContentOffsets(iptHorizontal, offsets);
        EXPECT_EQ(offsets, (TRect{1, 2, 3, 4}));
        EXPECT_EQ(themed.BarFingerWidth(), 4);
        // The grip area is the finger's 4 pixels and 2 more.
        EXPECT_EQ(themed.BarGripAreaSize(nullptr), 6);
        EXPECT_EQ(themed.ProgressGetHeight(), 11 + 5) << "the chunk and the bar's left and right margins";
        EXPECT_EQ(themed.SubMenuControlSeparatorHeight(), 5);
        EXPECT_EQ(themed.SeparatorGetLineHeight(), 5);
        TSize grip{};
        TovBarXPPainter::GetThemedSizeGripSize(nullptr, grip);
        EXPECT_EQ(grip, (TSize{15, 16}));
    }
}

// Closes one theme class at a time and expects the metrics of that class to fall back to the
// classic values while the others still come from the theme. Each case needs a new painter, since
// the metrics are read at construction.
TEST_F(XPPainterTest, AFailingQueryLeavesTheValueOfTheClassicLooks) {
    TovBarPainter base;
    const int scroll = GetSystemMetrics(SM_CYHSCROLL);
    TovOSVersionFlags flags = ovOSVersion();
    // The combo box is queried only with this flag off, so its case would otherwise not reach the
    // theme at all.
    flags.IsWin7OrLater = false;
    ovSetOSVersionFlags(flags);
    struct TCase {
        std::u16string Closed;
        std::function<void(TovBarXPPainter&)> Check;
    };
    // Where the classic painter has the same method, the expected value is taken from it and not
    // written as a number, so a change to the classic look does not break these cases.
    const std::vector<TCase> cases = {
        {u"ToolBar",
         [&](TovBarXPPainter& P) {
             EXPECT_EQ(P.BarSeparatorSize(), base.BarSeparatorSize());
             EXPECT_EQ(P.GetItemHeightIndent(), base.GetItemHeightIndent());
             EXPECT_EQ(P.SubMenuControlSeparatorHeight(), base.SubMenuControlSeparatorHeight());
             EXPECT_EQ(P.SeparatorGetLineHeight(), base.SeparatorGetLineHeight());
         }},
        {u"Window",
         [&](TovBarXPPainter& P) { EXPECT_EQ(P.BarCaptionButtonSize(), base.BarCaptionButtonSize()); }},
        {u"ComboBox", [&](TovBarXPPainter& P) { EXPECT_EQ(P.GetComboBoxArrowWidth(nullptr, 7), 13); }},
        {u"Edit",
         [&](TovBarXPPainter& P) {
             TRect r{}, expected{};
             P.EditGetContentOffsets(iptHorizontal, r);
             base.EditGetContentOffsets(iptHorizontal, expected);
             EXPECT_EQ(r, expected);
         }},
        {u"Rebar", [&](TovBarXPPainter& P) { EXPECT_EQ(P.BarFingerWidth(), base.BarFingerWidth()); }},
        {u"Progress",
         [&](TovBarXPPainter& P) {
             EXPECT_EQ(P.ProgressGetHeight(), base.ProgressGetHeight());
             EXPECT_EQ(P.ProgressGetBarColor(), base.ProgressGetBarColor());
         }},
        {u"Status",
         [&](TovBarXPPainter&) {
             // The grip size comes from a static method, so this check needs no painter; without
             // the Status class it gives the scroll bar sizes of the system.
             TSize grip{};
             TovBarXPPainter::GetThemedSizeGripSize(nullptr, grip);
             EXPECT_EQ(grip, (TSize{GetSystemMetrics(SM_CXHSCROLL), scroll}));
         }},
    };
    const std::set<std::u16string> all{u"ToolBar",  u"Rebar", u"Window",   u"Status",   u"Edit",
                                       u"ComboBox", u"Spin",  u"Progress", u"ScrollBar"};
    for (const TCase& c : cases) {
        // Each round starts from the full set, so exactly one class is closed and nothing carries
        // over from the round before.
        std::set<std::u16string> open = all;
        open.erase(c.Closed);
        XPTestTheme::OpenOnly(open);
        TovBarXPPainter themed;
        // The class names are plain ASCII, so copying them character by character into a narrow
        // string loses nothing.
        SCOPED_TRACE(std::string(c.Closed.begin(), c.Closed.end()));
        c.Check(themed);
        // The classes that open still give their values.
        if (c.Closed != u"Rebar") {
            // No part size is set in this test, so 13 is what the test theme answers by itself. It
            // shows that closing one class does not send the finger width back to its classic
            // value.
            EXPECT_EQ(themed.BarFingerWidth(), 13);
        }
        if (c.Closed != u"ToolBar") {
            EXPECT_EQ(themed.BarSeparatorSize(), 13);
        }
    }
    // A query that fails with its class open.
    XPTestTheme::OpenOnly(all);
    // The classes open now but the two query functions are missing, so each metric has to fall
    // back on its own. The result must be the same as with a closed class.
    XPTestTheme::Entries().GetThemePartSize = nullptr;
    XPTestTheme::Entries().GetThemeBackgroundContentRect = nullptr;
    TovBarXPPainter failing;
    EXPECT_EQ(failing.BarSeparatorSize(), base.BarSeparatorSize());
    EXPECT_EQ(failing.BarFingerWidth(), base.BarFingerWidth());
    EXPECT_EQ(failing.GetItemHeightIndent(), base.GetItemHeightIndent());
    EXPECT_EQ(failing.ProgressGetHeight(), base.ProgressGetHeight());
    // The fallback follows the number passed in: 5 gives 9 here and 7 gives 13 above, both twice
    // the number less 1.
    EXPECT_EQ(failing.GetComboBoxArrowWidth(nullptr, 5), 9);
    // Colours: the progress colour comes from the theme when it has one.
    XPTestTheme::Entries().GetThemePartSize = RecordingTheme::Entries().GetThemePartSize;
    // The two entries come back from different places: part sizes from RecordingTheme, content
    // rectangles from XPTestTheme.
    XPTestTheme::Entries().GetThemeBackgroundContentRect = &XPTestTheme::ContentRect;
    RecordingTheme::Colours[{u"Progress", 3, 3802}] = RGB(1, 2, 3);
    // The fixture's painter was constructed long before this colour was set and still returns it,
    // so the progress colour is looked up when it is asked for, unlike the metrics.
    EXPECT_EQ(Rgb(XP()->ProgressGetBarColor()), Rgb(RGB(1, 2, 3)));
}

TEST_F(XPPainterTest, ThePopupPanelIsTallEnoughForTheCloseButtonAndTheSizeBox) {
    RecordingTheme::PartSizes[{u"Window", 19}] = SIZE{14, 14};
    RecordingTheme::PartSizes[{u"ScrollBar", 10}] = SIZE{17, 17};
    OpenTheme(totWindow);
    OpenTheme(totScrollBar);
    EXPECT_EQ(painter->GetPopupPanelHeight(), 20) << "Max(14 + 4, 17 + 2 + 1)";
    RecordingTheme::PartSizes[{u"Window", 19}] = SIZE{20, 20};
    // The caption button now decides: 20 + 4 = 24 against 17 + 2 + 1 = 20. The same painter gives
    // the new height, so this value is not kept from the first call.
    EXPECT_EQ(painter->GetPopupPanelHeight(), 24);
}

// ---- Button faces

TEST_F(XPPainterTest, ButtonFacesTakeTheToolbarsStates) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    auto* plainItem = Button("Save", 1);
    auto* splitItem = Button("Record", 2);
    splitItem->SetButtonStyle(bsDropDown);
    TovBarItemLink* plain = toolbar->Add(plainItem);
    TovBarItemLink* split = toolbar->Add(splitItem);
    toolbar->Layout();
    // Disabled goes through the item, while the other flags are handed to the painter in the
    // arguments.
    struct TCase {
        const char* Name;
        bool Split, Down, Selected, Pressed, DroppedDown, Disabled;
        TPartState Expected;
    };
    // The rows fix which flag wins. For a plain button disabled beats down, down beats hot, and an
    // open menu looks like checked. The face of a split button is part 3, and an open menu does
    // not change it: it stays hot or normal.
    const TCase cases[] = {
        {"normal", false, false, false, false, false, false, {1, 1}},
        {"hot", false, false, true, false, false, false, {1, 2}},
        {"pressed", false, false, true, true, false, false, {1, 3}},
        {"checked", false, true, false, false, false, false, {1, 5}},
        {"checked and hot", false, true, true, false, false, false, {1, 5}},
        {"disabled and down", false, true, true, false, false, true, {1, 4}},
        {"dropped down", false, false, true, false, true, false, {1, 5}},
        {"split, menu open, hot", true, false, true, false, true, false, {3, 2}},
        {"split, menu open", true, false, false, false, true, false, {3, 1}},
        {"split, pressed", true, false, true, true, false, false, {3, 3}},
    };
    for (const TCase& c : cases) {
        TovBarItemLink* link = c.Split ? split : plain;
        // The item is enabled or disabled before CalcDrawParams, so the draw parameters are
        // computed from the state of this case and not of the one before.
        link->Item()->SetEnabled(!c.Disabled);
        link->Control()->CalcDrawParams();
        TovItemGlyphArgs args;
        args.Area = link->Control()->GetBoundsRect();
        args.Down = c.Down;
        args.Selected = c.Selected;
        args.Pressed = c.Pressed;
        args.DroppedDown = c.DroppedDown;
        TPicture picture = Picture(120, 30);
        const auto drawn = DrawnBy(
            u"ToolBar", [&] { painter->PaintGlyphFrame(link->Control(), picture.DC(), args.Area, args); });
        // Exactly one background is expected, and the next line reads element 0, so any other
        // number ends the test.
        ASSERT_EQ(drawn.size(), 1u) << c.Name;
        EXPECT_EQ(drawn[0], c.Expected) << c.Name;
        // The recorded call shows what was asked of the theme; this pixel shows that it reached
        // the given device context inside the given area.
        EXPECT_EQ(picture.At(args.Area.left + 2, args.Area.top + 2),
                  Rgb(RecordingTheme::PartColour(c.Expected.Part, c.Expected.State)))
            << c.Name;
        // The links are shared between the cases, so the item is left enabled for the next one.
        link->Item()->SetEnabled(true);
    }
    // The split button's drop-down part.
    struct TPart {
        const char* Name;
        bool DroppedDown, IsPressed, Down, Selected, Enabled, DropDownEnabled, InMenu;
        TPartState Expected;
    };
    // On a toolbar the drop-down is part 4, where an open menu looks pressed and a disabled button
    // or a disabled drop-down gives state 4 whatever else is set. In a menu it is part 1: there
    // pressed and checked do not count and only the open menu gives state 3.
    const TPart parts[] = {
        {"menu open", true, false, false, true, true, true, false, {4, 3}},
        {"pressed", false, true, false, true, true, true, false, {4, 3}},
        {"checked", false, false, true, false, true, true, false, {4, 5}},
        {"hot", false, false, false, true, true, true, false, {4, 2}},
        {"normal", false, false, false, false, true, true, false, {4, 1}},
        {"disabled", true, false, false, true, false, true, false, {4, 4}},
        {"drop-down disabled", false, false, false, true, true, false, false, {4, 4}},
        {"in a menu, pressed and checked", false, true, true, false, true, true, true, {1, 1}},
        {"in a menu, open", true, false, false, false, true, true, true, {1, 3}},
    };
    for (const TPart& p : parts) {
        // The parameters are made anew for each row and their fields overwritten, so neither the
        // real state of the control nor an earlier row shows through.
        TovBarButtonLikeControlDrawParams params(split->Control());
        TPicture picture = Picture(120, 30);
        params.Canvas = picture.Canvas.get();
        params.DroppedDown = p.DroppedDown;
        params.IsPressed = p.IsPressed;
        params.Down = p.Down;
        params.DrawSelected = p.Selected;
        params.Enabled = p.Enabled;
        params.DropDownEnabled = p.DropDownEnabled;
        params.PaintType = p.InMenu ? iptMenu : iptHorizontal;
        const auto drawn = DrawnBy(u"ToolBar", [&] {
            painter->DrawDropDownButtonBackground(&params, TRect{100, 0, 112, 22},
                                                  toolbar->GetBackgroundBrush());
        });
        ASSERT_EQ(drawn.size(), 1u) << p.Name;
        EXPECT_EQ(drawn[0], p.Expected) << p.Name;
    }
}

TEST_F(XPPainterTest, AHotOrDroppedMainMenuItemIsFilledWithTheHighlight) {
    TStandInToolbar* menuBar = Toolbar(dsTop);
    menuBar->Bar()->SetIsMainMenu(true);
    auto* file = new TovBarSubItem(form);
    file->SetCaption("File");
    TovBarItemLink* link = menuBar->Add(file);
    menuBar->Layout();
    TovBarItemControl* control = link->Control();
    // An ordinary toolbar button would be drawn by the theme in each state, so the checks make
    // sense only for a main menu item.
    ASSERT_TRUE(control->IsMainMenuItem());
    EXPECT_TRUE(painter->IsSelectedWithoutPressShift(control));
    const TRect r = control->GetBoundsRect();
    // State 0 is idle, 1 is hot and 2 has its menu open. The last two must make no ToolBar call at
    // all and leave the highlight colour instead.
    for (int state = 0; state < 3; ++state) {
        TovItemGlyphArgs args;
        args.Selected = state == 1;
        args.DroppedDown = state == 2;
        TPicture picture = Picture(r.right + 2, r.bottom + 2);
        const auto drawn =
            DrawnBy(u"ToolBar", [&] { painter->PaintGlyphFrame(control, picture.DC(), r, args); });
        if (state == 0) {
            EXPECT_EQ(drawn, (std::vector<TPartState>{{1, 1}})) << "idle: the normal button";
        } else {
            EXPECT_TRUE(drawn.empty()) << state;
            EXPECT_EQ(picture.At(r.left + 1, r.top + 1), Sys(COLOR_HIGHLIGHT)) << state;
        }
    }
}

TEST_F(XPPainterTest, ADownGlyphMovesOnePixelAndNoFurtherWhenPressed) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    auto* item = Button("Loop", 1);
    item->SetButtonStyle(bsChecked);
    TovBarItemLink* link = toolbar->Add(item);
    toolbar->Layout();
    TovBarItemControl* control = link->Control();
    control->CalcDrawParams();
    TPicture picture = Picture(60, 30);
    // Draws the glyph and returns the rectangle the painter stored in the view info. Pressed is
    // set in the arguments and in the draw parameters, because GetDownGlyphOffset, checked below,
    // goes by the draw parameters.
    auto glyphAt = [&](bool ADown, bool APressed) {
        TovItemGlyphArgs args;
        args.Area = control->GetBoundsRect();
        args.Down = ADown;
        args.Pressed = APressed;
        control->DrawParams()->IsPressed = APressed;
        painter->DrawItemGlyph(control, picture.DC(), args);
        return control->ViewInfo()->ImageBounds;
    };
    const TRect idle = glyphAt(false, false);
    EXPECT_EQ(glyphAt(true, false), uiShiftRect(idle, 1, 1)) << "down";
    EXPECT_EQ(glyphAt(false, true), uiShiftRect(idle, 1, 1)) << "pressed";
    EXPECT_EQ(glyphAt(true, true), uiShiftRect(idle, 1, 1)) << "down and pressed: 1 pixel in all";
    EXPECT_EQ(painter->GetPressedGlyphOffset(control), 1);
    control->DrawParams()->IsPressed = true;
    // The offset for down becomes 0 while the button is pressed. Together with the pressed offset
    // of 1 that keeps the sum at 1 and not 2.
    EXPECT_EQ(painter->GetDownGlyphOffset(control, false), 0) << "while pressed";
    control->DrawParams()->IsPressed = false;
    EXPECT_EQ(painter->GetDownGlyphOffset(control, false), 1);
}

// ---- Docks, grippers, status bars

TEST_F(XPPainterTest, DockRowsGetLightAndShadowLinesAndTheBackgroundIsDrawnOnce) {
    // The painter sees the bars only through the rows given to the dock, so a border style is all
    // they need.
    auto bar = [&](TovBarBorderStyle AStyle) {
        TovBar* result = manager->Bars()->Add();
        result->SetBorderStyle(AStyle);
        return result;
    };
    TovBar* bordered1 = bar(bbsSingle);
    TovBar* bordered2 = bar(bbsSingle);
    TovBar* plain = bar(bbsNone);
    struct TCase {
        TovBarDockingStyle Style;
        std::vector<std::vector<TovBar*>> Rows;
        // Per row: light line, shadow line.
        std::vector<std::pair<bool, bool>> Lines;
    };
    // A row gets lines only if one of its bars has a border; one such bar among plain ones is
    // enough, and an empty row has none. The light line is left out in the first row at the top
    // and left. The shadow line is left out in the last row at the top, bottom and right.
    const TCase cases[] = {
        {dsTop, {{bordered1}, {bordered2}}, {{false, true}, {true, false}}},
        {dsTop, {{plain}, {bordered1}, {plain, bordered2}}, {{false, false}, {true, true}, {true, false}}},
        {dsBottom, {{bordered1}, {bordered2}}, {{true, true}, {true, false}}},
        {dsLeft, {{bordered1}, {bordered2}}, {{false, true}, {true, true}}},
        {dsRight, {{bordered1}, {}, {bordered2}}, {{true, true}, {false, false}, {true, false}}},
    };
    for (const TCase& c : cases) {
        // Rows at the top and bottom are stacked downwards, those at the left and right lie side
        // by side. Each is 20 pixels thick and 80 long, so row 1 runs from 20 to 40.
        const bool across = c.Style == dsTop || c.Style == dsBottom;
        const int rows = static_cast<int>(c.Rows.size());
        const TRect client = across ? TRect{0, 0, 80, 20 * rows} : TRect{0, 0, 20 * rows, 80};
        TRowsDock dock(manager, c.Style);
        dock.SetBounds(client);
        std::vector<TovDockRowInfo> infos;
        for (int i = 0; i < rows; ++i) {
            const TRect bounds =
                across ? TRect{0, 20 * i, 80, 20 * i + 20} : TRect{20 * i, 0, 20 * i + 20, 80};
            infos.push_back(TovDockRowInfo{bounds, c.Rows[i]});
        }
        dock.Infos = infos;
        TPicture picture = Picture(uiWidthOfRect(client), uiHeightOfRect(client), clRed);
        const auto drawn = DrawnBy(u"Rebar", [&] {
            painter->DockControlFillBackground(&dock, picture.DC(), client, client, clBtnFace, nullptr);
        });
        // The theme paints the whole dock in one call whatever the number of rows; the lines are
        // drawn without it.
        ASSERT_EQ(drawn, (std::vector<TPartState>{{0, 1}})) << c.Style;
        const TColor rebar = Rgb(RecordingTheme::PartColour(0, 1));
        for (int i = 0; i < rows; ++i) {
            const TRect b = infos[i].Bounds;
            // The samples lie halfway along the row, on its first and its last pixel. Right and
            // bottom are exclusive, hence the - 1: row 1 at the top is read at y 20 and y 39.
            const TPoint lightAt = across ? TPoint{40, b.top} : TPoint{b.left, 40};
            const TPoint shadowAt = across ? TPoint{40, b.bottom - 1} : TPoint{b.right - 1, 40};
            EXPECT_EQ(picture.At(lightAt.x, lightAt.y), c.Lines[i].first ? Sys(COLOR_BTNHIGHLIGHT) : rebar)
                << c.Style << " row " << i;
            EXPECT_EQ(picture.At(shadowAt.x, shadowAt.y), c.Lines[i].second ? Sys(COLOR_BTNSHADOW) : rebar)
                << c.Style << " row " << i;
        }
        // Copied from the cache afterwards, also for a part of the dock.
        TPicture part = Picture(30, 10, clRed);
        const auto again = DrawnBy(u"Rebar", [&] {
            painter->DockControlFillBackground(&dock, part.DC(), TRect{0, 0, 30, 10}, TRect{5, 0, 35, 10},
                                               clBtnFace, nullptr);
        });
        EXPECT_TRUE(again.empty()) << c.Style;
        // The first rectangle is the place in the target, the second the part of the dock. That
        // part starts at 5, so pixel 10 here has to match pixel 15 of the full picture.
        EXPECT_EQ(part.At(10, 5), picture.At(15, 5)) << c.Style;
        // A new size empties the cache: drawn once more.
        dock.SetBounds(across ? TRect{0, 0, 90, 20 * rows} : TRect{0, 0, 20 * rows, 90});
        const auto resized = DrawnBy(u"Rebar", [&] {
            painter->DockControlFillBackground(&dock, picture.DC(), client, client, clBtnFace, nullptr);
        });
        EXPECT_EQ(resized.size(), 1u) << c.Style;
    }
}

TEST_F(XPPainterTest, TheGripperIsTheRebarsAndMovableBarsAloneHaveOne) {
    RecordingTheme::PartSizes[{u"Rebar", 1}] = SIZE{5, 5};
    // Constructed after the part size is set, so that its finger width is the 5 given above.
    TovBarXPPainter themed;
    for (TovBarDockingStyle style : {dsTop, dsLeft}) {
        TStandInToolbar* toolbar = Toolbar(style);
        TPicture picture = Picture(60, 60);
        TRect r{0, 0, 60, 30};
        RecordingTheme::Calls.clear();
        themed.BarDrawDockedBarBorder(toolbar, picture.DC(), r);
        // The rectangle is passed in and out: it comes back without the border, 2 pixels less on
        // each side.
        EXPECT_EQ(r, (TRect{2, 2, 58, 28}));
        const auto calls = XPTestTheme::Backgrounds();
        ASSERT_EQ(calls.size(), 1u) << style;
        EXPECT_TRUE(calls[0].Class == u"Rebar");
        // The gripper stands at the start of the bar, inside the border. At the top it is part 1,
        // 5 pixels wide and as high as the bar's inside; at the left it is part 2, 5 pixels high
        // and as wide.
        EXPECT_EQ(calls[0].Part, style == dsTop ? 1 : 2);
        EXPECT_EQ(calls[0].State, 1);
        EXPECT_EQ(calls[0].Rect, style == dsTop ? (RECT{2, 2, 7, 28}) : (RECT{2, 2, 58, 7}));
    }
    // A bar at the bottom without a border that takes the whole row, the combination these tests
    // use for a status bar. It cannot be moved and so gets no gripper.
    TStandInToolbar* status = Toolbar(dsBottom);
    status->Bar()->SetBorderStyle(bbsNone);
    status->Bar()->SetWholeRow(true);
    TPicture picture = Picture(60, 30);
    TRect r{0, 0, 60, 30};
    EXPECT_TRUE(DrawnBy({}, [&] { themed.BarDrawDockedBarBorder(status, picture.DC(), r); }).empty());
    // The picture starts white, so counting all 1800 pixels shows that nothing was painted at all,
    // themed or not.
    EXPECT_EQ(picture.Count(clWhite), 60 * 30) << "no border either";
}

TEST_F(XPPainterTest, TheStatusBackgroundIsThemedOnceAndTheSizeGripIsTheStatusGripper) {
    TStandInToolbar* status = Toolbar(dsBottom);
    status->Bar()->SetBorderStyle(bbsNone);
    status->Bar()->SetWholeRow(true);
    // The client rectangle is set by hand because the kept background depends on its size; the
    // test enlarges it later to force a new one.
    status->SetClientRect(TRect{0, 0, 100, 22});
    TPicture picture = Picture(100, 22, clRed);
    const auto first = DrawnBy(u"Status", [&] {
        painter->BarDrawStatusBarBackground(status, picture.DC(), nullptr, TRect{0, 0, 100, 22});
    });
    EXPECT_EQ(first, (std::vector<TPartState>{{0, 0}}));
    EXPECT_EQ(picture.At(50, 10), Rgb(RecordingTheme::PartColour(0, 0)));
    TPicture second = Picture(100, 22, clRed);
    // The second picture is separate and starts red, so the right colour in it without a theme
    // call can only have been copied.
    EXPECT_TRUE(DrawnBy(u"Status", [&] {
                    painter->BarDrawStatusBarBackground(status, second.DC(), nullptr, TRect{0, 0, 100, 22});
                }).empty());
    EXPECT_EQ(second.At(50, 10), Rgb(RecordingTheme::PartColour(0, 0))) << "copied from the cache";
    status->SetClientRect(TRect{0, 0, 120, 22});
    EXPECT_EQ(
        DrawnBy(u"Status",
                [&] {
                    painter->BarDrawStatusBarBackground(status, second.DC(), nullptr, TRect{0, 0, 120, 22});
                })
            .size(),
        1u)
        << "a new size themes it again";
    EXPECT_EQ(DrawnBy(u"Status",
                      [&] {
                          painter->BarDrawSizeGrip(status, picture.DC(), nullptr, TRect{80, 5, 97, 22});
                      }),
              (std::vector<TPartState>{{3, 0}}));
    RecordingTheme::PartSizes[{u"Status", 3}] = SIZE{15, 16};
    // The grip size is checked on a new painter, made after the part size was set.
    TovBarXPPainter themed;
    EXPECT_EQ(themed.BarSizeGripSize(), (TSize{15, 16}));
    // A look without a native background keeps its own status bar and grip, styles or not.
    TovBarPainter classic;
    TPicture plain = Picture(120, 22, clRed);
    // The theme is still bound here, so the lack of calls comes from the painter's class. The bar
    // is filled with the brush it is given.
    EXPECT_TRUE(DrawnBy({}, [&] {
                    classic.BarDrawStatusBarBackground(status, plain.DC(), GetSysColorBrush(COLOR_BTNFACE),
                                                       TRect{0, 0, 120, 22});
                    classic.BarDrawSizeGrip(status, plain.DC(), nullptr, TRect{100, 5, 117, 22});
                }).empty());
    EXPECT_EQ(plain.At(50, 10), Sys(COLOR_BTNFACE));
    EXPECT_EQ(classic.BarSizeGripSize(),
              (TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)}));
}

// ---- Caption, close and MDI buttons, separators, the mark

TEST_F(XPPainterTest, CaptionCloseMDIButtonsSeparatorsAndTheMarkAreThemed) {
    TStandInToolbar* floating = Toolbar(dsNone);
    floating->Bar()->SetCaption("Transport");
    floating->Layout(120);
    const TRect r{0, 0, 16, 14};
    for (int state = 0; state < 3; ++state) {
        // The states of the bar count from 0 and those of the theme from 1, so 0, 1 and 2 become
        // 1, 2 and 3.
        floating->SetCloseButtonState(state);
        TPicture picture = Picture(16, 14);
        EXPECT_EQ(DrawnBy(u"Window", [&] { painter->BarDrawCloseButton(floating, picture.DC(), r); }),
                  (std::vector<TPartState>{{19, state + 1}}));
    }
    TStandInToolbar* menuBar = Toolbar(dsTop);
    // Both arrays are indexed by the arguments of BarPaintMDIButton: the button picks the part,
    // the state picks the theme's state. The states are not in the same order, and 0 and 3 both
    // give the normal state 1.
    const int parts[] = {16, 22, 20};
    const int states[] = {1, 4, 2, 1, 3};
    for (int button = 0; button < 3; ++button)
        for (int state = 0; state < 5; ++state) {
            TPicture picture = Picture(16, 14, clRed);
            EXPECT_EQ(DrawnBy(u"Window",
                              [&] { painter->BarPaintMDIButton(menuBar, picture.DC(), r, button, state); }),
                      (std::vector<TPartState>{{parts[button], states[state]}}))
                << button << "/" << state;
        }
    for (bool horizontal : {true, false}) {
        TPicture picture = Picture(20, 20, clRed);
        // The rectangle is the same both times, so the part follows from the flag alone and not
        // from the shape of the area.
        EXPECT_EQ(DrawnBy(u"ToolBar",
                          [&] {
                              painter->BarDrawSeparator(menuBar, picture.DC(), horizontal,
                                                        menuBar->GetBackgroundBrush(), TRect{0, 0, 20, 6});
                          }),
                  (std::vector<TPartState>{{horizontal ? 6 : 5, 1}}));
    }
    // The mark: a toolbar button in the mark's state, two pixels in across a borderless bar.
    for (int state = 0; state < 3; ++state) {
        menuBar->SetMarkState(state);
        TPicture picture = Picture(11, 22);
        RecordingTheme::Calls.clear();
        painter->BarDrawMarkBackground(menuBar, picture.DC(), nullptr, TRect{0, 0, 11, 22});
        const auto calls = XPTestTheme::Backgrounds(u"ToolBar");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ((TPartState{calls[0].Part, calls[0].State}), (TPartState{1, state + 1}));
        EXPECT_EQ(calls[0].Rect, (RECT{0, 0, 11, 22}));
    }
    menuBar->Bar()->SetBorderStyle(bbsNone);
    RecordingTheme::Calls.clear();
    TPicture borderless = Picture(11, 22);
    painter->BarDrawMarkBackground(menuBar, borderless.DC(), nullptr, TRect{0, 0, 11, 22});
    // The full height was 0 to 22 in the loop above; without a border it is 2 to 20. The checked
    // access fails cleanly if nothing was drawn.
    EXPECT_EQ(XPTestTheme::Backgrounds(u"ToolBar").at(0).Rect, (RECT{0, 2, 11, 20}));
    // The caption's background follows whether the caption is active.
    TPicture caption = Picture(20, 10);
    painter->BarPaintCaptionBackground(floating, caption.DC(), nullptr, TRect{0, 0, 20, 10});
    EXPECT_EQ(caption.At(5, 5), Sys(COLOR_ACTIVECAPTION));
}

// ---- Menus

TEST_F(XPPainterTest, MenuEntriesBordersAndBeginGroupBands) {
    TStandInMenu* menu = Menu();
    auto* check = Button("Loop");
    check->SetButtonStyle(bsChecked);
    // This entry has no picture, the next one has, and the true passed there begins a group. The
    // two differ in how far the selection reaches to the left.
    TovBarItemLink* glyphless = menu->Add(check);
    TovBarItemLink* withGlyph = menu->Add(Button("Play", 1), true);
    menu->Layout();
    // A hot entry without a glyph: the selection brush over its icon column too.
    TovBarItemControl* control = glyphless->Control();
    // The control and the menu both have to know about the selection before CalcDrawParams, which
    // computes the draw parameters from it.
    control->SetSelectedByMouse(true);
    menu->SetSelectedControl(control);
    control->CalcDrawParams();
    EXPECT_EQ(painter->GetItemBackgroundBrush(control), menu->GetSelBrush());
    const TRect bounds = control->GetBoundsRect();
    // Red stands for pixels that nobody has painted. The icon cell must still be red afterwards,
    // since it is left for the code that draws the glyph.
    TPicture picture = Picture(bounds.right + 4, bounds.bottom + 4, clRed);
    // The draw parameters hold a bare pointer to the canvas, so the picture has to live until the
    // drawing is done.
    control->DrawParams()->Canvas = picture.Canvas.get();
    painter->DrawButtonInMenuBackground(control->DrawParams(), bounds);
    const TRect icon = painter->SubMenuControlItemGlyphRect(bounds, menu->GetIconAreaSize());
    EXPECT_EQ(picture.At(icon.right, bounds.top + 3), Sys(COLOR_HIGHLIGHT)) << "the column after the icon";
    EXPECT_EQ(picture.At(icon.right + 5, bounds.top + 3), Sys(COLOR_HIGHLIGHT)) << "the text area";
    EXPECT_EQ(picture.At(icon.left + 3, bounds.top + 3), Rgb(clRed)) << "the icon cell is the glyph's";
    // An entry with a glyph keeps the menu's background in the column.
    TovBarItemControl* other = withGlyph->Control();
    other->SetSelectedByMouse(true);
    menu->SetSelectedControl(other);
    other->CalcDrawParams();
    const TRect ob = other->GetBoundsRect();
    TPicture second = Picture(ob.right + 4, ob.bottom + 4, clRed);
    other->DrawParams()->Canvas = second.Canvas.get();
    painter->DrawButtonInMenuBackground(other->DrawParams(), ob);
    const TRect oicon = painter->SubMenuControlItemGlyphRect(ob, menu->GetIconAreaSize());
    // The menu's background is known only as a brush, so its colour is found by painting with it.
    EXPECT_EQ(second.At(oicon.right, ob.top + 3), BrushColour(menu->GetBackgroundBrush()));
    EXPECT_NE(second.At(oicon.right, ob.top + 3), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(second.At(oicon.right + 5, ob.top + 3), Sys(COLOR_HIGHLIGHT));

    // The begin-group band lies directly above the entry, the separator part across it.
    RecordingTheme::PartSizes[{u"ToolBar", 6}] = SIZE{20, 5};
    TovBarXPPainter themed;
    TRect band{};
    // The band is the output and ob the entry's bounds. It is as high as the separator part, 5
    // pixels, and ends where the entry begins.
    themed.SubMenuControlGetBeginGroupRect(menu, other, band, ob);
    EXPECT_EQ(band, (TRect{ob.left, ob.top - 5, ob.right, ob.top}));
    TPicture group = Picture(ob.right + 4, ob.bottom + 4, clRed);
    EXPECT_EQ(
        DrawnBy(u"ToolBar", [&] { themed.SubMenuControlDrawBeginGroup(menu, other, band, group.DC()); }),
        (std::vector<TPartState>{{6, 1}}));
    // The border: a shadow frame; with a detach caption a ring in the frame brush under it.
    TPicture border = Picture(60, 60, clRed);
    painter->SubMenuControlDrawBorder(menu, border.DC(), TRect{0, 0, 60, 60});
    EXPECT_EQ(border.At(0, 30), Sys(COLOR_BTNSHADOW));
    // The frame is one pixel wide: column 0 has the shadow colour and column 1 is still untouched.
    EXPECT_EQ(border.At(1, 30), Rgb(clRed));
    TRect detach{0, 0, 40, 40};
    painter->SubMenuControlAdjustDetachCaptionRect(detach);
    // The caption moves in by 2 pixels on each side, so 0 to 40 becomes 2 to 38.
    EXPECT_EQ(detach, (TRect{2, 2, 38, 38}));
}

// ---- Edits, combos, spin buttons

TEST_F(XPPainterTest, ToolbarEditsAreThemedOnlyWhileHotOrDisabledAndMenuEditsAlways) {
    struct TCase {
        const char* Name;
        bool InMenu, Selected, Enabled;
        std::vector<TPartState> Expected;
    };
    // An idle edit on a toolbar makes no theme call, though its ring is still painted without the
    // theme, as the pixel check in the loop shows. In a menu the state stays 1 even when the edit
    // is hot.
    const TCase cases[] = {
        {"toolbar, idle", false, false, true, {}},
        {"toolbar, hot", false, true, true, {{1, 1}}},
        {"toolbar, disabled", false, false, false, {{1, 4}}},
        {"menu, idle", true, false, true, {{1, 1}}},
        {"menu, hot", true, true, true, {{1, 1}}},
    };
    for (const TCase& c : cases) {
        TCustomovBarControl* parent = nullptr;
        TGalleryEditControl* control = Edit(bar_gallery::gekEdit, &parent, c.InMenu);
        // Enabled goes through the item and is picked up by CalcDrawParams. The selection is
        // written into the parameters after that call, which leaves it as the case wants it.
        control->Item()->SetEnabled(c.Enabled);
        control->CalcDrawParams();
        TovBarItemControlDrawParams* params = control->DrawParams();
        params->DrawSelected = c.Selected;
        TPicture picture = Picture(200, 40, clRed);
        params->Canvas = picture.Canvas.get();
        // The frame is passed in and comes back as the content rectangle, 3 pixels smaller on each
        // side: 10, 5, 110, 27 becomes 13, 8, 107, 24.
        TRect r{10, 5, 110, 27};
        const auto drawn = DrawnBy(u"Edit", [&] { painter->EditDrawFrame(params, r); });
        EXPECT_EQ(drawn, c.Expected) << c.Name;
        EXPECT_EQ(r, (TRect{13, 8, 107, 24})) << c.Name << ": the content rectangle";
        EXPECT_EQ(picture.At(50, 15), Rgb(clRed)) << c.Name << ": only the ring is painted";
        EXPECT_NE(picture.At(11, 15), Rgb(clRed)) << c.Name;
        // The answer is true only for a hot edit in a menu; a hot edit on a toolbar does not count
        // as selected here.
        EXPECT_EQ(painter->EditIsFrameSelected(params), c.InMenu && c.Selected) << c.Name;
    }
    // Without theme colours the system's; with them the theme's.
    EXPECT_EQ(Rgb(painter->EditGetDefaultBkColor()), Sys(COLOR_WINDOW));
    EXPECT_EQ(Rgb(painter->EditGetDisabledBkColor(nullptr)), Sys(COLOR_WINDOW));
    EXPECT_EQ(Rgb(painter->EditGetDefaultTextColor()), Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(Rgb(painter->EditGetDisabledTextColor()), Sys(COLOR_GRAYTEXT));
    // These colours are set after the painter has answered with the system's. The same painter has
    // to give the new ones, so they are looked up for each question.
    RecordingTheme::Colours[{u"Edit", 1, 3803}] = RGB(9, 8, 7);
    RecordingTheme::Colours[{u"Edit", 1, 3802}] = RGB(200, 100, 50);
    EXPECT_EQ(Rgb(painter->EditGetDefaultTextColor()), Rgb(RGB(9, 8, 7)));
    EXPECT_EQ(Rgb(painter->EditGetDisabledBkColor(nullptr)), Rgb(RGB(200, 100, 50)));
    EXPECT_EQ(Rgb(painter->EditGetDefaultBkColor()), Sys(COLOR_WINDOW))
        << "an enabled edit keeps the window colour";
}

TEST_F(XPPainterTest, ComboAndSpinButtonsAreTheirClassesParts) {
    TGalleryEditControl* combo = Edit(bar_gallery::gekCombo);
    combo->CalcDrawParams();
    TovBarItemControlDrawParams* params = combo->DrawParams();
    struct TCase {
        bool Enabled, DroppedDown, Selected;
        int State;
    };
    // The cases fix the order of precedence: disabled beats an open list, and an open list beats
    // hot.
    for (const TCase& c : {TCase{true, false, false, 1}, TCase{true, false, true, 2},
                           TCase{true, true, true, 3}, TCase{false, true, true, 4}}) {
        params->Enabled = c.Enabled;
        params->DroppedDown = c.DroppedDown;
        params->DrawSelected = c.Selected;
        TPicture picture = Picture(40, 30, clRed);
        params->Canvas = picture.Canvas.get();
        EXPECT_EQ(DrawnBy(u"ComboBox",
                          [&] {
                              painter->DrawComboDropDownButton(params, TRect{10, 2, 30, 24});
                          }),
                  (std::vector<TPartState>{{1, c.State}}));
    }
    // A partially transparent button is laid over the field's colour.
    params->Enabled = true;
    params->DroppedDown = false;
    params->DrawSelected = false;
    // The theme reports this part as partly transparent and paints nothing while Paint is off, so
    // what is left in the picture is the layer put down underneath. Outside the button the red has
    // to stay.
    XPTestTheme::Transparent.insert({u"ComboBox", 1, 1});
    RecordingTheme::Paint = false;
    TPicture transparent = Picture(40, 30, clRed);
    params->Canvas = transparent.Canvas.get();
    painter->DrawComboDropDownButton(params, TRect{10, 2, 30, 24});
    EXPECT_EQ(transparent.At(20, 10), Rgb(painter->EditGetBkColor(combo)));
    EXPECT_EQ(transparent.At(5, 10), Rgb(clRed));
    // Paint is a static switch, so it is turned on again for the drawing that follows in this and
    // other tests.
    RecordingTheme::Paint = true;

    TGalleryEditControl* spin = Edit(bar_gallery::gekSpinEdit);
    spin->CalcDrawParams();
    TovBarItemControlDrawParams* sp = spin->DrawParams();
    TPicture picture = Picture(40, 30, clRed);
    sp->Canvas = picture.Canvas.get();
    // Button 0 is part 1 and button 1 is part 2. Enabled is set in both halves because the
    // parameters are shared by the two rounds.
    for (int button : {0, 1}) {
        sp->Enabled = true;
        EXPECT_EQ(DrawnBy(u"Spin",
                          [&] {
                              painter->SpinEditDrawButton(sp, TRect{10, 2, 30, 12}, button);
                          }),
                  (std::vector<TPartState>{{button == 0 ? 1 : 2, 1}}));
        sp->Enabled = false;
        EXPECT_EQ(DrawnBy(u"Spin",
                          [&] {
                              painter->SpinEditDrawButton(sp, TRect{10, 2, 30, 12}, button);
                          }),
                  (std::vector<TPartState>{{button == 0 ? 1 : 2, 4}}));
    }
}

// ---- Progress bars

TEST_F(XPPainterTest, ProgressBarsAreTheBarAndChunkParts) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    // The progress parameters need some item control to belong to; an ordinary button will do,
    // since the bar is drawn from the parameters alone.
    TovBarItemLink* link = toolbar->Add(Button("Busy", 1));
    toolbar->Layout();
    for (bool vertical : {false, true}) {
        TovBarProgressControlDrawParams params(link->Control());
        TPicture picture = Picture(120, 120, clRed);
        params.Canvas = picture.Canvas.get();
        params.PaintType = vertical ? iptVertical : iptHorizontal;
        params.Position = 50;
        const TRect r = vertical ? TRect{10, 10, 30, 110} : TRect{10, 10, 110, 30};
        RecordingTheme::Calls.clear();
        painter->ProgressDraw(&params, r, clBlue);
        const auto calls = XPTestTheme::Backgrounds(u"Progress");
        // The bar has to come first and the blocks second, since the blocks are painted over it.
        ASSERT_EQ(calls.size(), 2u) << vertical;
        EXPECT_EQ((TPartState{calls[0].Part, calls[0].State}), (TPartState{vertical ? 2 : 1, 0}));
        EXPECT_EQ(calls[0].Rect, r);
        EXPECT_EQ((TPartState{calls[1].Part, calls[1].State}), (TPartState{vertical ? 4 : 3, 0}));
        // The blocks go into the bar's content rectangle, half of it.
        const TRect content = uiGrowRect(r, -3, -3);
        const RECT half =
            vertical
                ? RECT{content.left, content.top, content.right, content.top + uiHeightOfRect(content) / 2}
                : RECT{content.left, content.top, content.left + uiWidthOfRect(content) / 2, content.bottom};
        EXPECT_EQ(calls[1].Rect, half) << vertical;
    }
    // A partially transparent bar is laid over the toolbar's background.
    XPTestTheme::Transparent.insert({u"Progress", 1, 0});
    // With painting off only the layer beneath the bar shows: inside the bar the red is gone,
    // outside it is still there.
    RecordingTheme::Paint = false;
    TovBarProgressControlDrawParams params(link->Control());
    TPicture picture = Picture(120, 40, clRed);
    params.Canvas = picture.Canvas.get();
    painter->ProgressDrawBackground(&params, TRect{10, 10, 110, 30});
    EXPECT_NE(picture.At(50, 20), Rgb(clRed));
    EXPECT_EQ(picture.At(5, 20), Rgb(clRed));
    RecordingTheme::Paint = true;
}

// ---- Fading pictures, ellipsis buttons, the date navigator

TEST_F(XPPainterTest, FadingPicturesAreTheButtonFaceWithItsDropDownPart) {
    TStandInToolbar* toolbar = Toolbar(dsTop);
    auto* split = Button("Record", 2);
    split->SetButtonStyle(bsDropDown);
    TovBarItemLink* link = toolbar->Add(split);
    toolbar->Layout();
    TovBarItemControl* control = link->Control();
    ASSERT_TRUE(painter->IsFadingAvailable());
    for (bool hot : {false, true}) {
        control->CalcDrawParams();
        // Hot is written into the parameters after they are computed, because the button is not
        // really selected.
        control->DrawParams()->DrawSelected = hot;
        const TRect bounds = control->GetBoundsRect();
        TPicture picture = Picture(bounds.right + 2, bounds.bottom + 2);
        const auto drawn = DrawnBy(
            u"ToolBar", [&] { XP()->DrawItemControlFadeImage(control, picture.Canvas.get(), bounds); });
        // Two calls in a fixed order are expected, the face and then the drop-down, and both carry
        // the same state.
        ASSERT_EQ(drawn.size(), 2u) << hot;
        EXPECT_EQ(drawn[0], (TPartState{3, hot ? 2 : 1})) << "the split button's face";
        EXPECT_EQ(drawn[1], (TPartState{4, hot ? 2 : 1})) << "its drop-down part";
        // The face ends where the arrow begins, so the two parts do not overlap. The cast relies
        // on this being a button with button parameters.
        EXPECT_EQ(RecordingTheme::CallsOf("DrawThemeBackground", u"ToolBar")[0].Rect.right,
                  bounds.right -
                      static_cast<TovBarButtonLikeControlDrawParams*>(control->DrawParams())->ArrowSize.cx);
    }
    // The mark's fading pictures are the mark in its states.
    for (int state = 0; state < 2; ++state) {
        TPicture picture = Picture(11, 22);
        EXPECT_EQ(DrawnBy(u"ToolBar",
                          [&] {
                              XP()->DrawBarMarkFadeImage(toolbar, picture.DC(), TRect{0, 0, 11, 22}, state);
                          }),
                  (std::vector<TPartState>{{1, state + 1}}));
    }
}

TEST_F(XPPainterTest, EllipsisButtonsDotsAndTheDateNavigatorsButtons) {
    // Any edit control can carry the parameters for these buttons; the states are written into
    // them directly.
    TGalleryEditControl* edit = Edit(bar_gallery::gekColorCombo);
    edit->CalcDrawParams();
    TovBarItemControlDrawParams* params = edit->DrawParams();
    struct TCase {
        bool Selected, Pressed;
        int State;
    };
    // Pressed wins over hot, giving state 3 and not 2.
    for (const TCase& c : {TCase{false, false, 1}, TCase{true, false, 2}, TCase{true, true, 3}}) {
        params->DrawSelected = c.Selected;
        params->IsPressed = c.Pressed;
        TPicture picture = Picture(40, 30);
        params->Canvas = picture.Canvas.get();
        EXPECT_EQ(DrawnBy(u"ToolBar",
                          [&] {
                              painter->DrawEllipsisButton(params, TRect{2, 2, 22, 22});
                          }),
                  (std::vector<TPartState>{{1, c.State}}));
    }
    // The parameters are shared, so the last case of the loop has to be undone. The canvas needs
    // replacing too, because the pictures of the loop are gone.
    params->IsPressed = false;
    TPicture dots = Picture(10, 10);
    params->Canvas = dots.Canvas.get();
    painter->DrawEllipsisDot(params, TRect{2, 2, 4, 4});
    EXPECT_EQ(dots.At(3, 3), Sys(COLOR_BTNTEXT));
    params->Enabled = false;
    TPicture disabled = Picture(10, 10);
    params->Canvas = disabled.Canvas.get();
    painter->DrawEllipsisDot(params, TRect{2, 2, 4, 4});
    EXPECT_EQ(disabled.At(3, 3), Sys(COLOR_BTNSHADOW)) << "the base's disabled dot";
    // The navigator's button has no normal state: when not pressed it is drawn with state 2, the
    // one used for hot above.
    for (bool pressed : {false, true}) {
        TPicture picture = Picture(80, 24, clRed);
        // The theme paints nothing in this first round, so the pixel shows the window colour that
        // is laid under the button.
        RecordingTheme::Paint = false;
        EXPECT_EQ(
            DrawnBy(u"ToolBar",
                    [&] {
                        painter->DateNavigatorDrawButton(picture.DC(), pressed, "Today", TRect{0, 0, 80, 24});
                    }),
            (std::vector<TPartState>{{1, pressed ? 3 : 2}}));
        RecordingTheme::Paint = true;
        EXPECT_EQ(picture.At(1, 1), Sys(COLOR_WINDOW));
        // The caption lies on the themed button: no button-face cell behind its letters.
        TPicture themed = Picture(80, 24, clRed);
        painter->DateNavigatorDrawButton(themed.DC(), pressed, "Today", TRect{0, 0, 80, 24});
        // Text drawn with an opaque background would leave button-face pixels around the letters,
        // so not one may be found. The count of text pixels makes sure that the caption was drawn
        // at all.
        EXPECT_EQ(themed.Count(Sys(COLOR_BTNFACE)), 0) << pressed;
        EXPECT_GT(themed.Count(Sys(COLOR_BTNTEXT)), 10) << pressed;
    }
}

// ---- The gallery with the test theme

TEST_F(XPPainterTest, EverySheetIsDrawnThemedAndWritten) {
    const std::vector<std::string> looks = bar_gallery::GalleryPainterNames();
    ASSERT_NE(std::find(looks.begin(), looks.end(), "XP"), looks.end())
        << "a gallery look while styles are on";
    // The gallery is given a bare pointer, so the painter is declared before it and is destroyed
    // after it.
    auto look = bar_gallery::MakeGalleryPainter("XP");
    ASSERT_NE(dynamic_cast<TovBarXPPainter*>(look.get()), nullptr);
    bar_gallery::TBarGallery gallery(manager, look.get());
    for (const std::string& sheet : bar_gallery::TBarGallery::SheetNames()) {
        const TSize size = gallery.SheetSize(sheet);
        TPicture picture = Picture(size.cx, size.cy);
        // Cleared for each sheet, otherwise the calls of an earlier sheet would satisfy the check
        // for a sheet drawn without the theme.
        RecordingTheme::Calls.clear();
        gallery.PaintSheet(sheet, picture.Canvas.get());
        EXPECT_FALSE(XPTestTheme::Backgrounds().empty()) << sheet << ": themed cells";
        // The name carries the sheet, so each one gets a file of its own, and a failure to write
        // it fails the test.
        const std::string file = OutputPath("gallery-XP-" + sheet + ".png");
        EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(picture.Bitmap->Handle()), file)) << file;
    }
}

} // namespace
