// The quick access toolbar numbers its items instead of giving them letters: position 1 to 9 shows "1" to
// "9", 10 to 18 "09" down to "01", 19 to 44 "0A" to "0Z"; from 45 on an item shows no key tip. The mark
// of a toolbar whose items do not all fit shows "00".
#pragma once

#include <string>

// APosition counts from 1; empty for a position outside 1..44.
std::string ovQuickAccessToolbarKeyTip(int APosition);

constexpr const char* ovQuickAccessToolbarMarkKeyTip = "00";
