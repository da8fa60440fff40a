// The popup closing rules, driven by scripted input on the headless screen: clicks on the owner, inside
// the popup and into nested popups, other applications, hidden owner forms, Alt-keys, gestures, and the
// caption-activation block.
#include "PopupTestSupport.h"

#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/support/LiveScreenDensity.h"
#include "ui/core/base/MessagesController.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/platform/SystemHooks.h"
#include "ui/painters/popups/PopupHooks.h"
#include "ui/painters/popups/PopupVisibleController.h"
#include "ui/painters/popups/PopupWindowHelpers.h"

#include <algorithm>

using namespace popup_test;

namespace {

// The tests open popups from controls on the fixture's form, send scripted clicks, keys and window
// messages, and read back which popups are still shown, which window is active and what arrived
// where. Shown popups are counted by the one controller that uiPopupVisibleController() returns,
// so a nested popup and an unrelated one appear in the same count. Pump() runs between a step and
// its checks wherever queued messages may matter. Key checks ask only whether a message and key
// pair was recorded, not how often or in what order.
bool Received(const std::vector<std::pair<UINT, WPARAM>>& AKeys, UINT AMessage, WPARAM AKey) {
    return std::find(AKeys.begin(), AKeys.end(), std::make_pair(AMessage, AKey)) != AKeys.end();
}

TEST_F(PopupTest, ThePaintersInstallTheThreeHooksAndRemoveThemAtTheEnd) {
    // The counts are taken while the unit runs and compared by difference, so hook procedures
    // installed by others do not disturb the test.
    const int counts[] = {ovHookProcCount(hkCallWndProc), ovHookProcCount(hkGetMessage),
                          ovHookProcCount(hkMouse)};
    EXPECT_EQ(uiPopupOwnerLookup(), &PopupOwnerWindowOf);
    uiPaintersFinalize();
    EXPECT_EQ(ovHookProcCount(hkCallWndProc), counts[0] - 1);
    EXPECT_EQ(ovHookProcCount(hkGetMessage), counts[1] - 1);
    EXPECT_EQ(ovHookProcCount(hkMouse), counts[2] - 1);
    EXPECT_EQ(uiPopupOwnerLookup(), nullptr);
    uiPaintersInitialize();
    // The count is back where it was, so a restart adds one procedure and does not pile up a
    // second.
    EXPECT_EQ(ovHookProcCount(hkMouse), counts[2]);
}

TEST_F(PopupTest, APopupOpensBelowItsOwnerListedAndActive) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(uiPopupVisibleController()->Count(), 1);
    EXPECT_EQ(GetActiveWindow(), popup->Handle());
    // The point just under the owner's bottom left corner, in the form's client coordinates: the
    // owner is 24 high, so a lower edge at 44 puts its top at 20.
    const TPoint below = form->ClientToScreen(TPoint{20, 44});
    EXPECT_EQ(popup->Left(), below.x);
    EXPECT_EQ(popup->Top(), below.y);
    EXPECT_EQ(popup->OwnerControl(), ownerControl);
    EXPECT_EQ(popup->Owner(), ownerControl);
    // Opening again while shown does nothing.
    popup->Popup();
    EXPECT_EQ(uiPopupVisibleController()->Count(), 1);
    popup->ClosePopup();
    EXPECT_FALSE(popup->IsShown());
    // Closing only hides the window; the popup object stays and can be opened again, as later
    // tests do.
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
}

TEST_F(PopupTest, AnInvisibleOwnerOpensNothing) {
    TTestPopup* popup = NewPopup(ownerControl);
    ownerControl->Hide();
    popup->Popup();
    EXPECT_FALSE(popup->IsShown());
    // HandleAllocated() is asked first because Handle() would create the window, and a popup that
    // never opened may not have one.
    EXPECT_FALSE(popup->HandleAllocated() && IsWindowVisible(popup->Handle()));
}

