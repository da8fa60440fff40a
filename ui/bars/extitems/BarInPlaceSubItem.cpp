/*
 * Lets a container item unfold its links within the menu that shows it. In a menu, activating the
 * header ends in ControlMouseDown, which flips the item's expanded state; SetExpanded then
 * rebuilds the menus showing the item, and RemoveListItems and AddListItems decide from the item's
 * flags whether generated links go or come. Outside a menu, the control's click, key, size and
 * paint overrides hand over to the container control. A rebuild can free the controls and links
 * involved, so code that runs across one holds weak links and looks things up again.
 */
#include "ui/bars/extitems/BarInPlaceSubItem.h"

#include "platform/rtl/WeakLink.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"

#include <vector>

// ---- Item

void TovBarInPlaceSubItem::SetExpanded(bool AValue) {
    if (AValue == FExpanded) return;
    // Collapsing notifies before the flag changes and the menus are rebuilt, while the generated
    // links still stand and ApplyBeginGroupRule can count past them.
    if (!AValue)
        for (int i = 0; i < LinkCount(); ++i) {
            OnBeforeCollapse(this, Links(i));
            ApplyBeginGroupRule(Links(i), false);
        }
    FExpanded = AValue;
    // While the item is loading the flag changes but no menu is rebuilt.
    if (!ComponentState().Contains(csLoading)) {
        FChangingExpanded = true;
        try {
            RebuildMenus();
        } catch (...) {
            // Reset on failure too: a flag left set would make RemoveListItems take later rebuilds
            // for part of this change.
            FChangingExpanded = false;
            throw;
        }
        FChangingExpanded = false;
    }
    // Expanding notifies after the rebuild, when the generated links are in place. The links are
    // read afresh because the rebuild may have made them again.
    if (AValue)
        for (int i = 0; i < LinkCount(); ++i) {
            OnAfterExpand(this, Links(i));
            ApplyBeginGroupRule(Links(i), true);
        }
}

void TovBarInPlaceSubItem::RebuildMenus() {
    // Collected first: rebuilding a menu makes its links (and this item's generated ones) again.
    std::vector<TWeakLink<TCustomovBarControl>> menus;
    for (int i = 0; i < LinkCount(); ++i) {
        TovBarItemLinks* links = Links(i)->Links();
        auto* menu = links != nullptr ? dynamic_cast<TovBarSubMenuControl*>(links->BarControl()) : nullptr;
        if (menu == nullptr) continue;
        bool known = false;
        // An item can have several links in one menu; that menu is still rebuilt once.
        for (const auto& seen : menus)
            known = known || seen.Get() == menu;
        if (!known) menus.emplace_back(menu);
    }
    for (auto& menu : menus) {
        // Rebuilding one menu can destroy another, or the menu itself, so the weak link is tested
        // before the rebuild and again after it.
        if (!menu) continue;
        menu->RebuildBar(true);
        // An open menu takes the size and place its new entries need.
        if (menu) menu->Rebuild();
    }
}

void TovBarInPlaceSubItem::ApplyBeginGroupRule(TovBarItemLink* ALink, bool AValue) {
    if (!KeepBeginGroupWhileExpanded || ALink == nullptr) return;
    TovBarItemLinks* links = ALink->Links();
    if (links == nullptr || !links->IsMenu()) return;
    // Finds the link that follows the item's own entries. With the header at index 2 and 3 items
    // inside, the generated links take 3 to 5 and the next is 2 + 3 + 1 = 6; in design state it is
    // simply 3. When the header's group ends the menu, the index equals the count and nothing is
    // marked.
    const int next = IsDesignState() ? ALink->Index() + 1 : ALink->Index() + ItemLinks()->Count() + 1;
    if (next >= 0 && next < links->Count()) links->Items(next)->SetBeginGroup(AValue);
}

void TovBarInPlaceSubItem::RemoveListItems(TovBarContainerLinkData* ALinkData) {
    // Generated links exist only while expanded, or while a collapse takes them away.
    if (FExpanded == FChangingExpanded) return;
    TovBarContainerItem::RemoveListItems(ALinkData);
}

void TovBarInPlaceSubItem::AddListItems(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData,
                                        int AIndex) {
    // Since FExpanded changes before the rebuild, a collapse removes the old links and adds none
    // here.
    if (FExpanded) TovBarContainerItem::AddListItems(ALinks, ALinkData, AIndex);
}

void TovBarInPlaceSubItem::BeginPopulate() {
    if (FExpanded) TovBarContainerItem::BeginPopulate();
}

bool TovBarInPlaceSubItem::CanMergeWith(TovBarItem* AItem) const {
    return dynamic_cast<TovBarInPlaceSubItem*>(AItem) != nullptr;
}

void TovBarInPlaceSubItem::Assign(TPersistent* Source) {
    // The expanded state is not copied here. A source of another class skips this block and still
    // reaches the base.
    if (auto* source = dynamic_cast<TovBarInPlaceSubItem*>(Source)) {
        KeepBeginGroupWhileExpanded = source->KeepBeginGroupWhileExpanded;
        OnAfterExpand = source->OnAfterExpand;
        OnBeforeCollapse = source->OnBeforeCollapse;
    }
    TovBarContainerItem::Assign(Source);
}

// ---- Control

TovBarInPlaceSubItem* TovBarInPlaceSubItemControl::InPlaceSubItem() const {
    return dynamic_cast<TovBarInPlaceSubItem*>(Item());
}

