/*
 * Builds, shows and closes the popup menu that picks a filter category or, when the filter has no
 * categories, switches single groups on and off. One menu object at most is kept for the whole
 * program, and ovShowGalleryFilterMenu replaces it on each opening. A click goes from EntryClick
 * to CategoryClick or GroupClick, which change the filter or the groups, notify the gallery and
 * repaint its filter bands. The entry's tag carries the choice: an index from 0 up, or a negative
 * command. Rebuilds and handlers can destroy the gallery, so weak links are tested after such
 * calls.
 */
#include "ui/ribbon/gallery/GalleryFilterMenu.h"

#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryController.h"
#include "ui/ribbon/gallery/GalleryFilter.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <memory>

namespace {

// Owns the menu. Closing it only hides it; the object stays until it is replaced or reset, so
// callers must test IsVisible as well as the pointer.
std::unique_ptr<TovRibbonGalleryFilterMenuControl>& OpenMenu() {
    static std::unique_ptr<TovRibbonGalleryFilterMenuControl> menu;
    return menu;
}

bool& IgnoreNextBandPress() {
    static bool ignore = false;
    return ignore;
}

// Null for a missing control as well as for a gallery that is not shown in a menu, so a non-null
// view also proves that the control exists.
TovRibbonOnMenuGalleryControlViewInfo* MenuView(TovRibbonGalleryControl* AControl) {
    return AControl != nullptr
               ? dynamic_cast<TovRibbonOnMenuGalleryControlViewInfo*>(AControl->GalleryViewInfo())
               : nullptr;
}

void UpdateBand(TovRibbonGalleryControl* AControl) {
    if (AControl == nullptr) return;
    if (auto* controller = dynamic_cast<TovRibbonOnSubmenuGalleryController*>(AControl->Controller()))
        controller->UpdateFilterBandHotTrack();
}

} // namespace

TovRibbonGalleryFilterMenuControl::TovRibbonGalleryFilterMenuControl(TovBarManager* AManager,
                                                                     TovRibbonGalleryControl* AGalleryControl)
    : TovBarInternalSubMenuControl(AManager), FGalleryItem(AGalleryControl->GalleryItem()),
      FGalleryControl(AGalleryControl) {
    SetPainter(AGalleryControl->GetPainter());
}

TovRibbonGalleryFilterMenuControl::~TovRibbonGalleryFilterMenuControl() = default;

TovBarBehaviorOptions TovRibbonGalleryFilterMenuControl::GetBehaviorOptions() const {
    // Clicking an entry must not close the menus the gallery stands in.
    return TovBarInternalSubMenuControl::GetBehaviorOptions();
}

TovCustomRibbonGalleryItem* TovRibbonGalleryFilterMenuControl::GalleryItem() const {
    return static_cast<TovCustomRibbonGalleryItem*>(FGalleryItem.Get());
}

// The control that opened the menu is preferred. Once it is gone, as after a rebuild of its
// window, the first control of the same gallery on a visible bar other than a toolbar takes its
// place.
TovRibbonGalleryControl* TovRibbonGalleryFilterMenuControl::FindGalleryControl() const {
    if (FGalleryControl) return static_cast<TovRibbonGalleryControl*>(FGalleryControl.Get());
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    if (gallery == nullptr) return nullptr;
    for (int i = 0; i < gallery->LinkCount(); ++i) {
        auto* control = dynamic_cast<TovRibbonGalleryControl*>(gallery->Links(i)->Control());
        if (control != nullptr && !control->IsOnToolbarBar() && control->ParentBar() != nullptr &&
            control->ParentBar()->IsVisible())
            return control;
    }
    return nullptr;
}

