// The keyboard navigation helpers of the application menu's windows. The menu's helper has the item
// column's controls, then the buttons row's, then the pane's dock as its children; the arrows and Tab move
// across the three groups as the menu's own keys do. Key tips: the column keeps the menu placement, the
// buttons take theirs on their glyphs, the pane's entries take their numbers (1, 2, 3...) standing over
// them, and the menu's key tips hang under the helper its owner supplies (the ribbon's), whose windows show
// them.
#pragma once

#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"

#include <vector>

class TovBarApplicationMenuControl;
class TovBarItemControl;
class TovBarExtraPaneControl;
class TovBarExtraPaneDockControl;

class TovBarApplicationMenuControlAccessibilityHelper : public TovBarSubMenuControlAccessibilityHelper {
public:
    explicit TovBarApplicationMenuControlAccessibilityHelper(TovBarApplicationMenuControl* AMenu);
    TovBarApplicationMenuControl* ApplicationMenu() const;
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
    TuiAccessibilityHelper* ChildHelperAt(int AIndex) override;
    int GetChildCount() override;
    int IndexOfChildHelper(TuiAccessibilityHelper* AHelper) override;
    // A button of the row: at its centre, centred across and hanging down; the column: as in a menu.
    void GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) override;
    TovBarAccessibilityHelper* KeyTipParent() override;

private:
    // The column's controls' helpers, the shown buttons', then the pane dock's.
    std::vector<TovBarAccessibilityHelper*> Children();
};

// The pane's dock: a child of the menu's helper that adds no key tip of its own; its entries' tips (their
// numbers, from the accelerators of their captions) are the menu's, as the mouse's click and the number
// typed in a menu opened by a click run the same entry.
class TovBarExtraPaneDockControlAccessibilityHelper : public TovDockControlAccessibilityHelper {
public:
    explicit TovBarExtraPaneDockControlAccessibilityHelper(TovBarExtraPaneDockControl* ADock);
    TuiAccessibilityHelper* GetParent() override;
    void GetChildrenKeyTipData(TovBarKeyTipDataList& AList) override;

private:
    TovBarExtraPaneDockControl* FPaneDock;
};

// The pane's toolbar: an entry's tip stands over its number at the row's left end, on its middle line,
// ending where the document's name begins.
class TovBarExtraPaneControlAccessibilityHelper : public TovBarControlAccessibilityHelper {
public:
    explicit TovBarExtraPaneControlAccessibilityHelper(TovBarExtraPaneControl* APane);
    void GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) override;

private:
    // From the entry's left edge to the first letter of its name, after "<number> ".
    int NameOffset(TovBarItemControl* AEntry);
};

// The helpers of the menu's windows are made through the bar layer's helper registry.
void ovRegisterApplicationMenuHelpers();
void ovUnregisterApplicationMenuHelpers();
