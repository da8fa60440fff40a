// The buttons of the head: the tab row's minimize, help and MDI buttons (which, where, their glyph kinds,
// hints and clicks) and the application button (size, visibility, state, hit area).
#include "RibbonHeadTestSupport.h"

#include "platform/vcl/Font.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestWindowClass.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <vector>

using namespace ribbon_head_test;

namespace {

// Holds the WPARAM of each WM_SYSCOMMAND that ChildProc receives, in order of arrival. It outlives
// a single test, so a test clears it just before the click it wants to observe.
std::vector<WPARAM> SystemCommands;

LRESULT ChildProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    // The command is recorded and swallowed. Passed on, SC_CLOSE would make DefWindowProc close
    // and destroy the window that TMaximizedChildSource still owns.
    if (AMsg == WM_SYSCOMMAND) {
        SystemCommands.push_back(AWParam);
        return 0;
    }
    return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
}

// A maximized MDI child with a system menu, as the bar manager's MDI source reports it.
class TMaximizedChildSource : public IovBarMDISource {
public:
    // The window exists before the source is installed, so ActiveChild() has a handle from the
    // first query on. It is a small popup that is never shown: being maximized and having a system
    // menu are only claimed by the overrides below.
    TMaximizedChildSource() {
        EnsureTestWindowClass("RibbonHeadMdiChild", ChildProc);
        Child = CreateWindowEx(0, "RibbonHeadMdiChild", "Child", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
        FPrevious = ovSetBarMDISource(this);
    }
    // The previous source goes back first, so that nobody can be handed the child's handle once it
    // is destroyed.
    ~TMaximizedChildSource() override {
        ovSetBarMDISource(FPrevious);
        DestroyWindow(Child);
    }
    HWND ActiveChild() override { return Child; }
    bool IsMaximized(HWND) override { return true; }
    TovBarManager* ChildBarManager(HWND) override { return nullptr; }
    bool HasSystemMenu(HWND) override { return true; }
    HWND Child = nullptr;

private:
    IovBarMDISource* FPrevious = nullptr;
};

// The buttons as kinds: "min" the ribbon's minimize, "help", "mdi0".."mdi2".
std::vector<std::string> Kinds(TovRibbonTabsAreaButtonsViewInfo* AButtons) {
    // The list follows the button index, so comparing it checks the order as well as the kinds. A
    // button of some other class adds nothing, which leaves the list shorter than GetCount().
    std::vector<std::string> kinds;
    for (int i = 0; i < AButtons->GetCount(); ++i) {
        TovRibbonCustomButtonViewInfo* button = AButtons->Button(i);
        if (dynamic_cast<TovRibbonMinimizeButtonViewInfo*>(button) != nullptr)
            kinds.push_back("min");
        else if (dynamic_cast<TovRibbonHelpButtonViewInfo*>(button) != nullptr)
            kinds.push_back("help");
        else if (auto* mdi = dynamic_cast<TovRibbonMDIButtonViewInfo*>(button))
            kinds.push_back("mdi" + std::to_string(mdi->ButtonType));
    }
    return kinds;
}

} // namespace

