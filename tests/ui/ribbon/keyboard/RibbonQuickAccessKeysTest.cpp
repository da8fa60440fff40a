// The quick access toolbar from the keyboard: Tab and Shift+Tab walk its commands in their order, take
// its mark last and climb to the ribbon at either end; Enter on the mark of a toolbar too narrow for its
// commands opens its popup with the first cut command selected.
#include "RibbonKeyboardTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"

#include <string>
#include <vector>

using namespace ribbon_keys_test;

namespace {

class RibbonQuickAccessKeysTest : public RibbonKeyboardTest {
protected:
    TovBarControl* Toolbar() const {
        return dynamic_cast<TovBarControl*>(demo->QuickAccessBar()->GetControl());
    }
    TovBarAccessibilityHelper* ItemHelper(int AIndex) const {
        return ovBarItemControlHelper(demo->QuickAccessBar()->ItemLinks()->Items(AIndex)->Control());
    }
    TovBarAccessibilityHelper* MarkHelper() const { return ovBarMarkHelper(Toolbar()); }
    void ShiftTab() {
        olva::win::InjectKey(VK_SHIFT, true);
        Key(VK_TAB);
        olva::win::InjectKey(VK_SHIFT, false);
        demo->Pump();
    }
};

TEST_F(RibbonQuickAccessKeysTest, TabWalksTheToolbarInOrderThenItsMarkAndClimbsToTheRibbon) {
    MakeDemo();
    const int count = demo->QuickAccessBar()->ItemLinks()->Count();
    ASSERT_GE(count, 3);
    ASSERT_TRUE(Toolbar()->HasMark());
    // F10, then Up from the active tab to the toolbar's command above it: the last one.
    Key(VK_F10);
    Key(VK_UP);
    ASSERT_EQ(Selected(), ItemHelper(count - 1));

    // Shift+Tab back through the commands in their order; from the first the ribbon's object before the
    // toolbar, the application button.
    for (int i = count - 2; i >= 0; --i) {
        ShiftTab();
        EXPECT_EQ(Selected(), ItemHelper(i)) << i;
    }
    ShiftTab();
    EXPECT_EQ(Selected(), ovRibbonApplicationButtonHelper(Ribbon()->ApplicationButton()))
        << "Shift+Tab on the first command climbs to the ribbon";

    // Tab forward again: the commands, the mark last, then on round the ribbon to its first tab.
    Key(VK_TAB);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Selected(), ItemHelper(i)) << i;
        Key(VK_TAB);
    }
    EXPECT_EQ(Selected(), MarkHelper()) << "the mark is the toolbar's last child";
    Key(VK_TAB);
    EXPECT_EQ(Selected(), TabHelper(0)) << "Tab on the mark climbs to the ribbon";
}

TEST_F(RibbonQuickAccessKeysTest, EnterOnTheMarkOfANarrowToolbarSelectsTheFirstCutCommandInItsPopup) {
    MakeDemo();
    TovBar* toolbar = demo->QuickAccessBar();
    while (toolbar->ItemLinks()->Count() < 20) {
        auto* button = new TovBarButton(demo->Form());
        button->SetCaption("Command " + std::to_string(toolbar->ItemLinks()->Count() + 1));
        toolbar->ItemLinks()->AddItem(button);
    }
    demo->SetWidth(500);
    demo->Pump();
    auto* quickAccess = dynamic_cast<TovRibbonQuickAccessBarControl*>(Toolbar());
    ASSERT_NE(quickAccess, nullptr);
    ASSERT_FALSE(quickAccess->AllItemsVisible()) << "the toolbar must be too narrow for its commands";
    const int fitting = toolbar->ItemLinks()->GetFittingItemCount();
    ASSERT_GT(fitting, 0);

    // F10, Up to the toolbar, Tab along its shown commands to the mark.
    Key(VK_F10);
    Key(VK_UP);
    for (int i = 0; i < 30 && Selected() != MarkHelper(); ++i)
        Key(VK_TAB);
    ASSERT_EQ(Selected(), MarkHelper());
    EXPECT_EQ(MarkHelper()->ComposeKeyTip(), "00");

    Key(VK_RETURN);
    TovBarPopupControl* popup = Toolbar()->QuickPopup();
    ASSERT_NE(popup, nullptr) << "Enter opens the toolbar's popup";
    EXPECT_EQ(Toolbar()->GetMarkState(), 2);
    TovBarAccessibilityHelper* first = ovBarControlHelper(popup)->FirstSelectableObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Selected(), first) << "the keyboard goes on in the popup";
    EXPECT_EQ(first->BarParent(), ovBarControlHelper(popup));
    // Right walks on among the cut commands.
    Key(VK_RIGHT);
    EXPECT_NE(Selected(), first);
    EXPECT_EQ(Selected() != nullptr ? Selected()->BarParent() : nullptr, ovBarControlHelper(popup));
}

TEST_F(RibbonQuickAccessKeysTest, AToolbarWhoseCommandsAllFitHasNoTipOnItsMark) {
    MakeDemo();
    auto* quickAccess = dynamic_cast<TovRibbonQuickAccessBarControl*>(Toolbar());
    ASSERT_NE(quickAccess, nullptr);
    ASSERT_TRUE(quickAccess->AllItemsVisible());
    EXPECT_EQ(MarkHelper()->ComposeKeyTip(), "");
    TovBarKeyTipDataList data;
    ovRibbonQuickAccessToolbarHelper(Ribbon())->GetChildrenKeyTipData(data);
    for (const auto& tip : data)
        EXPECT_NE(tip->Info.KeyTip, "00");
}

