/*
 * Runs a gallery in two settings: on a toolbar, with its cells in the ribbon and a strip of scroll
 * and drop-down buttons, and in a menu or drop-down window. The parent's kind selects the
 * controller (mouse and keyboard) and the view info (layout and painting); collapsed, the control
 * falls back to the inherited sub-item. Scroll bar and layout feed each other: the bar's position
 * drives the layout, and the layout's offset goes back into the bar. Flags raised around opening,
 * closing and pressing tell the overridden queries what the inherited code is doing.
 */
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryFilterMenu.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/itemcontrols/BarHintViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/gallery/DropDownGallery.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryController.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/GalleryStrings.h"
#include "ui/ribbon/gallery/InRibbonGalleryViewInfo.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

const TovBarItemControlClass ovRibbonGalleryControlClass{"TovRibbonGalleryControl",
                                                         &ovMakeItemControl<TovRibbonGalleryControl>};

TovRibbonGalleryControl::TovRibbonGalleryControl(TovBarItemLink* ALink) : TovBarSubItemControl(ALink) {
    // Chosen once by the parent's kind. A parent that is neither a toolbar nor a submenu ends the
    // construction with an exception.
    FController = CreateController();
    FScrollBar = std::make_unique<TovRibbonGalleryScrollBar>(this);
    // Stays hidden until UpdateScrollBar has found a window to hold it, its bounds and a need for
    // it.
    FScrollBar->SetVisible(false);
    FScrollBar->SetSmallChange(3);
    FScrollBar->OnDropDown = TNotifyEvent(this, &TovRibbonGalleryControl::ScrollBarDropDown);
    FScrollBar->OnScroll = TScrollEvent(this, &TovRibbonGalleryControl::ScrollBarScroll);
    FScrollBar->OnMouseMove = TMouseMoveEvent(this, &TovRibbonGalleryControl::ScrollBarMouseMove);
}

TovRibbonGalleryControl::~TovRibbonGalleryControl() {
    // Announced first, while the scroll bar and the controller still exist. The scroll bar goes
    // next, because its events point at methods of this object.
    ovGalleryControlGoes(this);
    FScrollBar.reset();
    FController.reset();
}

TovCustomRibbonGalleryItem* TovRibbonGalleryControl::GalleryItem() const {
    return dynamic_cast<TovCustomRibbonGalleryItem*>(Item());
}

TovRibbonGalleryControlViewInfo* TovRibbonGalleryControl::GalleryViewInfo() const {
    // The cast is unchecked and relies on CreateViewInfo making only gallery view infos. The
    // result can be null, which is why many callers test it.
    return static_cast<TovRibbonGalleryControlViewInfo*>(ViewInfo());
}

void TovRibbonGalleryControl::CheckParentKind() const {
    IovBarControl* parent = Parent();
    // No parent is accepted here and then counts as not on a toolbar, so the menu classes are
    // chosen.
    if (parent == nullptr) return;
    if (parent->Kind() != bckToolbar && parent->Kind() != bckSubMenu)
        throw EovException(uiGetResourceString(ovSGALLERY_INVALIDPARENTKIND));
}

bool TovRibbonGalleryControl::IsOnToolbarBar() const {
    return Parent() != nullptr && Parent()->Kind() == bckToolbar;
}

std::unique_ptr<TovRibbonGalleryController> TovRibbonGalleryControl::CreateController() {
    CheckParentKind();
    if (IsOnToolbarBar()) return std::make_unique<TovRibbonGalleryController>(this);
    return std::make_unique<TovRibbonOnSubmenuGalleryController>(this);
}

std::unique_ptr<TovBarItemControlViewInfo> TovRibbonGalleryControl::CreateViewInfo() {
    CheckParentKind();
    // The same test as in CreateController, so the controller and the view info belong to the same
    // setting.
    if (IsOnToolbarBar()) return std::make_unique<TovInRibbonGalleryControlViewInfo>(this);
    return std::make_unique<TovRibbonOnMenuGalleryControlViewInfo>(this);
}

// ---- Place and state

bool TovRibbonGalleryControl::CanDrawGallery() const {
    // On a toolbar only a skinned painter can draw the cells. With another one IsCollapsed answers
    // true and DoPaint draws a placeholder; in a menu the kind of painter does not matter.
    if (ParentBar() == nullptr) return false;
    return !IsOnToolbarBar() || dynamic_cast<TovBarSkinnedPainter*>(GetPainter()) != nullptr;
}

bool TovRibbonGalleryControl::IsCollapsed() const {
    // The order of the tests decides: a gallery that cannot be drawn, or that its bar shows at a
    // level other than the default, is collapsed even after SetCollapsed(false). The forced value
    // comes next, and the view's own answer counts only if none was set.
    if (!CanDrawGallery()) return true;
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    if (view != nullptr &&
        ParentBar()->GetItemControlViewLevel(const_cast<TovRibbonGalleryControl*>(this)) != ivlDefault)
        return true;
    if (FForcedCollapsedAssigned) return FForcedCollapsed;
    return view != nullptr && view->IsCollapsed();
}

