// Button, glyph and text painting of the bar painter: the order in which a button-like item is drawn
// (lowered frame, glyph, caption, drop-down arrow or split part), where its glyph goes in small and large
// views, how a glyph and the check mark of glyph-less menu items are drawn, how item text is written
// (alignment, accelerator, rotated text, the embossed disabled look), and the pressed shifts.
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "ui/bars/BarComponents.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/painting/BarArrows.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarGlyphs.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/painters/office11/Office11Colors.h"

#include <cmath>
#include <cstdlib>

namespace {

// The result is null for the params of a control that isn't button-like, and StateOf relies on
// that to tell the two cases apart.
TovBarButtonLikeControlDrawParams* ButtonParams(TovBarItemControlDrawParams* ADrawParams) {
    return dynamic_cast<TovBarButtonLikeControlDrawParams*>(ADrawParams);
}

// The button-like fields of draw params, or their neutral values for other controls.
struct TButtonState {
    // DropDownEnabled starts as true because DrawDropDownButtonArrow combines it with the item's
    // Enabled; with false here, the arrow of a control without button-like params would be drawn
    // disabled.
    bool Down = false, DropDownPressed = false, DropDownEnabled = true, ShowDroppedDown = false;
    bool UseGrayScaleGlyph = false, KeepTextColorWhenSelected = false, Lowered = false,
         IsMainMenuItem = false;
    bool IsTextSelected = false, Split = false;
    TSize ArrowSize{0, 0};
    TRect Margins{0, 0, 0, 0};
};

// Takes a snapshot of the button-like fields, so the drawing methods can read them without casting
// or null checks. The copy doesn't follow later changes to the params, which is why the methods
// below each take a fresh one.
TButtonState StateOf(TovBarItemControlDrawParams* ADrawParams) {
    TButtonState state;
    if (auto* b = ButtonParams(ADrawParams)) {
        state.Down = b->Down;
        state.DropDownPressed = b->DropDownPressed;
        state.DropDownEnabled = b->DropDownEnabled;
        state.ShowDroppedDown = b->ShowDroppedDown;
        state.UseGrayScaleGlyph = b->UseGrayScaleGlyph;
        state.KeepTextColorWhenSelected = b->KeepTextColorWhenSelected;
        state.Lowered = b->Lowered;
        state.IsMainMenuItem = b->IsMainMenuItem;
        state.IsTextSelected = b->IsTextSelected;
        state.Split = b->Split;
        state.ArrowSize = b->ArrowSize;
        state.Margins = b->Margins;
    } else {
        // Other params have no separate text selection flag, so their text counts as selected
        // whenever the item itself is drawn selected.
        state.IsTextSelected = ADrawParams->DrawSelected;
    }
    return state;
}

// The parent bar's text size wins over the control's own, which is used when there is no bar. A
// null control gives 0.
int TextSizeOf(TovBarItemControl* AControl) {
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    return parent != nullptr ? parent->GetTextSize() : (AControl != nullptr ? AControl->TextSize() : 0);
}

// Gives 0 if the control, its bar or the font is missing. The sign is kept as the font holds it: a
// VCL font height is negative when it measures the characters without internal leading, and
// DrawButtonArrow adds half of this value to a coordinate.
int FontHeightOf(TovBarItemControl* AControl) {
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    TFont* font = parent != nullptr ? parent->GetFont() : nullptr;
    return font != nullptr ? font->Height() : 0;
}

} // namespace

// ---- Drawing a button

