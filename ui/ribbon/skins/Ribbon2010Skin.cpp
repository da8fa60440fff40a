/*
 * Cuts the skin sheets into numbered parts and paints the 2010 ribbon from them. The Initialize
 * methods fill part slots from a sheet; where Cut is given two names, the first is the 2010 region
 * and the second the slot it fills, so code that looks a part up by its older slot name finds the
 * 2010 picture. The drawing methods then pick a slot and an entry, the entry being worked out from
 * state and, for some elements, accent, which ties each formula to the layout of its cut. Many of
 * them first test LowColors() and hand over to a base class, which draws without these pictures.
 * Sizes, offsets and colours are answered separately and have to agree with what is painted.
 */
#include "ui/ribbon/skins/Ribbon2010Skin.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/platform/GdiPlusImage.h"
#include "ui/painters/office11/Office11Drawing.h"

using ribbon_sheets::CutInfo;
using ribbon_sheets::TovRibbonCut;

// ---- Metrics

void TovCustomRibbon2010Skin::LoadCommonTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONCOMMON2010");
}

// The size is given in plain pixels; no scaling to the screen's density happens here.
TSize TovCustomRibbon2010Skin::GetApplicationButtonSize() {
    return TSize{56, 25};
}

// The top offset follows the button's real height plus one pixel, while the other sides are fixed
// 96 dpi values that get scaled. The height is not scaled again because the bounds passed in are
// already actual pixels. A button 25 high at 96 dpi gives left 2, top 26, right 2, bottom 30.
TRect TovCustomRibbon2010Skin::GetApplicationMenuContentOffset(const TRect& AButtonBounds) {
    return TRect{uiScaleToCurrentDPI(2), uiHeightOfRect(AButtonBounds) + 1, uiScaleToCurrentDPI(2),
                 uiScaleToCurrentDPI(30)};
}

// The four values are left, top, right and bottom. The top is 0, so no border is reserved above
// the caption, and the flag makes no difference.
TRect TovCustomRibbon2010Skin::GetWindowBordersWidth(bool AFlag) {
    return TRect{8, 0, 8, 8};
}

// The indent is the same with or without an application button, just as one left end picture
// serves both cases in InitializeQuickAccessToolbarParts.
int TovCustomRibbon2010Skin::QuickAccessToolbarMarkButtonIndent(bool AHasApplicationButton, bool ABelow) {
    return 8;
}

int TovCustomRibbon2010Skin::QuickAccessToolbarWidthOverride(bool AHasApplicationButton, bool ADrawsOnGlass) {
    return 4;
}

// At 96 dpi, grown with the screen's density as the parts' pictures are.
TRect TovCustomRibbon2010Skin::GetContentOffsets(int APart) {
    // Each rectangle holds four margins, not a position: left, top, right, bottom. At 192 dpi the
    // tab group's 0, 3, 5, 1 becomes 0, 6, 10, 2.
    switch (APart) {
    case ovSkinPartTabGroup:
        return uiGetRectCurrentDPI(TRect{0, 3, 5, 1});
    case ovSkinPartMenuViewBackground:
        return uiGetRectCurrentDPI(TRect{0, 2, 0, 0});
    case ovSkinPartApplicationMenuButton:
        return uiGetRectCurrentDPI(TRect{0, 4, 2, 4});
    case 455:
        // Zero margins stay zero at every density, so scaling the right one alone is enough here.
        return TRect{0, 0, uiScaleToCurrentDPI(4), 0};
    case 459:
        return uiGetRectCurrentDPI(TRect{12, 5, 12, 4});
    case ovSkinPartCollapsedTabGroup:
        return uiGetRectCurrentDPI(TRect{2, 2, 5, 2});
    case ovSkinPartCollapsedTabGroupGlyphBackground:
        return uiGetRectCurrentDPI(TRect{7, 7, 7, 7});
    case ovSkinPartTabGroupInPopup:
        return uiGetRectCurrentDPI(TRect{2, 3, 2, 1});
    default:
        return TovCustomRibbonTexturedSkin::GetContentOffsets(APart);
    }
}

