// The ribbon as a screen reader reads it, over the bars' elements
// (ui/bars/navigation/BarAccessibleElements.h): a panel named "Ribbon" whose row of tabs is a page tab list
// ("Ribbon Tabs", each tab a page tab named by its caption, the active one selected, selected through it as a
// click selects it), whose groups are groupings named by their captions (a collapsed group a button that
// opens them), with the application button (its menu its child while it shows, the header of the menu's
// documents a heading) and the quick access toolbar.
#pragma once

// Gives the ribbon's control and helpers their elements (once).
void ovRibbonAccessibleElementsStart();