void TovBarPainter::DrawButton(TovBarItemControlDrawParams* ADrawParams, TRect R) {
    // Draws from back to front: lowered frame, glyph with its background, caption, then the arrow
    // or split part. R stays the full item throughout, while content is narrowed step by step to
    // what the caption and a whole-button arrow may use.
    const TButtonState state = StateOf(ADrawParams);
    TovBarItemControl* control = ADrawParams->BarItemControl;
    TuiCanvas* canvas = ADrawParams->Canvas;
    HDC dc = canvas->Handle();
    if (state.Lowered) PaintLoweredFrame(dc, R);
    TRect content = uiShrinkRectByMargins(R, state.Margins);
    // DrawButtonInMenu takes over the frame-to-caption stage for menu items and gets the full R,
    // without the margins. The arrow code at the end of this method still runs for them.
    if (ADrawParams->PaintType == iptMenu) {
        DrawButtonInMenu(ADrawParams, R);
    } else {
        const bool split = ADrawParams->IsDropDown && state.Split;
        // The second part is the drop-down strip of a split button. Taking its width off content
        // keeps the caption, and a large glyph, clear of it; the size check covers controls whose
        // parts don't include the strip.
        if (split && control->Parts().size() > 1) content.right -= uiWidthOfRect(control->Parts()[1]);
        TovItemGlyphArgs glyph;
        glyph.ViewSize = ADrawParams->ViewSize();
        glyph.ViewStructure = ADrawParams->ViewStructure;
        glyph.PaintType = ADrawParams->PaintType;
        glyph.GrayScale = state.UseGrayScaleGlyph;
        glyph.DroppedDown = ADrawParams->DroppedDown;
        // The pressed state of the drop-down and the down state of the button travel separately,
        // because DrawItemGlyphRect gives them different offsets and lets Pressed win.
        glyph.Pressed = state.DropDownPressed;
        glyph.Down = state.Down;
        glyph.Selected = ADrawParams->DrawSelected;
        // This covers a view that hides the glyph. DrawItemGlyphRect also sets the flag itself
        // when the view wants a glyph but the control has no image.
        glyph.NoGlyph = !ADrawParams->ViewStructure.Contains(ivpGlyph);
        if (glyph.ViewSize == ivsLarge) {
            // The order matters: the glyph area is taken before content is shrunk and shifted, so
            // the pressed shift moves the caption's rectangle but leaves the area in which a large
            // glyph is placed.
            glyph.Area = content;
            content = uiGrowRect(content, -1, -1);
            // Large views get their caption shift here, since CalcButtonTextRect returns early for
            // them. Small views get it in that method, so neither is shifted twice.
            OffsetPressedContent(state.Down, state.DropDownPressed, content);
        } else {
            glyph.Area = R;
        }
        // A dropped-down look fades over the whole item, split strip included. Otherwise a large
        // button fades within content, which by now is shrunk and possibly shifted.
        if (state.ShowDroppedDown) {
            glyph.HasFadeRect = true;
            glyph.FadeRect = R;
        } else if (glyph.ViewSize == ivsLarge) {
            glyph.HasFadeRect = true;
            glyph.FadeRect = content;
        }
        // Must come before the caption: it paints the background that the text lies on, and it
        // stores the glyph's rectangle in ImageBounds, which CalcButtonTextRect needs in large
        // views.
        DrawItemGlyphRect(control, dc, glyph);
        if (ADrawParams->ViewStructure.Contains(ivpCaption)) {
            int placement = ovCaptionLeft;
            TRect text = content;
            CalcButtonTextRect(ADrawParams, control->ViewInfo()->ImageBounds, placement, text);
            DrawItemText(control, canvas, ADrawParams->Caption, text, placement, ADrawParams->Enabled,
                         state.IsTextSelected, ADrawParams->PaintType == iptVertical, false,
                         state.KeepTextColorWhenSelected, DT_SINGLELINE);
        }
    }
    // Main menu items leave here even when they drop down, so they show neither an arrow nor a
    // split part.
    if (!ADrawParams->IsDropDown || state.IsMainMenuItem) return;
    // Without a split part one arrow marks the whole button. A menu item takes this way even if it
    // is split, and its arrow is placed from the right edge of R, as content still has the margins
    // taken off.
    if (!state.Split || ADrawParams->PaintType == iptMenu) {
        DrawButtonArrow(ADrawParams, ADrawParams->PaintType == iptMenu ? R : content);
        return;
    }
    IovFader* fader = control->GetFader();
    bool faded = false;
    if (fader != nullptr && control->Parts().size() > 1) {
        HRGN saved = nullptr;
        bool exists = false;
        // IntersectClipRect can only make the clip region smaller, so the old region has to be
        // saved here and put back after the fade step.
        SaveCurrentClipRegion(dc, saved, exists);
        const TRect part = control->Parts()[1];
        IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
        // The fader is given the whole item, but the clip region lets only the split strip
        // through, so the glyph and caption already drawn stay untouched.
        faded = fader->DrawFadeStep(control, dc, R);
        RestoreSavedClipRegion(dc, saved, exists);
    }
    // A fade step that was drawn stands for the complete strip, arrow included. With no fader, no
    // second part or no step drawn, the strip is painted directly.
    if (!faded) DrawDropDownButton(ADrawParams, R);
}

void TovBarPainter::DrawButtonCaptionOnly(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    // Uses R as it comes, without taking off margins or a split strip, so the caller passes the
    // final text area. In large views the glyph must have been placed before, because its stored
    // ImageBounds decide where the text starts.
    if (!ADrawParams->ViewStructure.Contains(ivpCaption)) return;
    int placement = ovCaptionLeft;
    TRect text = R;
    CalcButtonTextRect(ADrawParams, ADrawParams->BarItemControl->ViewInfo()->ImageBounds, placement, text);
    // Unlike the caption written by DrawButton, this one ends in an ellipsis when it is too long
    // for its rectangle.
    DrawCaption(ADrawParams, text, DT_SINGLELINE | DT_END_ELLIPSIS, placement);
}

