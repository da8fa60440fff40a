// What the designer may do with a ribbon group's window: view levels are chosen together (a group's items
// take several forms as the row shrinks), and the layout entries that make no sense inside a group are
// not offered. Registered for the group windows while the ribbon unit runs.
#pragma once

#include "ui/bars/customize/BarDesignHelpers.h"

class TovRibbonGroupBarControlDesignHelper : public TCustomovBarControlDesignHelper {
public:
    bool IsViewLevelsMultiChoice() const override { return true; }
    unsigned GetForbiddenActions() const override { return 0x2040; }
};

void ovRibbonGroupsDesignStart();
void ovRibbonGroupsDesignEnd();