void TovRibbonGalleryControl::SetCollapsed(bool AValue) {
    // Forcing false differs from not forcing at all, hence the second flag: it keeps the view's
    // own answer from being used.
    FForcedCollapsed = AValue;
    FForcedCollapsedAssigned = true;
}

TovBarPainter* TovRibbonGalleryControl::GetGalleryBarPainter() const {
    return CanDrawGallery() ? GetPainter() : nullptr;
}

bool TovRibbonGalleryControl::CanScrollUp() const {
    return GalleryViewInfo() != nullptr && GalleryViewInfo()->CanScrollUp();
}

bool TovRibbonGalleryControl::CanScrollDown() const {
    return GalleryViewInfo() != nullptr && GalleryViewInfo()->CanScrollDown();
}

bool TovRibbonGalleryControl::IsKeyboardSelected() const {
    return ParentBar() != nullptr && ParentBar()->SelectedControl() == this && !SelectedByMouse();
}

void TovRibbonGalleryControl::DropKeyboardSelection() {
    if (ParentBar() != nullptr && ParentBar()->SelectedControl() == this) ParentBar()->ClearSelection();
}

// ---- Sizes

int TovRibbonGalleryControl::GetColumnCount() const {
    // In the ribbon the number of columns is a result of the layout; elsewhere it is the value set
    // in the options.
    if (auto* ribbon = dynamic_cast<TovInRibbonGalleryControlViewInfo*>(GalleryViewInfo()))
        return ribbon->LayoutColumnCount();
    return GalleryItem()->GalleryOptions()->ColumnCount();
}

int TovRibbonGalleryControl::GetShownGroupCount() const {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    int count = 0;
    for (int i = 0; i < gallery->GalleryGroups()->Count(); ++i)
        if (gallery->IsGroupVisible(i, false)) ++count;
    return count;
}

// Width of the column count with indents, scroll bar and margins. 240 of cells, indents of 2 each,
// a 17 wide bar and margins of 3 each give 2 + 17 + 2 + 240 = 261, then 267. Without a view or a
// visible group the width is 100; if the measuring finds nothing, 100 plus the margins.
int TovRibbonGalleryControl::GetNaturalWidth() const {
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    int width = 100;
    if (view != nullptr && GetShownGroupCount() > 0) {
        // The column width below builds on the shared item size, so that is brought up to date
        // first.
        view->CalculateSharedItemSize();
        bool empty = false;
        const int w = view->GetWidthForColumnCount(GetColumnCount(), empty);
        const TRect margins = view->GetMargins();
        const int scrollBar = IsScrollBarShown() ? view->GetScrollBarWidth() : 0;
        width = (w == 0 || empty) ? 100 : view->GetLeftIndent() + scrollBar + view->GetRightIndent() + w;
        width += std::max(0, margins.left) + std::max(0, margins.right);
    }
    int border = 1;
    if (TovBarPainter* painter = GetPainter()) border = painter->SubMenuControlBorderWidth();
    const int screen = Screen() != nullptr ? Screen()->Width() : GetSystemMetrics(SM_CXSCREEN);
    // Leaves room for both menu borders: a screen of 1920 with a border of 2 limits the width to
    // 1916.
    return std::min(width, screen - 2 * border);
}

// Room for one row: the tallest header plus the tallest cell, looked up separately, so they may
// come from different groups. Headers of 20 and 0 with cells of 40 and 64 give 84.
int TovRibbonGalleryControl::GetNaturalHeight() const {
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    if (view == nullptr || groups->Count() == 0) return 0;
    const int width = GetVisibleWidth();
    int header = 0;
    int cell = 0;
    for (int i = 0; i < groups->Count(); ++i) {
        if (!gallery->IsGroupVisible(i, false)) continue;
        bool created = false;
        TovRibbonGalleryGroupViewInfo* group = GetGalleryGroupViewInfo(groups, view, i, created);
        if (group == nullptr) continue;
        header = std::max(header, group->Header()->GetHeight(width, true));
        // The row height includes the gap to the next row, which a single row does not need.
        cell = std::max(cell, group->GetRowHeight() - group->GetSpaceBetweenItems(false));
        // A group view info made just for this measurement is deleted here; one that was already
        // there is not ours to free.
        if (created) delete group;
        // With equal item sizes the first measured group stands for the rest.
        if (gallery->GalleryOptions()->EqualItemSizeInAllGroups()) break;
    }
    return header + cell;
}

int TovRibbonGalleryControl::GetMenuWidth() const {
    return IsCollapsed() ? TovBarSubItemControl::GetMenuWidth() : GetNaturalWidth();
}

int TovRibbonGalleryControl::GetDefaultWidth() const {
    return IsCollapsed() ? TovBarSubItemControl::GetDefaultWidth() : GetNaturalWidth();
}

int TovRibbonGalleryControl::GetMenuHeight() const {
    const int inherited = TovBarSubItemControl::GetMenuHeight();
    if (IsCollapsed()) return inherited;
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    const TRect margins = view->GetMargins();
    // The height depends on the width, so the view is asked with the width the menu will use.
    // Negative margins count as 0, and the result does not fall below the inherited row height.
    return std::max(inherited,
                    view->GetHeight(GetMenuWidth()) + std::max(0, margins.top) + std::max(0, margins.bottom));
}

