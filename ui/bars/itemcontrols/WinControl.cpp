/*
 * A bar item is edited here through a real child window whose window procedure is hooked.
 * SetFocused is the hub: it remembers who had the keyboard and shows the window, and on the way
 * out it stores the text, hides the window and hands the keyboard back. Messages of the window run
 * through HookProc into InnerWndProc, which offers keys and clicks to the item and the bar before
 * the window's own procedure gets the rest. Handlers may free the control midway, so weak links
 * are tested before members are used again. FFocusing marks focus changes the control makes
 * itself.
 */
#include "ui/bars/itemcontrols/WinControl.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/InputComposition.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/WindowProcChain.h"

#include <vector>

// A function-local static is built on the first call, so the handler can be set during start-up in
// whatever order units initialise. Callers assign through the reference; an empty handler leaves
// Tab to the bar.
TovBarWinControlTabHandler& ovBarWinControlTabHandler() {
    static TovBarWinControlTabHandler handler;
    return handler;
}

namespace {

// The range runs from WM_MOUSEMOVE through the left, right and middle button messages. The wheel
// has its own test because its number lies just beyond the range.
bool IsMouseMessage(UINT AMsg) {
    return (AMsg >= WM_MOUSEMOVE && AMsg <= WM_MBUTTONDBLCLK) || AMsg == WM_MOUSEWHEEL;
}

bool IsKeyHeld(int AKey) {
    return (::GetKeyState(AKey) & 0x8000) != 0;
}

} // namespace

TovBarWinControl::TovBarWinControl(TovBarItemLink* ALink) : TovBarItemControl(ALink) {}

TovBarWinControl::~TovBarWinControl() {
    // In a destructor the call resolves to this class's own version, so an override in a derived
    // class does not run from here. The hook must go because its callback captures this control.
    DestroyInnerWindow(false);
}

TovBarWindowItem* TovBarWinControl::WindowItem() const {
    return dynamic_cast<TovBarWindowItem*>(Item());
}

// ---- Questions

void TovBarWinControl::EnabledChanged() {
    // Editing ends on either change, enabling or disabling, and before the base class reacts. The
    // text is therefore stored by the usual rules; an unfocused control passes through without
    // effect.
    SetFocused(false);
    TovBarItemControl::EnabledChanged();
}

bool TovBarWinControl::CanClick() const {
    return ParentBar() != nullptr && ParentBar()->IsTextRotated();
}

// The control's own manager may always proceed once the base class agrees. Another manager may do
// so only if its form is an MDI child and this control's form is the MDI frame, and not while
// GiveFocusBack is moving the keyboard. A null manager fails the form test.
bool TovBarWinControl::CanDeactivate(TovBarManager* AManager) {
    if (!TovBarItemControl::CanDeactivate(AManager)) return false;
    TovBarManager* own = GetBarManager();
    if (AManager == own) return true;
    // Another MDI child's manager takes over while this control does not move the focus itself.
    auto* other = dynamic_cast<TForm*>(AManager != nullptr ? AManager->GetMDIOrTopForm() : nullptr);
    auto* mine = dynamic_cast<TForm*>(own != nullptr ? own->GetParentForm() : nullptr);
    return other != nullptr && other->FormStyle() == fsMDIChild && mine != nullptr &&
           mine->FormStyle() == fsMDIForm && !FFocusing;
}

bool TovBarWinControl::CanSelect() const {
    TovBarItem* item = Item();
    return TovBarItemControl::CanSelect() && (item == nullptr || item->CanSelect);
}

void TovBarWinControl::ControlInactivate(bool AImmediately) {
    TovBarItemControl::ControlInactivate(AImmediately);
    SetFocused(false);
}

// Focus comes first, since it is what shows the inner window that the press is then forwarded to.
// Both SetFocused and the base class can free the control, hence a test after each.
void TovBarWinControl::ControlMouseDown(bool AByMouse) {
    TWeakLink<TovBarItemControl> self(this);
    SetFocused(true);
    if (!self) return;
    TovBarItemControl::ControlMouseDown(AByMouse);
    if (self) ForwardMouseDown(AByMouse);
}