void TovRibbonGalleryFilterMenuControl::BuildEntries() {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    TovBarItemLinks* links = ItemLinks();
    if (gallery == nullptr || links == nullptr) return;
    TovBarDesignController* design = BarDesignController();
    // Entries of an earlier build go first; otherwise a second call would list them twice.
    design->ClearInternalItems();
    const TNotifyEvent click([this](TObject* ASender) { EntryClick(ASender); });
    auto add = [&](const std::string& ACaption, int ATag, bool ABeginGroup, bool AChecked, bool ADown) {
        auto* button = new TovBarButton(nullptr);
        TovBarItemLink* link = design->AddInternalItem(links, button, ABeginGroup, ATag, click, ACaption);
        // Keeps the menu open after a click, so several groups can be switched in a row;
        // CategoryClick closes it explicitly.
        button->CloseSubMenuOnClick = false;
        if (AChecked) {
            // The checked style is set before the down state, which has meaning only for a button
            // that can stay down.
            button->SetButtonStyle(bsChecked);
            button->SetDown(ADown);
        }
        return link;
    };
    TovRibbonGalleryFilter* filter = gallery->GalleryFilter();
    TovRibbonGalleryFilterCategories* categories = filter->Categories();
    if (categories->Count() > 0) {
        // Tags are category indexes, so with three categories the entries carry 0, 1 and 2, and
        // the clearing entry carries -1, the index that means no active category.
        for (int i = 0; i < categories->Count(); ++i)
            add(categories->Items(i)->Caption(), i, false, true, filter->ActiveCategoryIndex() == i);
        add(uiGetResourceString(ovSBAR_CLEARGALLERYFILTER), -1, true, false, false);
    } else {
        TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
        for (int i = 0; i < groups->Count(); ++i)
            if (gallery->IsGroupVisible(i, true))
                add(groups->Items(i)->Header()->Caption(), i, false, true, groups->Items(i)->Visible());
        add(uiGetResourceString(ovSBAR_SHOWALLGALLERYGROUPS), -1, true, false, false);
        add(uiGetResourceString(ovSBAR_HIDEALLGALLERYGROUPS), -2, false, false, false);
    }
    // Called last, so the gallery's handler finds the complete list and can add to it or change
    // it.
    gallery->DoInitFilterMenu(links);
}

void TovRibbonGalleryFilterMenuControl::EntryClick(TObject* ASender) {
    auto* button = dynamic_cast<TovBarButton*>(ASender);
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    if (button == nullptr || gallery == nullptr) return;
    // The same test as in BuildEntries decides how the tag is read: a category index here, a group
    // index in the other branch.
    if (gallery->GalleryFilter()->Categories()->Count() > 0)
        CategoryClick(static_cast<int>(button->Tag()));
    else
        GroupClick(ASender, static_cast<int>(button->Tag()));
}

void TovRibbonGalleryFilterMenuControl::CategoryClick(int ATag) {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    TovBarItemLinks* links = ItemLinks();
    // Makes the entries behave as a radio group: clicking 2 while 0 is active leaves only 2 down,
    // even if the click itself toggled it. With -1 no tag matches, so all of them come up.
    for (int i = 0; links != nullptr && i < links->Count(); ++i)
        if (auto* entry = dynamic_cast<TovBarButton*>(links->Items(i)->Item());
            entry != nullptr && entry->Tag() >= 0)
            entry->SetDown(entry->Tag() == ATag);
    TovRibbonGalleryFilter* filter = gallery->GalleryFilter();
    TWeakLink<TComponent> alive(gallery);
    // Picking the active category again changes nothing, so no rebuild or notification follows and
    // the menu just closes.
    if (ATag != filter->ActiveCategoryIndex()) {
        filter->SetActiveCategoryIndex(ATag);
        if (!alive) return;
        gallery->DoFilterChanged();
        if (!alive) return;
        gallery->RepaintFilterBands();
    }
    Close();
}

void TovRibbonGalleryFilterMenuControl::GroupClick(TObject* ASender, int ATag) {
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    TovBarItemLinks* links = ItemLinks();
    bool changed = false;
    TWeakLink<TComponent> alive(gallery);
    if (ATag < 0) {
        // Every entry at once, in one rebuild.
        const bool show = ATag == -1;
        // Holds back the gallery's rebuild while the groups change one after another; the matching
        // call with false must follow the loop.
        gallery->LockRebuild(true);
        for (int i = 0; links != nullptr && i < links->Count(); ++i) {
            auto* entry = dynamic_cast<TovBarButton*>(links->Items(i)->Item());
            // Entries already in the wanted state are skipped. With states down, up, down, show
            // all touches only the middle one, and if none differs, no change is reported.
            if (entry == nullptr || entry->Tag() < 0 || entry->Down() == show) continue;
            entry->SetDown(show);
            // The menu stays open between clicks, so a tag may be past the end of a group list
            // that has shrunk since the entries were built.
            if (entry->Tag() < groups->Count())
                groups->Items(static_cast<int>(entry->Tag()))->SetVisible(show);
            changed = true;
        }
        gallery->LockRebuild(false);
    } else if (ATag < groups->Count()) {
        // The checked entry has already toggled.
        const bool down = static_cast<TovBarButton*>(ASender)->Down();
        // Compared before SetVisible, because afterwards the two would agree and the change would
        // go unreported.
        changed = groups->Items(ATag)->Visible() != down;
        groups->Items(ATag)->SetVisible(down);
    }
    if (!alive) return;
    if (changed) {
        gallery->DoFilterChanged();
        if (!alive) return;
        gallery->RepaintFilterBands();
    }
    // The window that showed the gallery may have been rebuilt: with no gallery left, the menu goes too.
    if (FindGalleryControl() == nullptr) Close();
}

