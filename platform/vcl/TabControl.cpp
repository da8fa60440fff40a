/*
 * Lays out, paints and operates a row of tabs above a page area, and supplies the variant whose
 * tabs come from a string list. The base class keeps no tabs of its own: it asks the virtual
 * TabCount, TabCaption and CurrentTab each time, so geometry, hit testing and painting follow the
 * current data. Mouse, arrow keys, Ctrl+Tab and accelerators all end in ChangeTabByUser, which
 * raises the events around the virtual SelectTab. Changes made by the program through SetTabIndex
 * or the list raise neither OnChanging nor OnChange.
 */
#include "platform/vcl/TabControl.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace tabcontrol_detail {

constexpr int TabPadding = 6;
constexpr int Lift = 2; // the current tab stands this much higher and wider

} // namespace tabcontrol_detail

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csAcceptsControls, csDoubleClicks, csOpaque};
    FWidth = 289;
    FHeight = 193;
    FColor = clBtnFace;
    SetTabStop(true);
}

int TCustomTabControl::TabHeight() const {
    // A line height of 13 gives a row of 21 pixels. The zero without tabs is what lets the display
    // area and the page frame start at the top of the control.
    return TabCount() > 0 ? StdCtrlsLineHeight(Font()) + 8 : 0;
}

RECT TCustomTabControl::DisplayRect() {
    RECT r = ClientRect();
    r.top += TabHeight();
    ::InflateRect(&r, -2, -2);
    return r;
}

// Takes off the same tab row and 2-pixel edge as DisplayRect, but from the rectangle the base
// class has already adjusted. The two must change together, or aligned children and the page area
// drift apart.
void TCustomTabControl::AdjustClientRect(RECT& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    Rect.top += TabHeight();
    ::InflateRect(&Rect, -2, -2);
}

RECT TCustomTabControl::TabRect(int Position) {
    using namespace tabcontrol_detail;
    // Starting at Lift leaves room for the first tab to grow to x = 0 when it is current. Captions
    // 30 and 40 pixels wide give widths of 42 and 52, so the tabs span 2 to 44 and 44 to 96.
    int left = Lift;
    for (int i = 0; i < TabCount(); ++i) {
        const int width = StdCtrlsTextExtent(Font(), StripHotkey(TabCaption(i))).cx + 2 * TabPadding;
        if (i == Position) return RECT{left, Lift, left + width, TabHeight()};
        left += width;
    }
    // An unknown position gives an empty rectangle, which PtInRect never hits.
    return RECT{0, 0, 0, 0};
}

int TCustomTabControl::TabAtPos(POINT Pos) {
    for (int i = 0; i < TabCount(); ++i) {
        RECT r = TabRect(i);
        // TabRect gives the resting size; the current tab is drawn larger, so its raised edge has
        // to answer to the mouse too.
        if (i == CurrentTab()) ::InflateRect(&r, tabcontrol_detail::Lift, tabcontrol_detail::Lift);
        if (::PtInRect(&r, Pos)) return i;
    }
    return -1;
}

// Returns false without raising an event for a position out of range or already current, so
// callers may pass clamped positions unchecked. OnChange comes last, when CurrentTab already
// answers the new tab.
bool TCustomTabControl::ChangeTabByUser(int Position) {
    if (Position < 0 || Position >= TabCount() || Position == CurrentTab()) return false;
    bool allow = true;
    OnChanging(this, allow);
    if (!allow) return false;
    if (!SelectTab(Position)) return false;
    Invalidate();
    OnChange(this);
    return true;
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        const int tab = TabAtPos(POINT{X, Y});
        if (tab >= 0) {
            if (CanFocus() && !Focused()) SetFocus();
            ChangeTabByUser(tab);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class goes first and has Key by reference, so a key it sets to 0 moves no tab.
    TCustomControl::KeyDown(Key, Shift);
    if (TabCount() == 0) return;
    if (Key == VK_LEFT || Key == VK_UP) {
        // Clamping stops at the ends instead of wrapping: on the first tab this asks for tab 0
        // again, which ChangeTabByUser ignores. The key is used up all the same.
        ChangeTabByUser(std::max(0, CurrentTab() - 1));
        Key = 0;
    } else if (Key == VK_RIGHT || Key == VK_DOWN) {
        ChangeTabByUser(std::min(TabCount() - 1, CurrentTab() + 1));
        Key = 0;
    }
}

void TCustomTabControl::CMDialogKey(TMessage& Message) {
    // Ctrl+Tab turns the pages of the tab control that holds the focus.
    TCustomForm* form = GetParentForm();
    TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    const bool inside = focused != nullptr && (focused == this || focused->HasParentChain(this));
    if (Message.WParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0 && inside && TabCount() > 1) {
        const bool back = ::GetKeyState(VK_SHIFT) < 0;
        const int count = TabCount();
        // Going back adds count - 1 to keep the sum from turning negative: from tab 0 of 3, (0 +
        // 2) % 3 is 2, the last tab.
        ChangeTabByUser((CurrentTab() + (back ? count - 1 : 1)) % count);
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(Message);
}

void TCustomTabControl::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR && Message.Result == 0) {
        // A tab's accelerator moves to it.
        for (int i = 0; i < TabCount(); ++i)
            if (IsAccel(static_cast<TKeyChar>(Message.WParam), TabCaption(i)) && Enabled()) {
                ChangeTabByUser(i);
                Message.Result = 1;
                return;
            }
    }
    // Paint draws the focus ring only while focused, so both gaining and losing the focus need a
    // repaint.
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) Invalidate();
    if (Message.Msg == CM_MOUSELEAVE && Message.LParam == 0) SetHotTab(-1);
    TCustomControl::Dispatch(Message);
}