// ---- Scroll bar

bool TovRibbonGalleryControl::NeedsScrollBar() const {
    // Finding the answer takes measurements, and a measurement may ask about the scroll bar again.
    // The nested question gets false, which ends the recursion.
    if (FScrollBarGuard) return false;
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    if (view == nullptr) return false;
    // Off the ribbon, a gallery with neither a submenu control nor a drop-down window around it
    // shows no scroll bar.
    if (!view->IsInRibbon() && GetSubMenuControl() == nullptr && !IsInDropDownWindow()) return false;
    FScrollBarGuard = true;
    bool result = false;
    try {
        // The toolbar strip also carries the drop-down button, so it shows whether or not there is
        // anything to scroll. A resizable menu gallery keeps its bar too; otherwise the bar
        // depends on the content being taller than the view.
        if (IsCollapsed())
            result = false;
        else if (IsOnToolbarBar())
            result = true;
        else if (GalleryItem()->GalleryOptions()->SubmenuResizing() != gsrNone)
            result = true;
        else
            result = IsScrollBarEnabled();
    } catch (...) {
        // Lowered on an exception as well; left up, it would make later calls answer false for
        // good.
        FScrollBarGuard = false;
        throw;
    }
    FScrollBarGuard = false;
    return result;
}

bool TovRibbonGalleryControl::IsScrollBarShown() const {
    return NeedsScrollBar();
}

bool TovRibbonGalleryControl::IsScrollBarEnabled() const {
    if (!GetEnabled()) return false;
    if (IsOnToolbarBar()) return true;
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    // Strictly smaller: content of 300 in a view of 300 needs no scrolling. During a rebuild the
    // answer is no, whatever the heights.
    return GetVisibleHeight() < view->GetContentHeight(GetVisibleWidth()) && !GalleryItem()->IsRebuilding();
}

int TovRibbonGalleryControl::GetVisibleHeight() const {
    return std::max(0, uiHeightOfRect(GalleryViewInfo()->GetContentRect()));
}

int TovRibbonGalleryControl::GetVisibleWidth() const {
    return std::max(0, uiWidthOfRect(GalleryViewInfo()->GetContentRect()));
}

int TovRibbonGalleryControl::GetMaxScrollPosition() const {
    // Negative when the content fits: 200 of content in a view of 260 gives -60. Callers must
    // limit it themselves.
    return GalleryViewInfo()->GetContentHeight(GetVisibleWidth()) - GetVisibleHeight();
}

void TovRibbonGalleryControl::UpdateScrollBar() {
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    TCustomovBarControl* bar = ParentBar();
    if (view == nullptr || FScrollBar == nullptr) return;
    // Compared on each update, because the bar's window may not exist yet when this control is
    // made, and its handle can change.
    if (bar != nullptr && bar->Handle() != nullptr && FScrollBar->ParentWindow() != bar->Handle())
        FScrollBar->SetParentWindow(bar->Handle());
    const bool needed = NeedsScrollBar() && bar != nullptr && bar->Handle() != nullptr;
    // Bounds come before visibility, so the bar does not appear at its old place first.
    if (needed) FScrollBar->SetBoundsRect(view->GetScrollBarRect());
    FScrollBar->SetVisible(needed);
    if (IsCollapsed()) return;
    const int visible = GetVisibleHeight();
    const int total = view->GetContentHeight(GetVisibleWidth());
    // The range is in pixels with an inclusive end. Content of 500 in a view of 200 gives 0 to 499
    // with a page of 200; by the Windows rule the last reachable position is 499 - 200 + 1 = 300,
    // which equals GetMaxScrollPosition.
    if (visible < total) {
        FScrollBar->SetScrollParams(0, std::max(0, total - 1), view->LayoutOffset(), std::max(0, visible),
                                    false);
        FScrollBar->SetLargeChange(visible >= 2 ? visible : 1);
    } else {
        // Content that fits puts the position back to 0, so the layout that reads it next starts
        // at the top.
        FScrollBar->SetScrollParams(0, 1, 0, 0, false);
        FScrollBar->SetLargeChange(1);
    }
    FScrollBar->SetEnabled(IsScrollBarEnabled());
}

void TovRibbonGalleryControl::ScrollBarScroll(TObject* ASender, TScrollCode ACode, int& APosition) {
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    // In the ribbon, a line step at either end and the closing scEndScroll return here, before any
    // layout or repainting.
    if (FScrollBar->IsInRibbon()) {
        if (ACode == scLineUp && !view->CanScrollUp()) return;
        if (ACode == scLineDown && !view->CanScrollDown()) return;
        if (ACode == scEndScroll) return;
    }
    // Content that fits has no room to scroll: a negative maximum counts as 0.
    APosition = std::clamp(APosition, 0, std::max(0, GetMaxScrollPosition()));
    // The layout comes first, because UpdateScrollBar reads its offset back. The bar thus shows
    // where the layout really stands, even if that is not exactly the position asked for.
    // APosition itself returns the limited value to the caller.
    view->CalculateLayout(APosition, ACode);
    UpdateScrollBar();
    Repaint();
}

