/*
 * Draws ribbon groups through the ribbon's skin and works out the sizes that go with them, in two
 * forms: an open group with its border, and a collapsed group shown as one button with a framed
 * glyph above its caption. The collapsed form rests on one shared ratio, set by
 * CalculateCollapsedGroupProportion, which splits the button's height between glyph and caption;
 * it has to be worked out before collapsed groups are measured or drawn. Measuring and drawing
 * also share one draw-parameter object, whose canvas is set only for the length of each use.
 * Several methods fall back to the inherited painter when there is no skin or the bar is not a
 * ribbon group.
 */
#include "ui/ribbon/groups/RibbonBarPainter.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarGlyphs.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenCanvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>

namespace {

// The space the skin leaves under a group's content before its caption.
constexpr int kGroupContentBottomIndentPart = 10191;
// Fixed margins of the glyph frame above and below it, and the collapsed group's glyph (at 96 dpi; each
// grows with the screen's density).
constexpr int kGlyphFrameTop = 3;
constexpr int kGlyphFrameBottom = 4;
constexpr int kCollapsedGlyph = 16;

// Gives null for a null control as well as for one of another kind, so callers test the result
// instead of checking the kind first.
TovRibbonGroupBarControl* GroupControlOf(TCustomovBarControl* ABarControl) {
    return dynamic_cast<TovRibbonGroupBarControl*>(ABarControl);
}

bool IsCollapsedGroup(TCustomovBarControl* ABarControl) {
    TovRibbonGroupBarControl* group = GroupControlOf(ABarControl);
    return group != nullptr && group->IsCollapsed();
}

// A canvas over a device context for the painter's text routines, with a font.
class TDCCanvas {
public:
    // The device context stays the caller's: it is only attached here and detached in the
    // destructor. A null font leaves the canvas with its own font.
    TDCCanvas(HDC ADC, TFont* AFont) : FCanvas(), FUiCanvas(nullptr) {
        FCanvas.SetHandle(ADC);
        FUiCanvas = std::make_unique<TuiCanvas>(&FCanvas);
        if (AFont != nullptr) FUiCanvas->Font()->Assign(AFont);
    }
    ~TDCCanvas() {
        // The wrapper holds a pointer to FCanvas, so it goes first; only then is the device
        // context detached, leaving it free for the caller's next drawing.
        FUiCanvas.reset();
        FCanvas.SetHandle(nullptr);
    }
    TuiCanvas* Canvas() const { return FUiCanvas.get(); }

private:
    TCanvas FCanvas;
    std::unique_ptr<TuiCanvas> FUiCanvas;
};

} // namespace

// The draw parameters are made once, with no item control, and reused for every collapsed caption.
// Values stay in them from one use to the next, so each user must set the fields it depends on.
TovRibbonBarPainter::TovRibbonBarPainter(TovCustomRibbon* ARibbon)
    : TovBarSkinnedPainter(ARibbon), FRibbon(ARibbon),
      FDrawParams(std::make_unique<TovBarButtonLikeControlDrawParams>(nullptr)) {}

TovRibbonBarPainter::~TovRibbonBarPainter() = default;

// ---- Metrics

void TovRibbonBarPainter::CalculateCollapsedGroupProportion() {
    // Without a skin the ratio keeps its earlier values.
    IovSkin* skin = ovQuerySkin(FRibbon);
    if (skin == nullptr) return;
    const TRect glyphFrame = skin->GetContentOffsets(ovSkinPartCollapsedTabGroupGlyphBackground);
    const TRect group = skin->GetContentOffsets(ovSkinPartCollapsedTabGroup);
    const int glyph = uiScaleToCurrentDPI(kCollapsedGlyph);
    // The numerator is the height the glyph needs: its frame's vertical margins, the glyph itself
    // and the fixed gaps above and below, so 16 + 7 plus the margins at 96 dpi.
    FCollapsedGroupScaleNumerator =
        uiVertMarginsSum(glyphFrame) + glyph + uiScaleToCurrentDPI(kGlyphFrameTop + kGlyphFrameBottom);
    // The denominator stands for the height of a whole group, built from three item rows plus the
    // spacing around them. The numerator over this is the share of the height that goes to the
    // glyph.
    FCollapsedGroupScaleDenominator = group.top + 3 * GetItemHeight(glyph, 0) + uiScaleToCurrentDPI(14) +
                                      skin->GetPartSize(kGroupContentBottomIndentPart) -
                                      uiVertMarginsSum(group) + 1;
    // Caption bounds and glyph frame size both divide by this value, so a skin with large margins
    // must not bring it to zero or below.
    if (FCollapsedGroupScaleDenominator <= 0) FCollapsedGroupScaleDenominator = 1;
}

