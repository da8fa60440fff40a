/*
 * Turns the pane's documents into entry buttons. With pins allowed, AddListItems picks the strings
 * that fit the rows, makes a button for each and keeps them in FPinnedEntries; without pins, the
 * base class generates and holds them. Both ways create buttons through CreateListButton, which
 * binds the document and applies the paint style, so the style is worked out first. The strings'
 * objects may outlive their documents, so PaneItemOf looks each one up in the collection before it
 * is used.
 */
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/appmenu/ExtraPaneButtonControls.h"
#include "ui/ribbon/appmenu/ExtraPaneEntryNames.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

#include <algorithm>

// ---- Entry buttons

TovBarExtraPaneItem* TovBarExtraPaneButton::PaneItem() const {
    if (FPaneItems == nullptr || FPaneItemID < 0) return nullptr;
    return static_cast<TovBarExtraPaneItem*>(FPaneItems->FindItemID(FPaneItemID));
}

void TovBarExtraPaneButton::SetPaneItem(TovBarExtraPaneItems* AItems, TovBarExtraPaneItem* AItem) {
    FPaneItems = AItems;
    // The ID is kept, not the pointer, so a deleted document is simply not found later; -1 marks
    // an entry with no document.
    FPaneItemID = AItem != nullptr ? AItem->ID() : -1;
    if (AItem != nullptr) SetImageIndex(AItem->ImageIndex());
}

const TovBarItemControlClass* TovBarExtraPaneButton::GetControlClass(bool) const {
    return &ovBarExtraPaneButtonControlClass;
}

const TovBarItemControlClass* TovBarExtraPanePinnedButton::GetControlClass(bool) const {
    return &ovBarExtraPanePinnedButtonControlClass;
}

// ---- The list item

TovBarExtraPaneListItem::TovBarExtraPaneListItem(TComponent* AOwner) : TovBarListItem(AOwner) {}

TovBarExtraPaneListItem::~TovBarExtraPaneListItem() {
    FreePinnedEntries();
}

void TovBarExtraPaneListItem::SetAllowPinItems(bool AValue) {
    if (FAllowPinItems == AValue) return;
    FAllowPinItems = AValue;
    MarkClearNeeded();
}

void TovBarExtraPaneListItem::SetVisibleItemCount(int AValue) {
    if (FVisibleItemCount == AValue) return;
    FVisibleItemCount = AValue;
    MarkClearNeeded();
}

TovBarExtraPaneItem* TovBarExtraPaneListItem::PaneItemOf(int AStringIndex) const {
    if (FPaneItems == nullptr || AStringIndex < 0 || AStringIndex >= Items()->Count()) return nullptr;
    // The object is only compared: a document deleted since the strings were filled is not found.
    const TObject* object = Items()->Objects(AStringIndex);
    for (int i = 0; i < FPaneItems->Count(); ++i)
        if (FPaneItems->GetItem(i) == object) return FPaneItems->GetItem(i);
    return nullptr;
}

int TovBarExtraPaneListItem::EntryCount() const {
    // The two modes keep their entries in different places, so the count and Entry must choose by
    // the same flag.
    return FAllowPinItems ? static_cast<int>(FPinnedEntries.size()) : GeneratedCount();
}

TovBarExtraPaneButton* TovBarExtraPaneListItem::Entry(int AIndex) const {
    if (AIndex < 0 || AIndex >= EntryCount()) return nullptr;
    return FAllowPinItems ? FPinnedEntries[AIndex] : dynamic_cast<TovBarExtraPaneButton*>(Generated(AIndex));
}

std::vector<int> TovBarExtraPaneListItem::ChooseShownEntries(const std::vector<bool>& APinned, int ARows) {
    std::vector<int> shown;
    if (ARows <= 0) return shown;
    // Example: five entries with 1 and 4 pinned, three rows. The surplus is 2; 4 is pinned and
    // stays, 3 and 2 are dropped, and the result is 0, 1, 4. When more entries are pinned than
    // there are rows, the result is longer than ARows.
    int surplus = static_cast<int>(APinned.size()) - ARows;
    std::vector<bool> keep(APinned.size(), true);
    for (int i = static_cast<int>(APinned.size()) - 1; i >= 0 && surplus > 0; --i)
        if (!APinned[i]) {
            keep[i] = false;
            --surplus;
        }
    for (int i = 0; i < static_cast<int>(keep.size()); ++i)
        if (keep[i]) shown.push_back(i);
    return shown;
}

void TovBarExtraPaneListItem::UpdateEntryPaintStyle() {
    // One document with an image gives every entry the glyph style, even when that document is not
    // among the rows shown.
    FEntryPaintStyle = psStandard;
    for (int i = 0; i < Items()->Count(); ++i)
        if (TovBarExtraPaneItem* item = PaneItemOf(i); item != nullptr && item->ImageIndex() >= 0)
            FEntryPaintStyle = psCaptionGlyph;
}