TEST_F(PopupTest, ClickingTheOwnerClosesThePopupAndTheJustClosedFlagFollowsIgnoresClosingClick) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignoring the closing click" : "passing the closing click on");
        // Each round has its own popup, deleted at its end, so no state of the first round reaches
        // the second.
        TTestPopup* popup = NewPopup(ownerControl);
        popup->ignoreClosingClick = ignore;
        popup->Popup();
        Pump();
        // The owner control outlives the rounds, so its counter still holds the clicks of the
        // round before.
        ownerControl->mouseDowns = 0;
        Click(CentreOf(ownerControl));
        EXPECT_FALSE(popup->IsShown());
        // The click reaches the owner, which asks whether it closed the popup: then it does not open it
        // again on that click.
        EXPECT_EQ(ownerControl->mouseDowns, 1);
        // With the closing click ignored the first read gives true and the second false; with it
        // passed on, both give false. A caller must therefore ask once per click and keep the
        // answer.
        EXPECT_EQ(popup->GetJustClosed(), ignore);
        EXPECT_FALSE(popup->GetJustClosed()); // reading clears it
        // Elsewhere on the form, the closing click is swallowed when the popup ignores it.
        popup->Popup();
        Pump();
        other->mouseDowns = 0;
        Click(CentreOf(other));
        EXPECT_FALSE(popup->IsShown());
        // Ignoring swallows the click for other controls only: the owner above got its click in
        // both rounds, while this control gets none when the popup ignores it and one when it does
        // not.
        EXPECT_EQ(other->mouseDowns, ignore ? 0 : 1);
        // A click away from the owner leaves the flag unset in both rounds, so the owner's next
        // click may open the popup again.
        EXPECT_FALSE(popup->GetJustClosed());
        delete popup;
    }
}

TEST_F(PopupTest, ClicksInsideThePopupOrOnItsChildrenLeaveItOpen) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    Click(CentreOf(popup->content));
    EXPECT_TRUE(popup->IsShown());
    // The click is delivered to the child as usual; being inside the popup, it is not treated as a
    // closing click.
    EXPECT_EQ(popup->content->mouseDowns, 1);
    // A click elsewhere on the owner's form closes it and goes through.
    Click(CentreOf(other));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(other->mouseDowns, 1);
}

TEST_F(PopupTest, AClickIntoTheFirstOfTwoNestedPopupsClosesOnlyTheSecond) {
    TTestPopup* first = NewPopup(ownerControl);
    // This control lies on the first popup and owns the second, which makes the chain owner
    // control, first popup, inner control, second popup.
    auto* inner = new TBlock(first, clFuchsia);
    inner->SetBounds(0, 60, 120, 20);
    inner->SetParent(first);
    first->Popup();
    Pump();
    TTestPopup* second = NewPopup(inner);
    second->Popup();
    Pump();
    ASSERT_TRUE(first->IsShown());
    ASSERT_TRUE(second->IsShown());
    EXPECT_EQ(GetActiveWindow(), second->Handle());
    // The second popup counts as related to the first: a click into it closes nothing.
    Click(CentreOf(second->content));
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(second->IsShown());
    // This point is inside the first popup but outside the second, so closing stops at the popup
    // that was clicked.
    Click(CentreOf(first->content));
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    // The click that closed the second popup still reaches the control under it.
    EXPECT_EQ(first->content->mouseDowns, 1);
    first->ClosePopup();
}

