/*
 * Turns the PNG pictures embedded in the program into surfaces and icon handles, made on demand
 * and cached. A requested size is first rounded up to one that was drawn, then the matching
 * resource is decoded, and an icon is built from that picture. The picture cache, failed reads
 * included, is guarded by one mutex.
 */
#include "platform/win/ApplicationIcon.h"

#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Resources.h"
#include "platform/win/ApplicationIconNames.h"

#include <map>
#include <mutex>

void OlvaRegisterResources_olva_win();

namespace olva::win {

namespace application_icon_detail {

// The size drawn for a picture of `size` pixels: the smallest drawn size that is not smaller.
int DrawnSizeFor(int size) {
    // WindowSizes runs smallest first, so the first match is the nearest: 20 gives 24, 48 gives
    // 48, and 200 falls through to 128.
    for (int drawn : application_icon::WindowSizes)
        if (drawn >= size) return drawn;
    return application_icon::WindowSizes.back();
}

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

} // namespace application_icon_detail

std::shared_ptr<TSurface> ApplicationIconPicture(int size) {
    using namespace application_icon_detail;
    static std::map<int, std::shared_ptr<TSurface>> read;
    const int drawn = DrawnSizeFor(size);
    std::lock_guard guard(Lock());
    // The window system's own pictures are registered with their first use: nothing else of it needs them.
    static const bool registered = (OlvaRegisterResources_olva_win(), true);
    (void)registered;
    // The slot goes in empty before the read, so a missing or unreadable resource is remembered as
    // null and not tried again.
    auto [slot, added] = read.try_emplace(drawn);
    if (!added) return slot->second;
    const TResourceData* data = FindResource("PNG", application_icon::ResourceName(drawn));
    std::shared_ptr<TSurface> picture;
    if (data != nullptr && png_reader::ReadPng(data->Data, data->Size, std::int64_t(drawn) * drawn,
                                               picture) == png_reader::TPngReadResult::Ok)
        slot->second = picture;
    return slot->second;
}

std::vector<std::shared_ptr<TSurface>> ApplicationIconPictures() {
    std::vector<std::shared_ptr<TSurface>> pictures;
    for (int size : application_icon::WindowSizes)
        if (auto picture = ApplicationIconPicture(size)) pictures.push_back(std::move(picture));
    return pictures;
}

HICON ApplicationIcon(int size) {
    static std::map<int, HICON> made;
    // Keyed by the asked size, not the drawn one: 20 and 24 get separate handles made from the
    // same 24-pixel picture.
    if (auto it = made.find(size); it != made.end()) return it->second;
    const std::shared_ptr<TSurface> picture = ApplicationIconPicture(size);
    if (!picture) return nullptr;
    HBITMAP colour = GdiCreateBitmapFromSurface(picture);
    HBITMAP mask =
        CreateBitmap(picture->Width(), picture->Height(), 1, 1, nullptr); // all opaque: alpha shapes it
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // The icon does not take over the bitmaps it is made from, so both are deleted here.
    DeleteObject(colour);
    DeleteObject(mask);
    made[size] = icon;
    return icon;
}

} // namespace olva::win
