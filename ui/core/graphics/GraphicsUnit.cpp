/*
 * Sets up and takes down the state the library's drawing shares, as a matched pair of calls. The
 * Finalizing flag is what TuiGraphicsUnitInstance consults, so starting again after an end lets
 * shared objects be made anew.
 */
#include "ui/core/graphics/GraphicsUnit.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/win/Screen.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/core/graphics/ScreenCanvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/WindowPainting.h"
#include "ui/core/graphics/WorkBitmaps.h"

namespace graphics_unit_detail {
bool Finalizing = false;
// 0 means not registered, which keeps a second start without an end from adding the follower
// twice.
int DensityFollower = 0;
} // namespace graphics_unit_detail

void uiGraphicsUnitStart() {
    graphics_unit_detail::Finalizing = false;
    uiSetAlphaBlendFunction(&::AlphaBlend);
    RegisterClasses<TuiBitmap, TuiBitmap32>();
    uiReadScreenPixelsPerInch();
    // The screen's density may change while the program runs: the scale follows it.
    if (graphics_unit_detail::DensityFollower == 0)
        graphics_unit_detail::DensityFollower =
            olva::win::AddScreenDensityFollower(&uiReadScreenPixelsPerInch);
}

void uiGraphicsUnitEnd() {
    // Set before anything is freed, so a Get during the teardown answers null instead of making a
    // new instance.
    graphics_unit_detail::Finalizing = true;
    olva::win::RemoveScreenDensityFollower(graphics_unit_detail::DensityFollower);
    graphics_unit_detail::DensityFollower = 0;
    uiFreeWindowPaintingLists();
    uiFreeScreenCanvas();
    uiFreePaintCanvas();
    uiFreeWorkBitmaps();
    UnRegisterClass<TuiBitmap32>();
    UnRegisterClass<TuiBitmap>();
    uiSetAlphaBlendFunction(nullptr);
}

bool uiGraphicsUnitFinalizing() {
    return graphics_unit_detail::Finalizing;
}
