/*
 * Builds a combo box from the box itself, an edit child for the styles that allow typing, and a
 * top-level popup list made on the first drop. The edit, the list and the box all offer their keys
 * to HandleComboKey, which moves the highlight, closes the list or picks an item. Picks by the
 * user go through ChooseByUser, which fires the events; SetItemIndex changes the item silently.
 * FItemIndex is the shared selection, while the text lives in the edit or, without one, in FText.
 * Handlers may free the box, so weak links are checked before going on after an event.
 */
#include "platform/vcl/ComboBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Mouse.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace combobox_detail {

// Thickness of the field's border; the edit, the button and the painted face are all inset by it
// and must agree.
constexpr int Frame = 2;

// The drop-down button's width: 17 pixels at 96 dpi, grown with the screen's density as the chevron on it
// is, so that the chevron keeps its room beside the border.
int ButtonWidth() {
    // At 192 dpi this gives 17 * 192 / 96 = 34.
    return MulDiv(17, GdiPixelsPerInch(), 96);
}

} // namespace combobox_detail

// ---- The edit part of a csDropDown box: the combo's own keys go to the combo first.

class TComboBoxEdit : public TCustomEdit {
public:
    // The box draws the frame and is the tab stop, so its edit has neither a border nor a tab stop
    // of its own.
    explicit TComboBoxEdit(TCustomComboBox* Combo) : TCustomEdit(Combo), FCombo(Combo) {
        SetBorderStyle(bsNone);
        SetTabStop(false);
    }

protected:
    void WMKeyDown(TMessage& Message) override {
        // While an input method composes, no key picks another item over the composition.
        if (!Composing() &&
            FCombo->HandleComboKey(static_cast<WORD>(Message.WParam), KeyboardStateToShiftState()))
            return;
        TCustomEdit::WMKeyDown(Message);
    }
    // Alt+Down, Alt+Up and F4 with Alt arrive as system keys, so this path has to ask the combo
    // too.
    void WMSysKeyDown(TMessage& Message) override {
        if (FCombo->HandleComboKey(static_cast<WORD>(Message.WParam), KeyDataToShiftState(Message.LParam)))
            return;
        TCustomEdit::WMSysKeyDown(Message);
    }
    void WMGetDlgCode(TMessage& Message) override {
        TCustomEdit::WMGetDlgCode(Message);
        // While the list is down, Enter and Escape must come here to close it instead of going to
        // the form's default and cancel buttons.
        if (FCombo->DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
    }
    void WMSetFocus(TMessage& Message) override {
        TCustomEdit::WMSetFocus(Message);
        // The box's frame shows the focus of its edit, so the box repaints when the edit gains or
        // loses it.
        FCombo->Invalidate();
    }
    void WMKillFocus(TMessage& Message) override {
        FCombo->CloseList(false);
        TCustomEdit::WMKillFocus(Message);
        FCombo->Invalidate();
    }
    // Passes each text change on to the box, which tells typing from its own writes by
    // FUpdatingEdit.
    void Change() override {
        TCustomEdit::Change();
        FCombo->EditChanged();
    }

private:
    TCustomComboBox* FCombo;
};

// ---- The drop-down list: a popup that never takes the activation and holds the mouse while shown.

class TComboBoxList : public TCustomListBox {
public:
    explicit TComboBoxList(TCustomComboBox* Combo) : TCustomListBox(Combo), FCombo(Combo) {
        // The window's WS_BORDER from CreateParams serves as the border instead.
        FFrame = 0;
        SetTabStop(false);
        FVisible = false;
        // The list holds the mouse itself from showing to closing; a click's release must not end that.
        ControlStyle().Exclude(csCaptureMouse);
        // The scroll bar borrows the mouse while it is pressed and gives it back when done.
        ScrollBar()->OnScroll = [this](TObject*, TScrollCode Code, int&) {
            if (Code == scEndScroll && FVisible) SetMouseCapture(true);
        };
    }

