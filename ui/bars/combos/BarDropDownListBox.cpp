/*
 * Runs the pop-up list of a combo item, from the press that opens it to the choice of an entry. A
 * press on the combo's arrow can hand over the mouse capture through SetPressedInCombo; MouseMove
 * turns it into a normal list press once the pointer is inside, and the release then reaches
 * Choose. Choose hides the list, closes the combo and the bar, and commits the entry last. The
 * combo is held by a weak link, and the painter is looked up through the bar showing it at each
 * use, so both may be absent.
 */
#include "ui/bars/combos/BarDropDownListBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

namespace bar_drop_down_list_detail {

// The base look's border of drop-down lists.
constexpr int BaseBorderSize = 2;

// Each step may be missing: no combo, no active link, or a link without a control. The result is
// then null, and Painter passes that null on.
TCustomovBarControl* BarShowing(TovBarCustomCombo* ACombo) {
    TovBarItemLink* link = ACombo != nullptr ? ACombo->GetActiveItemLink() : nullptr;
    TovBarItemControl* control = link != nullptr ? link->Control() : nullptr;
    return control != nullptr ? control->ParentBar() : nullptr;
}

} // namespace bar_drop_down_list_detail

using namespace bar_drop_down_list_detail;

TovBarDropDownListBox::TovBarDropDownListBox(TovBarCustomCombo* ACombo)
    : TCustomListBox(nullptr), FCombo(ACombo) {
    // The painter draws the border in the non-client area: no frame of the list's own.
    FFrame = 0;
    SetVisible(false);
}

TovBarDropDownListBox::~TovBarDropDownListBox() = default;

TovBarPainter* TovBarDropDownListBox::Painter() const {
    TCustomovBarControl* bar = BarShowing(FCombo.Get());
    return bar != nullptr ? bar->GetPainter() : nullptr;
}

int TovBarDropDownListBox::BorderSize() const {
    return BaseBorderSize;
}

void TovBarDropDownListBox::CreateParams(TCreateParams& Params) {
    TCustomListBox::CreateParams(Params);
    // Style and ExStyle are assigned, not combined, so what the base class chose for a child
    // control (child style, border, scroll bars) is dropped. Only the class style is added to.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    // Without a parent window the list is not clipped to the bar or the form it hangs from.
    Params.WndParent = nullptr;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void TovBarDropDownListBox::CreateWnd() {
    TCustomListBox::CreateWnd();
    // It behaves as focused (selection colours, keys passed on by the combo) without taking the focus.
    DefWindowProc(Handle(), WM_SETFOCUS, 0, 0);
}

void TovBarDropDownListBox::ShownAsWindow() {
    SetVisible(true);
    UpdateShowing();
}

void TovBarDropDownListBox::SetPressedInCombo(bool AValue) {
    FPressedInCombo = AValue;
    // Without a window only the flag is set; MouseMove then does nothing with it, because it also
    // asks for the capture. Passing false clears the flag but does not release the capture.
    if (AValue && HandleAllocated()) SetCapture(Handle());
}

void TovBarDropDownListBox::PaintBorder() {
    if (!HandleAllocated()) return;
    RECT window{};
    GetWindowRect(Handle(), &window);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0,0.
    const TRect bounds{0, 0, window.right - window.left, window.bottom - window.top};
    HDC dc = GetWindowDC(Handle());
    const int b = BorderSize();
    // Cutting out the inside leaves just the border to draw on, so a fill of the whole bounds
    // below cannot paint over the entries. With a border of 2, a 100 by 200 window excludes 2,2 to
    // 98,198.
    ExcludeClipRect(dc, b, b, bounds.right - b, bounds.bottom - b);
    if (TovBarPainter* painter = Painter()) {
        painter->DropDownListBoxPaintFrame(dc, Color(), bounds);
    } else {
        HBRUSH frame = CreateSolidBrush(ColorToRGB(clBtnShadow));
        FillRect(dc, &bounds, frame);
        DeleteObject(frame);
    }
    ReleaseDC(Handle(), dc);
}

void TovBarDropDownListBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE: {
        // LParam points to a RECT or to NCCALCSIZE_PARAMS depending on WParam. The latter begins
        // with the proposed window rectangle, so the same cast serves both.
        auto* r = reinterpret_cast<RECT*>(Message.LParam);
        // Shrinking by the border size keeps a frame free for PaintBorder: a 100 by 200 window
        // gets a client area of 96 by 196. The two must use the same BorderSize.
        if (r != nullptr) *r = TRect(uiGrowRect(*r, -BorderSize(), -BorderSize()));
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT:
        // The base class paints its non-client parts first, so the border ends up on top.
        TCustomListBox::WndProc(Message);
        PaintBorder();
        return;
    case WM_ERASEBKGND:
        // A non-zero result tells Windows that the background is dealt with, so it is not filled
        // before the entries are drawn.
        Message.Result = 1;
        return;
    case WM_LBUTTONUP:
        if (FPressedInCombo) {
            // The button went up before it reached the list: the list stays open.
            FPressedInCombo = false;
            if (GetCapture() == Handle()) ReleaseCapture();
            Message.Result = 0;
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture, to another window or through ReleaseCapture, ends the press taken
        // over from the combo.
        FPressedInCombo = false;
        break;
    default:
        break;
    }
    TCustomListBox::WndProc(Message);
}

void TovBarDropDownListBox::MouseMove(TShiftState Shift, int X, int Y) {
    const RECT client = ClientRect();
    const bool inside = X >= client.left && X < client.right && Y >= client.top && Y < client.bottom;
    if (FPressedInCombo && GetCapture() == Handle() && inside) {
        // The press that opened the list goes on as a press inside it.
        FPressedInCombo = false;
        // The flag is cleared first, so the coming WM_LBUTTONUP is no longer swallowed in WndProc
        // but goes on to the base class as an ordinary release.
        TCustomListBox::MouseDown(mbLeft, Shift, X, Y);
    }
    TCustomListBox::MouseMove(Shift, X, Y);
    // The entry under the pointer is the selected one.
    const int index = ItemAtPos(POINT{X, Y}, true);
    // Setting the index only when it changes avoids needless selection work on each move; a
    // pointer outside the entries keeps the last selection.
    if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

void TovBarDropDownListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomListBox::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) Choose();
}