void TovRibbonGalleryControl::SetScrollPosition(int APosition) {
    // A disabled bar, or a position already reached, needs no work.
    if (!FScrollBar->Enabled() || FScrollBar->Position() == APosition) return;
    const int old = FScrollBar->Position();
    FScrollBar->SetPosition(APosition);
    int position = APosition;
    // The handler is called by hand to move the content along with the bar. The direction comes
    // from the position saved before the change: 100 to 160 is scLineDown, 100 to 40 is scLineUp.
    ScrollBarScroll(FScrollBar.get(), APosition >= old ? scLineDown : scLineUp, position);
}

void TovRibbonGalleryControl::ScrollBarDropDown(TObject* ASender) {
    TCustomovBarControl* bar = ParentBar();
    if (bar == nullptr) return;
    if (bar->IsCustomizing()) {
        DropDown(true);
        return;
    }
    // The ordinary press path opens the drop-down, as a press on a collapsed gallery would.
    const TRect r = FScrollBar->BoundsRect();
    // The message carries the Shift and Control state, as a real press would. It is sent and not
    // posted, so the bar handles it before this handler returns, while the button can still count
    // as pressed for ControlActivate and IsDropDown.
    WPARAM keys = MK_LBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    SendMessage(bar->Handle(), WM_LBUTTONDOWN, keys, MAKELPARAM(r.left, r.top));
}

void TovRibbonGalleryControl::ScrollBarMouseMove(TObject* ASender, TShiftState AShift, int X, int Y) {
    // The scroll bar is a window of its own, so the bar is told of moves over it, in the bar's
    // coordinates: (5, 3) on a scroll bar at (200, 4) becomes (205, 7).
    if (TCustomovBarControl* bar = ParentBar())
        bar->MouseMove(AShift, X + FScrollBar->Left(), Y + FScrollBar->Top());
}

// ---- Calculation and painting

void TovRibbonGalleryControl::CalcParts() {
    TovBarSubItemControl::CalcParts();
    // Must stand before the layout, which starts from the scroll bar's position: a position reset
    // because the content now fits has to be known by then.
    UpdateScrollBar();
    if (!IsCollapsed()) GalleryViewInfo()->CalculateLayout(FScrollBar->Position(), scPosition);
}

void TovRibbonGalleryControl::EnabledChanged() {
    TovBarSubItemControl::EnabledChanged();
    // The bar's enabled state follows the control's.
    UpdateScrollBar();
}

void TovRibbonGalleryControl::InvalidateRect(const TRect& R) {
    TovBarSubItemControl::InvalidateRect(R);
    // Invalidating the parent's area does not repaint a child window, so the scroll bar is
    // invalidated on its own. HandleAllocated is asked first, so that no window is created just
    // for this.
    if (FScrollBar != nullptr && FScrollBar->HandleAllocated())
        ::InvalidateRect(FScrollBar->Handle(), nullptr, FALSE);
}

void TovRibbonGalleryControl::Repaint() {
    TovBarSubItemControl::Repaint();
    if (FScrollBar != nullptr && FScrollBar->HandleAllocated())
        ::InvalidateRect(FScrollBar->Handle(), nullptr, FALSE);
}

void TovRibbonGalleryControl::CalcDrawParams(bool AFull) {
    TovBarSubItemControl::CalcDrawParams(AFull);
    // An expanded gallery is not drawn like a menu row: it shows no shortcut text and no keyboard
    // selection around the whole control. The canvas is set in either case.
    if (AFull && !IsCollapsed()) {
        TovBarItemControlDrawParams* params = DrawParams();
        params->ShortCut.clear();
        params->PaintType = ParentBar() != nullptr ? ParentBar()->GetPaintType() : params->PaintType;
        params->Enabled = GetEnabled();
        params->SelectedByKey = false;
    }
    DrawParams()->Canvas = GetCanvas();
}

void TovRibbonGalleryControl::GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor,
                                                   TColor& AShadowColor) const {
    if (TovBarPainter* painter = GetPainter())
        painter->GalleryGetTextColors(const_cast<TovRibbonGalleryControl*>(this), AEnabled, ASelected, AFlat,
                                      AColor, AShadowColor);
    else
        TovBarSubItemControl::GetDefaultTextColors(AEnabled, ASelected, AFlat, AColor, AShadowColor);
}

// Finds the text colour of each cell state and leaves it in the view info for painting. The
// inherited colour choice may look at the draw parameters as well as its arguments, so each state
// is written into them for the time of its query.
void TovRibbonGalleryControl::CalculateTextColors() {
    TovRibbonGalleryControlViewInfo* view = GalleryViewInfo();
    TovBarItemControlDrawParams* params = DrawParams();
    const bool enabled = params->Enabled;
    const bool canSelect = params->CanSelect;
    const bool selected = params->DrawSelected;
    const int hot = params->HotPartIndex;
    struct TState {
        TovRibbonGalleryTextColorKind Kind;
        bool Enabled;
        bool Selected;
        bool Hot;
    };
    // Only the normal colour follows the control's enabled state; the other three rows describe
    // fixed states.
    const TState states[] = {{gtcNormal, GetEnabled(), false, false},
                             {gtcHot, true, false, true},
                             {gtcSelected, true, true, false},
                             {gtcDisabled, false, false, false}};
    for (const TState& state : states) {
        params->Enabled = state.Enabled;
        params->CanSelect = state.Enabled;
        params->DrawSelected = state.Selected;
        params->HotPartIndex = state.Hot ? 0 : -1;
        TColor color = clBlack;
        TColor shadow = clNone;
        GetTextColors(state.Enabled, state.Selected, false, color, shadow);
        view->SetTextColor(state.Kind, color);
    }
    // The parameters are put back, because the painting that follows needs the real state and not
    // the last one tried.
    params->Enabled = enabled;
    params->CanSelect = canSelect;
    params->DrawSelected = selected;
    params->HotPartIndex = hot;
}

