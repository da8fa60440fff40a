#include "ui/bars/BarCursors.h"

#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRender.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Screen.h"

#include <vector>

namespace {

// The pictures' size and hot spots at 96 dpi.
constexpr int DesignSize = 32;

struct TCursorPicture {
    const char* Name;
    TCursor Slot;
    int HotX, HotY;
};

constexpr TCursorPicture Pictures[] = {{"OVBARDRAGCURSOR", crovBarDragCursor, 0, 0},
                                       {"OVBARDRAGCOPYCURSOR", crovBarDragCopyCursor, 0, 0},
                                       {"OVBARDRAGNODROPCURSOR", crovBarDragNoDropCursor, 0, 0},
                                       {"OVBAREDITSIZINGCURSOR", crovBarEditSizingCursor, 16, 16}};

// The cursor of the picture at ADpi: drawn for it, or the one drawn for the next denser screen shrunk.
HCURSOR MakeCursor(const TCursorPicture& APicture, int ADpi) {
    const std::shared_ptr<TSurface> surface =
        picture_scaling::LoadDrawnPng("CURSOR", APicture.Name, DesignSize, DesignSize, ADpi);
    if (surface == nullptr) return nullptr;
    const int width = surface->Width(), height = surface->Height();
    // A cursor's colour bitmap holds its colours unweighted by their alpha.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = gdi_render::Unpremultiply(surface->Row(y)[x]);
    // The alpha of the colour bitmap shapes the cursor; the AND mask lets everything through.
    const std::vector<std::uint8_t> mask(static_cast<std::size_t>((width + 15) / 16 * 2) * height, 0);
    HBITMAP color = CreateBitmap(width, height, 1, 32, pixels.data());
    HBITMAP andMask = CreateBitmap(width, height, 1, 1, mask.data());
    ICONINFO info;
    info.fIcon = FALSE;
    // Beyond the densest pictures drawn the picture is smaller than the density's size: the spot within it.
    info.xHotspot = static_cast<DWORD>(picture_density::Scaled(APicture.HotX, ADpi) * width /
                                       picture_density::Scaled(DesignSize, ADpi));
    info.yHotspot = static_cast<DWORD>(picture_density::Scaled(APicture.HotY, ADpi) * height /
                                       picture_density::Scaled(DesignSize, ADpi));
    info.hbmColor = color;
    info.hbmMask = andMask;
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(andMask);
    return cursor;
}

// The cursors made here, by slot order, so that only they are destroyed.
HCURSOR Made[4] = {};

} // namespace

void ovBarLoadCursors() {
    TScreen* screen = Screen();
    if (screen == nullptr) return;
    ovBarFreeCursors();
    const int dpi = picture_scaling::ScreenDensity();
    for (int i = 0; i < 4; ++i)
        if (HCURSOR cursor = MakeCursor(Pictures[i], dpi)) {
            screen->SetCursors(Pictures[i].Slot, cursor);
            Made[i] = cursor;
        }
}

void ovBarFreeCursors() {
    TScreen* screen = Screen();
    for (int i = 0; i < 4; ++i) {
        if (Made[i] == nullptr) continue;
        if (screen != nullptr && screen->Cursors(Pictures[i].Slot) == Made[i])
            screen->SetCursors(Pictures[i].Slot, nullptr);
        DestroyCursor(Made[i]);
        Made[i] = nullptr;
    }
}