    // Shows the list at a screen rectangle without activating it. Handle() comes first so that the
    // window exists for the calls that follow.
    void Popup(const RECT& ScreenRect) {
        HWND handle = Handle();
        SetBounds(ScreenRect.left, ScreenRect.top, ScreenRect.right - ScreenRect.left,
                  ScreenRect.bottom - ScreenRect.top);
        UpdateScrollBar();
        ::SetWindowPos(handle, HWND_TOPMOST, ScreenRect.left, ScreenRect.top,
                       ScreenRect.right - ScreenRect.left, ScreenRect.bottom - ScreenRect.top,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        FVisible = true;
        FShowing = true;
        // The list has no parent to bring its children up with it: its scroll bar's window is made and
        // shown here, or a list longer than its rows would show no bar on its first opening.
        UpdateShowing();
        // The release of the click that opened the list must not pick an item, so tracking waits
        // for a press or a move inside the list.
        FTracking = false;
        SetMouseCapture(true);
        ::InvalidateRect(handle, nullptr, TRUE);
    }

    void Hide() {
        if (MouseCapture()) SetMouseCapture(false);
        // A list whose window was not made yet has nothing to hide, and asking for its handle
        // would create it.
        if (HandleAllocated()) ::ShowWindow(FHandle, SW_HIDE);
        FVisible = false;
        FShowing = false;
    }

    // Lets the combo move the highlight; this alone chooses nothing and fires none of the combo's
    // events.
    bool FocusItemAt(int Index) { return FocusItem(Index, false, false); }

protected:
    // Keys reach the list while it holds the mouse: they are its combo box's first, before any shortcut
    // (the list belongs to no form, and a main window's shortcut for Escape would take the key from a
    // list dropped down in a window that is not modal).
    void CNKeyDown(TMessage& Message) override {
        if (FVisible &&
            FCombo->HandleComboKey(static_cast<WORD>(Message.WParam), KeyDataToShiftState(Message.LParam))) {
            // Marks the key as handled, which keeps it from being processed further.
            Message.Result = 1;
            return;
        }
        TCustomListBox::CNKeyDown(Message);
    }
    // Replaces the inherited styles with those of a parentless popup, so the list can reach beyond
    // the form's edges, and WS_EX_NOACTIVATE leaves the form active. The border's two lines are
    // the 2 pixels that SetDroppedDown adds to the height.
    void CreateParams(TCreateParams& Params) override {
        TCustomListBox::CreateParams(Params);
        Params.Style = WS_POPUP | WS_BORDER;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        Params.WndParent = nullptr;
    }
    // Moving the highlight is not yet a choice; the combo reports one when the list closes with
    // acceptance.
    void SelectionChangedByUser() override {}
    void DrawItem(int Index, RECT Rect, TOwnerDrawState State) override {
        if ((FCombo->Style() == csOwnerDrawFixed || FCombo->Style() == csOwnerDrawVariable) &&
            FCombo->OnDrawItem) {
            // The combo is passed as the sender, so one handler draws both the list's rows and the
            // closed box's face.
            FCombo->OnDrawItem(FCombo, Index, Rect, State);
            return;
        }
        TCustomListBox::DrawItem(Index, Rect, State);
    }
    bool InsideClient(int X, int Y) {
        const RECT r = ClientRect();
        return X >= r.left && Y >= r.top && X < r.right && Y < r.bottom;
    }
    // With the mouse captured, presses anywhere on the screen can arrive here, in the list's
    // coordinates, so X and Y may be negative or past its edges.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        // A press outside closes the list without a choice (on the scroll bar it scrolls).
        if (!InsideClient(X, Y)) {
            FCombo->CloseList(false);
            return;
        }
        TScrollBar* bar = ScrollBar();
        if (bar->Visible() && X >= bar->Left() && Y >= bar->Top() && X < bar->Left() + bar->Width() &&
            Y < bar->Top() + bar->Height()) {
            // The bar expects its own coordinates: with the bar at 130, 0, a press at 135, 40 is
            // passed on as 5, 40.
            const LPARAM where = PointToLParam(POINT{X - bar->Left(), Y - bar->Top()});
            // The bar takes the mouse (the capture passes through no one on the way).
            FLendingMouse = true;
            bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, where);
            FLendingMouse = false;
            return;
        }
        FTracking = true;
        const int index = ItemAtPos(POINT{X, Y}, true);
        // Pressing only highlights the row; the choice is made on release in MouseUp.
        if (index >= 0) FocusItem(index, false, false);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        // The item under the mouse is highlighted, as a menu does.
        if (InsideClient(X, Y)) {
            FTracking = true;
            const int index = ItemAtPos(POINT{X, Y}, true);
            // Skips the row already highlighted, as moves within one row arrive in numbers.
            if (index >= 0 && index != ItemIndex()) FocusItem(index, false, false);
        }
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        // The button going up over an item picks it; the release of the click that opened the list
        // (outside, over the combo box) keeps the list open.
        if (Button == mbLeft && FTracking && InsideClient(X, Y) && ItemAtPos(POINT{X, Y}, true) >= 0)
            FCombo->CloseList(true);
        else if (!MouseCapture() && FVisible)
            SetMouseCapture(true);
    }
    void Dispatch(TMessage& Message) override {
        // A list laid out at one density does not stay dropped through a change of the screen's to
        // another: it closes without a choice, as the screen's other pop-ups do, and drops again at the
        // new density's sizes.
        if (Message.Msg == WM_DPICHANGED && FVisible && !FClosing) {
            // Hiding the list gives up the mouse, which brings a WM_CAPTURECHANGED; the flag keeps
            // that message from closing the list a second time.
            FClosing = true;
            FCombo->CloseList(false);
            FClosing = false;
            Message.Result = 0;
            return;
        }
        // Losing the mouse to another window closes the list.
        // Lending it to the list's own scroll bar does not.
        const HWND taker = reinterpret_cast<HWND>(Message.LParam);
        // For WM_CAPTURECHANGED, LParam is the window gaining the mouse. The value is worked out
        // for each message but used only in the test for that one.
        const bool toOwnBar = ScrollBar()->HandleAllocated() && taker == ScrollBar()->Handle();
        if (Message.Msg == WM_CAPTURECHANGED && FVisible && taker != FHandle && !toOwnBar && !FClosing &&
            !FLendingMouse) {
            FClosing = true;
            FCombo->CloseList(false);
            FClosing = false;
        }
        TCustomListBox::Dispatch(Message);
    }

private:
    TCustomComboBox* FCombo;
    // True once the mouse was pressed or moved inside the list since it was shown; a release picks
    // an item only then.
    bool FTracking = false;
    bool FClosing = false;
    // True while a press is being handed to the scroll bar, when the loss of the mouse must not
    // close the list.
    bool FLendingMouse = false;
};

