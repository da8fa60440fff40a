/*
 * Holds a font's properties and creates the GDI font from them on first use. Handle builds a
 * LOGFONT and caches the result, while SetHandle goes the other way and reads the properties out
 * of an existing font. The setters do nothing when the value stays the same, and otherwise store
 * it before they announce the change, so listeners read the new value. Size is not stored: it is
 * worked out from the height and the pixels per inch.
 */
#include "platform/vcl/Font.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"

#include <cstring>

// The default is 8 points, and the negative sign asks GDI for character height without internal
// leading. At 96 pixels per inch 8 * 96 / 72 rounds to 11, giving -11. The height is computed from
// FPixelsPerInch, so that member must be initialized first.
TFont::TFont() : FPixelsPerInch(GdiPixelsPerInch()), FHeight(-MulDiv(8, FPixelsPerInch, 72)) {}

void TFont::Assign(TPersistent* Source) {
    // A source that is null or not a font falls through to the base class. For a font, the fields
    // are copied directly and the change is announced once, not once per property.
    if (auto* font = dynamic_cast<TFont*>(Source)) {
        if (font == this) return;
        FName = font->FName;
        FHeight = font->FHeight;
        FPixelsPerInch = font->FPixelsPerInch;
        FStyle = font->FStyle;
        FColor = font->FColor;
        FPitch = font->FPitch;
        FCharset = font->FCharset;
        FQuality = font->FQuality;
        FOrientation = font->FOrientation;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

LOGFONT TFont::LogFont() const {
    LOGFONT log;
    log.lfHeight = FHeight;
    log.lfEscapement = FOrientation;
    log.lfOrientation = FOrientation;
    log.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
    log.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
    log.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
    log.lfCharSet = FCharset;
    // Apart from fqClearTypeNatural the value is passed on as a number, so the other TFontQuality
    // values must match GDI's quality constants.
    log.lfQuality = FQuality == fqClearTypeNatural ? CLEARTYPE_QUALITY : static_cast<BYTE>(FQuality);
    log.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                           : FPitch == fpVariable ? VARIABLE_PITCH
                                                  : DEFAULT_PITCH;
    // A name longer than LF_FACESIZE - 1 bytes is cut here, while FName keeps it whole.
    std::strncpy(log.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
    return log;
}

HFONT TFont::Handle() {
    if (CachedHandle() == nullptr) {
        LOGFONT log = LogFont();
        SetCachedHandle(CreateFontIndirect(&log));
    }
    return static_cast<HFONT>(CachedHandle());
}

void TFont::SetHandle(HFONT Value) {
    if (Value != nullptr && Value == CachedHandle()) return;
    LOGFONT log;
    // A null handle, or one GetObject cannot describe, leaves the font unchanged.
    if (Value == nullptr || GetObject(Value, sizeof(log), &log) == 0) return;
    FName = log.lfFaceName;
    FHeight = log.lfHeight;
    FStyle.clear();
    // Weights are reduced to bold or not: 600 reads as normal, 800 as bold, and LogFont would give
    // the latter back as FW_BOLD.
    if (log.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
    if (log.lfItalic) FStyle.Include(fsItalic);
    if (log.lfUnderline) FStyle.Include(fsUnderline);
    if (log.lfStrikeOut) FStyle.Include(fsStrikeOut);
    FCharset = log.lfCharSet;
    FOrientation = log.lfEscapement;
    // The pitch sits in the low two bits; the higher bits hold the font family and are masked off.
    FPitch = (log.lfPitchAndFamily & 3) == FIXED_PITCH      ? fpFixed
             : (log.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable
                                                            : fpDefault;
    Changed();
    AdoptHandle(Value);
}

void TFont::SetName(const TFontName& Value) {
    if (Value.empty() || Value == FName) return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

int TFont::Size() const {
    // Undoes SetSize up to rounding: at 96 pixels per inch a height of -11 gives 8.25, so 8. A
    // positive height yields a negative size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value) {
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    // The handle does not depend on the colour; users still hear of the change.
    OnChange(this);
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TFont::SetQuality(TFontQuality Value) {
    if (Value == FQuality) return;
    FQuality = Value;
    Changed();
}

void TFont::SetOrientation(int Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    Changed();
}
