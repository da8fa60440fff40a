// The ribbon as a screen reader reads it: a panel named "Ribbon" whose row of tabs is a page tab list
// ("Ribbon Tabs", each tab a page tab named by its caption, the active one selected), and the command the
// ribbon's keys select (key tips, arrows in the groups and menus) as the element that has the keyboard: a
// button named by its caption, its key tip and shortcut as its keys, pressed as Enter presses it.
#pragma once

// Gives the ribbon's controls their elements and the bars' keyboard selection its element (once).
void ovRibbonAccessibleElementsStart();