// ---- The combo box

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListBoxStrings>()) {
    ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight, csOpaque};
    FWidth = 145;
    // Leaves 8 pixels around one line of text, so a line of 13 gives a box 21 high.
    FHeight = StdCtrlsLineHeight(Font()) + 8;
    FColor = clWindow;
    SetParentColor(false);
    SetTabStop(true);
    FItems->OnItemsChanged = [this](int Index, int Inserted) { ItemsChanged(Index, Inserted); };
    FEdit = new TComboBoxEdit(this);
    FEdit->SetParent(this);
    PlaceEdit();
}

TCustomComboBox::~TCustomComboBox() {
    // Members are destroyed after this body, so a notification from the items as they go would
    // reach a box already half torn down.
    FItems->OnItemsChanged = nullptr;
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    // Must be read before the edit is made or freed, because GetText takes its answer from the
    // edit when there is one.
    const std::string text = GetText();
    FStyle = Value;
    const bool wantsEdit = Value == csDropDown || Value == csSimple;
    if (wantsEdit && FEdit == nullptr) {
        FEdit = new TComboBoxEdit(this);
        FEdit->SetParent(this);
        PlaceEdit();
        FUpdatingEdit = true;
        FEdit->SetText(text);
        FUpdatingEdit = false;
    } else if (!wantsEdit && FEdit != nullptr) {
        TCustomEdit* edit = FEdit;
        // Cleared before the edit is freed, so that code run by its teardown, such as the loss of
        // the focus, finds a box without an edit.
        FEdit = nullptr;
        edit->Free();
        // A box without an edit shows an item or nothing, so typed text that names no item is
        // dropped here.
        FText = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
    }
    Invalidate();
}

void TCustomComboBox::SetParent(TWinControl* AParent) {
    TCustomControl::SetParent(AParent);
    // The constructor's own call ran before there was a parent.
    PlaceEdit();
}

