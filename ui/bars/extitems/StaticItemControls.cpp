/*
 * Copies the state of a static or progress item into draw parameters, measures the control from
 * them, and hands both to the bar's painter. The progress control builds on the static one: its
 * CalcDrawParams runs the static step first, and StaticWidth tells it how much length the text
 * part takes before the bar is placed. Painting records the filled length in FPaintedLength, which
 * PositionChanged later compares with the new one to choose what to invalidate. The item and
 * painter are looked up on use, and missing ones fall back to neutral values or skip the work.
 */
#include "ui/bars/extitems/StaticItemControls.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/rtl/Numerics.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/extitems/BarStaticItems.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

const TovBarItemControlClass ovBarStaticControlClass{"TovBarStaticControl",
                                                     &ovMakeItemControl<TovBarStaticControl>};
const TovBarItemControlClass ovBarProgressControlClass{"TovBarProgressControl",
                                                       &ovMakeItemControl<TovBarProgressControl>};

// ---- Static

TovBarStatic* TovBarStaticControl::StaticItem() const {
    return dynamic_cast<TovBarStatic*>(Item());
}

// Centres when the item is not a static one; the progress control overrides this, and
// CalcDrawParams picks up the override through the virtual call.
TAlignment TovBarStaticControl::GetAlignment() const {
    TovBarStatic* item = StaticItem();
    return item != nullptr ? item->Alignment() : taCenter;
}

void TovBarStaticControl::CaptionChanged() {
    TovBarStatic* item = StaticItem();
    // A fixed width keeps the layout: only the picture changes.
    if (item != nullptr && item->Width() != 0) {
        CalcDrawParamsAndParts();
        Repaint();
        return;
    }
    TovBarCustomStaticControl::CaptionChanged();
}

bool TovBarStaticControl::CanClick() const {
    TovBarStatic* item = StaticItem();
    return item != nullptr && item->AllowClick;
}

// A clickable static skips the rule of its direct base and is selected under the general item
// control's rule; a plain label keeps the static rule.
bool TovBarStaticControl::CanSelect() const {
    if (CanClick()) return TovBarItemControl::CanSelect();
    return TovBarCustomStaticControl::CanSelect();
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarStaticControl::CreateDrawParams() {
    return std::make_unique<TovBarStaticLikeControlDrawParams>(this);
}

// The sizes stay zero without a painter or an item, so callers can add them to a measurement
// unconditionally.
TRect TovBarStaticControl::BorderSizes() const {
    TRect sizes{0, 0, 0, 0};
    TovBarStatic* item = StaticItem();
    if (TovBarPainter* painter = GetPainter(); painter != nullptr && item != nullptr)
        painter->StaticGetBorderSizes(item->BorderStyle(), sizes);
    return sizes;
}

// The base fills the shared parameters first, then the static fields are added. The cast succeeds
// for the object made by CreateDrawParams here, and a derived control that makes its own must keep
// it a static-like one.
void TovBarStaticControl::CalcDrawParams(bool AFull) {
    TovBarCustomStaticControl::CalcDrawParams(AFull);
    auto* params = dynamic_cast<TovBarStaticLikeControlDrawParams*>(DrawParams());
    if (params == nullptr) return;
    TovBarStatic* item = StaticItem();
    params->Alignment = GetAlignment();
    params->ReserveGlyphArea = ReserveGlyphArea();
    params->BorderStyle = item != nullptr ? item->BorderStyle() : sbsNone;
    params->BorderSizes = BorderSizes();
}

void TovBarStaticControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    TovBarPainter* painter = GetPainter();
    auto* params = dynamic_cast<TovBarStaticLikeControlDrawParams*>(DrawParams());
    if (painter == nullptr || params == nullptr) return;
    TovBarStatic* item = StaticItem();
    const int left = item != nullptr ? item->LeftIndent() : 0,
              right = item != nullptr ? item->RightIndent() : 0;
    // The indents go in as a left, top, right, bottom rectangle with the left one repeated as top
    // and the right one as bottom, so the same values serve along either direction of the bar.
    painter->StaticDraw(params, R, TRect{left, left, right, right});
}

// On a vertical bar the item's width runs down the control, so the two fixed sizes swap. With
// Width 80 and Height 0, a vertical control is 80 high and takes its automatic width. Zero means
// automatic.
int TovBarStaticControl::GetHeight() const {
    TovBarStatic* item = StaticItem();
    const int fixed = item == nullptr ? 0 : IsVertical() ? item->Width() : item->Height();
    return fixed != 0 ? fixed : TovBarCustomStaticControl::GetHeight();
}