int TovCustomRibbon2010Skin::GetPartSize(int APart) {
    switch (APart) {
    case ovSkinPartTabGroup:
    case ovSkinPartMenuCaptionSeparatorLine:
    case ovSkinPartTabGroupInPopup:
        // A size of 0 reserves no room. For the menu caption separator line this matches
        // DrawMenuCaptionSeparatorLine, which paints nothing; if one of them changes, the other
        // has to follow.
        return 0;
    case ovSkinPartMenuViewSeparator:
        // The separator part's height, which the catalogue fixes (at the screen's density) before the sheets
        // are loaded.
        if (TovSkinnedRect* part = PartOf(TovRibbonCut::MenuViewSeparator, 0)) return part->ImageSize().cy;
        // Reached when the separator has no part yet. A loaded part is asked first so that the
        // layout gets the height of the very picture DrawMenuViewSeparator paints.
        return GeometryAt(CutInfo(TovRibbonCut::MenuViewSeparator), GdiPixelsPerInch()).CellHeight;
    case 10150:
    case 10151:
        return uiScaleToCurrentDPI(2);
    default:
        return TovCustomRibbonTexturedSkin::GetPartSize(APart);
    }
}

// The textured skin's colour is fetched first because it serves twice: as the whole answer in low
// colours and as the fallback for parts and states not handled below. Literals are in TColor
// order, blue-green-red, so 0x5B391E is red 1E, green 39, blue 5B, a dark blue.
TColor TovCustomRibbon2010Skin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    const TColor textured = TovCustomRibbonTexturedSkin::GetPartColor(APart, AState, AAccent);
    if (LowColors()) return textured;
    const bool disabled = AState == ovSkinStateDisabled || AState == ovSkinStateDisabledSelected;
    constexpr TColor Text = 0x5B391E;
    switch (APart) {
    case ovSkinColorEditButtonFrame:
        // The edit button's frame borrows the edit's own colours. At rest or disabled it takes the
        // background colour and so blends in with the edit. The lookups go through the virtual
        // GetPartColor, so a scheme that overrides the edit colours changes this frame too.
        if (AState == ovSkinStateNormal || disabled)
            return GetPartColor(ovSkinColorEditBackground, 0, AAccent);
        // Red F0, green CC, blue 54: a gold frame under the mouse. The pressed and dropped-down
        // states below use the darker C2, 88, 38.
        if (AState == ovSkinStateHot) return 0x54CCF0;
        if (AState == ovSkinStateHighlighted)
            return GetPartColor(ovSkinColorEditFrame, ovSkinStateHighlighted, AAccent);
        if (AState == ovSkinStatePressed || AState == ovSkinStateDroppedDown) return 0x3888C2;
        return textured;
    case ovSkinColorDateNavigatorHeader:
    case ovSkinColorMenuCaptionSeparator:
        return 0xF5F2F0;
    case ovSkinColorInRibbonGalleryBorder:
        return GetPartColor(ovSkinColorEditFrame, ovSkinStateNormal, AAccent);
    case ovSkinColorDropDownGalleryBackground:
    case ovSkinColorGalleryBackground:
    case 10139:
        return clWhite;
    case 10581:
        // The application button wears the accent: light text on it, dark text on the light yellow one.
        return AAccent == rcsaYellow ? clBlack : clWhite;
    case 261:
        return disabled ? TColor(0xAAA6A5) : clBlack;
    case 271:
        if (disabled) return 0xAAA6A5;
        // Lit menu view tabs carry light text, but dark text on the yellow accent.
        if (AState == ovSkinStatePressed || AState == ovSkinStateChecked || AState == ovSkinStateCheckedHot)
            return AAccent == rcsaYellow ? clBlack : clWhite;
        return clBlack;
    case ovSkinColorMenuText:
        // The disabled colour stays the textured skin's; the dark blue is for entries that can be
        // used.
        return disabled ? textured : Text;
    case ovSkinColorExtraPaneBackground:
        return GetPartColor(ovSkinColorEditBackground, ovSkinStateNormal, AAccent);
    case ovSkinColorFormCaptionTextActive:
    case ovSkinColorFormCaptionTextInactive:
    case ovSkinColorTabText:
    case 10133:
    case 10134:
    case 10140:
        return Text;
    case 10138:
        return AState == ovSkinStateDisabled ? GetPartColor(ovSkinColorItemText, ovSkinStateDisabled, AAccent)
                                             : Text;
    case 10141:
        return 0x808080;
    default:
        return textured;
    }
}

// ---- Initialisation

void TovCustomRibbon2010Skin::InitializeCommonParts(GpImage* ASheet) {
    // The two extra steps are virtual, so a derived skin can replace the accent buttons or the
    // menu view parts without repeating the rest of the common set.
    TovCustomRibbonTexturedSkin::InitializeCommonParts(ASheet);
    InitializeApplicationButtonAccentParts(ASheet);
    InitializeMenuViewParts(ASheet);
}

