#include "ui/bars/extitems/ItemGlyphResource.h"

#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"

#include <string>

bool ovBarLoadResourceBitmap(TBitmap* ABitmap, const char* AName) {
    constexpr const char* Type = "BITMAP";
    // Keyed by a colour, the glyphs are taken as drawn: scaling would fringe their edges with the key.
    const std::string name =
        picture_scaling::DrawnResourceName(Type, AName, picture_scaling::ScreenDensity()).Name;
    if (ABitmap == nullptr || FindResource(Type, name) == nullptr) return false;
    ABitmap->LoadFromResourceName(nullptr, name);
    ABitmap->SetTransparent(true);
    return true;
}