void TCustomTabControl::MouseMove(TShiftState Shift, int X, int Y) {
    SetHotTab(TabAtPos(POINT{X, Y}));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTabControl::SetHotTab(int Position) {
    // Mouse moves arrive in quick succession; without this test each one would repaint the
    // control.
    if (Position == FHotTab) return;
    FHotTab = Position;
    Invalidate();
}

void TCustomTabControl::Paint() {
    using namespace tabcontrol_detail;
    HDC dc = Canvas()->Handle();
    const RECT client = ClientRect();
    StdCtrlsFill(dc, client, Color());
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    // The page: a one-pixel frame.
    flat_look::FlatFrame(dc, RECT{0, TabHeight(), client.right, client.bottom}, colors.Border);
    for (int i = 0; i < TabCount(); ++i) {
        RECT r = TabRect(i);
        const bool current = i == CurrentTab();
        COLORREF textColor = colors.Text;
        if (current) {
            // The current tab stands on the page: its frame open at the foot, the accent along its top.
            r.left -= Lift;
            r.right += Lift;
            r.top -= Lift;
            // The frame's top line lies at y = TabHeight(), just below the tab. One more row
            // covers it, which works only because the frame was drawn before the tabs.
            r.bottom += 1;
            StdCtrlsFill(dc, r, Color());
            StdCtrlsFill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, TColor(colors.Border));
            StdCtrlsFill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, TColor(colors.Border));
            StdCtrlsFill(dc, RECT{r.left, r.top, r.right, r.top + 2}, TColor(colors.Accent));
        } else if (i == FHotTab && Enabled()) {
            RECT hot{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
            flat_look::FlatRoundBox(dc, hot, 2, colors.HotFace, colors.HotFace);
            textColor = flat_look::ContrastRatio(colors.Text, colors.HotFace) >= 4.5
                            ? colors.Text
                            : flat_look::ReadableOn(colors.HotFace);
        }
        RECT text = r;
        // The caption goes in with its hotkey mark, which DrawText turns into an underline; that
        // is why TabRect measures it stripped.
        StdCtrlsDrawCaption(dc, Font(), TabCaption(i), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                            Enabled(), textColor, colors.DisabledText);
        if (current && Focused()) {
            RECT focus = r;
            ::InflateRect(&focus, -3, -3);
            focus.top += 1;
            flat_look::FlatFocusRing(dc, focus, colors);
        }
    }
}

// ---- TTabControl

TTabControl::TTabControl(TComponent* AOwner)
    : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
    // Keeps FTabIndex valid as the list changes: with tab 2 of 3 current, deleting one gives 1,
    // clearing the list gives -1, and the first string added gives 0. Realign is needed because
    // the tab row comes and goes with the first and last tab.
    FTabs->OnChange = [this](TObject*) {
        if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
        if (FTabIndex < 0 && FTabs->Count() > 0) FTabIndex = 0;
        Realign();
        Invalidate();
    };
}

TTabControl::~TTabControl() {
    // The handler captures this, so it is detached before the list and the control are torn down.
    FTabs->OnChange = nullptr;
}

TStrings* TTabControl::Tabs() const {
    return FTabs.get();
}

void TTabControl::SetTabIndex(int Value) {
    // -1 is accepted and means no current tab; other values out of range leave the index as it
    // was.
    if (Value < -1 || Value >= FTabs->Count()) return;
    FTabIndex = Value;
    Invalidate();
}

int TTabControl::TabCount() const {
    return FTabs->Count();
}

std::string TTabControl::TabCaption(int Position) const {
    return FTabs->Strings(Position);
}

bool TTabControl::SelectTab(int Position) {
    // No range check here: ChangeTabByUser has made it, and it also repaints.
    FTabIndex = Position;
    return true;
}
