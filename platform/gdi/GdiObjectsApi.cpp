// Drawing objects: stock objects, brushes, pens, fonts, selection, deletion and GetObject.
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiStock.h"

#include <array>
#include <cstring>

namespace gdi_objects_detail {

// Builds the 8x8 monochrome tile that is repeated to fill an area, so each style has to join up
// with itself across tile edges. Horizontal and vertical lines use only the last row or column,
// which gives one line in every eight pixels.
std::shared_ptr<TSurface> HatchMask(int style) {
    auto mask = std::make_shared<TSurface>(8, 8, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool line = false;
            switch (style) {
            case HS_HORIZONTAL:
                line = y == 7;
                break;
            case HS_VERTICAL:
                line = x == 7;
                break;
            case HS_FDIAGONAL:
                // With y growing downwards this runs from top left to bottom right; x + y == 7
                // below runs the other way, from (0, 7) to (7, 0).
                line = x == y;
                break;
            case HS_BDIAGONAL:
                line = x + y == 7;
                break;
            case HS_CROSS:
                line = x == 7 || y == 7;
                break;
            case HS_DIAGCROSS:
                line = x == y || x + y == 7;
                break;
            default:
                break;
            }
            mask->SetPixel(x, y, line ? 0xFFFFFFu : 0u);
        }
    return mask;
}

// Checks the record and prepares the pattern before anything is registered, so a refused brush
// leaves nothing in the table. The field lbHatch has two meanings: a hatch style for BS_HATCHED
// and a bitmap handle for BS_PATTERN.
HGDIOBJ MakeBrush(const LOGBRUSH& log, bool stock = false) {
    auto brush = std::make_shared<TGdiBrush>();
    brush->Log = log;
    brush->Stock = stock;
    if (log.lbStyle == BS_HATCHED) {
        // The comparison is unsigned, so a negative style that became a huge number is refused
        // too.
        if (log.lbHatch > std::uintptr_t(HS_DIAGCROSS)) return nullptr;
        brush->Pattern = HatchMask(int(log.lbHatch));
    } else if (log.lbStyle == BS_PATTERN) {
        auto bitmap = gdi_handles::Bitmap(reinterpret_cast<HBITMAP>(log.lbHatch));
        // A pattern without pixels could not be repeated, so an empty surface is refused along
        // with an unknown handle.
        if (!bitmap || !bitmap->Surface || bitmap->Surface->Empty()) return nullptr;
        brush->Pattern = std::make_shared<TSurface>(*bitmap->Surface); // the brush keeps its own copy
    } else if (log.lbStyle != BS_SOLID && log.lbStyle != BS_NULL) {
        return nullptr;
    }
    return gdi_handles::Register(brush);
}

// Unlike MakeBrush, this corrects odd input instead of refusing it: style bits outside the mask
// are dropped, a style past PS_INSIDEFRAME becomes solid, and a width of -3 becomes 0.
HGDIOBJ MakePen(const LOGPEN& log, bool stock = false) {
    auto pen = std::make_shared<TGdiPen>();
    pen->Log = log;
    pen->Log.lopnStyle &= PS_STYLE_MASK;
    if (pen->Log.lopnStyle > UINT(PS_INSIDEFRAME)) pen->Log.lopnStyle = PS_SOLID;
    if (pen->Log.lopnWidth.x < 0) pen->Log.lopnWidth.x = 0;
    pen->Stock = stock;
    return gdi_handles::Register(pen);
}

HGDIOBJ MakeFont(int height, LONG weight, int pitch, const char* face) {
    auto font = std::make_shared<TGdiFont>();
    font->Log.lfHeight = height;
    font->Log.lfWeight = weight;
    font->Log.lfPitchAndFamily = BYTE(pitch);
    std::strncpy(font->Log.lfFaceName, face, LF_FACESIZE - 1);
    font->Stock = true;
    return gdi_handles::Register(font);
}

// The array is indexed directly by the stock constants, DC_PEN being the highest. An index that
// the constructor does not fill stays null, and GetStockObject returns that null.
struct StockObjects {
    std::array<HGDIOBJ, DC_PEN + 1> Objects{};
    HBITMAP DefaultBitmap = nullptr;
    StockObjects() {
        // The true flag marks the object as stock, which makes DeleteObject report success and
        // leave it registered.
        Objects[WHITE_BRUSH] = MakeBrush({BS_SOLID, RGB(255, 255, 255), 0}, true);
        Objects[LTGRAY_BRUSH] = MakeBrush({BS_SOLID, RGB(192, 192, 192), 0}, true);
        Objects[GRAY_BRUSH] = MakeBrush({BS_SOLID, RGB(128, 128, 128), 0}, true);
        Objects[DKGRAY_BRUSH] = MakeBrush({BS_SOLID, RGB(64, 64, 64), 0}, true);
        Objects[BLACK_BRUSH] = MakeBrush({BS_SOLID, RGB(0, 0, 0), 0}, true);
        Objects[NULL_BRUSH] = MakeBrush({BS_NULL, 0, 0}, true);
        Objects[WHITE_PEN] = MakePen({PS_SOLID, {0, 0}, RGB(255, 255, 255)}, true);
        Objects[BLACK_PEN] = MakePen({PS_SOLID, {0, 0}, RGB(0, 0, 0)}, true);
        Objects[NULL_PEN] = MakePen({PS_NULL, {0, 0}, 0}, true);
        Objects[OEM_FIXED_FONT] = MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
        Objects[ANSI_FIXED_FONT] = MakeFont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        Objects[ANSI_VAR_FONT] = MakeFont(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        Objects[SYSTEM_FONT] = MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        Objects[DEVICE_DEFAULT_FONT] = MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        Objects[SYSTEM_FIXED_FONT] = MakeFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
        // By the GDI convention a negative height is that of the characters, while the positive
        // heights above are those of the whole cell.
        Objects[DEFAULT_GUI_FONT] = MakeFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
        // The DC brush and DC pen are built by hand because MakeBrush and MakePen have no way to
        // set their flags.
        auto dcBrush = std::make_shared<TGdiBrush>();
        dcBrush->Stock = dcBrush->DcBrush = true;
        Objects[DC_BRUSH] = gdi_handles::Register(dcBrush);
        auto dcPen = std::make_shared<TGdiPen>();
        dcPen->Stock = dcPen->DcPen = true;
        Objects[DC_PEN] = gdi_handles::Register(dcPen);
        auto bitmap = std::make_shared<TGdiBitmap>();
        // A single monochrome pixel. Being stock, it is never marked as selected, so many memory
        // DCs can hold it at once.
        bitmap->Surface = std::make_shared<TSurface>(1, 1, 1);
        bitmap->Stock = true;
        DefaultBitmap = HBITMAP(gdi_handles::Register(bitmap));
    }
};

StockObjects& Stock() {
    // Built at the first call; later calls return the same handles, so they can be compared.
    static StockObjects* stock = new StockObjects; // never freed: handles stay valid to the very end
    return *stock;
}

} // namespace gdi_objects_detail

HBITMAP gdi_stock::DefaultBitmap() {
    return gdi_objects_detail::Stock().DefaultBitmap;
}

// Marked as stock so that a DeleteObject by some user of the brush cannot take it from its owner.
// The mask keeps the three colour bytes and drops the top one.
HBRUSH gdi_stock::MakeRecolorableBrush(COLORREF color) {
    auto brush = std::make_shared<TGdiBrush>();
    brush->Log = {BS_SOLID, color & 0xFFFFFF, 0};
    brush->Stock = brush->Recolorable = true;
    return HBRUSH(gdi_handles::Register(brush));
}

void gdi_stock::RecolorBrush(HBRUSH handle, COLORREF color) {
    // The colour changes inside the shared object, so a DC that already has this brush selected
    // sees it without selecting again. Handles of other kinds and ordinary brushes are silently
    // left alone.
    if (auto brush = gdi_handles::As<TGdiBrush>(handle, OBJ_BRUSH); brush && brush->Recolorable)
        brush->Log.lbColor = color & 0xFFFFFF;
}

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > DC_PEN) return nullptr;
    return gdi_objects_detail::Stock().Objects[std::size_t(index)];
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return HBRUSH(gdi_objects_detail::MakeBrush({BS_SOLID, color & 0xFFFFFF, 0}));
}
HBRUSH CreateHatchBrush(int style, COLORREF color) {
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return nullptr;
    return HBRUSH(gdi_objects_detail::MakeBrush({BS_HATCHED, color & 0xFFFFFF, std::uintptr_t(style)}));
}
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    // The handle travels as an integer in lbHatch. MakeBrush copies the surface, so the caller may
    // delete the bitmap afterwards.
    return HBRUSH(gdi_objects_detail::MakeBrush({BS_PATTERN, 0, reinterpret_cast<std::uintptr_t>(bitmap)}));
}
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    return brush ? HBRUSH(gdi_objects_detail::MakeBrush(*brush)) : nullptr;
}
HPEN CreatePen(int style, int width, COLORREF color) {
    return HPEN(gdi_objects_detail::MakePen({UINT(style), {width, 0}, color & 0xFFFFFF}));
}
HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? HPEN(gdi_objects_detail::MakePen(*pen)) : nullptr;
}

