// The container panel style: a child window of the status bar, placed over its panel, that hosts the
// user's controls and (AlignControl) stretches them over itself.
#pragma once

#include "ui/bars/statusbar/StatusBarPanelStyles.h"
#include "ui/core/controls/BaseControl.h"

class TovStatusBarContainerPanelStyle;

class TovStatusBarContainerControl : public TuiControl {
public:
    explicit TovStatusBarContainerControl(TComponent* AOwner);
    ~TovStatusBarContainerControl() override;

    TovStatusBarContainerPanelStyle* PanelStyle() const { return FPanelStyle; }
    void SetPanelStyle(TovStatusBarContainerPanelStyle* AValue) { FPanelStyle = AValue; }
    virtual void AlignChildControls();
    virtual bool CanAlignChildControls() const;

protected:
    void Paint() override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;
    // Every realignment (a child inserted, the bounds changed) stretches the children again.
    void AlignControls(TControl* AControl, RECT& ARect) override;

private:
    TovStatusBarContainerPanelStyle* FPanelStyle = nullptr;
};

class TovStatusBarContainerPanelStyle : public TovStatusBarPanelStyle {
public:
    explicit TovStatusBarContainerPanelStyle(TovStatusBarPanel* AOwner);
    ~TovStatusBarContainerPanelStyle() override;

    bool AlignControl() const { return FAlignControl; }
    void SetAlignControl(bool AValue);
    TovStatusBarContainerControl* Container() const { return FContainer; }
    void SetContainer(TovStatusBarContainerControl* AValue);
    // The control's own destruction: the link goes without freeing it.
    void ContainerDestroyed();

    void BoundsChanged(const TRect& R) override;
    bool CanDelete() override { return true; }
    void AssignStyle(TovStatusBarPanelStyle* AStyle) override;
    void UpdateSubControlVisibility() override;
    void RestoreDefaults() override;

private:
    bool FAlignControl = true;
    TovStatusBarContainerControl* FContainer = nullptr;
};
