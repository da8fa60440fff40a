#include "source/mainform/CommandImageLists.h"

#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Bitmap.h"
#include "source/mainform/CommandIcons.h"
#include "ui/core/graphics/ImageList.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// The strip of one size at Dpi as a 32-bit bitmap of premultiplied pixels, as the image list's drawing
// blends them; null when the program holds no usable strip of that size.
std::unique_ptr<TBitmap> LoadStrip(const char* Name, int DesignSize, int Dpi) {
    const int cells = static_cast<int>(CommandIcons().size());
    // A strip of another size belongs to another table: its pictures would go to the wrong commands.
    const picture_scaling::TDrawnPicture drawn =
        picture_scaling::ReadDrawnPng(CommandIconResourceType, Name, DesignSize * cells, DesignSize, Dpi);
    if (drawn.Pixels == nullptr) return nullptr;
    // Between the drawn densities each picture is shrunk on its own, so that none bleeds into the next.
    const int size = picture_density::Scaled(DesignSize, Dpi);
    const std::shared_ptr<TSurface> strip =
        picture_scaling::ScaleRowOfCells(*drawn.Pixels, cells, size, size);
    if (strip == nullptr) return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(strip->Width(), strip->Height());
    for (int y = 0; y < strip->Height(); ++y)
        std::copy_n(strip->Row(y), strip->Width(), static_cast<std::uint32_t*>(bitmap->ScanLine(y)));
    return bitmap;
}

void Load(TuiImageList* List, const char* Resource, int DesignSize, int Dpi) {
    if (List == nullptr) return;
    // Beyond the densest strips the pictures keep their size there: never enlarged.
    const int dpi = std::min(Dpi, picture_density::Drawn.back());
    const int size = picture_density::Scaled(DesignSize, dpi);
    List->Clear();
    List->SetSize(size, size);
    if (std::unique_ptr<TBitmap> strip = LoadStrip(Resource, DesignSize, dpi))
        List->Add(strip.get(), nullptr);
}

TuiImageList* MakeList(TComponent* Owner, const char* ComponentName) {
    auto* list = new TuiImageList(Owner, SmallCommandIconSize, SmallCommandIconSize);
    list->SetName(ComponentName);
    return list;
}

} // namespace

TCommandImageLists MakeCommandImageLists(TComponent* Owner) {
    TCommandImageLists lists;
    lists.Small = MakeList(Owner, "SmallCommandImages");
    lists.Large = MakeList(Owner, "LargeCommandImages");
    LoadCommandImages(lists, picture_scaling::ScreenDensity());
    return lists;
}

void LoadCommandImages(const TCommandImageLists& Lists, int Dpi) {
    Load(Lists.Small, SmallCommandIconResource, SmallCommandIconSize, Dpi);
    Load(Lists.Large, LargeCommandIconResource, LargeCommandIconSize, Dpi);
}

void AssignCommandImages(TActionList& Actions, TuiImageList* SmallImages) {
    Actions.SetImages(SmallImages);
    for (int i = 0; i < Actions.ActionCount(); ++i)
        if (auto* action = dynamic_cast<TAction*>(Actions.Actions(i)))
            action->SetImageIndex(CommandIconIndex(action->Name()));
}
