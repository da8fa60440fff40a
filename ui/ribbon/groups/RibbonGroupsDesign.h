// Design-time edits of a ribbon's tabs and groups, shared by the ribbon's design menus (of the tab row, the
// groups row and a group), which offer them only while designing. Each edit leaves the new object
// selected in the designer and tells the designer of the change; without a bar manager nothing happens.
#pragma once

class TovBarManager;
class TovCustomRibbon;
class TovRibbonTab;
class TovRibbonTabGroup;

// A new tab at the end of the ribbon's tabs, selected.
TovRibbonTab* ovRibbonDesignNewTab(TovCustomRibbon* ARibbon);
// A new group at the end of the tab: empty and selected, or bound to a new toolbar of the bar manager
// (made in one update of the manager) with the toolbar selected.
TovRibbonTabGroup* ovRibbonDesignNewGroup(TovRibbonTab* ATab, bool AWithToolbar);
// Deletes the designer's selection: the selected ribbon groups the designer lets go, and the selected
// links and items the bars' way. True when anything went.
bool ovRibbonDesignDeleteSelection(TovBarManager* AManager);
