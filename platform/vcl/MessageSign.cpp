#include "platform/vcl/MessageSign.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/PngReader.h"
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

// The picture of a sign at the size drawn nearest to Size (premultiplied, as AlphaBlend takes it), read
// once; null when the program holds none.
std::shared_ptr<TSurface> Picture(TMessageSign Sign, int Size) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<TSurface>> read;
    int best = box_icons::Sizes[0];
    for (int size : box_icons::Sizes)
        if (std::abs(size - Size) < std::abs(best - Size)) best = size;
    std::lock_guard guard(lock);
    auto [slot, added] = read.try_emplace({int(Sign), best});
    if (!added) return slot->second;
    const TResourceData* data = FindResource("PNG", box_icons::ResourceName(SignOf(Sign), best));
    std::shared_ptr<TSurface> surface;
    if (data == nullptr || png_reader::ReadPng(data->Data, data->Size, std::int64_t(best) * best, surface) !=
                               png_reader::TPngReadResult::Ok)
        return nullptr;
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x) {
            std::uint32_t& p = surface->Row(y)[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t out = a << 24;
            for (int shift = 0; shift < 24; shift += 8)
                out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
            p = out;
        }
    slot->second = surface;
    return surface;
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
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(DC, Rect.left, Rect.top, width, height, source, 0, 0, picture->Width(), picture->Height(),
                 blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bitmap);
}
