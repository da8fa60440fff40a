// The navigation root a form's window offers the bars' Alt handling, and the application button's
// keyboard opening of the menu: "F" opens it with its key tips, Enter, Space and Down with its first item
// selected, and another ribbon's open menu closes first.
#include "RibbonKeyboardTestSupport.h"

#include "platform/rtl/Component.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyboardAccess.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <functional>

using namespace ribbon_keys_test;

namespace {

// An application menu that records what the ribbon asks of it. Its popup runs a message loop, as the
// real menu does, until ClosePopup; AWhileShown runs inside it.
class TNavigationMenuDouble : public TComponent, public IovRibbonApplicationMenu {
public:
    // The owner goes straight to TComponent. The double adds no cleanup of its own, so a test
    // keeps only a plain pointer to it.
    explicit TNavigationMenuDouble(TComponent* AOwner) : TComponent(AOwner) {}
    bool CanShowPopup(TovCustomRibbon*) override { return true; }
    // Closing only clears the flag. Popup notices at its next loop check, so the caller gets
    // control back before Popup itself has returned. The answer is whether the menu was open, and
    // the call is logged even when it was not.
    bool ClosePopup() override {
        Calls.push_back("close");
        const bool shown = FShown;
        FShown = false;
        return shown;
    }
    int GetDisplayMode() override { return 0; }
    TPoint GetOrigin(bool) override { return {}; }
    std::string QueryText() override { return {}; }
    void GetTabOrderList(std::vector<TWinControl*>&) override {}
    // Logs the call and samples the keyboard state on entry, before any message is pumped, so the
    // two fields show what the ribbon had already done when it asked for the menu. FShown is
    // raised only after the sampling.
    bool Popup(TovCustomRibbon* ARibbon, bool& AClosedByEscape) override {
        Calls.push_back("popup");
        KeyTipsShownAtPopup = BarNavigationController()->AreKeyTipsShown();
        RootWhileShown = GetRibbonNavigationRoot(ARibbon->Handle());
        FShown = true;
        // Eight rounds at most, so a test that never closes the menu still gets out of the loop. A
        // ClosePopup during a round ends it sooner.
        for (int i = 0; i < 8 && FShown; ++i) {
            olva::win::PumpMessages();
            if (WhileShown) {
                // The action is moved out and the member cleared before the call, so it runs once
                // even though the loop goes on and the action may pump messages itself. The
                // explicit nullptr is needed because a moved-from std::function is left in an
                // unspecified state.
                auto action = std::move(WhileShown);
                WhileShown = nullptr;
                action();
            }
        }
        FShown = false;
        AClosedByEscape = false;
        return true;
    }
    void RibbonFormResized() override {}
    void SelectFirstItem() override { Calls.push_back("first item"); }
    void ShowKeyTips() override { Calls.push_back("key tips"); }
    void RibbonRepainted() override {}

    std::vector<std::string> Calls;
    std::function<void()> WhileShown;
    // Starts as true so that a test expecting false passes only if Popup really ran and found the
    // tips gone.
    bool KeyTipsShownAtPopup = true;
    TovBarAccessibilityHelper* RootWhileShown = nullptr;

private:
    bool FShown = false;
};

// A form whose auto-hide mode hides the ribbon until the key tips ask for it.
class TAutoHideForm : public TForm, public IovRibbonFormHost {
public:
    explicit TAutoHideForm(TComponent* AOwner) : TForm(AOwner) {}
    void UpdateNonClientArea() override {}
    void HideRibbonUI() override {}
    // Hidden is cleared before Changed, so when the ribbon asks IsRibbonUIHiddenByAutoHide in
    // response it already gets false. In the other order it could work out its state as still
    // hidden. Ribbon is null until SetRibbon has been called.
    void ShowRibbonUI() override {
        ++Reveals;
        Hidden = false;
        if (Ribbon != nullptr) Ribbon->Changed();
    }
    void SetRibbon(TovCustomRibbon* ARibbon) override { Ribbon = ARibbon; }
    void SetCaptionHelper(IovRibbonFormCaptionHelper*) override {}
    void UpdateFrame() override {}
    void UpdateFrameStyle() override {}
    void RecalculateFrame() override {}
    bool IsNonClientDrawing() override { return false; }
    bool IsCaptionOnGlass() override { return false; }
    bool IsFormActive() override { return true; }
    int GetExtraCaptionHeight() override { return 0; }
    // Stays true after the reveal: the mode remains on, and only Hidden tells whether the ribbon
    // is out of sight at the moment.
    bool IsAutoHideModeActive() override { return true; }
    void SwitchAutoHideModeOff() override {}
    bool IsRibbonUIHiddenByAutoHide() override { return Hidden; }
    void SetActionUpdateTarget(TComponent*) override {}
    TovCustomRibbon* Ribbon = nullptr;
    bool Hidden = true;
    int Reveals = 0;
};

} // namespace

class RibbonNavigationRootTest : public RibbonKeyboardTest {
protected:
    // Takes the demo form as a parameter so that a test with two forms can give each ribbon its
    // own menu and read two separate logs. The form is the menu's owner, so the returned pointer
    // must not outlive it.
    TNavigationMenuDouble* AddMenu(ribbon_demo::TRibbonDemoForm* ADemo) {
        auto* menu = new TNavigationMenuDouble(ADemo->Form());
        ADemo->Ribbon()->ApplicationButton()->SetMenu(menu);
        return menu;
    }
};

