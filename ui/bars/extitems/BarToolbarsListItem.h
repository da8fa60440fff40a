// The toolbars list item: a sub-item whose menu lists the manager's toolbars as check buttons, made again
// each time it opens (down while a toolbar is visible; a click shows or hides it). Hidden and merged
// toolbars, and those that cannot close, are left out.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/itemcontrols/SubItemControl.h"

#include <vector>

class TovBarToolbarsListItem : public TCustomovBarSubItem {
public:
    explicit TovBarToolbarsListItem(TComponent* AOwner);
    ~TovBarToolbarsListItem() override;

    bool CanMergeWith(TovBarItem* AItem) const override;
    // Frees the entries of the last opening and lists the toolbars anew.
    void FillList();

private:
    void ClearList();
    std::vector<TWeakLink<TovBarItem>> FEntries;
};

class TovBarToolbarsListItemControl : public TovBarSubItemControl {
public:
    using TovBarSubItemControl::TovBarSubItemControl;
    // Nothing while the manager is customizing or designing.
    void CreateSubMenuControl() override;
};

extern const TovBarItemControlClass ovBarToolbarsListItemControlClass;