void TCustomComboBox::PlaceEdit() {
    // The edit's window needs the box's: it is placed once the box has a parent.
    if (FEdit == nullptr || (!HandleAllocated() && Parent() == nullptr && ParentWindow() == nullptr)) return;
    using namespace combobox_detail;
    const int height = std::max(0, FHeight - 2 * Frame - 2);
    // At 96 dpi a box of 145 by 21 gets an edit of 122 by 15 at 3, 3. It ends at 125, one pixel
    // short of the button at 126; the max calls keep a very small box from giving negative sizes.
    FEdit->SetBounds(Frame + 1, Frame + 1, std::max(0, FWidth - 2 * Frame - ButtonWidth() - 2), height);
}

void TCustomComboBox::Resize() {
    TCustomControl::Resize();
    PlaceEdit();
}

int TCustomComboBox::ItemHeight() const {
    // Until a height is set, the rows follow the font. SetItemHeight ignores zero and negative
    // values.
    return FItemHeight > 0 ? FItemHeight : StdCtrlsLineHeight(Font());
}

void TCustomComboBox::SetItemHeight(int Value) {
    if (Value > 0) FItemHeight = Value;
}

int TCustomComboBox::MaxLength() const {
    // The limit is kept by the edit alone: without one it reads as 0 and setting it does nothing.
    return FEdit != nullptr ? FEdit->MaxLength() : 0;
}

void TCustomComboBox::SetMaxLength(int Value) {
    if (FEdit != nullptr) FEdit->SetMaxLength(Value);
}

bool TCustomComboBox::Focused() {
    // The keyboard focus normally sits in the edit, so either part having it counts as the box
    // having it.
    return TCustomControl::Focused() || (FEdit != nullptr && FEdit->Focused());
}

void TCustomComboBox::SetFocus() {
    if (FEdit != nullptr && FEdit->CanFocus())
        FEdit->SetFocus();
    else
        TCustomControl::SetFocus();
}

void TCustomComboBox::Clear() {
    FItems->Clear();
    // Emptying the items resets the index through ItemsChanged but leaves an edit's text standing,
    // so the text is cleared explicitly.
    SetItemIndex(-1);
    SetTextBuf(std::string());
}

std::string TCustomComboBox::GetText() const {
    return FEdit != nullptr ? FEdit->Text() : FText;
}

// Sets the text from code without firing Change. With an edit any text is accepted, and the index
// follows it or becomes -1 when no item matches.
void TCustomComboBox::SetTextBuf(const std::string& Value) {
    if (FEdit != nullptr) {
        FUpdatingEdit = true;
        FEdit->SetText(Value);
        FUpdatingEdit = false;
        FItemIndex = FItems->IndexOf(Value);
        return;
    }
    // A list-only box can only show one of its items.
    SetItemIndex(FItems->IndexOf(Value));
}

// Selects from code without firing Change or Select. An index out of range becomes -1, which also
// empties the text, even one typed into the edit.
void TCustomComboBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    const std::string text = Value >= 0 ? FItems->Strings(Value) : std::string();
    if (FEdit != nullptr) {
        FUpdatingEdit = true;
        FEdit->SetText(text);
        FEdit->SelectAll();
        FUpdatingEdit = false;
    } else {
        FText = text;
    }
    Invalidate();
}

void TCustomComboBox::EditChanged() {
    // Text written by the box itself is not a change by the user; the code that wrote it sets the
    // index.
    if (FUpdatingEdit) return;
    // Typed text chooses the item it names, or none.
    FItemIndex = FItems->IndexOf(FEdit->Text());
    Change();
}

// Keeps the selection on the same item when rows come or go; a negative Inserted means rows were
// removed at Index. Removing two rows at 3 turns a selection of 5 into 3, since 5 is not below 3 +
// 2, while a selection of 4 was among them and becomes -1. Inserting one row at or before the
// selected one moves it up by 1.
void TCustomComboBox::ItemsChanged(int Index, int Inserted) {
    if (FItemIndex >= Index && FItemIndex >= 0) {
        if (Inserted < 0 && FItemIndex < Index - Inserted)
            FItemIndex = -1;
        else
            FItemIndex += Inserted;
    }
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    // The closed face paints FText, so it has to follow the index; an edit's text is left as the
    // user has it.
    if (FEdit == nullptr) FText = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
    Invalidate();
}

