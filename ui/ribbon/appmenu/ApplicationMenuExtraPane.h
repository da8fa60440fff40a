// The extra pane of the application menu: the column at its right with a header ("Recent Files" in the
// program) over the recent documents, as wide as a ratio of the item column or a fixed size. Its entries
// are shown by an internal list item of the bar manager that never appears among the manager's commands.
#pragma once

#include "platform/rtl/ObjectEvent.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/WeakLink.h"

#include <memory>
#include <string>

class TovBarCustomApplicationMenu;
class TovBarExtraPaneItems;
class TovBarExtraPaneListItem;

// Sender is the menu; AIndex the document's index in the pane's items.
using TovBarExtraPaneNotifyEvent = TEvent<TObject*, int>;
using TovBarExtraPaneGetDisplayTextEvent = TEvent<TObject*, int, std::string&>;

class TovBarApplicationMenuExtraPane : public TPersistent {
public:
    static constexpr const char* DefaultHeader = "Recent Documents";
    static constexpr double DefaultWidthRatio = 2.5;

    explicit TovBarApplicationMenuExtraPane(TovBarCustomApplicationMenu* AMenu);
    ~TovBarApplicationMenuExtraPane() override;

    bool AllowPinItems() const;
    void SetAllowPinItems(bool AValue);
    std::string Header() const;
    void SetHeader(const std::string& AValue);
    bool IsHeaderStored() const { return Header() != DefaultHeader; }
    TovBarExtraPaneItems* Items() const { return FItems.get(); }
    // Copies the documents.
    void SetItems(TovBarExtraPaneItems* AValue);
    // A fixed width at the base text size (0: WidthRatio applies); a negative value is ignored.
    int Size() const { return FSize; }
    void SetSize(int AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    // The pane's width against the item column's; a negative value is ignored.
    double WidthRatio() const { return FWidthRatio; }
    void SetWidthRatio(double AValue);
    bool IsWidthRatioStored() const { return FWidthRatio != DefaultWidthRatio; }
    TovBarExtraPaneNotifyEvent OnItemClick;
    TovBarExtraPaneGetDisplayTextEvent OnGetItemDisplayText;

    void Assign(TPersistent* Source) override;
    TPersistent* GetOwner() override;
    TovBarCustomApplicationMenu* Menu() const { return FMenu; }
    // The list item that shows the entries (null once its manager took it with it).
    TovBarExtraPaneListItem* ListItem() const { return FListItem.Get(); }
    // The list item's strings become the documents again (a string and its document each); strings that
    // are the documents already stay as they are, unchanged (their change event does not fire), and only
    // the entries are made anew.
    void RefillList();

private:
    // Whether the list item's strings are the documents' texts, each with its document, in order.
    bool ListMatchesItems() const;
    void DoItemClick(TObject* ASender);
    void DoGetItemDisplayText(int AIndex, std::string& ADisplayText);

    TovBarCustomApplicationMenu* FMenu;
    std::unique_ptr<TovBarExtraPaneItems> FItems;
    TWeakLink<TovBarExtraPaneListItem> FListItem;
    int FSize = 0;
    bool FVisible = true;
    double FWidthRatio = DefaultWidthRatio;
};
