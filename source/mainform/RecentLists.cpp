/*
 * Keeps the two recent lists in step with the controls that show them. The free functions work on
 * the pane through its interface and compare entries by full path, while TRecentPaneOnMenu hands
 * out cached wrappers around the menu's entries. TRecentFilesOnItem edits the list item and notes
 * in FDropped and FCleared what was taken out since LoadFromFile, so that SaveToFile can merge
 * with the file on disk without bringing those entries back.
 */
#include "source/mainform/RecentLists.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/StringList.h"
#include "source/RecentFilesFile.h"
#include "ui/bars/extitems/BarMRUListItem.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

namespace {

void CheckIndex(int Index, int Count) {
    if (Index < 0 || Index >= Count)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

} // namespace

std::string RecentEntryPath(const std::string& Path) {
    return ExpandFileName(Path);
}

void RemoveFileFromRecentPane(IRecentPaneItems& Pane, const std::string& Path) {
    const std::string file = RecentEntryPath(Path);
    if (file.empty()) return;
    // Runs from the end, because Delete shifts the later entries down and a forward walk would
    // skip the one after each hit.
    for (int i = Pane.Count() - 1; i >= 0; --i)
        if (RecentEntryPath(Pane.GetItem(i).Text()) == file) Pane.Delete(i);
}

void PutFileOnTopOfRecentPane(IRecentPaneItems& Pane, const std::string& Path) {
    const std::string file = RecentEntryPath(Path);
    if (file.empty()) return;
    // Goes before the insert; afterwards it would take the new entry out as well.
    RemoveFileFromRecentPane(Pane, file);
    Pane.Insert(0).SetText(file);
}

int TRecentPaneOnMenu::Count() const {
    return FItems.Count();
}

int TRecentPaneOnMenu::IndexOfText(const std::string& Text) const {
    return FItems.IndexOfText(Text);
}

IRecentPaneItem& TRecentPaneOnMenu::Insert(int Index) {
    // Count() + 1 admits the end as a place: with 3 entries, 0 to 3 are accepted.
    CheckIndex(Index, Count() + 1);
    return Wrapper(FItems.Insert(Index));
}

IRecentPaneItem& TRecentPaneOnMenu::GetItem(int Index) {
    CheckIndex(Index, Count());
    return Wrapper(FItems.GetItem(Index));
}

void TRecentPaneOnMenu::Delete(int Index) {
    CheckIndex(Index, Count());
    TovBarExtraPaneItem* item = FItems.GetItem(Index);
    // The wrapper refers to the entry and is keyed by its address, so it must not outlive it.
    FWrappers.erase(item);
    FItems.Delete(Index);
}

void TRecentPaneOnMenu::Clear() {
    if (FItems.Count() == 0) return;
    FWrappers.clear();
    FItems.Clear();
}

IRecentPaneItem& TRecentPaneOnMenu::Wrapper(TovBarExtraPaneItem* Item) {
    std::unique_ptr<TItem>& wrapper = FWrappers[Item];
    if (!wrapper) wrapper = std::make_unique<TItem>(*Item);
    return *wrapper;
}

const std::string& TRecentPaneOnMenu::TItem::Text() const {
    return FItem.Text();
}

void TRecentPaneOnMenu::TItem::SetText(const std::string& Value) {
    if (Value != FItem.Text()) FItem.SetText(Value);
}

TRecentFilesOnItem::TRecentFilesOnItem(TovBarMRUListItem& Item) : FItem(Item) {}

const std::vector<std::string>& TRecentFilesOnItem::Items() const {
    FItems.clear();
    for (int i = 0; i < FItem.Items()->Count(); ++i)
        FItems.push_back(FItem.Items()->Strings(i));
    return FItems;
}

void TRecentFilesOnItem::AddItem(const std::string& Text) {
    FDropped.erase(Text);
    FItem.AddItem(Text);
}

void TRecentFilesOnItem::RemoveItem(const std::string& Text) {
    // An empty text would name the first entry without an object: every entry here.
    if (Text.empty()) return;
    FDropped.insert(Text);
    FItem.RemoveItem(Text);
}

void TRecentFilesOnItem::Clear() {
    for (const std::string& entry : Items())
        FDropped.insert(entry);
    FCleared = true;
    FItem.Items()->Clear();
}

void TRecentFilesOnItem::LoadFromFile(const std::string& Path) {
    const std::vector<std::string> lines = ReadRecentFilesFile(Path);
    TStrings* items = FItem.Items();
    items->BeginUpdate();
    items->Clear();
    for (const std::string& line : lines)
        items->Add(line);
    items->EndUpdate();
    FItem.TrimToMaxItemCount();
    FDropped.clear();
    FCleared = false;
}

std::vector<std::string> TRecentFilesOnItem::LinesToSave(const std::string& Path) const {
    const std::vector<std::string> onDisk = ReadRecentFilesFile(Path);
    // A clear also covers what another copy wrote since: if the list held a and b but the file now
    // holds c too, c is dropped with them. The flag is used up here, while FDropped keeps the
    // names for later saves.
    if (FCleared) {
        for (const std::string& entry : onDisk)
            FDropped.insert(entry);
        FCleared = false;
    }
    return MergedRecentFiles(Items(), onDisk, FDropped);
}

void TRecentFilesOnItem::SaveToFile(const std::string& Path) const {
    WriteRecentFilesFile(Path, LinesToSave(Path));
}
