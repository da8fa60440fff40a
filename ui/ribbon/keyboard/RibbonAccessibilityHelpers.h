// Keyboard support for the ribbon: the helper tree that navigation and key tips traverse (ribbon root,
// tab row, tabs, application button, each tab's group row), the order Left/Right step through on the
// tab row, and the ribbon's rules for initial selection, arrow-key targets and key-tip labels. Groups
// and the quick access toolbar have their helpers in RibbonBarAccessibilityHelpers.h.
//
// Helpers are made on first request for their owner object and answer as empty objects once it is gone.
#pragma once

#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"

#include <memory>
#include <vector>

class TovCustomRibbon;
class TovRibbonTab;
class TovRibbonTabCollection;
class TovRibbonApplicationButton;
class TovRibbonGroupsDockControl;
class TovRibbonCustomKeyTipWindows;

// The helpers of the ribbon's objects (null for a null object).
TovBarAccessibilityHelper* ovRibbonAccessibilityHelper(TovCustomRibbon* ARibbon);
TovBarAccessibilityHelper* ovRibbonTabCollectionHelper(TovRibbonTabCollection* ATabs);
TovBarAccessibilityHelper* ovRibbonTabHelper(TovRibbonTab* ATab);
TovBarAccessibilityHelper* ovRibbonApplicationButtonHelper(TovRibbonApplicationButton* AButton);

// ---- The navigation list: every visible tab in collection order, the tab row's buttons, the application
// button; the neighbour after AHelper for Right, before it otherwise, wrapping at both ends (null when
// AHelper is not in the list).
std::vector<TovBarAccessibilityHelper*> ovRibbonNavigationList(TovCustomRibbon* ARibbon);
TovBarAccessibilityHelper*
ovRibbonNavigationListNeighbour(TovCustomRibbon* ARibbon, TovBarAccessibilityHelper* AHelper, int ADirection);
// The helper of the quick access toolbar's bar window; null while the toolbar has none on screen.
TovBarAccessibilityHelper* ovRibbonQuickAccessToolbarHelper(TovCustomRibbon* ARibbon);

// The private requests the application button's keyboard opening posts behind the menu's opening
// (WParam of ovRibbonApplicationMenuRequestMessage).
enum TovRibbonApplicationMenuRequest { rmrSelectFirstItem, rmrShowKeyTips };
// Keyboard route to the application menu. Clears the controller's selection, closes any application
// menu that is open on any ribbon, hides key tips, and posts the open (followed by the request) to the
// ribbon window so it happens only once the current key handler has finished.
void ovRibbonOpenApplicationMenuByKeyboard(TovCustomRibbon* ARibbon,
                                           TovRibbonApplicationMenuRequest ARequest);
// The ribbon hands a request on to its shown application menu (nothing while none is shown).
void ovRibbonPassApplicationMenuRequest(TovCustomRibbon* ARibbon, WPARAM ARequest);

class TovRibbonAccessibilityHelper : public TovBarAccessibilityHelper {
public:
    explicit TovRibbonAccessibilityHelper(TovCustomRibbon* ARibbon);
    TovCustomRibbon* Ribbon() const { return IsOwnerAlive() ? FRibbon : nullptr; }
    // Made on the first key-tip request, kept for the helper's life.
    TovRibbonCustomKeyTipWindows* KeyTipWindows() const { return FKeyTipWindows.get(); }

    void OwnerWasDestroyed() override;
    TovBarManager* OwningBarManager() override;
    bool ChildIsSimpleElement(int AIndex) override { return false; }
    // The tab row, the tab row's buttons, the application button, the quick access toolbar.
    TuiAccessibilityHelper* ChildHelperAt(int AIndex) override;
    int GetChildCount() override;
    int IndexOfChildHelper(TuiAccessibilityHelper* AHelper) override;
    HWND GetOwnerWindow() override;
    LONG GetState(int AIndex) override;
    void BoundsOnScreen(int AIndex, TRect& R) override;
    bool SupportsKeyTips(IovBarKeyTipWindowsManager*& AManager) override;
    // The active tab while the groups show, else the application button when it shows.
    TovBarAccessibilityHelper* GetFirstAccessibleObject() override;
    // Objects without a key tip (the tab row's buttons, toolbar items past the numbering) show none and
    // take no part in making the others unique.
    void GetChildrenKeyTipData(TovBarKeyTipDataList& AList) override;

protected:
    ~TovRibbonAccessibilityHelper() override;

private:
    void RebuildChildren();
    // Key tips still on screen go before the windows that show them.
    void ReleaseKeyTipWindows();

    TovCustomRibbon* FRibbon;
    std::vector<TovBarHelperRef> FChildren;
    std::unique_ptr<TovRibbonCustomKeyTipWindows> FKeyTipWindows;
};

class TovRibbonTabCollectionAccessibilityHelper : public TovBarAccessibilityHelper {
public:
    explicit TovRibbonTabCollectionAccessibilityHelper(TovRibbonTabCollection* ATabs);
    TovCustomRibbon* Ribbon() const;

