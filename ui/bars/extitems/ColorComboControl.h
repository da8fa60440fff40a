// The colour combo's control: a string combo with one more part, the custom-colour button (an ellipsis)
// right of the drop-down button. A press on it, or Ctrl+Enter, opens the colour dialog with the colour
// under the list cursor: on a toolbar the control stays pressed meanwhile, in a menu the menu closes first.
#pragma once

#include "ui/bars/itemcontrols/ComboControls.h"

class TovBarColorCombo;

class TovBarColorComboControl : public TovBarComboControl {
public:
    static constexpr int CustomColorButton = 4;

    using TovBarComboControl::TovBarComboControl;

    TovBarColorCombo* ColorCombo() const;
    std::unique_ptr<TovBarItemControlDrawParams> CreateDrawParams() override;
    int GetPartCount() const override { return TovBarComboControl::GetPartCount() + 1; }
    void CalcDrawParams(bool AFull = true) override;
    void CalcParts() override;
    void DrawTextField() override;
    bool IsSelected() const override;
    void PressedChanged() override;

protected:
    void AdjustTextRect(TRect& R) override;
    void InnerWndProc(TMessage& AMessage) override;

private:
    // The dialog road of the custom-colour button and Ctrl+Enter.
    void PickCustomColor();
};

extern const TovBarItemControlClass ovBarColorComboControlClass;