HFONT CreateFontIndirect(const LOGFONT* log) {
    if (!log) return nullptr;
    auto font = std::make_shared<TGdiFont>();
    font->Log = *log;
    // A name that fills the whole array would otherwise have no terminator.
    font->Log.lfFaceName[LF_FACESIZE - 1] = 0;
    return HFONT(gdi_handles::Register(font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const char* face) {
    LOGFONT log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // The flags are reduced to 0 or 1 before narrowing: 256 means true, but cast straight to a
    // byte it would become 0.
    log.lfItalic = BYTE(italic ? 1 : 0);
    log.lfUnderline = BYTE(underline ? 1 : 0);
    log.lfStrikeOut = BYTE(strikeOut ? 1 : 0);
    log.lfCharSet = BYTE(charSet);
    log.lfOutPrecision = BYTE(outPrecision);
    log.lfClipPrecision = BYTE(clipPrecision);
    log.lfQuality = BYTE(quality);
    log.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (face) std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
}

// For brushes, pens, fonts and bitmaps the state stores both a shared pointer and the handle. The
// pointer keeps the object usable after its handle is deleted; the handle is what the next call
// returns as the previous object, for the caller to select back.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    auto dc = gdi_handles::Dc(hdc);
    auto object = gdi_handles::Lookup(handle);
    if (!dc || !object) return nullptr;
    TDCState& s = dc->State;
    HGDIOBJ previous = nullptr;
    switch (object->Kind) {
    case OBJ_BRUSH:
        previous = s.BrushHandle;
        s.Brush = std::static_pointer_cast<TGdiBrush>(object);
        s.BrushHandle = handle;
        return previous;
    case OBJ_PEN:
        previous = s.PenHandle;
        s.Pen = std::static_pointer_cast<TGdiPen>(object);
        s.PenHandle = handle;
        return previous;
    case OBJ_FONT:
        previous = s.FontHandle;
        s.Font = std::static_pointer_cast<TGdiFont>(object);
        s.FontHandle = handle;
        return previous;
    case OBJ_REGION: {
        // Selecting a region makes a copy of it the clip region; the result is the region kind.
        auto region = std::static_pointer_cast<TGdiRegion>(object);
        // This value is a small number cast to a handle, so it must not be selected back or
        // deleted.
        return reinterpret_cast<HGDIOBJ>(std::intptr_t(ExtSelectClipRgn(hdc, HRGN(handle), RGN_COPY)));
    }
    case OBJ_BITMAP: {
        if (!dc->IsMemory()) return nullptr;
        auto bitmap = std::static_pointer_cast<TGdiBitmap>(object);
        // Selecting a bitmap again into the DC that already holds it is allowed; another DC's
        // bitmap is refused.
        if (bitmap->SelectedInto && bitmap->SelectedInto != dc.get()) return nullptr;
        // A monochrome or colour bitmap goes into any memory DC here: all surfaces share one format.
        previous = s.BitmapHandle;
        // The old bitmap is released before the new one is marked. When both are the same bitmap,
        // the reverse order would clear the mark just set, and DeleteObject would then accept a
        // bitmap in use.
        if (s.Bitmap && s.Bitmap->SelectedInto == dc.get()) s.Bitmap->SelectedInto = nullptr;
        s.Bitmap = bitmap;
        s.BitmapHandle = handle;
        if (!bitmap->Stock) bitmap->SelectedInto = dc.get();
        dc->Surface = bitmap->Surface;
        // The cached clip was cut to the old surface's size. Going from the 1x1 default bitmap to
        // one of 100x100, a stale clip would confine drawing to a single pixel.
        dc->InvalidateClip();
        return previous;
    }
    default:
        return nullptr;
    }
}

// Removes the handle from the table; the object itself goes when its last shared pointer does.
// Device contexts and icons are refused here, since DeleteDC and DestroyIcon release them.
BOOL DeleteObject(HGDIOBJ handle) {
    auto object = gdi_handles::Lookup(handle);
    if (!object || object->Kind == OBJ_DC || object->Kind == OBJ_MEMDC || object->Kind == OBJ_ICON_PRIVATE)
        return FALSE;
    if (object->Stock) return TRUE; // stock objects are never deleted
    if (object->Kind == OBJ_BITMAP && std::static_pointer_cast<TGdiBitmap>(object)->SelectedInto)
        return FALSE; // still selected into a memory DC
    // A brush, pen or font still selected stays usable by that DC until it is replaced.
    return gdi_handles::Unregister(handle) ? TRUE : FALSE;
}

// Returns the stored handle without looking it up, so a brush deleted while selected is still
// reported although the table no longer knows it.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_BRUSH:
        return dc->State.BrushHandle;
    case OBJ_PEN:
        return dc->State.PenHandle;
    case OBJ_FONT:
        return dc->State.FontHandle;
    case OBJ_BITMAP:
        return dc->IsMemory() ? dc->State.BitmapHandle : nullptr;
    default:
        return nullptr;
    }
}