void TovCustomRibbon2010Skin::InitializeApplicationButtonAccentParts(GpImage* ASheet) {
    // The entries are read back by DrawApplicationButton as three states per accent, so the cut
    // has to list them accent by accent in that order.
    Cut(ASheet, TovRibbonCut::ApplicationButton2010, TovRibbonCut::ApplicationButton);
}

// The layout of these cuts is fixed by the drawing methods: the line has one entry per accent, the
// tab four, the item two, and the separator a single entry shared by all accents.
void TovCustomRibbon2010Skin::InitializeMenuViewParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::MenuViewLine);
    Cut(ASheet, TovRibbonCut::MenuViewTab);
    Cut(ASheet, TovRibbonCut::MenuViewItem);
    Cut(ASheet, TovRibbonCut::MenuViewSeparator);
}

// The separators and, through the last call, the menu view's navigation pane and tab glyph come
// from the colour sheet. They therefore vary with the scheme, while the accent parts cut in
// InitializeCommonParts vary with the accent.
void TovCustomRibbon2010Skin::InitializeColorParts(GpImage* ASheet) {
    TovCustomRibbonTexturedSkin::InitializeColorParts(ASheet);
    Cut(ASheet, TovRibbonCut::SeparatorVert);
    Cut(ASheet, TovRibbonCut::SeparatorHorz);
    InitializeMenuViewColorParts(ASheet);
}

void TovCustomRibbon2010Skin::InitializeMenuViewColorParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::MenuViewNavigation);
    Cut(ASheet, TovRibbonCut::MenuViewTabGlyph);
}

// The form's frame and icons are cut from the same sheet as the toolbar, so they are set up from
// here as well.
void TovCustomRibbon2010Skin::InitializeQuickAccessToolbarParts(GpImage* ASheet) {
    InitializeFormFrameParts(ASheet);
    InitializeFormIconParts(ASheet);
    // The toolbar below the ribbon keeps its part: without it a toolbar below would draw nothing.
    Cut(ASheet, TovRibbonCut::QatBelow);
    // One left end and one body serve the active and the inactive form, with and without an application
    // button.
    Cut(ASheet, TovRibbonCut::QatEnd2010, TovRibbonCut::QatEndWithButton);
    // Entry 0 has to be cut before it is shared, since the other three combinations point at it.
    // Without these shares a lookup for the other form state or for a form without an application
    // button would find no part.
    SharePart(TovRibbonCut::QatEndWithButton, 1, TovRibbonCut::QatEndWithButton, 0);
    SharePart(TovRibbonCut::QatEnd, 0, TovRibbonCut::QatEndWithButton, 0);
    SharePart(TovRibbonCut::QatEnd, 1, TovRibbonCut::QatEndWithButton, 0);
    Cut(ASheet, TovRibbonCut::QatBody2010, TovRibbonCut::QatBody);
    SharePart(TovRibbonCut::QatBody, 1, TovRibbonCut::QatBody, 0);
    Cut(ASheet, TovRibbonCut::RibbonTopBand);
}

// Besides the separator this step also cuts the tabs and the context tabs, so an override that
// replaces it has to provide those slots too.
void TovCustomRibbon2010Skin::InitializeTabSeparator(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::TabSeparator2010, TovRibbonCut::TabSeparator);
    Cut(ASheet, TovRibbonCut::Tab);
    Cut(ASheet, TovRibbonCut::ContextTab2010, TovRibbonCut::ContextTab);
}

// Nothing is cut at this step, because the ApplicationButton slot is filled per accent by
// InitializeApplicationButtonAccentParts.
void TovCustomRibbon2010Skin::InitializeApplicationButtonParts(GpImage* ASheet) {}

void TovCustomRibbon2010Skin::InitializeCollapsedTabGroupParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::CollapsedGroup2010, TovRibbonCut::CollapsedGroup);
    Cut(ASheet, TovRibbonCut::CollapsedGroupGlyph2010, TovRibbonCut::CollapsedGroupGlyph);
}

