// The Commands page: categories, their commands and the item actions (delete, clear, move as a block).
#include "ui/bars/customize/form/BarCustomizationForm.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/customize/dialogs/BarItemAddEditor.h"
#include "ui/bars/customize/dialogs/BarNameDialog.h"
#include "ui/bars/customize/dialogs/BarSubMenuEditor.h"
#include "ui/bars/customize/form/BlockMove.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Turns the form's categories list and items list into edits of FBarManager and keeps both lists
// in step with it. The selected category decides which items are listed; the handlers read the
// selected entries, change the manager, then call RefreshList, and those that alter what is
// selected finish with PushSelection or SelectCategoryEntry. UpdateItemActions derives the enabled
// state of the item actions from the items list, and the commands popup menu copies that state.
// The menu click handlers for commands only forward to the action handlers, so both routes run the
// same code.
std::vector<TovBarItem*> SelectedItems(TCustomListBox* AList) {
    std::vector<TovBarItem*> items;
    for (TObject* object : TovBarCustomCustomizationForm::SelectedObjects(AList))
        if (auto* item = dynamic_cast<TovBarItem*>(object)) items.push_back(item);
    return items;
}

} // namespace

// The object slot of a category entry holds the category's index cast to a pointer, not a real
// object, so it must never be dereferenced or passed to dynamic_cast. An entry for category 2
// stores the pointer value 2. Returns -1 when no entry is current, and callers test for a negative
// result. SelectCategoryEntry is the reverse lookup.
int TovBarCustomCustomizationForm::SelectedCategory() const {
    TCustomListBox* list = GetCategoriesListBox();
    const int index = list->ItemIndex();
    if (index < 0 || index >= list->Count()) return -1;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(list->Items()->Objects(index)));
}

// Replaces whatever AList held, so a negative category yields an empty list rather than leftovers.
// Design time asks the manager for the items of the category, run time for the visible ones, and
// the hidden-item filter then applies to both.
void TovBarCustomCustomizationForm::GetCategoryItems(int ACategory, std::vector<TovBarItem*>& AList) const {
    AList.clear();
    if (ACategory < 0) return;
    if (IsDesigning())
        FBarManager->GetItemsByCategory(ACategory, AList);
    else
        FBarManager->GetVisibleItemsByCategory(ACategory, AList);
    std::erase_if(AList, [](const TovBarItem* AItem) { return AItem->IsHiddenInCategoryLists(); });
}

// Refreshes a single entry only when the item is listed and still belongs to the shown category.
// An item just moved from category 2 to 3 while 2 is shown is still found in the list, but its
// category no longer matches, so the whole list is refreshed. A null item gives index -1, which
// also keeps the condition from reaching AItem->Category().
void TovBarCustomCustomizationForm::ItemsListChanged(TovBarItem* AItem) {
    TCustomListBox* list = GetItemsListBox();
    const int index = AItem != nullptr ? list->Items()->IndexOfObject(AItem) : -1;
    if (index >= 0 && AItem->Category() == SelectedCategory())
        RefreshList(list, AItem, index);
    else
        RefreshList(list);
}

// Works from the list's present selection, so it has to run again whenever the selection or the
// entries change.
void TovBarCustomCustomizationForm::UpdateItemActions() {
    TCustomListBox* list = GetItemsListBox();
    const std::vector<TovBarItem*> selected = SelectedItems(list);
    // The current entry counts as focused only if it is selected too: in a multi-select list the
    // two can differ.
    TovBarItem* focused = list->ItemIndex() >= 0 && list->Selected(list->ItemIndex())
                              ? dynamic_cast<TovBarItem*>(list->Items()->Objects(list->ItemIndex()))
                              : nullptr;
    aSubMenuEditor->SetEnabled(dynamic_cast<TCustomovBarSubItem*>(focused) != nullptr);
    // One entry the designer may not delete is enough to disable clearing, and the loop stops
    // there. An empty list has nothing to clear.
    bool clearable = list->Count() > 0;
    for (int i = 0; i < list->Count() && clearable; ++i)
        clearable = FBarManager->DesignerCanDelete(dynamic_cast<TComponent*>(list->Items()->Objects(i)));
    aClearItemList->SetEnabled(clearable);
    aAddItem->SetEnabled(CanAddToOwner());
    bool deletable = !selected.empty();
    for (TovBarItem* item : selected)
        deletable = deletable && FBarManager->DesignerCanDelete(item);
    aDeleteItem->SetEnabled(deletable);
    // Up unless the selection is already the first n entries, down unless it is the last n.
    const int n = static_cast<int>(selected.size());
    // With five entries and 0 and 1 selected, n is 2: entries 0 and 1 are both selected, so firstN
    // holds and up is disabled, while entry 4 is not, so down stays enabled. With 0 and 2
    // selected, entry 1 breaks firstN and up is allowed, which closes the gap.
    bool firstN = n > 0, lastN = n > 0;
    for (int i = 0; i < n; ++i) {
        firstN = firstN && list->Selected(i);
        lastN = lastN && list->Selected(list->Count() - 1 - i);
    }
    aMoveUpItem->SetEnabled(n > 0 && !firstN);
    aMoveDownItem->SetEnabled(n > 0 && !lastN);
    SetDescriptionText(focused != nullptr ? focused->Description() : std::string());
}

