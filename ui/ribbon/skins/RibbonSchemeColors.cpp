#include "ui/ribbon/skins/RibbonSchemeColors.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/win/WinMetrics.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/graphics/Colors.h"
#include "ui/ribbon/skins/Ribbon2013Skin.h"
#include "ui/ribbon/skins/RibbonSkin.h"

namespace {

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

// The face of the windows and dialogs beside the ribbon: the scheme form's background, unless that is a
// mid grey on which neither black nor white texts read well (under 7:1 both); such a face is darkened
// until white texts read at 7:1, so that the window is clearly dark.
TColor Face(TovCustomRibbonSkin& ASkin) {
    const COLORREF form =
        ColorToRGB(ASkin.GetPartColor(ovSkinColorFormBackground, ovSkinStateNormal, rcsaBlue));
    constexpr double clear = 7.0;
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    if (flat_look::ContrastRatio(form, black) >= clear || flat_look::ContrastRatio(form, white) >= clear)
        return TColor(form);
    return TColor(flat_look::ReachContrast(form, black, {white}, clear));
}

// The accent of the standard controls beside the ribbon: the 2013 skins' own, else the blue of the
// accents' table.
TColor Accent(TovCustomRibbonSkin& ASkin, TovRibbonColorSchemeAccent AAccent) {
    if (auto* skin2013 = dynamic_cast<TovCustomRibbon2013Skin*>(&ASkin))
        return skin2013->GetAccentColor(AAccent);
    return ovRibbon2013AccentColors[rcsaBlue].Base;
}

} // namespace

std::vector<TSystemColor> ovRibbonSchemeSystemColors(TovCustomRibbonSkin& ASkin,
                                                     TovRibbonColorSchemeAccent AAccent) {
    TColorSchemeBasis basis;
    basis.Face = Face(ASkin);
    basis.Text = ASkin.GetPartColor(ovSkinColorItemText, ovSkinStateNormal, AAccent);
    basis.Accent = Accent(ASkin, AAccent);
    basis.Caption = CaptionColor(ASkin, true, AAccent);
    basis.InactiveCaption = CaptionColor(ASkin, false, AAccent);
    basis.CaptionText = ASkin.GetPartColor(ovSkinColorFormCaptionTextActive, ovSkinStateNormal, AAccent);
    basis.InactiveCaptionText =
        ASkin.GetPartColor(ovSkinColorFormCaptionTextInactive, ovSkinStateDisabled, AAccent);
    return SchemeSystemColors(basis);
}

bool ovRibbonSchemeIsDark(TovCustomRibbonSkin& ASkin) {
    return uiReadableTextColor(Face(ASkin)) == clWhite || uiContrastRatio(Face(ASkin), clBlack) < 7;
}
