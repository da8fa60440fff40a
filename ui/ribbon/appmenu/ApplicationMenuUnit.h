// The application menu's start and end: its internal items' classes in the item-class registry (hidden
// from the item types a user may add) and its windows' navigation helpers. The ribbon unit runs them.
#pragma once

void ovApplicationMenuStart();
void ovApplicationMenuEnd();