TEST_F(PopupTest, SwitchingApplicationsClosesEveryEnabledPopupButTheActiveOne) {
    TTestPopup* a = NewPopup(ownerControl);
    TTestPopup* b = NewPopup(other);
    a->Popup();
    b->Popup();
    Pump();
    // The popup opened last is the active one, and the checks below rest on that: it is the one
    // spared.
    ASSERT_EQ(GetActiveWindow(), b->Handle());
    form->received.clear();
    // A false WPARAM says that the application is losing the activation. It is sent straight to
    // the form, so no second application is needed.
    SendMessage(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    // The owner's form is told to draw its caption inactive.
    Pump();
    EXPECT_TRUE(std::any_of(form->received.begin(), form->received.end(),
                            [](const TMessage& m) { return m.Msg == WM_NCACTIVATE && m.WParam == 0; }));
    // A popup that is no longer active goes too; a disabled one stays.
    TTestPopup* c = NewPopup(ownerControl);
    c->Popup();
    Pump();
    // Now c is active and b is not, so b would be due to close; being disabled is the only thing
    // that keeps it open.
    EnableWindow(b->Handle(), FALSE);
    SendMessage(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(b->IsShown());
    EXPECT_TRUE(c->IsShown());
    // Once enabled again, b falls to the very message that it survived a moment ago, while c is
    // spared as the active one.
    EnableWindow(b->Handle(), TRUE);
    SendMessage(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(c->IsShown());
    c->ClosePopup();
}

TEST_F(PopupTest, HidingTheOwnersFormClosesItsPopupAndEveryPopupOpenedAfterIt) {
    auto* elsewhere = TForm::CreateNew(nullptr);
    elsewhere->SetBounds(600, 100, 200, 200);
    auto* elsewhereControl = new TBlock(elsewhere);
    elsewhereControl->SetBounds(10, 10, 50, 20);
    elsewhereControl->SetParent(elsewhere);
    elsewhere->Show();
    // The order of opening matters: this popup comes first, so it is neither owned by the form
    // hidden below nor opened after that form's popup.
    TTestPopup* unrelated = NewPopup(elsewhereControl);
    unrelated->Popup();
    TTestPopup* first = NewPopup(ownerControl);
    first->Popup();
    TTestPopup* second = NewPopup(first->content);
    second->Popup();
    Pump();
    ASSERT_EQ(uiPopupVisibleController()->Count(), 3);
    // Only the first popup belongs to this form directly. The second hangs on the first one's
    // content and was opened later, so it goes too.
    form->Hide();
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_TRUE(unrelated->IsShown());
    unrelated->ClosePopup();
    // The form was created without an owner, so the test has to delete it; its popup is closed
    // before that.
    delete elsewhere;
}

// A popup laid out at one density does not stay up through a change of the screen's to another: every
// shown popup closes, the one opened from another as well.
TEST_F(PopupTest, AChangeOfTheScreensDensityClosesEveryShownPopup) {
    TTestPopup* first = NewPopup(ownerControl);
    first->Popup();
    // Opened from the first popup's content, so the test covers a nested popup as well as one
    // opened from the form.
    TTestPopup* second = NewPopup(first->content);
    second->Popup();
    Pump();
    ASSERT_EQ(uiPopupVisibleController()->Count(), 2);
    // The change happens while both popups are up, from the moment this object is constructed
    // until the end of the test.
    TLiveScreenDensity density(192);
    Pump();
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_FALSE(IsWindowVisible(first->Handle()));
    EXPECT_FALSE(IsWindowVisible(second->Handle()));
    EXPECT_EQ(uiPopupVisibleController()->Count(), 0);
}

TEST_F(PopupTest, AltKeysOfANonModalPopup) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    // Alt stays down until its release below, so the keys in between arrive as WM_SYSKEYDOWN and
    // not as plain key messages.
    Key(VK_MENU, true);
    Key(VK_DOWN, true);
    Key(VK_DOWN, false);
    Key('X', true);
    Key('X', false);
    Key(VK_MENU, false);
    Pump();
    // Alt+Down reaches the popup; Alt+X (and Alt itself) is swallowed while it is the last one shown.
    EXPECT_TRUE(Received(popup->keys, WM_SYSKEYDOWN, VK_DOWN));
    EXPECT_FALSE(Received(popup->keys, WM_SYSKEYDOWN, 'X'));
    EXPECT_FALSE(Received(popup->keys, WM_SYSKEYDOWN, VK_MENU));
    // Asks the rule directly, without any input: F4 and Page Up (VK_PRIOR) are accepted together
    // with Alt, Enter is not.
    EXPECT_TRUE(popup->AcceptsSysKey(VK_F4));
    EXPECT_TRUE(popup->AcceptsSysKey(VK_PRIOR));
    EXPECT_FALSE(popup->AcceptsSysKey(VK_RETURN));
    popup->ClosePopup();
}

TEST_F(PopupTest, TheModalLoopDiscardsAltEnterAltAndAltSpace) {
    TTestPopup* popup = NewPopup(ownerControl);
    // With its own modal loop, Popup() does not return until the popup is closed, so nothing
    // written after that call could feed it keys.
    popup->RunsModalLoop = true;
    popup->closeOnAltUp = true;
    // The keys are scripted from the shown event because that runs inside Popup(). The release of
    // Alt must come last, since it ends the loop.
    popup->OnShowed = TNotifyEvent(
        [this](TObject*) {
            Key(VK_MENU, true);
            Key(VK_RETURN, true);
            Key(VK_RETURN, false);
            Key(VK_SPACE, true);
            Key(VK_SPACE, false);
            Key(VK_DOWN, true);
            Key(VK_DOWN, false);
            Key(VK_MENU, false);
        },
        this);
    popup->Popup(); // returns once Alt is released: the popup sets its modal result then
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Received(popup->keys, WM_SYSKEYDOWN, VK_MENU));
    EXPECT_FALSE(Received(popup->keys, WM_SYSKEYDOWN, VK_RETURN));
    EXPECT_FALSE(Received(popup->keys, WM_SYSKEYDOWN, VK_SPACE));
    // Alt+Down passes while Alt+Enter and Alt+Space do not, so the loop picks out single keys and
    // does not drop all system keys.
    EXPECT_TRUE(Received(popup->keys, WM_SYSKEYDOWN, VK_DOWN));
    // Only the press of Alt is discarded. Its release has to get through, as the popup closes on
    // it.
    EXPECT_TRUE(Received(popup->keys, WM_SYSKEYUP, VK_MENU));
}

TEST_F(PopupTest, GesturesCloseTheActivePopupUnlessTheyHappenOnIt) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    // The parameters are zero in both messages, so the window that receives the gesture is what
    // decides.
    SendMessage(popup->content->Handle(), WM_GESTURE, 0, 0);
    EXPECT_TRUE(popup->IsShown());
    // This control lies on the owner's form but outside the popup, which is enough to close it.
    SendMessage(other->Handle(), WM_GESTURE, 0, 0);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(PopupTest, TheOwnersFormKeepsAnActiveCaptionAndAPendingBlockRaisesNothing) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    form->received.clear();
    // A false WPARAM would have the caption drawn inactive. The message is stopped before the form
    // records it, so the form goes on looking active while its popup holds the activation.
    SendMessage(form->Handle(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(std::none_of(form->received.begin(), form->received.end(),
                             [](const TMessage& m) { return m.Msg == WM_NCACTIVATE; }));
    // A block already pending elsewhere: the caption message goes through, and nothing is raised inside
    // the hook.
    HWND elsewhere = MakeWindow();
    ovMessagesController()->BlockWindowProc(elsewhere);
    SendMessage(form->Handle(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(std::any_of(form->received.begin(), form->received.end(),
                            [](const TMessage& m) { return m.Msg == WM_NCACTIVATE; }));
    EXPECT_TRUE(reportedErrors.empty());
    // WM_NULL has no effect of its own. It is sent only to use up the block, which would otherwise
    // stay pending after the test.
    SendMessage(elsewhere, WM_NULL, 0, 0); // takes the pending block
    popup->ClosePopup();
}

TEST_F(PopupTest, ClosingThePopupWindowClosesThePopupAndTheOwnersWindow) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    SendMessage(popup->Handle(), WM_CLOSE, 0, 0);
    // The popup is closed by the time SendMessage() returns; the form is checked only after
    // Pump(), when queued messages have been handled.
    EXPECT_FALSE(popup->IsShown());
    Pump();
    EXPECT_FALSE(form->Visible());
}

TEST_F(PopupTest, MovingOrHidingTheOwnerControlClosesThePopup) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    // Only the control is hidden here and its form stays up, so the popup follows its owner
    // control and not just the form.
    ownerControl->Hide();
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(PopupTest, ActivatingAnotherFormClosesThePopupUnlessItHoldsTheDeactivateLock) {
    auto* elsewhere = TForm::CreateNew(nullptr);
    elsewhere->SetBounds(600, 100, 200, 200);
    auto* field = new TBlock(elsewhere);
    field->SetBounds(10, 10, 80, 20);
    field->SetParent(elsewhere);
    elsewhere->Show();
    Pump();
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    // While the lock is held, the other form may take the activation without the popup closing.
    popup->LockDeactivate();
    Click(CentreOf(field));
    EXPECT_EQ(GetActiveWindow(), elsewhere->Handle());
    EXPECT_TRUE(popup->IsShown());
    popup->UnlockDeactivate();
    // The popup lost the activation during the locked click, and releasing the lock does not give
    // it back. It has to be active again before the next click can deactivate it.
    Click(CentreOf(popup->content));
    ASSERT_EQ(GetActiveWindow(), popup->Handle());
    // The same click as before, now without the lock, closes the popup.
    Click(CentreOf(field));
    EXPECT_FALSE(popup->IsShown());
    delete elsewhere;
}

TEST_F(PopupTest, CloseAndReturnFocusGivesTheOwnerTheFocus) {
    TTestPopup* popup = NewPopup(ownerControl);
    // Without a tab stop the popup takes the focus itself.
    popup->Popup(popup->content);
    Pump();
    EXPECT_EQ(popup->FocusedControl(), popup);
    popup->ClosePopup();
    auto* field = new TBlock(popup);
    field->SetBounds(0, 60, 120, 20);
    field->SetParent(popup);
    // The content now has a tab stop, yet the new field is the one passed to Popup(), and that is
    // where the focus goes.
    popup->content->SetTabStop(true);
    popup->Popup(field);
    Pump();
    EXPECT_EQ(popup->FocusedControl(), field);
    EXPECT_EQ(GetFocus(), field->Handle());
    // The popup counts as focused although the window holding the focus is a child of it.
    EXPECT_TRUE(popup->Focused());
    SendMessage(popup->Handle(), uiPopupCloseAndReturnFocusMessage, 0, 0);
    EXPECT_FALSE(popup->IsShown());
    // And the private message opens it again with the same control focused.
    SendMessage(popup->Handle(), uiPopupReopenMessage, 0, 0);
    EXPECT_TRUE(popup->IsShown());
    // No control is named in the message, so the popup has kept the one from the last Popup()
    // call.
    EXPECT_EQ(popup->FocusedControl(), field);
    popup->ClosePopup();
}

TEST_F(PopupTest, TheWorkAreaCorrectionMovesAndShrinksThePopup) {
    // One monitor of 800 by 600 whose work area ends at 560, so the lower limit differs from the
    // screen's edge.
    olva::win::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}}});
    TTestPopup* popup = NewPopup(ownerControl);
    popup->SetBounds(0, 0, 300, 400);
    TPoint position{-50, -30};
    popup->CorrectBoundsToWorkArea(position); // off: nothing changes
    EXPECT_EQ(position, (TPoint{-50, -30}));
    popup->workAreaCorrection = true;
    // The part that sticks out is cut off, and a negative position moves to 0. At (-50, -30) a
    // popup of 300 by 400 keeps 300 - 50 = 250 and 400 - 30 = 370. At (700, 300) it would reach
    // 1000 and 700, so 800 - 700 = 100 and 560 - 300 = 260 remain. At (10, 10) it ends at 310 and
    // 410 and stays as it is.
    struct Case {
        TPoint position;
        TPoint corrected;
        int width, height;
    } const cases[] = {
        {{-50, -30}, {0, 0}, 250, 370},
        {{700, 300}, {700, 300}, 100, 260},
        {{10, 10}, {10, 10}, 300, 400},
    };
    for (const Case& c : cases) {
        // The correction changes the popup's own size, so each case has to start from the full
        // one.
        popup->SetBounds(0, 0, 300, 400);
        TPoint p = c.position;
        popup->CorrectBoundsToWorkArea(p);
        EXPECT_EQ(p, c.corrected);
        EXPECT_EQ(popup->Width(), c.width);
        EXPECT_EQ(popup->Height(), c.height);
    }
}

