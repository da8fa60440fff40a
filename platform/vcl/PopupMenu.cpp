/*
 * Shows a popup menu and runs its own message loop until an item is chosen or the menu closes.
 * Popup lets the owner prepare the items, builds the root window and hands it to the tracker,
 * which steers a chain of windows, each sub-menu hanging from its parent. The chosen item is
 * clicked only after the windows are gone and OnClose has run. Handlers along the way may free the
 * menu or an item, so both are held through weak links and tested again after such calls.
 */
#include "platform/vcl/PopupMenu.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/PopupMenuWindow.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

#include <functional>
#include <memory>

namespace popupmenu_detail {

// The commands of a menu's items are brought up to date as it opens: a right click that has just selected
// something finds the commands for it available at once, not after the next idle moment.
void UpdateItemActions(TMenuItem* Items) {
    // Only direct items are visited; OpenSub does the same for each sub-menu as it opens.
    for (int i = 0; i < Items->Count(); ++i)
        if (TBasicAction* action = Items->Items(i)->Action()) action->Update();
}

// Runs the menu's loop until an item is chosen or the menu is cancelled.
class TMenuTracker {
public:
    TMenuTracker(TPopupMenuWindow* Root, std::function<bool()> CloseRequested)
        : FRoot(Root), FCloseRequested(std::move(CloseRequested)) {}

    TMenuItem* Run() {
        // The root window holds the capture for the whole loop, so mouse messages come here even
        // when the cursor is over a sub-menu or outside the menu.
        HWND capture = FRoot->Handle();
        ::SetCapture(capture);
        while (!FDone) {
            // Tested before each message, because the previous one may have asked for closing or
            // freed the menu.
            if (FCloseRequested()) break;
            MSG msg;
            // Peeking and then waiting, rather than blocking in GetMessage, brings control back to
            // the close test after each wake-up.
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::WaitMessage();
                continue;
            }
            // The quit message is posted again, since this loop has removed it and the
            // application's loop still needs it to end.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (HandleKey(msg) || HandleMouse(msg)) continue;
            if (msg.message == WM_CANCELMODE || msg.message == WM_ACTIVATEAPP) break;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            // A dispatched message may have let another window take the capture; the menu then
            // closes without a choice.
            if (::GetCapture() != capture) break;
        }
        // Released only if still held here, so a new owner's capture isn't taken away.
        if (::GetCapture() == capture) ::ReleaseCapture();
        return FDone ? FChosen.Get() : nullptr;
    }

private:
    TPopupMenuWindow* Deepest() const {
        TPopupMenuWindow* w = FRoot;
        while (w->SubWindow() != nullptr)
            w = w->SubWindow();
        return w;
    }

    // Deleting null does nothing, so Window may have no sub-menu open.
    void CloseSub(TPopupMenuWindow* Window) { delete Window->SubWindow(); }

    // Opens the sub-menu of the highlighted item of Window; its parent item's OnClick runs first.
    void OpenSub(TPopupMenuWindow* Window, bool SelectFirst) {
        TMenuItem* item = Window->SelectedItem();
        if (item == nullptr || item->Count() == 0 || !item->Enabled()) return;
        // Each mouse move over the item comes here, so a sub-menu already open for it is kept
        // instead of being rebuilt.
        if (Window->SubWindow() != nullptr && Window->SubWindow()->Items() == item) {
            if (SelectFirst && Window->SubWindow()->Selected() < 0) Window->SubWindow()->SelectStep(true);
            return;
        }
        CloseSub(Window);
        // The click handler may fill or change the sub-menu, so it and the action updates run
        // before the window is built from the items.
        item->InitiateAction();
        UpdateItemActions(item);
        auto* sub = new TPopupMenuWindow(item, Window);
        if (sub->VisibleItems().empty()) {
            delete sub;
            return;
        }
        Window->SetSubWindow(sub);
        RECT r = Window->ItemRect(Window->Selected());
        // The sub-menu overlaps its parent by 3 pixels: with a parent 200 wide and an item top of
        // 40, the point is (197, 37) in the parent's coordinates.
        POINT topRight = Window->ClientToScreen(POINT{Window->Width() - 3, r.top - 3});
        POINT topLeft = Window->ClientToScreen(POINT{3, r.top - 3});
        sub->ShowAt(topRight.x, topRight.y, topLeft.x);
        if (SelectFirst) sub->SelectStep(true);
    }

