/*
 * Draws the ribbon, its form's frame, menus, galleries, status bar and scroll bars from pictures
 * cut out of the skin's sheets. The work has two phases: the Initialize methods cut named parts
 * from the sheet they are given, and the Draw methods later pick a part by its cut and a cell or
 * state and paint it into the caller's rectangle, so the cutting has to come first. Nearly all
 * Draw methods ask LowColors() first and on such a screen leave the whole call to the base skin.
 * GetPartColor supplies plain colours and passes on what it does not fix itself.
 */
#include "ui/ribbon/skins/RibbonTexturedSkin.h"

#include "platform/gdi/GdiDC.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/platform/GdiPlusDrawing.h"
#include "ui/painters/office11/Office11Drawing.h"

using ribbon_sheets::TovRibbonCut;

namespace {

// The cell of a three-cell scroll button (normal, hot, pressed) for a skin state.
int ScrollButtonCell(int AState) {
    // A state other than hot or pressed, disabled included, shows the normal cell.
    return AState == ovSkinStateHot ? 1 : AState == ovSkinStatePressed ? 2 : 0;
}

// The cell of a four-cell scroll bar element (normal, hot, pressed, disabled) for a skin state.
int ScrollBarCell(int AState) {
    switch (AState) {
    case ovSkinStateDisabled:
        return 3;
    case ovSkinStateHot:
        return 1;
    case ovSkinStatePressed:
        return 2;
    // Checked, highlighted and other states without a cell of their own look normal.
    default:
        return 0;
    }
}

// The row of a caption glyph for a form button state: normal, hot, pressed, and inactive for both
// inactive states.
int CaptionGlyphRow(int AState) {
    // Form button states are 0 normal, 1 hot, 2 pressed, 3 inactive and 4 inactive hot, so the
    // clamp sends 4 to row 3. It also keeps icon * 4 + row within the icon's own four cells:
    // without it, state 4 of icon 0 would show the first cell of icon 1.
    return AState < 0 ? 0 : AState > 3 ? 3 : AState;
}

} // namespace

// ---- Initialisation

void TovCustomRibbonTexturedSkin::InitializeCommonParts(GpImage* ASheet) {
    // The base goes first and this class then adds its own cuts from the same sheet, as the other
    // overrides here do. Helpers without a base call, such as InitializeButtonParts, work on the
    // sheet of the override that calls them, so moving a helper call to another override can
    // change the bitmap it cuts from.
    TovCustomRibbonSkin::InitializeCommonParts(ASheet);
    Cut(ASheet, TovRibbonCut::ProgressBand);
    Cut(ASheet, TovRibbonCut::ProgressChunk);
    Cut(ASheet, TovRibbonCut::ContextCaptionGlass);
    InitializeButtonParts(ASheet);
}

void TovCustomRibbonTexturedSkin::InitializeButtonParts(GpImage* ASheet) {
    // A split button is cut as two parts, main and drop-down, because each half is drawn by its
    // own method with its own rectangle and state. One half can be hot while the other is not.
    Cut(ASheet, TovRibbonCut::SmallButton);
    Cut(ASheet, TovRibbonCut::SmallSplitMain);
    Cut(ASheet, TovRibbonCut::SmallSplitDropDown);
    Cut(ASheet, TovRibbonCut::LargeButton);
    Cut(ASheet, TovRibbonCut::LargeSplitMain);
    Cut(ASheet, TovRibbonCut::LargeSplitDropDown);
    Cut(ASheet, TovRibbonCut::TabGroupCaptionButton);
}

void TovCustomRibbonTexturedSkin::InitializeMenuParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeMenuParts(ASheet);
    Cut(ASheet, TovRibbonCut::MenuDetachCaption);
    Cut(ASheet, TovRibbonCut::MenuCheck);
    Cut(ASheet, TovRibbonCut::MenuCheckMark);
    Cut(ASheet, TovRibbonCut::MenuScrollArea);
    Cut(ASheet, TovRibbonCut::QatGroupButton);
}

// Collapsed and open groups, context tabs, the status bar, scroll bars and scroll buttons are cut
// through the helpers called here, so they share one sheet. A new part of these areas belongs in
// its helper.
void TovCustomRibbonTexturedSkin::InitializeColorParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeColorParts(ASheet);
    Cut(ASheet, TovRibbonCut::ProgressSubstrate);
    InitializeCollapsedTabGroupParts(ASheet);
    InitializeScrollBarParts(ASheet);
    InitializeScrollButtonParts(ASheet);
    InitializeContextParts(ASheet);
    InitializeTabGroupParts(ASheet);
    InitializeStatusBarParts(ASheet);
}

void TovCustomRibbonTexturedSkin::InitializeQuickAccessToolbarParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeQuickAccessToolbarParts(ASheet);
    Cut(ASheet, TovRibbonCut::RibbonTopBand);
    // The form's frame, its caption buttons and the application button are cut from the same sheet
    // as the quick access toolbar, so a skin that leaves out this step has none of them.
    InitializeFormFrameParts(ASheet);
    InitializeFormIconParts(ASheet);
    InitializeApplicationButtonParts(ASheet);
}

void TovCustomRibbonTexturedSkin::InitializeDropDownGalleryParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeDropDownGalleryParts(ASheet);
    // Backgrounds and glyphs are separate cuts because DrawInRibbonGalleryScrollBarButton lays one
    // over the other.
    InitializeGalleryButtonParts(ASheet);
    InitializeGalleryButtonGlyphParts(ASheet);
    Cut(ASheet, TovRibbonCut::GalleryFilterBand);
    Cut(ASheet, TovRibbonCut::GalleryGroupHeader);
    Cut(ASheet, TovRibbonCut::GalleryTopSizingBand);
    Cut(ASheet, TovRibbonCut::GalleryBottomSizingBand);
}