// The row fits the taller need that GetItemHeight finds between image and text. A null font counts
// as no text and leaves only the 3 scaled pixels.
int TovRibbonBarPainter::GetGroupRowHeight(int AImageSize, TFont* AFont) {
    return GetItemHeight(AImageSize,
                         (AFont != nullptr ? uiMeasureTextHeight(AFont) : 0) + uiScaleToCurrentDPI(3));
}

int TovRibbonBarPainter::GetGroupCaptionHeight(TFont* AFont) {
    if (AFont == nullptr) return 0;
    // Works on a copy, because raising the size to the minimum of 8 must not change the caller's
    // font. A 6-point font is thus measured as if it were 8-point.
    TFont font;
    font.Assign(AFont);
    if (font.Size() < 8) font.SetSize(8);
    return uiMeasureTextHeight(&font) + 1;
}

int TovRibbonBarPainter::GalleryGetItemHeight(int AGlyphSize, TFont* AFont) {
    return GetGroupRowHeight(AGlyphSize, AFont);
}

int TovRibbonBarPainter::SubMenuControlSeparatorHeight() {
    return FRibbon->Skin() != nullptr ? FRibbon->Skin()->GetMenuSeparatorSize()
                                      : TovBarSkinnedPainter::SubMenuControlSeparatorHeight();
}

int TovRibbonBarPainter::SeparatorGetLineHeight() {
    return FRibbon->Skin() != nullptr ? FRibbon->Skin()->GetMenuSeparatorSize()
                                      : TovBarSkinnedPainter::SeparatorGetLineHeight();
}

// The least width at which the caption text and any caption buttons fit beside each other. Without
// a skin the buttons add nothing, since their size comes from the skin's caption strip.
int TovRibbonBarPainter::GetGroupMinWidth(TovRibbonGroupBarControl* ABarControl) {
    int width = uiMeasureTextWidth(FRibbon->Fonts()->GetGroupHeaderFont(), ABarControl->GetCaption()) +
                uiScaleToCurrentDPI(4);
    if (ABarControl->HasCaptionButtons()) {
        IovSkin* skin = ovQuerySkin(FRibbon);
        const int part = GetBarPartID(ABarControl);
        if (skin != nullptr) {
            // The buttons are squares of the caption strip's height plus one, side by side.
            const TRect strip = skin->GetCaptionRect(TRect{0, 0, 100, FRibbon->GetGroupHeight()}, part);
            // Only the strip's height counts, so the width of 100 passed above is arbitrary. With
            // a strip 15 high, two buttons and a right offset of 3, the width grows by 3 + 2 * 16
            // = 35.
            const int count = ABarControl->GetCaptionButtons()->Count();
            width += skin->GetContentOffsets(part).right + count * (uiHeightOfRect(strip) + 1);
        }
    }
    return width;
}

// Returns the part of the button below the glyph. For R 100 high with margins of 4 at top and
// bottom, 92 remain; with a ratio of 40 to 80 the top moves down 46, so the caption starts at 50.
TRect TovRibbonBarPainter::GetCollapsedGroupCaptionBounds(const TRect& R) {
    TRect bounds = R;
    if (IovSkin* skin = ovQuerySkin(FRibbon))
        bounds = uiShrinkRectByMargins(R, skin->GetContentOffsets(ovSkinPartCollapsedTabGroup));
    bounds.left += uiScaleToCurrentDPI(1);
    bounds.right -= uiScaleToCurrentDPI(1);
    // Multiplies before dividing: in whole numbers the ratio alone would round down to 0 whenever
    // the glyph's share is below one.
    bounds.top += uiHeightOfRect(bounds) * FCollapsedGroupScaleNumerator / FCollapsedGroupScaleDenominator;
    return bounds;
}

int TovRibbonBarPainter::GetCollapsedGroupGlyphFrameSize(int AHeight) {
    IovSkin* skin = ovQuerySkin(FRibbon);
    if (skin == nullptr) return 0;
    const TRect frame = skin->GetContentOffsets(ovSkinPartCollapsedTabGroupGlyphBackground);
    const TRect group = skin->GetContentOffsets(ovSkinPartCollapsedTabGroup);
    // The frame's side at its natural size, glyph plus horizontal margins, is scaled with the
    // button's height by the same denominator as the caption, so the two keep their proportion
    // when the group height changes.
    return (uiScaleToCurrentDPI(kCollapsedGlyph) + uiHorzMarginsSum(frame)) *
           (AHeight - group.left - group.right) / FCollapsedGroupScaleDenominator;
}

