// The controls of the extra pane's entries: drawn by the painter's extra-pane operations in its entry
// colours; the pinned kind has a pin part at its right end whose click pins or unpins the document and
// leaves the menu open.
#pragma once

#include "ui/bars/itemcontrols/ButtonControls.h"

class TovBarExtraPaneButton;
class TovBarExtraPaneItem;

class TovBarExtraPaneButtonControl : public TovBarButtonControl {
public:
    using TovBarButtonControl::TovBarButtonControl;

    TovBarExtraPaneButton* Entry() const;
    // The document the entry shows (null when it is gone).
    TovBarExtraPaneItem* PaneItem() const;
    std::unique_ptr<TovBarItemControlDrawParams> CreateDrawParams() override;
    void CalcDrawParams(bool AFull = true) override;
    void GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor,
                              TColor& AShadowColor) const override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
};

class TovBarExtraPanePinnedButtonControl : public TovBarExtraPaneButtonControl {
public:
    using TovBarExtraPaneButtonControl::TovBarExtraPaneButtonControl;

    // Part 0 the text, part 1 the pin.
    int GetPartCount() const override { return 2; }
    void CalcParts() override;
    // On the pin part: the document's Pin toggles, the entry repaints, nothing is clicked.
    void ControlClick(bool AByMouse) override;
    // The pin part is left alone on a press (it only toggles on release).
    void ControlMouseDown(bool AByMouse) override;
};

extern const TovBarItemControlClass ovBarExtraPaneButtonControlClass;
extern const TovBarItemControlClass ovBarExtraPanePinnedButtonControlClass;