int TovBarStaticControl::GetWidth() const {
    TovBarStatic* item = StaticItem();
    const int fixed = item == nullptr ? 0 : IsVertical() ? item->Height() : item->Width();
    return fixed != 0 ? fixed : TovBarCustomStaticControl::GetWidth();
}

// The content decides the height: a submenu row uses the full text height, text with a glyph takes
// the larger of the two, and text alone or a reserved empty glyph area takes the reduced text
// height. A glyph alone keeps the base height. With GetTextHeight 22 and a border of 1 on each
// side, a lone caption gives 19 + 2 = 21.
int TovBarStaticControl::GetDefaultHeight() const {
    int height = TovBarCustomStaticControl::GetDefaultHeight();
    const bool text = DrawParams()->ViewStructure.Contains(ivpCaption);
    const bool glyph = DrawParams()->ViewStructure.Contains(ivpGlyph);
    // The bar's text size is the text's height and 6 more.
    const int textHeight = GetTextHeight() - 3;
    if (ParentSubMenu() != nullptr)
        height = GetTextHeight();
    else if (text && glyph)
        height = std::max(height, textHeight);
    else if (text || (!glyph && ReserveGlyphArea()))
        height = textHeight;
    const TRect border = BorderSizes();
    return height + border.top + border.bottom;
}

int TovBarStaticControl::StaticWidth() const {
    // The qualified call bypasses virtual dispatch. The progress control's GetDefaultWidth calls
    // StaticWidth, so a virtual call here would recurse without end, and BarRect would not get the
    // text part alone.
    return TovBarStaticControl::GetDefaultWidth();
}

// A caption of 60 beside a glyph of 16 gives 16 + 60 + 4 = 80 outside a submenu; indents of 3 and
// borders of 1 on both sides make it 88. A reserved glyph area with neither text nor glyph starts
// from 0, leaving just indents and borders.
int TovBarStaticControl::GetDefaultWidth() const {
    int width = TovBarCustomStaticControl::GetDefaultWidth();
    const bool text = DrawParams()->ViewStructure.Contains(ivpCaption);
    const bool glyph = DrawParams()->ViewStructure.Contains(ivpGlyph);
    if (text && !glyph)
        width = GetCaptionWidth() + TextSize() / 2;
    else if (text && glyph)
        width = (ParentSubMenu() != nullptr ? GetTextIndent() : DrawParams()->GlyphSize.cx) +
                GetCaptionWidth() + 4;
    else if (!glyph && ReserveGlyphArea())
        width = 0;
    TovBarStatic* item = StaticItem();
    const TRect border = BorderSizes();
    if (item != nullptr) width += item->LeftIndent() + item->RightIndent();
    return width + border.left + border.right;
}

// ---- Progress