// The two Layer cuts are the neutral pictures that DrawColorizedPart tints with the context's
// colour; ContextCaption and the context tab cut in InitializeTabSeparator are then drawn over
// them untinted.
void TovCustomRibbon2010Skin::InitializeContextParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::ContextCaption);
    Cut(ASheet, TovRibbonCut::ContextCaptionLayer);
    Cut(ASheet, TovRibbonCut::ContextTabLayer);
    Cut(ASheet, TovRibbonCut::ContextTabSeparators2010, TovRibbonCut::ContextTabSeparators);
    Cut(ASheet, TovRibbonCut::ContextGroupsArea2010, TovRibbonCut::ContextGroupsArea);
}

// The drawing methods expect certain entry counts here: three lit backgrounds for the close
// button, two entries for each minimize glyph and four for each MDI glyph.
void TovCustomRibbon2010Skin::InitializeFormIconParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::CaptionGlyphs2010, TovRibbonCut::CaptionGlyphs);
    Cut(ASheet, TovRibbonCut::CaptionButton2010, TovRibbonCut::CaptionButton);
    Cut(ASheet, TovRibbonCut::CloseButton);
    Cut(ASheet, TovRibbonCut::MinimizeCollapseGlyph);
    Cut(ASheet, TovRibbonCut::MinimizeExpandGlyph);
    Cut(ASheet, TovRibbonCut::MinimizePinGlyph);
    Cut(ASheet, TovRibbonCut::MdiMinimizeGlyph);
    Cut(ASheet, TovRibbonCut::MdiRestoreGlyph);
    Cut(ASheet, TovRibbonCut::MdiCloseGlyph);
}

void TovCustomRibbon2010Skin::InitializeFormFrameParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::FormCaption);
    Cut(ASheet, TovRibbonCut::FormCaptionMaximized);
    Cut(ASheet, TovRibbonCut::FormCaptionLeft2010, TovRibbonCut::FormCaptionLeft);
    Cut(ASheet, TovRibbonCut::FormCaptionRight2010, TovRibbonCut::FormCaptionRight);
    Cut(ASheet, TovRibbonCut::FormBorderLeft2010, TovRibbonCut::FormBorderLeft);
    Cut(ASheet, TovRibbonCut::FormBorderRight2010, TovRibbonCut::FormBorderRight);
    Cut(ASheet, TovRibbonCut::FormBottomThin2010, TovRibbonCut::FormBottomThin);
    Cut(ASheet, TovRibbonCut::FormBottomRounded2010, TovRibbonCut::FormBottomRounded);
    Cut(ASheet, TovRibbonCut::FormBottomSquare2010, TovRibbonCut::FormBottomSquare);
}

void TovCustomRibbon2010Skin::InitializeGalleryButtonGlyphParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::GalleryUpGlyph2010, TovRibbonCut::GalleryUpGlyph);
    Cut(ASheet, TovRibbonCut::GalleryDownGlyph2010, TovRibbonCut::GalleryDownGlyph);
    Cut(ASheet, TovRibbonCut::GalleryDropDownGlyph2010, TovRibbonCut::GalleryDropDownGlyph);
}

void TovCustomRibbon2010Skin::InitializeTabGroupParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::TabGroupBody2010, TovRibbonCut::TabGroupBody);
    Cut(ASheet, TovRibbonCut::TabGroupCaption2010, TovRibbonCut::TabGroupCaption);
    Cut(ASheet, TovRibbonCut::SmallStateGlyph);
    // The groups area with the toolbar above, below, and in a popup.
    Cut(ASheet, TovRibbonCut::GroupsArea2010, TovRibbonCut::GroupsArea);
    // The popup has a region of its own but is looked up as entry 2 of GroupsArea, so it is cut
    // first and then shared into that place.
    Cut(ASheet, TovRibbonCut::GroupsAreaPopup);
    SharePart(TovRibbonCut::GroupsArea, 2, TovRibbonCut::GroupsAreaPopup, 0);
    Cut(ASheet, TovRibbonCut::TabOverlay);
}

