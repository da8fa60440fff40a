// The program's icon: the pictures tools/appicon draws at build time (platform/win/ApplicationIconNames.h),
// embedded in the window system. Captions of windows without an icon of their own show it, and the SDL2
// presenter gives it to every host window for the task bar.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <memory>
#include <vector>

class TSurface;

namespace olva::win {

// The picture drawn for `size`, or for the nearest larger size drawn (the largest for anything larger), with
// straight alpha; read once and kept for the life of the process. Null only if the program holds none.
std::shared_ptr<TSurface> ApplicationIconPicture(int size);
// Every picture the window system holds, smallest first.
std::vector<std::shared_ptr<TSurface>> ApplicationIconPictures();
// The icon at one size, made once and kept for the life of the process (from the picture above: one of
// another size is drawn to the asked size by its user).
HICON ApplicationIcon(int size);

} // namespace olva::win