    TovBarManager* OwningBarManager() override;
    bool ChildIsSimpleElement(int AIndex) override { return false; }
    TuiAccessibilityHelper* ChildHelperAt(int AIndex) override;
    int GetChildCount() override;
    int IndexOfChildHelper(TuiAccessibilityHelper* AHelper) override;
    HWND GetOwnerWindow() override;
    TuiAccessibilityHelper* GetParent() override;
    LONG GetState(int AIndex) override;
    void BoundsOnScreen(int AIndex, TRect& R) override;
    TovBarAccessibilityHelper* GetFirstAccessibleObject() override;
    // Tab takes one stop in the tab row: the active tab while the groups show, else its first selectable
    // object.
    TovBarAccessibilityHelper* LogicalChildAt(int AIndex) override;
    int LogicalNavigationCount() override;
    int LogicalChildIndexOf(TovBarAccessibilityHelper* AChild) override;

private:
    TovBarAccessibilityHelper* LogicalChild();
    TovRibbonTabCollection* FTabs;
};

class TovRibbonTabAccessibilityHelper : public TovBarAccessibilityHelper {
public:
    explicit TovRibbonTabAccessibilityHelper(TovRibbonTab* ATab);
    TovRibbonTab* Tab() const { return IsOwnerAlive() ? FTab : nullptr; }
    TovCustomRibbon* Ribbon() const;

    TovBarManager* OwningBarManager() override;
    bool ChildIsSimpleElement(int AIndex) override { return false; }
    // One child: the groups row.
    TuiAccessibilityHelper* ChildHelperAt(int AIndex) override;
    int GetChildCount() override;
    int IndexOfChildHelper(TuiAccessibilityHelper* AHelper) override;
    HWND GetOwnerWindow() override;
    TuiAccessibilityHelper* GetParent() override;
    bool IsSelectableObject() override { return IsOwnerAlive() && GetVisible(); }
    LONG GetState(int AIndex) override;
    void BoundsOnScreen(int AIndex, TRect& R) override;
    TovBarAccessibilityHelper* GetNextAccessibleObject(int ADirection) override;
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
    bool AcceptsNavigationKey(WORD AKey) override;
    TovBarAccessibilityHelper* GetNextLogicalObject(TShiftState AShift) override;
    // While the groups show, selecting a tab makes it active.
    void Select(bool ASetFocus) override;
    void LoseSelection(TovBarAccessibilityHelper* ANext) override;
    // The tab's KeyTip unless it starts with a digit; "Y" otherwise.
    std::string GetUserKeyTip() override;
    std::string GetAutoKeyTip() override { return "Y"; }
    // Centred below the caption's text, on its baseline.
    void GetKeyTipInfo(TovBarKeyTipInfo& AInfo) override;
    void ExecuteKeyTip(TObject* ASender) override;
    void EscapeFromKeyTips() override;

private:
    TovBarAccessibilityHelper* GroupsHelper();
    void InvalidateHeader();
    TovRibbonTab* FTab;
};

class TovRibbonApplicationButtonAccessibilityHelper : public TovBarAccessibilityHelper {
public:
    explicit TovRibbonApplicationButtonAccessibilityHelper(TovRibbonApplicationButton* AButton);
    TovCustomRibbon* Ribbon() const;

    TovBarManager* OwningBarManager() override;
    HWND GetOwnerWindow() override;
    TuiAccessibilityHelper* GetParent() override;
    bool IsSelectableObject() override { return IsOwnerAlive() && GetVisible(); }
    LONG GetState(int AIndex) override;
    void BoundsOnScreen(int AIndex, TRect& R) override;
    TovBarAccessibilityHelper* GetNextAccessibleObject(int ADirection) override;
    // Enter, Space and Down open the menu with its first item selected.
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
    bool AcceptsNavigationKey(WORD AKey) override;
    void Select(bool ASetFocus) override;
    void LoseSelection(TovBarAccessibilityHelper* ANext) override;
    std::string GetUserKeyTip() override;
    std::string GetAutoKeyTip() override { return "F"; }
    // Centred on the button.
    void GetKeyTipInfo(TovBarKeyTipInfo& AInfo) override;
    // Opens the menu with its key tips.
    void ExecuteKeyTip(TObject* ASender) override;

private:
    void InvalidateButton();
    TovRibbonApplicationButton* FButton;
};

// A tab's groups row: its children are the groups in the row's order. In the popup of a minimized ribbon
// it has no parent, but its key tips still belong to the tab.
class TovRibbonGroupsDockControlAccessibilityHelper : public TovDockControlAccessibilityHelper {
public:
    explicit TovRibbonGroupsDockControlAccessibilityHelper(TovRibbonGroupsDockControl* ADock);
    TovRibbonGroupsDockControl* GroupsDock() const;

    TuiAccessibilityHelper* ChildHelperAt(int AIndex) override;
    int GetChildCount() override;
    int IndexOfChildHelper(TuiAccessibilityHelper* AHelper) override;
    TuiAccessibilityHelper* GetParent() override;
    LONG GetState(int AIndex) override;
    TovBarAccessibilityHelper* KeyTipParent() override;

private:
    std::vector<TovBarControl*> Groups();
};