void TovCustomRibbon2010Skin::InitializeStatusBarParts(GpImage* ASheet) {
    // One separator serves the panels, the grip and the plain panels.
    Cut(ASheet, TovRibbonCut::StatusSeparator2010, TovRibbonCut::StatusPanelSeparator);
    // The shares depend on the cut above having filled entry 0 of StatusPanelSeparator.
    SharePart(TovRibbonCut::StatusPanelSeparatorPlain, 0, TovRibbonCut::StatusPanelSeparator, 0);
    SharePart(TovRibbonCut::StatusGripSeparator, 0, TovRibbonCut::StatusPanelSeparator, 0);
    Cut(ASheet, TovRibbonCut::StatusToolbarSeparator2010, TovRibbonCut::StatusToolbarSeparator);
    Cut(ASheet, TovRibbonCut::StatusRightSeparator2010, TovRibbonCut::StatusRightSeparator);
    Cut(ASheet, TovRibbonCut::StatusBorderLeft2010, TovRibbonCut::StatusBorderLeft);
    Cut(ASheet, TovRibbonCut::StatusBorderRight2010, TovRibbonCut::StatusBorderRight);
    Cut(ASheet, TovRibbonCut::StatusPlainBorderLeft2010, TovRibbonCut::StatusPlainBorderLeft);
    Cut(ASheet, TovRibbonCut::StatusPlainBorderRight2010, TovRibbonCut::StatusPlainBorderRight);
}

// ---- Drawing

void TovCustomRibbon2010Skin::DrawColorizedPart(TovRibbonCut ASlot, int AEntry, HDC DC, TColor AColor,
                                                const TRect& R) {
    TovSkinnedRect* part = PartOf(ASlot, AEntry);
    if (part == nullptr || uiIsRectEmpty(R)) return;
    // The layer is as large as R but starts at 0,0, so the part is drawn at the origin and R is
    // used again only when blending. For R 10,20,110,50 the layer is 100 by 30 and the part fills
    // 0,0,100,30.
    std::unique_ptr<TBitmap> layer = uiCreateBitmapOfRect(R);
    part->Draw(layer->Canvas()->Handle(), uiRectOfSize(uiSizeOfRect(R)), 255);
    // The tint is applied on the separate layer so that it colours the part alone and not the
    // pixels already on the DC.
    uiColorizeBitmap(layer.get(), AColor);
    uiAlphaBlendBitmap(DC, layer.get(), R, 255, false, uiRectOfSize(uiSizeOfRect(R)));
}

void TovCustomRibbon2010Skin::DrawApplicationButton(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    // Low colours go straight to TovCustomRibbonSkin, past the textured skin's own version.
    if (LowColors()) return TovCustomRibbonSkin::DrawApplicationButton(DC, R, AState, AAccent);
    // Accent 2 in state 1 gives entry 3 * 2 + 1 = 7. The state has to be 0, 1 or 2; a 3 would land
    // on the first entry of the next accent.
    DrawPart(TovRibbonCut::ApplicationButton, 3 * int(AAccent) + AState, DC, R);
}

void TovCustomRibbon2010Skin::DrawApplicationMenuBackground(HDC DC, const TRect& R, const TRect& ABounds,
                                                            TovRibbonColorSchemeAccent AAccent) {
    // The header and footer fill the space between the outer border and the contents, and b1 is
    // the content area one pixel taller at top and bottom. With R 0,0,300,400 and contents
    // 2,30,298,370, b1 is 2,29,298,371, the header 2,2,298,29 and the footer 2,371,298,398.
    const TRect inner = uiGrowRect(R, -2, -2);
    const TRect b1{ABounds.left, ABounds.top - 1, ABounds.right, ABounds.bottom + 1};
    const TRect header{inner.left, inner.top, inner.right, b1.top};
    const TRect footer{inner.left, b1.bottom, inner.right, inner.bottom};
    if (LowColors()) {
        FillRectWithColor(DC, header, clMenu);
        FillRectWithColor(DC, footer, clMenu);
        DrawRibbonFrame(DC, R, clMenu, 1, rfsAll, clBlack);
    } else {
        DrawPart(TovRibbonCut::ApplicationMenuHeader, 0, DC, header);
        DrawPart(TovRibbonCut::ApplicationMenuFooter, 0, DC, footer);
        DrawPart(TovRibbonCut::ApplicationMenuBorder, 0, DC, R);
    }
    // The scheme returns its three menu colours together; this style uses just the outer border,
    // for a single line around the contents.
    TColor innerBorder, outerBorder, sideFill;
    GetApplicationMenuColors(innerBorder, outerBorder, sideFill);
    DrawRibbonFrame(DC, b1, clNone, 1, rfsAll, outerBorder);
}

