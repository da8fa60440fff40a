// A whole ribbon group as one small button on the quick access toolbar: it shows the group toolbar's
// glyph (the skin's group-button glyph without one), its hint is the group's caption, and pressing it
// drops the group's items down in a popup laid out as the group is in the ribbon. A click while the popup
// is open closes it for good.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/bars/itemcontrols/ButtonControls.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"

class TovRibbonQuickAccessGroupButton;
class TovRibbonQuickAccessGroupButtonControl;

// The group's items under the group button: the collapsed-group popup of the group's toolbar (or of the
// toolbar it is merged into), hanging off the button.
class TovRibbonQuickAccessGroupButtonPopupBarControl : public TovRibbonCollapsedGroupPopupBarControl {
public:
    explicit TovRibbonQuickAccessGroupButtonPopupBarControl(TovRibbonQuickAccessGroupButtonControl* AButton);

    TovRibbonQuickAccessGroupButtonControl* GroupButtonControl() const;
    // The toolbar whose items the popup shows.
    static TovBar* GetPopupToolbar(TovRibbonQuickAccessGroupButton* AButton);

    // The button's toolbar window is the parent; the group and its ribbon come from the group's toolbar.
    void InitPopup(TovBarControl* AParentBarControl, TovBar* AMasterBar) override;
    // The button's rectangle, not the toolbar's window.
    void GetOwnerRect(TRect& R) const override { TovBarPopupControl::GetOwnerRect(R); }
    bool CanSetActive() const override;
    // A press on the popup while it does not hold the menu focus (the keyboard left it, or a menu opened
    // from it holds it) takes the focus first.
    TovBarBehaviorOptions GetBehaviorOptions() const override;
    // The popup hangs from the quick access toolbar, away from the tab: never a contextual tab's tint.
    bool IsContextColorAllowed() const override { return false; }
    void DoClickItemControl(TovBarItemControl* AControl) override;
    // The button lets the popup go (PopupClosed).
    void ClosePopup() override;

private:
    TWeakLink<TovBarItemControl> FButton;
    bool FClicking = false;
};

class TovRibbonQuickAccessGroupButtonControl : public TovBarButtonLikeControl {
public:
    using TovBarButtonLikeControl::TovBarButtonLikeControl;
    ~TovRibbonQuickAccessGroupButtonControl() override;

    TovRibbonQuickAccessGroupButton* GroupButton() const;
    TovRibbonQuickAccessGroupButtonPopupBarControl* PopupBarControl() const { return FPopup.Get(); }
    // The popup goes (now, or once the message that closed it is done when ADeferred).
    void FreePopupBarControl(bool ADeferred = false);
    // The popup closed up: it goes, and after Escape from the keyboard the button is selected.
    void PopupClosed(bool AByEscape);

    TovBarItemViewStructure GetViewStructure() const override;
    std::string GetHint() const override;
    void CalcDrawParams(bool AFull = true) override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    bool GetImageInfo(TovBarItemViewSize AViewSize, bool AHot, int& AImageIndex, TCustomImageList*& AImages,
                      TBitmap*& AGlyph) const override;
    bool CloseMenusOnClick() const override { return false; }
    bool IsDropDown() const override { return true; }
    bool IsDroppedDown() const override { return FPopup.Get() != nullptr; }
    TCustomovBarControl* GetSubMenuControl() const override { return FPopup.Get(); }
    bool CanBeActivated() const override;
    void ControlMouseDown(bool AByMouse) override;
    void DropDown(bool AByMouse) override;
    void DoDropDown(bool AByMouse) override;
    void DoCloseUp(bool AHasSubMenu) override;

private:
    TWeakLink<TovRibbonQuickAccessGroupButtonPopupBarControl> FPopup;
};

extern const TovBarItemControlClass ovRibbonQuickAccessGroupButtonControlClass;
