// The plain item classes: a label that only shows its caption, and a separator item for menus.
#pragma once

#include "ui/bars/BarItem.h"

class TovBarLabel : public TovBarItem {
public:
    explicit TovBarLabel(TComponent* AOwner);
};

class TovBarSeparator : public TovBarLabel {
public:
    using TovBarLabel::TovBarLabel;
    // Only allowed in menus; placing one on a toolbar is refused with an error.
    bool CanBePlacedOn(TovBarPlacement AKind, TovBar* AToolbar, std::string& AErrorText) override;
    std::string GetDefaultCaption() const override;
    // The item's actions without "most recently used".
    TovBarCustomizationActions GetSupportedActions() const override;
};