void TovBarPainter::DrawCaption(TovBarItemControlDrawParams* ADrawParams, const TRect& R, UINT AFormat,
                                int AAlignment) {
    // Passes the item's state on to DrawItemText. Rotation follows from the vertical paint type,
    // and clipping is switched off, so text that doesn't fit can run past R unless AFormat
    // shortens it.
    const TButtonState state = StateOf(ADrawParams);
    DrawItemText(ADrawParams->BarItemControl, ADrawParams->Canvas, ADrawParams->Caption, R, AAlignment,
                 ADrawParams->Enabled, state.IsTextSelected, ADrawParams->PaintType == iptVertical, false,
                 state.KeepTextColorWhenSelected, AFormat);
}

// Narrows ATextRect to the room beside the glyph and picks the alignment. Large views measure from
// the real glyph rectangle, moving one edge only; small views ignore AGlyphRect and skip a fixed
// glyph column or text indent.
void TovBarPainter::CalcButtonTextRect(TovBarItemControlDrawParams* ADrawParams, const TRect& AGlyphRect,
                                       int& APlacement, TRect& ATextRect) {
    const bool vertical = ADrawParams->PaintType == iptVertical;
    if (ADrawParams->ViewSize() == ivsLarge) {
        // A layout outside these four changes neither output, which is why the callers set a
        // placement and a rectangle beforehand.
        switch (GetGlyphLayout(ADrawParams)) {
        // Three pixels separate glyph and text along the bar. A horizontal glyph ending at 36 puts
        // the start of the text at 39.
        case glLeft:
            APlacement = ovCaptionLeft;
            if (vertical)
                ATextRect.top = AGlyphRect.bottom + 3;
            else
                ATextRect.left = AGlyphRect.right + 3;
            break;
        case glRight:
            APlacement = ovCaptionRight;
            if (vertical)
                ATextRect.bottom = AGlyphRect.top - 3;
            else
                ATextRect.right = AGlyphRect.left - 3;
            break;
        // On a vertical bar everything is turned a quarter clockwise: the top of the button
        // becomes its right side, so the text ends where the glyph begins. CalcLargeGlyphRect
        // turns its layouts the same way, and the two must stay in step.
        case glTop:
            APlacement = ovCaptionCentre;
            if (vertical)
                ATextRect.right = AGlyphRect.left;
            else
                ATextRect.top = AGlyphRect.bottom;
            break;
        case glBottom:
            APlacement = ovCaptionCentre;
            if (vertical)
                ATextRect.left = AGlyphRect.right;
            else
                ATextRect.bottom = AGlyphRect.top;
            break;
        }
        // DrawButton has already shifted the content rectangle of a large view, so going on to the
        // shift below would move the text twice.
        return;
    }
    APlacement = ovCaptionLeft;
    TovBarItemControl* control = ADrawParams->BarItemControl;
    // The column comes from the GlyphSize of the params, not from the image, so captions line up
    // whatever the size of their pictures. With a column of 24, a text area starting at 10 becomes
    // one starting at 34.
    const int start = ADrawParams->ViewStructure.Contains(ivpGlyph)
                          ? (vertical ? ADrawParams->GlyphSize.cy : ADrawParams->GlyphSize.cx)
                          : control->GetTextIndent();
    if (vertical)
        ATextRect.top += start;
    else
        ATextRect.left += start;
    if (!IsSelectedWithoutPressShift(control)) {
        const TButtonState state = StateOf(ADrawParams);
        OffsetPressedContent(state.Down, state.DropDownPressed, ATextRect);
    }
}

// Adds the room a drop-down mark takes, following the cases of DrawButton. A split button outside
// menus needs its strip plus the caption's right offset; a whole-button arrow needs half the text
// size, so 21 gives 10. ALeft stays as it is for items that don't drop down.
void TovBarPainter::AdjustButtonContentLeft(TovBarItemControlDrawParams* ADrawParams, int& ALeft) {
    if (!ADrawParams->IsDropDown) return;
    const TButtonState state = StateOf(ADrawParams);
    if (state.Split && ADrawParams->PaintType != iptMenu) {
        TRect offsets{};
        GetButtonCaptionOffsets(offsets);
        ALeft += offsets.right + state.ArrowSize.cx;
    } else if (!state.IsMainMenuItem) {
        // Room for the arrow drawn inside a whole-button drop-down (and a sub-item's arrow).
        ALeft += TextSizeOf(ADrawParams->BarItemControl) / 2;
    }
}

