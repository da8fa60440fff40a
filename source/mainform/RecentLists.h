// The main window's two recent lists as its bars keep them: the recent-files list item (newest first, at
// most its maximum, the paths compared with their letter case) and, until the application menu shows it,
// the recent-documents pane held in memory.
#pragma once

#include "source/mainform/MainWindowBars.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TovBarMRUListItem;

class TRecentPaneItems : public IRecentPaneItems {
public:
    int Count() const override { return static_cast<int>(FItems.size()); }
    int IndexOfText(const std::string& Text) const override;
    IRecentPaneItem& Insert(int Index) override;
    IRecentPaneItem& GetItem(int Index) override;
    void Delete(int Index) override;
    void Clear() override;

    std::function<void()> OnChange;

private:
    class TItem : public IRecentPaneItem {
    public:
        explicit TItem(TRecentPaneItems& Owner) : FOwner(Owner) {}
        const std::string& Text() const override { return FText; }
        void SetText(const std::string& Value) override;

    private:
        TRecentPaneItems& FOwner;
        std::string FText;
    };
    void Changed();
    std::vector<std::unique_ptr<TItem>> FItems;
};

// The recent-files list over the bar manager's list item that shows it.
class TRecentFilesOnItem : public IRecentFilesList {
public:
    explicit TRecentFilesOnItem(TovBarMRUListItem& Item);
    const std::vector<std::string>& Items() const override;
    void AddItem(const std::string& Text) override;
    void RemoveItem(const std::string& Text) override;
    void Clear() override;
    void LoadFromFile(const std::string& Path) override;
    void SaveToFile(const std::string& Path) const override;

private:
    TovBarMRUListItem& FItem;
    mutable std::vector<std::string> FItems; // the item's entries as Items() last read them
};
