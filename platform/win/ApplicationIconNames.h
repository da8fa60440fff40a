// The pictures of the program's icon, which tools/appicon draws at build time: one PNG a size
// ("ApplicationIcon<size>.png") for the desktop's icon theme, the sizes windows carry also embedded in the
// window system (type "PNG", name "APPLICATIONICON<size>"), and one scalable picture
// ("ApplicationIcon.svg") for the theme's scalable folder.
#pragma once

#include <array>
#include <string>

namespace application_icon {

// Every size the icon theme gets, smallest first.
inline constexpr std::array<int, 8> ThemeSizes{16, 24, 32, 48, 64, 128, 256, 512};
// The sizes embedded in the program, smallest first: captions, task bars and window switchers choose among
// them. The larger theme sizes serve only the desktop's own lists, which read the theme.
inline constexpr std::array<int, 6> WindowSizes{16, 24, 32, 48, 64, 128};
inline constexpr const char* ScalableFileName = "ApplicationIcon.svg";

inline std::string FileName(int Size) {
    return "ApplicationIcon" + std::to_string(Size) + ".png";
}

inline std::string ResourceName(int Size) {
    return "APPLICATIONICON" + std::to_string(Size);
}

} // namespace application_icon
