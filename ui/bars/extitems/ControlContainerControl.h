// The control of a control container item: on a toolbar or in a menu it takes the hosted control's size
// and, each time it paints, puts the item's host form at its place in the bar window with the control
// inside; in the quick-customization list it is a plain menu entry; at design time, or without a control,
// it draws a hatched placeholder naming the control.
#pragma once

#include "ui/bars/BarItemControl.h"

#include <string>

class TovBarControlContainerItem;
class TControl;

class TovBarControlContainerControl : public TovBarItemControl {
public:
    using TovBarItemControl::TovBarItemControl;

    TovBarControlContainerItem* ContainerItem() const;
    TControl* HostedControl() const;
    // Outside the quick-customization list, with a control, while the manager is not designing.
    bool IsHosting() const;
    // The form has been placed by this control at least once.
    bool Placed() const { return FPlaced; }
    // The host form sits, shown, at another control's place (a control shows in one place at a time).
    bool HeldElsewhere() const;
    // What the placeholder says.
    std::string PlaceholderText() const;

    TObject* GetInnerControl() const override;
    bool CanClick() const override;
    bool CanSelect() const override;
    bool CloseMenusOnClick() const override;
    bool NeedsMouseCapture() const override;
    int GetHeight() const override;
    int GetWidth() const override;
    void CalcParts() override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    void Hide() override;
    void VisibleChanged() override;

private:
    bool InQuickCustomization() const;
    bool InMenu() const;
    // Puts the host form at the control's place in the bar window and the hosted control into it.
    void PlaceControl();
    void DrawPlaceholder(const TRect& R);
    void DrawQuickCustomizationEntry(const TRect& R);
    int PlaceholderTextWidth() const;

    bool FInPlacing = false;
    bool FPlaced = false;
};

extern const TovBarItemControlClass ovBarControlContainerControlClass;