// ---- Glyph rectangle and glyph

void TovBarPainter::DrawItemGlyph(TovBarItemControl* AControl, HDC ADC, TovItemGlyphArgs AArgs) {
    // View structure and size are overwritten with the control's own, so callers such as
    // EditDrawGlyph may leave them unset. The arguments are a copy, and the caller's stay
    // unchanged.
    AArgs.ViewStructure = AControl->DrawParams()->ViewStructure;
    AArgs.ViewSize = AControl->DrawParams()->ViewSize();
    DrawItemGlyphRect(AControl, ADC, AArgs);
}

// R comes in as the whole area and goes out as the glyph's rectangle. It is first centred both
// ways, then moved along one axis if a caption shares the button. In an area from 0 to 60, a glyph
// 32 wide is centred at 14; with a caption to its right it moves to 4 and ends at 36.
void TovBarPainter::CalcLargeGlyphRect(TovBarItemControl* AControl, const TSize& AGlyphSize, TRect& R) {
    const TRect area = R;
    R = uiCentreRectIn(area, AGlyphSize.cx, AGlyphSize.cy);
    if (!AControl->DrawParams()->ViewStructure.Contains(ivpCaption)) return;
    const bool vertical = AControl->DrawParams()->PaintType == iptVertical;
    switch (GetGlyphLayout(AControl->DrawParams())) {
    case glLeft:
        R = vertical ? uiPlaceRectTopHeight(R, area.top + 4, AGlyphSize.cy)
                     : uiPlaceRectLeftWidth(R, area.left + 4, AGlyphSize.cx);
        break;
    case glRight:
        R = vertical ? uiPlaceRectTopHeight(R, area.bottom - 4 - AGlyphSize.cy, AGlyphSize.cy)
                     : uiPlaceRectLeftWidth(R, area.right - 4 - AGlyphSize.cx, AGlyphSize.cx);
        break;
    // For top and bottom layouts the gap to the edge is two pixels instead of four, and on a
    // vertical bar the top is the right side.
    case glTop:
        R = vertical ? uiPlaceRectLeftWidth(R, area.right - 2 - AGlyphSize.cx, AGlyphSize.cx)
                     : uiPlaceRectTopHeight(R, area.top + 2, AGlyphSize.cy);
        break;
    case glBottom:
        R = vertical ? uiPlaceRectLeftWidth(R, area.left + 2, AGlyphSize.cx)
                     : uiPlaceRectTopHeight(R, area.bottom - 2 - AGlyphSize.cy, AGlyphSize.cy);
        break;
    }
}