void TovCustomRibbonTexturedSkin::InitializeControlParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeControlParts(ASheet);
    Cut(ASheet, TovRibbonCut::ArrowDown);
    Cut(ASheet, TovRibbonCut::MenuArrowDown);
    Cut(ASheet, TovRibbonCut::MenuArrowRight);
    Cut(ASheet, TovRibbonCut::ButtonGroupBorderLeft);
    Cut(ASheet, TovRibbonCut::ButtonGroupBorderRight);
    Cut(ASheet, TovRibbonCut::ButtonGroupSeparator);
    Cut(ASheet, TovRibbonCut::ButtonGroupSplitSeparator);
}

void TovCustomRibbonTexturedSkin::InitializeApplicationMenuParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeApplicationMenuParts(ASheet);
    // The menu's scroll area in its normal state comes from the colour sheet; its hot and pressed states
    // from the common one.
    Cut(ASheet, TovRibbonCut::MenuScrollAreaNormal);
    // The target slot comes first and the source second: the normal slot of MenuScrollArea now
    // leads to part 0 of MenuScrollAreaNormal, cut on the line above. DrawMenuScrollArea therefore
    // needs no special case for the normal state.
    SharePart(TovRibbonCut::MenuScrollArea, ovSkinStateNormal, TovRibbonCut::MenuScrollAreaNormal, 0);
}

void TovCustomRibbonTexturedSkin::InitializeQuickAccessToolbarButtonParts(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeQuickAccessToolbarButtonParts(ASheet);
    Cut(ASheet, TovRibbonCut::QatPopup);
}

void TovCustomRibbonTexturedSkin::InitializeTabSeparator(GpImage* ASheet) {
    TovCustomRibbonSkin::InitializeTabSeparator(ASheet);
    // The tab bodies belong to this step as well; DrawTab and DrawContextTab depend on these two
    // cuts.
    Cut(ASheet, TovRibbonCut::Tab);
    Cut(ASheet, TovRibbonCut::ContextTab);
}

void TovCustomRibbonTexturedSkin::InitializeApplicationButtonParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::ApplicationButton);
}

void TovCustomRibbonTexturedSkin::InitializeCollapsedTabGroupParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::CollapsedGroup);
    Cut(ASheet, TovRibbonCut::CollapsedGroupGlyph);
}

void TovCustomRibbonTexturedSkin::InitializeContextParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::ContextCaption);
    // One part serves the context groups area with the toolbar above and below.
    Cut(ASheet, TovRibbonCut::ContextGroupsArea);
    // Slot 0 stands for the toolbar above and slot 1 for the toolbar below.
    // DrawContextTabGroupsArea can pick by position without knowing that both look the same.
    SharePart(TovRibbonCut::ContextGroupsArea, 1, TovRibbonCut::ContextGroupsArea, 0);
    Cut(ASheet, TovRibbonCut::ContextTabSeparators);
}

void TovCustomRibbonTexturedSkin::InitializeFormIconParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::CaptionButton);
    // The glyphs are addressed as icon * 4 + row. DrawAlignedGlyph and DrawMDIButtonGlyph both
    // compute that index themselves, so a change to the order of these cells has to reach both.
    Cut(ASheet, TovRibbonCut::CaptionGlyphs);
}

// The frame is cut in pieces because DrawFormBorders puts it together at the window's current
// size. Of the three bottoms it uses one per paint: thin for a border under two pixels, otherwise
// rounded or square.
void TovCustomRibbonTexturedSkin::InitializeFormFrameParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::FormCaption);
    Cut(ASheet, TovRibbonCut::FormCaptionMaximized);
    Cut(ASheet, TovRibbonCut::FormCaptionLeft);
    Cut(ASheet, TovRibbonCut::FormCaptionRight);
    Cut(ASheet, TovRibbonCut::FormBorderLeft);
    Cut(ASheet, TovRibbonCut::FormBorderRight);
    Cut(ASheet, TovRibbonCut::FormBottomThin);
    Cut(ASheet, TovRibbonCut::FormBottomRounded);
    Cut(ASheet, TovRibbonCut::FormBottomSquare);
}

void TovCustomRibbonTexturedSkin::InitializeGalleryButtonParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::GalleryUp);
    Cut(ASheet, TovRibbonCut::GalleryDown);
    Cut(ASheet, TovRibbonCut::GalleryDropDown);
}

void TovCustomRibbonTexturedSkin::InitializeGalleryButtonGlyphParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::GalleryUpGlyph);
    Cut(ASheet, TovRibbonCut::GalleryDownGlyph);
    Cut(ASheet, TovRibbonCut::GalleryDropDownGlyph);
}

void TovCustomRibbonTexturedSkin::InitializeTabGroupParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::TabGroupBody);
    Cut(ASheet, TovRibbonCut::TabGroupCaption);
    Cut(ASheet, TovRibbonCut::SmallStateGlyph);
    // One part serves the groups area with the toolbar above, below and in a popup.
    Cut(ASheet, TovRibbonCut::GroupsArea);
    // These are the indexes that DrawTabGroupsArea computes, 1 for the toolbar below and 2 for a
    // popup; both lead to the part just cut as 0.
    SharePart(TovRibbonCut::GroupsArea, 1, TovRibbonCut::GroupsArea, 0);
    SharePart(TovRibbonCut::GroupsArea, 2, TovRibbonCut::GroupsArea, 0);
}