// The entry to select afterwards is chosen before anything is freed, because the selection and
// positions it depends on are lost with the refresh.
void TovBarCustomCustomizationForm::aDeleteItemExecute(TObject*) {
    TCustomListBox* list = GetItemsListBox();
    const std::vector<TovBarItem*> items = SelectedItems(list);
    if (items.empty()) return;
    // The next selection: the first unselected entry after the focused one, else the nearest before.
    TObject* next = nullptr;
    const int focus = std::max(list->ItemIndex(), 0);
    // With entries A to E, B and C selected and C focused, the forward scan finds D. With C, D and
    // E selected it finds nothing, and the backward scan settles on B. If everything is selected,
    // next stays null and nothing is selected afterwards.
    for (int i = focus + 1; i < list->Count() && next == nullptr; ++i)
        if (!list->Selected(i)) next = list->Items()->Objects(i);
    for (int i = focus - 1; i >= 0 && next == nullptr; --i)
        if (!list->Selected(i)) next = list->Items()->Objects(i);
    FreeLastFirst(FBarManager->ItemList(), items);
    RefreshList(list);
    // Looked up again by object, since the entries after the deleted ones have moved up.
    const int index = next != nullptr ? list->Items()->IndexOfObject(next) : -1;
    list->ClearSelection();
    if (index >= 0) list->SetItemIndex(index);
    PushSelection(list);
}