// The common end of each choice by key, wheel, typing or mouse. Choosing the current item again
// rewrites and selects its text but fires nothing.
void TCustomComboBox::ChooseByUser(int Index) {
    if (Index < 0 || Index >= FItems->Count()) return;
    // Must be worked out before SetItemIndex overwrites both the index and the text it compares.
    const bool changed = Index != FItemIndex || GetText() != FItems->Strings(Index);
    SetItemIndex(Index);
    if (!changed) return;
    // A Change handler may free this box, so Select is called only while the link still holds.
    TWeakLink<TCustomComboBox> self(this);
    Change();
    if (self) Select();
}

TCustomListBox* TCustomComboBox::DropDownList() const {
    return DroppedDown() ? FList : nullptr;
}

bool TCustomComboBox::DroppedDown() const {
    // The list object is kept between drops, so having one does not mean it is open.
    return FList != nullptr && FList->Visible();
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    if (Value == DroppedDown()) return;
    if (!Value) {
        CloseList(false);
        return;
    }
    TWeakLink<TCustomComboBox> self(this);
    // Runs before the items are counted, so a handler can fill them just in time. It may also free
    // the box or leave the items empty, and then nothing opens.
    DropDown();
    if (!self || FItems->Count() == 0) return;
    if (FList == nullptr) FList = new TComboBoxList(this);
    FList->Font()->Assign(Font());
    // The list drops in the field's colours: a box of a page's own colours drops a list of them.
    FList->SetColor(Color());
    // Both owner-drawn styles use rows of one height, which the height computed below depends on.
    FList->SetStyle(FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable ? lbOwnerDrawFixed
                                                                                : lbStandard);
    FList->SetItemHeight(ItemHeight());
    // The list works on its own items, refreshed at each drop; ItemsChanged does not update them
    // while it is open.
    FList->Items()->Assign(FItems.get());
    FItemIndexBeforeDrop = FItemIndex;
    const int rows = std::min(FDropDownCount, FItems->Count());
    // Eight rows of 16 pixels give 130, with 2 for the border.
    const int height = rows * ItemHeight() + 2;
    const int width = std::max(FWidth, FDroppedWidth);
    POINT below = ClientToScreen(POINT{0, FHeight});
    RECT r{below.x, below.y, below.x + width, below.y + height};
    // Opened upwards when the screen has no room below.
    MONITORINFO info;
    // GetMonitorInfo needs cbSize filled in. As an example, a list 130 high under a box 21 high,
    // starting at 500 with the work area ending at 600, would reach 630; moved up by 130 + 21 it
    // spans 349 to 479 and ends at the box's top edge.
    info.cbSize = sizeof(info);
    if (::GetMonitorInfo(::MonitorFromPoint(below, MONITOR_DEFAULTTONEAREST), &info) &&
        r.bottom > info.rcWork.bottom)
        ::OffsetRect(&r, 0, -(height + FHeight));
    FList->Popup(r);
    FList->SetItemIndex(FItemIndex);
    // Aims to show the selected item in the last row: item 10 with eight rows makes 3 the top one.
    FList->SetTopIndex(FItemIndex - rows + 1);
    Invalidate();
}

// Hides the list, then applies the highlighted row if Accept is set, then fires CloseUp, whose
// handler thus sees the new selection. Once the list is hidden, further calls return at the first
// line, so a handler that closes it again does no harm.
void TCustomComboBox::CloseList(bool Accept) {
    if (!DroppedDown()) return;
    // Read while the list is still up, before hiding it sets off further messages.
    const int chosen = FList->ItemIndex();
    FList->Hide();
    Invalidate();
    TWeakLink<TCustomComboBox> self(this);
    if (Accept && chosen >= 0) ChooseByUser(chosen);
    if (self) CloseUp();
}