void TovCustomRibbonTexturedSkin::InitializeScrollBarParts(GpImage* ASheet) {
    // The line buttons and thumbs have a background and a glyph for each direction, and
    // PaintScrollBarElement picks the matching pair. The two page parts have no glyph.
    for (TovRibbonCut cut :
         {TovRibbonCut::ScrollPageHorz, TovRibbonCut::ScrollPageVert, TovRibbonCut::ScrollVertLineDown,
          TovRibbonCut::ScrollVertLineUp, TovRibbonCut::ScrollVertThumb, TovRibbonCut::ScrollHorzLineDown,
          TovRibbonCut::ScrollHorzLineUp, TovRibbonCut::ScrollHorzThumb,
          TovRibbonCut::ScrollVertLineDownGlyph, TovRibbonCut::ScrollVertLineUpGlyph,
          TovRibbonCut::ScrollVertThumbGlyph, TovRibbonCut::ScrollHorzLineDownGlyph,
          TovRibbonCut::ScrollHorzLineUpGlyph, TovRibbonCut::ScrollHorzThumbGlyph})
        Cut(ASheet, cut);
}

void TovCustomRibbonTexturedSkin::InitializeScrollButtonParts(GpImage* ASheet) {
    // The tab row and the groups row have their own pairs of buttons; ScrollButtonCell picks the
    // cell within each.
    Cut(ASheet, TovRibbonCut::TabScrollLeft);
    Cut(ASheet, TovRibbonCut::TabScrollRight);
    Cut(ASheet, TovRibbonCut::GroupsScrollLeft);
    Cut(ASheet, TovRibbonCut::GroupsScrollRight);
}

void TovCustomRibbonTexturedSkin::InitializeStatusBarParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::StatusPanelSeparator);
    // The plain separator is drawn by DrawStatusBarPanelSeparatorEx when its flag is false, and
    // the plain borders below by DrawFormStatusBarBorder when AStatusBarKind is false.
    Cut(ASheet, TovRibbonCut::StatusPanelSeparatorPlain);
    Cut(ASheet, TovRibbonCut::StatusToolbarSeparator);
    Cut(ASheet, TovRibbonCut::StatusGripSeparator);
    Cut(ASheet, TovRibbonCut::StatusRightSeparator);
    Cut(ASheet, TovRibbonCut::StatusBorderLeft);
    Cut(ASheet, TovRibbonCut::StatusBorderRight);
    Cut(ASheet, TovRibbonCut::StatusPlainBorderLeft);
    Cut(ASheet, TovRibbonCut::StatusPlainBorderRight);
}

// ---- Drawing. On a low-colour screen each operation draws the base skin's flat look.