void TovBarWinControl::ControlMouseUp(bool AByMouse) {
    TCustomovBarControl* parent = ParentBar();
    HWND window = GetHandle();
    // A release outside the edit rectangle belongs to the inner window, which was given the
    // matching press by ForwardMouseDown. It is sent there in that window's coordinates and the
    // base class does not see it. Releases inside the rectangle, and those not made by mouse, take
    // the ordinary path.
    if (AByMouse && FFocused && parent != nullptr && parent->Handle() != nullptr && window != nullptr) {
        POINT p = parent->CurrentMousePosition();
        ::ScreenToClient(parent->Handle(), &p);
        if (!uiIsPointInRect(WindowRect(), p)) {
            // The message being handled is passed on as it is, with its key flags; a plain left
            // release stands in when the bar has no current message.
            const TMessage& current = parent->CurrentMessage();
            POINT inner = p;
            ::MapWindowPoints(parent->Handle(), window, &inner, 1);
            ::SendMessage(window, current.Msg != 0 ? current.Msg : WM_LBUTTONUP, current.WParam,
                          MAKELPARAM(inner.x, inner.y));
            return;
        }
    }
    TovBarItemControl::ControlMouseUp(AByMouse);
}

bool TovBarWinControl::ContainsWindow(HWND AWnd) const {
    if (TovBarItemControl::ContainsWindow(AWnd)) return true;
    HWND window = GetHandle();
    return window != nullptr && AWnd != nullptr && (AWnd == window || ::IsChild(window, AWnd));
}

TRect TovBarWinControl::WindowRect() const {
    if (!GetEnabled() || !ShowsEditor()) return TRect{};
    return FWindowRect;
}