// Handles a key for the whole control and returns true when it is used up; on false the caller
// carries on with its own handling. The edit, the open list and the box's KeyDown all call it.
bool TCustomComboBox::HandleComboKey(WORD Key, TShiftState Shift) {
    const bool alt = Shift.Contains(ssAlt);
    if (Key == VK_F4 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
        if (DroppedDown())
            CloseList(true);
        else
            SetDroppedDown(true);
        return true;
    }
    // Other Alt combinations are left for menus and accelerators.
    if (alt) return false;
    if (DroppedDown()) {
        const int current = FList->ItemIndex();
        // A page is one row less than is visible, so one row stays in view as a landmark; a list
        // of one row still moves by 1.
        const int page = std::max(1, FList->VisibleItems() - 1);
        switch (Key) {
        case VK_RETURN:
            CloseList(true);
            return true;
        case VK_ESCAPE:
            CloseList(false);
            return true;
        case VK_UP:
            FList->FocusItemAt(current - 1);
            return true;
        case VK_DOWN:
            FList->FocusItemAt(current + 1);
            return true;
        case VK_PRIOR:
            FList->FocusItemAt(current - page);
            return true;
        case VK_NEXT:
            FList->FocusItemAt(current + page);
            return true;
        case VK_HOME:
            // With an edit, Home and End move its caret instead.
            if (FEdit != nullptr) return false;
            FList->FocusItemAt(0);
            return true;
        case VK_END:
            if (FEdit != nullptr) return false;
            FList->FocusItemAt(FItems->Count() - 1);
            return true;
        default:
            return false;
        }
    }
    if (FItems->Count() == 0) return false;
    // Closed, the arrows step through the items directly.
    switch (Key) {
    case VK_UP:
        // From no selection, -1, both Up and Down arrive at item 0. At either end the same item is
        // chosen again, which ChooseByUser treats as no change.
        ChooseByUser(std::max(0, FItemIndex - 1));
        return true;
    case VK_DOWN:
        ChooseByUser(std::min(FItems->Count() - 1, FItemIndex + 1));
        return true;
    case VK_PRIOR:
        ChooseByUser(std::max(0, FItemIndex - (FDropDownCount - 1)));
        return true;
    case VK_NEXT:
        // No selection counts as item 0 before the step, so with a drop-down count of 8 Page Down
        // goes from -1 to item 7, or to the last item if there are fewer.
        ChooseByUser(std::min(FItems->Count() - 1, std::max(0, FItemIndex) + (FDropDownCount - 1)));
        return true;
    case VK_HOME:
        if (FEdit != nullptr) return false;
        ChooseByUser(0);
        return true;
    case VK_END:
        if (FEdit != nullptr) return false;
        ChooseByUser(FItems->Count() - 1);
        return true;
    default:
        return false;
    }
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // The inherited call may have set Key to 0 because a handler used it. A key handled here is
    // zeroed for the same reason.
    if (Key != 0 && HandleComboKey(Key, Shift)) Key = 0;
}

// Finds items by typing in a box without an edit, starting from the highlighted row while dropped
// and from the selection otherwise. Control characters and Delete's 0x7F are left alone.
void TCustomComboBox::KeyPress(TKeyChar& Key) {
    TCustomControl::KeyPress(Key);
    if (FEdit != nullptr || Key < 0x20 || Key == 0x7F || FItems->Count() == 0) return;
    const int current = DroppedDown() ? FList->ItemIndex() : FItemIndex;
    const int found =
        FSearch.Find(Key, current, FItems->Count(), [this](int i) { return FItems->Strings(i); });
    // The character is used up even when nothing matches.
    Key = 0;
    if (found < 0) return;
    if (DroppedDown())
        FList->FocusItemAt(found);
    else
        ChooseByUser(found);
}

bool TCustomComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (DroppedDown()) {
        // While open, the wheel scrolls the rows and leaves the highlight where it is.
        FList->SetTopIndex(FList->TopIndex() - WheelScrollRows(WheelDelta));
        return true;
    }
    // Without the focus the wheel is refused, so scrolling a page past the box does not change its
    // value. The count test also gives the clamp below a valid range.
    if (!Focused() || FItems->Count() == 0 || WheelDelta == 0) return false;
    // One wheel message moves one item, however large its delta.
    const int step = WheelDelta > 0 ? -1 : 1;
    ChooseByUser(std::clamp(FItemIndex + step, 0, FItems->Count() - 1));
    return true;
}