TEST_F(RibbonNavigationRootTest, TheRootIsTheRibbonsUnlessItCannotBeSeen) {
    MakeDemo();
    HWND form = demo->Form()->Handle();
    EXPECT_EQ(GetRibbonNavigationRoot(form), RootHelper());
    EXPECT_EQ(GetRibbonNavigationRoot(Ribbon()->Handle()), RootHelper()) << "any window of the form";
    EXPECT_EQ(GetRibbonNavigationRoot(nullptr), nullptr);

    Ribbon()->SetShowTabHeaders(false);
    Ribbon()->SetShowTabGroups(false);
    demo->Pump();
    EXPECT_EQ(GetRibbonNavigationRoot(form), nullptr) << "neither tabs nor groups";
    Ribbon()->SetShowTabHeaders(true);
    demo->Pump();
    EXPECT_EQ(GetRibbonNavigationRoot(form), RootHelper()) << "tabs alone";

    // A form too small for the ribbon hides it: no root, and Alt shows nothing.
    demo->SetWidth(250);
    // Makes sure 250 pixels is narrow enough to hide the ribbon, as the checks below mean nothing
    // otherwise.
    ASSERT_TRUE(Ribbon()->IsHidden());
    EXPECT_EQ(GetRibbonNavigationRoot(form), nullptr);
    AltTap();
    EXPECT_FALSE(Controller()->AreKeyTipsShown());
}

TEST_F(RibbonNavigationRootTest, ARibbonHiddenByAutoHideAnswersAltAndIsRevealedBeforeTheTipsShow) {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    // The factory has to be in the options before MakeDemo, which builds the form from them.
    options.MakeForm = [] { return TCustomForm::New<TAutoHideForm>(nullptr); };
    MakeDemo(options);
    auto* form = dynamic_cast<TAutoHideForm*>(demo->Form());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Ribbon()->IsHidden());
    // The ribbon is hidden here as it is on a form that is too narrow, yet the root is still
    // offered, because the auto-hide form can bring the ribbon back. Without a root, Alt would
    // have nothing to start from.
    EXPECT_EQ(GetRibbonNavigationRoot(form->Handle()), RootHelper());
    AltTap();
    // One Alt tap reveals the ribbon once; a second count would mean it was asked for again after
    // it was already showing.
    EXPECT_EQ(form->Reveals, 1);
    EXPECT_FALSE(Ribbon()->IsHidden());
    EXPECT_FALSE(ShownTips().empty()) << "the tips of the revealed ribbon";
}

TEST_F(RibbonNavigationRootTest, TypingFOpensTheMenuWithItsKeyTipsAndEnterWithItsFirstItem) {
    MakeDemo();
    TNavigationMenuDouble* menu = AddMenu(demo.get());
    AltTap();
    Type("F");
    // Popup logs itself on entry, so "key tips" in second place means the ribbon asked for them
    // only after the menu had begun to open.
    EXPECT_EQ(menu->Calls, (std::vector<std::string>{"popup", "key tips"}));
    EXPECT_FALSE(menu->KeyTipsShownAtPopup) << "the ribbon's tips went before the menu opened";
    EXPECT_NE(menu->RootWhileShown, RootHelper()) << "the open menu is the root while it is shown";

    // The menu double leaves its loop by itself, so each round starts with the menu closed. The
    // log is cleared and navigation is entered anew with Alt, since opening the menu ended the
    // previous selection.
    for (WORD key : {VK_RETURN, VK_SPACE, VK_DOWN}) {
        SCOPED_TRACE(key);
        menu->Calls.clear();
        AltTap();
        Key(VK_LEFT); // from the active tab to the application button at the end of the list
        ASSERT_EQ(Selected(), ovRibbonApplicationButtonHelper(Ribbon()->ApplicationButton()));
        Key(key);
        EXPECT_EQ(menu->Calls, (std::vector<std::string>{"popup", "first item"}));
        EXPECT_EQ(Controller()->GetSelectedObject(), nullptr) << "the button's selection was dropped";
    }
}

TEST_F(RibbonNavigationRootTest, AnotherRibbonsOpenMenuClosesFirst) {
    MakeDemo();
    TNavigationMenuDouble* menu = AddMenu(demo.get());
    ribbon_demo::TRibbonDemoForm other(KeysTestOptions());
    TNavigationMenuDouble* otherMenu = AddMenu(&other);
    // While the other ribbon's menu is open, this ribbon's button opens its own by keyboard.
    otherMenu->WhileShown = [&] { ovRibbonOpenApplicationMenuByKeyboard(Ribbon(), rmrShowKeyTips); };
    // The message is posted, not sent, so the other menu opens from within the pump below, after
    // WhileShown has been set.
    PostMessage(other.Ribbon()->Handle(), ovRibbonShowApplicationMenuMessage, 0, 0);
    // This one call covers both menus. The other menu's loop runs the action, which opens this
    // ribbon's menu in a nested loop. That inner Popup returns first, and only then does the outer
    // loop see that it was closed and end.
    demo->Pump();
    ASSERT_FALSE(otherMenu->Calls.empty());
    EXPECT_EQ(otherMenu->Calls[0], "popup");
    EXPECT_EQ(otherMenu->Calls[1], "close") << "closed before this ribbon's menu opened";
    EXPECT_EQ(menu->Calls, (std::vector<std::string>{"popup", "key tips"}));
}