// Only shrinks, never enlarges. At 96 dpi the limit is 16: a 32 by 24 glyph becomes 16 by 12, a 12
// by 10 one stays as it is, and a missing or empty one counts as 16 by 16.
TSize TovRibbonBarPainter::GetCollapsedGroupGlyphSize(TBitmap* AGlyph) {
    const int side = uiScaleToCurrentDPI(kCollapsedGlyph);
    if (AGlyph == nullptr || AGlyph->Empty()) return TSize{side, side};
    const int width = AGlyph->Width(), height = AGlyph->Height();
    if (width <= side && height <= side) return TSize{width, height};
    // The longer side becomes the glyph's, the other follows in proportion.
    if (width >= height) return TSize{side, height * side / width};
    return TSize{width * side / height, side};
}

// The wider of two needs: the caption with its drop-down mark, and the framed glyph at the
// ribbon's group height. With no screen canvas the caption counts as 0 and the glyph decides.
int TovRibbonBarPainter::GetCollapsedGroupWidth(TovRibbonGroupBarControl* ABarControl) {
    TuiScreenCanvas* screen = uiScreenCanvas();
    IovSkin* skin = ovQuerySkin(FRibbon);
    int captionWidth = 0;
    if (screen != nullptr) {
        // The screen canvas is shared, so its state is saved before the group's font goes into it
        // and restored once the caption is measured.
        screen->SaveState();
        if (TFont* font = ABarControl->GetFont()) screen->Font()->Assign(font);
        FDrawParams->Canvas = screen;
        FDrawParams->Caption = ABarControl->GetCaption();
        FDrawParams->IsDropDown = true;
        FDrawParams->SetViewSize(ivsLarge);
        FDrawParams->PaintType = iptHorizontal;
        TRect caption{};
        CalcCaptionRect(FDrawParams.get(), caption);
        captionWidth = uiWidthOfRect(caption);
        // Cleared so that the long-lived parameters do not go on pointing at a canvas that is no
        // longer theirs to use.
        FDrawParams->Canvas = nullptr;
        screen->RestoreState();
    }
    // A 100-pixel probe shows how much width the caption bounds take away on both sides. With
    // margins of 4 and 4 plus 1 and 1, the inner width is 90, so 10 is added to the caption's
    // width.
    const TRect probe{0, 0, 100, 100};
    const TRect inner = GetCollapsedGroupCaptionBounds(probe);
    const int w1 = captionWidth + (100 - uiWidthOfRect(inner));
    const TRect group = skin != nullptr ? skin->GetContentOffsets(ovSkinPartCollapsedTabGroup) : TRect{};
    const int w2 = uiHorzMarginsSum(group) + GetCollapsedGroupGlyphFrameSize(FRibbon->GetGroupHeight()) +
                   uiScaleToCurrentDPI(6);
    return std::max(w1, w2);
}

// ---- Collapsed groups

int TovRibbonBarPainter::CollapsedGroupState(TovRibbonGroupBarControl* ABarControl) {
    if (ABarControl->IsKeyboardSelected()) return ovSkinStateHighlighted;
    if (ABarControl->GetMarkState() == 2) return ovSkinStatePressed;
    if (ABarControl->GetMarkState() == 1 || ABarControl->ViewState() == 1) return ovSkinStateHot;
    return ovSkinStateNormal;
}

