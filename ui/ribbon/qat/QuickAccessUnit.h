// The quick access toolbar's item classes in the bars' item-class registry: the customize button of the
// mark's popup, the check buttons of the customize menu and the group button, each with its control.
#pragma once

void ovRibbonQuickAccessStart();
void ovRibbonQuickAccessEnd();
