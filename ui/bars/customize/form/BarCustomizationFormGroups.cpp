// The Customize window's Groups page (design time only): the manager's item groups and the members of
// the selected group. Groups are added, deleted and moved in the manager's group list; members are
// added through the add-group-items dialog, removed and moved inside their group. The groups list
// shares the designer selection; the members list keeps its own selection. Also the undoing, when the
// form goes, of what the Options, All commands and Groups pages chained.
#include "ui/bars/customize/form/BarCustomizationForm.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarComponents.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarUpdateBracket.h"
#include "ui/bars/customize/dialogs/AddGroupItemsDialog.h"
#include "ui/bars/customize/form/BlockMove.h"

#include <algorithm>
#include <functional>

namespace {

// Shows the manager's groups and the shown group's members in two list boxes that are rebuilt from
// the manager after a change instead of being edited in place. A command changes the manager, then
// GroupsChanged refills the groups, which refills the members, which updates the actions, and
// finally the designer is told. Selections survive a refill because they are remembered as
// objects: the groups' are read from the list beforehand, the members' are kept in
// FSelectedGroupItems. InitializeGroupsPage hooks the lists and the manager's group list, and
// FinalizePages unhooks them.
std::vector<TovBarComponent*> ListedSelection(TCustomListBox* AList) {
    std::vector<TovBarComponent*> selected;
    for (int i = 0; i < AList->Count(); ++i)
        if (AList->Selected(i))
            if (auto* object = dynamic_cast<TovBarComponent*>(AList->Items()->Objects(i)))
                selected.push_back(object);
    return selected;
}

// Sets the state of each entry both ways, so entries not named in AObjects are deselected. It
// compares addresses only, and objects no longer listed are simply not found.
void SelectObjects(TCustomListBox* AList, const std::vector<TovBarComponent*>& AObjects) {
    for (int i = 0; i < AList->Count(); ++i) {
        auto* object = dynamic_cast<TovBarComponent*>(AList->Items()->Objects(i));
        AList->SetSelected(i, std::find(AObjects.begin(), AObjects.end(), object) != AObjects.end());
    }
}

// The group whose members the members list shows: the first selected one.
TovBarGroup* ShownGroup(TovBarCustomizationForm* AForm) {
    // With several groups selected, the one highest in the list wins, whatever order they were
    // clicked in.
    const auto selected = ListedSelection(AForm->lbGroups);
    return selected.empty() ? nullptr : dynamic_cast<TovBarGroup*>(selected.front());
}

// Moves the selected entries of a list one step up or down as a block in the model: ASwap(i, j)
// exchanges the model objects at the list positions i and j. Answers whether anything moved.
bool MoveSelectedBlock(TCustomListBox* AList, TObject* AAction, const std::function<void(int, int)>& ASwap) {
    auto* action = dynamic_cast<TAction*>(AAction);
    if (action == nullptr || AList->Count() == 0) return false;
    // The selection is copied before the first exchange, because a change of the group list can
    // refill the list box while the moves are still running.
    std::vector<bool> selected(AList->Count());
    for (int i = 0; i < AList->Count(); ++i)
        selected[i] = AList->Selected(i);
    const std::vector<int> order = ovBarBlockMoveOrder(selected, ovBarMoveDirectionOfTag(action->Tag()));
    // Stays false if no exchange is carried out, so callers can leave the designer alone when
    // nothing changed.
    bool moved = false;
    ovBarApplyOrder(order, [&](int I, int J) {
        ASwap(I, J);
        moved = true;
    });
    return moved;
}

// Prefers the designer's suggestion, but only if it is not empty and the owner has no component of
// that name. Otherwise it counts up: with ovBarGroup1 and ovBarGroup2 taken, the result is
// ovBarGroup3. Without an owner there is nothing to collide with, and the first candidate is
// returned.
std::string UniqueGroupName(TovBarManager* AManager) {
    const std::string base = "ovBarGroup";
    TComponent* owner = AManager->Owner();
    std::string name =
        AManager->Designer() != nullptr ? AManager->Designer()->UniqueName(base) : std::string();
    if (!name.empty() && (owner == nullptr || owner->FindComponent(name) == nullptr)) return name;
    for (int n = 1;; ++n) {
        name = base + std::to_string(n);
        if (owner == nullptr || owner->FindComponent(name) == nullptr) return name;
    }
}

void UpdateGroupActions(TovBarCustomizationForm* AForm) {
    const auto groups = ListedSelection(AForm->lbGroups);
    const auto members = ListedSelection(AForm->lbGroupItems);
    AForm->aDeleteGroup->SetEnabled(!groups.empty());
    AForm->aMoveUpGroup->SetEnabled(!groups.empty());
    AForm->aMoveDownGroup->SetEnabled(!groups.empty());
    // Adding needs exactly one selected group, since the members list shows just one and the
    // target would otherwise be unclear. The move actions stay enabled at the ends of a list,
    // where MoveSelectedBlock reports that nothing moved.
    AForm->aAddGroupItem->SetEnabled(groups.size() == 1);
    AForm->aDeleteGroupItem->SetEnabled(!members.empty());
    AForm->aMoveUpGroupItem->SetEnabled(!members.empty());
    AForm->aMoveDownGroupItem->SetEnabled(!members.empty());
}

// No selected group leaves the list empty, and the pruning below then empties the remembered
// selection as well.
void RefillGroupItems(TovBarCustomizationForm* AForm) {
    TListBox* list = AForm->lbGroupItems;
    TovBarGroup* group = ShownGroup(AForm);
    TStrings* entries = list->Items();
    entries->BeginUpdate();
    entries->Clear();
    if (group != nullptr)
        for (int i = 0; i < group->Count(); ++i)
            if (TovBarComponent* member = group->Items(i)) entries->AddObject(member->Name(), member);
    entries->EndUpdate();
    // Only members of the shown group stay selected.
    std::vector<TovBarComponent*>& kept = AForm->FSelectedGroupItems;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](TovBarComponent* c) { return entries->IndexOfObject(c) < 0; }),
               kept.end());
    // Clearing the entries lost their selection, so it is put back from the remembered objects.
    // The actions come after that because they read the selection of both lists.
    SelectObjects(list, kept);
    UpdateGroupActions(AForm);
}

