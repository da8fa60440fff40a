/*
 * Stores the fields of the pane's documents and finds a document by its path. Each setter returns
 * early on an equal value, so Changed is raised only when a field really differs, and assigning
 * one document to another goes through those same setters.
 */
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

void TovBarExtraPaneItem::SetText(const std::string& AValue) {
    if (FText == AValue) return;
    FText = AValue;
    Changed(false);
}

void TovBarExtraPaneItem::SetDisplayText(const std::string& AValue) {
    if (FDisplayText == AValue) return;
    FDisplayText = AValue;
    Changed(false);
}

void TovBarExtraPaneItem::SetImageIndex(int AValue) {
    if (FImageIndex == AValue) return;
    FImageIndex = AValue;
    Changed(false);
}

void TovBarExtraPaneItem::SetPin(bool AValue) {
    if (FPin == AValue) return;
    FPin = AValue;
    Changed(false);
}

void TovBarExtraPaneItem::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarExtraPaneItem*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Data has no setter, so copying it raises no Changed; the calls below raise one for each
    // field that differs, none when all are equal.
    Data = source->Data;
    SetDisplayText(source->FDisplayText);
    SetImageIndex(source->FImageIndex);
    SetPin(source->FPin);
    SetText(source->FText);
}

TovBarExtraPaneItems::TovBarExtraPaneItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, CollectionItemClass<TovBarExtraPaneItem>()) {}

int TovBarExtraPaneItems::IndexOfText(const std::string& AText) const {
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Text() == AText) return i;
    return -1;
}