// The mark the keyboard stands on reads selected and shows the face the mouse gives it; Tab and Shift+Tab
// onto it and off it light it and put it out, and so does Escape.
TEST_F(RibbonQuickAccessKeysTest, TheMarkReadsSelectedAndLightsOnlyWhileTheKeyboardStandsOnIt) {
    MakeDemo();
    TovBarControl* toolbar = Toolbar();
    ASSERT_TRUE(toolbar->HasMark());
    const TRect mark = toolbar->GetMarkScreenRect();
    auto markPixels = [&] {
        demo->Pump();
        std::shared_ptr<TSurface> image = olva::win::ComposeScreen();
        std::vector<std::uint32_t> pixels;
        for (int y = mark.top; y < mark.bottom; ++y)
            for (int x = mark.left; x < mark.right; ++x)
                pixels.push_back(image->Pixel(x, y) & 0xFFFFFF);
        return pixels;
    };
    const std::vector<std::uint32_t> dark = markPixels();
    ASSERT_FALSE(dark.empty());

    Key(VK_F10);
    Key(VK_UP);
    const struct {
        const char* Step;
        WORD Key;
        bool Shift;
        bool OnMark;
    } steps[] = {
        {"Tab along the commands to the mark", 0, false, true},
        {"Tab off the mark to the first tab", VK_TAB, false, false},
        {"Shift+Tab back onto the mark", VK_TAB, true, true},
        {"Escape on the mark", VK_ESCAPE, false, false},
    };
    std::vector<std::uint32_t> lit;
    for (const auto& step : steps) {
        if (step.Key == 0) {
            for (int i = 0; i < 30 && Selected() != MarkHelper(); ++i)
                Key(VK_TAB);
        } else if (step.Shift) {
            ShiftTab();
        } else {
            Key(step.Key);
        }
        ASSERT_EQ(Selected() == MarkHelper(), step.OnMark) << step.Step;
        EXPECT_EQ(toolbar->GetMarkState(), step.OnMark ? 1 : 0) << step.Step;
        const std::vector<std::uint32_t> pixels = markPixels();
        if (!step.OnMark) {
            EXPECT_EQ(pixels, dark) << step.Step;
            continue;
        }
        EXPECT_NE(pixels, dark) << step.Step;
        if (lit.empty()) lit = pixels;
        EXPECT_EQ(pixels, lit) << step.Step;
    }

    // The mouse over the mark gives the same face.
    ASSERT_EQ(Selected(), nullptr);
    const TPoint centre{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2};
    olva::win::InjectMouse(olva::win::MouseAction::Move, centre.x, centre.y);
    EXPECT_EQ(markPixels(), lit) << "the keyboard lights the mark as the mouse does";
}

// Escape on a command the keyboard stands on (on the quick access toolbar or in a group) ends the
// keyboard handling: nothing stays selected, the mnemonics go, and F10 starts afresh.
TEST_F(RibbonQuickAccessKeysTest, EscapeOnACommandEndsTheKeyboardHandlingAndF10StartsAgain) {
    MakeDemo();
    const int count = demo->QuickAccessBar()->ItemLinks()->Count();
    for (const WORD into : {WORD(VK_UP), WORD(VK_DOWN)}) {
        SCOPED_TRACE(into == VK_UP ? "the quick access toolbar" : "a group");
        Key(VK_F10);
        Key(into);
        TovBarAccessibilityHelper* command = Selected();
        ASSERT_NE(command, nullptr);
        ASSERT_NE(dynamic_cast<TovBarItemControlAccessibilityHelper*>(command), nullptr);
        Key(VK_ESCAPE);
        EXPECT_EQ(Selected(), nullptr);
        EXPECT_FALSE(Controller()->NavigationMode());
        EXPECT_FALSE(ovBarKeyboardCuesShown()) << "no mnemonics stay underlined";
        Key(VK_F10);
        Key(into);
        EXPECT_EQ(Selected(), command) << "F10 and the same arrow reach the same command again";
        if (into == VK_UP) {
            EXPECT_EQ(Selected(), ItemHelper(count - 1));
        }
        Controller()->EndKeyboardHandling();
    }
}

} // namespace

namespace {

// The mnemonics come and go in the bar controls alone: of the form's windows only theirs are repainted
// for it, not the ribbon, its docks or the rest of the form.
TEST_F(RibbonQuickAccessKeysTest, TheMnemonicsRepaintOnlyTheBarControls) {
    MakeDemo();
    demo->Pump();
    HWND form = demo->Form()->Handle();
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::vector<HWND> windows;
    EnumChildWindows(
        form,
        [](HWND AWnd, LPARAM AList) {
            reinterpret_cast<std::vector<HWND>*>(AList)->push_back(AWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    auto waiting = [](HWND AWnd) {
        RECT r{};
        return GetUpdateRect(AWnd, &r, FALSE) != FALSE;
    };
    for (HWND w : windows)
        ASSERT_FALSE(waiting(w)) << "all painted before";
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "the mnemonics come" : "the mnemonics go");
        // Alt held: the wait for the key tips shows the mnemonics; Alt let go with another key ends it.
        if (shown)
            Controller()->BeginKeyTipWait(ovRibbonAccessibilityHelper(Ribbon()));
        else
            Controller()->EndKeyTipWait(false);
        ASSERT_EQ(Controller()->KeyboardCuesShown(), shown);
        int bars = 0, others = 0;
        for (HWND w : windows) {
            if (!IsWindowVisible(w)) continue;
            const bool bar = TCustomovBarControl::FromHandle(w) != nullptr;
            (bar ? bars : others) += 1;
            EXPECT_EQ(waiting(w), bar) << (bar ? "a bar control" : "another window");
        }
        EXPECT_GE(bars, 2) << "the quick access toolbar and the groups";
        EXPECT_GE(others, 1) << "the ribbon";
        RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

} // namespace
