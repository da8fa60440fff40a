// Keyboard support for bars within the ribbon, i.e. groups (expanded, collapsed to a button, or the
// popup of a collapsed one). Tab visits items in order and continues into the next group; arrows move
// between groups by position, up out of the row to the current tab and down to the group's caption
// button or a quick access toolbar underneath. Item key tips are placed on the group's key-tip lines.
// A collapsed group has a single key tip — "Z" plus the first letter of its title unless its toolbar
// defines one — which opens the popup showing the items' tips.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"

class TovRibbonGroupBarControl;
class TovRibbonQuickAccessBarControl;
class TovRibbonQuickAccessGroupButtonPopupBarControl;

// Any bar window of the ribbon. Tab walks its children in their order and, at either end, climbs to its
// parent and goes on there (the next group, or the ribbon around the quick access toolbar); it never
// takes the ordinary toolbars' rule, which moves by geometry and jumps between toolbars with Ctrl+Tab.
class TovRibbonBarControlAccessibilityHelper : public TovBarControlAccessibilityHelper {
public:
    using TovBarControlAccessibilityHelper::TovBarControlAccessibilityHelper;
    TovBarAccessibilityHelper* GetNextLogicalChild(int AIndex, TShiftState AShift) override;
};

class TovRibbonGroupBarControlAccessibilityHelper : public TovRibbonBarControlAccessibilityHelper {
public:
    explicit TovRibbonGroupBarControlAccessibilityHelper(TovRibbonGroupBarControl* AGroup);
    TovRibbonGroupBarControl* Group() const;
    // The group shows as one button that opens a popup (never a popup itself).
    bool IsCollapsedGroup();
    bool IsPopupGroup();

    bool IsSelectableObject() override;
    // The items of a collapsed group are not on screen (the popup shows them).
    bool HidesChildren() override { return IsCollapsedGroup(); }
    TovBarAccessibilityHelper* GetNextAccessibleObject(int ADirection) override;
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
    bool AcceptsNavigationKey(WORD AKey) override;
    void Select(bool ASetFocus) override;
    void LoseSelection(TovBarAccessibilityHelper* ANext) override;
    std::string GetUserKeyTip() override;
    // "Z" and the first character of the toolbar's caption.
    std::string GetAutoKeyTip() override;
    void GetKeyTipInfo(TovBarKeyTipInfo& AInfo) override;
    // A collapsed group lists its items' and caption buttons' tips after its own, so they are included
    // when the tab's tips are de-duplicated; typing one opens the popup and triggers the item in it.
    void GetKeyTipData(TovBarKeyTipDataList& AList) override;
    TovBarAccessibilityHelper* KeyTipParent() override;
    bool ActsAsKeyTipContainer() override { return IsPopupGroup(); }
    void ExecuteKeyTip(TObject* ASender) override;
    void EscapeFromKeyTips() override;
    // A collapsed group opens its popup and answers the popup's helper; any other group has none (the
    // item's key tip then runs where it is).
    TCustomovBarControlAccessibilityHelper* GetKeyTipTargetHelper() override;
    void GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) override;
    TovBarAccessibilityHelper* GetNextItemObject(TovBarAccessibilityHelper* AItemHelper,
                                                 int ADirection) override;
    void GetCaptionButtonKeyTipPosition(TovBarCaptionButton* AButton, int& Y,
                                        std::uint8_t& AVertAlign) override;

private:
    // Escape in the tips of a group button's popup: the level the button's tip was on again, the popup
    // closed, the button selected.
    void EscapeFromGroupButtonPopup(TovRibbonQuickAccessGroupButtonPopupBarControl* APopup);
    // Presses the collapsed group (its popup opens) and answers the popup's helper, null when none opened.
    TCustomovBarControlAccessibilityHelper* OpenPopup();
    TovBarAccessibilityHelper* OpenerHelper();
    // A large button's tip: centred across it on the group's middle line, over its picture (AItemBounds on
    // the screen).
    void PlaceLargeItemKeyTip(TovBarItemControl* AControl, const TRect& AItemBounds, TovBarKeyTipInfo& AInfo);
    // Where the letters of a large button's caption begin on the screen (AItemBounds: the button's screen
    // bounds).
    static int LargeCaptionTop(TovBarItemControl* AControl, const TRect& AItemBounds);
    // No item of the group lies to the left of AControl.
    bool IsInFirstColumn(TovBarItemControl* AControl);
};

