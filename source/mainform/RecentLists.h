// The main window's two recent lists as its bars keep them: the recent-files list item (newest first, at
// most its maximum, the paths compared with their letter case) and the application menu's
// recent-documents pane.
#pragma once

#include "source/mainform/MainWindowBars.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TovBarMRUListItem;
class TovBarExtraPaneItem;
class TovBarExtraPaneItems;

// The recent-documents pane over the application menu's entries: the menu shows and pins them, the
// window keeps them newest first.
class TRecentPaneOnMenu : public IRecentPaneItems {
public:
    explicit TRecentPaneOnMenu(TovBarExtraPaneItems& Items) : FItems(Items) {}
    int Count() const override;
    int IndexOfText(const std::string& Text) const override;
    IRecentPaneItem& Insert(int Index) override;
    IRecentPaneItem& GetItem(int Index) override;
    void Delete(int Index) override;
    void Clear() override;

private:
    class TItem : public IRecentPaneItem {
    public:
        explicit TItem(TovBarExtraPaneItem& Item) : FItem(Item) {}
        const std::string& Text() const override;
        void SetText(const std::string& Value) override;

    private:
        TovBarExtraPaneItem& FItem;
    };
    IRecentPaneItem& Wrapper(TovBarExtraPaneItem* Item);

    TovBarExtraPaneItems& FItems;
    // One wrapper per menu entry handed out, dropped with its entry.
    std::map<TovBarExtraPaneItem*, std::unique_ptr<TItem>> FWrappers;
};

// The text the recent lists keep for a file: its full path, with "." and ".." and doubled delimiters
// resolved in the text (a relative name is taken from the current folder), its letter case kept: names
// that differ in case are different files.
std::string RecentEntryPath(const std::string& Path);
// Takes every entry that names the file Path names out of the pane, however the entry spells it.
void RemoveFileFromRecentPane(IRecentPaneItems& Pane, const std::string& Path);
// Puts the file Path names on top of the pane as its full path, once: the entries that name it by
// another spelling go.
void PutFileOnTopOfRecentPane(IRecentPaneItems& Pane, const std::string& Path);

// The recent-files list over the bar manager's list item that shows it. Another copy of the program may
// write the file while this one runs: writing merges what the file holds then (see MergedRecentFiles),
// less what this copy took out of its list.
class TRecentFilesOnItem : public IRecentFilesList {
public:
    explicit TRecentFilesOnItem(TovBarMRUListItem& Item);
    const std::vector<std::string>& Items() const override;
    void AddItem(const std::string& Text) override;
    void RemoveItem(const std::string& Text) override;
    void Clear() override;
    void LoadFromFile(const std::string& Path) override;
    std::vector<std::string> LinesToSave(const std::string& Path) const override;
    void SaveToFile(const std::string& Path) const override;

private:
    TovBarMRUListItem& FItem;
    mutable std::vector<std::string> FItems; // the item's entries as Items() last read them
    // Entries this copy took out of its list (a missing file, a clear) since it read the file: a merge
    // does not bring them back.
    mutable std::set<std::string> FDropped;
    // The list was cleared: what the file holds when it is next written goes too.
    mutable bool FCleared = false;
};
