/*
 * Describes a fill by colour, style or pattern bitmap and turns it into a GDI brush when Handle is
 * first asked for. The setters change the description and call Changed; Handle then builds a brush
 * for the new description and keeps it in the base class's handle cache. SetHandle goes the other
 * way and reads the description out of an existing brush.
 */
#include "platform/vcl/Brush.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/win/WinUser.h"

TBrush::~TBrush() = default;

void TBrush::Assign(TPersistent* Source) {
    if (auto* brush = dynamic_cast<TBrush*>(Source)) {
        if (brush == this) return;
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        // Only the pointer is taken: both brushes then use the same bitmap, and neither owns it.
        FBitmap = brush->FBitmap;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

HBRUSH TBrush::Handle() {
    if (CachedHandle() == nullptr) {
        HBRUSH brush = nullptr;
        // A pattern bitmap wins over style and colour, but an empty one has no handle to give and
        // falls through to them. A negative colour names a system colour by its low byte. Hatch
        // styles count from bsHorizontal, so bsHorizontal itself becomes 0, HS_HORIZONTAL.
        if (FBitmap != nullptr && !FBitmap->Empty())
            brush = CreatePatternBrush(FBitmap->Handle());
        else if (FStyle == bsClear)
            brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        else if (FStyle == bsSolid && FColor < 0)
            // The window system's brush of the colour, which it recolours in place when a colour
            // scheme changes: what is painted with it follows the scheme without a new handle.
            brush = GetSysColorBrush(int(FColor & 0xFF));
        else if (FStyle == bsSolid)
            brush = CreateSolidBrush(ColorToRGB(FColor));
        else
            brush = CreateHatchBrush(static_cast<int>(FStyle) - bsHorizontal, ColorToRGB(FColor));
        SetCachedHandle(brush);
    }
    return static_cast<HBRUSH>(CachedHandle());
}

void TBrush::SetHandle(HBRUSH Value) {
    if (Value != nullptr && Value == CachedHandle()) return;
    LOGBRUSH log;
    // A handle GDI cannot describe as a brush leaves everything as it was.
    if (Value == nullptr || GetObject(Value, sizeof(log), &log) == 0) return;
    FColor = static_cast<TColor>(log.lbColor);
    FBitmap = nullptr;
    if (log.lbStyle == BS_NULL)
        FStyle = bsClear;
    else if (log.lbStyle == BS_HATCHED && log.lbHatch <= HS_DIAGCROSS)
        FStyle = static_cast<TBrushStyle>(bsHorizontal + log.lbHatch);
    else
        FStyle = bsSolid;
    // Listeners hear first, so a canvas can deselect the old brush before the new handle is
    // adopted.
    Changed();
    AdoptHandle(Value);
}

void TBrush::SetColor(TColor Value) {
    // The same colour still goes through on a clear brush, because it has to turn solid.
    if (Value == FColor && FStyle != bsClear) return;
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    // With a pattern set, even the current style counts as a change, since choosing a style drops
    // the pattern.
    if (Value == FStyle && FBitmap == nullptr) return;
    FStyle = Value;
    FBitmap = nullptr;
    Changed();
}

void TBrush::SetBitmap(TBitmap* Value) {
    if (Value == FBitmap) return;
    FBitmap = Value;
    Changed();
}