void RefillGroups(TovBarCustomizationForm* AForm) {
    TListBox* list = AForm->lbGroups;
    // Must be read before the entries are cleared. Groups that have gone are not found again
    // afterwards, and new ones start unselected.
    const auto selected = ListedSelection(list);
    TovBarManager* manager = AForm->BarManager();
    TStrings* entries = list->Items();
    entries->BeginUpdate();
    entries->Clear();
    for (int i = 0; i < manager->GroupCount(); ++i)
        if (TovBarGroup* group = manager->Groups(i)) entries->AddObject(group->Name(), group);
    entries->EndUpdate();
    SelectObjects(list, selected);
    // The shown group may have changed or vanished, so the members follow every refill of the
    // groups.
    RefillGroupItems(AForm);
}

// Every change ends with the designer hearing of it.
void GroupsChanged(TovBarCustomizationForm* AForm) {
    RefillGroups(AForm);
    AForm->BarManager()->DesignerModified();
}

void DrawEntry(TListBox* AList, int AIndex, RECT ARect, TOwnerDrawState AState, bool ABold) {
    TCanvas* canvas = AList->Canvas();
    const bool selected = AState.Contains(odSelected);
    canvas->Brush()->SetColor(selected ? clHighlight : AList->Color());
    canvas->FillRect(ARect);
    // Entries share the canvas font, so it is reset from the list for each one; otherwise the bold
    // style of a group would carry over to the items drawn after it.
    canvas->Font()->Assign(AList->Font());
    if (ABold) canvas->Font()->SetStyle(TFontStyles{fsBold});
    canvas->Font()->SetColor(selected ? clHighlightText : AList->Font()->Color());
    std::string text = AList->Items()->Strings(AIndex);
    // An item captioned "&Open" and named btnOpen is drawn as "Open  (btnOpen)". Groups, and items
    // without a caption, keep the name stored as the entry's text.
    if (auto* item = dynamic_cast<TovBarItem*>(AList->Items()->Objects(AIndex));
        item && !item->Caption().empty())
        text = RemoveAccelChars(item->Caption()) + "  (" + item->Name() + ")";
    canvas->TextRect(ARect, ARect.left + 2, ARect.top + 1, text);
}

} // namespace

// Runs as a member of the form is destroyed. Members go in reverse order of declaration, so the
// fields FinalizePages uses must be declared before this one. Form is null if the page was never
// initialized or has already been finalized.
TovBarCustomizationForm::TPagesFinalizer::~TPagesFinalizer() {
    if (Form != nullptr) Form->FinalizePages();
}

