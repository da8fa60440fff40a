// The entries of the application menu's extra pane: a list item whose strings are the pane's documents
// (each string's object the TovBarExtraPaneItem it stands for) and whose generated buttons are the
// entries shown, numbered "&1 " to "&9 " then by letters, each showing its document's display text and
// the full path as its hint. With pins allowed the pane shows as many entries as it has rows, dropping
// the oldest unpinned documents first and keeping every pinned one.
#pragma once

#include "ui/bars/BarButtons.h"
#include "ui/bars/BarSubItems.h"

#include <functional>
#include <string>
#include <vector>

class TovBarExtraPaneItem;
class TovBarExtraPaneItems;

// A button that shows one document of the pane.
class TovBarExtraPaneButton : public TovBarButton {
public:
    using TovBarButton::TovBarButton;
    // The document shown, found again in its collection each time: the program may delete it while the
    // entry still exists (null then).
    TovBarExtraPaneItem* PaneItem() const;
    // Binds the document (its image index is copied).
    void SetPaneItem(TovBarExtraPaneItems* AItems, TovBarExtraPaneItem* AItem);
    const TovBarItemControlClass* GetControlClass(bool ARotated = false) const override;

private:
    TovBarExtraPaneItems* FPaneItems = nullptr;
    int FPaneItemID = -1;
};

// A document entry with a pin part at its right end.
class TovBarExtraPanePinnedButton : public TovBarExtraPaneButton {
public:
    using TovBarExtraPaneButton::TovBarExtraPaneButton;
    const TovBarItemControlClass* GetControlClass(bool ARotated = false) const override;
};

class TovBarExtraPaneListItem : public TovBarListItem {
public:
    explicit TovBarExtraPaneListItem(TComponent* AOwner);
    ~TovBarExtraPaneListItem() override;

    bool AllowPinItems() const { return FAllowPinItems; }
    void SetAllowPinItems(bool AValue);
    // The rows the pane has room for: a new count makes the entries anew at the next population.
    int VisibleItemCount() const { return FVisibleItemCount; }
    void SetVisibleItemCount(int AValue);
    // psCaptionGlyph when some document has an image, else psStandard (set at each population).
    TovBarPaintStyle EntryPaintStyle() const { return FEntryPaintStyle; }
    // Asked for an entry's text (AIndex: the document's index in the pane's collection); the pane binds
    // it to its own event.
    std::function<void(int AIndex, std::string& ADisplayText)> OnGetDisplayText;
    // The collection the strings' documents belong to.
    TovBarExtraPaneItems* PaneItems() const { return FPaneItems; }
    void SetPaneItems(TovBarExtraPaneItems* AItems) { FPaneItems = AItems; }

    // The document at a string index (null when the string has none, or its document is gone).
    TovBarExtraPaneItem* PaneItemOf(int AStringIndex) const;
    // The generated entries, in the order shown.
    int EntryCount() const;
    TovBarExtraPaneButton* Entry(int AIndex) const;

    // Which of the entries (pinned flags, oldest last) are shown in ARows rows: walking from the oldest,
    // an unpinned entry is dropped while more entries than rows remain; pinned ones always stay.
    static std::vector<int> ChooseShownEntries(const std::vector<bool>& APinned, int ARows);

    void AddListItems(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData, int AIndex) override;
    void ClearItemList() override;
    // The pane keeps the list item's own link beside its entries: the entries' clicks report through it.
    bool FirstLinkBeginsGroup() const override { return false; }
    TovBarButton* CreateListButton(int AStringIndex, int ANumber) override;
    TovBarButton* MakeListButton(TComponent* AOwner) override;
    // The number prefix and the display text, ampersands doubled: they belong to the file name.
    std::string GetItemCaption(int AStringIndex) const override;
    std::string GetItemHint(const std::string& AText) const override;
    // The text shown for a document: its display text through OnGetDisplayText, else the file name
    // without folder and extension, told apart from the other documents' that would read alike
    // (ovDistinctEntryNames).
    std::string GetEntryText(int AStringIndex) const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void FreePinnedEntries();
    void UpdateEntryPaintStyle();

    TovBarExtraPaneItems* FPaneItems = nullptr;
    bool FAllowPinItems = true;
    int FVisibleItemCount = 0;
    TovBarPaintStyle FEntryPaintStyle = psStandard;
    // The entries made with pins allowed (the base keeps those made without).
    std::vector<TovBarExtraPaneButton*> FPinnedEntries;
};