void TovRibbonGalleryControl::DrawPlaceholder(const TRect& R) {
    TuiCanvas* canvas = GetCanvas();
    canvas->SaveState();
    canvas->Pen()->SetColor(clRed);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWhite);
    canvas->Rectangle(R);
    canvas->MoveTo(R.left, R.top);
    // Right and bottom are exclusive, so the lines are drawn to the last pixel row and column
    // inside.
    canvas->LineTo(R.right, R.bottom - 1);
    canvas->MoveTo(R.right - 1, R.top);
    canvas->LineTo(R.left, R.bottom - 1);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawAlignedText(GetCaption(), R, taCenter, taVerticalCenter, false, true);
    canvas->RestoreState();
}

void TovRibbonGalleryControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    // Runs before the cells are painted, since they take their colours from the view info.
    CalculateTextColors();
    if (!CanDrawGallery()) {
        DrawPlaceholder(GetBoundsRect());
        return;
    }
    if (IsCollapsed()) {
        TovBarSubItemControl::DoPaint(R, APaintType);
        return;
    }
    GalleryViewInfo()->Paint(GetCanvas());
}

// ---- Hints

void TovRibbonGalleryControl::SetHintItem(TovRibbonGalleryGroupItem* AItem, const TRect& ABounds) {
    // The item is a plain pointer, so ForgetGroupItem has to clear it before the item goes.
    FHintItem = AItem;
    FHintBounds = ABounds;
    TCustomovBarControl* bar = ParentBar();
    if (bar == nullptr) return;
    // When the hint is cleared, the bar's hint control is removed only if it is still this one.
    // Another control may have taken over by then, and its hint must stay.
    if (AItem != nullptr)
        bar->SetHintControl(this);
    else if (bar->HintControl() == this)
        bar->SetHintControl(nullptr);
}

std::string TovRibbonGalleryControl::GetHintText() const {
    if (FHintItem == nullptr) return {};
    // An item's own hint wins. Otherwise the hint tells what the cell does not: a cell showing the
    // caption "Blue" with the description "Sea tone" hints "Sea tone", and a cell that hides its
    // caption hints "Blue".
    if (!FHintItem->Hint().empty()) return FHintItem->Hint();
    bool captionShown = false;
    if (TovRibbonGalleryGroupItemViewInfo* cell = GalleryViewInfo()->GetGroupItemViewInfo(FHintItem))
        captionShown = cell->IsCaptionVisible();
    if (captionShown && !FHintItem->Description().empty()) return FHintItem->Description();
    return FHintItem->Caption();
}

bool TovRibbonGalleryControl::CanShowHint(bool& ANeedsRestart, std::string& AHint, std::string& AShortCut) {
    ANeedsRestart = false;
    AHint.clear();
    AShortCut.clear();
    // Over an item its text replaces the hint of the whole control.
    if (FHintItem != nullptr) {
        AHint = GetHintText();
        return true;
    }
    return TovBarSubItemControl::CanShowHint(ANeedsRestart, AHint, AShortCut);
}

std::unique_ptr<TovBarCustomHintViewInfo>
TovRibbonGalleryControl::CreateHintViewInfo(const std::string& AHint, const std::string& AShortCut) {
    return TovBarSubItemControl::CreateHintViewInfo(AHint, AShortCut);
}

void TovRibbonGalleryControl::CalcHintPosition(TPoint& P, const TPoint& ACursorPos, int AHintHeight) {
    TovBarSubItemControl::CalcHintPosition(P, ACursorPos, AHintHeight);
    if (!GalleryViewInfo()->IsInRibbon()) {
        // In a menu the hint hangs 20 pixels below the cursor: (100, 50) gives (100, 70). In the
        // ribbon the inherited height stays and only x moves, to the left edge of the hinted cell.
        P = TPoint{ACursorPos.x, ACursorPos.y + 20};
    } else if (FHintItem != nullptr && ParentBar() != nullptr) {
        P.x = ParentBar()->ClientToScreenPoint(TPoint{FHintBounds.left, FHintBounds.top}).x;
    }
}

// ---- Clicks

bool TovRibbonGalleryControl::CanClick() const {
    // FDroppingDown is up only while DropDown runs, so an opening is not taken for a click on a
    // cell.
    return !IsCollapsed() && !FDroppingDown;
}

