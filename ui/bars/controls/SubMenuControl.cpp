/*
 * Answers geometry, brush and detach questions for a drop-down menu and registers the function
 * that makes one. Sizes grow outward from FClientRect: GetBorders adds the painter's border and
 * the detach caption area, and the window rectangle, client offset and top offset follow from it.
 * GetVisibleItemsRect goes inward instead, by the painter's offsets and the side band. The painter
 * decides most measures, and each use of it allows for there being none. The detach answers depend
 * on the item that opened the menu, which may already be gone.
 */
#include "ui/bars/controls/SubMenuControl.h"

#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/controls/SubMenuControlAnimation.h"
#include "ui/bars/controls/SubMenuControlViewInfo.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"

namespace {

// The detach caption's own height: a band a hand can grab, not a title.
constexpr int DetachCaptionHeight = 9;

} // namespace

TovBarSubMenuControl::TovBarSubMenuControl(TovBarManager* AManager)
    : TCustomovBarControl(AManager, bckSubMenu) {
    // A menu keeps the selection of an edit being typed in (the painters draw the focused field as
    // selected), and Escape in the edit gives the selection back rather than closing the menu.
    TovBarBehaviorOptions options;
    options.Include(bboKeepSelection);
    options.Include(bboDetachCaption);
    SetBehaviorOptions(options);
}

std::unique_ptr<TCustomovBarControlViewInfo> TovBarSubMenuControl::CreateViewInfo() {
    return std::make_unique<TovBarSubMenuControlViewInfo>(this);
}

// The option is taken out on every read, so a later SetBehaviorOptions call cannot bring
// stretching back.
TovBarBehaviorOptions TovBarSubMenuControl::GetBehaviorOptions() const {
    // A menu never stretches its entries to the side: they all take the menu's width.
    return FBehaviorOptions - bboStretchClientItems;
}

int TovBarSubMenuControl::GetItemHeight(TovBarItemControl* AControl) const {
    return GetIconAreaSize();
}

// A null brush means the menu's own, which is the light one while FPaintingLight is set. Without a
// painter nothing is drawn.
void TovBarSubMenuControl::FillBackground(HDC ADC, const TRect& R, TColor AColor, HBRUSH ABrush) {
    if (TovBarPainter* painter = GetPainter())
        painter->SubMenuControlDrawBackground(this, ADC, AColor,
                                              ABrush != nullptr ? ABrush : GetBackgroundBrush(), R);
}

HBRUSH TovBarSubMenuControl::GetBackgroundBrush() const {
    // A rarely used item being painted stands on the light brush.
    if (FPaintingLight && FLightBrush != nullptr) return FLightBrush;
    // The painter receives the base class's brush and may put another in its place; without a
    // painter the base brush stands.
    HBRUSH brush = TCustomovBarControl::GetBackgroundBrush();
    if (TovBarPainter* painter = GetPainter())
        painter->SubMenuControlGetItemBrush(const_cast<TovBarSubMenuControl*>(this), brush);
    return brush;
}

// Without a painter the text starts after the side band and the icon column, so a band of 20 and
// icons of 24 give 44.
int TovBarSubMenuControl::GetContentIndent() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr
               ? painter->SubMenuControlGetContentIndent(const_cast<TovBarSubMenuControl*>(this))
               : FBarSize + GetIconAreaSize();
}

TRect TovBarSubMenuControl::GetVisibleItemsRect() const {
    TRect offsets{0, 0, 0, 0};
    if (TovBarPainter* painter = GetPainter())
        painter->SubMenuControlGetMenuContentOffsets(const_cast<TovBarSubMenuControl*>(this), offsets);
    TRect r = uiShrinkRectByMargins(FClientRect, offsets);
    // Only the left edge moves, to leave room for the side band, and GetBandRect takes the same
    // width back. With a client starting at 0, a left offset of 2 and a band of 20, items start at
    // 22 and the band covers 2 to 22.
    r.left += FBarSize;
    return r;
}

TRect TovBarSubMenuControl::GetBandRect() const {
    const TRect items = GetVisibleItemsRect();
    return TRect{items.left - FBarSize, items.top, items.left, items.bottom};
}

TovBarItemControl* TovBarSubMenuControl::GetFirstVisibleControl() const {
    if (FItemLinks == nullptr || FItemLinks->VisibleItemCount() == 0) return nullptr;
    return FItemLinks->VisibleItems(0)->Control();
}

TovBarItemControl* TovBarSubMenuControl::GetLastVisibleControl() const {
    // The count must be tested first, since an empty menu would otherwise ask for the item at
    // index -1.
    if (FItemLinks == nullptr || FItemLinks->VisibleItemCount() == 0) return nullptr;
    return FItemLinks->VisibleItems(FItemLinks->VisibleItemCount() - 1)->Control();
}