void TovRibbonBarPainter::DrawCollapsedGroupBackground(TovRibbonGroupBarControl* ABarControl, HDC ADC,
                                                       const TRect& R, int AState) {
    IovSkin* skin = ovQuerySkin(FRibbon);
    if (skin == nullptr) return;
    skin->DrawBackground(ADC, R, ovSkinPartCollapsedTabGroup, AState);

    // The caption with its drop-down mark in the lower part of the button.
    const TRect caption = GetCollapsedGroupCaptionBounds(R);
    {
        // The block ends the canvas's hold on the device context before the skin draws the glyph
        // frame on it. The fields set below include those that measuring leaves alone, such as the
        // pressed and hot state.
        TDCCanvas canvas(ADC, ABarControl->GetFont());
        FDrawParams->BarItemControl = nullptr;
        FDrawParams->Canvas = canvas.Canvas();
        FDrawParams->Caption = ABarControl->GetCaption();
        FDrawParams->IsDropDown = true;
        FDrawParams->SetViewSize(ivsLarge);
        FDrawParams->PaintType = iptHorizontal;
        FDrawParams->Enabled = true;
        FDrawParams->CanSelect = true;
        FDrawParams->IsPressed = AState == ovSkinStatePressed;
        FDrawParams->HotPartIndex = AState == ovSkinStateNormal ? ovNoHotPart : 0;
        DrawCaption(FDrawParams.get(), caption, 0, ovCaptionCentre);
        FDrawParams->Canvas = nullptr;
    }

    // The glyph frame centred above the caption.
    TRect area = uiShrinkRectByMargins(R, skin->GetContentOffsets(ovSkinPartCollapsedTabGroup));
    // The caption's top closes the glyph's area, so the two cannot overlap whatever the ratio
    // gives.
    area.bottom = caption.top;
    const int size = GetCollapsedGroupGlyphFrameSize(uiHeightOfRect(R));
    const TRect band{area.left, area.top + uiScaleToCurrentDPI(kGlyphFrameTop), area.right,
                     area.bottom - uiScaleToCurrentDPI(kGlyphFrameBottom)};
    const TRect frame = uiCentreRectIn(band, size, size);
    skin->DrawBackground(ADC, frame, ovSkinPartCollapsedTabGroupGlyphBackground, AState);

    TovBar* bar = ABarControl->Bar();
    // A bar may be absent or have no glyph; the empty frame is still drawn then.
    TBitmap* glyph = bar != nullptr ? bar->Glyph() : nullptr;
    if (glyph != nullptr && !glyph->Empty()) {
        const TRect offsets = skin->GetContentOffsets(ovSkinPartCollapsedTabGroupGlyphBackground);
        const TRect inside{frame.left, frame.top + offsets.top, frame.right, frame.bottom - offsets.bottom};
        const TSize glyphSize = GetCollapsedGroupGlyphSize(glyph);
        DrawStateGlyph(ADC, uiCentreRectIn(inside, glyphSize.cx, glyphSize.cy), glyph, true);
    }
}

// ---- Bars

void TovRibbonBarPainter::DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) {
    TovRibbonGroupBarControl* group = GroupControlOf(ABarControl);
    if (group == nullptr || ovQuerySkin(FRibbon) == nullptr) {
        TovBarSkinnedPainter::DrawBarControlBackground(ABarControl, ADC);
        return;
    }
    const TRect client = ABarControl->GetClientRect();
    if (group->IsCollapsed()) {
        // When the fader draws a step of a running fade it reports true, and the plain state must
        // not be painted over it.
        if (!ovFaderSlot()->DrawFadeStep(group, ADC, client))
            DrawCollapsedGroupBackground(group, ADC, client, CollapsedGroupState(group));
        return;
    }
    // The fade frame covers the whole window: drawn from the window's origin.
    const TPoint origin = group->ClientToScreenPoint(TPoint{0, 0});
    const RECT window = group->ScreenBounds();
    // The distance from the window's corner to the client's. With a border of 3 at the left and 2
    // at the top, the viewport moves by -3 and -2, so that 0, 0 means the window's corner while
    // the fade frame is drawn.
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    POINT previous{};
    ::OffsetViewportOrgEx(ADC, -dx, -dy, &previous);
    const bool faded = ovFaderSlot()->DrawFadeStep(
        group, ADC, TRect{0, 0, window.right - window.left, window.bottom - window.top});
    ::SetViewportOrgEx(ADC, previous.x, previous.y, nullptr);
    // Runs only after the viewport is back in place, because DrawGroupBackground counts in client
    // coordinates.
    if (!faded) DrawGroupBackground(group, ADC, group->ViewState() == 1 ? ovSkinStateHot : ovSkinStateNormal);
}

void TovRibbonBarPainter::DrawGroupBackground(TovRibbonGroupBarControl* ABarControl, HDC ADC, int AState) {
    IovSkin* skin = ovQuerySkin(FRibbon);
    if (skin == nullptr) return;
    // The part covers the whole window: in client coordinates it starts above and left of the client.
    const int part = GetBarPartID(ABarControl);
    const TRect client = ABarControl->GetClientRect();
    // The clip keeps the enlarged part inside the client area; the border is drawn by
    // DrawBarControlNonClient from the same part with the same hot rule. Restoring the context
    // removes the clip again.
    const int saved = ::SaveDC(ADC);
    ::IntersectClipRect(ADC, client.left, client.top, client.right, client.bottom);
    skin->DrawBackground(ADC, uiGrowRectByMargins(client, skin->GetContentOffsets(part)), part, AState);
    ::RestoreDC(ADC, saved);
}