void TovBarPainter::DrawItemGlyphRect(TovBarItemControl* AControl, HDC ADC, const TovItemGlyphArgs& AArgs) {
    // Works on a copy because NoGlyph may have to be changed, and DrawItemGlyphImage must see the
    // changed value.
    TovItemGlyphArgs args = AArgs;
    TSize glyphSize{};
    AControl->GetGlyphSize(args.ViewSize, args.Selected, glyphSize);
    int index = -1;
    TCustomImageList* images = nullptr;
    TBitmap* glyph = nullptr;
    // Without any image the rest runs as for a hidden glyph, ending in DrawCheckMark instead of a
    // picture.
    if (!AControl->GetImageInfo(args.ViewSize, args.Selected, index, images, glyph)) args.NoGlyph = true;
    TovBarManager* manager = AControl->GetBarManager();
    const bool inMenu = args.PaintType == iptMenu;
    TRect r{};
    // Large glyphs are placed by the layout and get no pressed or down offset. Menu items take the
    // other branch even if their view size is large.
    if (args.ViewSize == ivsLarge && !inMenu) {
        r = args.Area;
        CalcLargeGlyphRect(AControl, glyphSize, r);
    } else {
        // The glyph is centred in its own part of the area (GlyphSize along the bar); its background and
        // frame still cover the whole area, so that a hot or pressed button looks so under its caption too.
        const TSize area = AControl->DrawParams()->GlyphSize;
        TRect available = args.Area;
        // Without a glyph there is no column to centre in, so the whole area stays available.
        // Menus match neither paint type and keep their whole area too.
        if (!args.NoGlyph) {
            if (args.PaintType == iptHorizontal)
                available.right = available.left + area.cx;
            else if (args.PaintType == iptVertical)
                available.bottom = available.top + area.cy;
        }
        TSize size = glyphSize;
        if (inMenu && manager != nullptr && manager->GetStretchGlyphs() && AControl->ParentBar() != nullptr) {
            const double ratio = AControl->ParentBar()->GetRatio();
            TSize scaled{static_cast<int>(std::lround(size.cx * ratio)),
                         static_cast<int>(std::lround(size.cy * ratio))};
            // Leftover space that is odd both ways can't be split evenly, so the glyph gives up
            // one pixel each way. A 16-pixel glyph at ratio 1.5 becomes 24; in a 29-pixel square
            // that leaves 5, and shrinking to 23 leaves 3 on each side. If just one direction is
            // odd, the size stays, which keeps the proportions.
            if (scaled.cx > size.cx && (uiWidthOfRect(available) - scaled.cx) % 2 != 0 &&
                (uiHeightOfRect(available) - scaled.cy) % 2 != 0) {
                --scaled.cx;
                --scaled.cy;
            }
            size = scaled;
        } else if (!inMenu && manager != nullptr && manager->LargeIcons() && AllowLargeIcons()) {
            // A large image list sets the size for all items. Without one the small size is
            // doubled, 16 to 32, unless the options ask for the item's own large glyph and it has
            // one, in which case the size found above is kept.
            if (manager->LargeImages() != nullptr)
                size = TSize{manager->LargeImages()->Width(), manager->LargeImages()->Height()};
            else if (!(manager->ImageOptions()->UseLargeImagesForLargeIcons() &&
                       uiIsGlyphAssigned(AControl->GetLargeGlyph())))
                size = TSize{size.cx * 2, size.cy * 2};
        }
        // The new size has to replace the old one, because DrawItemGlyphImage compares it with the
        // area to decide whether a border fits.
        glyphSize = size;
        // Integer division puts an odd leftover pixel on the right and bottom: a 16-pixel glyph in
        // 23 pixels has 3 before it and 4 after.
        r = TRect{available.left + (uiWidthOfRect(available) - size.cx) / 2,
                  available.top + (uiHeightOfRect(available) - size.cy) / 2, 0, 0};
        r.right = r.left + size.cx;
        r.bottom = r.top + size.cy;
        // Pressed is tested first, so an item that is both pressed and down moves by the pressed
        // offset alone, not by the sum.
        if (args.Pressed) {
            const int offset = GetPressedGlyphOffset(AControl);
            r = uiShiftRect(r, offset, offset);
        } else if (args.Down) {
            const int offset = GetDownGlyphOffset(AControl, args.Selected);
            r = uiShiftRect(r, offset, offset);
        }
    }
    // Stored even when no glyph is drawn. CalcButtonTextRect and DrawButtonCaptionOnly place large
    // captions by it, so it must be set before any text is written.
    AControl->ViewInfo()->ImageBounds = r;
    DrawItemGlyphImage(AControl, ADC, args, r, glyphSize, images, index, glyph);
}