TovBarProgressItem* TovBarProgressControl::ProgressItem() const {
    return dynamic_cast<TovBarProgressItem*>(Item());
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarProgressControl::CreateDrawParams() {
    return std::make_unique<TovBarProgressControlDrawParams>(this);
}

void TovBarProgressControl::CalcDrawParams(bool AFull) {
    TovBarStaticControl::CalcDrawParams(AFull);
    auto* params = dynamic_cast<TovBarProgressControlDrawParams*>(DrawParams());
    TovBarProgressItem* item = ProgressItem();
    if (params == nullptr || item == nullptr) return;
    params->Min = item->Min();
    params->Max = item->Max();
    params->Position = item->Position();
    params->Smooth = item->Smooth();
}

// Places the bar back from the right end, or from the bottom on a vertical bar, so the text keeps
// the room before it. Length is measured along the bar and thickness across it.
TRect TovBarProgressControl::BarRect() const {
    TovBarProgressItem* item = ProgressItem();
    const TRect bounds = GetBoundsRect();
    if (item == nullptr) return TRect{0, 0, 0, 0};
    const bool vertical = IsVertical();
    const TRect border = BorderSizes();
    const bool text = DrawParams()->ViewStructure.Contains(ivpCaption);
    const int along = vertical ? uiHeightOfRect(bounds) : uiWidthOfRect(bounds);
    const int across = vertical ? uiWidthOfRect(bounds) : uiHeightOfRect(bounds);
    int length;
    // An automatic width gives a fixed length, which GetDefaultWidth makes room for. Otherwise the
    // bar gets what the text part leaves: an item width of 300 with a StaticWidth of 80 and a
    // caption gives 300 - 80 - 2 = 218. In a submenu or with client alignment the control's real
    // extent replaces the item's width.
    if (item->Width() == 0 && item->Align() != iaClient) {
        length = 150;
    } else {
        const int extent = ParentSubMenu() != nullptr || item->Align() == iaClient ? along : item->Width();
        length = std::max(0, extent - StaticWidth() - (text ? 2 : 4));
    }
    // For 20 across with borders of 2, inner is 16 and two thirds round to 11; 20 is even, so the
    // thickness becomes 12 and leaves 4 on both sides.
    const int inner = across - border.top - border.bottom;
    int thickness = MulDiv(inner, 2, 3);
    // Centred exactly: the bar's thickness has the parity of the room across it.
    if ((thickness % 2 != 0) != (across % 2 != 0)) ++thickness;
    thickness = std::max(thickness, 0);
    const int gap = border.right + item->RightIndent() + 2;
    if (vertical) {
        const int bottom = bounds.bottom - gap;
        const int left = bounds.left + (across - thickness) / 2;
        return TRect{left, bottom - length, left + thickness, bottom};
    }
    const int right = bounds.right - gap;
    const int top = bounds.top + (across - thickness) / 2;
    return TRect{right - length, top, right, top + thickness};
}

// Scales the position's distance from Min to the bar's length: with Min 20, Max 120, position 60
// and a bar of 150, the result is 150 * 40 / 100 = 60. The result stays within the bar while the
// position lies between Min and Max.
int TovBarProgressControl::FilledLength() const {
    TovBarProgressItem* item = ProgressItem();
    if (item == nullptr) return 0;
    // An empty range (Min = Max) has no filled part rather than a division by zero.
    const int range = item->Max() - item->Min();
    if (range <= 0) return 0;
    const TRect bar = BarRect();
    const int length = IsVertical() ? uiHeightOfRect(bar) : uiWidthOfRect(bar);
    return MulDiv(length, item->Position() - item->Min(), range);
}

void TovBarProgressControl::PaintContent(const TRect& R) {
    TovBarPainter* painter = GetPainter();
    auto* params = dynamic_cast<TovBarProgressControlDrawParams*>(DrawParams());
    TovBarProgressItem* item = ProgressItem();
    if (painter == nullptr || params == nullptr || item == nullptr) return;
    HDC dc = params->Canvas->Handle();
    const TRect bar = BarRect();
    // The text beside the bar, never over it, moved by the painter's bar offset.
    const int saved = SaveDC(dc);
    // Cutting the bar out of the clip region keeps background and text off it. The saved state
    // must be restored before ProgressDraw, or the bar itself would be clipped away.
    ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    painter->StaticDrawBackground(params, R);
    TRect content = R;
    (IsVertical() ? content.top : content.left) += painter->ProgressGetIndent(params);
    painter->StaticDrawContent(params, content);
    RestoreDC(dc, saved);
    const TColor colour = item->Color() == clDefault ? painter->ProgressGetBarColor()
                                                     : static_cast<TColor>(ColorToRGB(item->Color()));
    painter->ProgressDraw(params, bar, colour);
    // Recorded after drawing, so PositionChanged compares against what is on the screen.
    FPaintedLength = FilledLength();
}

// Refreshes the parameters first so that the coming paint sees the new position. FPaintedLength is
// left alone until that paint, so several moves before it are all measured from the same drawn
// state. Going from 60 to 75 invalidates the strip between them, and so does going back from a
// painted 75 to 60.
void TovBarProgressControl::PositionChanged() {
    CalcDrawParams(true);
    TovBarPainter* painter = GetPainter();
    const TRect bar = BarRect();
    if (painter == nullptr || !painter->ProgressRedrawOnChangeOnly() || FPaintedLength < 0) {
        InvalidateRect(bar);
        return;
    }
    const int now = FilledLength();
    const int from = std::min(now, FPaintedLength), to = std::max(now, FPaintedLength);
    if (from == to) return;
    InvalidateRect(IsVertical() ? TRect{bar.left, bar.top + from, bar.right, bar.top + to}
                                : TRect{bar.left + from, bar.top, bar.left + to, bar.bottom});
}

int TovBarProgressControl::GetDefaultHeight() const {
    const int height = TovBarStaticControl::GetDefaultHeight();
    TovBarPainter* painter = GetPainter();
    const TRect border = BorderSizes();
    return painter == nullptr
               ? height
               : std::max(height, painter->ProgressGetHeight() + border.top + border.bottom + 2);
}

int TovBarProgressControl::GetDefaultWidth() const {
    TovBarProgressItem* item = ProgressItem();
    const bool text = DrawParams()->ViewStructure.Contains(ivpCaption);
    int width = StaticWidth();
    // The extra matches BarRect: its automatic length of 150 plus the 2 it sets aside with a
    // caption or the 4 without one.
    if (item != nullptr && item->Width() == 0) width += text ? 152 : 154;
    if (TovBarPainter* painter = GetPainter()) width += painter->ProgressGetIndent(DrawParams());
    return width;
}