void TovBarDropDownListBox::Choose() {
    // Index, combo and bar are taken into locals up front because closing may end the objects
    // involved. After combo->CloseUp no member of this list is used, and the weak links are asked
    // again before each use; keep it so when adding steps.
    const int index = ItemIndex();
    TWeakLink<TovBarCustomCombo> combo = FCombo;
    if (combo.Get() == nullptr) return;
    TovBarItemLink* active = combo->GetActiveItemLink();
    TovBarItemLink* link = active != nullptr ? active->GetSourceItemLink() : nullptr;
    TCustomovBarControl* bar = BarShowing(combo.Get());
    TWeakLink<TCustomovBarControl> barLink(bar);
    if (GetCapture() == Handle()) ReleaseCapture();
    SetVisible(false);
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    combo->CloseUp();
    if (link != nullptr && combo.Get() != nullptr) link->MarkAsRecentlyUsed(true);
    if (TCustomovBarControl* showing = barLink.Get()) showing->CloseUp(bcrItemClick);
    // Nothing chosen: the combo keeps its entry.
    if (index >= 0 && combo.Get() != nullptr) combo->SetItemIndex(index);
}

void TovBarDropDownListBox::KeyDown(WORD& Key, TShiftState Shift) {
    // Keys start from the first entry in view, not from the list's first.
    if (ItemIndex() < 0 && Count() > 0) SetItemIndex(TopIndex());
    TCustomListBox::KeyDown(Key, Shift);
}

void TovBarDropDownListBox::SelectionChangedByUser() {
    TCustomListBox::SelectionChangedByUser();
    if (OnPreview) OnPreview(ItemIndex());
}

void TovBarDropDownListBox::DrawItem(int Index, RECT Rect, TOwnerDrawState State) {
    TovBarCustomCombo* combo = FCombo.Get();
    // Falls back to plain drawing when the combo is gone or its items no longer reach this index.
    if (combo == nullptr || Index < 0 || Index >= combo->Items()->Count()) {
        TCustomListBox::DrawItem(Index, Rect, State);
        return;
    }
    TCanvas* canvas = Canvas();
    canvas->Font()->SetColor(State.Contains(odSelected) ? clHighlightText : Font()->Color());
    TuiCanvas entryCanvas(canvas);
    // The list draws the focus rectangle of its own entry; a second one would wipe it out.
    State.Exclude(odFocused);
    combo->DrawEntry(Painter(), &entryCanvas, Index, TRect(Rect), State);
}
