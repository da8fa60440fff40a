#include "ui/ribbon/gallery/GalleryController.h"

#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetEnabledItem(TovRibbonGalleryGroupItem* AItem) {
    return AItem == nullptr || AItem->IsEnabled() ? AItem : nullptr;
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::ItemAt(int X, int Y) const {
    return GetEnabledItem(FOwner->GalleryViewInfo()->GetGroupItemAtPos(X, Y));
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetFirstItem() const {
    TovCustomRibbonGalleryItem* gallery = FOwner->GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    for (int g = 0; g < groups->Count(); ++g) {
        if (!gallery->IsGroupVisible(g, false)) continue;
        TovRibbonGalleryGroupItems* items = groups->Items(g)->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->IsEnabled()) return items->Items(i);
    }
    return nullptr;
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetLastItem() const {
    TovCustomRibbonGalleryItem* gallery = FOwner->GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    for (int g = groups->Count() - 1; g >= 0; --g) {
        if (!gallery->IsGroupVisible(g, false)) continue;
        TovRibbonGalleryGroupItems* items = groups->Items(g)->Items();
        if (items->Count() > 0) return items->Items(items->Count() - 1);
    }
    return nullptr;
}

TovRibbonGalleryGroupItem* TovRibbonGalleryController::GetKeyboardHotItem() const {
    if (FKeyboardHotItem == nullptr) return nullptr;
    return FOwner->GalleryItem()->IsGroupVisible(FKeyboardHotItem->GetGroup()->Index(), false)
               ? FKeyboardHotItem
               : nullptr;
}

void TovRibbonGalleryController::SetHotItem(TovRibbonGalleryGroupItem* AItem) {
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    if (AItem == view->HotGroupItem()) return;
    view->SetHotGroupItem(AItem);
    if (AItem != nullptr) FKeyboardHotItem = AItem;
    if (view->PressedGroupItem() != nullptr && view->PressedGroupItem() != AItem)
        view->SetPressedGroupItem(nullptr);
}

void TovRibbonGalleryController::SetKeyboardHotItem(TovRibbonGalleryGroupItem* AItem) {
    FKeyboardHotItem = AItem;
    SetHotItem(AItem);
}

void TovRibbonGalleryController::SetHintItem(TovRibbonGalleryGroupItem* AItem) {
    if (FHintItem == AItem) return;
    FHintItem = AItem;
    TRect bounds{0, 0, 0, 0};
    if (TovRibbonGalleryGroupItemViewInfo* cell = FOwner->GalleryViewInfo()->GetGroupItemViewInfo(AItem))
        bounds = cell->Bounds();
    FOwner->SetHintItem(AItem, bounds);
}

void TovRibbonGalleryController::ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) {
    if (FMouseDownItem == AItem) FMouseDownItem = nullptr;
    if (FKeyboardHotItem == AItem) FKeyboardHotItem = nullptr;
    if (FHintItem == AItem) FHintItem = nullptr;
}

void TovRibbonGalleryController::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    if (!FOwner->GalleryItem()->Enabled()) return;
    // The hint goes; it comes back only over another item.
    FOwner->SetHintItem(nullptr, TRect{0, 0, 0, 0});
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    TovRibbonGalleryGroupItem* item = ItemAt(X, Y);
    FMouseDownItem = item;
    if (item != nullptr)
        if (TovRibbonGalleryGroupItemViewInfo* cell = view->GetGroupItemViewInfo(item))
            item->DoMouseDown(AButton, AShift, X - cell->Bounds().left, Y - cell->Bounds().top);
    FHotTracking = item != nullptr;
    // Pull-highlighting groups never show a pressed cell.
    if (item != nullptr && item->GetGroup()->Options()->ItemPullHighlightingMode() == iphmNone)
        view->SetPressedGroupItem(item);
}

void TovRibbonGalleryController::MouseMove(TShiftState AShift, int X, int Y) {
    if (!FOwner->GalleryItem()->Enabled()) return;
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    TovRibbonGalleryGroupItem* item = ItemAt(X, Y);
    if (item != nullptr)
        if (TovRibbonGalleryGroupItemViewInfo* cell = view->GetGroupItemViewInfo(item))
            item->DoMouseMove(AShift, X - cell->Bounds().left, Y - cell->Bounds().top);
    if (!FHotTracking) return;
    auto* menuView = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(view);
    if (menuView != nullptr) menuView->BeginMouseTracking();
    SetHintItem(item);
    // Moving off the cells keeps a hot item that the keyboard chose.
    if (item != nullptr || GetKeyboardHotItem() == nullptr || !FKeyboard) {
        FKeyboard = false;
        SetHotItem(item);
    }
    if (menuView != nullptr) menuView->EndMouseTracking();
}

void TovRibbonGalleryController::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    if (!FOwner->GalleryItem()->Enabled()) return;
    TovRibbonGalleryControlViewInfo* view = FOwner->GalleryViewInfo();
    if (FMouseDownItem != nullptr)
        if (TovRibbonGalleryGroupItemViewInfo* cell = view->GetGroupItemViewInfo(FMouseDownItem))
            FMouseDownItem->DoMouseUp(AButton, AShift, X - cell->Bounds().left, Y - cell->Bounds().top);
    if (FHotTracking && ItemAt(X, Y) != nullptr) view->SetPressedGroupItem(nullptr);
    FHotTracking = true;
}

void TovRibbonGalleryController::MouseLeave() {
    if (!FOwner->GalleryItem()->Enabled()) return;
    SetHotItem(nullptr);
    SetHintItem(nullptr);
}

// ---- In menus

void TovRibbonOnSubmenuGalleryController::UpdateFilterBandHotTrack() {
    auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(Owner()->GalleryViewInfo());
    TCustomovBarControl* bar = Owner()->ParentBar();
    if (view == nullptr || bar == nullptr) return;
    TPoint p{0, 0};
    GetCursorPos(&p);
    ::ScreenToClient(bar->Handle(), &p);
    const bool hot = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 && view->IsPointInFilterBand(p);
    view->SetFilterBandHotTrack(hot);
}

void TovRibbonOnSubmenuGalleryController::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TovRibbonGalleryController::MouseDown(AButton, AShift, X, Y);
    UpdateFilterBandHotTrack();
}

void TovRibbonOnSubmenuGalleryController::MouseMove(TShiftState AShift, int X, int Y) {
    TovRibbonGalleryController::MouseMove(AShift, X, Y);
    if (Owner()->GalleryItem()->IsFilterBandVisible()) UpdateFilterBandHotTrack();
}

void TovRibbonOnSubmenuGalleryController::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TovRibbonGalleryController::MouseUp(AButton, AShift, X, Y);
    UpdateFilterBandHotTrack();
}

void TovRibbonOnSubmenuGalleryController::MouseLeave() {
    TovRibbonGalleryController::MouseLeave();
    if (auto* view = dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(Owner()->GalleryViewInfo()))
        if (Owner()->GalleryItem()->IsFilterBandVisible()) view->SetFilterBandHotTrack(false);
}