    void Choose(TMenuItem* Item) {
        // A separator, a sub-menu's parent or a disabled item is ignored and the menu stays open.
        if (Item == nullptr || Item->IsLine()) return;
        if (Item->Count() > 0) return;
        if (!Item->Enabled()) return;
        FChosen = Item;
        FDone = true;
    }

    // Enter or an accelerator on an item: a sub-menu opens, a command is chosen.
    void Activate(TPopupMenuWindow* Window) {
        TMenuItem* item = Window->SelectedItem();
        if (item == nullptr) return;
        if (item->Count() > 0)
            OpenSub(Window, true);
        else
            Choose(item);
    }

    bool HandleKey(const MSG& Msg) {
        switch (Msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Keys act on the innermost open window, whatever the mouse is over.
            TPopupMenuWindow* w = Deepest();
            switch (Msg.wParam) {
            case VK_UP:
                w->SelectStep(false);
                break;
            case VK_DOWN:
                w->SelectStep(true);
                break;
            case VK_HOME:
                // Clearing the selection makes the step count from the end of the list, not from
                // the current item.
                w->Select(-1);
                w->SelectStep(true);
                break;
            case VK_END:
                w->Select(-1);
                w->SelectStep(false);
                break;
            case VK_RIGHT:
                OpenSub(w, true);
                break;
            case VK_LEFT:
                // This deletes w itself, so w must not be used afterwards. In the root window the
                // key does nothing.
                if (w->ParentWindow() != nullptr) CloseSub(w->ParentWindow());
                break;
            case VK_ESCAPE:
                if (w->ParentWindow() != nullptr)
                    CloseSub(w->ParentWindow());
                else
                    FCancelled = true;
                break;
            case VK_RETURN:
                Activate(w);
                break;
            case VK_MENU:
                FCancelled = true;
                break;
            default:
                // Letters become characters, which choose items by their accelerators.
                ::TranslateMessage(&Msg);
                break;
            }
            // Clearing the choice makes Run return null, so nothing is clicked.
            if (FCancelled) FDone = true, FChosen.Reset();
            return true;
        }
        case WM_CHAR:
        case WM_SYSCHAR: {
            TPopupMenuWindow* w = Deepest();
            TMenuItem* found =
                FindAccelItem(w->Items(), static_cast<char32_t>(Msg.wParam), w->SelectedItem());
            if (found == nullptr) return true;
            const auto& items = w->VisibleItems();
            // A letter that one item has activates it at once; if two items share it, the found
            // one is only highlighted and Enter must confirm it.
            int matches = 0;
            for (TMenuItem* item : items)
                if (IsAccelOf(item, static_cast<char32_t>(Msg.wParam))) ++matches;
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                if (items[static_cast<std::size_t>(i)] == found) w->Select(i);
            if (matches == 1) Activate(w);
            return true;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Key releases are swallowed so that they don't reach the window that had the focus.
            return true;
        default:
            return false;
        }
    }

    static bool IsAccelOf(TMenuItem* Item, char32_t Key) {
        return !Item->IsLine() && IsAccel(Key, Item->Caption());
    }

    TPopupMenuWindow* WindowAt(POINT Screen) const {
        TPopupMenuWindow* found = nullptr;
        for (TPopupMenuWindow* w = FRoot; w != nullptr; w = w->SubWindow()) {
            RECT r = w->BoundsRect();
            // No break here: a sub-menu overlaps its parent, and the last hit is the innermost
            // window, which lies on top.
            if (::PtInRect(&r, Screen)) found = w;
        }
        return found;
    }