// Counts from the window's corner, so the context must be one for the whole window and not for its
// client area. Without a window handle there is no rectangle to ask for.
void TovRibbonBarPainter::DrawBarControlNonClient(TCustomovBarControl* ABarControl, HDC ADC) {
    IovSkin* skin = ovQuerySkin(FRibbon);
    if (skin == nullptr || ABarControl->Handle() == nullptr) return;
    RECT window{};
    ::GetWindowRect(ABarControl->Handle(), &window);
    skin->DrawBackground(ADC, TRect{0, 0, window.right - window.left, window.bottom - window.top},
                         GetBarPartID(ABarControl),
                         ABarControl->ViewState() == 1 ? ovSkinStateHot : ovSkinStateNormal);
}

void TovRibbonBarPainter::BarBorderSizes(TovBar* ABar, TovBarDockingStyle ADockingStyle, TRect& R,
                                         bool AWithSizeGrip) {
    TCustomovBarControl* control =
        ABar != nullptr ? dynamic_cast<TCustomovBarControl*>(ABar->GetControl()) : nullptr;
    // A collapsed group has no border: its client area is the whole window, and the button is
    // painted there in full by DrawBarControlBackground.
    if (IsCollapsedGroup(control)) {
        R = TRect{0, 0, 0, 0};
        return;
    }
    TovBarSkinnedPainter::BarBorderSizes(ABar, ADockingStyle, R, AWithSizeGrip);
}

void TovRibbonBarPainter::BarFillBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                            const TRect& R, const TRect& AClipRect) {
    auto* ribbonBar = dynamic_cast<TovRibbonCustomBarControl*>(ABarControl);
    if (ribbonBar == nullptr || ovQuerySkin(FRibbon) == nullptr) {
        TovBarSkinnedPainter::BarFillBackground(ABarControl, ADC, ABrush, R, AClipRect);
        return;
    }
    // The container's background goes down first and the bar's own over it, so the ribbon shows
    // through wherever the skin part is transparent. Both are clipped to R.
    const int saved = ::SaveDC(ADC);
    ::IntersectClipRect(ADC, R.left, R.top, R.right, R.bottom);
    {
        TDCCanvas canvas(ADC, nullptr);
        ribbonBar->DrawContainerBackground(canvas.Canvas());
    }
    DrawBarControlBackground(ABarControl, ADC);
    ::RestoreDC(ADC, saved);
}

// The whole client area counts as the mark, which suits a collapsed group: CollapsedGroupState
// turns the mark state into the look of the entire button.
void TovRibbonBarPainter::BarGetMarkPaintRect(TovBarControl* ABarControl, TRect& R) {
    R = ABarControl->GetClientRect();
}

void TovRibbonBarPainter::BarGetMarkRect(TovBarControl* ABarControl, TRect& R) {
    R = ABarControl->GetClientRect();
}

// ---- Split buttons

int TovRibbonBarPainter::GetItemState(TovBarItemControlDrawParams* P, int APart) {
    if (FRibbon->Style() == rs2007 || P->IsCustomizing) return TovBarSkinnedPainter::GetItemState(P, APart);
    const auto* button = dynamic_cast<const TovBarButtonLikeControlDrawParams*>(P);
    // Parameters of another kind have no Down state and count as not down.
    const bool down = button != nullptr && button->Down;
    switch (APart) {
    case 0:
        if (P->IsPressed) return ovSkinStatePressed;
        if (down) {
            if (P->DroppedDown) return ovSkinStateHighlighted;
            // A key selection marks part 0 as hot only when there is no drop-down; with one, part
            // 0 stays checked and part 1 takes its state from GetItemPartState.
            if (P->HotPartIndex == 0 || (P->SelectedByKey && !P->IsDropDown)) return ovSkinStateCheckedHot;
            return ovSkinStateChecked;
        }
        if (P->DroppedDown) return ovSkinStateDroppedDown;
        return GetItemPartState(P, 0);
    case 1:
        if (P->DroppedDown) return ovSkinStateDroppedDown;
        if (!down || P->SelectedByKey || P->HotPartIndex == 1) return GetItemPartState(P, 1);
        return ovSkinStateChecked;
    default:
        return ovSkinStateNormal;
    }
}