// A whole group as one button on the quick access toolbar: its key tip drops the group's items under it,
// and their key tips make the next level.
class TovRibbonQuickAccessGroupButtonControlAccessibilityHelper
    : public TovBarButtonLikeControlAccessibilityHelper {
public:
    using TovBarButtonLikeControlAccessibilityHelper::TovBarButtonLikeControlAccessibilityHelper;
    bool HasDropDown() override { return true; }
    bool ShowDropDownWindow() override;
};

class TovCustomRibbon;

// The quick access toolbar's bar window: its items are numbered ("1" … "9", "09" … "01", "0A" … "0Z") in
// place of their own key tips, and while some items do not fit its mark shows "00", which opens the
// toolbar's popup with its key tips. Its children are its items (and caption buttons) with the mark last;
// its parent is the ribbon's helper.
class TovRibbonQuickAccessBarControlAccessibilityHelper : public TovRibbonBarControlAccessibilityHelper {
public:
    TovRibbonQuickAccessBarControlAccessibilityHelper(TovBarControl* AToolbar, TovCustomRibbon* ARibbon);

    // The toolbar that opened this bar window when it is the toolbar's overflow popup, else null.
    TovBarControl* PopupOpener();

    TuiAccessibilityHelper* ChildHelperAt(int AIndex) override;
    int GetChildCount() override;
    int IndexOfChildHelper(TuiAccessibilityHelper* AHelper) override;
    TuiAccessibilityHelper* GetParent() override;
    // On the toolbar: the fitting items numbered from 1, the mark "00" while some are cut. In the overflow
    // popup: its commands go on from the toolbar's last fitting number; the customize button has none.
    void GetChildrenKeyTipData(TovBarKeyTipDataList& AList) override;
    // The overflow popup holds key tips of its own, under the toolbar's.
    bool ActsAsKeyTipContainer() override { return PopupOpener() != nullptr; }
    TovBarAccessibilityHelper* KeyTipParent() override;
    // Escape in the overflow popup's tips: the toolbar's tips again, the popup closed, the mark selected.
    void EscapeFromKeyTips() override;
    // Below the item's centre.
    void GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) override;
    // Arrows leave the toolbar for the nearest object of the whole ribbon.
    TovBarAccessibilityHelper* GetNextItemObject(TovBarAccessibilityHelper* AItemHelper,
                                                 int ADirection) override;

private:
    TWeakLink<TovCustomRibbon> FRibbon;
};

// The quick access toolbar's mark, the button that opens its popup. While some of the toolbar's items are
// cut its key tip is "00" (it has none otherwise), hanging below its centre; typing it, or Enter or Space
// on the selected mark, opens the popup with the cut commands, and the keyboard goes on inside it.
class TovRibbonQuickAccessBarControlMarkAccessibilityHelper : public TovBarControlMarkAccessibilityHelper {
public:
    using TovBarControlMarkAccessibilityHelper::TovBarControlMarkAccessibilityHelper;
    // Some of the toolbar's items have no place on it.
    bool ItemsAreCut();

    // Enter or Space press the mark; when that opened the popup of cut commands, the first of them is
    // selected.
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
    std::string GetUserKeyTip() override;
    void GetKeyTipInfo(TovBarKeyTipInfo& AInfo) override;
    // The popup opens with its key tips.
    void ExecuteKeyTip(TObject* ASender) override;
};

// The ribbon whose quick access toolbar the bar window (or its overflow popup) shows; null for any other.
TovCustomRibbon* ovRibbonOfQuickAccessBarControl(TCustomovBarControl* AControl);