// Acts on all listed items, not just the selected ones, and only after the user confirms. Items of
// the category that the list does not show are not collected.
void TovBarCustomCustomizationForm::aClearItemListExecute(TObject*) {
    TCustomListBox* list = GetItemsListBox();
    if (list->Count() == 0) return;
    const int category = SelectedCategory();
    const std::string name = category >= 0 ? FBarManager->Categories()->Strings(category) : std::string();
    const std::string question = Format(uiGetResourceString(ovSBAR_WANTTOCLEARCOMMANDS), {name});
    if (Application()->MessageBox(question, Application()->Title(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    std::vector<TovBarItem*> items;
    for (int i = 0; i < list->Count(); ++i)
        if (auto* item = dynamic_cast<TovBarItem*>(list->Items()->Objects(i))) items.push_back(item);
    FreeLastFirst(FBarManager->ItemList(), items);
    RefreshList(list);
    PushSelection(list);
}

// Serves both move actions: the direction comes from the Tag of the sender, so the caller must
// pass the action itself.
void TovBarCustomCustomizationForm::aMoveItemExecute(TObject* Sender) {
    auto* action = dynamic_cast<TComponent*>(Sender);
    if (action == nullptr) return;
    TCustomListBox* list = GetItemsListBox();
    std::vector<bool> selected(list->Count());
    std::vector<TovBarItem*> entries(list->Count());
    // Sorted positions of the listed items among all the manager's items. If the list shows items
    // held at 4, 7 and 9, exchanging list positions 0 and 1 touches only 4 and 7, and items of
    // other categories in between keep their places.
    std::vector<int> slots;
    for (int i = 0; i < list->Count(); ++i) {
        selected[i] = list->Selected(i);
        entries[i] = static_cast<TovBarItem*>(list->Items()->Objects(i));
        slots.push_back(FBarManager->IndexOfItem(entries[i]));
    }
    std::sort(slots.begin(), slots.end());
    const std::vector<int> order = ovBarBlockMoveOrder(selected, ovBarMoveDirectionOfTag(action->Tag()));
    // The listed items keep the places they hold among the manager's items; only their order changes.
    FBarManager->ItemList()->BeginUpdate();
    // EndUpdate must match the BeginUpdate above on both ways out, or the item list would stay in
    // its updating state after an exception.
    try {
        ovBarApplyOrder(order, [this, &slots](int AFirst, int ASecond) {
            // Two moves make one exchange, provided the first slot lies before the second. For P Q
            // R S at slots 3 to 6, moving 6 to 3 gives S P Q R; P now sits at 4, and moving it to
            // 6 gives S Q R P.
            FBarManager->MoveItem(slots[ASecond], slots[AFirst]);
            FBarManager->MoveItem(slots[AFirst] + 1, slots[ASecond]);
        });
    } catch (...) {
        FBarManager->ItemList()->EndUpdate();
        throw;
    }
    FBarManager->ItemList()->EndUpdate();
    RefreshList(list);
    FBarManager->DesignerModified();
}

// Adding commands, the sub-menu editor and the category commands are reached at design time, through the
// form's own context menus.
void TovBarCustomCustomizationForm::aAddItemExecute(TObject*) {
    TovBarItem* item = ShowItemAddDialog(FBarManager, SelectedCategory());
    if (item == nullptr) return;
    // The dialog may have put the item in another category: the commands list then shows that one.
    if (item->Category() != SelectedCategory()) SelectCategoryEntry(item->Category());
    TCustomListBox* list = GetItemsListBox();
    RefreshList(list);
    const int index = list->Items()->IndexOfObject(item);
    list->ClearSelection();
    // The item can be absent from the list, since some items are filtered out of it. Both calls
    // are needed because UpdateItemActions wants the focused entry to be selected as well.
    if (index >= 0) {
        list->SetItemIndex(index);
        list->SetSelected(index, true);
    }
    PushSelection(list);
}

void TovBarCustomCustomizationForm::aSubMenuEditorExecute(TObject*) {
    TCustomListBox* list = GetItemsListBox();
    const int index = list->ItemIndex();
    // The same focused-and-selected rule by which UpdateItemActions enables this action.
    if (index < 0 || index >= list->Count() || !list->Selected(index)) return;
    if (auto* subItem = dynamic_cast<TCustomovBarSubItem*>(list->Items()->Objects(index)))
        ShowSubMenuEditor(subItem->ItemLinks());
}

// Finds the entry by the category index stored in its object slot, so the categories list must be
// refreshed beforehand if categories were added, removed or shifted. An unknown index leaves the
// current entry alone, but the items list is refreshed either way.
void TovBarCustomCustomizationForm::SelectCategoryEntry(int ACategory) {
    TCustomListBox* categories = GetCategoriesListBox();
    const int entry =
        categories->Items()->IndexOfObject(reinterpret_cast<TObject*>(static_cast<std::intptr_t>(ACategory)));
    if (entry >= 0) categories->SetItemIndex(entry);
    RefreshList(GetItemsListBox());
}

// At least one category must remain. The items are taken straight from the manager rather than
// through GetCategoryItems, so items hidden from the lists can block the deletion too. An empty
// category passes, as all_of is true for no items.
bool TovBarCustomCustomizationForm::CanDeleteSelectedCategory() const {
    const int category = SelectedCategory();
    if (category < 0 || FBarManager->Categories()->Count() <= 1) return false;
    std::vector<TovBarItem*> items;
    FBarManager->GetItemsByCategory(category, items);
    return std::all_of(items.begin(), items.end(),
                       [this](TovBarItem* AItem) { return FBarManager->DesignerCanDelete(AItem); });
}

void TovBarCustomCustomizationForm::CategoriesAddClick(TObject*) {
    std::string name;
    if (!ShowBarNameDialog(name, bnkCategory, bnmAdd, nullptr, FBarManager)) return;
    const int category = FBarManager->Categories()->Add(name);
    RefreshList(GetCategoriesListBox());
    SelectCategoryEntry(category);
}

// The new category takes the index of the selected one and pushes it down: inserting at 2 makes
// the old category 2 number 3, and selecting index 2 afterwards lands on the new one.
void TovBarCustomCustomizationForm::CategoriesInsertClick(TObject*) {
    const int category = SelectedCategory();
    if (category < 0) return;
    std::string name;
    if (!ShowBarNameDialog(name, bnkCategory, bnmInsert, nullptr, FBarManager)) return;
    FBarManager->Categories()->Insert(category, name);
    RefreshList(GetCategoriesListBox());
    SelectCategoryEntry(category);
}

void TovBarCustomCustomizationForm::CategoriesRenameClick(TObject*) {
    const int category = SelectedCategory();
    if (category < 0) return;
    std::string name = FBarManager->Categories()->Strings(category);
    if (!ShowBarNameDialog(name, bnkCategory, bnmRename, nullptr, FBarManager)) return;
    FBarManager->Categories()->SetStrings(category, name);
    RefreshList(GetCategoriesListBox());
    SelectCategoryEntry(category);
}

void TovBarCustomCustomizationForm::CategoriesVisibleClick(TObject*) {
    const int category = SelectedCategory();
    if (category < 0) return;
    FBarManager->SetCategoryVisible(category, !FBarManager->GetCategoryVisible(category));
}

// The combo's index is cast directly to TovBarItemVisible, so its entries must stand in the order
// of the enumeration. The range check drops -1, which the popup handler sets when no category is
// selected.
void TovBarCustomCustomizationForm::CategoriesItemsVisibleChange(TObject*) {
    const int category = SelectedCategory();
    if (category < 0 || CategoriesItemsVisible == nullptr) return;
    const int value = CategoriesItemsVisible->ItemIndex();
    if (value < ivNever || value > ivAlways) return;
    FBarManager->SetCategoryItemsVisible(category, static_cast<TovBarItemVisible>(value));
}

void TovBarCustomCustomizationForm::CategoriesDeleteClick(TObject*) {
    // Checked here as well as in the menu: Del reaches the command whatever the menu showed.
    if (!CanDeleteSelectedCategory()) return;
    const int category = SelectedCategory();
    const std::string question = Format(uiGetResourceString(ovSBAR_WANTTODELETECATEGORY),
                                        {FBarManager->Categories()->Strings(category)});
    if (Application()->MessageBox(question, Application()->Title(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    // The items about to go must not stay selected in the designer.
    FBarManager->DesignerSelect(FBarManager, bsoExclusive);
    FBarManager->Categories()->Delete(category);
    RefreshList(GetCategoriesListBox());
    // Selects the category that moved into the freed index, or the new last one. Deleting 3 out of
    // 0 to 3 leaves three categories and gives min(3, 2) = 2; deleting 1 gives 1.
    SelectCategoryEntry(std::min(category, FBarManager->Categories()->Count() - 1));
}

// Brings the menu up to date with the selected category just before it shows; each item pointer is
// checked because it may not have been created.
void TovBarCustomCustomizationForm::CategoriesPopupMenuPopup(TObject*) {
    const int category = SelectedCategory();
    const bool selected = category >= 0;
    if (CategoriesInsert != nullptr) CategoriesInsert->SetEnabled(selected);
    if (CategoriesRename != nullptr) CategoriesRename->SetEnabled(selected);
    if (CategoriesVisible != nullptr) {
        CategoriesVisible->SetEnabled(selected);
        CategoriesVisible->SetDown(selected && FBarManager->GetCategoryVisible(category));
    }
    if (CategoriesItemsVisible != nullptr) {
        CategoriesItemsVisible->SetEnabled(selected);
        CategoriesItemsVisible->SetItemIndex(
            selected ? static_cast<int>(FBarManager->GetCategoryItemsVisible(category)) : -1);
    }
    if (CategoriesDelete != nullptr) CategoriesDelete->SetEnabled(CanDeleteSelectedCategory());
}

void TovBarCustomCustomizationForm::CommandsPopupMenuPopup(TObject*) {
    // The menu's entries follow the item actions.
    UpdateItemActions();
    if (CommandsAdd != nullptr) CommandsAdd->SetEnabled(aAddItem->Enabled());
    if (CommandsDelete != nullptr) CommandsDelete->SetEnabled(aDeleteItem->Enabled());
    if (CommandsClear != nullptr) CommandsClear->SetEnabled(aClearItemList->Enabled());
    if (CommandsMoveUp != nullptr) CommandsMoveUp->SetEnabled(aMoveUpItem->Enabled());
    if (CommandsMoveDown != nullptr) CommandsMoveDown->SetEnabled(aMoveDownItem->Enabled());
    if (CommandsSubMenuEditor != nullptr) CommandsSubMenuEditor->SetEnabled(aSubMenuEditor->Enabled());
}
void TovBarCustomCustomizationForm::CommandsAddClick(TObject* Sender) {
    aAddItemExecute(Sender);
}
void TovBarCustomCustomizationForm::CommandsDeleteClick(TObject* Sender) {
    aDeleteItemExecute(Sender);
}
void TovBarCustomCustomizationForm::CommandsClearClick(TObject* Sender) {
    aClearItemListExecute(Sender);
}
// Passes the action instead of the menu button, because aMoveItemExecute reads the direction from
// the Tag of its sender.
void TovBarCustomCustomizationForm::CommandsMoveUpClick(TObject*) {
    aMoveItemExecute(aMoveUpItem);
}
void TovBarCustomCustomizationForm::CommandsMoveDownClick(TObject*) {
    aMoveItemExecute(aMoveDownItem);
}
void TovBarCustomCustomizationForm::CommandsSubMenuEditorClick(TObject* Sender) {
    aSubMenuEditorExecute(Sender);
}