bool TovRibbonGalleryControl::CloseMenusOnClick() const {
    if (!IsCollapsed() && !IsOnToolbarBar() && ParentBar() != nullptr) {
        auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(GalleryViewInfo());
        TPoint p{0, 0};
        GetCursorPos(&p);
        ::ScreenToClient(ParentBar()->Handle(), &p);
        // A click on the filter band must leave the menu open. This method is given no position,
        // so the cursor is read and converted to the bar's coordinates.
        if (view != nullptr && view->IsPointInFilterBand(p)) return false;
    }
    return CanClick();
}

void TovRibbonGalleryControl::ControlClick(bool AByMouse) {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    // The in-ribbon gallery that dropped this menu down scrolls to the chosen item afterwards.
    TWeakLink<TovBarItemControl> owner;
    if (!IsCollapsed() && !IsOnToolbarBar())
        if (TovBarSubMenuControl* menu = ParentSubMenu())
            if (TovBarItemControl* ownerControl = menu->GetOwnerItemControl())
                if (ownerControl->ExpandsMenuOnDblClick()) owner = TWeakLink<TovBarItemControl>(ownerControl);
    TovRibbonGalleryGroupItem* clicked = nullptr;
    if (AByMouse) {
        TPoint p{0, 0};
        GetCursorPos(&p);
        if (ParentBar() != nullptr) ::ScreenToClient(ParentBar()->Handle(), &p);
        // A mouse click means the cell under the cursor, a keyboard click the cell the keys have
        // reached. A disabled item is filtered out and leaves null.
        clicked = TovRibbonGalleryController::GetEnabledItem(GalleryViewInfo()->GetGroupItemAtPos(p.x, p.y));
    } else {
        clicked = TovRibbonGalleryController::GetEnabledItem(FController->GetKeyboardHotItem());
    }
    // Set even when null, so that the item of an earlier click does not remain as the clicked one.
    gallery->SetClickedGroupItem(clicked);
    // The inherited click runs application handlers, which can free the gallery item, the owner or
    // this control. That is why the links are weak and only local variables are used after the
    // call.
    TWeakLink<TComponent> galleryAlive(gallery);
    TovBarSubItemControl::ControlClick(AByMouse);
    if (clicked == nullptr || !galleryAlive) return;
    if (owner) {
        auto* ownerGallery = dynamic_cast<TovRibbonGalleryControl*>(owner.Get());
        // The owner is scrolled only if it shows the same gallery and is expanded; collapsed, it
        // has no cells to bring into view.
        if (ownerGallery != nullptr && ownerGallery->GalleryItem() == gallery && !ownerGallery->IsCollapsed())
            ownerGallery->GalleryViewInfo()->ShowGroupItem(clicked);
    }
}

bool TovRibbonGalleryControl::IsDropDownKey(WORD AKey) const {
    // In an expanded menu gallery Enter chooses the hot cell, so it must not count as a key that
    // opens a submenu.
    if (AKey == VK_RETURN && !IsOnToolbarBar() && !IsCollapsed()) return false;
    return TovBarSubItemControl::IsDropDownKey(AKey);
}

// ---- Drop-down

bool TovRibbonGalleryControl::IsDroppedDown() const {
    // On a toolbar GetSubMenuControl gives null for a window opened by another link of the same
    // gallery, so only the link that owns the window counts as dropped down. The window must also
    // be visible.
    TCustomovBarControl* menu = GetSubMenuControl();
    return TovBarSubItemControl::IsDroppedDown() && menu != nullptr && menu->IsVisible();
}

bool TovRibbonGalleryControl::IsDropDown() const {
    if (IsCollapsed()) return true;
    if (!IsOnToolbarBar()) return false;
    // An expanded gallery on a toolbar acts as a drop-down only for the moment: while DropDown
    // runs, while its button is held, or while the bar is being customized. At other times a press
    // belongs to the cells.
    return FDroppingDown || FScrollBar->IsDropDownButtonPressed() ||
           (ParentBar() != nullptr && ParentBar()->IsCustomizing());
}

bool TovRibbonGalleryControl::CanOpenSubMenu() const {
    if (!CanDrawGallery()) return false;
    if (IsCollapsed()) return true;
    if (!IsOnToolbarBar()) return false;
    // FClickOnItems is raised by ControlMouseDown for a press on the cells, which must not open
    // the submenu.
    return (ParentBar() != nullptr && ParentBar()->IsCustomizing()) || !FClickOnItems;
}

void TovRibbonGalleryControl::ControlMouseDown(bool AByMouse) {
    TovBarItemLinks* links = DropDownLinks();
    // A press on a collapsed gallery whose drop-down is open closes it and goes no further; the
    // inherited handling might open it again.
    if (links != nullptr && links->BarControl() != nullptr && IsCollapsed() && IsDroppedDown()) {
        DoCloseUp(true);
        return;
    }
    // Decided before the inherited handler, which may ask CanOpenSubMenu. Cursor and window
    // rectangle are both in screen coordinates. Without a scroll bar window the rectangle stays
    // empty, so the press counts as one on the cells.
    if (AByMouse && !IsCollapsed() && IsOnToolbarBar()) {
        TPoint p{0, 0};
        GetCursorPos(&p);
        TRect r{0, 0, 0, 0};
        if (FScrollBar->HandleAllocated()) GetWindowRect(FScrollBar->Handle(), &r);
        FClickOnItems = !(FScrollBar->Visible() && uiIsPointInRect(r, p));
    }
    TovBarSubItemControl::ControlMouseDown(AByMouse);
    // Holds for this one press only; left up, it would block a later opening by keyboard.
    FClickOnItems = false;
}

