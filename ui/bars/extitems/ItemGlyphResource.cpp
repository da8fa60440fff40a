#include "ui/bars/extitems/ItemGlyphResource.h"

#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"

bool ovBarLoadResourceBitmap(TBitmap* ABitmap, const char* AName) {
    if (ABitmap == nullptr || FindResource("BITMAP", AName) == nullptr) return false;
    ABitmap->LoadFromResourceName(nullptr, AName);
    ABitmap->SetTransparent(true);
    return true;
}