TEST_F(RibbonHeadTest, TabRowButtonsByStyleHelpHandlerAndMaximizedChild) {
    const struct {
        TovRibbonStyle Style;
        const char* Scheme;
        bool Help, Mdi;
        std::vector<std::string> Kinds;
    } cases[] = {
        {rs2010, "Silver", false, false, {"min"}},
        {rs2010, "Silver", true, false, {"min", "help"}},
        {rs2010, "Silver", true, true, {"min", "help", "mdi0", "mdi1", "mdi2"}},
        {rs2010, "Silver", false, true, {"min", "mdi0", "mdi1", "mdi2"}},
        {rs2007, "Blue", true, false, {"help"}},
        {rs2013, "White", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Scheme) + (c.Help ? " help" : "") + (c.Mdi ? " mdi" : ""));
        std::unique_ptr<TMaximizedChildSource> source;
        // The child is reported before the form is built, so the ribbon's buttons are first laid
        // out with it present. Cases without it leave the source that was already installed.
        if (c.Mdi) source = std::make_unique<TMaximizedChildSource>();
        ribbon_demo::TRibbonDemoOptions options = PlainOptions();
        options.Style = c.Style;
        options.ColorScheme = c.Scheme;
        options.HelpButton = c.Help;
        MakeDemo(options);
        TovRibbonTabsAreaButtonsViewInfo* buttons = ViewInfo()->TabsAreaButtonsViewInfo();
        EXPECT_EQ(Kinds(buttons), c.Kinds);
        // Squares of the row's height less two, side by side, the last at the row's right edge.
        const TRect row = ViewInfo()->GetTabsAreaBounds();
        const int side = row.bottom - row.top - 2;
        // Walks from the last button to the first, with `right` as the edge the next one must end
        // at. For example, a row 24 high and ending at 500 gives sides of 22: the last button
        // spans 478 to 500, the one before it 456 to 478.
        int right = row.right;
        for (int i = buttons->GetCount() - 1; i >= 0; --i) {
            EXPECT_EQ(buttons->Button(i)->Bounds, (TRect{right - side, row.top, right, row.top + side}));
            right -= side;
        }
        // After the loop `right` is the first button's left edge. Without buttons it is still
        // row.right, so an empty list must have its left bound at the row's end.
        EXPECT_EQ(buttons->Bounds.left, right);
        // The tabs end a pixel before the buttons (6 pixels before the edge without any).
        EXPECT_EQ(Tabs()->Bounds.right, buttons->GetCount() > 0 ? right - 1 : row.right - 6);
        // The form goes before `source` leaves its scope, so this ribbon never outlives the child
        // it shows. It also keeps the next MakeDemo from building a second form while this one
        // still exists.
        demo.reset();
    }
}

