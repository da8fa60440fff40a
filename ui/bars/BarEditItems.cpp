/*
 * Implements bar items that hold a text: plain edits, and combos with a drop-down window. Text
 * changes end in the base SetText, which repaints the links and raises OnChange, while GetCurText
 * and SetCurText work on the active link's window control if there is one. The base combo places,
 * shows and hides a window supplied by an event handler; the custom combo falls back to its own
 * list box, which it fills anew at each drop-down. Its item index and text are kept in step from
 * both sides, so the index is set before the text is announced.
 */
#include "ui/bars/BarEditItems.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/combos/BarDropDownListBox.h"
#include "ui/bars/itemcontrols/ComboControls.h"
#include "ui/bars/itemcontrols/EditControls.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"

#include <algorithm>

// While this is null, rotated links get no control class from GetControlClass.
const TovBarItemControlClass* TovBarWindowItem::RotatedControlClass = nullptr;

// ---- TovBarWindowItem

void TovBarWindowItem::SetText(const std::string& AValue) {
    // Equal text ends here, which also stops an OnChange handler that writes the same text back
    // from recursing.
    if (FText == AValue) return;
    FText = AValue;
    InvalidateLinks();
    Change();
    // The links are invalidated again because an OnChange handler may have altered what they show.
    InvalidateLinks();
}

void TovBarWindowItem::Change() {
    if (!IsItemLoading()) OnChange(this);
}

// The text as it stands in the active control, which can differ from the stored FText while the
// user is typing.
std::string TovBarWindowItem::GetCurText() const {
    if (TovBarItemLink* link = GetActiveItemLink())
        if (link->Control() && link->Control()->IsWinControl()) return link->Control()->Text();
    return GetText();
}

// With a window control active only that control's text is set here; FText stays and Change isn't
// called from this method.
void TovBarWindowItem::SetCurText(const std::string& AValue) {
    if (TovBarItemLink* link = GetActiveItemLink())
        if (link->Control() && link->Control()->IsWinControl()) {
            link->Control()->SetText(AValue);
            return;
        }
    SetText(AValue);
}

const TovBarItemControlClass* TovBarWindowItem::GetControlClass(bool ARotated) const {
    if (ARotated) return RotatedControlClass;
    return TovBarItem::GetControlClass(false);
}

// ---- Edits

TovCustomBarEdit::TovCustomBarEdit(TComponent* AOwner) : TovBarWindowItem(AOwner) {
    SetWidth(100);
}

// On a toolbar, an edit without a caption offers nothing to click apart from the edit itself. A
// null link, or one whose links belong to something other than a TovBar, counts as not on a
// toolbar.
bool TovCustomBarEdit::CanClick(TovBarItemLink* ALink) const {
    if (!TovBarWindowItem::CanClick(ALink)) return false;
    const bool onToolbar =
        ALink != nullptr && dynamic_cast<TovBar*>(ALink->Links()->OwnerObject()) != nullptr;
    return ShowCaption() || !onToolbar;
}

void TovBarEdit::SetMaxLength(int AValue) {
    if (AValue < 0) AValue = 0;
    if (FMaxLength == AValue) return;
    FMaxLength = AValue;
    // Controls that already exist are told one by one; links without a control are skipped.
    for (int i = 0; i < LinkCount(); ++i)
        if (TovBarItemControl* control = Links(i)->Control()) control->MaxLengthChanged();
}

// ---- TCustomovBarCombo

void TCustomovBarCombo::CorrectDropDownPos(int& X, int& Y, SIZE AWindowSize, const RECT& ALinkRect,
                                           bool ASideways) const {
    // X and Y come in as the corner where the window opens, below the link or, with ASideways, to
    // its right, and go out moved to fit the monitor's work area.
    const int W = AWindowSize.cx, H = AWindowSize.cy;
    const int Lw = ALinkRect.right - ALinkRect.left, Lh = ALinkRect.bottom - ALinkRect.top;
    RECT A{0, 0, 0, 0};
    if (Screen() != nullptr)
        if (TMonitor* monitor = Screen()->MonitorFromPoint(POINT{X, Y})) A = monitor->WorkareaRect();
    if (ASideways) {
        // Flips to the left side only if the right is too narrow and the left has more room. With
        // a work area from 0 to 1920, X 1800, W 300 and Lw 100, 120 pixels are free on the right
        // and 1700 on the left, so X becomes 1400.
        if (A.right < X + W && A.right - X < X - Lw - A.left) X = X - W - Lw;
        Y = std::min(Y, static_cast<int>(A.bottom) - H);
    } else {
        X = std::min(X, static_cast<int>(A.right) - W);
        // The same test upwards: with a work area from 0 to 1000, Y 900, H 200 and Lh 20, the
        // window moves to 680 and ends where the link begins.
        if (A.bottom < Y + H && A.bottom - Y < Y - Lh - A.top) Y = Y - Lh - H;
    }
    // Applied last, so a window larger than the work area keeps its left and top edges visible.
    X = std::max(X, static_cast<int>(A.left));
    Y = std::max(Y, static_cast<int>(A.top));
}