void TovBarPainter::DrawItemGlyphImage(TovBarItemControl* AControl, HDC ADC, const TovItemGlyphArgs& AArgs,
                                       const TRect& AGlyphRect, const TSize& AGlyphSize,
                                       TCustomImageList* AImages, int AImageIndex, TBitmap* AGlyph) {
    // Stacks background, glyph or check mark, and frame, in an order that depends on the painter.
    // With a native background the frame is painted first and the glyph lands on it; otherwise the
    // frame comes last, over the edges of what was drawn.
    HBRUSH brush = GetItemBackgroundBrush(AControl);
    TovBarManager* manager = AControl->GetBarManager();
    TRect area = AArgs.Area;
    TSize compare = AGlyphSize;
    if (AArgs.NoGlyph) {
        // There is no picture to measure, so the usual glyph size decides whether the border fits
        // around the check mark.
        const int size = manager != nullptr ? manager->GetGlyphSize() : GetSmallImageSize();
        compare = TSize{size, size};
    }
    // The frame goes around the whole area; Border tells it whether the area holds the one-pixel ring.
    TovItemGlyphArgs frame = AArgs;
    // The ring needs one pixel on every side, so a 16-pixel glyph keeps its border from an area of
    // 18 by 18 upwards.
    frame.Border =
        AArgs.Border && uiWidthOfRect(area) >= compare.cx + 2 && uiHeightOfRect(area) >= compare.cy + 2;
    if (frame.Border) area = uiGrowRect(area, -1, -1);
    const bool native = UsesNativeBackground();
    if (native) {
        IovFader* fader = AControl->GetFader();
        // A fade step, once drawn, replaces the frame. Without a fader or a fade rectangle the
        // frame is painted at once.
        if (fader == nullptr || !AArgs.HasFadeRect || !fader->DrawFadeStep(AControl, ADC, AArgs.FadeRect))
            PaintGlyphFrame(AControl, ADC, AArgs.Area, frame);
    }
    const bool backgroundFilled = IsGlyphBackgroundFilled(AControl);
    // A picture whose background isn't filled here gets the brush through its draw options
    // instead, so exactly one of the two places is responsible for the background.
    if (!native && (AArgs.NoGlyph || backgroundFilled))
        FillItemBackground(
            AControl, ADC,
            UseGlyphBackgroundBrush(AControl, AArgs.NoGlyph, AArgs.Down, AArgs.Pressed, AArgs.Selected),
            brush, area);
    if (AArgs.NoGlyph) {
        // The down state is passed on, not tested here, so this call is made for unchecked items
        // as well.
        DrawCheckMark(AControl, ADC, AArgs.Down, AArgs.PaintType, area);
    } else {
        TovGlyphDrawState state;
        // The control decides this per view size, so a glyph may be drawn enabled or disabled
        // independently of the caption, which follows the Enabled flag of the params.
        state.Enabled = AControl->IsGlyphDrawnEnabled(AArgs.ViewSize);
        state.GrayScale = AArgs.GrayScale;
        state.FlatGlyphs = IsGlyphBackgroundTransparent();
        state.Selected = AArgs.Selected;
        state.Down = AArgs.Down;
        state.Pressed = AArgs.Pressed;
        state.Shadow = UseGlyphShadow();
        state.Faded = GetMakeDisabledImagesFaded(AControl->ParentBar());
        TovGlyphDrawOptions options;
        // No brush is passed when the background is already there, from the fill above or from the
        // native frame; otherwise the glyph drawing receives the item's own brush.
        options.Brush = backgroundFilled || native ? nullptr : brush;
        if (manager != nullptr) {
            options.TransparentColor = manager->GetImageListBkColor();
            options.SmoothGlyphs = manager->ImageOptions()->SmoothGlyphs;
            options.UseGlyphTransparentColor = manager->ImageOptions()->UseLeftBottomPixelAsTransparent();
        }
        ovBarDrawGlyph(AControl, ADC, area, AGlyphRect, AGlyph, AImages, AImageIndex, state, options);
    }
    if (!native) PaintGlyphFrame(AControl, ADC, AArgs.Area, frame);
}

// ---- Item text