TEST_F(RibbonHeadTest, MinimizeButtonGlyphHintAndClick) {
    // Read when the ribbon asks for its popup window, so it has to be set before that. Without it
    // THeadTestRibbon returns null and there is no popup to show.
    HeadParts().Popup = true;
    MakeDemo(HeadTestOptions(false));
    auto* button =
        dynamic_cast<TovRibbonMinimizeButtonViewInfo*>(ViewInfo()->TabsAreaButtonsViewInfo()->Button(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGlyphKind(), ovRibbonMinimizeGlyphCollapse);
    EXPECT_EQ(button->GetHint(), "Collapse the Ribbon");
    // One pointer is used through all three states, so the test relies on the ribbon keeping this
    // view info alive while its groups are hidden, popped up and pinned.
    button->Click();
    EXPECT_FALSE(Ribbon()->ShowTabGroups());
    EXPECT_EQ(button->GetGlyphKind(), ovRibbonMinimizeGlyphExpand);
    EXPECT_EQ(button->GetHint(), "Expand the Ribbon");
    Ribbon()->ShowTabGroupsPopup();
    ASSERT_TRUE(Ribbon()->IsTabGroupsPopupVisible());
    EXPECT_EQ(button->GetGlyphKind(), ovRibbonMinimizeGlyphPin);
    EXPECT_EQ(button->GetHint(), "Pin the Ribbon");
    // The same click that collapsed the expanded ribbon now pins it: the groups stay shown and the
    // popup closes.
    button->Click();
    EXPECT_TRUE(Ribbon()->ShowTabGroups());
    EXPECT_FALSE(Ribbon()->IsTabGroupsPopupVisible());
}

TEST_F(RibbonHeadTest, MdiButtonsHintAndSendTheirCommandToTheChild) {
    TMaximizedChildSource source;
    MakeDemo();
    TovRibbonTabsAreaButtonsViewInfo* buttons = ViewInfo()->TabsAreaButtonsViewInfo();
    // The minimize button and three MDI buttons, with no help button. The loop's index i + 1 steps
    // over the minimize button.
    ASSERT_EQ(buttons->GetCount(), 4);
    const char* const hints[] = {"Minimize Window", "Restore Window", "Close Window"};
    const WPARAM commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
    for (int i = 0; i < 3; ++i) {
        SystemCommands.clear();
        TovRibbonCustomButtonViewInfo* button = buttons->Button(i + 1);
        EXPECT_EQ(button->GetHint(), hints[i]);
        button->Click();
        // Comparing the whole vector also catches a command sent twice or not at all. No messages
        // are pumped here, so the command must have reached ChildProc by the time Click() returns.
        EXPECT_EQ(SystemCommands, std::vector<WPARAM>{commands[i]});
    }
}

TEST_F(RibbonHeadTest, HelpButtonGlyphIsCentredAndClicksTheHandler) {
    ribbon_demo::TRibbonDemoOptions options = PlainOptions();
    options.HelpButton = true;
    MakeDemo(options);
    auto* help = dynamic_cast<TovRibbonHelpButtonViewInfo*>(ViewInfo()->TabsAreaButtonsViewInfo()->Button(1));
    ASSERT_NE(help, nullptr);
    // Without a glyph: the small icon size; with StretchGlyph it grows to the button, aspect kept.
    Ribbon()->HelpButton()->SetStretchGlyph(false);
    // The rectangle is 30 by 24, so the two sizes are easy to tell apart. A 16 by 16 glyph centres
    // at 17, 14, and the stretched one is limited by the height to 24 by 24, at 13, 10.
    const TRect r{10, 10, 40, 34};
    EXPECT_EQ(help->GetGlyphBounds(r), uiCentreSizeIn(r, TSize{16, 16}));
    Ribbon()->HelpButton()->SetStretchGlyph(true);
    EXPECT_EQ(help->GetGlyphBounds(r), uiCentreSizeIn(r, TSize{24, 24}));
    help->Click();
    EXPECT_EQ(demo->HelpClicks(), 1);
    EXPECT_TRUE(help->GetEnabled());
}

TEST_F(RibbonHeadTest, ApplicationButtonSizeVisibilityStateAndHitArea) {
    ribbon_demo::TRibbonDemoOptions options;
    options.ApplicationButtonText = "File";
    MakeDemo(options);
    TovRibbonApplicationButtonViewInfo* button = ViewInfo()->ApplicationButtonViewInfo();
    // Guards the literal 56 used as the minimum width below: with another skin size the test stops
    // here instead of failing on each caption.
    ASSERT_EQ(Ribbon()->Skin()->GetApplicationButtonSize(), (TSize{56, 25}));
    TFont* font = Ribbon()->Fonts()->ApplicationButton();
    const TRect content = Ribbon()->GetContentOffsets(459);
    const TRect outer = Ribbon()->GetContentOffsets(455);
    const struct { const char* Text; } texts[] = {{"File"}, {"A much longer menu caption"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Text);
        Ribbon()->ApplicationButton()->SetText(t.Text);
        // The skin's width is a lower limit. With content margins of 20 in total, a caption
        // measuring 30 keeps the button at 56, while one measuring 120 widens it to 140.
        const int width = std::max(56, uiMeasureTextWidth(font, t.Text) + uiHorzMarginsSum(content));
        EXPECT_EQ(button->GetButtonSize().cx, width);
        // Tab-like: the tab row cut to the width, from its left.
        const TRect row = ViewInfo()->GetTabsAreaBounds();
        // The outer margins widen the bounds but are not part of GetButtonSize(). The height comes
        // from the row, not from the button size.
        EXPECT_EQ(button->Bounds,
                  (TRect{row.left, row.top, row.left + width + uiHorzMarginsSum(outer), row.bottom}));
    }
    // Visibility: beside a quick access toolbar above the ribbon only (the ribbon draws no caption here).
    const struct {
        bool ButtonVisible, TabHeaders, Toolbar;
        TovQuickAccessToolbarPosition Position;
        bool Shown;
    } cases[] = {{true, true, true, qtpAboveRibbon, true},
                 {true, true, false, qtpAboveRibbon, false},
                 {true, true, true, qtpBelowRibbon, false},
                 {false, true, true, qtpAboveRibbon, false},
                 {true, false, true, qtpAboveRibbon, false}};
    // The first case meets every condition and each later one breaks exactly one, so a failure
    // points at the condition that was ignored.
    for (const auto& c : cases) {
        Ribbon()->ApplicationButton()->SetVisible(c.ButtonVisible);
        Ribbon()->SetShowTabHeaders(c.TabHeaders);
        Ribbon()->QuickAccessToolbar()->SetVisible(c.Toolbar);
        Ribbon()->QuickAccessToolbar()->SetPosition(c.Position);
        demo->Pump();
        EXPECT_EQ(button->IsVisible(), c.Shown) << c.ButtonVisible << c.TabHeaders << c.Toolbar << c.Position;
        // A hidden button must also give up its rectangle, otherwise layout and hit testing could
        // still find it.
        EXPECT_EQ(uiIsRectEmpty(button->Bounds), !c.Shown);
    }
    // The last case left the tab headers off. The state and hit checks below need the button
    // visible and with real bounds.
    Ribbon()->SetShowTabHeaders(true);
    Ribbon()->QuickAccessToolbar()->SetPosition(qtpAboveRibbon);
    demo->Pump();
    ASSERT_TRUE(button->IsVisible());
    // States: 0 normal, 1 hot, 2 pressed; keyboard navigation's selection reads as hot.
    EXPECT_EQ(button->GetState(), ovRibbonApplicationButtonNormal);
    button->SetIsHot(true);
    EXPECT_EQ(button->GetState(), ovRibbonApplicationButtonHot);
    // Hot is still set here, so this shows that pressed wins over hot.
    button->SetIsPressed(true);
    EXPECT_EQ(button->GetState(), ovRibbonApplicationButtonPressed);
    TovBarHelperRef helper(new TovBarAccessibilityHelper(Ribbon()->ApplicationButton()));
    // The button is still both pressed and hot, so reading hot here means that the keyboard
    // selection outranks the pressed state.
    BarNavigationController()->SetSelectedObject(helper.Get(), nullptr);
    EXPECT_EQ(button->GetState(), ovRibbonApplicationButtonHot);
    // The selection is cleared before `helper` goes out of scope, and the flags are reset so that
    // the hit checks start from a normal button.
    BarNavigationController()->SetSelectedObject(nullptr, nullptr);
    button->SetIsPressed(false);
    button->SetIsHot(false);
    // Only the content answers: the outer margin at the right does not.
    TovRibbonHitInfo hit(ViewInfo());
    const TRect contentBounds = button->GetContentBounds();
    // Without an outer margin at the right, the second point would lie outside the button
    // altogether and prove nothing about the margin.
    ASSERT_LT(contentBounds.right, button->Bounds.right);
    // The right edge is exclusive: right - 1 is the last pixel that answers, and right is the
    // first of the margin, still inside Bounds.
    hit.Calculate(TPoint{contentBounds.right - 1, contentBounds.top + 2});
    EXPECT_EQ(hit.HitTest, ribbonHitApplicationButton);
    hit.Calculate(TPoint{contentBounds.right, contentBounds.top + 2});
    EXPECT_NE(hit.HitTest, ribbonHitApplicationButton);
}

TEST_F(RibbonHeadTest, TheClassicApplicationButtonIsRoundAtTheTopLeftWithoutText) {
    ribbon_demo::TRibbonDemoOptions options;
    options.Style = rs2007;
    options.ColorScheme = "Blue";
    MakeDemo(options);
    TovRibbonApplicationButtonViewInfo* button = ViewInfo()->ApplicationButtonViewInfo();
    EXPECT_FALSE(button->IsTabLike());
    EXPECT_FALSE(button->HasText());
    const TSize size = button->GetButtonSize();
    const TRect outer = Ribbon()->GetContentOffsets(455);
    // Unlike the tab-like button, this one starts at the ribbon's own corner rather than the tab
    // row's, and its height comes from its size plus the vertical margins instead of from the row.
    EXPECT_EQ(button->Bounds,
              (TRect{0, 0, size.cx + uiHorzMarginsSum(outer), size.cy + uiVertMarginsSum(outer)}));
}