void TovRibbonGalleryControl::ControlActivate(bool AImmediately, bool AByMouse) {
    TCustomovBarControl* bar = ParentBar();
    // A press on the cells is a click, never an opening; the drop-down button and the keyboard open it.
    if (bar != nullptr && !bar->IsCustomizing() && AImmediately && AByMouse && !FDroppingDown &&
        !IsCollapsed() && IsOnToolbarBar() && !FScrollBar->IsDropDownButtonPressed())
        return;
    TovBarSubItemControl::ControlActivate(AImmediately, AByMouse);
}

void TovRibbonGalleryControl::DropDown(bool AByMouse) {
    // Selection starts afresh with the opening, so a cell reached earlier by keyboard is dropped
    // first.
    FController->ClearKeyboardHotItem();
    // While the flag is up, IsDropDown answers true, CanClick answers false and ControlActivate
    // lets the opening through. It is lowered on an exception too, or clicks on the cells would
    // stay blocked.
    FDroppingDown = true;
    try {
        TovBarSubItemControl::DropDown(AByMouse);
    } catch (...) {
        FDroppingDown = false;
        throw;
    }
    FDroppingDown = false;
}

void TovRibbonGalleryControl::DoDropDown(bool AByMouse) {
    TovBarSubItemControl::DoDropDown(AByMouse);
    // The opening may not have happened, so tracking starts only if the window really shows.
    if (IsDroppedDown()) FController->SetHotTracking(true);
}

void TovRibbonGalleryControl::DoCloseUp(bool AHasSubMenu) {
    // During the closing GetSubMenuControl skips its owner test, so the inherited code still finds
    // the window it has to close.
    FClosingUp = true;
    try {
        TovBarSubItemControl::DoCloseUp(AHasSubMenu);
    } catch (...) {
        FClosingUp = false;
        throw;
    }
    FClosingUp = false;
}

void TovRibbonGalleryControl::GetSubMenuPosition(TPoint& P, int& AOwnerWidth, int& AOwnerHeight) {
    TCustomovBarControl* bar = ParentBar();
    if (!IsCollapsed() && FScrollBar->IsInRibbon() && bar != nullptr && !bar->IsCustomizing()) {
        // The drop-down covers the in-ribbon gallery.
        const TRect content = GalleryViewInfo()->GetContentRect();
        // One pixel up and to the left of the content: a content corner at (10, 4) gives (9, 3) in
        // the bar. Width 0 and height 1 make the owner area next to nothing, so the window is not
        // moved aside to clear the gallery.
        P = bar->ClientToScreenPoint(TPoint{content.left - 1, content.top - 1});
        AOwnerWidth = 0;
        AOwnerHeight = 1;
    } else {
        TovBarSubItemControl::GetSubMenuPosition(P, AOwnerWidth, AOwnerHeight);
    }
    // The window is told the row after either branch, since it compares its final place with it.
    if (auto* window = dynamic_cast<TovRibbonDropDownGalleryControl*>(GetSubMenuControl()))
        window->SetAnchorTop(P.y);
}

bool TovRibbonGalleryControl::IsInDropDownWindow() const {
    auto* window = dynamic_cast<TovRibbonDropDownGalleryControl*>(ParentBar());
    // The window's own gallery entry and a link to the same gallery among the item's links both
    // pass the first two tests. Only the entry belongs to a different link list, which this last
    // test tells apart.
    return window != nullptr && window->GalleryItem() == GalleryItem() &&
           ItemLink()->Links() != GalleryItem()->ItemLinks();
}

void TovRibbonGalleryControl::CreateSubMenuControl() {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    TovBarItemLinks* links = DropDownLinks();
    // An attached drop-down gallery lends its gallery item to the window too.
    auto* attached = dynamic_cast<TovRibbonDropDownGallery*>(gallery->DropDownGallery());
    if (attached != nullptr && attached->IsGalleryItemValid()) gallery = attached->GalleryItem();
    // Without a link list there is nothing to show and nowhere to record the window.
    if (links == nullptr) return;
    if (auto* window = dynamic_cast<TovRibbonDropDownGalleryControl*>(links->BarControl())) {
        if (!window->IsReleased()) {
            // Another link of the same gallery has the window open: it serves this one too.
            if (TovBarPainter* painter = GetPainter()) window->SetPainter(painter);
            return;
        }
        // The window of the last opening is closed and waits to be freed: it goes now, before the new
        // one shows the links (its gallery control would take the new window for its own drop-down).
        delete window;
    }
    // The links keep one bar control at a time, so any other kind is freed before the new window
    // takes its place.
    if (links->BarControl() != nullptr) links->FreeBarControl();
    // A window of its own for each opening: no scroll position or size carries over.
    auto* window = new TovRibbonDropDownGalleryControl(GetBarManager());
    window->SetFreeOnClose(true);
    window->SetGalleryItem(gallery);
    if (TovBarPainter* painter = GetPainter()) window->SetPainter(painter);
    window->SetItemLinks(links);
    // The connection runs both ways: the window shows the links, and GetSubMenuControl finds the
    // window through them.
    links->SetBarControl(window);
}

