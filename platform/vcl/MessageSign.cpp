#include "platform/vcl/MessageSign.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MessageSignNames.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace message_sign_detail {

const box_icons::TSign& SignOf(TMessageSign Sign) {
    using box_icons::TKind;
    const TKind kind = Sign == msError      ? TKind::Error
                       : Sign == msQuestion ? TKind::Question
                       : Sign == msWarning  ? TKind::Warning
                                            : TKind::Information;
    for (const box_icons::TSign& sign : box_icons::Signs)
        if (sign.Kind == kind) return sign;
    return box_icons::Signs[0];
}

// The picture of a sign at Size pixels square (premultiplied, as AlphaBlend takes it): the one drawn at
// that size, or the next larger one shrunk to it; read once for each size. Null when the program holds none.
std::shared_ptr<TSurface> Picture(TMessageSign Sign, int Size) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<TSurface>> read;
    std::lock_guard guard(lock);
    auto [slot, added] = read.try_emplace({int(Sign), Size});
    if (added)
        slot->second =
            picture_scaling::LoadDrawnPngAtSize("PNG", box_icons::ResourceName(SignOf(Sign)),
                                                box_icons::DesignSize, box_icons::DesignSize, Size, Size);
    return slot->second;
}

// Without the pictures: a smooth disc in the kind's colour with its letter.
void DrawPlainSign(HDC DC, const RECT& Rect, TMessageSign Sign, TFont* Font) {
    COLORREF fill = RGB(0x25, 0x61, 0xB8), ink = RGB(255, 255, 255);
    const char* letter = Sign == msError ? "X" : Sign == msQuestion ? "?" : Sign == msWarning ? "!" : "i";
    if (Sign == msError) fill = RGB(0xC4, 0x26, 0x2C);
    if (Sign == msWarning) fill = RGB(0xF0, 0xA8, 0x1C), ink = RGB(0x2B, 0x20, 0x06);
    flat_look::FlatDisc(DC, Rect, fill);
    StdCtrlsDrawCaption(DC, Font, letter, Rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true,
                        ink);
}

} // namespace message_sign_detail

void DrawMessageSign(HDC DC, const RECT& Rect, TMessageSign Sign, TFont* Font) {
    using namespace message_sign_detail;
    const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
    const std::shared_ptr<TSurface> picture = Picture(Sign, std::min(width, height));
    if (picture == nullptr) {
        DrawPlainSign(DC, Rect, Sign, Font);
        return;
    }
    HBITMAP bitmap = ::CreateBitmap(picture->Width(), picture->Height(), 1, 32, nullptr);
    const std::shared_ptr<TSurface> pixels = GdiGetBitmapSurface(bitmap);
    for (int y = 0; y < picture->Height(); ++y)
        std::copy_n(picture->Row(y), picture->Width(), pixels->Row(y));
    HDC source = ::CreateCompatibleDC(DC);
    HGDIOBJ old = ::SelectObject(source, bitmap);
    // Pixel for pixel, centred: a picture is never stretched out of its drawn shape.
    const int left = Rect.left + (width - picture->Width()) / 2,
              top = Rect.top + (height - picture->Height()) / 2;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(DC, left, top, picture->Width(), picture->Height(), source, 0, 0, picture->Width(),
                 picture->Height(), blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bitmap);
}
