/*
 * Turns a toolbar position into its key tip by character arithmetic.
 */
#include "ui/ribbon/keyboard/RibbonQuickAccessKeyTips.h"

std::string ovQuickAccessToolbarKeyTip(int APosition) {
    if (APosition >= 1 && APosition <= 9) return std::string(1, static_cast<char>('0' + APosition));
    // Counts down: position 12 gives 19 - 12 = 7, so "07".
    if (APosition >= 10 && APosition <= 18) return std::string{'0', static_cast<char>('0' + 19 - APosition)};
    if (APosition >= 19 && APosition <= 44) return std::string{'0', static_cast<char>('A' + APosition - 19)};
    return {};
}