void TovRibbonGalleryControl::InitSubMenuControl() {
    // The new window does not yet have to name this control as its owner, so GetSubMenuControl
    // skips that test while the flag is up.
    FCreatingSubMenu = true;
    try {
        TovBarSubItemControl::InitSubMenuControl();
    } catch (...) {
        FCreatingSubMenu = false;
        throw;
    }
    FCreatingSubMenu = false;
}

TovBarItemLinks* TovRibbonGalleryControl::DropDownLinks() const {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    auto* attached = dynamic_cast<TovRibbonDropDownGallery*>(gallery->DropDownGallery());
    // An attached drop-down gallery with a valid gallery item supplies its own links. Creating and
    // finding the window both go through here, so they meet the same list.
    if (attached != nullptr && attached->IsGalleryItemValid()) return attached->ItemLinks();
    return gallery->ItemLinks();
}

TCustomovBarControl* TovRibbonGalleryControl::GetSubMenuControl() const {
    TovBarItemLinks* links = DropDownLinks();
    TCustomovBarControl* menu =
        links != nullptr ? dynamic_cast<TCustomovBarControl*>(links->BarControl()) : nullptr;
    // In a menu, and while a window is being set up or closed, the window is returned without
    // asking for its owner.
    if (menu == nullptr || !IsOnToolbarBar() || FCreatingSubMenu || FClosingUp) return menu;
    // Another link of the same gallery may own the open window.
    auto* subMenu = dynamic_cast<TovBarSubMenuControl*>(menu);
    return subMenu != nullptr && subMenu->GetOwnerItemControl() == this ? menu : nullptr;
}

// ---- Mouse

void TovRibbonGalleryControl::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TovBarSubItemControl::MouseDown(AButton, AShift, X, Y);
    // The controller works on cells, which a collapsed gallery does not show, so it gets the mouse
    // only when expanded. The state is asked after the inherited handler, which may have changed
    // it.
    if (!IsCollapsed()) FController->MouseDown(AButton, AShift, X, Y);
}

void TovRibbonGalleryControl::MouseMove(TShiftState AShift, int X, int Y) {
    TovBarSubItemControl::MouseMove(AShift, X, Y);
    if (!IsCollapsed()) FController->MouseMove(AShift, X, Y);
}

void TovRibbonGalleryControl::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TovBarSubItemControl::MouseUp(AButton, AShift, X, Y);
    if (!IsCollapsed()) FController->MouseUp(AButton, AShift, X, Y);
}

void TovRibbonGalleryControl::MouseLeave() {
    TovBarSubItemControl::MouseLeave();
    // Lets the controller learn that the mouse has gone, in the same order as the other mouse
    // methods.
    if (!IsCollapsed()) FController->MouseLeave();
}

// ---- What the gallery item asks

void TovRibbonGalleryControl::ResetLayout() {
    // Only drops the group view infos; nothing is laid out or repainted from here.
    if (GalleryViewInfo() != nullptr) GalleryViewInfo()->ClearGroups();
}

void TovRibbonGalleryControl::RepaintFilterBand() {
    // The in-ribbon view has no filter band, so the cast fails there and nothing is painted.
    if (auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(GalleryViewInfo()))
        if (GalleryItem()->IsFilterBandVisible()) view->PaintFilterBand();
}

// To be called before an item is freed: the hint, the controller, the view and a pending scroll to
// the item can each hold a plain pointer to it. The hint goes through SetHintItem, so that the bar
// drops its hint control too.
void TovRibbonGalleryControl::ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) {
    if (FHintItem == AItem) SetHintItem(nullptr, TRect{0, 0, 0, 0});
    FController->ForgetGroupItem(AItem);
    if (TovRibbonGalleryControlViewInfo* view = GalleryViewInfo()) {
        view->ForgetGroupItem(AItem);
        if (auto* ribbon = dynamic_cast<TovInRibbonGalleryControlViewInfo*>(view))
            ribbon->ForgetPendingShowItem(AItem);
    }
}

int GetGalleryMouseWheelStep(TovRibbonGalleryControl* AControl) {
    TovCustomRibbonGalleryItem* gallery = AControl->GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    int sum = 0;
    int count = 0;
    for (int i = 0; i < groups->Count(); ++i) {
        bool created = false;
        TovRibbonGalleryGroupViewInfo* group =
            GetGalleryGroupViewInfo(groups, AControl->GalleryViewInfo(), i, created);
        if (group == nullptr) continue;
        sum += group->GetRowHeight();
        ++count;
        if (created) delete group;
    }
    // Three average rows in pixels: row heights of 40 and 60 give 100 * 3 / 2 = 150. MulDiv works
    // with a 64-bit product and rounds to the nearest value, so 40 and 41 give 122 and not 121.
    // With no group measured the step is 0, which also avoids the division by zero.
    return count == 0 ? 0 : MulDiv(sum, 3, count);
}