// This method and the next two pass group members on to the plain button drawing, so a change to
// plain buttons shows in groups as well.
void TovCustomRibbon2010Skin::DrawButtonGroupButton(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2010Skin::DrawButtonGroupButtonDropDown(HDC DC, const TRect& R, int AState,
                                                            TovRibbonColorSchemeAccent AAccent) {
    DrawButtonDropDown(DC, R, AState, AAccent);
}

void TovCustomRibbon2010Skin::DrawButtonGroupButtonMainPart(HDC DC, const TRect& R, int AState,
                                                            TovRibbonColorSchemeAccent AAccent) {
    DrawButtonMainPart(DC, R, AState, AAccent);
}

void TovCustomRibbon2010Skin::DrawFormBorderIcon(HDC DC, const TRect& R, int AIcon, int AState,
                                                 TovRibbonColorSchemeAccent AAccent) {
    if (LowColors() || AIcon != 3)
        return TovCustomRibbonTexturedSkin::DrawFormBorderIcon(DC, R, AIcon, AState, AAccent);
    // The close button lights up in a colour of its own.
    const int background = AState == 1 ? 0 : AState == 2 ? 1 : AState == 4 ? 2 : -1;
    // States 1, 2 and 4 light backgrounds 0, 1 and 2; in other states the glyph stands alone. The
    // glyph is drawn afterwards so that it lies on top of the background.
    if (background >= 0) DrawPart(TovRibbonCut::CloseButton, background, DC, R);
    DrawAlignedGlyph(DC, R, 2, clDefault, AState, AIcon);
}

void TovCustomRibbon2010Skin::DrawFormCaption(HDC DC, const TRect& R, const TovRibbonSkinPaintData& AData) {
    // The caption goes first, because the edge line is painted over its bottom row.
    TovCustomRibbonTexturedSkin::DrawFormCaption(DC, R, AData);
    // With no ribbon below it the caption ends in the scheme's edge line.
    const bool nothingBelow = AData.RibbonHidden || AData.RibbonHeight == AData.CaptionHeight;
    // A minimized form gets no line, and an empty R is left out because the strip is computed from
    // its bottom: an R ending at 30 gives the row from 29 to 30. DrawFormCaptionBottomLine is
    // empty in this class, so the line appears once a scheme overrides it.
    if (nothingBelow && AData.FormData.WindowState != ovRibbonFormMinimized && !uiIsRectEmpty(R))
        DrawFormCaptionBottomLine(DC, TRect{R.left, R.bottom - 1, R.right, R.bottom});
}

void TovCustomRibbon2010Skin::DrawItemSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    // Both colours are fixed and no sheet is involved, so this line looks the same in low colours:
    // light blue (red CF, green DB, blue EB) beside white.
    DrawEtchedLine(DC, R, 0xEBDBCF, clWhite, AHorizontal);
}

void TovCustomRibbon2010Skin::DrawMDIButtonGlyph(HDC DC, const TRect& R, int AButton, int AState) {
    static constexpr TovRibbonCut Strips[] = {TovRibbonCut::MdiMinimizeGlyph, TovRibbonCut::MdiRestoreGlyph,
                                              TovRibbonCut::MdiCloseGlyph};
    // States 0 and 1 share row 0, then 2 gives row 1, 3 gives row 2, and 4 or above stays on row
    // 3.
    const int row = AState <= 1 ? 0 : std::min(AState - 1, 3);
    // A button number outside 0 to 2 is pulled to the nearest glyph, so 5 draws the close glyph.
    TovSkinnedRect* part = PartOf(Strips[std::clamp(AButton, 0, 2)], row);
    if (part != nullptr) part->Draw(DC, uiCentreSizeIn(R, part->ImageSize()), 255);
}

void TovCustomRibbon2010Skin::DrawMinimizeButtonGlyph(HDC DC, const TRect& R, int AGlyphKind, int AState,
                                                      TovRibbonColorSchemeAccent AAccent) {
    static constexpr TovRibbonCut Pairs[] = {TovRibbonCut::MinimizeCollapseGlyph,
                                             TovRibbonCut::MinimizeExpandGlyph,
                                             TovRibbonCut::MinimizePinGlyph};
    // Unlike the MDI glyphs, an unknown kind draws nothing here.
    if (AGlyphKind < 0 || AGlyphKind > 2) return;
    // State 4 selects the second picture of the pair; all other states share the first.
    TovSkinnedRect* part = PartOf(Pairs[AGlyphKind], AState == 4 ? 1 : 0);
    if (part != nullptr) part->Draw(DC, uiCentreSizeIn(R, part->ImageSize()), 255);
}

