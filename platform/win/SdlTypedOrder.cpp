/*
 * Two passes over one pump. The first marks text that belongs to a key and finds the last key
 * press with no SDL key event behind it; the second splits what follows that press and joins it
 * again, method text first.
 */
#include "platform/win/SdlTypedOrder.h"

#include <cstddef>

namespace olva::win {

bool PutInputMethodTextInTypedOrder(std::vector<TPumpedEvent>& Pump) {
    const std::size_t count = Pump.size();
    // Past the end it answers 0, so a press that ends the pump counts as taken.
    const auto typeAt = [&](std::size_t i) { return i < count ? Pump[i].Event.type : 0u; };
    std::vector<bool> keysText(count, false);
    std::size_t lastTaken = count; // none
    for (std::size_t i = 0; i < count; ++i) {
        if (!Pump[i].KeyPress) continue;
        if (typeAt(i + 1) != SDL_KEYDOWN) {
            lastTaken = i;
            continue;
        }
        if (Pump[i].PressTypesText && typeAt(i + 2) == SDL_TEXTINPUT) keysText[i + 2] = true;
    }
    if (lastTaken == count) return false;
    std::vector<TPumpedEvent> methodText, others;
    bool moved = false;
    for (std::size_t i = lastTaken + 1; i < count; ++i) {
        const bool fromMethod = Pump[i].Event.type == SDL_TEXTINPUT && !keysText[i];
        // Text with nothing but method text before it is already in place and doesn't count as
        // moved.
        moved = moved || (fromMethod && !others.empty());
        (fromMethod ? methodText : others).push_back(std::move(Pump[i]));
    }
    Pump.resize(lastTaken + 1);
    for (auto* part : {&methodText, &others})
        for (TPumpedEvent& pumped : *part)
            Pump.push_back(std::move(pumped));
    return moved;
}

} // namespace olva::win