    bool HandleMouse(const MSG& Msg) {
        if (Msg.message < WM_MOUSEFIRST || Msg.message > WM_MBUTTONDBLCLK) return false;
        // The coordinates are relative to the window the message was sent to and may be negative,
        // so they go through screen coordinates to the menu window under the cursor.
        POINT screen{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
        ::ClientToScreen(Msg.hwnd, &screen);
        TPopupMenuWindow* w = WindowAt(screen);
        POINT local = w != nullptr ? w->ScreenToClient(screen) : POINT{0, 0};
        const int index = w != nullptr ? w->ItemAtPos(local) : -1;
        switch (Msg.message) {
        case WM_MOUSEMOVE:
            if (w == nullptr || index < 0) break;
            if (w->Selected() != index) {
                w->Select(index);
                // Moving to another item closes the old item's sub-menu before OpenSub tries the
                // new one.
                if (w->SubWindow() != nullptr && w->SubWindow()->Items() != w->SelectedItem()) CloseSub(w);
            }
            OpenSub(w, false);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            // A press outside every menu window cancels. A press inside does nothing yet, as items
            // are chosen on release.
            if (w == nullptr) {
                FCancelled = true;
                FDone = true;
                FChosen.Reset();
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // A release off the items is ignored, so letting go of the click that opened the menu
            // doesn't close it.
            if (w == nullptr || index < 0) break;
            w->Select(index);
            Activate(w);
            break;
        default:
            break;
        }
        return true;
    }

    TPopupMenuWindow* FRoot;
    std::function<bool()> FCloseRequested;
    TWeakLink<TMenuItem> FChosen;
    bool FDone = false;
    bool FCancelled = false;
};

} // namespace popupmenu_detail

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    FCloseRequested = true;
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent == Value) return;
    // The notification request moves with the pointer, so that Notification can clear it when the
    // component goes away.
    if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::CloseMenu() {
    if (FWindow != nullptr) FCloseRequested = true;
}

void TPopupMenu::Popup(int X, int Y) {
    // The loop below dispatches messages, which can lead back here while the menu is up; a second
    // call is ignored.
    if (FWindow != nullptr) return;
    FPopupPoint = POINT{X, Y};
    TWeakLink<TPopupMenu> self(this);
    DoPopup(this);
    // The popup handler may have freed this menu, so no member is touched before this test.
    if (!self) return;
    if (Application() != nullptr) Application()->CancelHint();
    popupmenu_detail::UpdateItemActions(Items());
    if (!self) return;
    auto root = std::make_unique<TPopupMenuWindow>(Items(), nullptr);
    if (root->VisibleItems().empty()) return;
    // X is the anchor: for a window 200 wide and X = 500, the left edge becomes 300 with paRight
    // and 400 with paCenter.
    if (FAlignment == paRight)
        X -= root->Width();
    else if (FAlignment == paCenter)
        X -= root->Width() / 2;
    FCloseRequested = false;
    FWindow = root.get();
    TMenuItem* chosen = nullptr;
    try {
        root->ShowAt(X, Y, -1);
        // A menu laid out for one density does not stay up through a change to another: it closes, as
        // the screen's other pop-ups do, and opens again at the new density's sizes.
        const HWND wake = root->Handle();
        // The flag alone would go unseen while the loop sleeps in WaitMessage, so an empty message
        // is posted to wake it. The follower ends with the try block, before the root window it
        // posts to is destroyed.
        const olva::win::TScreenDensityFollower closeOnDensityChange([&self, wake] {
            if (self) self->FCloseRequested = true;
            ::PostMessage(wake, WM_NULL, 0, 0);
        });
        popupmenu_detail::TMenuTracker tracker(root.get(),
                                               [&self] { return !self || self->FCloseRequested; });
        chosen = tracker.Run();
    } catch (...) {
        // The unwinding destroys the root window; a pointer left behind would make every later
        // Popup return at once.
        if (self) FWindow = nullptr;
        throw;
    }
    // Destroying the window or running OnClose may free the item, so it is linked before both.
    TWeakLink<TMenuItem> chosenLink(chosen);
    root.reset();
    if (!self) return;
    FWindow = nullptr;
    OnClose(this);
    // Clicked last, with FWindow already null, so the handler can open this menu again or free it.
    if (chosenLink && self) chosenLink->Click();
}