void TovCustomRibbonTexturedSkin::DrawApplicationButton(HDC DC, const TRect& R, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    // Returning the base call ends the method, so flat and textured drawing do not mix. The accent
    // matters to that call alone: the texture below is chosen by AState, which serves directly as
    // the index.
    if (LowColors()) return TovCustomRibbonSkin::DrawApplicationButton(DC, R, AState, AAccent);
    DrawPart(TovRibbonCut::ApplicationButton, AState, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawButtonGroupBorderLeft(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButtonGroupBorderLeft(DC, R);
    DrawPart(TovRibbonCut::ButtonGroupBorderLeft, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawButtonGroupBorderRight(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButtonGroupBorderRight(DC, R);
    DrawPart(TovRibbonCut::ButtonGroupBorderRight, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawButtonGroupSeparator(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButtonGroupSeparator(DC, R, AState);
    // DrawStatePart looks a part up by skin state, where DrawPart takes a plain cell number. Their
    // arguments are ordered differently too: DrawPart has the number before the DC, DrawStatePart
    // has the state after it.
    DrawStatePart(TovRibbonCut::ButtonGroupSeparator, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawButtonGroupSplitButtonSeparator(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButtonGroupSplitButtonSeparator(DC, R, AState);
    DrawStatePart(TovRibbonCut::ButtonGroupSplitSeparator, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawCollapsedTabGroup(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawCollapsedTabGroup(DC, R, AState);
    // A collapsed group is never invisible: states without a part of their own look normal.
    const bool own = AState == ovSkinStateNormal || AState == ovSkinStateHot ||
                     AState == ovSkinStateHighlighted || AState == ovSkinStatePressed;
    // Disabled is not among the four states above, so a disabled group, for one, is drawn with the
    // normal part.
    DrawStatePart(TovRibbonCut::CollapsedGroup, DC, own ? AState : ovSkinStateNormal, R);
}

void TovCustomRibbonTexturedSkin::DrawCollapsedTabGroupGlyphBackground(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawCollapsedTabGroupGlyphBackground(DC, R, AState);
    // Unlike the group's body, the glyph's background is asked for with the state as it is,
    // without falling back to normal.
    DrawStatePart(TovRibbonCut::CollapsedGroupGlyph, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawDropDownGalleryBottomSizingBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawDropDownGalleryBottomSizingBand(DC, R);
    DrawPart(TovRibbonCut::GalleryBottomSizingBand, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawDropDownGalleryTopSizingBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawDropDownGalleryTopSizingBand(DC, R);
    DrawPart(TovRibbonCut::GalleryTopSizingBand, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawAlignedGlyph(HDC DC, const TRect& R, int AAlignment, TColor AColor,
                                                   int AState, int AIcon) {
    // Each icon has four cells: icon 2 in state 4, inactive hot, gives 2 * 4 + 3 = 11. When PartOf
    // answers null, nothing is drawn. The colour depth is not tested here; DrawFormBorderIcon has
    // done that before it calls.
    TovSkinnedRect* glyph = PartOf(TovRibbonCut::CaptionGlyphs, AIcon * 4 + CaptionGlyphRow(AState));
    if (glyph == nullptr) return;
    const TSize size = glyph->ImageSize();
    // The glyph keeps its picture's own size. It is centred in the height of R and shifted by one
    // pixel, and AAlignment then sets its place across: 0 at the left, 1 against R.right, any
    // other value in the middle.
    const TRect vertical = uiShiftRectVert(uiCentreRectVert(R, size.cy), 1);
    TRect target;
    if (AAlignment == 0)
        target = uiResizeRectWidth(vertical, size.cx);
    else if (AAlignment == 1)
        target = uiPlaceRectRightWidth(vertical, R.right, size.cx);
    else
        target = uiCentreRectHorz(vertical, size.cx);
    glyph->DrawWithColor(DC, target, 255, AColor);
}

void TovCustomRibbonTexturedSkin::DrawFormBorderIcon(HDC DC, const TRect& R, int AIcon, int AState,
                                                     TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawFormBorderIcon(DC, R, AIcon, AState, AAccent);
    // Hot, pressed and inactive hot buttons have a background; normal and inactive ones show the glyph alone.
    const int background = AState == 1 ? 0 : AState == 2 ? 1 : AState == 4 ? 2 : -1;
    // State 1 gives cell 0, state 2 gives cell 1 and state 4 gives cell 2, while 0 and 3 give -1
    // and skip this line. The background has to come before the glyph, which lies on top of it.
    if (background >= 0) DrawPart(TovRibbonCut::CaptionButton, background, DC, R);
    DrawAlignedGlyph(DC, R, 2, clDefault, AState, AIcon);
}

// Puts the frame together around WindowBounds: the caption's two ends, then the bottom, then the
// sides. The order counts, because a bottom of two pixels or more is taken out of the clip region
// once painted, and the sides then run down past it without covering its corners. The DC is saved
// first and restored last, so the caller gets its own clip region back.
void TovCustomRibbonTexturedSkin::DrawFormBorders(HDC DC, const TRect& AWidths,
                                                  const TovRibbonSkinPaintData& AData) {
    if (LowColors()) return TovCustomRibbonSkin::DrawFormBorders(DC, AWidths, AData);
    const TRect B = AData.FormData.WindowBounds;
    const int cell = AData.FormData.IsActive ? 0 : 1;
    // Take bounds from 0,0 to 800,600, no glass, a caption of 30, and widths of 4 at the left,
    // right and bottom and 0 at the top. captionBottom is 30, the caption ends are 4 by 30, the
    // bottom fills rows 596 to 600, and the sides start at 30 and show down to 596, where the clip
    // stops them.
    const int captionBottom = B.top + AData.TabsGlassHeight + AData.CaptionHeight;
    const int saved = SaveDC(DC);
    // Without glass and caption the two end pieces would have no height, so they are left out.
    if (AData.TabsGlassHeight + AData.CaptionHeight > 0) {
        DrawPart(TovRibbonCut::FormCaptionLeft, cell, DC,
                 TRect{B.left, B.top, B.left + AWidths.left, captionBottom});
        DrawPart(TovRibbonCut::FormCaptionRight, cell, DC,
                 TRect{B.right - AWidths.right, B.top, B.right, captionBottom});
    }
    const bool square = RibbonFormHasSquareCorners(AData.FormData);
    // A bottom of 0 or 1 pixel has no room for corners. It is laid between the side borders, which
    // then reach into the lower corners themselves, so nothing has to be clipped.
    if (AWidths.bottom < 2) {
        DrawPart(TovRibbonCut::FormBottomThin, cell, DC,
                 TRect{B.left + AWidths.left, B.bottom - AWidths.bottom, B.right - AWidths.right, B.bottom});
    } else {
        const TRect bottom{B.left, B.bottom - AWidths.bottom, B.right, B.bottom};
        DrawPart(square ? TovRibbonCut::FormBottomSquare : TovRibbonCut::FormBottomRounded, cell, DC, bottom);
        // The side rectangles reach down to sideBottom; without this they would paint over the
        // corners just drawn.
        ExcludeClipRect(DC, bottom.left, bottom.top, bottom.right, bottom.bottom);
    }
    // The sides begin AWidths.top below the caption. On a form with rounded corners they end one
    // pixel short of the window's bottom edge, which shows only with a thin bottom, since a
    // thicker one clips that row anyway.
    const int top = captionBottom + AWidths.top, sideBottom = square ? B.bottom : B.bottom - 1;
    DrawPart(TovRibbonCut::FormBorderLeft, cell, DC, TRect{B.left, top, B.left + AWidths.left, sideBottom});
    DrawPart(TovRibbonCut::FormBorderRight, cell, DC,
             TRect{B.right - AWidths.right, top, B.right, sideBottom});
    RestoreDC(DC, saved);
}

void TovCustomRibbonTexturedSkin::DrawFormCaption(HDC DC, const TRect& R,
                                                  const TovRibbonSkinPaintData& AData) {
    if (LowColors()) return TovCustomRibbonSkin::DrawFormCaption(DC, R, AData);
    // Cell 0 is the active form and cell 1 the inactive one, as in DrawFormBorders.
    const int cell = AData.FormData.IsActive ? 0 : 1;
    if (AData.FormData.WindowState == ovRibbonFormMaximized) {
        DrawPart(TovRibbonCut::FormCaptionMaximized, cell, DC, R);
    } else if (AData.FormData.WindowState == ovRibbonFormMinimized) {
        // A minimized form has its bottom border in the caption's last pixel row: with R from 0 to
        // 30 the caption fills rows 0 to 29 and the thin bottom the row from 29 to 30.
        DrawPart(TovRibbonCut::FormCaption, cell, DC, TRect{R.left, R.top, R.right, R.bottom - 1});
        DrawPart(TovRibbonCut::FormBottomThin, cell, DC, TRect{R.left, R.bottom - 1, R.right, R.bottom});
    } else {
        DrawPart(TovRibbonCut::FormCaption, cell, DC, R);
    }
}

void TovCustomRibbonTexturedSkin::DrawFormStatusBarBorder(HDC DC, const TRect& R, int ASide, int AKind,
                                                          bool AActive, bool AStatusBarKind,
                                                          TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonSkin::DrawFormStatusBarBorder(DC, R, ASide, AKind, AActive, AStatusBarKind,
                                                            AAccent);
    // AStatusBarKind picks the pair of borders and ASide the one within it; a side other than 0
    // counts as right.
    const TovRibbonCut slot =
        AStatusBarKind
            ? (ASide == 0 ? TovRibbonCut::StatusBorderLeft : TovRibbonCut::StatusBorderRight)
            : (ASide == 0 ? TovRibbonCut::StatusPlainBorderLeft : TovRibbonCut::StatusPlainBorderRight);
    // Cells 0 and 1 are the two kinds on an active form, 2 and 3 the same kinds on an inactive
    // one, so kind 1 on an inactive form gives 3. AKind has to be 0 or 1: a 2 would show an
    // inactive picture on an active form.
    DrawPart(slot, AKind + (AActive ? 0 : 2), DC, R);
}

void TovCustomRibbonTexturedSkin::DrawInRibbonGalleryScrollBarButton(HDC DC, const TRect& R, int AKind,
                                                                     int AState,
                                                                     TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonSkin::DrawInRibbonGalleryScrollBarButton(DC, R, AKind, AState, AAccent);
    // AKind indexes both tables, with 0 for up, 1 for down and 2 for drop-down, so their entries
    // have to stay in the same order.
    static constexpr TovRibbonCut Buttons[] = {TovRibbonCut::GalleryUp, TovRibbonCut::GalleryDown,
                                               TovRibbonCut::GalleryDropDown};
    static constexpr TovRibbonCut Glyphs[] = {TovRibbonCut::GalleryUpGlyph, TovRibbonCut::GalleryDownGlyph,
                                              TovRibbonCut::GalleryDropDownGlyph};
    // Checked before either table is read; another kind draws nothing on a full-colour screen.
    if (AKind < 0 || AKind > 2) return;
    DrawStatePart(Buttons[AKind], DC, AState, R);
    // The glyph comes second so that it lies on top of the button.
    DrawCenteredPart(Glyphs[AKind], AState, DC, R, 0, 1);
}

void TovCustomRibbonTexturedSkin::DrawLargeButton(HDC DC, const TRect& R, int AState,
                                                  TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawLargeButton(DC, R, AState, AAccent);
    // The button in one piece. A split button is painted by the next two methods instead, one call
    // for each half.
    DrawStatePart(TovRibbonCut::LargeButton, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawLargeButtonMainPart(HDC DC, const TRect& R, int AState,
                                                          TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawLargeButtonMainPart(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::LargeSplitMain, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawLargeButtonDropDown(HDC DC, const TRect& R, int AState,
                                                          TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawLargeButtonDropDown(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::LargeSplitDropDown, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawTabGroupCaptionButton(HDC DC, const TRect& R, int AState,
                                                            TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabGroupCaptionButton(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::TabGroupCaptionButton, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawTabGroupCaptionButtonGlyph(HDC DC, const TRect& R, int AState,
                                                                 TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabGroupCaptionButtonGlyph(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::TabGroupCaptionGlyph, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawMDIButton(HDC DC, const TRect& R, int AButton, int AState,
                                                TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMDIButton(DC, R, AButton, AState, AAccent);
    // The background is that of a small ribbon button whichever AButton it is; the glyph from
    // DrawMDIButtonGlyph tells the buttons apart.
    DrawSmallButton(DC, R, AState, AAccent);
}

void TovCustomRibbonTexturedSkin::DrawMDIButtonGlyph(HDC DC, const TRect& R, int AButton, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMDIButtonGlyph(DC, R, AButton, AState);
    // The glyphs are those of the form's caption buttons. Button 0 takes column 0, button 1 column
    // 2 and any other button column 3; column 1 is not used here.
    const int column = AButton == 0 ? 0 : AButton == 1 ? 2 : 3;
    // States count differently here than in CaptionGlyphRow: 0 and 1 both give row 0, 2 gives row
    // 1, 3 gives row 2, and 4 and above give row 3.
    const int row = AState <= 1 ? 0 : std::min(AState - 1, 3);
    // The glyph is 9 by 9 pixels, centred and then moved down by one. In a 20 by 20 rectangle at
    // 0,0 the halved rest is 5, so it covers 5 to 14 across and 6 to 15 down. Button 1 in state 2
    // draws cell 2 * 4 + 1 = 9.
    const int left = R.left + (uiWidthOfRect(R) - 9) / 2, top = R.top + (uiHeightOfRect(R) - 9) / 2 + 1;
    DrawPart(TovRibbonCut::CaptionGlyphs, column * 4 + row, DC, TRect{left, top, left + 9, top + 9});
}

void TovCustomRibbonTexturedSkin::DrawMenuArrowDown(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuArrowDown(DC, R);
    // The menu arrows have a single picture, cell 0, as they are drawn without a state.
    DrawCenteredPart(TovRibbonCut::MenuArrowDown, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawMenuArrowRight(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuArrowRight(DC, R);
    DrawCenteredPart(TovRibbonCut::MenuArrowRight, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawMenuCheck(HDC DC, const TRect& R, int AState,
                                                TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuCheck(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::MenuCheck, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawMenuCheckMark(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuCheckMark(DC, R, AState, AAccent);
    // This background is the same part that DrawMenuCheck paints alone, so a caller needs one of
    // the two methods, not both. The mark has to follow it to stay visible.
    DrawStatePart(TovRibbonCut::MenuCheck, DC, AState, R);
    DrawCenteredPart(TovRibbonCut::MenuCheckMark, AState, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawMenuDetachCaption(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuDetachCaption(DC, R, AState);
    DrawStatePart(TovRibbonCut::MenuDetachCaption, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawMenuScrollArea(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuScrollArea(DC, R, AState);
    DrawStatePart(TovRibbonCut::MenuScrollArea, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawProgressDiscreteBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawProgressDiscreteBand(DC, R);
    DrawPart(TovRibbonCut::ProgressChunk, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawProgressSolidBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawProgressSolidBand(DC, R);
    DrawPart(TovRibbonCut::ProgressBand, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawProgressSubstrate(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawProgressSubstrate(DC, R);
    // The substrate is cut in InitializeColorParts, the band and the chunk in
    // InitializeCommonParts. It lies beneath them and so has to be painted before either.
    DrawPart(TovRibbonCut::ProgressSubstrate, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawButton(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButton(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::SmallButton, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawButtonDropDown(HDC DC, const TRect& R, int AState,
                                                     TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButtonDropDown(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::SmallSplitDropDown, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawButtonMainPart(HDC DC, const TRect& R, int AState,
                                                     TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawButtonMainPart(DC, R, AState, AAccent);
    DrawStatePart(TovRibbonCut::SmallSplitMain, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawMenuViewSeparator(HDC DC, const TRect& R, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    // Two plain lines, in both colour modes.
    const TRect r{R.left + 4, R.top, R.right - 4, R.bottom};
    // R is drawn in by 4 pixels at each side: a width of 100 leaves lines from 4 to 96, and a
    // width of 8 or less leaves nothing to draw.
    if (uiIsRectEmpty(r)) return;
    FillRectWithColor(DC, uiResizeRectHeight(r, 1), 0xE0E0E0);
    // The grey line takes the top pixel row and this one the bottom row. In a rectangle one pixel
    // high both fall on the same row and the highlight, painted last, is what remains.
    FillRectWithColor(DC, uiPlaceRectBottomHeight(r, r.bottom, 1), clBtnHighlight);
}

void TovCustomRibbonTexturedSkin::DrawSmallStateGlyph(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawSmallStateGlyph(DC, R, AState);
    DrawCenteredPart(TovRibbonCut::SmallStateGlyph, AState, DC, R, 0, 1);
}

void TovCustomRibbonTexturedSkin::DrawTab(HDC DC, const TRect& R, int AState,
                                          TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTab(DC, R, AState, AAccent);
    // The state is the cell number itself. One outside 0 to 4 draws nothing and leaves what is
    // already in the DC.
    if (AState >= 0 && AState <= 4) DrawPart(TovRibbonCut::Tab, AState, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawTabGroupBackground(HDC DC, const TRect& R, bool AInPopup, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabGroupBackground(DC, R, AInPopup, AState);
    // AInPopup matters to the flat drawing alone; the textures of a group's body and caption are
    // the same in the ribbon and in a popup.
    DrawStatePart(TovRibbonCut::TabGroupBody, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawTabGroupHeaderBackground(HDC DC, const TRect& R, bool AInPopup,
                                                               int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabGroupHeaderBackground(DC, R, AInPopup, AState);
    DrawStatePart(TovRibbonCut::TabGroupCaption, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawTabGroupsArea(HDC DC, const TRect& R, bool AQuickAccessToolbarBelow,
                                                    bool AInPopup) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabGroupsArea(DC, R, AQuickAccessToolbarBelow, AInPopup);
    // The popup is tested first, so with both flags set the index is 2.
    DrawPart(TovRibbonCut::GroupsArea, AInPopup ? 2 : AQuickAccessToolbarBelow ? 1 : 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawTabScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabScrollButton(DC, R, AKind, AState, AAccent);
    // Kind 0 is the left button and any other kind the right one. The state needs ScrollButtonCell
    // because these pictures are stored by cell number and not by skin state;
    // DrawTabGroupsScrollButton works the same way.
    DrawPart(AKind == 0 ? TovRibbonCut::TabScrollLeft : TovRibbonCut::TabScrollRight,
             ScrollButtonCell(AState), DC, R);
}

void TovCustomRibbonTexturedSkin::DrawTabGroupsScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                                            TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawTabGroupsScrollButton(DC, R, AKind, AState, AAccent);
    DrawPart(AKind == 0 ? TovRibbonCut::GroupsScrollLeft : TovRibbonCut::GroupsScrollRight,
             ScrollButtonCell(AState), DC, R);
}

void TovCustomRibbonTexturedSkin::DrawContextBackground(HDC DC, const TRect& R, TColor AColor) {
    if (LowColors()) return TovCustomRibbonSkin::DrawContextBackground(DC, R, AColor);
    // The fill is solid, so it has to come before the texture, which it would otherwise hide. With
    // clDefault there is no fill and the texture lies on what the DC already shows.
    if (AColor != clDefault) FillRectWithColor(DC, R, AColor);
    DrawPart(TovRibbonCut::ContextCaption, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawContextBackgroundGlass(HDC DC, const TRect& R, TColor AColor) {
    if (LowColors()) return TovCustomRibbonSkin::DrawContextBackgroundGlass(DC, R, AColor);
    // Both ends of the gradient get the same colour; they differ in the last two arguments, 0 and
    // 220. The texture again goes on top.
    ovGpFillRectByGradient(DC, R, AColor, AColor, LinearGradientModeVertical, 0, 220);
    DrawPart(TovRibbonCut::ContextCaptionGlass, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawContextTab(HDC DC, const TRect& R, TColor AColor, int AState,
                                                 TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawContextTab(DC, R, AColor, AState, AAccent);
    // Colour and texture are tested separately: clDefault or an empty rectangle skips the fill,
    // and a state outside 0 to 4 skips the texture and leaves the plain colour.
    if (AColor != clDefault && !uiIsRectEmpty(R)) ovGpFillRect(DC, R, AColor, 255);
    if (AState >= 0 && AState <= 4) DrawPart(TovRibbonCut::ContextTab, AState, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawContextTabGroupsArea(HDC DC, const TRect& R, TColor AColor,
                                                           bool AQuickAccessToolbarBelow, bool AInPopup) {
    if (LowColors())
        return TovCustomRibbonSkin::DrawContextTabGroupsArea(DC, R, AColor, AQuickAccessToolbarBelow,
                                                             AInPopup);
    // The texture depends on neither AColor nor AInPopup; these reach the flat drawing alone.
    DrawPart(TovRibbonCut::ContextGroupsArea, AQuickAccessToolbarBelow ? 1 : 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawContextTabSeparator(HDC DC, const TRect& R, int AKind) {
    if (LowColors()) return TovCustomRibbonSkin::DrawContextTabSeparator(DC, R, AKind);
    // AKind is the cell number itself, so its values have to follow the order of the separators in
    // the part.
    DrawPart(TovRibbonCut::ContextTabSeparators, AKind, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawQuickAccessToolbarGroupButton(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawQuickAccessToolbarGroupButton(DC, R);
    DrawPart(TovRibbonCut::QatGroupButton, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawQuickAccessToolbarPopup(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawQuickAccessToolbarPopup(DC, R);
    DrawPart(TovRibbonCut::QatPopup, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawStatusBarPanelSeparator(HDC DC, const TRect& R,
                                                              TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawStatusBarPanelSeparator(DC, R, AAccent);
    // The same picture as DrawStatusBarPanelSeparatorEx draws when its flag is true.
    DrawPart(TovRibbonCut::StatusPanelSeparator, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawStatusBarGripSeparator(HDC DC, const TRect& R,
                                                             TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawStatusBarGripSeparator(DC, R, AAccent);
    DrawPart(TovRibbonCut::StatusGripSeparator, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawStatusBarPanelSeparatorEx(HDC DC, const TRect& R, bool AFlag,
                                                                TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawStatusBarPanelSeparatorEx(DC, R, AFlag, AAccent);
    DrawPart(AFlag ? TovRibbonCut::StatusPanelSeparator : TovRibbonCut::StatusPanelSeparatorPlain, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawStatusBarToolbarSeparator(HDC DC, const TRect& R,
                                                                TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawStatusBarToolbarSeparator(DC, R, AAccent);
    DrawPart(TovRibbonCut::StatusToolbarSeparator, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawStatusBarSeparatorRight(HDC DC, const TRect& R,
                                                              TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawStatusBarSeparatorRight(DC, R, AAccent);
    DrawPart(TovRibbonCut::StatusRightSeparator, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawScrollBarBackground(HDC DC, const TRect& R, bool AHorizontal,
                                                          TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawScrollBarBackground(DC, R, AHorizontal, AAccent);
    // The track is cell 0 of the page part that PaintScrollBarElement uses for elements 4 and 5,
    // so the bare track and a page area in its normal state look the same.
    DrawPart(AHorizontal ? TovRibbonCut::ScrollPageHorz : TovRibbonCut::ScrollPageVert, 0, DC, R);
}

// Draws one element of a scroll bar: 1 is the up or left button, 2 the down or right one, 3 the
// thumb, and 4 and 5 the page areas at either side of it. Buttons and thumb get a background and
// then a glyph; the page areas are finished after one part, and another number draws nothing.
void TovCustomRibbonTexturedSkin::PaintScrollBarElement(HDC DC, const TRect& R, bool AHorizontal, int AState,
                                                        int AElement, TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonSkin::PaintScrollBarElement(DC, R, AHorizontal, AState, AElement, AAccent);
    const int cell = ScrollBarCell(AState);
    // Both are set together by cases 1 to 3. The remaining cases return from within the switch, so
    // neither is read without a value.
    TovRibbonCut element, glyph;
    switch (AElement) {
    case 1:
        element = AHorizontal ? TovRibbonCut::ScrollHorzLineUp : TovRibbonCut::ScrollVertLineUp;
        glyph = AHorizontal ? TovRibbonCut::ScrollHorzLineUpGlyph : TovRibbonCut::ScrollVertLineUpGlyph;
        break;
    case 2:
        element = AHorizontal ? TovRibbonCut::ScrollHorzLineDown : TovRibbonCut::ScrollVertLineDown;
        glyph = AHorizontal ? TovRibbonCut::ScrollHorzLineDownGlyph : TovRibbonCut::ScrollVertLineDownGlyph;
        break;
    case 3:
        element = AHorizontal ? TovRibbonCut::ScrollHorzThumb : TovRibbonCut::ScrollVertThumb;
        glyph = AHorizontal ? TovRibbonCut::ScrollHorzThumbGlyph : TovRibbonCut::ScrollVertThumbGlyph;
        break;
    case 4:
    case 5:
        // The page areas follow the state too: a pressed one shows cell 2 where the bare track
        // shows cell 0.
        DrawPart(AHorizontal ? TovRibbonCut::ScrollPageHorz : TovRibbonCut::ScrollPageVert, cell, DC, R);
        return;
    default:
        return;
    }
    DrawPart(element, cell, DC, R);
    // The thumb's glyph has one picture for all states. The arrows get AState itself and not the
    // cell, because DrawScrollArrowGlyph works from the skin state.
    if (AElement == 3)
        DrawCenteredPart(glyph, 0, DC, R);
    else
        DrawScrollArrowGlyph(glyph, DC, R, AState);
}

void TovCustomRibbonTexturedSkin::DrawScrollBarCorner(HDC DC, const TRect& R,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawScrollBarCorner(DC, R, AAccent);
    // The corner between two scroll bars borrows the vertical track's normal cell and so matches
    // it.
    DrawPart(TovRibbonCut::ScrollPageVert, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawArrowDown(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonSkin::DrawArrowDown(DC, R, AState);
    // This arrow follows the state and is given the whole of R, whereas the menu arrows have one
    // picture and are centred.
    DrawStatePart(TovRibbonCut::ArrowDown, DC, AState, R);
}

void TovCustomRibbonTexturedSkin::DrawGalleryFilterBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawGalleryFilterBand(DC, R);
    DrawPart(TovRibbonCut::GalleryFilterBand, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawGalleryGroupHeaderBackground(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawGalleryGroupHeaderBackground(DC, R);
    DrawPart(TovRibbonCut::GalleryGroupHeader, 0, DC, R);
}

void TovCustomRibbonTexturedSkin::DrawRibbonBackgroundTopPart(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawRibbonBackgroundTopPart(DC, R);
    // This band is cut by InitializeQuickAccessToolbarParts, although it is drawn as part of the
    // ribbon's background.
    DrawPart(TovRibbonCut::RibbonTopBand, 0, DC, R);
}

// A case that returns fixes the colour for this skin; one that breaks, like a part without a case,
// hands the question unchanged to the base skin. So cases 67, 68 and the menu text can name a few
// states and leave the rest to the base. TColor values have blue in the high byte: 0x3694F2 is red
// F2, green 94 and blue 36, an orange.
TColor TovCustomRibbonTexturedSkin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    // These colours apply on every screen.
    switch (APart) {
    case ovSkinColorKeyTipText:
        return 0x4C4C4C;
    case ovSkinColorDropDownGalleryBackground:
        return 0xFAFAFA;
    case 67:
        if (AState == ovSkinStateHot) return 0x3694F2;
        if (AState == ovSkinStateChecked) return 0x1048EF;
        // One step of green away from the hot colour, so joining the two tests would change the
        // result.
        if (AState == ovSkinStateCheckedHot) return 0x3695F2;
        break;
    case 68:
        // Here hot and checked share a colour, while part 67 gives each its own.
        if (AState == ovSkinStateHot || AState == ovSkinStateChecked) return 0x94E2FF;
        if (AState == ovSkinStateCheckedHot) return 0x95E3FF;
        break;
    case ovSkinColorGalleryBackground:
    case 451:
        return 0xF5F5F5;
    case ovSkinColorMenuViewBackground:
        return clWhite;
    case 315:
        return 0x646464;
    case ovSkinColorItemText:
        // Apart from the two disabled states, the text is asked for as normal, so hot or pressed
        // text keeps its colour. 10133 has no case in this switch, so the nested call goes on to
        // the base skin instead of coming back here.
        if (AState == ovSkinStateDisabled || AState == ovSkinStateDisabledSelected) return 0x8D8D8D;
        // The colour scheme's text of ribbon groups.
        return GetPartColor(10133, ovSkinStateNormal, AAccent);
    case ovSkinColorMenuText:
        // Only disabled text is fixed here; in other states the menu text is the base skin's.
        if (AState == ovSkinStateDisabled || AState == ovSkinStateDisabledSelected) return 0xA7A7A7;
        break;
    case ovSkinColorMenuDetachCaption:
        return 0xF7F7F7;
    case ovSkinColorExtraPaneBackground:
        return 0xEEEAE9;
    case ovSkinColorMenuSplitLine:
        return 0xBDB6A5;
    case 10140:
        return clBlack;
    default:
        break;
    }
    return TovCustomRibbonSkin::GetPartColor(APart, AState, AAccent);
}