bool TovBarSubMenuControl::HasDetachCaption() const {
    // FDetachable forces the caption whatever the options or the opening item say; otherwise both
    // the option and a detachable sub-item are needed.
    if (FDetachable) return true;
    if (!GetBehaviorOptions().Contains(bboDetachCaption)) return false;
    TovBarItemControl* owner = GetOwnerItemControl();
    auto* subItem = owner != nullptr ? dynamic_cast<TCustomovBarSubItem*>(owner->Item()) : nullptr;
    return subItem != nullptr && subItem->Detachable;
}

bool TovBarSubMenuControl::CanDetach() const {
    TovBarItemControl* owner = GetOwnerItemControl();
    auto* subItem = owner != nullptr ? dynamic_cast<TCustomovBarSubItem*>(owner->Item()) : nullptr;
    if (subItem == nullptr || !subItem->Detachable || subItem->DetachingToolbar() == nullptr) return false;
    TovBarItemLink* link = owner->ItemLink();
    TovBarItemLinks* links = link != nullptr ? link->Links() : nullptr;
    // A sub-item sitting on its own detaching toolbar cannot be torn off to it again. A link that
    // belongs to no collection passes, as no such toolbar holds it.
    return links == nullptr || links->OwnerObject() != subItem->DetachingToolbar();
}

int TovBarSubMenuControl::GetDetachCaptionHeight() const {
    return HasDetachCaption() ? DetachCaptionHeight : 0;
}

// The space reserved in the frame is the painter's figure worked out from the caption's own
// height, so it can differ from GetDetachCaptionHeight; without a painter it is 0.
int TovBarSubMenuControl::GetDetachCaptionAreaHeight() const {
    TovBarPainter* painter = GetPainter();
    if (!HasDetachCaption() || painter == nullptr) return 0;
    return painter->SubMenuControlDetachCaptionHeight(GetDetachCaptionHeight());
}

void TovBarSubMenuControl::GetBorders(bool AWithDetachCaption, TRect& R) const {
    TovBarPainter* painter = GetPainter();
    const int border = painter != nullptr ? painter->SubMenuControlBorderSize() : 0;
    R = TRect{border, border, border, border};
    // Only the top side grows. With a border of 3 and a caption area of 12, the top becomes 15 and
    // the other sides stay 3.
    if (AWithDetachCaption) R.top += GetDetachCaptionAreaHeight();
}

TPoint TovBarSubMenuControl::GetClientOffset() const {
    TRect borders{};
    GetBorders(true, borders);
    return TPoint{borders.left, borders.top};
}

TRect TovBarSubMenuControl::GetWindowRectLocal() const {
    TRect borders{};
    GetBorders(true, borders);
    // A client of 200 by 300 with borders of 3 and a top of 15 gives a window of 206 by 318.
    return TRect{0, 0, uiWidthOfRect(FClientRect) + borders.left + borders.right,
                 uiHeightOfRect(FClientRect) + borders.top + borders.bottom};
}

TRect TovBarSubMenuControl::GetDetachCaptionRect() const {
    // The band inside the menu's two-pixel frame, at its top.
    TRect r = uiGrowRect(GetWindowRectLocal(), -2, -2);
    // The area height counts from the window's top but the band starts 2 pixels down, so an area
    // of 12 gives a band from 2 to 13 before the painter adjusts it.
    r.bottom = r.top + GetDetachCaptionAreaHeight() - 1;
    if (TovBarPainter* painter = GetPainter()) painter->SubMenuControlAdjustDetachCaptionRect(r);
    return r;
}

HBRUSH TovBarSubMenuControl::GetFrameBrush() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->SubMenuControlGetFrameBrush(const_cast<TovBarSubMenuControl*>(this))
                              : nullptr;
}

int TovBarSubMenuControl::GetTopOffset() const {
    return GetClientOffset().y;
}

// Both fields change together, so the menu's position and its screen origin agree after a move.
void TovBarSubMenuControl::MoveTo(const TPoint& AScreenPoint) {
    FPosition = AScreenPoint;
    FScreenOrigin = AScreenPoint;
}

TovBarItemControl* TovBarSubMenuControl::GetOwnerItemControl() const {
    return FOwnerItemControl.Get();
}

void TovBarSubMenuControl::SetOwnerItemControl(TovBarItemControl* AControl) {
    FOwnerItemControl = AControl;
}

// When no link can be selected, the present selection is left as it was.
void TovBarSubMenuControl::SelectFirstSelectableLink() {
    if (FItemLinks == nullptr) return;
    if (TovBarItemLink* link = FItemLinks->GetFirstSelectableLink()) SetSelectedControl(link->Control());
}

// The factory must exist before this call, because without one nothing is registered.
void ovBarRegisterSubMenuWindows() {
    if (TovBarWindowFactory* windows = ovBarWindows())
        windows->SetSubMenuMaker([](TovBarItemLinks* ALinks) -> IovBarControl* {
            // The links supply the manager for the constructor, so no menu can be made without
            // them.
            if (ALinks == nullptr) return nullptr;
            auto* menu = new TovBarSubMenuControl(ALinks->BarManager());
            menu->SetItemLinks(ALinks);
            return menu;
        });
}
