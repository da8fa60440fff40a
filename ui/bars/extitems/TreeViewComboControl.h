// The tree view combo's control: its text field shows the chosen node's state image and image before the
// text, the control grows to hold them, and taking the focus selects the chosen node in the drop-down.
#pragma once

#include "ui/bars/itemcontrols/ComboControls.h"

class TovBarTreeViewCombo;
class TTreeNode;

class TovBarTreeViewComboControl : public TCustomovBarComboControl {
public:
    using TCustomovBarComboControl::TCustomovBarComboControl;

    TovBarTreeViewCombo* TreeCombo() const;
    // The node whose images the field shows: the drop-down's selection while focused, else the chosen one.
    TTreeNode* ShownNode() const;
    int GetHeight() const override;
    void SetFocused(bool AValue) override;
    void DrawTextField() override;
};

extern const TovBarItemControlClass ovBarTreeViewComboControlClass;
