// How the desktop announces its screen density, read from the bytes it stores it in: the settings
// manager's XSETTINGS blob (the integer setting "Xft/DPI", dots per inch times 1024) and the X resources
// string ("Xft.dpi: 144"). Pure functions, so that every malformed blob can be tried without a server.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace olva::win {

// The densities the program draws at: a desktop that announces less gets 96, more gets 288.
constexpr int LowestDensity = 96;
constexpr int HighestDensity = 288;

// The dots per inch "Xft/DPI" holds in an XSETTINGS blob (either byte order), rounded to the nearest whole
// dot; nothing when the blob lacks the setting, holds it as another type, or is cut short or malformed
// before it.
std::optional<int> XSettingsDpi(const std::vector<std::uint8_t>& Blob);
// The dots per inch "Xft.dpi" holds in an X resources string (lines "name:\tvalue"; the last one wins, as
// the resource database takes it, lines whose value is not a positive number left out); nothing when
// there is none.
std::optional<int> ResourceDpi(std::string_view Resources);
// The density the program uses for what the desktop announced: the XSETTINGS value, else the resources'
// value, else 96; kept within LowestDensity..HighestDensity.
int ChosenDensity(std::optional<int> FromSettings, std::optional<int> FromResources);

} // namespace olva::win