// True passes the key to the drop-down window. The handler receives the default answer by
// reference and can overrule it.
bool TCustomovBarCombo::CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) {
    bool result = AKey != VK_TAB && AKey != VK_RETURN && AKey != VK_ESCAPE;
    OnCheckKeyForDropDownWindow(this, AKey, result, AShift);
    return result;
}

HWND TCustomovBarCombo::GetDropDownWindow() {
    HWND window = nullptr;
    OnGetDropDownWindow(this, window);
    return window;
}

// OnDropDown comes before the window is asked for and measured, so a handler can still fill or
// size it.
void TCustomovBarCombo::DropDown(int X, int Y) {
    OnDropDown(this);
    HWND window = GetDropDownWindow();
    if (window == nullptr) return;
    RECT bounds{};
    GetWindowRect(window, &bounds);
    TovBarItemLink* link = GetActiveItemLink();
    IovBarControl* parent = link ? link->LinksBarControl() : nullptr;
    // Sub-menus and bars docked left or right stack their items vertically, so the window opens
    // beside the link instead of covering its neighbours.
    const bool sideways =
        parent != nullptr && (parent->Kind() == bckSubMenu || parent->DockingStyle() == dsLeft ||
                              parent->DockingStyle() == dsRight);
    CorrectDropDownPos(X, Y, SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top},
                       link ? link->ItemRect : RECT{}, sideways);
    // Moved first and shown second, so the window doesn't appear at its old place. Neither call
    // activates it, which leaves the keyboard focus where it was.
    SetWindowPos(window, nullptr, X, Y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
}

void TCustomovBarCombo::CloseUp() {
    // The window is only hidden, so the next drop-down can use it again.
    if (HWND window = GetDropDownWindow()) ShowWindow(window, SW_HIDE);
    OnCloseUp(this);
}

// Gives a drop-down window the font and colours of the edit it belongs to; does nothing unless the
// active link has an edit control.
void TCustomovBarCombo::ApplyEditStyleToWindow(TWinControl* AControl) {
    TovBarItemLink* link = GetActiveItemLink();
    auto* edit = link != nullptr ? dynamic_cast<TovBarCustomEditControl*>(link->Control()) : nullptr;
    if (AControl == nullptr || edit == nullptr) return;
    const LOGFONT font = edit->EditLogFont();
    // The font adopts the handle (and frees it).
    if (font.lfFaceName[0] != '\0') AControl->Font()->SetHandle(CreateFontIndirect(&font));
    // These values stand wherever GetEditColors leaves them unchanged.
    TColor text = clWindowText, back = clWindow;
    edit->GetEditColors(text, back);
    AControl->Font()->SetColor(text);
    AControl->SetColor(back);
}

// ---- TovBarCustomCombo

TovBarCustomCombo::TovBarCustomCombo(TComponent* AOwner)
    : TCustomovBarCombo(AOwner), FItems(new TStringList) {
    FItems->OnChange = TNotifyEvent(this, &TovBarCustomCombo::ItemsChanged);
}

TovBarCustomCombo::~TovBarCustomCombo() {
    // The list box was made with a pointer to this combo and calls back into it, so it goes while
    // the combo is still whole. The strings are unhooked before their deletion so that
    // ItemsChanged can't run on a half-destroyed combo.
    FDropDownList.reset();
    FItems->OnChange = nullptr;
    delete FItems;
}

// An OnDrawItem handler replaces all drawing; next comes the painter set by DrawEntry, and without
// either a plain text is drawn.
void TovBarCustomCombo::DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) {
    if (OnDrawItem) {
        OnDrawItem(this, ACanvas, AIndex, R, AState);
        return;
    }
    // An index outside the list, such as -1 for text that matches no entry, draws the item's own
    // text.
    const std::string text = AIndex >= 0 && AIndex < FItems->Count() ? FItems->Strings(AIndex) : GetText();
    if (FDrawingPainter != nullptr) {
        FDrawingPainter->ComboDrawListItem(ACanvas, text, AState.Contains(odComboBoxEdit), R);
        return;
    }
    ACanvas->FillRect(R);
    // A clear brush keeps the text from painting its own background; the solid style is put back
    // for whoever draws next on this canvas.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(text, TRect{R.left + 2, R.top, R.right, R.bottom}, uiTextSingleLine | uiTextVCentre);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TovBarCustomCombo::DrawEntry(TovBarPainter* APainter, TuiCanvas* ACanvas, int AIndex, const TRect& R,
                                  TOwnerDrawState AState) {
    // DrawItem has no painter parameter, so it is passed through the field. The previous value is
    // restored, which keeps nested calls right.
    TovBarPainter* previous = FDrawingPainter;
    FDrawingPainter = APainter;
    DrawItem(ACanvas, AIndex, R, AState);
    FDrawingPainter = previous;
}

