// How a plugin's control input maps to the integer positions of a slider and to the text of its field:
// a whole-number control steps by one, any other by a thousandth of its range, evenly or, for a
// logarithmic control with a positive range, by equal ratios.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <string>

class TPluginControlScale {
public:
    explicit TPluginControlScale(const plugins::TPluginControl& Control);

    int Positions() const { return FPositions; } // the slider's range is 0 .. Positions()
    int PositionOf(float Value) const;
    float ValueAt(int Position) const;
    // The value as its field shows it: whole numbers without a point, others to six significant digits.
    std::string Text(float Value) const;
    // A field's text as a value: a number, all of the text, within the range; false otherwise.
    bool Parse(const std::string& Text, float& Value) const;
    // "Gain (dB): -20 .. 20": what OK says of a value it refuses.
    std::string RangeText() const;

private:
    const plugins::TPluginControl& FControl;
    bool FLogarithmic = false;
    int FPositions = 1000;
};