DWORD GetObjectType(HGDIOBJ handle) {
    auto object = gdi_handles::Lookup(handle);
    return object && object->Kind != OBJ_ICON_PRIVATE ? object->Kind : 0;
}

namespace gdi_objects_detail {
// With a null buffer it returns the size needed. Otherwise it copies as much as fits and returns
// that count: a size of 10 copies the first 10 bytes of a longer record, and zero or a negative
// size copies nothing.
template <class T> int CopyOut(const T& value, int size, void* buffer) {
    if (!buffer) return int(sizeof(T));
    const int n = size < int(sizeof(T)) ? size : int(sizeof(T));
    if (n <= 0) return 0;
    std::memcpy(buffer, &value, std::size_t(n));
    return n;
}

BITMAP BitmapRecord(const TGdiBitmap& bitmap) {
    BITMAP bm;
    const TSurface& s = *bitmap.Surface;
    bm.bmWidth = s.Width();
    bm.bmHeight = s.Height();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(s.BitsPerPixel());
    // Monochrome rows are padded to whole 16-bit words: a width of 16 takes 2 bytes and 17 takes
    // 4. Other surfaces use four bytes a pixel, so 17 pixels take 68.
    bm.bmWidthBytes = s.IsMonochrome() ? ((s.Width() + 15) / 16) * 2 : s.Width() * 4;
    // Pixel memory is exposed for DIB sections alone; other bitmaps report null. The pointer leads
    // into the live surface, so it must not be used after that surface is gone.
    bm.bmBits = bitmap.IsDibSection ? const_cast<TSurface&>(s).Pixels() : nullptr;
    return bm;
}
} // namespace gdi_objects_detail

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    auto object = gdi_handles::Lookup(handle);
    if (!object) return 0;
    switch (object->Kind) {
    case OBJ_BITMAP: {
        auto bitmap = std::static_pointer_cast<TGdiBitmap>(object);
        BITMAP bm = gdi_objects_detail::BitmapRecord(*bitmap);
        // The longer record is given only when the buffer can hold all of it. A null buffer or a
        // smaller size gets the plain BITMAP, so a size query on a DIB section answers with the
        // size of BITMAP.
        if (bitmap->IsDibSection && buffer && size >= int(sizeof(DIBSECTION))) {
            DIBSECTION ds{};
            ds.dsBm = bm;
            ds.dsBmih.biWidth = bm.bmWidth;
            // A negative height is the DIB convention for rows stored from the top down.
            ds.dsBmih.biHeight = bitmap->Surface->BottomUp() ? bm.bmHeight : -bm.bmHeight;
            ds.dsBmih.biBitCount = 32;
            ds.dsBmih.biSizeImage = DWORD(bm.bmWidthBytes * bm.bmHeight);
            return gdi_objects_detail::CopyOut(ds, size, buffer);
        }
        return gdi_objects_detail::CopyOut(bm, size, buffer);
    }
    case OBJ_BRUSH: {
        auto brush = std::static_pointer_cast<TGdiBrush>(object);
        return gdi_objects_detail::CopyOut(brush->Log, size, buffer);
    }
    case OBJ_PEN: {
        auto pen = std::static_pointer_cast<TGdiPen>(object);
        return gdi_objects_detail::CopyOut(pen->Log, size, buffer);
    }
    case OBJ_FONT: {
        auto font = std::static_pointer_cast<TGdiFont>(object);
        return gdi_objects_detail::CopyOut(font->Log, size, buffer);
    }
    default:
        return 0;
    }
}