// A window from the event handler takes precedence. Otherwise the combo's own list box is created
// on first use and kept until the combo is destroyed.
HWND TovBarCustomCombo::GetDropDownWindow() {
    if (HWND window = TCustomovBarCombo::GetDropDownWindow()) return window;
    if (!FDropDownList) {
        FDropDownList = std::make_unique<TovBarDropDownListBox>(this);
        FDropDownList->OnPreview = [this](int AIndex) { PreviewEntry(AIndex); };
    }
    FDropDownList->HandleNeeded();
    return FDropDownList->Handle();
}

void TovBarCustomCombo::DropDown(int X, int Y) {
    if (!OnGetDropDownWindow) {
        // Called only to make sure that FDropDownList exists.
        GetDropDownWindow();
        TovBarDropDownListBox* list = FDropDownList.get();
        list->SetStyle(lbOwnerDrawFixed);
        ApplyEditStyleToWindow(list);
        // Refilled at every drop-down, so entries changed since the last one are picked up.
        list->Items()->Clear();
        for (int i = 0; i < FItems->Count(); ++i)
            list->Items()->Add(FItems->Strings(i));
        int height = 0;
        // A fixed owner-drawn list has one height for all rows, so the first entry's height serves
        // for every one.
        if (FItems->Count() > 0) MeasureItem(0, height);
        if (height > 0) list->SetItemHeight(height);
        TovBarItemLink* link = GetActiveItemLink();
        const int linkWidth = link != nullptr ? link->ItemRect.right - link->ItemRect.left : Width();
        // The list starts at the entry the focused control shows, which arrows may have moved.
        auto* control = link != nullptr ? dynamic_cast<TovBarComboControl*>(link->Control()) : nullptr;
        const int shown = control != nullptr && control->Focused() ? control->LocalItemIndex() : FItemIndex;
        // Bounds are set before the base DropDown, which reads the window's size to place it.
        list->SetBounds(0, 0, DropDownListWidth(linkWidth), DropDownListHeight(list->BorderSize()));
        list->SetItemIndex(shown);
        if (shown >= 0) list->MakeVisible(shown);
    }
    TCustomovBarCombo::DropDown(X, Y);
    // Placed and shown as a window: now shown as a control too, so that its scroll bars show.
    if (!OnGetDropDownWindow && FDropDownList) FDropDownList->ShownAsWindow();
}

// Moves only the control's local index; FItemIndex and the item's text stay as they are and
// OnChange isn't raised here.
void TovBarCustomCombo::PreviewEntry(int AIndex) {
    TovBarItemLink* link = GetActiveItemLink();
    if (auto* control = link != nullptr ? dynamic_cast<TovBarComboControl*>(link->Control()) : nullptr)
        control->SetLocalItemIndex(AIndex);
}

// Any index outside the list counts as -1, no entry. FItemIndex is set before SetText so that a
// repeated entry keeps its place: in A, B, A, choosing 2 stays 2, where a lookup by text would
// give 0.
void TovBarCustomCombo::SetItemIndex(int AValue) {
    if (AValue < 0 || AValue >= FItems->Count()) AValue = -1;
    if (FItemIndex == AValue) return;
    FItemIndex = AValue;
    const std::string text = AValue >= 0 ? FItems->Strings(AValue) : std::string();
    if (text != FText) {
        SetText(text);
        return;
    }
    // The text is the same but the index has moved, and SetText would return without announcing
    // it, so that is done here.
    InvalidateLinks();
    Change();
    InvalidateLinks();
}

void TovBarCustomCombo::SetText(const std::string& AValue) {
    // The index is looked up only if its entry no longer matches, and before the base call, so
    // OnChange handlers already see the new index. Text not in the list gives -1 and is kept as
    // free text.
    if (FItemIndex == -1 || FItems->Strings(FItemIndex) != AValue) FItemIndex = FItems->IndexOf(AValue);
    TCustomovBarCombo::SetText(AValue);
}