TEST_F(PopupTest, WindowHelpers) {
    TTestPopup* popup = NewPopup(ownerControl);
    popup->Popup();
    Pump();
    HWND formWindow = form->Handle();
    // A window on the popup counts as lying at the popup's owner control.
    EXPECT_TRUE(IsRelatedWindowHandle(formWindow, popup->content->Handle()));
    EXPECT_TRUE(IsRelatedWindowHandle(formWindow, ownerControl->Handle()));
    // A window is not related to itself, and a null first window below is related to nothing.
    EXPECT_FALSE(IsRelatedWindowHandle(formWindow, formWindow));
    EXPECT_FALSE(IsRelatedWindowHandle(nullptr, formWindow));
    // The popup belongs to the owner control, so a sibling on the same form has no relation to the
    // popup's content.
    EXPECT_FALSE(IsRelatedWindowHandle(other->Handle(), popup->content->Handle()));
    EXPECT_TRUE(IsOwnOrRelatedWindow(ownerControl, ownerControl->Handle(), false));
    // The last argument decides whether windows on the control's popup count: the same pair gives
    // true here and false in the next line.
    EXPECT_TRUE(IsOwnOrRelatedWindow(ownerControl, popup->content->Handle(), true));
    EXPECT_FALSE(IsOwnOrRelatedWindow(ownerControl, popup->content->Handle(), false));
    EXPECT_TRUE(IsWindowInControlForm(ownerControl, popup->content->Handle()));
    EXPECT_FALSE(IsWindowInControlForm(nullptr, formWindow));
    // The search ends at the popup, which is a top-level window itself, and does not go on to the
    // owner's form.
    EXPECT_EQ(FirstTopLevelAncestor(popup->content->Handle()), popup->Handle());
    EXPECT_EQ(PopupOwnerWindowOf(popup->content->Handle()), ownerControl->Handle());
    // A window that is not on a popup is given back unchanged, so a caller can pass any control's
    // window without checking first.
    EXPECT_EQ(PopupOwnerWindowOf(other->Handle()), other->Handle());
    HWND window = popup->content->Handle();
    // The handle is replaced in place, which is why it needs a variable of its own.
    EXPECT_TRUE(RedirectToPopupOwner(window));
    EXPECT_EQ(window, ownerControl->Handle());
    EXPECT_TRUE(FormIsActive(popup));
    EXPECT_FALSE(FormIsActive(form));
    EXPECT_TRUE(IsControlWindowVisible(ownerControl));
    // The rectangle is in the control's own coordinates: it starts at 0, 0 and not at the
    // control's place on the form.
    EXPECT_EQ(GetControlRect(ownerControl), (TRect{0, 0, 80, 24}));
    // Second presses of a double click and presses outside the client area count as presses too;
    // releases and moves, below, do not.
    for (UINT m : {WM_LBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_NCLBUTTONDOWN, WM_NCMBUTTONDBLCLK})
        EXPECT_TRUE(IsMouseButtonDownMessage(m)) << m;
    for (UINT m : {WM_LBUTTONUP, WM_MOUSEMOVE, WM_NCLBUTTONUP})
        EXPECT_FALSE(IsMouseButtonDownMessage(m)) << m;
    std::vector<HWND> disabled;
    DisableWindowAndRemember(disabled, other->Handle());
    // The second call must not list the window again: one entry is enough to enable it later.
    DisableWindowAndRemember(disabled, other->Handle());
    EXPECT_EQ(disabled.size(), 1u);
    EXPECT_FALSE(IsWindowEnabled(other->Handle()));
    EnableRememberedWindows(&disabled);
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    // The last argument asks for case to matter.
    EXPECT_TRUE(uiSameName("Popup", "POPUP", false));
    EXPECT_FALSE(uiSameName("Popup", "POPUP", true));
    popup->ClosePopup();
}

} // namespace