void TovBarPainter::DrawItemText(TovBarItemControl* AControl, TuiCanvas* ACanvas, const std::string& AText,
                                 TRect R, int AAlignment, bool AEnabled, bool ASelected, bool AVertical,
                                 bool AClip, bool AKeepColor, UINT AFormat) {
    // Upright text is left to DrawText with alignment flags. Rotated text is positioned by hand,
    // its accelerator underlined with a pen. Colours come from the control, and a differing shadow
    // colour gives the embossed look. Nothing happens for an empty text or a null canvas.
    if (ACanvas == nullptr || AText.empty()) return;
    HDC dc = TextDC(ACanvas);
    UINT flags = AFormat | DT_NOCLIP;
    HRGN savedClip = nullptr;
    bool clipExists = false;
    // Rotated text needs a clip region, because its rectangle is later moved to the text's origin
    // and no longer encloses the glyphs. Upright text can let DrawText clip by simply dropping
    // DT_NOCLIP.
    const bool clipRegion = AClip && AVertical;
    if (clipRegion) {
        SaveCurrentClipRegion(dc, savedClip, clipExists);
        IntersectClipRect(dc, R.left, R.top, R.right, R.bottom);
    } else if (AClip) {
        flags &= ~DT_NOCLIP;
    }
    std::string text = AText;
    int accelerator = 0;
    // Mnemonics are underlined only while the keyboard is in use.
    const bool cues = ovBarKeyboardCuesShown();
    if (!cues) flags |= DT_HIDEPREFIX;
    TSize extent{};
    TPoint underlineFrom{}, underlineTo{};
    if (!AVertical) {
        flags |= (AAlignment == ovCaptionCentre  ? DT_CENTER
                  : AAlignment == ovCaptionRight ? DT_RIGHT
                                                 : DT_LEFT) |
                 DT_VCENTER;
    } else {
        // The font is turned a quarter: the text runs down from its origin and its cell lies left of it.
        accelerator = FindAccelCharPos(text, true);
        // Cleared after the search, not instead of it, so the string is prepared the same way
        // whether or not the underline shows.
        if (!cues) accelerator = 0;
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        const int width = uiWidthOfRect(R), height = uiHeightOfRect(R);
        const int down = AAlignment == ovCaptionCentre  ? (height - extent.cx) / 2
                         : AAlignment == ovCaptionRight ? height - extent.cx
                                                        : 0;
        // Moves the origin to the right edge of a centred cell. With R 23 wide and text 13 high
        // the shift is 18, so the cell covers 5 to 18 with 5 pixels free on both sides. Centred
        // text 60 long in a height of 100 starts 20 down; text longer than R would start above it.
        R = uiShiftRect(R, (width + extent.cy) / 2, down);
        flags |= DT_NOPREFIX | DT_NOCLIP;
        if (accelerator > 0) {
            TEXTMETRIC metrics{};
            GetTextMetrics(dc, &metrics);
            SIZE before{}, character{};
            // Measures the text in front of the accelerator, then the character itself. For
            // position 3 that is the first two characters and then the third, giving the start and
            // length of the underline along the bar.
            GetTextExtentPoint32(dc, text.c_str(), accelerator - 1, &before);
            GetTextExtentPoint32(dc, text.c_str() + accelerator - 1, 1, &character);
            // The baseline lies one descent in from the left edge of the turned cell, and the
            // underline two pixels further left. With the origin at 18, a height of 13 and a
            // descent of 3, x is 6.
            const int x = R.left - extent.cy + metrics.tmDescent - 2;
            underlineFrom = TPoint{x, R.top + before.cx};
            underlineTo = TPoint{x, R.top + before.cx + character.cx};
        }
    }
    TColor color = clDefault, shadow = clDefault;
    // The wish to keep the colour when selected counts in the flat style alone; other styles
    // ignore it.
    AControl->GetTextColors(AEnabled, ASelected, AKeepColor && IsFlatStyle(), color, shadow);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    // Writes the text once in one colour. The rectangle arrives already shifted, whereas the
    // underline's points don't, so AShift has to move them along with it.
    auto write = [&](const TRect& ARect, TColor AColor, int AShift) {
        SetTextColor(dc, ColorToRGB(AColor));
        // DrawText takes a writable rectangle, so it gets a copy and R stays intact for the second
        // pass.
        TRect r = ARect;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
        if (AVertical && accelerator > 0) {
            HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(AColor));
            HGDIOBJ previous = SelectObject(dc, pen);
            MoveToEx(dc, underlineFrom.x + AShift, underlineFrom.y + AShift, nullptr);
            LineTo(dc, underlineTo.x + AShift, underlineTo.y + AShift);
            // The pen has to leave the device context before it is deleted, as GDI doesn't delete
            // a selected object properly.
            SelectObject(dc, previous);
            DeleteObject(pen);
        }
    };
    const COLORREF previousColor = ::GetTextColor(dc);
    // The shadow goes down first, one pixel right and below, so the text covers it. Comparing
    // resolved RGB values treats a system colour and its equal plain colour as the same, and the
    // text is then written once.
    if (ColorToRGB(shadow) != ColorToRGB(color)) write(uiShiftRect(R, 1, 1), shadow, 1);
    write(R, color, 0);
    SetTextColor(dc, previousColor);
    SetBkMode(dc, previousMode);
    if (clipRegion) RestoreSavedClipRegion(dc, savedClip, clipExists);
}

// ---- Pressed shifts

void TovBarPainter::OffsetPressedContent(bool ADown, bool APressed, TRect& R) {
    // Flat styles never shift. Otherwise down or pressed moves the content by one pixel, and both
    // together by two, unless the arrow is flat, which keeps it at one.
    if (IsFlatStyle()) return;
    if (ADown || APressed) R = uiShiftRect(R, 1, 1);
    if (ADown && APressed && !IsArrowFlat()) R = uiShiftRect(R, 1, 1);
}

void TovBarPainter::OffsetPressedRect(bool APressed, TRect& R) {
    // The simple form for parts with a single pressed state, such as the ellipsis dots: one pixel
    // at most.
    if (APressed && !IsFlatStyle()) R = uiShiftRect(R, 1, 1);
}

// ---- Drop-down arrows

