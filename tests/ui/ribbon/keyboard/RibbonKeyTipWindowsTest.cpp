// The key-tip windows: where a window lies against its base point, its size from its label, disabled tips
// translucent only where the window system blends windows, rounded only where it shapes them, clicks
// passing through to the window below; and the quick access toolbar's numbering.
#include "RibbonKeyboardTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/support/InkExtent.h"
#include "tests/support/LiveScreenDensity.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/keyboard/RibbonQuickAccessKeyTips.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"

using namespace ribbon_keys_test;

namespace {

// A host that can neither blend nor shape windows (SDL2 without a compositor).
class TPlainPresenter : public olva::win::IPresenter {
public:
    void WindowChanged(HWND) override {}
    void WindowDestroyed(HWND) override {}
    bool SupportsWindowAlpha() const override { return false; }
    bool SupportsPerPixelAlpha() const override { return false; }
    bool SupportsWindowShapes() const override { return false; }
};

// Puts a presenter in place for one scope. It owns neither presenter, so the one handed in must
// outlive it.
class TPresenterOverride {
public:
    // The current presenter is read in the initializer, before the body replaces it; the other way
    // round the destructor would put back the override itself.
    explicit TPresenterOverride(olva::win::IPresenter* APresenter)
        : FPrevious(olva::win::CurrentPresenter()) {
        olva::win::SetPresenter(APresenter);
    }
    ~TPresenterOverride() { olva::win::SetPresenter(FPrevious); }

private:
    olva::win::IPresenter* FPrevious;
};

bool IsLayered(HWND AWnd) {
    return (GetWindowLong(AWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

// GetWindowRgn copies into a region that must already exist, so an empty one is made for the call
// and deleted afterwards. It answers ERROR for a window without a region.
bool HasRegion(HWND AWnd) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool result = GetWindowRgn(AWnd, region) != ERROR;
    DeleteObject(region);
    return result;
}

} // namespace

// For a tip of 20 by 16 at (100, 50), horizontal 0 ends at the point (100 - 20 = 80), 1 starts
// there (100) and 2 is centred (100 - 10 = 90). Vertical goes the same way: 0 gives 50 - 16 = 34,
// 1 gives 50, and 2 gives 50 - 8 = 42.
TEST(RibbonKeyTipPlacementTest, TheWindowLiesAgainstItsBasePointAsItsPlacementsSay) {
    const struct {
        std::uint8_t Horz, Vert;
        TPoint Origin;
    } cases[] = {
        {2, 1, {90, 50}}, {0, 0, {80, 34}},  {1, 2, {100, 42}},
        {2, 2, {90, 42}}, {1, 1, {100, 50}}, {0, 2, {80, 42}},
    };
    for (const auto& c : cases) {
        const TPoint origin = ovKeyTipWindowOrigin(POINT{100, 50}, TSize{20, 16}, c.Horz, c.Vert);
        EXPECT_EQ(origin.x, c.Origin.x) << int(c.Horz) << "," << int(c.Vert);
        EXPECT_EQ(origin.y, c.Origin.y) << int(c.Horz) << "," << int(c.Vert);
    }
}

// From 10 to 18 the digit is 19 less the position, so 10 gives 09 and 18 gives 01. From 19 the
// letters run from A, and 44 is the last with 0Z. Positions past that, zero and negative ones have
// no key tip and give an empty string.
TEST(RibbonQuickAccessKeyTipsTest, ItemsAreNumberedOneToNineThenDownFromZeroNineThenZeroLetters) {
    const struct {
        int Position;
        const char* KeyTip;
    } cases[] = {{1, "1"},   {5, "5"},   {9, "9"},   {10, "09"}, {11, "08"}, {12, "07"}, {18, "01"},
                 {19, "0A"}, {20, "0B"}, {44, "0Z"}, {45, ""},   {46, ""},   {0, ""},    {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ovQuickAccessToolbarKeyTip(c.Position), c.KeyTip) << c.Position;
}

class RibbonKeyTipWindowsTest : public RibbonKeyboardTest {
protected:
    // The order matters: the base makes the library, the form is built on it, and the tip windows
    // need the form's ribbon.
    void SetUp() override {
        RibbonKeyboardTest::SetUp();
        MakeDemo();
        windows = std::make_unique<TovRibbonKeyTipWindows>(Ribbon());
    }
    void TearDown() override {
        // The tips were made for the ribbon, so they go while it still exists; the base TearDown
        // destroys the form.
        windows.reset();
        RibbonKeyboardTest::TearDown();
    }
    // Add hands the new window back through an untyped pointer, which is cast here. The pointer
    // stays owned by the windows object and is good until Delete or TearDown.
    TovRibbonKeyTipWindow* Add(const std::string& ALabel, POINT P, std::uint8_t AHorz, std::uint8_t AVert,
                               bool AEnabled = true) {
        void* window = nullptr;
        windows->Add(ALabel, P, AHorz, AVert, AEnabled, window);
        return static_cast<TovRibbonKeyTipWindow*>(window);
    }
    std::unique_ptr<TovRibbonKeyTipWindows> windows;
};

// The width is the text plus 6 but at least 16, so a text 8 wide gives 16 and one 20 wide gives
// 26. The left edge follows from that final width: a 16 wide tip centred on 300 starts at 292.
TEST_F(RibbonKeyTipWindowsTest, ATipIsSizedFromItsLabelAndPlacedFromItsSize) {
    TFont* font = Screen()->HintFont();
    const struct { const char* Label; } cases[] = {{"I"}, {"Y"}, {"H"}, {"ZC"}, {"WWW"}, {"Y12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        // Measured apart from the tip, in the screen's hint font, so that the expected size does
        // not come from the code under test.
        const TSize text = uiMeasureTextExtent(font, c.Label);
        TovRibbonKeyTipWindow* window = Add(c.Label, POINT{300, 200}, 2, 1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Width(), std::max<int>(text.cx + 6, 16)) << "at least 16 wide";
        EXPECT_EQ(window->Height(), text.cy + 2);
        EXPECT_EQ(window->Left(), 300 - window->Width() / 2);
        EXPECT_EQ(window->Top(), 200);
    }
    // Adding at the same point again replaces nothing: the six tips all stay in the list, and
    // window 0 is still the one for I.
    EXPECT_EQ(windows->Count(), 6);
    // A one-letter tip is never narrower than 16 pixels.
    EXPECT_EQ(windows->Window(0)->Width(), 16);
}

// The size a program started at the screen's present density gives a tip: its screen, and the desktop's
// fonts with it, read at that density.
TSize KeyTipSizeAtAStart(const std::string& ALabel) {
    class TStartedScreen {
    public:
        // The running screen is kept and a newly built one takes its place, so code that asks for
        // the screen reads the new one.
        TStartedScreen() : FRunning(Screen()) { SetScreenInstance(&FStarted); }
        // The running screen is back before FStarted is destroyed, since a destructor's body runs
        // ahead of its members' destruction.
        ~TStartedScreen() { SetScreenInstance(FRunning); }

    private:
        TScreen FStarted;
        TScreen* FRunning;
    } started;
    // The size is worked out before the local object is destroyed, so it is still measured on the
    // started screen.
    return ovKeyTipWindowSize(ALabel);
}

TEST_F(RibbonKeyTipWindowsTest, ATipAfterALiveDensityChangeIsSizedAsAtAStartAtThatDensity) {
    // Must be read before the density changes, as the last check compares against it.
    const TSize before = ovKeyTipWindowSize("ZC");
    TLiveScreenDensity density(192);
    for (const char* label : {"H", "ZC", "Y12"}) {
        SCOPED_TRACE(label);
        const TSize started = KeyTipSizeAtAStart(label);
        TovRibbonKeyTipWindow* window = Add(label, POINT{300, 200}, 2, 1);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Width(), started.cx);
        EXPECT_EQ(window->Height(), started.cy);
    }
    // The start's size is the density's, not the one before.
    EXPECT_GT(KeyTipSizeAtAStart("ZC").cy, before.cy);
}

// Checks the pixels of the composed screen rather than the tip's own numbers, so a tip measured in
// one font and drawn in another is caught.
TEST_F(RibbonKeyTipWindowsTest, ALabelIsDrawnInTheTipsOwnFontInsideItsFrame) {
    // Labels of several letters show a wrong font: its letters would run over the frame and out.
    const char* const labels[] = {"N", "OF", "RWPE"};
    std::vector<TovRibbonKeyTipWindow*> tips;
    for (int i = 0; i < 3; ++i)
        tips.push_back(Add(labels[i], POINT{100 + 80 * i, 300}, 1, 1));
    windows->Show();
    demo->Pump();
    const std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        // Ink is searched in screen coordinates, so the window's screen rectangle bounds the
        // search and each tip is read apart from its neighbours.
        RECT r{};
        GetWindowRect(tips[std::size_t(i)]->Handle(), &r);
        const test_ink::TInkExtent ink = test_ink::DarkInk(*screen, r.left, r.top, r.right, r.bottom);
        ASSERT_TRUE(ink.Any()) << "no letters drawn";
        // The font comes from the tip's own canvas, the one its label should be drawn in.
        const TSize text = uiMeasureTextExtent(tips[std::size_t(i)]->Canvas()->Font(), labels[i]);
        EXPECT_LE(ink.Width(), text.cx) << "drawn wider than the tip's font measures";
        // Two columns at each side belong to the frame: in a tip from 100 to 120 the ink may run
        // from 102 to 117.
        EXPECT_GE(ink.Left, r.left + 2) << "over the frame";
        EXPECT_LE(ink.Right, r.right - 3) << "over the frame";
    }
}

TEST_F(RibbonKeyTipWindowsTest, ShowPutsTheTipsOnScreenWithoutActivationAndDeleteTakesOneAway) {
    windows->Show(); // nothing to show: nothing happens
    EXPECT_EQ(windows->Count(), 0);
    HWND active = GetActiveWindow();
    TovRibbonKeyTipWindow* a = Add("A", POINT{300, 200}, 0, 0);
    TovRibbonKeyTipWindow* b = Add("B", POINT{400, 200}, 1, 1);
    // HandleAllocated is asked first, so Handle is only called on a tip that has a window.
    EXPECT_FALSE(a->HandleAllocated() && IsWindowVisible(a->Handle())) << "not before Show";
    windows->Show();
    ASSERT_TRUE(a->HandleAllocated() && b->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(a->Handle()));
    EXPECT_TRUE(IsWindowVisible(b->Handle()));
    EXPECT_EQ(GetActiveWindow(), active) << "a tip never takes activation";
    EXPECT_NE(GetWindowLong(a->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    RECT R{};
    // Placement 1, 1 puts the top left corner on the base point itself, so the rectangle can be
    // compared with 400 and 200 without knowing the tip's size.
    GetWindowRect(b->Handle(), &R);
    EXPECT_EQ(R.left, 400);
    EXPECT_EQ(R.top, 200);
    // Copied before Delete, so that the last check reads nothing from the deleted tip.
    HWND handle = a->Handle();
    windows->Delete(a);
    EXPECT_EQ(windows->Count(), 1);
    EXPECT_FALSE(IsWindow(handle));
}

// Runs the same disabled tip under two presenters: the one in place at the start, then one that
// refuses alpha and shapes.
TEST_F(RibbonKeyTipWindowsTest, ADisabledTipIsTranslucentAndRoundedOnlyWhereTheHostCanDoIt) {
    TovRibbonKeyTipWindow* disabled = Add("D", POINT{300, 200}, 2, 1, false);
    TovRibbonKeyTipWindow* enabled = Add("E", POINT{400, 200}, 2, 1, true);
    windows->Show();
    EXPECT_TRUE(disabled->IsTranslucent());
    BYTE alpha = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(disabled->Handle(), nullptr, &alpha, nullptr));
    // 153 out of 255 is an opacity of three fifths.
    EXPECT_EQ(alpha, 153);
    EXPECT_FALSE(enabled->IsTranslucent());
    EXPECT_FALSE(IsLayered(enabled->Handle()));
    EXPECT_TRUE(HasRegion(enabled->Handle())) << "rounded corners";
    // Enabling the tip makes its window again, opaque.
    disabled->SetEnabled(true);
    // The handle is asked for again after SetEnabled; one kept from before would name the window
    // that was replaced.
    EXPECT_FALSE(IsLayered(disabled->Handle()));
    EXPECT_FALSE(disabled->IsTranslucent());

    // A host that can neither blend nor shape: the disabled tip stays opaque and visible, corners square.
    TPlainPresenter plain;
    // Declared after plain and so destroyed before it, which puts the previous presenter back
    // while plain still exists. Tips are made and shown after this line because the presenter's
    // answers decide their style.
    TPresenterOverride presenter(&plain);
    TovRibbonKeyTipWindow* plainDisabled = Add("P", POINT{500, 200}, 2, 1, false);
    windows->Show();
    EXPECT_FALSE(plainDisabled->IsTranslucent());
    EXPECT_FALSE(IsLayered(plainDisabled->Handle()));
    EXPECT_TRUE(IsWindowVisible(plainDisabled->Handle()));
    EXPECT_FALSE(HasRegion(plainDisabled->Handle()));
}

TEST_F(RibbonKeyTipWindowsTest, AClickOnATipReachesTheWindowBelow) {
    TovRibbonTabViewInfo* cell = demo->Tab(3)->GetViewInfo();
    ASSERT_NE(cell, nullptr);
    const TPoint centre = demo->RibbonToScreen(
        TPoint{(cell->Bounds.left + cell->Bounds.right) / 2, (cell->Bounds.top + cell->Bounds.bottom) / 2});
    // Placement 2, 2 centres the tip on the very point that is clicked, so the tip does cover it.
    Add("W", POINT{centre.x, centre.y}, 2, 2);
    windows->Show();
    // The tab must not be active yet, or the last check would pass without any click arriving.
    ASSERT_NE(Ribbon()->ActiveTab(), demo->Tab(3));
    Advance(600);
    olva::win::InjectMouse(olva::win::MouseAction::Move, centre.x, centre.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, centre.x, centre.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, centre.x, centre.y);
    demo->Pump();
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(3)) << "the tab under the tip took the click";
}