void TovBarCustomCombo::SetSorted(bool AValue) {
    if (FSorted == AValue) return;
    FSorted = AValue;
    FItems->SetSorted(AValue);
    // Sorting moves the entries, so the index is found again by text. Free text has index -1
    // before and after, and is left alone.
    SetItemIndex(FItems->IndexOf(FText));
}

// Keeps the selection on its text when entries shift: with B chosen in A, B, C, inserting X at the
// front moves the index from 1 to 2. If B is deleted, no exact match is left and SetItemIndex(-1)
// clears the text.
void TovBarCustomCombo::ItemsChanged(TObject*) {
    if (FItemIndex < 0) return;
    if (FItemIndex < FItems->Count() && FItems->Strings(FItemIndex) == FText) return;
    int exact = -1;
    for (int i = 0; i < FItems->Count() && exact < 0; ++i)
        if (FItems->Strings(i) == FText) exact = i;
    SetItemIndex(exact);
}

// Replaces the base rule without raising its event: only the plain arrow and page keys go to the
// list, and other keys stay with the edit.
bool TovBarCustomCombo::CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) {
    return AShift.empty() && (AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_UP || AKey == VK_DOWN);
}

// Finds the entry sharing the longest beginning with AText, ignoring case; the first one wins a
// tie, and -1 means not even one character fits. For "cam" in Arial, Calibri, Cambria, Calibri
// raises the length to 2 and Cambria to 3, so 2 is returned.
int TovBarCustomCombo::BestPrefixMatch(const std::string& AText) const {
    const std::string text = AnsiUpperCase(AText);
    int result = -1;
    std::size_t length = 0; // the best prefix length so far
    for (int i = 0; i < FItems->Count(); ++i) {
        const std::string item = AnsiUpperCase(FItems->Strings(i));
        if (item.compare(0, length, text, 0, length) != 0 || item.size() < length) continue;
        // The item shares the best prefix: each further common character makes it the result.
        while (length < text.size() && length < item.size() && item[length] == text[length]) {
            ++length;
            result = i;
        }
        // The whole text is matched and no later entry can do better.
        if (length == text.size() && result == i) return i;
    }
    return result;
}

int TovBarCustomCombo::TextHeight(const std::string& AText) const {
    // A one-pixel bitmap supplies a canvas to measure on, so no window is needed; the manager's
    // font is used if there is a manager.
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    if (FBarManager) bitmap.Canvas()->Font()->Assign(FBarManager->Font());
    return bitmap.Canvas()->TextHeight(AText);
}

int TovBarCustomCombo::TextWidth(const std::string& AText) const {
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    if (FBarManager) bitmap.Canvas()->Font()->Assign(FBarManager->Font());
    return bitmap.Canvas()->TextWidth(AText);
}

void TovBarCustomCombo::MeasureItem(int AIndex, int& AHeight) {
    // A positive ItemHeight takes precedence over the font's height, and the handler has the last
    // word through the reference.
    AHeight = ItemHeight > 0 ? ItemHeight : TextHeight("Wg");
    OnMeasureItem(this, AIndex, AHeight);
}

void TovBarCustomCombo::MeasureItemWidth(int AIndex, int& AWidth) {
    // The 2 equals the left inset DrawItem gives plain text. AIndex must be a valid entry, as it
    // isn't checked here.
    AWidth = TextWidth(FItems->Strings(AIndex)) + 2;
}

// Adds up the rows shown without scrolling, measuring each: 3 entries of 16 pixels with
// DropDownCount 8 and a border of 1 give 50. An empty list is only its borders high.
int TovBarCustomCombo::DropDownListHeight(int ABorderSize) {
    int height = 2 * ABorderSize;
    const int rows = std::min(FItems->Count(), DropDownCount);
    for (int i = 0; i < rows; ++i) {
        int row = 0;
        MeasureItem(i, row);
        height += row;
    }
    return height;
}

int TovBarCustomCombo::DropDownListWidth(int ALinkWidth) {
    const bool scrolls = FItems->Count() > DropDownCount;
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    int width = DropDownWidth;
    if (width <= 0) {
        // The 4 and the scroll bar are taken off here and added back at the end, so the list is at
        // least as wide as the link. With a link of 120 and a scroll bar of 17 it starts from 99:
        // a widest entry of 90 gives 120, one of 150 gives 171.
        width = ALinkWidth - 4 - (scrolls ? scrollBar : 0);
        for (int i = 0; i < FItems->Count(); ++i) {
            int itemWidth = 0;
            MeasureItemWidth(i, itemWidth);
            width = std::max(width, itemWidth);
        }
    }
    return width + 4 + (scrolls ? scrollBar : 0);
}