RECT TCustomComboBox::ButtonRect() {
    using namespace combobox_detail;
    const RECT client = ClientRect();
    // For a box of 145 by 21 at 96 dpi this is 126, 2, 143, 19.
    return RECT{client.right - Frame - ButtonWidth(), Frame, client.right - Frame, client.bottom - Frame};
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // The focus is taken before the list opens, because losing it closes the list.
        if (CanFocus() && !Focused()) SetFocus();
        const RECT button = ButtonRect();
        const bool onButton = ::PtInRect(&button, POINT{X, Y}) != FALSE;
        // With an edit, only the button toggles the list; without one, the whole box does.
        if (FEdit == nullptr || onButton) SetDroppedDown(!DroppedDown());
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::WMGetDlgCode(TMessage& Message) {
    // While dropped, the box also claims Enter and Escape, which close the list.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (DroppedDown() ? DLGC_WANTALLKEYS : 0);
}

// Draws the selected item in a box without an edit. In the owner-drawn styles the handler does it
// all; with no item selected it is not called, and the ground filled by Paint remains.
void TCustomComboBox::DrawFace(HDC DC, RECT Rect) {
    const bool focused = TCustomControl::Focused() && !DroppedDown();
    TOwnerDrawState state{odComboBoxEdit};
    if (focused) state += TOwnerDrawState{odSelected, odFocused};
    if (!Enabled()) state.Include(odDisabled);
    if ((FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) && OnDrawItem) {
        Canvas()->Font()->Assign(Font());
        Canvas()->Brush()->SetColor(focused ? clHighlight : Color());
        if (FItemIndex >= 0) OnDrawItem(this, FItemIndex, Rect, state);
        return;
    }
    // The field's border shows the focus; the text stays as it reads in the field.
    StdCtrlsFill(DC, Rect, Enabled() ? Color() : clBtnFace);
    RECT text = Rect;
    text.left += 2;
    // The font, mode and colour are set directly on the DC behind the canvas's back, so they are
    // put back before the canvas is used again.
    const int saved = ::SaveDC(DC);
    ::SelectObject(DC, Font()->Handle());
    ::SetBkMode(DC, TRANSPARENT);
    ::SetTextColor(DC, ColorToRGB(!Enabled() ? clGrayText : Font()->Color()));
    ::DrawText(DC, FText.c_str(), static_cast<int>(FText.size()), &text,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    ::RestoreDC(DC, saved);
}

void TCustomComboBox::Paint() {
    using namespace combobox_detail;
    HDC dc = Canvas()->Handle();
    const RECT client = ClientRect();
    // The ground goes first, since the frame, the button and the face are painted over it.
    StdCtrlsFill(dc, client, Enabled() ? Color() : clBtnFace);
    StdCtrlsFieldFrame(dc, this, client, Focused() || DroppedDown(), FHot);
    // The drop-down button: a chevron on the field, its ground lit under the mouse and while open.
    const RECT button = ButtonRect();
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    // An open list wins over the mouse being on the box, so the button keeps its pressed look
    // while dropped.
    if (Enabled() && (DroppedDown() || FHot))
        StdCtrlsFill(dc, button, TColor(DroppedDown() ? colors.PressedFace : colors.HotFace));
    flat_look::FlatChevron(dc, button, flat_look::TFlatArrow::Down,
                           Enabled() ? colors.Glyph : colors.DisabledGlyph);
    if (FEdit == nullptr) {
        // The same area the edit would take: for 145 by 21 it is 3, 3, 125, 18.
        RECT face{Frame + 1, Frame + 1, button.left - 1, client.bottom - Frame - 1};
        DrawFace(dc, face);
    }
}

// Answers the standard combo box messages from the box's own items and state, so code that sends
// CB_ messages works as with a native control. Those cases return without the inherited handling;
// the focus, hover and enabling cases go through it as well.
void TCustomComboBox::Dispatch(TMessage& Message) {
    // Widened as a signed value first so that a WParam of -1 arrives as -1. It has a meaning only
    // for the messages that carry an index or a size there.
    const auto index = static_cast<int>(static_cast<LONG_PTR>(Message.WParam));
    switch (Message.Msg) {
    case WM_SETFOCUS:
        TCustomControl::Dispatch(Message);
        // The edit part takes the focus the box is given.
        if (FEdit != nullptr && FEdit->CanFocus()) FEdit->SetFocus();
        Invalidate();
        return;
    case WM_KILLFOCUS:
        CloseList(false);
        Invalidate();
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The box's own entering and leaving, and its edit part's.
        if (Message.LParam == 0 || reinterpret_cast<TControl*>(Message.LParam) == FEdit) {
            FHot = Message.Msg == CM_MOUSEENTER;
            Invalidate();
        }
        break;
    case CM_ENABLEDCHANGED:
        // The edit is a window of its own and would go on taking input in a disabled box.
        if (FEdit != nullptr) FEdit->SetEnabled(Enabled());
        Invalidate();
        break;
    case CB_GETCOUNT:
        Message.Result = FItems->Count();
        return;
    case CB_GETCURSEL:
        Message.Result = FItemIndex < 0 ? CB_ERR : FItemIndex;
        return;
    case CB_SETCURSEL:
        SetItemIndex(index);
        // Reports the index that resulted, so a value out of range, which clears the selection,
        // gives CB_ERR.
        Message.Result = FItemIndex < 0 ? CB_ERR : FItemIndex;
        return;
    case CB_ADDSTRING:
        Message.Result = FItems->Add(reinterpret_cast<const char*>(Message.LParam));
        return;
    case CB_INSERTSTRING: {
        // An index of -1 or past the end appends, and the position used is returned.
        const int at = index < 0 || index > FItems->Count() ? FItems->Count() : index;
        FItems->Insert(at, reinterpret_cast<const char*>(Message.LParam));
        Message.Result = at;
        return;
    }
    case CB_DELETESTRING:
        if (index >= 0 && index < FItems->Count()) {
            FItems->Delete(index);
            // The answer is the number of items left.
            Message.Result = FItems->Count();
        } else {
            Message.Result = CB_ERR;
        }
        return;
    case CB_RESETCONTENT:
        Clear();
        return;
    case CB_GETLBTEXTLEN:
        Message.Result = index >= 0 && index < FItems->Count()
                             ? static_cast<LRESULT>(FItems->Strings(index).size())
                             : CB_ERR;
        return;
    case CB_GETLBTEXT:
        if (index >= 0 && index < FItems->Count() && Message.LParam != 0) {
            const std::string s = FItems->Strings(index);
            // Copies the terminating zero too, so the caller's buffer must hold one byte more than
            // CB_GETLBTEXTLEN reports.
            std::memcpy(reinterpret_cast<char*>(Message.LParam), s.c_str(), s.size() + 1);
            Message.Result = static_cast<LRESULT>(s.size());
        } else {
            Message.Result = CB_ERR;
        }
        return;
    case CB_GETITEMDATA:
        Message.Result = index >= 0 && index < FItems->Count()
                             ? reinterpret_cast<LRESULT>(FItems->Objects(index))
                             : CB_ERR;
        return;
    case CB_SETITEMDATA:
        if (index >= 0 && index < FItems->Count())
            FItems->SetObjects(index, reinterpret_cast<TObject*>(Message.LParam));
        else
            Message.Result = CB_ERR;
        return;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const std::string wanted = reinterpret_cast<const char*>(Message.LParam);
        // Both messages share this search, with WParam as the starting index; they differ in
        // whether the whole text must match.
        const int found = FindListItem(
            FItems->Count(), [this](int i) { return FItems->Strings(i); }, wanted, index,
            Message.Msg == CB_FINDSTRINGEXACT);
        Message.Result = found >= 0 ? found : CB_ERR;
        return;
    }
    case CB_SHOWDROPDOWN:
        SetDroppedDown(Message.WParam != 0);
        Message.Result = 1;
        return;
    case CB_GETDROPPEDSTATE:
        Message.Result = DroppedDown() ? 1 : 0;
        return;
    case CB_SETDROPPEDWIDTH:
        FDroppedWidth = index;
        // A width below the box's own has no effect, since the list is made at least as wide as
        // the box; a new value is used at the next drop.
        Message.Result = std::max(FWidth, FDroppedWidth);
        return;
    case CB_GETITEMHEIGHT:
        Message.Result = ItemHeight();
        return;
    case CB_SETITEMHEIGHT:
        // The rows share one height, so the item index in WParam is not looked at.
        SetItemHeight(static_cast<int>(Message.LParam));
        return;
    case CB_LIMITTEXT:
        SetMaxLength(index);
        Message.Result = 1;
        return;
    case CB_SETEDITSEL:
        if (FEdit != nullptr) {
            // The two ends are packed as signed 16-bit halves, so 0xFFFF reads as -1. Start 2 and
            // end 5 select 3 characters from position 2; a negative end asks for the length of the
            // whole text.
            const auto start = static_cast<short>(LOWORD(Message.LParam));
            const auto end = static_cast<short>(HIWORD(Message.LParam));
            FEdit->SetSelStart(start < 0 ? 0 : start);
            FEdit->SetSelLength(end < 0 ? FEdit->Text().size() : end - std::max<int>(0, start));
        }
        Message.Result = 1;
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
