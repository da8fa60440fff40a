#include "ui/ribbon/skins/RibbonSchemeColors.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/win/WinMetrics.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/graphics/Colors.h"
#include "ui/ribbon/skins/RibbonSkin.h"

namespace {

// A + (B - A) * T per channel.
TColor Mix(TColor A, TColor B, double T) {
    const COLORREF a = ColorToRGB(A), b = ColorToRGB(B);
    auto channel = [T](int X, int Y) { return int(X + (Y - X) * T + 0.5); };
    return TColor(RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
                      channel(GetBValue(a), GetBValue(b))));
}

// The scheme's colour when it reads on AGround, else black or white, whichever reads better.
TColor ReadableOn(TColor AWanted, TColor AGround) {
    if (AWanted != clNone && AWanted != clDefault && uiContrastRatio(AWanted, AGround) >= 4.5) return AWanted;
    return uiReadableTextColor(AGround);
}

// The colour in the middle of the scheme's caption of an ordinary window (active or not).
TColor CaptionColor(TovCustomRibbonSkin& ASkin, bool AActive, TovRibbonColorSchemeAccent AAccent) {
    constexpr int width = 240, height = 30;
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, height);
    TovRibbonSkinPaintData data;
    data.Accent = AAccent;
    data.FormData.IsActive = AActive;
    data.FormData.BorderStyle = 3;
    data.CaptionHeight = height;
    data.RibbonHeight = height;
    data.RibbonHidden = true;
    ASkin.DrawFormCaption(bitmap.Canvas()->Handle(), TRect{0, 0, width, height}, data);
    return TColor(PixelToColorRef(GdiGetBitmapSurface(bitmap.Handle())->Pixel(width / 2, height / 2)));
}

TColor Face(TovCustomRibbonSkin& ASkin) {
    return TColor(ColorToRGB(ASkin.GetPartColor(ovSkinColorFormBackground, ovSkinStateNormal, rcsaBlue)));
}

} // namespace

std::vector<TSystemColor> ovRibbonSchemeSystemColors(TovCustomRibbonSkin& ASkin,
                                                     TovRibbonColorSchemeAccent AAccent) {
    const TColor face = Face(ASkin);
    const TColor text = ReadableOn(ASkin.GetPartColor(ovSkinColorItemText, ovSkinStateNormal, AAccent), face);
    const TColor caption = CaptionColor(ASkin, true, AAccent);
    const TColor inactive = CaptionColor(ASkin, false, AAccent);
    const TColor captionText =
        ReadableOn(ASkin.GetPartColor(ovSkinColorFormCaptionTextActive, ovSkinStateNormal, AAccent), caption);
    const TColor inactiveText = ReadableOn(
        ASkin.GetPartColor(ovSkinColorFormCaptionTextInactive, ovSkinStateDisabled, AAccent), inactive);
    return {
        {COLOR_3DFACE, face},
        {COLOR_BTNTEXT, text},
        {COLOR_3DHIGHLIGHT, Mix(face, clWhite, 0.75)},
        {COLOR_3DLIGHT, Mix(face, clWhite, 0.35)},
        {COLOR_3DSHADOW, Mix(face, clBlack, 0.35)},
        {COLOR_3DDKSHADOW, Mix(face, clBlack, 0.7)},
        // Disabled text still tells its words: half way from the face to the text.
        {COLOR_GRAYTEXT, Mix(face, text, 0.5)},
        {COLOR_SCROLLBAR, Mix(face, clWhite, 0.5)},
        {COLOR_APPWORKSPACE, face},
        {COLOR_ACTIVEBORDER, face},
        {COLOR_INACTIVEBORDER, face},
        {COLOR_ACTIVECAPTION, caption},
        {COLOR_GRADIENTACTIVECAPTION, caption},
        {COLOR_CAPTIONTEXT, captionText},
        {COLOR_INACTIVECAPTION, inactive},
        {COLOR_GRADIENTINACTIVECAPTION, inactive},
        {COLOR_INACTIVECAPTIONTEXT, inactiveText},
    };
}

bool ovRibbonSchemeIsDark(TovCustomRibbonSkin& ASkin) {
    return uiReadableTextColor(Face(ASkin)) == clWhite || uiContrastRatio(Face(ASkin), clBlack) < 7;
}