namespace {

// A control holding a toolbar; both count the form-deactivated notices they get.
class TToolbarBlock : public TBlock, public IuiToolbarHolder {
public:
    // The toolbar is only referred to; the test creates it with the form as its owner.
    TToolbarBlock(TComponent* AOwner, TBlock* AToolbar) : TBlock(AOwner), toolbar(AToolbar) {}
    TBlock* toolbar;
    int notices = 0;
    TControl* GetToolbar() override { return toolbar; }

protected:
    void WndProc(TMessage& Message) override {
        // Counted before the message is passed on, so the count does not depend on what the base
        // class does with it.
        if (Message.Msg == uiFormDeactivatedMessage) ++notices;
        TBlock::WndProc(Message);
    }
};

// Stands in as the toolbar: it counts the same notice but holds no toolbar itself.
class TNoticedBlock : public TBlock {
public:
    using TBlock::TBlock;
    int notices = 0;

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg == uiFormDeactivatedMessage) ++notices;
        TBlock::WndProc(Message);
    }
};

TEST_F(PopupTest, AFormLosingTheActivationTellsItsActiveControlAndItsToolbar) {
    auto* toolbar = new TNoticedBlock(form);
    toolbar->SetBounds(200, 20, 100, 24);
    toolbar->SetParent(form);
    auto* holder = new TToolbarBlock(form, toolbar);
    holder->SetBounds(200, 60, 100, 24);
    holder->SetParent(form);
    // The notice goes to the form's active control, and the toolbar is reached through that
    // control, so the holder must be the active one.
    form->SetActiveControl(holder);
    // Sent directly to the form, so no other window has to take the activation.
    SendMessage(form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(holder->notices, 1);
    EXPECT_EQ(toolbar->notices, 1);
    // Activation itself tells nobody.
    SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(holder->notices, 1);
}

} // namespace
