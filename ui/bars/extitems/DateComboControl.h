// The date combo's control: "+" and "-" typed in its edit step the date shown there by a day (committed
// only with the rest of the text); other keys go the combo's way.
#pragma once

#include "ui/bars/itemcontrols/ComboControls.h"

class TovBarDateComboControl : public TCustomovBarComboControl {
public:
    using TCustomovBarComboControl::TCustomovBarComboControl;

protected:
    void InnerWndProc(TMessage& AMessage) override;
};

extern const TovBarItemControlClass ovBarDateComboControlClass;