void TovCustomRibbon2010Skin::DrawMenuViewBackground(HDC DC, const TRect& R,
                                                     TovRibbonColorSchemeAccent AAccent) {
    // The background comes first and the accent's line is laid over its top two pixels. The
    // minimum keeps the line inside R when R is lower than that: from 10 to 11 the line is one
    // pixel high.
    TovCustomRibbonSkin::DrawMenuViewBackground(DC, R, AAccent);
    DrawPart(TovRibbonCut::MenuViewLine, int(AAccent), DC,
             TRect{R.left, R.top, R.right, std::min(R.bottom, R.top + 2)});
}

void TovCustomRibbon2010Skin::DrawMenuViewNavigationBackground(HDC DC, const TRect& R,
                                                               TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuViewNavigationBackground(DC, R, AAccent);
    DrawPart(TovRibbonCut::MenuViewNavigation, 0, DC, R);
}

void TovCustomRibbon2010Skin::DrawMenuViewItem(HDC DC, const TRect& R, int AState,
                                               TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuViewItem(DC, R, AState, AAccent);
    // There are two rows per accent, so accent 1 with a disabled selected item reads entry 2 * 1 +
    // 1 = 3. States outside these leave the background as it is.
    int row;
    if (AState == ovSkinStateHot || AState == ovSkinStateHighlighted || AState == ovSkinStatePressed)
        row = 0;
    else if (AState == ovSkinStateDisabledSelected)
        row = 1;
    else
        return;
    DrawPart(TovRibbonCut::MenuViewItem, 2 * int(AAccent) + row, DC, R);
}

void TovCustomRibbon2010Skin::DrawMenuViewTab(HDC DC, const TRect& R, int AState,
                                              TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuViewTab(DC, R, AState, AAccent);
    // The states fall into four rows per accent: lit, selected, selected and lit, and selected but
    // disabled. A tab in another state is not painted, and its background shows.
    int row;
    switch (AState) {
    case ovSkinStateHot:
    case ovSkinStateHighlighted:
        row = 0;
        break;
    case ovSkinStatePressed:
    case ovSkinStateChecked:
        row = 1;
        break;
    case ovSkinStateCheckedHot:
        row = 2;
        break;
    case ovSkinStateDisabledSelected:
        row = 3;
        break;
    default:
        return;
    }
    // Accent 1 with a checked hot tab reads entry 4 * 1 + 2 = 6.
    DrawPart(TovRibbonCut::MenuViewTab, 4 * int(AAccent) + row, DC, R);
    // The selected tab points at its page with a glyph at its right edge.
    if (row == 1 || row == 2)
        if (TovSkinnedRect* glyph = PartOf(TovRibbonCut::MenuViewTabGlyph, 0)) {
            // The glyph keeps its own size, centred vertically and flush with the right edge: 8
            // wide in a tab ending at 132, it covers 124 to 132. It is drawn after the tab, which
            // would otherwise cover it.
            const TSize size = glyph->ImageSize();
            glyph->Draw(DC, uiPlaceRectRightWidth(uiCentreRectVert(R, size.cy), R.right, size.cx), 255);
        }
}

void TovCustomRibbon2010Skin::DrawMenuViewSeparator(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    DrawPart(TovRibbonCut::MenuViewSeparator, 0, DC, R);
}

void TovCustomRibbon2010Skin::DrawTabGroupBackground(HDC DC, const TRect& R, bool AInPopup, int AState) {
    // Inside a popup the group's background is painted in low colours only; otherwise what is
    // already on the DC stays visible. DrawTabGroupHeaderBackground makes the same test, so the
    // body and caption of a group agree.
    if (AInPopup && !LowColors()) return;
    TovCustomRibbonTexturedSkin::DrawTabGroupBackground(DC, R, AInPopup, AState);
}

void TovCustomRibbon2010Skin::DrawTabGroupHeaderBackground(HDC DC, const TRect& R, bool AInPopup,
                                                           int AState) {
    if (AInPopup && !LowColors()) return;
    TovCustomRibbonTexturedSkin::DrawTabGroupHeaderBackground(DC, R, AInPopup, AState);
}

void TovCustomRibbon2010Skin::SetCaptionAreaFontColor(TFont* AFont, bool AOnGlass, TColor AColor,
                                                      TovRibbonColorSchemeAccent AAccent) {
    // The test comes before the base call as well, so a missing font is simply ignored.
    if (AFont == nullptr) return;
    TovCustomRibbonTexturedSkin::SetCaptionAreaFontColor(AFont, AOnGlass, AColor, AAccent);
    // Bold is added to the styles the font already has, so an italic font stays italic.
    TFontStyles style = AFont->Style();
    style.Include(fsBold);
    AFont->SetStyle(style);
}

