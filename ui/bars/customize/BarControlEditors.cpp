/*
 * Builds the design-time "Add" entries and resolves which item class a click creates. AddMenuItem
 * places an entry whose click reaches EntryClicked; that passes the editor and the clicked caption
 * to the design controller, and GetItemClass maps the caption to a class. The fixed editors ignore
 * the caption, while the item-list editor depends on it, because its sub-menu entries all share
 * one editor and one handler.
 */
#include "ui/bars/customize/BarControlEditors.h"

#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarLabels.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/ClassRefs.h"
#include "ui/core/base/ResourceStrings.h"

// The editors' texts are the built-in ones: a product's replaced texts never rename designer entries.

const TuiClassRef* TovBarControlEditor::GetItemClass(const std::string&) const {
    // The base editor names no class; the editors below override this.
    return nullptr;
}

const TuiClassRef* TovBarControlEditor::GetMenuItemClass() const {
    return uiClassOf<TovBarButton>();
}

void TovBarControlEditor::EntryClicked(TObject* AEntry) const {
    auto* entry = dynamic_cast<TovBarItem*>(AEntry);
    // The caption is the only thing that tells entries of one editor apart. A sender that is not a
    // bar item gives an empty caption.
    BarDesignController()->CreateItemByEditor(this, entry != nullptr ? entry->Caption() : std::string());
}

TovBarItemLink* TovBarControlEditor::AddMenuItem(TovBarItemLinks* ALinks) const {
    // The click handler captures this editor's address, so the editor has to outlive the entry.
    // The shared static instances do.
    TovBarItemLink* link = BarDesignController()->AddInternalItem(
        ALinks, GetMenuItemClass(), false, 0,
        TNotifyEvent([this](TObject* AEntry) { EntryClicked(AEntry); }, this), EffectiveCaption());
    if (link != nullptr) InitializeMenuItem(link);
    return link;
}

const TuiClassRef* TovAddSubItemEditor::GetItemClass(const std::string&) const {
    return uiClassOf<TovBarSubItem>();
}
std::string TovAddSubItemEditor::EffectiveCaption() const {
    return ovSBAR_CP_ADDSUBITEM.Text;
}

const TuiClassRef* TovAddButtonEditor::GetItemClass(const std::string&) const {
    return uiClassOf<TovBarButton>();
}
std::string TovAddButtonEditor::EffectiveCaption() const {
    return ovSBAR_CP_ADDBUTTON.Text;
}

const TuiClassRef* TovAddLargeButtonEditor::GetItemClass(const std::string&) const {
    return uiClassOf<TovBarLargeButton>();
}
std::string TovAddLargeButtonEditor::EffectiveCaption() const {
    return ovSBAR_CP_ADDLARGEBUTTON.Text;
}

const TuiClassRef* TovAddSeparatorEditor::GetItemClass(const std::string&) const {
    return uiClassOf<TovBarSeparator>();
}
std::string TovAddSeparatorEditor::EffectiveCaption() const {
    return ovSBAR_CP_ADDSEPARATOR.Text;
}

// Compares the caption with the class names exactly, so a changed entry caption would find no
// class and return null. The search runs over the whole list, not just the visible classes that
// FillSubMenu offers.
const TuiClassRef* TovItemsEditorEx::GetItemClass(const std::string& AClickedCaption) const {
    TovBarItemList* list = BarItemList();
    if (list == nullptr) return nullptr;
    for (int i = 0; i < list->Count(); ++i)
        if (const TuiClassRef* itemClass = list->ItemClass(i);
            itemClass != nullptr && itemClass->ClassName() == AClickedCaption)
            return itemClass;
    return nullptr;
}

std::string TovItemsEditorEx::EffectiveCaption() const {
    return ovSBAR_CP_ADDBARITEM.Text;
}

const TuiClassRef* TovItemsEditorEx::GetMenuItemClass() const {
    return uiClassOf<TovBarSubItem>();
}

// Runs from AddMenuItem after the entry has received its click handler, which is why the handler
// can be taken off here. An entry that is not a sub-item is left as it is.
void TovItemsEditorEx::InitializeMenuItem(TovBarItemLink* AMenuLink) const {
    if (auto* subItem = dynamic_cast<TCustomovBarSubItem*>(AMenuLink->Item())) {
        // The entry itself makes nothing; its menu's entries do.
        subItem->SetOnClick(nullptr);
        FillSubMenu(subItem->ItemLinks());
    }
}

// The class name becomes the caption because GetItemClass looks the class up by that text. Without
// an item list the sub-menu stays empty.
void TovItemsEditorEx::FillSubMenu(TovBarItemLinks* ASubMenuLinks) const {
    TovBarItemList* list = BarItemList();
    if (list == nullptr) return;
    for (int i = 0; i < list->VisibleCount(); ++i)
        if (const TuiClassRef* itemClass = list->VisibleItemClass(i))
            BarDesignController()->AddInternalItem(
                ASubMenuLinks, uiClassOf<TovBarButton>(), false, 0,
                TNotifyEvent([this](TObject* AEntry) { EntryClicked(AEntry); }, this),
                itemClass->ClassName());
}

const TovAddSubItemEditor* ovAddSubItemEditor() {
    // Made at the first call and kept until the program ends, so the address stays valid for
    // handlers that captured it.
    static const TovAddSubItemEditor editor;
    return &editor;
}
const TovAddButtonEditor* ovAddButtonEditor() {
    static const TovAddButtonEditor editor;
    return &editor;
}
const TovAddLargeButtonEditor* ovAddLargeButtonEditor() {
    static const TovAddLargeButtonEditor editor;
    return &editor;
}
const TovAddSeparatorEditor* ovAddSeparatorEditor() {
    static const TovAddSeparatorEditor editor;
    return &editor;
}
const TovItemsEditorEx* ovItemsEditorEx() {
    static const TovItemsEditorEx editor;
    return &editor;
}
