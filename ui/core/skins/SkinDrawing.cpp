// Painting of skin model objects onto a skin canvas: images are nine-slice textures, borders plain
// strips, alternate image settings a gradient framed by two border rings; an element paints its fill,
// image, borders and glyph, using its cache if it has one.
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/skins/SkinBorders.h"
#include "ui/core/skins/SkinCanvas.h"
#include "ui/core/skins/SkinElement.h"
#include "ui/core/skins/SkinElementCache.h"
#include "ui/core/skins/SkinImage.h"

// ---- Images

void TovSkinImage::Draw(HDC DC, const TRect& R, int AImageIndex, TovSkinElementState AState) {
    ovSkinPaint(DC, R, [&](TovSkinCanvas* ACanvas) { DrawEx(ACanvas, R, AImageIndex, AState); });
}

void TovSkinImage::DrawEx(TovSkinCanvas* ACanvas, const TRect& R, int AImageIndex,
                          TovSkinElementState AState) {
    // Without a texture the gradient fills R inside the margins, and the state and image index
    // play no part.
    if (IsEmpty()) {
        ACanvas->FillRectByGradient(uiShrinkRectByMargins(R, FMargins->Margin()), FGradientBeginColor, 255,
                                    FGradient, FGradientEndColor);
        return;
    }
    InfoNeeded();
    // Must come before GetStateBounds, which picks the cell from the state and index as CheckState
    // leaves them.
    CheckState(AState, AImageIndex);
    ACanvas->DrawImage(this, R, GetStateBounds(AImageIndex, AState));
}

// ---- Borders

void TovSkinBorder::Draw(HDC DC, const TRect& R) {
    // Tested before ovSkinPaint so that a colourless border opens no paint canvas. DrawEx tests
    // again because TovSkinBorders::Draw calls it directly.
    if (FColor == clNone) return;
    ovSkinPaint(DC, R, [&](TovSkinCanvas* ACanvas) { DrawEx(ACanvas, R); });
}

void TovSkinBorder::DrawEx(TovSkinCanvas* ACanvas, const TRect& R) {
    if (FColor == clNone) return;
    ACanvas->FillRect(StripOf(R, FSide, FThin), FColor, 255);
}

void TovSkinBorders::Draw(TovSkinCanvas* ACanvas, const TRect& R) {
    for (auto& border : FBorders)
        border->DrawEx(ACanvas, R);
}

void TovSkinAlternateImageAttributes::Draw(TovSkinCanvas* ACanvas, const TRect& R) {
    // Example: R 0,0,100,50 with offsets of 2 gives a content of 2,2,98,48, and outer borders 1
    // wide put the inner ring in 3,3,97,47. An outer side without colour has width 0, so the inner
    // border moves out to the content's edge there. FAlpha affects the gradient alone, since
    // borders are filled at 255.
    const TRect content = uiShrinkRectByMargins(R, FContentOffsets->Rect());
    ACanvas->FillRectByGradient(content, FGradientBeginColor, FAlpha, FGradient, FGradientEndColor);
    FBorders->Draw(ACanvas, content);
    FBordersInner->Draw(ACanvas, uiShrinkRectByMargins(content, FBorders->Widths()));
}

// ---- Elements

void TovSkinElement::DrawContent(TovSkinCanvas* ACanvas, const TRect& R, int AImageIndex,
                                 TovSkinElementState AState) {
    // The order of the calls is the stacking order, so the glyph ends up on top. Alternate
    // attributes replace the image alone; fill, borders and glyph are drawn either way.
    ACanvas->FillRect(R, FColor, FAlpha);
    TovSkinAlternateImageAttributes* attributes = nullptr;
    if (GetAlternateImage(AState, AImageIndex, ACanvas->LowColors(), attributes))
        attributes->Draw(ACanvas, R);
    else
        FImage->DrawEx(ACanvas, R, AImageIndex, AState);
    FBorders->Draw(ACanvas, R);
    FGlyph->DrawEx(ACanvas, uiShrinkRectByMargins(R, FContentOffset->Rect()), AImageIndex, AState);
}

void TovSkinElement::Draw(HDC DC, const TRect& R, int AImageIndex, TovSkinElementState AState) {
    // RectVisible tests R against the clipping region of DC, so a hidden element costs neither a
    // canvas nor cache work.
    if (uiIsRectEmpty(R) || !RectVisible(DC, &R)) return;
    if (FCache) {
        FCache->Draw(DC, this, AImageIndex, AState, R);
        return;
    }
    ovSkinPaint(DC, R, [&](TovSkinCanvas* ACanvas) { DrawContent(ACanvas, R, AImageIndex, AState); });
}

void TovSkinEmptyElement::Draw(HDC DC, const TRect& R, int AImageIndex, TovSkinElementState AState) {
    ::FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A COLORREF holds red in its lowest byte. This brush is created here and must be deleted
    // after use, unlike the stock white one.
    HBRUSH frame = CreateSolidBrush(0x0000FF);
    FrameRect(DC, &R, frame);
    DeleteObject(frame);
}
