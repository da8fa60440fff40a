#include "source/mainform/RecentLists.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "source/RecentFilesFile.h"
#include "ui/bars/extitems/BarMRUListItem.h"

namespace {

void CheckIndex(int Index, int Count) {
    if (Index < 0 || Index >= Count)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

} // namespace

int TRecentPaneItems::IndexOfText(const std::string& Text) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Text() == Text) return static_cast<int>(i);
    return -1;
}

IRecentPaneItem& TRecentPaneItems::Insert(int Index) {
    CheckIndex(Index, Count() + 1);
    auto item = std::make_unique<TItem>(*this);
    TItem& inserted = *item;
    FItems.insert(FItems.begin() + Index, std::move(item));
    Changed();
    return inserted;
}

IRecentPaneItem& TRecentPaneItems::GetItem(int Index) {
    CheckIndex(Index, Count());
    return *FItems[static_cast<std::size_t>(Index)];
}

void TRecentPaneItems::Delete(int Index) {
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TRecentPaneItems::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TRecentPaneItems::Changed() {
    if (OnChange) OnChange();
}

void TRecentPaneItems::TItem::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    FOwner.Changed();
}

TRecentFilesOnItem::TRecentFilesOnItem(TovBarMRUListItem& Item) : FItem(Item) {}

const std::vector<std::string>& TRecentFilesOnItem::Items() const {
    FItems.clear();
    for (int i = 0; i < FItem.Items()->Count(); ++i)
        FItems.push_back(FItem.Items()->Strings(i));
    return FItems;
}

void TRecentFilesOnItem::AddItem(const std::string& Text) {
    FItem.AddItem(Text);
}

void TRecentFilesOnItem::RemoveItem(const std::string& Text) {
    // An empty text would name the first entry without an object: every entry here.
    if (!Text.empty()) FItem.RemoveItem(Text);
}

void TRecentFilesOnItem::Clear() {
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
}

void TRecentFilesOnItem::SaveToFile(const std::string& Path) const {
    WriteRecentFilesFile(Path, Items());
}