void TovBarCustomizationForm::InitializeGroupsPage() {
    const bool designing = IsDesigning();
    tsGroups->SetTabVisible(designing);
    // A stored window procedure means the lists are already hooked. Hooking again would save the
    // form's own handler as the previous one, and FinalizePages could no longer restore the
    // original.
    if (!designing || FPrevGroupsWndProc) return;
    FPagesFinalizer.Form = this;
    auto wrap = [this](TListBox* AList, TControl::TWndMethod& APrevious, bool ASharesSelection) {
        APrevious = AList->WindowProc;
        // The handler captures its own copy, so forwarding does not depend on the form's field,
        // which FinalizePages clears.
        TControl::TWndMethod previous = APrevious;
        AList->WindowProc = [this, AList, previous, ASharesSelection](TMessage& Message) {
            switch (Message.Msg) {
            case WM_OVBAR_CF_REFILL:
                if (Message.WParam == 0)
                    RefillGroups(this);
                else
                    AList->Invalidate();
                return;
            case WM_OVBAR_CF_TAKESELECTION:
                // The members list keeps its own selection and never takes the designer's.
                if (ASharesSelection && PushingList() != AList) {
                    // Skipped while this list is itself pushing its selection, so that its own
                    // change does not come back to it. The shown group may differ afterwards,
                    // hence the refill of the members.
                    TakeDesignerSelection(AList);
                    RefillGroupItems(this);
                }
                return;
            default:
                previous(Message);
            }
        };
    };
    wrap(lbGroups, FPrevGroupsWndProc, true);
    wrap(lbGroupItems, FPrevGroupItemsWndProc, false);
    TuiComponentList* groupList = BarManager()->GroupList();
    // Kept so that the replacement can call it first and FinalizePages can put it back. The page
    // thereby also follows groups added or removed elsewhere.
    FSavedGroupsChange = groupList->OnComponentListChanged;
    groupList->OnComponentListChanged = TuiComponentListChangedEvent(
        [this](TuiComponentList* AList, TComponent* AComponent, TuiComponentCollectionNotification AAction) {
            FSavedGroupsChange(AList, AComponent, AAction);
            RefillGroups(this);
        },
        this);
    // Both lists use the height measured for bold text, since groups are drawn bold and may also
    // appear among the members.
    int height = 0;
    lbGroupsMeasureItem(lbGroups, 0, height);
    lbGroups->SetItemHeight(height);
    lbGroupItems->SetItemHeight(height);
    RefillGroups(this);
}

void TovBarCustomizationForm::FinalizePages() {
    // Reset first, so that the finalizer does not run this a second time.
    FPagesFinalizer.Form = nullptr;
    TovBarManager* manager = BarManager();
    // The saved procedure tells whether the page was hooked, so each part is undone only if it was
    // set up. The link events are emptied because their handlers refer to this form.
    if (FPrevAllCommandsWndProc) {
        LAllCommands->WindowProc = FPrevAllCommandsWndProc;
        FPrevAllCommandsWndProc = nullptr;
        manager->OnItemLinkAdd = nullptr;
        manager->OnItemLinkChange = nullptr;
        manager->OnItemLinkDelete = nullptr;
    }
    if (FPrevGroupsWndProc) {
        lbGroups->WindowProc = FPrevGroupsWndProc;
        lbGroupItems->WindowProc = FPrevGroupItemsWndProc;
        FPrevGroupsWndProc = nullptr;
        FPrevGroupItemsWndProc = nullptr;
        // The group list may already be gone at this point, and then there is no event to restore.
        if (manager->GroupList() != nullptr)
            manager->GroupList()->OnComponentListChanged = FSavedGroupsChange;
        FSavedGroupsChange = nullptr;
    }
}

// The selection is pushed before the members are refilled for the group now shown.
void TovBarCustomizationForm::lbGroupsClick(TObject*) {
    PushSelection(lbGroups);
    RefillGroupItems(this);
}

void TovBarCustomizationForm::lbGroupsDrawItem(TWinControl*, int Index, RECT Rect, TOwnerDrawState State) {
    DrawEntry(lbGroups, Index, Rect, State, true);
}

void TovBarCustomizationForm::lbGroupsMeasureItem(TWinControl* Control, int, int& Height) {
    auto* list = dynamic_cast<TListBox*>(Control);
    if (list == nullptr) list = lbGroups;
    TCanvas* canvas = list->Canvas();
    canvas->Font()->Assign(list->Font());
    canvas->Font()->SetStyle(TFontStyles{fsBold});
    // "Wg" covers both a tall letter and a descender. The two extra pixels match DrawEntry, which
    // starts the text one pixel below the top: text 13 high gives an entry of 15, with one pixel
    // free on each side.
    Height = canvas->TextHeight("Wg") + 2;
}

void TovBarCustomizationForm::lbGroupItemsClick(TObject*) {
    // Remembered here because a refill restores the members' selection from this field and not
    // from the list.
    FSelectedGroupItems = ListedSelection(lbGroupItems);
    UpdateGroupActions(this);
}