void TovRibbonGalleryFilterMenuControl::DoCloseUp() {
    // Only this menu closes: the menu that shows the gallery stays open and takes the keyboard again.
    TCustomovBarControl* parent = ParentBarControl();
    // The link is cleared only if it still points here, so a newer child menu of the same parent
    // is left alone. Both directions are cut before the inherited close, which then finds no
    // parent to act on.
    if (parent != nullptr && parent->ChildBar() == this) parent->SetChildBar(nullptr);
    SetParentBarControl(nullptr);
    // The inherited close may destroy the parent, so it is checked again before it is activated.
    TWeakLink<TCustomovBarControl> parentAlive(parent);
    TovBarInternalSubMenuControl::DoCloseUp();
    if (parentAlive && parent->IsVisible()) parent->SetActive(true);
}

void TovRibbonGalleryFilterMenuControl::Close() {
    if (IsVisible()) CloseUp(bcrOther);
    // Runs even if the menu was already hidden, so that the filter band does not keep the look it
    // had while the menu was open.
    UpdateBand(FindGalleryControl());
}

void TovRibbonGalleryFilterMenuControl::MouseDownOnOwnerControl(HWND AWnd, UINT AMsg,
                                                                const TPoint& AScreenPoint) {
    TovBarInternalSubMenuControl::MouseDownOnOwnerControl(AWnd, AMsg, AScreenPoint);
    TovRibbonGalleryControl* control = FindGalleryControl();
    bool onBand = false;
    // The hit test comes before Close, while the view the press landed on is still in place. The
    // band is measured in the parent bar's client coordinates, hence the conversion from the
    // screen.
    if (TovRibbonOnMenuGalleryControlViewInfo* view = MenuView(control)) {
        POINT p{AScreenPoint.x, AScreenPoint.y};
        ::ScreenToClient(control->ParentBar()->Handle(), &p);
        onBand = view->IsPointInFilterBand(TPoint{p.x, p.y});
    }
    Close();
    // The same press must not open the menu again.
    if (onBand) IgnoreNextBandPress() = true;
}

// AControl must not be null. The result is null for a gallery that is not in a menu; otherwise the
// menu remains owned here, and the pointer is good only until the next opening or a reset.
TovRibbonGalleryFilterMenuControl* ovShowGalleryFilterMenu(TovRibbonGalleryControl* AControl) {
    TovRibbonOnMenuGalleryControlViewInfo* view = MenuView(AControl);
    TCustomovBarControl* bar = AControl->ParentBar();
    if (view == nullptr || bar == nullptr) return nullptr;
    // A visible menu is closed properly first, so DoCloseUp detaches it from its parent before the
    // new one takes its place.
    if (OpenMenu() && OpenMenu()->IsVisible()) OpenMenu()->CloseUp(bcrOther);
    OpenMenu() = std::make_unique<TovRibbonGalleryFilterMenuControl>(AControl->GetBarManager(), AControl);
    TovRibbonGalleryFilterMenuControl* menu = OpenMenu().get();
    menu->SetParentWindow(bar->Handle());
    menu->SetParentBarControl(bar);
    menu->SetOwnerBar(bar);
    // The parent's child link is the counterpart of SetParentBarControl above; DoCloseUp undoes
    // both.
    bar->SetChildBar(menu);
    menu->BuildEntries();
    TPoint p{0, 0};
    int ownerHeight = 0;
    view->GetFilterMenuPosition(p, ownerHeight);
    menu->SetOwnerSize(0, ownerHeight);
    menu->MoveTo(p);
    menu->Show();
    return menu;
}

TovRibbonGalleryFilterMenuControl* ovOpenGalleryFilterMenu() {
    return OpenMenu() && OpenMenu()->IsVisible() ? OpenMenu().get() : nullptr;
}

// Reading clears the flag, so one press on the band is swallowed at most and the next one opens
// the menu again.
bool ovTakeIgnoreNextBandPress() {
    const bool ignore = IgnoreNextBandPress();
    IgnoreNextBandPress() = false;
    return ignore;
}

void ovFreeGalleryFilterMenu() {
    OpenMenu().reset();
}

// A hidden menu is freed whichever control goes, as nothing on screen needs it. A visible one is
// freed only if this control opened it, so a menu belonging to another gallery stays open.
void ovGalleryControlGoes(TovRibbonGalleryControl* AControl) {
    TovRibbonGalleryFilterMenuControl* menu = OpenMenu().get();
    if (menu != nullptr && (!menu->IsVisible() || menu->OpenedBy(AControl))) OpenMenu().reset();
}