bool TovBarInPlaceSubItemControl::IsInSubMenu() const {
    return dynamic_cast<TovBarSubMenuControl*>(ParentBar()) != nullptr;
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarInPlaceSubItemControl::CreateDrawParams() {
    return std::make_unique<TovBarInPlaceSubItemControlDrawParams>(this);
}

void TovBarInPlaceSubItemControl::CalcDrawParams(bool AFull) {
    TovBarContainerItemControl::CalcDrawParams(AFull);
    if (!AFull) return;
    // The cast relies on CreateDrawParams making this very type; a class that overrides it must
    // return a descendant of it.
    auto& params = static_cast<TovBarInPlaceSubItemControlDrawParams&>(*DrawParams());
    const TovBarInPlaceSubItem* item = InPlaceSubItem();
    params.Expanded = item != nullptr && item->Expanded();
}

std::string TovBarInPlaceSubItemControl::GetCaption() const {
    // The header shows its own caption, not the container's parenthesised one.
    return TovBarSubItemControl::GetCaption();
}

bool TovBarInPlaceSubItemControl::CanClick() const {
    // In a menu a click toggles the header, so being enabled is enough and the container's own
    // conditions are not asked.
    return IsInSubMenu() ? GetEnabled() : TovBarContainerItemControl::CanClick();
}

bool TovBarInPlaceSubItemControl::CanOpenSubMenu() const {
    return !IsInSubMenu() && TovBarContainerItemControl::CanOpenSubMenu();
}

bool TovBarInPlaceSubItemControl::IsDropDown() const {
    // In a menu the header opens nothing: hovering must not toggle it.
    return !IsInSubMenu();
}

bool TovBarInPlaceSubItemControl::ExpandsMenuOnDblClick() const {
    return !IsInSubMenu() && TovBarContainerItemControl::ExpandsMenuOnDblClick();
}

bool TovBarInPlaceSubItemControl::IsDropDownKey(WORD AKey) const {
    if (!IsInSubMenu()) return TovBarContainerItemControl::IsDropDownKey(AKey);
    const TovBarInPlaceSubItem* item = InPlaceSubItem();
    const bool expanded = item != nullptr && item->Expanded();
    // Right expands a collapsed header and Left collapses an expanded one. The key that would
    // change nothing is not claimed as a drop-down key.
    return expanded ? AKey == VK_LEFT : AKey == VK_RIGHT;
}

void TovBarInPlaceSubItemControl::DropDown(bool AByMouse) {
    // Dropping down in a menu means toggling in place, so it takes the same path as a press.
    if (IsInSubMenu())
        ControlMouseDown(AByMouse);
    else
        TovBarContainerItemControl::DropDown(AByMouse);
}

void TovBarInPlaceSubItemControl::ControlActivate(bool AImmediately, bool AByMouse) {
    if (!IsInSubMenu()) {
        TovBarContainerItemControl::ControlActivate(AImmediately, AByMouse);
        return;
    }
    if (GetEnabled()) ControlMouseDown(AByMouse);
}

void TovBarInPlaceSubItemControl::ControlMouseDown(bool AByMouse) {
    if (!IsInSubMenu()) {
        TovBarContainerItemControl::ControlMouseDown(AByMouse);
        return;
    }
    TovBarInPlaceSubItem* item = InPlaceSubItem();
    TCustomovBarControl* menu = ParentBar();
    if (item == nullptr || menu == nullptr || ItemLink() == nullptr) return;
    // Toggling rebuilds the menu, which frees this control: what finds the header again is kept aside and
    // nothing of this control is touched afterwards.
    TWeakLink<TCustomovBarControl> menuLink(menu);
    TWeakLink<TovBarItem> itemLink(item);
    // Kept to recognise the header after the rebuild; it is compared as an address and not
    // followed.
    TovBarItemLink* source = ItemLink()->GetSourceItemLink();
    // The index is kept if this header is the selected control; -1 means there is no selection to
    // restore.
    const int index = menu->SelectedControl() == this ? ItemLink()->Index() : -1;
    // The click runs before the toggle, and its handlers may free the item, hence the weak link
    // test that follows. Expanded is read after it, so a state changed by a handler is the one
    // that gets flipped.
    item->Click();
    if (!itemLink) return;
    item->SetExpanded(!item->Expanded());
    if (!menuLink || index < 0) return;
    TovBarItemLinks* links = menuLink->ItemLinks();
    if (links == nullptr || index >= links->Count()) return;
    // Generated links come after the header, so it normally keeps its index. The source link
    // confirms it, because a click handler may have changed the menu, and another entry must not
    // be selected by mistake.
    TovBarItemLink* there = links->Items(index);
    if (there->GetSourceItemLink() == source && there->Control() != nullptr)
        menuLink->SetSelectedControl(there->Control());
}

void TovBarInPlaceSubItemControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    TovBarPainter* painter = GetPainter();
    if (IsInSubMenu() && painter != nullptr)
        painter->InPlaceSubItemDraw(DrawParams(), R);
    else
        TovBarContainerItemControl::DoPaint(R, APaintType);
}

int TovBarInPlaceSubItemControl::GetHeight() const {
    return TovBarContainerItemControl::GetHeight() + (IsInSubMenu() ? 1 : 0);
}

int TovBarInPlaceSubItemControl::GetWidth() const {
    TovBarPainter* painter = GetPainter();
    // The in-menu width is built from the painter's measures, so without a painter the container's
    // width is used even in a menu.
    if (!IsInSubMenu() || painter == nullptr) return TovBarContainerItemControl::GetWidth();
    return painter->InPlaceSubItemGetTextIndent() + GetCaptionWidth() +
           painter->InPlaceSubItemGetTextSize(DrawParams());
}

const TovBarItemControlClass ovBarInPlaceSubItemControlClass{"TovBarInPlaceSubItemControl",
                                                             &ovMakeItemControl<TovBarInPlaceSubItemControl>};