void TovCustomRibbon2010Skin::DrawContextBackground(HDC DC, const TRect& R, TColor AColor) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawContextBackground(DC, R, AColor);
    // The picture reaches one pixel below R, which DrawContextBackgroundGlass relies on. The
    // tinted layer goes down first and the untinted picture over it; the other way round the tint
    // would cover the picture.
    const TRect r{R.left, R.top, R.right, R.bottom + 1};
    DrawColorizedPart(TovRibbonCut::ContextCaptionLayer, 0, DC, AColor, r);
    DrawPart(TovRibbonCut::ContextCaption, 0, DC, r);
}

void TovCustomRibbon2010Skin::DrawContextBackgroundGlass(HDC DC, const TRect& R, TColor AColor) {
    // The shift moves the background up one pixel, and the extra pixel added by
    // DrawContextBackground fills the gap this leaves at the bottom. For R from 0 to 30 the
    // picture spans -1 to 30, and the clip cuts off the row above R. Saving and restoring the DC
    // keeps that clip from affecting later drawing.
    const int saved = SaveDC(DC);
    IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
    DrawContextBackground(DC, uiShiftRectVert(R, -1), AColor);
    RestoreDC(DC, saved);
}

void TovCustomRibbon2010Skin::DrawContextTab(HDC DC, const TRect& R, TColor AColor, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawContextTab(DC, R, AColor, AState, AAccent);
    // There are five entries, one per state, and the tinted layer and the picture over it use the
    // same index. Other states draw nothing.
    if (AState < 0 || AState > 4) return;
    DrawColorizedPart(TovRibbonCut::ContextTabLayer, AState, DC, AColor, R);
    DrawPart(TovRibbonCut::ContextTab, AState, DC, R);
}

void TovCustomRibbon2010Skin::DrawContextTabGroupsArea(HDC DC, const TRect& R, TColor AColor,
                                                       bool AQuickAccessToolbarBelow, bool AInPopup) {
    // In a popup the context's colour is dropped and the ordinary groups area is drawn.
    if (AInPopup) return DrawTabGroupsArea(DC, R, AQuickAccessToolbarBelow, AInPopup);
    TovCustomRibbonTexturedSkin::DrawContextTabGroupsArea(DC, R, AColor, AQuickAccessToolbarBelow, AInPopup);
}

void TovCustomRibbon2010Skin::DrawQuickAccessToolbar(HDC DC, const TRect& R, bool ABelow, bool ANonClient,
                                                     bool AHasApplicationButton, bool AIsActive,
                                                     bool ANotOnGlass) {
    // The base is told there is no application button and that the toolbar is off glass exactly
    // when it lies below the ribbon; the caller's own values for these two are not used. This fits
    // the shared end and body pictures, which do not differ by button.
    TovCustomRibbonTexturedSkin::DrawQuickAccessToolbar(DC, R, ABelow, ANonClient, false, AIsActive, ABelow);
}

void TovCustomRibbon2010Skin::DrawSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawSeparator(DC, R, AHorizontal);
    TovSkinnedRect* part = PartOf(AHorizontal ? TovRibbonCut::SeparatorHorz : TovRibbonCut::SeparatorVert, 0);
    if (part == nullptr) return;
    // The picture keeps its own thickness and is centred across R while running along its full
    // length. A horizontal separator 2 high in an R 20 high takes rows 9 to 11.
    const TSize size = part->ImageSize();
    part->Draw(DC, AHorizontal ? uiCentreRectVert(R, size.cy) : uiCentreRectHorz(R, size.cx), 255);
}

void TovCustomRibbon2010Skin::DrawTabsAreaOverlay(HDC DC, const TRect& R, bool AFlag) {
    // The overlay stops one pixel short of R's bottom, leaving that last row as already painted.
    if (AFlag) DrawPart(TovRibbonCut::TabOverlay, 0, DC, TRect{R.left, R.top, R.right, R.bottom - 1});
}

// Painting nothing here goes with the size of 0 that GetPartSize reports for this line.
void TovCustomRibbon2010Skin::DrawMenuCaptionSeparatorLine(HDC DC, const TRect& R) {}
