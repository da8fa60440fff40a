/*
 * Converts a control's value to a slider position and back, and to field text and back. The
 * constructor fixes the number of positions and whether the scale is logarithmic, and the other
 * methods build on those two. Positions are coarser than values, so a round trip through the
 * slider may change a value.
 */
#include "source/plugins/PluginControlScale.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SmoothPositions = 1000;
// More whole numbers than this (a sample count, a seed) step as a smooth control does.
constexpr float MaxWholePositions = 100000;

} // namespace

// Keeps a reference to the control, which must outlive this object.
TPluginControlScale::TPluginControlScale(const plugins::TPluginControl& Control) : FControl(Control) {
    const float span = Control.Maximum - Control.Minimum;
    // The ratios below need a positive minimum and a range that is not empty; otherwise the scale
    // is linear.
    FLogarithmic = Control.Logarithmic && Control.Minimum > 0 && Control.Maximum > Control.Minimum;
    // One position per whole number: a range of 1 to 10 gives 9 steps, positions 0 to 9.
    if (Control.Integer && span >= 1 && span <= MaxWholePositions && !FLogarithmic)
        FPositions = int(std::lround(span));
    else
        FPositions = SmoothPositions;
}

// On a linear range of -20 to 20 the value 5 has share 25 / 40 = 0.625, position 625. On a
// logarithmic one of 20 to 20000 the value 200 has share 1/3, position 333.
int TPluginControlScale::PositionOf(float Value) const {
    const float low = FControl.Minimum, high = FControl.Maximum;
    // An empty range would divide by zero below.
    if (!(high > low)) return 0;
    const float v = std::clamp(Value, low, high);
    const double share = FLogarithmic ? std::log(double(v) / low) / std::log(double(high) / low)
                                      : (double(v) - low) / (double(high) - low);
    return std::clamp(int(std::lround(share * FPositions)), 0, FPositions);
}

// The inverse of PositionOf up to rounding: position 333 on the logarithmic range of 20 to 20000
// gives about 199.5, not 200.
float TPluginControlScale::ValueAt(int Position) const {
    const double share = double(std::clamp(Position, 0, FPositions)) / FPositions;
    const double low = FControl.Minimum, high = FControl.Maximum;
    double value = FLogarithmic ? low * std::pow(high / low, share) : low + share * (high - low);
    if (FControl.Integer) value = std::round(value);
    // Rounding to a whole number can step past a fractional bound, so the clamp comes last.
    return float(std::clamp(value, low, high));
}

std::string TPluginControlScale::Text(float Value) const {
    char text[32];
    if (FControl.Integer)
        std::snprintf(text, sizeof text, "%.0f", double(Value));
    else
        std::snprintf(text, sizeof text, "%.6g", double(Value));
    return text;
}

bool TPluginControlScale::Parse(const std::string& Text, float& Value) const {
    // strtod would skip leading white space and take an empty text as no number, so both are
    // refused here.
    if (Text.empty() || std::isspace(static_cast<unsigned char>(Text.front()))) return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(Text.c_str(), &end);
    // Refuses overflow, trailing characters such as the unit in "5 dB", and the words for infinity
    // and NaN that strtod accepts.
    if (errno != 0 || end != Text.c_str() + Text.size() || !std::isfinite(parsed)) return false;
    if (FControl.Integer && parsed != std::round(parsed)) return false;
    // The range as its texts show it is what the user is told, so a bound typed as shown passes.
    const double low =
        std::min(std::strtod(this->Text(FControl.Minimum).c_str(), nullptr), double(FControl.Minimum));
    const double high =
        std::max(std::strtod(this->Text(FControl.Maximum).c_str(), nullptr), double(FControl.Maximum));
    if (parsed < low || parsed > high) return false;
    // A maximum of 0.12345678 is shown as 0.123457, slightly above itself; that text passes and is
    // clamped back. Value is written only on success.
    Value = std::clamp(float(parsed), FControl.Minimum, FControl.Maximum);
    return true;
}

std::string TPluginControlScale::RangeText() const {
    std::string name = FControl.Name;
    if (!FControl.Unit.empty()) name += " (" + FControl.Unit + ")";
    return name + ": " + Text(FControl.Minimum) + " .. " + Text(FControl.Maximum);
}