void TovBarPainter::DrawButtonArrow(TovBarItemControlDrawParams* ADrawParams, TRect R) {
    const TButtonState state = StateOf(ADrawParams);
    TovBarItemControl* control = ADrawParams->BarItemControl;
    const bool inMenu = ADrawParams->PaintType == iptMenu;
    // The down state is passed as false on purpose of the count: the arrow moves by one pixel when
    // the item is dropped down and never by two.
    if (!inMenu) OffsetPressedContent(false, ADrawParams->DroppedDown, R);
    // The arrow points to where the menu opens: below a horizontal bar, to the side from a
    // vertical bar or a menu.
    const int direction = ADrawParams->PaintType == iptHorizontal ? ovBarArrowDown : ovBarArrowRight;
    const int size = state.ArrowSize.cy - (inMenu ? 0 : 1);
    const int textSize = TextSizeOf(control);
    // Only the leading edge is moved; the far edge stays on that of R, so the arrow gets a strip
    // at the end. On a horizontal bar with R ending at 100, a font height of -11 and a text size
    // of 21, it starts at 100 - 5 - 10 = 85. In a menu with arrow size 4 and R ending at 200, it
    // starts at 183.
    TRect arrow = R;
    if (inMenu)
        arrow.left = R.right + state.ArrowSize.cy - textSize;
    else if (ADrawParams->PaintType == iptHorizontal)
        arrow.left = R.right + FontHeightOf(control) / 2 - textSize / 2;
    else
        arrow.top = R.bottom + FontHeightOf(control) / 2 - textSize / 2;
    const bool selected = inMenu ? ADrawParams->DrawSelected && !IsFlatTextStyle() : state.IsTextSelected;
    DrawArrow(ADrawParams->Canvas->Handle(), arrow, GetItemTextColor(ADrawParams), IsFlatStyle(),
              ADrawParams->Enabled, selected, size, direction);
}

void TovBarPainter::DrawDropDownButton(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    const TButtonState state = StateOf(ADrawParams);
    // The strip is cut from the right end of the full item by the arrow's width: 11 pixels of an
    // item ending at 100 start at 89. Background first, then the arrow on it.
    const TRect part{R.right - state.ArrowSize.cx, R.top, R.right, R.bottom};
    DrawDropDownButtonBackground(ADrawParams, part, GetDropDownButtonBrush(ADrawParams->BarItemControl));
    DrawDropDownButtonArrow(ADrawParams, part);
}

void TovBarPainter::DrawDropDownButtonBackground(TovBarItemControlDrawParams* ADrawParams, TRect R,
                                                 HBRUSH ABrush) {
    // The flat look extends the fill one pixel to the left, and a dropped-down button outside
    // menus isn't filled at all. R is a copy, so the arrow drawn afterwards keeps the original
    // strip.
    if (IsFlatStyle() && ADrawParams->PaintType != iptMenu) {
        --R.left;
        if (ADrawParams->DroppedDown) return;
    }
    FillItemBackground(ADrawParams->BarItemControl, ADrawParams->Canvas->Handle(),
                       IsDropDownButtonFilled(ADrawParams), ABrush, R);
}

void TovBarPainter::DrawDropDownButtonArrow(TovBarItemControlDrawParams* ADrawParams, TRect R) {
    const TButtonState state = StateOf(ADrawParams);
    const bool inMenu = ADrawParams->PaintType == iptMenu;
    // A strip of nine pixels or less leaves no room to move the arrow, so it stays put there,
    // except in menus.
    if (!IsArrowFlat() && ADrawParams->DroppedDown && (uiWidthOfRect(R) > 9 || inMenu))
        R = uiShiftRect(R, 1, 1);
    const TColor color = GetItemTextColor(ADrawParams);
    // Either the item or its drop-down alone can disable the arrow, so a working button may show a
    // disabled one.
    const bool enabled = ADrawParams->Enabled && state.DropDownEnabled;
    HDC dc = ADrawParams->Canvas->Handle();
    if (inMenu)
        DrawArrow(dc, R, color, IsArrowFlat(), enabled, IsArrowSelected(ADrawParams), state.ArrowSize.cy,
                  ovBarArrowRight);
    else
        DrawDropDownArrow(dc, R, color, IsArrowFlat(), IsArrowSelected(ADrawParams), enabled, ovBarArrowDown);
}

bool TovBarPainter::IsDropDownButtonFilled(TovBarItemControlDrawParams* ADrawParams) {
    // Non-recent items are filled in any style, selected or dropped-down ones only in the flat
    // style.
    return ADrawParams->BarItemControl->NonRecent() ||
           (IsFlatStyle() && (ADrawParams->DroppedDown || ADrawParams->DrawSelected));
}

bool TovBarPainter::IsArrowSelected(TovBarItemControlDrawParams* ADrawParams) {
    const bool inMenu = ADrawParams->PaintType == iptMenu;
    // In the flat style a dropped-down menu item counts as selected; white high contrast adds
    // selected items, except those dropped down outside a menu. Other styles react to dropping
    // down, and only if the arrow is flat.
    if (IsFlatStyle())
        return (ADrawParams->DroppedDown && inMenu) ||
               (HighContrastIsWhite() && ADrawParams->DrawSelected && (inMenu || !ADrawParams->DroppedDown));
    return IsArrowFlat() && ADrawParams->DroppedDown;
}