void TovBarCustomizationForm::lbGroupItemsDrawItem(TWinControl*, int Index, RECT Rect,
                                                   TOwnerDrawState State) {
    const bool isGroup = dynamic_cast<TovBarGroup*>(lbGroupItems->Items()->Objects(Index)) != nullptr;
    DrawEntry(lbGroupItems, Index, Rect, State, isGroup);
}

namespace {

// Keyboard for the group lists: Insert, Delete, and Ctrl with the up/down arrows to reorder. Handled
// keys go no further.
bool HandleGroupKey(WORD& Key, TShiftState Shift, TAction* AAdd, TAction* ADelete, TAction* AUp,
                    TAction* ADown) {
    TAction* action = nullptr;
    // The modifiers must match exactly: Shift with Delete, for example, is left to the list box.
    if (Shift.empty() && Key == VK_INSERT) action = AAdd;
    if (Shift.empty() && Key == VK_DELETE) action = ADelete;
    if (Shift == TShiftState{ssCtrl} && Key == VK_UP) action = AUp;
    if (Shift == TShiftState{ssCtrl} && Key == VK_DOWN) action = ADown;
    if (action == nullptr) return false;
    // The key is consumed even if the action is disabled, so the list box does not handle it
    // instead.
    Key = 0;
    if (action->Enabled()) action->Execute();
    return true;
}

} // namespace

void TovBarCustomizationForm::lbGroupsKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    HandleGroupKey(Key, Shift, aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup);
}

void TovBarCustomizationForm::lbGroupItemsKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    HandleGroupKey(Key, Shift, aAddGroupItem, aDeleteGroupItem, aMoveUpGroupItem, aMoveDownGroupItem);
}

void TovBarCustomizationForm::aAddGroupExecute(TObject*) {
    TovBarManager* manager = BarManager();
    TovBarGroup* group = nullptr;
    ovBarWithinUpdate(manager, [&] {
        group = manager->CreateGroup();
        group->SetName(UniqueGroupName(manager));
    });
    // The new group needs an entry before it can be selected. GroupsChanged then refills once
    // more, keeps that selection and shows the new group's members.
    RefillGroups(this);
    SelectObjects(lbGroups, {group});
    manager->DesignerSelect(group, bsoExclusive);
    GroupsChanged(this);
}

void TovBarCustomizationForm::aDeleteGroupExecute(TObject*) {
    const auto selected = ListedSelection(lbGroups);
    if (selected.empty()) return;
    // Works on the copied selection, last group first, since the list may be refilled while the
    // groups are being deleted.
    ovBarWithinUpdate(BarManager(), [&] {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            delete *it;
    });
    GroupsChanged(this);
}

void TovBarCustomizationForm::aMoveGroupExecute(TObject* Sender) {
    TuiComponentList* groups = BarManager()->GroupList();
    const auto selected = ListedSelection(lbGroups);
    // Exchange takes positions in the manager's group list, so this relies on the list box showing
    // the groups in the same order without gaps.
    const bool moved = MoveSelectedBlock(lbGroups, Sender, [&](int I, int J) { groups->Exchange(I, J); });
    if (!moved) return;
    RefillGroups(this);
    // The selection is restored by object after the refill, so the highlight travels with the
    // moved groups.
    SelectObjects(lbGroups, selected);
    GroupsChanged(this);
}

void TovBarCustomizationForm::aAddGroupItemExecute(TObject*) {
    TovBarGroup* group = ShownGroup(this);
    if (group == nullptr) return;
    const std::vector<TovBarComponent*> added = AddGroupItemsByDialog(group);
    if (added.empty()) return;
    // Set before the refill, which then selects the added members in the rebuilt list.
    FSelectedGroupItems = added;
    GroupsChanged(this);
}

void TovBarCustomizationForm::aDeleteGroupItemExecute(TObject*) {
    TovBarGroup* group = ShownGroup(this);
    const auto selected = ListedSelection(lbGroupItems);
    if (group == nullptr || selected.empty()) return;
    // Takes the members out of the group without deleting them.
    ovBarWithinUpdate(BarManager(), [&] {
        for (TovBarComponent* member : selected)
            group->Remove(member);
    });
    FSelectedGroupItems.clear();
    GroupsChanged(this);
}

void TovBarCustomizationForm::aMoveGroupItemExecute(TObject* Sender) {
    TovBarGroup* group = ShownGroup(this);
    if (group == nullptr) return;
    const auto selected = ListedSelection(lbGroupItems);
    // The members list shows every member in order: list positions are member positions.
    const bool moved = MoveSelectedBlock(lbGroupItems, Sender, [&](int I, int J) {
        group->Move(J, I);
        group->Move(I + 1, J);
    });
    if (!moved) return;
    // Saved as objects, so the moved members are selected again at their new positions.
    FSelectedGroupItems = selected;
    GroupsChanged(this);
}