void TovBarWinControl::SetWindowRect(const TRect& R) {
    if (FWindowRect.left == R.left && FWindowRect.top == R.top && FWindowRect.right == R.right &&
        FWindowRect.bottom == R.bottom)
        return;
    // The rectangle is kept even while the window is hidden, because painting and hit tests rely
    // on it then too. Only a visible window is moved at once, and it shrinks to zero size when
    // just the text is shown.
    FWindowRect = R;
    HWND window = GetHandle();
    if (window != nullptr && ::IsWindowVisible(window)) {
        const int width = ShowsEditor() ? uiWidthOfRect(R) : 0,
                  height = ShowsEditor() ? uiHeightOfRect(R) : 0;
        ::SetWindowPos(window, nullptr, R.left, R.top, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
        UpdateInnerRect();
    }
}

bool TovBarWinControl::InnerWindowVisible() const {
    HWND window = GetHandle();
    return window != nullptr && ::IsWindowVisible(window);
}

// ---- Text

std::string TovBarWinControl::GetText() const {
    HWND window = GetHandle();
    if (window == nullptr) {
        TovBarWindowItem* item = WindowItem();
        return item != nullptr ? item->GetText() : std::string();
    }
    // The whole text: an item's length limit is the user's input limit, never a reason to drop text.
    const auto length = static_cast<int>(::SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
    if (length <= 0) return {};
    // One byte more than the length leaves room for the terminating null, which WM_GETTEXT counts
    // in its buffer size: five characters need a buffer of six.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = static_cast<int>(
        ::SendMessage(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    // WM_GETTEXTLENGTH may report more than is really copied, so the smaller count decides; a
    // negative result becomes an empty string.
    return std::string(buffer.data(), static_cast<std::size_t>(std::max(0, std::min(copied, length))));
}

void TovBarWinControl::SetText(const std::string& AText) {
    HWND window = GetHandle();
    if (window == nullptr) return;
    ::SetWindowText(window, AText.c_str());
    // Without an editor the bar paints the text itself, so changing the window's text alone would
    // not show.
    if (!ShowsEditor()) Repaint();
}

void TovBarWinControl::UpdateText() {
    if (TovBarWindowItem* item = WindowItem()) SetText(item->GetText());
}

void TovBarWinControl::StoreText() {
    // Without a window GetText falls back to the item's own text, and storing would only set the
    // item to what it already holds.
    if (GetHandle() == nullptr) return;
    if (TovBarWindowItem* item = WindowItem()) item->SetText(GetText());
}

// ---- Focus

void TovBarWinControl::SetFocused(bool AValue) {
    // The flag is changed before any outside call below, so a nested call with the same value ends
    // here and the steps do not run twice.
    if (FFocused == AValue) return;
    TWeakLink<TovBarItemControl> self(this);
    TCustomovBarControl* parent = ParentBar();
    if (AValue) {
        HWND focus = ::GetFocus();
        // If the inner window already has the keyboard, the earlier remembered window is kept;
        // otherwise the control would later give the focus back to itself.
        if (focus != GetHandle()) FRememberedFocus = focus;
        FFocused = true;
        if (!IsActive()) ControlActivate(true, false);
        if (!self) return;
        if (parent != nullptr) parent->AfterSelectItemControl(this);
        if (!self) return;
        ShowInnerWindow();
    } else {
        FFocused = false;
        if (Destroying()) {
            // A control that goes loses its window with it: nothing is stored, the keyboard goes back.
            HideInnerWindow(false);
            GiveFocusBack();
            return;
        }
        TovBarManager* manager = GetBarManager();
        // Escape means cancel only without Ctrl or Alt. Escape by itself drops the text unless the
        // manager always saves; Ctrl+Escape stores it.
        const bool escapeAlone = IsKeyHeld(VK_ESCAPE) && !IsKeyHeld(VK_CONTROL) && !IsKeyHeld(VK_MENU);
        const bool store = !escapeAlone || (manager != nullptr && manager->AlwaysSaveText);
        if (store) StoreText();
        if (!self) return;
        // Storing has already been decided above, so hiding must not store again: after Escape
        // that would bring back the text just dropped.
        HideInnerWindow(false);
        if (!self) return;
        GiveFocusBack();
        if (!self) return;
    }
    Repaint();
}

void TovBarWinControl::GiveFocusBack() {
    TovBarManager* manager = GetBarManager();
    HWND remembered = FRememberedFocus;
    // The handle is taken out before anything else, so it serves for one return only and a later
    // round cannot reuse a stale window.
    FRememberedFocus = nullptr;
    if (manager == nullptr || manager->BeingDestroyed()) return;
    HWND window = GetHandle();
    // Focus is handed back only while it is still on the inner window, on one of its children, or
    // nowhere in this thread. If the user has clicked into another window, taking the keyboard
    // from there would undo that click.
    if (window != nullptr && ::GetFocus() != window && ::GetFocus() != nullptr &&
        !::IsChild(window, ::GetFocus()))
        return; // the keyboard went elsewhere on its own
    // SetFocus sends WM_KILLFOCUS to the inner window before it returns. While this flag is set
    // KillFocus ignores it, so the control's own hand-over does not close the bar.
    FFocusing = true;
    // The remembered window may have been destroyed or hidden during the editing; the manager's
    // owner window is then the fallback, under the same condition of being visible.
    if (remembered != nullptr && ::IsWindow(remembered) && ::IsWindowVisible(remembered)) {
        ::SetFocus(remembered);
    } else if (TWinControl* owner = manager->OwnerWinControl();
               owner != nullptr && owner->HandleAllocated() && ::IsWindowVisible(owner->Handle())) {
        ::SetFocus(owner->Handle());
    }
    FFocusing = false;
}

void TovBarWinControl::HideInnerWindow(bool AStoreText) {
    if (HWND window = GetHandle()) ::ShowWindow(window, SW_HIDE);
    if (AStoreText) StoreText();
}

// ---- The hook on the inner window

void TovBarWinControl::CreateInnerWindow() {
    HWND window = GetHandle();
    // The window has to exist before this is called; with a null handle nothing is hooked. The
    // second test keeps a repeated call from hooking the same window twice.
    if (window == nullptr || FHook != nullptr) return;
    FHook = uiWindowProcController()->AddHandleWindowProc(
        window, TuiWindowMethod([this](TMessage& AMessage) { HookProc(AMessage); }, this));
}

void TovBarWinControl::DestroyInnerWindow(bool ADestroyWindow) {
    if (FHook == nullptr) return;
    // The controller may already be gone at shutdown, so it is asked for without being created
    // anew. Clearing FHook afterwards turns CallInnerDefault into a no-op.
    if (TuiWindowProcController* controller = uiWindowProcControllerIfExists())
        controller->RemoveWindowProc(FHook);
    FHook = nullptr;
}

void TovBarWinControl::HookProc(TMessage& AMessage) {
    TWeakLink<TovBarItemControl> self(this);
    try {
        // While an input method composes in the edit window, the keys it passes on are the window's alone:
        // Return or Escape would end the editing with the composition's text unwritten.
        const bool composing = GetHandle() != nullptr && olva::win::CompositionWindow() == GetHandle();
        // Only key presses, releases and control characters below 0x20 bypass the handlers, such
        // as the 0x0D of Return. Printable characters still pass the item's filter in
        // InnerWndProc.
        if (composing && (AMessage.Msg == WM_KEYDOWN || AMessage.Msg == WM_KEYUP ||
                          (AMessage.Msg == WM_CHAR && AMessage.WParam < 0x20))) {
            CallInnerDefault(AMessage);
            return;
        }
        InnerWndProc(AMessage);
    } catch (...) {
        // The window procedure goes on: the exception is the application's to report.
        if (TApplication* application = Application()) application->HandleException(nullptr);
    }
    (void)self;
}

void TovBarWinControl::CallInnerDefault(TMessage& AMessage) {
    if (FHook != nullptr) FHook->CallPrevWindowProc(AMessage);
}

TPoint TovBarWinControl::InnerPointToBar(LPARAM ALParam) const {
    // Both halves are read as signed, since a point left of or above the window is negative: a low
    // word of 0xFFFB means -5, not 65531.
    POINT p{static_cast<short>(LOWORD(ALParam)), static_cast<short>(HIWORD(ALParam))};
    TCustomovBarControl* parent = ParentBar();
    if (parent != nullptr && parent->Handle() != nullptr && GetHandle() != nullptr)
        ::MapWindowPoints(GetHandle(), parent->Handle(), &p, 1);
    return p;
}

// True means the message is used up and the window's own procedure does not get it. A right press
// goes to the control and then to the bar in bar coordinates; the control may be freed in between,
// so the bar's handle was fetched beforehand.
bool TovBarWinControl::MouseMessageHandled(TMessage& AMessage) {
    TCustomovBarControl* parent = ParentBar();
    if (AMessage.Msg == WM_RBUTTONDOWN) {
        // The bar's context menu, never the edit window's own.
        TWeakLink<TovBarItemControl> self(this);
        const TPoint p = InnerPointToBar(AMessage.LParam);
        MouseDown(mbRight, KeyboardStateToShiftState(), p.x, p.y);
        if (self && parent != nullptr && parent->Handle() != nullptr)
            ::SendMessage(parent->Handle(), WM_RBUTTONDOWN, AMessage.WParam, MAKELPARAM(p.x, p.y));
        return true;
    }
    if (AMessage.Msg == WM_MOUSEWHEEL || AMessage.Msg == WM_MOUSEMOVE) return false;
    HWND window = GetHandle();
    // While the window holds the capture, as during a text selection dragged beyond its edge, it
    // needs the messages from outside too, above all the release that ends the drag.
    if (window != nullptr && ::GetCapture() == window) return false;
    const TPoint p = InnerPointToBar(AMessage.LParam);
    if (uiIsPointInRect(WindowRect(), p)) return false;
    // Beside the window but on the control: the press belongs to the control, not to the text.
    return uiIsPointInRect(GetBoundsRect(), p);
}

void TovBarWinControl::InnerWndProc(TMessage& AMessage) {
    TWeakLink<TovBarItemControl> self(this);
    switch (AMessage.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // The handlers get a copy of the key they may change. Zero means swallowed and ends here;
        // any other value is written back, so the window acts on the replaced key.
        WORD key = static_cast<WORD>(AMessage.WParam);
        KeyDown(key, KeyDataToShiftState(AMessage.LParam));
        if (!self || GetHandle() == nullptr || key == 0) return;
        AMessage.WParam = key;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(AMessage.WParam);
        KeyUp(key, KeyDataToShiftState(AMessage.LParam));
        if (!self || GetHandle() == nullptr || key == 0) return;
        AMessage.WParam = key;
        break;
    }
    case WM_CHAR: {
        // The item's handlers see the whole character: one beyond a byte (an input method's) is typed as
        // it came, never cut to its low byte.
        TKeyChar key = static_cast<TKeyChar>(AMessage.WParam);
        ItemKeyPress(key);
        if (!self || GetHandle() == nullptr || key == 0) return;
        AMessage.WParam = static_cast<WPARAM>(key);
        break;
    }
    case WM_SETFOCUS:
        CallInnerDefault(AMessage);
        if (self)
            if (TovBarWindowItem* item = WindowItem()) item->DoEnter();
        return;
    case WM_KILLFOCUS: {
        // KillFocus can close the bar and free this control, but the item may outlive it. A
        // separate link to the item lets DoExit still be called in that case, while the window's
        // own procedure is left out.
        TWeakLink<TovBarItem> item(Item());
        KillFocus(reinterpret_cast<HWND>(AMessage.WParam));
        if (!self) {
            if (auto* windowItem = dynamic_cast<TovBarWindowItem*>(item.Get())) windowItem->DoExit();
            return;
        }
        CallInnerDefault(AMessage);
        if (item)
            if (auto* windowItem = dynamic_cast<TovBarWindowItem*>(item.Get())) windowItem->DoExit();
        return;
    }
    case WM_COMMAND:
        // Changes made while the control itself moves the focus are not reported to the item as
        // the user's typing.
        if (HIWORD(AMessage.WParam) == EN_CHANGE && !FFocusing) {
            if (TovBarWindowItem* item = WindowItem()) item->CurChange();
            return;
        }
        break;
    case WM_DESTROY:
        // The flag is cleared directly instead of through SetFocused, so no text is read from a
        // window that is going. A later SetFocused(false) then returns at once.
        FFocused = false;
        break;
    default:
        if (IsMouseMessage(AMessage.Msg) && MouseMessageHandled(AMessage)) return;
        break;
    }
    if (self) CallInnerDefault(AMessage);
}

void TovBarWinControl::KillFocus(HWND ANewFocus) {
    if (FFocusing) return;
    TCustomovBarControl* parent = ParentBar();
    // Losing the keyboard while editing closes the bar chain whatever the new window is. An
    // unfocused control does so only on a toolbar, and only if the focus went nowhere or to a
    // window the bar does not own.
    if (FFocused) {
        CloseBarChain(bcrOther);
        return;
    }
    if (parent != nullptr && parent->Kind() == bckToolbar &&
        (ANewFocus == nullptr || !parent->OwnsWindow(ANewFocus))) {
        RemovePendingChars();
        CloseBarChain(bcrOther);
    }
}

void TovBarWinControl::CloseBarChain(TovBarCloseUpReason AReason) {
    if (TCustomovBarControl* parent = ParentBar()) parent->CloseUp(AReason);
}

void TovBarWinControl::RemovePendingChars() {
    HWND window = GetHandle();
    if (window == nullptr) return;
    MSG message{};
    // The message loop has already posted the WM_CHAR of the key being handled. Left in the queue,
    // the character of Tab or Return would reach the window after the key was dealt with.
    while (::PeekMessage(&message, window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

// ---- Keys

bool TovBarWinControl::IsMenuKeyDown(WORD AKey, TShiftState) const {
    return AKey == VK_F10 || AKey == VK_MENU;
}

bool TovBarWinControl::IsMenuKeyUp(WORD AKey, TShiftState) const {
    return AKey == VK_MENU;
}

bool TovBarWinControl::HandleMenuKeyDown(WORD AKey, TShiftState AShift) {
    // This count tells HandleMenuKeyUp that Alt went down in this window. Alt is consumed here and
    // acts on its release; F10 acts at once and resets the count, since it needs no matching
    // release.
    ++FKeyPressedInside;
    if (AKey == VK_MENU) return true;
    if (AKey != VK_F10) return false;
    FKeyPressedInside = 0;
    TWeakLink<TovBarItemControl> self(this);
    CloseBarChain(bcrOther);
    // Shift+F10 is the context menu key, so it goes on to the window instead of opening the main
    // menu.
    if (AShift.Contains(ssShift)) return false;
    LRESULT result = 0;
    ovBarKeyboardHookProc(HC_ACTION, AKey, 0, result);
    return result != 0;
}

bool TovBarWinControl::HandleMenuKeyUp(WORD AKey, TShiftState AShift) {
    // A release whose press was not counted is ignored. Alt down gives 1, releasing F with Alt
    // still held makes KeyUp reset it to 0, and the final Alt release does nothing: Alt+F does not
    // open the menu as Alt alone would.
    if (FKeyPressedInside == 0) return false;
    FKeyPressedInside = 0;
    if (AKey != VK_MENU || AShift.Contains(ssAlt)) return false;
    CloseBarChain(bcrOther);
    LRESULT result = 0;
    // A key-up: bit 31 of the key data.
    ovBarKeyboardHookProc(HC_ACTION, AKey, static_cast<LPARAM>(0xC0000001u), result);
    return result != 0;
}

void TovBarWinControl::KeyDown(WORD& AKey, TShiftState AShift) {
    if (IsMenuKeyDown(AKey, AShift)) {
        if (HandleMenuKeyDown(AKey, AShift)) AKey = 0;
        return;
    }
    TWeakLink<TovBarItemControl> self(this);
    if (TovBarWindowItem* item = WindowItem()) item->KeyDown(AKey, AShift);
    // The item's handler may have freed the item and with it this control.
    if (!self || GetHandle() == nullptr) {
        AKey = 0;
        return;
    }
    TCustomovBarControl* parent = ParentBar();
    switch (AKey) {
    case VK_TAB: {
        // The text is stored before the selection moves on. Storing runs the item's code, so
        // navigation goes ahead only if the control and its visible window are still there.
        StoreText();
        if (self && InnerWindowVisible()) {
            RemovePendingChars();
            const bool forward = !AShift.Contains(ssShift);
            TovBarWinControlTabHandler& handler = ovBarWinControlTabHandler();
            // The navigation handler is asked first; if it is empty or declines, the bar moves its
            // selection. Only Shift is passed along, so other held modifiers do not affect the
            // direction.
            if (!(handler && handler(this, forward)) && parent != nullptr) {
                WORD tab = VK_TAB;
                parent->ProcessNavigationKey(tab,
                                             AShift.Contains(ssShift) ? TShiftState{ssShift} : TShiftState{});
            }
        }
        AKey = 0;
        return;
    }
    case VK_RETURN: {
        if (TovBarItemLink* link = ItemLink()) {
            TovBarItemLink* source = link->GetSourceItemLink();
            // A link can be its own source; the test keeps it from being marked twice.
            if (source != link) source->MarkAsRecentlyUsed(true);
            link->MarkAsRecentlyUsed(true);
        }
        StoreText();
        if (self && InnerWindowVisible() && parent != nullptr) {
            // Clearing the selection may free the bar as well as the control, so each has its own
            // link and the bar is closed only if it is still there.
            TWeakLink<TCustomovBarControl> bar(parent);
            parent->ClearSelection();
            if (self) RemovePendingChars();
            if (bar) parent->CloseUp(bcrItemClick);
        }
        AKey = 0;
        return;
    }
    case VK_ESCAPE:
        if (parent != nullptr) {
            TWeakLink<TCustomovBarControl> bar(parent);
            parent->ClearSelection();
            if (self) RemovePendingChars();
            // Nothing is stored on this path, and the bar is told that the editing is over instead
            // of being closed as after an item click.
            if (bar) parent->EditControlFinished(this);
        }
        AKey = 0;
        return;
    default:
        break;
    }
}

void TovBarWinControl::KeyUp(WORD& AKey, TShiftState AShift) {
    if (IsMenuKeyUp(AKey, AShift)) {
        if (HandleMenuKeyUp(AKey, AShift)) AKey = 0;
        return;
    }
    if (AShift.Contains(ssAlt)) FKeyPressedInside = 0;
    if (TovBarWindowItem* item = WindowItem()) item->KeyUp(AKey, AShift);
}

void TovBarWinControl::KeyPress(char& AKey) {
    // Going through unsigned char keeps a byte above 127 positive: 0xE9 becomes 233 and is not
    // extended to a negative value. The way back cuts the result to one byte again.
    TKeyChar key = static_cast<TKeyChar>(static_cast<unsigned char>(AKey));
    ItemKeyPress(key);
    AKey = static_cast<char>(key);
}

void TovBarWinControl::ItemKeyPress(TKeyChar& AKey) {
    if (TovBarWindowItem* item = WindowItem()) item->KeyPress(AKey);
}

// ---- Mouse

void TovBarWinControl::ForwardMouseDown(bool AByMouse) {
    TCustomovBarControl* parent = ParentBar();
    HWND window = GetHandle();
    if (!AByMouse || parent == nullptr || parent->Handle() == nullptr || window == nullptr) return;
    POINT p = parent->CurrentMousePosition();
    ::ScreenToClient(parent->Handle(), &p);
    // A press inside the edit rectangle is not forwarded; the rest of the control hands it over in
    // the window's own coordinates.
    if (uiIsPointInRect(WindowRect(), p)) return;
    ::MapWindowPoints(parent->Handle(), window, &p, 1);
    WPARAM keys = MK_LBUTTON;
    if (::GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    const LPARAM at = MAKELPARAM(p.x, p.y);
    TWeakLink<TovBarItemControl> self(this);
    ::SendMessage(window, WM_LBUTTONDOWN, keys, at);
    // Menus click their items on the release: the press handed over then is a whole click.
    if (self && GetHandle() == window && ::GetKeyState(VK_LBUTTON) >= 0)
        ::SendMessage(window, WM_LBUTTONUP, keys & ~WPARAM(MK_LBUTTON), at);
}
