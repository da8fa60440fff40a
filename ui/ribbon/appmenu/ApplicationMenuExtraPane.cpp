/*
 * Holds the extra pane's documents, width settings and events, and hands the documents to an
 * internal list item that displays them. The header and the pin permission live in that list item,
 * so without it their getters fall back to defaults and their setters do nothing. RefillList
 * writes each document's text and pointer into the list's strings. A click comes back through
 * DoItemClick, which turns the clicked entry into its document's present index before OnItemClick
 * fires.
 */
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"

#include "platform/rtl/StringList.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

TovBarApplicationMenuExtraPane::TovBarApplicationMenuExtraPane(TovBarCustomApplicationMenu* AMenu)
    : FMenu(AMenu), FItems(std::make_unique<TovBarExtraPaneItems>(AMenu)) {
    // A menu without a bar manager gets no list item, and FListItem stays null from the start.
    if (TovBarManager* manager = AMenu->BarManager()) {
        auto* item = new TovBarExtraPaneListItem(manager);
        TovBarDesignController::RemoveFromManagerItems(item);
        item->SetCaption(DefaultHeader);
        item->SetPaneItems(FItems.get());
        item->SetOnClick(TNotifyEvent(this, &TovBarApplicationMenuExtraPane::DoItemClick));
        item->OnGetDisplayText = [this](int AIndex, std::string& AText) {
            DoGetItemDisplayText(AIndex, AText);
        };
        FListItem = item;
    }
}

TovBarApplicationMenuExtraPane::~TovBarApplicationMenuExtraPane() {
    // The list item has to go before the members do, since it points to FItems and calls back into
    // this object. If its manager has already deleted it, the weak link gives null and the delete
    // does nothing.
    delete FListItem.Get();
}

bool TovBarApplicationMenuExtraPane::AllowPinItems() const {
    return FListItem ? FListItem->AllowPinItems() : true;
}

void TovBarApplicationMenuExtraPane::SetAllowPinItems(bool AValue) {
    if (FListItem) FListItem->SetAllowPinItems(AValue);
}

std::string TovBarApplicationMenuExtraPane::Header() const {
    return FListItem ? FListItem->Caption() : std::string(DefaultHeader);
}

void TovBarApplicationMenuExtraPane::SetHeader(const std::string& AValue) {
    if (FListItem) FListItem->SetCaption(AValue);
}

void TovBarApplicationMenuExtraPane::SetItems(TovBarExtraPaneItems* AValue) {
    FItems->Assign(AValue);
}

void TovBarApplicationMenuExtraPane::SetSize(int AValue) {
    if (AValue >= 0) FSize = AValue;
}

void TovBarApplicationMenuExtraPane::SetWidthRatio(double AValue) {
    if (AValue >= 0) FWidthRatio = AValue;
}

void TovBarApplicationMenuExtraPane::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarApplicationMenuExtraPane*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    OnItemClick = source->OnItemClick;
    SetAllowPinItems(source->AllowPinItems());
    SetWidthRatio(source->WidthRatio());
    SetVisible(source->Visible());
    SetHeader(source->Header());
    SetItems(source->Items());
    SetSize(source->Size());
}

TPersistent* TovBarApplicationMenuExtraPane::GetOwner() {
    return FMenu;
}

// Compares the document pointers as well as the texts, because two documents may show the same
// text. FListItem is used untested, so the caller checks for it first, as RefillList does.
bool TovBarApplicationMenuExtraPane::ListMatchesItems() const {
    const TStrings* strings = FListItem->Items();
    if (strings->Count() != FItems->Count()) return false;
    for (int i = 0; i < FItems->Count(); ++i)
        if (strings->Objects(i) != FItems->GetItem(i) || strings->Strings(i) != FItems->GetItem(i)->Text())
            return false;
    return true;
}

void TovBarApplicationMenuExtraPane::RefillList() {
    TovBarExtraPaneListItem* list = ListItem();
    if (list == nullptr) return;
    // A list that is already the documents' is left alone: a change of it makes the bar manager lay out
    // and repaint every bar it has, at each opening of the menu.
    if (ListMatchesItems()) {
        list->MarkClearNeeded();
        return;
    }
    TStrings* strings = list->Items();
    // Clearing and adding are bracketed as one update, which must also be closed when adding a
    // string throws.
    strings->BeginUpdate();
    try {
        strings->Clear();
        for (int i = 0; i < FItems->Count(); ++i)
            strings->AddObject(FItems->GetItem(i)->Text(), FItems->GetItem(i));
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
    // The entries are made anew for the documents as they are now.
    list->MarkClearNeeded();
}

void TovBarApplicationMenuExtraPane::DoItemClick(TObject*) {
    TovBarExtraPaneListItem* list = ListItem();
    if (list == nullptr) return;
    // A negative index is passed on to the event unchanged. Otherwise the position in the list is
    // only a way to the document: an entry filled in at 2 whose document has since moved to 0
    // reports 0.
    int index = list->ItemIndex;
    if (index >= 0) {
        TovBarExtraPaneItem* item = list->PaneItemOf(index);
        // A document deleted while its entry was shown has no index any more.
        if (item == nullptr) return;
        index = item->Index();
    }
    OnItemClick(FMenu, index);
}

void TovBarApplicationMenuExtraPane::DoGetItemDisplayText(int AIndex, std::string& ADisplayText) {
    OnGetItemDisplayText(FMenu, AIndex, ADisplayText);
}
