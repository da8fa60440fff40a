// The recent documents of the application menu's extra pane: one item per document (its full path, an
// optional text to show instead of the file name, an image and whether it is pinned to the list), kept
// newest first by the program. Paths compare with their letter case: two paths that differ only in case
// name two documents.
#pragma once

#include "platform/rtl/Collection.h"

#include <cstdint>
#include <string>

class TovBarExtraPaneItem : public TCollectionItem {
public:
    explicit TovBarExtraPaneItem(TCollection* ACollection) : TCollectionItem(ACollection) {}

    // The full path of the document.
    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    // Shown instead of the file name when not empty.
    const std::string& DisplayText() const { return FDisplayText; }
    void SetDisplayText(const std::string& AValue);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    // A pinned document stays listed however many newer ones come.
    bool Pin() const { return FPin; }
    void SetPin(bool AValue);
    // A word for the caller; the menu never reads it.
    std::uintptr_t Data = 0;

    void Assign(TPersistent* Source) override;

private:
    std::string FText;
    std::string FDisplayText;
    int FImageIndex = -1;
    bool FPin = false;
};

class TovBarExtraPaneItems : public TOwnedCollection {
public:
    // AOwner: the menu the items belong to.
    explicit TovBarExtraPaneItems(TPersistent* AOwner);

    TovBarExtraPaneItem* GetItem(int AIndex) const {
        return static_cast<TovBarExtraPaneItem*>(Items(AIndex));
    }
    TovBarExtraPaneItem* Add() { return static_cast<TovBarExtraPaneItem*>(TCollection::Add()); }
    TovBarExtraPaneItem* Insert(int AIndex) {
        return static_cast<TovBarExtraPaneItem*>(TCollection::Insert(AIndex));
    }
    // The first item whose Text is exactly AText (letter case counts), -1 when none is.
    int IndexOfText(const std::string& AText) const;
};