void TovBarExtraPaneListItem::AddListItems(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData,
                                           int AIndex) {
    UpdateEntryPaintStyle();
    if (!FAllowPinItems) {
        TovBarListItem::AddListItems(ALinks, ALinkData, AIndex);
        return;
    }
    // Entries that already exist are linked again as they are; new ones are made only after the
    // list was emptied. With no rows known yet, none are made.
    if (FPinnedEntries.empty() && FVisibleItemCount > 0) {
        std::vector<bool> pinned;
        for (int i = 0; i < Items()->Count(); ++i) {
            TovBarExtraPaneItem* item = PaneItemOf(i);
            pinned.push_back(item != nullptr && item->Pin());
        }
        const std::vector<int> shown = ChooseShownEntries(pinned, FVisibleItemCount);
        // The string index picks the document and the position gives the number, so showing 0, 1,
        // 4 still numbers the entries without a gap.
        for (int position = 0; position < static_cast<int>(shown.size()); ++position)
            FPinnedEntries.push_back(
                static_cast<TovBarExtraPaneButton*>(CreateListButton(shown[position], position)));
    }
    // The update is closed on both paths, so an exception while linking cannot leave ALinks
    // locked.
    ALinks->BeginUpdate();
    try {
        for (int i = 0; i < static_cast<int>(FPinnedEntries.size()); ++i)
            AddLink(ALinks, ALinkData, FPinnedEntries[i], AIndex + i)->SetBeginGroup(false);
    } catch (...) {
        ALinks->EndUpdate();
        throw;
    }
    ALinks->EndUpdate();
}

void TovBarExtraPaneListItem::ClearItemList() {
    TovBarListItem::ClearItemList();
    // Entries that still have links are kept. The first one answers for the whole set, because
    // AddListItems links them all together.
    if (FPinnedEntries.empty() || FPinnedEntries.front()->LinkCount() == 0) FreePinnedEntries();
}

void TovBarExtraPaneListItem::FreePinnedEntries() {
    // The member is emptied before the deletes, so a removal notice arriving meanwhile edits an
    // empty list and not the one being walked.
    std::vector<TovBarExtraPaneButton*> entries;
    entries.swap(FPinnedEntries);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        delete *it;
}

void TovBarExtraPaneListItem::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarListItem::Notification(AComponent, Operation);
    // An entry destroyed by someone else leaves the list here; otherwise FreePinnedEntries would
    // delete it a second time.
    if (Operation == opRemove)
        std::erase_if(FPinnedEntries, [AComponent](TovBarExtraPaneButton* AEntry) {
            return static_cast<void*>(AEntry) == static_cast<void*>(AComponent);
        });
}

TovBarButton* TovBarExtraPaneListItem::MakeListButton(TComponent* AOwner) {
    if (FAllowPinItems) return new TovBarExtraPanePinnedButton(AOwner);
    return new TovBarExtraPaneButton(AOwner);
}

TovBarButton* TovBarExtraPaneListItem::CreateListButton(int AStringIndex, int ANumber) {
    TovBarButton* button = TovBarListItem::CreateListButton(AStringIndex, ANumber);
    if (auto* entry = dynamic_cast<TovBarExtraPaneButton*>(button)) {
        // A string without a living document still gets a button, bound to none.
        entry->SetPaneItem(FPaneItems, PaneItemOf(AStringIndex));
        entry->SetPaintStyle(FEntryPaintStyle);
    }
    return button;
}

std::string TovBarExtraPaneListItem::GetEntryText(int AStringIndex) const {
    TovBarExtraPaneItem* item = PaneItemOf(AStringIndex);
    std::string text = item != nullptr ? item->DisplayText() : std::string();
    // The handler gets the document's index in its collection, or the string index when there is
    // no document. It may replace the text; leaving it empty falls through to the file name.
    if (OnGetDisplayText) OnGetDisplayText(item != nullptr ? item->Index() : AStringIndex, text);
    if (!text.empty()) return text;
    // The file's name, told apart from the other documents' where they would read alike.
    std::vector<std::string> paths;
    // Every string takes part, not just those shown, so a name doesn't depend on which rows fit.
    // One path is pushed per string, which keeps AStringIndex valid for the result; it must be a
    // valid string index here.
    for (int i = 0; i < Items()->Count(); ++i) {
        TovBarExtraPaneItem* other = PaneItemOf(i);
        paths.push_back(other != nullptr ? other->Text() : Items()->Strings(i));
    }
    // A control character in the name (a newline) shows as its picture: one entry stays one line.
    return WithVisibleControls(ovDistinctEntryNames(paths)[static_cast<std::size_t>(AStringIndex)]);
}

std::string TovBarExtraPaneListItem::GetItemHint(const std::string& AText) const {
    return WithVisibleControls(AText);
}

std::string TovBarExtraPaneListItem::GetItemCaption(int AStringIndex) const {
    std::string caption;
    for (char c : GetEntryText(AStringIndex)) {
        caption += c;
        // A single ampersand in a caption marks the shortcut letter, so "R&B" becomes "R&&B" to be
        // drawn as written.
        if (c == '&') caption += '&';
    }
    return caption;
}
