/*
 * Paints the flat 2013 look of the ribbon, its window frame, menus and scroll bars. Most
 * operations fill rectangles or draw one-pixel frames, taking their colours from the scheme's
 * background, content and line colours and from the accent's base, hot and pressed tones. Glyphs
 * are different: they are cut from the skin sheets when the parts are initialized, then looked up
 * and often recoloured while drawing. On a low-colour screen most operations hand over to a named
 * ancestor's version before doing anything else. Text colours are chosen in GetPartColor against
 * the fills painted further down, so the two have to be changed together.
 */
#include "ui/ribbon/skins/Ribbon2013Skin.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/platform/GdiPlusDrawing.h"
#include "ui/painters/office11/Office11Drawing.h"

using ribbon_sheets::TovRibbonCut;

// Indexed directly by the accent's enumerator, so the rows must stay in the enumeration's order.
// An accent added without a row would get zeros, which is black. Values are 0xBBGGRR: the blue
// row's 0x9A572B is red 2B, green 57, blue 9A.
const TovRibbon2013AccentColors ovRibbon2013AccentColors[ovRibbonAccentCount] = {
    {0x3EA5EA, 0x9CD0F4, 0xC8E3FD}, // yellow
    {0x9A572B, 0xE2BCA2, 0xF2E1D5}, // blue
    {0x395E1A, 0xA0BF86, 0xE0F0D3}, // green, dark enough for white text also when lit
    {0x1E38A7, 0x9CB9F4, 0xDDE5FD}, // orange, likewise
    {0x7B3880, 0xDEBFE0, 0xEEDAF0}, // purple
};

namespace {

TColor Lighter(TColor AColor, double ADelta) {
    return TovColorHelper::ChangeLightness(AColor, ADelta);
}

// The check for an empty rectangle lets callers pass strips they have computed without testing
// them, such as a menu header of no height.
void Fill(HDC DC, const TRect& R, TColor AColor) {
    if (!uiIsRectEmpty(R)) FillRectWithColor(DC, R, AColor);
}

// The alpha goes up to 255, which is opaque. The context colours use 200 to lay a white wash over
// a fill, letting 55/255 of the colour through.
void GpFill(HDC DC, const TRect& R, TColor AColor, std::uint8_t AAlpha = 255) {
    if (!uiIsRectEmpty(R)) ovGpFillRect(DC, R, AColor, AAlpha);
}

// A glyph part at its own size centred in R, recoloured (clDefault: as it is).
void DrawGlyphPart(TovSkinnedRect* APart, HDC DC, const TRect& R, TColor AColor) {
    // A part that was not cut is skipped quietly. The picture keeps its own size, so R decides
    // just where the glyph sits and does not stretch it.
    if (APart != nullptr) APart->DrawWithColor(DC, uiCentreSizeIn(R, APart->ImageSize()), 255, AColor);
}

// The glyph colour state of a form or minimize button state: normal, hot, pressed, and normal for inactive.
constexpr int FormButtonGlyphState[] = {0, 2, 4, 0, 2};
// Read by DrawMinimizeButtonGlyph and ordered differently from the table above: here hot is entry
// 2 and pressed entry 3. Entries 0, 1 and 4 give states for which GetGlyphColor answers its plain
// grey.
constexpr int MinimizeButtonGlyphState[] = {0, 0, 2, 4, 1};

} // namespace

// Draws the glyph from solid rectangles instead of a picture, so any colour can be used without
// recolouring. In a 15 x 15 rectangle at 0,0 the 7 x 7 cell starts at 4,4. The right and bottom of
// each rectangle are exclusive, so {x, y, x + 6, y + 1} is a line six pixels long and one high.
void DrawRibbon2013LauncherGlyph(HDC DC, const TRect& R, TColor AColor) {
    const TRect cell = uiCentreRectIn(R, 7, 7);
    const int x = cell.left, y = cell.top;
    // The left and top lines of a 6 x 6 square at the cell's top left.
    FillRectWithColor(DC, TRect{x, y, x + 6, y + 1}, AColor);
    FillRectWithColor(DC, TRect{x, y, x + 1, y + 6}, AColor);
    // The right and bottom lines of a 4 x 4 square at its bottom right, the pixel at that square's top left
    // and the 2 x 2 square inside it.
    FillRectWithColor(DC, TRect{x + 6, y + 3, x + 7, y + 7}, AColor);
    // This line and the one before share the corner pixel at x + 6, y + 6. Both use the same solid
    // colour, so their order does not matter.
    FillRectWithColor(DC, TRect{x + 3, y + 6, x + 7, y + 7}, AColor);
    FillRectWithColor(DC, TRect{x + 3, y + 3, x + 4, y + 4}, AColor);
    FillRectWithColor(DC, TRect{x + 4, y + 4, x + 6, y + 6}, AColor);
}

// ---- Sheets and metrics

void TovCustomRibbon2013Skin::LoadCommonTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONCOMMON2013");
}

// The sheet does not depend on the accent; accent tones are worked out in code while drawing.
void TovCustomRibbon2013Skin::LoadColorTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONALL2013");
}

// Does not call the 2010 skin's version, so each caption, MDI and minimize part that this style
// draws has to be cut here. A glyph missing from this list would not be found by the drawing
// methods.
void TovCustomRibbon2013Skin::InitializeFormIconParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::CaptionGlyphs2013, TovRibbonCut::CaptionGlyphs);
    Cut(ASheet, TovRibbonCut::CaptionButton2010, TovRibbonCut::CaptionButton);
    Cut(ASheet, TovRibbonCut::CloseButton);
    Cut(ASheet, TovRibbonCut::MinimizeCollapseGlyph);
    Cut(ASheet, TovRibbonCut::MinimizeExpandGlyph);
    Cut(ASheet, TovRibbonCut::MinimizePinGlyph);
    Cut(ASheet, TovRibbonCut::MdiMinimizeGlyph2013, TovRibbonCut::MdiMinimizeGlyph);
    Cut(ASheet, TovRibbonCut::MdiRestoreGlyph2013, TovRibbonCut::MdiRestoreGlyph);
    Cut(ASheet, TovRibbonCut::MdiCloseGlyph2013, TovRibbonCut::MdiCloseGlyph);
}

void TovCustomRibbon2013Skin::InitializeMenuViewParts(GpImage* ASheet) {
    TovCustomRibbon2010Skin::InitializeMenuViewParts(ASheet);
    // Added after the inherited parts. DrawMenuViewButton expects two pictures in this cut: 0 is
    // the arrow and 1 the circle.
    Cut(ASheet, TovRibbonCut::MenuViewButton);
}

// The top is 0 because DrawFormCaption draws the top border line inside the caption itself. A
// width here would add a second line above it. The flag makes no difference.
TRect TovCustomRibbon2013Skin::GetWindowBordersWidth(bool AFlag) {
    return TRect{1, 0, 1, 1};
}

bool TovCustomRibbon2013Skin::UseFlatWindowBorders() {
    return true;
}

bool TovCustomRibbon2013Skin::UseRoundedWindowCorners() {
    return false;
}

// At 96 dpi, grown with the screen's density as the parts' pictures are.
TRect TovCustomRibbon2013Skin::GetContentOffsets(int APart) {
    // Each rectangle reads left, top, right, bottom. At 144 dpi the navigation's top offset of 18
    // becomes 27. Parts without a case keep the 2010 skin's offsets.
    switch (APart) {
    case ovSkinPartTabGroup:
        return uiGetRectCurrentDPI(TRect{2, 2, 2, 2});
    case ovSkinPartMenuViewBackground:
        return TRect{};
    case ovSkinPartMenuViewNavigation:
        return uiGetRectCurrentDPI(TRect{0, 18, 0, 0});
    case ovSkinPartMenuViewItem:
        return uiGetRectCurrentDPI(TRect{16, 0, 0, 0});
    case ovSkinPartMenuViewTab:
        return uiGetRectCurrentDPI(TRect{21, 11, 11, 11});
    case 1010:
    case 1011:
        return uiGetRectCurrentDPI(TRect{2, 2, 2, 3});
    default:
        return TovCustomRibbon2010Skin::GetContentOffsets(APart);
    }
}

// A size of 0 leaves the first three parts no room, so the halves of a split button in a group
// meet directly. Other parts fall through to the 2010 skin, among them 1013, which DrawContextTab
// subtracts from a tab's height.
int TovCustomRibbon2013Skin::GetPartSize(int APart) {
    switch (APart) {
    case 254:
    case ovSkinPartButtonGroupSplitButtonSeparator:
    case 10191:
        return 0;
    case ovSkinPartMenuViewItem:
    case ovSkinPartMenuViewTab:
        return uiScaleToCurrentDPI(38);
    case ovSkinPartMenuViewSeparator:
        return uiScaleToCurrentDPI(23);
    case ovSkinPartMenuViewButton:
        return uiScaleToCurrentDPI(35);
    default:
        return TovCustomRibbon2010Skin::GetPartSize(APart);
    }
}

// ---- The scheme's colours

TColor TovCustomRibbon2013Skin::GetTabsAreaBackgroundColor(int AApplicationMenuState) {
    // Both the caption and the tab row take their fill from here, so they turn white together in
    // state 3 and show no seam between them.
    return AApplicationMenuState == 3 ? clWhite : GetBackgroundColor();
}

TColor TovCustomRibbon2013Skin::GetFormBackgroundColor1() {
    return GetBackgroundColor();
}

TColor TovCustomRibbon2013Skin::GetFormBackgroundColor2() {
    // With both ends equal, the gradient in DrawFormBackground comes out as one flat colour.
    // Returning something else here is enough to make it a real gradient.
    return GetFormBackgroundColor1();
}

TColor TovCustomRibbon2013Skin::GetFormBorderColor(bool AActive, TovRibbonColorSchemeAccent AAccent) {
    // An inactive window gets the same grey whatever its accent. The caption, the side borders and
    // the status bar's border all ask here, so the outline keeps one colour all round.
    return AActive ? GetAccentColor(AAccent) : TColor(0x848484);
}

TColor TovCustomRibbon2013Skin::GetLineColor() {
    return 0xC6C6C6;
}

// Hot and pressed glyphs start from the accent's pressed tone and are darkened, pressed more than
// hot, so they stand out against the lighter tints drawn behind them. Any other state, disabled
// included, gets the plain grey.
TColor TovCustomRibbon2013Skin::GetGlyphColor(int AState, TovRibbonColorSchemeAccent AAccent) {
    if (AState == ovSkinStateHot) return Lighter(GetPressedColor(AAccent), -0.3);
    if (AState == ovSkinStatePressed) return Lighter(GetPressedColor(AAccent), -0.4);
    return 0x777777;
}

TColor TovCustomRibbon2013Skin::GetPressedColor(TovRibbonColorSchemeAccent AAccent) {
    // AAccent must be a real accent below ovRibbonAccentCount: this lookup and those of the hot
    // and base tones index the table without a check.
    return ovRibbon2013AccentColors[AAccent].Pressed;
}

TColor TovCustomRibbon2013Skin::GetHotColor(TovRibbonColorSchemeAccent AAccent) {
    return ovRibbon2013AccentColors[AAccent].Hot;
}

TColor TovCustomRibbon2013Skin::GetAccentColor(TovRibbonColorSchemeAccent AAccent) {
    // Equal to the base accent here, yet the two names are used separately: ChangeAccentLightness
    // starts from this one and ChangeBaseAccentLightness from the table's base. If this method
    // returns another colour, fills follow it while shades of the base do not.
    return GetBaseAccentColor(AAccent);
}

TColor TovCustomRibbon2013Skin::GetScrollBarBackgroundColor() {
    return 0xF3F3F3;
}

TColor TovCustomRibbon2013Skin::GetScrollBarPartBorderColor(int APart, int AState) {
    return AState == ovSkinStateHot || AState == ovSkinStatePressed ? 0x777777 : 0xABABAB;
}

TColor TovCustomRibbon2013Skin::GetScrollBarPartColor(int APart, int AState) {
    return clWhite;
}

TColor TovCustomRibbon2013Skin::GetBaseAccentColor(TovRibbonColorSchemeAccent AAccent) {
    return ovRibbon2013AccentColors[AAccent].Base;
}

TColor TovCustomRibbon2013Skin::ChangeBaseAccentLightness(TovRibbonColorSchemeAccent AAccent, double ADelta) {
    return Lighter(GetBaseAccentColor(AAccent), ADelta);
}

TColor TovCustomRibbon2013Skin::ChangeAccentLightness(TovRibbonColorSchemeAccent AAccent, double ADelta) {
    return Lighter(GetAccentColor(AAccent), ADelta);
}

// Shared by the menu view's fills and by the text colours of parts 261 and 271, so the text is
// chosen against the shade really painted. Checked uses +0.08 and hot -0.08; a delta changed in
// one place must change in the other.
TColor TovCustomRibbon2013Skin::MenuViewSelectionColor(TovRibbonColorSchemeAccent AAccent, double ADelta) {
    return ChangeAccentLightness(AAccent, ADelta);
}

TColor TovCustomRibbon2013Skin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    // Fetched first because it serves three times: as the whole answer on a low-colour screen, for
    // edit frame states not handled below, and for parts without a case.
    const TColor inherited = TovCustomRibbon2010Skin::GetPartColor(APart, AState, AAccent);
    if (LowColors()) return inherited;
    switch (APart) {
    case ovSkinColorEditBackground:
        return ovSkinStateIsLit(AState) ? clWhite : TColor(0xFEFEFE);
    case ovSkinColorEditFrame:
    case ovSkinColorEditButtonFrame:
        // Normal and disabled are settled before the lit test. A state that is none of the three
        // keeps the 2010 skin's frame colour.
        if (AState == ovSkinStateNormal) return GetLineColor();
        if (AState == ovSkinStateDisabled) return 0xE2E2E2;
        return ovSkinStateIsLit(AState) ? GetPressedColor(AAccent) : inherited;
    case ovSkinColorMenuCaptionText:
        return 0x646464;
    case ovSkinColorKeyTipText:
    case ovSkinColorMenuViewBackground:
        return clWhite;
    case 10581:
        // Text on the accent: white, or black on a light accent; the hot button is lighter.
        return uiReadableTextColor(AState == ovSkinStateHot ? ChangeBaseAccentLightness(AAccent, 0.1)
                                                            : GetAccentColor(AAccent));
    case ovSkinColorInRibbonGalleryBackground:
        // Asks for the edit box's normal colour whatever AState is, so the gallery's background
        // does not change under the mouse.
        return GetPartColor(ovSkinColorEditBackground, ovSkinStateNormal, AAccent);
    case 80:
        return GetAccentColor(AAccent);
    case 81:
        // The fixed yellow has no effect on the result: 10065 answers with the background colour
        // for any accent.
        return GetPartColor(10065, ovSkinStateNormal, rcsaYellow);
    case 251:
        return clBlack;
    case 261:
    case 271:
        // The order matters: the last return takes whatever the tests before it let through. A
        // checked and hot tab, for instance, ends there and is measured against the -0.08 shade,
        // the same one DrawMenuViewTab fills it with.
        if (ovSkinStateIsDisabled(AState)) return ChangeAccentLightness(AAccent, 0.2);
        // On the accent, or on the selection's lighter or darker shade of it (DrawMenuViewTab).
        if (AState == ovSkinStateChecked) return uiReadableTextColor(MenuViewSelectionColor(AAccent, 0.08));
        // Neither state gets a fill from DrawMenuViewTab, so the text lies on the plain accent.
        if (AState == ovSkinStateNormal || AState == ovSkinStateDroppedDown)
            return uiReadableTextColor(GetAccentColor(AAccent));
        return uiReadableTextColor(MenuViewSelectionColor(AAccent, -0.08));
    case 314:
        return 0x262626;
    case ovSkinColorItemText:
        return ovSkinStateIsDisabled(AState) ? TColor(0x8D8D8D) : TColor(0x282828);
    case ovSkinColorArrowGlyph:
        if (AState == ovSkinStateDisabled) return 0xC6C6C6;
        if (AState == ovSkinStateHot || AState == ovSkinStatePressed || AState == ovSkinStateDroppedDown)
            return 0x444444;
        return 0x777777;
    case ovSkinColorMenuText:
        // Dark enough to read on the accent's pressed tint of a checked item.
        return ovSkinStateIsDisabled(AState) ? TColor(0xB1B1B1) : TColor(0x444444);
    case ovSkinColorMenuSplitLine:
        // DrawMenuSeparatorHorz paints its line with this same value written out again, so a
        // change here needs the same change there.
        return 0xE5E2DF;
    case ovSkinColorFormBackground:
    case 10065:
        return GetBackgroundColor();
    case ovSkinColorFormCaptionTextActive:
    case ovSkinColorFormCaptionTextInactive:
        // An inactive window's title: a grey that still reads at 4.5:1 or more on every scheme's caption
        // (5:1 on the darkest, DarkGray's).
        return AState == ovSkinStateNormal ? 0x292929 : 0x5F5F5F;
    case ovSkinColorTabText:
        // Yellow is the lightest of the five bases and would be faint as text, so it is darkened
        // by 0.3. The other accents are dark enough to be used as they are.
        if (AState == ovSkinStateHot || AState == ovSkinStateHighlighted || AState == ovSkinStatePressed)
            return AAccent == rcsaYellow ? ChangeBaseAccentLightness(AAccent, -0.3)
                                         : GetBaseAccentColor(AAccent);
        return GetPartColor(ovSkinColorItemText, AState, AAccent);
    case 10134:
        // Goes through the item text, so labels in this part follow any change made to that case,
        // its disabled grey included.
        return GetPartColor(ovSkinColorItemText, AState, AAccent);
    case 10138:
        if (AState == ovSkinStateNormal) return clWhite;
        if (AState == ovSkinStateDisabled) return ChangeAccentLightness(AAccent, 0.2);
        return GetPartColor(ovSkinColorItemText, AState, AAccent);
    case 10141:
        return clNone;
    default:
        return inherited;
    }
}

// ---- Drawing. Each operation names the one it draws on a low-colour screen.

void TovCustomRibbon2013Skin::DrawApplicationButton(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    // Naming the class runs that class's version directly. An unqualified call would land in this
    // method again and never end. The same holds for each low-colour line below.
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawApplicationButton(DC, R, AState, AAccent);
    // States 0 and 2 look alike and state 1 is lighter by 0.1. Any other state paints nothing,
    // leaving what is already under the button.
    if (AState == 0 || AState == 2)
        GpFill(DC, R, GetAccentColor(AAccent));
    else if (AState == 1)
        GpFill(DC, R, ChangeBaseAccentLightness(AAccent, 0.1));
}

void TovCustomRibbon2013Skin::DrawApplicationMenuBackground(HDC DC, const TRect& R, const TRect& ABounds,
                                                            TovRibbonColorSchemeAccent AAccent) {
    // The order matters, as each step paints over the one before: the whole area, the strip below
    // ABounds, the strip above it, then the frame. With R from 0 to 300 and ABounds from 30 to
    // 280, rows 0 to 29 take the accent and rows 280 to 299 the light grey. The frame comes last
    // with clNone as its fill, which keeps the strips visible.
    Fill(DC, R, GetBackgroundColor());
    Fill(DC, TRect{R.left, ABounds.bottom, R.right, R.bottom}, 0xF0F0F0);
    Fill(DC, TRect{R.left, R.top, R.right, ABounds.top}, GetAccentColor(AAccent));
    DrawRibbonFrame(DC, R, clNone, 1, rfsAll, GetAccentColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawApplicationMenuButton(HDC DC, const TRect& R, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    // Needs no low-colour test of its own, since DrawButton makes it. The group button and the
    // quick access mark button below rely on the same.
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawButtonGroupButton(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawQuickAccessToolbarMarkButton(HDC DC, const TRect& R, int AState,
                                                               bool ANonClientWithTabs, bool ANonClient,
                                                               bool ABelow,
                                                               TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawLargeButton(HDC DC, const TRect& R, int AState,
                                              TovRibbonColorSchemeAccent AAccent) {
    // Tested here and not left to DrawButton, because the low-colour look of a large button is a
    // different routine from that of a small one.
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawLargeButton(DC, R, AState, AAccent);
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawTabGroupCaptionButton(HDC DC, const TRect& R, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawTabGroupCaptionButton(DC, R, AState, AAccent);
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawButtonGroupButtonDropDown(HDC DC, const TRect& R, int AState,
                                                            TovRibbonColorSchemeAccent AAccent) {
    DrawButtonDropDown(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawButtonGroupButtonMainPart(HDC DC, const TRect& R, int AState,
                                                            TovRibbonColorSchemeAccent AAccent) {
    DrawButtonMainPart(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawButton(HDC DC, const TRect& R, int AState,
                                         TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawButton(DC, R, AState, AAccent);
    // Normal and plain disabled buttons have no case and paint nothing, so the group's background
    // shows through. A button that is checked and hot combines both tones: a hot fill inside a
    // pressed border.
    switch (AState) {
    case ovSkinStateHot:
    case ovSkinStateHighlighted:
    case ovSkinStateDisabledSelected:
        GpFill(DC, R, GetHotColor(AAccent));
        break;
    case ovSkinStatePressed:
    case ovSkinStateDroppedDown:
    case ovSkinStateChecked:
        GpFill(DC, R, GetPressedColor(AAccent));
        break;
    case ovSkinStateCheckedHot:
        DrawRibbonFrame(DC, R, GetHotColor(AAccent), 1, rfsAll, GetPressedColor(AAccent), true);
        break;
    default:
        break;
    }
}

void TovCustomRibbon2013Skin::DrawButtonDropDown(HDC DC, const TRect& R, int AState,
                                                 TovRibbonColorSchemeAccent AAccent) {
    // When a split button is highlighted, each half draws three sides of one outline. This half
    // leaves out the left side and DrawButtonMainPart the right, so no line appears where they
    // meet. In other states each half is painted as a button of its own.
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawButtonDropDown(DC, R, AState, AAccent);
    if (AState == ovSkinStateHighlighted || AState == ovSkinStateDisabledSelected)
        DrawRibbonFrame(DC, R, 0xFEFEFE, 1, rfsTop | rfsRight | rfsBottom, GetHotColor(AAccent), true);
    else
        DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawButtonMainPart(HDC DC, const TRect& R, int AState,
                                                 TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawButtonMainPart(DC, R, AState, AAccent);
    if (AState == ovSkinStateHighlighted || AState == ovSkinStateDisabledSelected)
        DrawRibbonFrame(DC, R, 0xFEFEFE, 1, rfsLeft | rfsTop | rfsBottom, GetHotColor(AAccent), true);
    else
        DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawLargeButtonMainPart(HDC DC, const TRect& R, int AState,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawLargeButtonMainPart(DC, R, AState, AAccent);
    // A large split button is divided top and bottom. When normal, DrawLargeButton paints nothing
    // and a short line marks the division, six pixels in from either side: in a button 42 wide it
    // runs from 6 to 36. At a width of 12 the line is empty and Fill skips it.
    if (AState == ovSkinStateNormal) {
        DrawLargeButton(DC, R, AState, AAccent);
        Fill(DC, TRect{R.left + 6, R.bottom - 1, R.right - 6, R.bottom}, 0xD4D4D4);
    } else if (AState == ovSkinStateHighlighted || AState == ovSkinStateDisabledSelected) {
        // The bottom side is left open here and the top side in DrawLargeButtonDropDown, so the
        // two halves share one outline. The fill is clNone, unlike the near-white of the small
        // split buttons.
        DrawRibbonFrame(DC, R, clNone, 1, rfsLeft | rfsTop | rfsRight, GetHotColor(AAccent));
    } else {
        DrawLargeButton(DC, R, AState, AAccent);
    }
}

void TovCustomRibbon2013Skin::DrawLargeButtonDropDown(HDC DC, const TRect& R, int AState,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawLargeButtonDropDown(DC, R, AState, AAccent);
    if (AState == ovSkinStateHighlighted || AState == ovSkinStateDisabledSelected)
        DrawRibbonFrame(DC, R, clNone, 1, rfsLeft | rfsRight | rfsBottom, GetHotColor(AAccent));
    else
        DrawLargeButton(DC, R, AState, AAccent);
}

// Paints a background for hot, pressed and dropped-down, and nothing otherwise. DrawFormBorderIcon
// uses it for the caption's buttons too, so a change here also shows in the window's caption.
void TovCustomRibbon2013Skin::DrawEditButton(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawEditButton(DC, R, AState, AAccent);
    if (AState == ovSkinStateHot)
        Fill(DC, R, GetHotColor(AAccent));
    else if (AState == ovSkinStatePressed || AState == ovSkinStateDroppedDown)
        Fill(DC, R, GetPressedColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawApplicationMenuExtraPanePinButtonGlyph(HDC DC, const TRect& R, bool APinned,
                                                                         int AState,
                                                                         TovRibbonColorSchemeAccent AAccent) {
    // Lights up under the mouse whether pinned or not. Otherwise clDefault leaves the picture's
    // own colours.
    const bool lit = AState == ovSkinStateHot || AState == ovSkinStateCheckedHot;
    DrawGlyphPart(PartOf(TovRibbonCut::PinGlyph, APinned ? 1 : 0), DC, R,
                  lit ? ChangeBaseAccentLightness(AAccent, 0.1) : clDefault);
}

void TovCustomRibbon2013Skin::DrawCollapsedTabGroup(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawCollapsedTabGroup(DC, R, AState);
    // The keyboard's selection looks as the mouse's.
    if (AState == ovSkinStateHot || AState == ovSkinStateHighlighted) Fill(DC, R, 0xECECEC);
    // The dividing line that follows is drawn in every state and must come after these fills,
    // which cover its column too.
    if (AState == ovSkinStatePressed) Fill(DC, R, 0xE6E6E6);
    Fill(DC, TRect{R.right - 1, R.top, R.right, R.bottom}, GetLineColor());
}

void TovCustomRibbon2013Skin::DrawCollapsedTabGroupGlyphBackground(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawCollapsedTabGroupGlyphBackground(DC, R, AState);
    DrawRibbonFrame(DC, R, 0xFDFDFD, 1, rfsAll, 0xC7C7C7);
}

void TovCustomRibbon2013Skin::DrawDropDownGalleryBackground(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawDropDownGalleryBackground(DC, R);
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawDropDownGalleryTopSizingBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawDropDownGalleryTopSizingBand(DC, R);
    // The same white as the gallery's own background, so the sizing band has no visible edge. The
    // bottom band does likewise.
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawDropDownGalleryBottomSizingBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawDropDownGalleryBottomSizingBand(DC, R);
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawMenuContent(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuContent(DC, R);
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawMenuGlyph(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuGlyph(DC, R);
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawMenuSeparatorVert(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuSeparatorVert(DC, R);
    // Matches the white of DrawMenuContent and DrawMenuGlyph, so no line shows between the glyph
    // column and the texts.
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawScrollBarCorner(HDC DC, const TRect& R,
                                                  TovRibbonColorSchemeAccent AAccent) {
    Fill(DC, R, clWhite);
}

void TovCustomRibbon2013Skin::DrawFormBorderIcon(HDC DC, const TRect& R, int AIcon, int AState,
                                                 TovRibbonColorSchemeAccent AAccent) {
    // The clamp keeps the index inside the five entries: a state of 7 is read as 4. The translated
    // state picks the background and the glyph's colour, while the untranslated AState is what
    // DrawAlignedGlyph receives. State 3 becomes 0, so an inactive button has no fill and a grey
    // glyph.
    const int state = FormButtonGlyphState[std::clamp(AState, 0, 4)];
    DrawEditButton(DC, R, state, AAccent);
    DrawAlignedGlyph(DC, R, AIcon == 6 ? 1 : 2, GetGlyphColor(state, AAccent), AState, AIcon);
}

void TovCustomRibbon2013Skin::DrawFormBorders(HDC DC, const TRect& AWidths,
                                              const TovRibbonSkinPaintData& AData) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawFormBorders(DC, AWidths, AData);
    const TRect bounds = AData.FormData.WindowBounds;
    // The clip region is changed next, and later drawing on this DC would lose the window's
    // content area if the saved state were not restored at the end.
    const int saved = SaveDC(DC);
    const TRect content = uiShrinkRectByMargins(bounds, AWidths);
    // With the content cut out of the clip, one fill of the whole window paints just the border.
    // For a window of 800 x 600 and widths of 1, 0, 1, 1, what remains is the first column, the
    // last column and the bottom row.
    ExcludeClipRect(DC, content.left, content.top, content.right, content.bottom);
    Fill(DC, bounds, GetFormBorderColor(AData.FormData.IsActive, AData.Accent));
    RestoreDC(DC, saved);
}

void TovCustomRibbon2013Skin::DrawFormCaption(HDC DC, const TRect& R, const TovRibbonSkinPaintData& AData) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawFormCaption(DC, R, AData);
    // A minimized window is its caption alone: it gets the border all round.
    const bool minimized = AData.FormData.WindowState == ovRibbonFormMinimized;
    DrawRibbonFrame(DC, R, GetTabsAreaBackgroundColor(AData.ApplicationMenuState), 1,
                    minimized ? rfsAll : rfsTop, GetFormBorderColor(AData.FormData.IsActive, AData.Accent));
}

void TovCustomRibbon2013Skin::DrawFormStatusBarBorder(HDC DC, const TRect& R, int ASide, int AKind,
                                                      bool AActive, bool AStatusBarKind,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::DrawFormStatusBarBorder(DC, R, ASide, AKind, AActive,
                                                                    AStatusBarKind, AAccent);
    // Side, kind and status bar kind matter just to the low-colour version. Here the whole strip
    // takes the window border's colour.
    Fill(DC, R, GetFormBorderColor(AActive, AAccent));
}

void TovCustomRibbon2013Skin::DrawInRibbonGalleryScrollBarButton(HDC DC, const TRect& R, int AKind,
                                                                 int AState,
                                                                 TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::DrawInRibbonGalleryScrollBarButton(DC, R, AKind, AState, AAccent);
    {
        const int saved = SaveDC(DC);
        // Goes together with the rectangle below, which for kinds 0 and 1 reaches one row under R.
        // With R.bottom at 20 the frame's bottom line falls on row 20, outside the clip, so the
        // top line of the next button serves both and the line is not doubled.
        IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
        const TRect r = AKind == 2 ? R : TRect{R.left, R.top, R.right, R.bottom + 1};
        const bool pressed = AState == ovSkinStatePressed || AState == ovSkinStateDroppedDown;
        const TColor fill = AState == ovSkinStateHot ? GetHotColor(AAccent)
                            : pressed                ? GetPressedColor(AAccent)
                                                     : clNone;
        // Outside hot, pressed and dropped-down the edit box's frame colour for the state is used,
        // so the buttons match the gallery's frame.
        const TColor border = AState == ovSkinStateHot || pressed
                                  ? GetPressedColor(AAccent)
                                  : GetPartColor(ovSkinColorEditFrame, AState, AAccent);
        DrawRibbonFrame(DC, r, fill, 1, rfsAll, border);
        const TovRibbonFrameSides sides = AKind == 0   ? rfsTop | rfsRight
                                          : AKind == 1 ? rfsRight
                                                       : TovRibbonFrameSides(rfsRight | rfsBottom);
        // Drawn over the state's border, so that the gallery's outer edge keeps its normal colour
        // while a button is lit. The top button restores top and right, the middle one right, and
        // the last one right and bottom.
        DrawRibbonFrame(DC, r, clNone, 1, sides,
                        GetPartColor(ovSkinColorEditFrame, ovSkinStateNormal, AAccent));
        RestoreDC(DC, saved);
    }
    static constexpr TovRibbonCut Glyphs[] = {TovRibbonCut::GalleryUpGlyph, TovRibbonCut::GalleryDownGlyph,
                                              TovRibbonCut::GalleryDropDownGlyph};
    // Comes after the restore, so the glyph is not cut by the clip set above. The range check
    // guards the table of three; a kind outside it still gets its frame but no glyph.
    if (AKind >= 0 && AKind <= 2) DrawCenteredPart(Glyphs[AKind], AState, DC, R, 0, 1);
}

void TovCustomRibbon2013Skin::DrawTabGroupCaptionButtonGlyph(HDC DC, const TRect& R, int AState,
                                                             TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::DrawTabGroupCaptionButtonGlyph(DC, R, AState, AAccent);
    DrawRibbon2013LauncherGlyph(DC, R, GetGlyphColor(AState, AAccent));
}

void TovCustomRibbon2013Skin::DrawMenuCheck(HDC DC, const TRect& R, int AState,
                                            TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawMenuCheck(DC, R, AState, AAccent);
    // Paints just the box behind the mark. The tick is drawn separately by DrawMenuCheckMark,
    // which would be covered if it were called first.
    DrawRibbonFrame(DC, R, GetHotColor(AAccent), 1, rfsAll, GetPressedColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawMenuCheckMark(HDC DC, const TRect& R, int AState,
                                                TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawMenuCheckMark(DC, R, AState, AAccent);
    DrawCenteredPart(TovRibbonCut::MenuCheckMark, AState, DC, R);
}

void TovCustomRibbon2013Skin::DrawMenuSeparatorHorz(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuSeparatorHorz(DC, R);
    // Picks the middle row. With a top of 10 and a height of 7 the line is at 13, with three rows
    // above and three below. An even height puts it in the lower half.
    const int y = R.top + uiFloorHalf(uiHeightOfRect(R));
    Fill(DC, TRect{R.left, y, R.right, y + 1}, 0xE5E2DF);
}

void TovCustomRibbon2013Skin::DrawItemSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    DrawEtchedLine(DC, R, GetLineColor(), clWhite, AHorizontal);
}

void TovCustomRibbon2013Skin::DrawSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawSeparator(DC, R, AHorizontal);
    DrawEtchedLine(DC, R, clNone, GetLineColor(), AHorizontal);
}

void TovCustomRibbon2013Skin::DrawMinimizeButtonGlyph(HDC DC, const TRect& R, int AGlyphKind, int AState,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbon2010Skin::DrawMinimizeButtonGlyph(DC, R, AGlyphKind, AState, AAccent);
    static constexpr TovRibbonCut Pairs[] = {TovRibbonCut::MinimizeCollapseGlyph,
                                             TovRibbonCut::MinimizeExpandGlyph,
                                             TovRibbonCut::MinimizePinGlyph};
    // Guards the table of three pairs; an unknown kind draws nothing.
    if (AGlyphKind < 0 || AGlyphKind > 2) return;
    const int state = MinimizeButtonGlyphState[std::clamp(AState, 0, 4)];
    // State 4 takes the second picture of the pair with the plain grey, while the other states
    // take the first picture. State 3, for example, is translated to pressed and gets the darkest
    // tone of the accent.
    DrawGlyphPart(PartOf(Pairs[AGlyphKind], AState == 4 ? 1 : 0), DC, R, GetGlyphColor(state, AAccent));
}

void TovCustomRibbon2013Skin::DrawMenuViewButton(HDC DC, const TRect& R, int AState,
                                                 TovRibbonColorSchemeAccent AAccent) {
    TColor circle, arrow;
    // The low-colour case is handled in place with two fixed colours instead of going to an
    // ancestor, so the same two pictures are drawn on any screen.
    if (LowColors()) {
        circle = 0xFCFCFC;
        arrow = clBlack;
    } else {
        circle = GetAccentColor(AAccent);
        arrow = AState == ovSkinStateHot       ? ChangeBaseAccentLightness(AAccent, 0.3)
                : AState == ovSkinStatePressed ? ChangeBaseAccentLightness(AAccent, 0.1)
                                               : clWhite;
    }
    // The circle goes first because the arrow lies on top of it.
    DrawGlyphPart(PartOf(TovRibbonCut::MenuViewButton, 1), DC, R, circle);
    DrawGlyphPart(PartOf(TovRibbonCut::MenuViewButton, 0), DC, R, arrow);
}

void TovCustomRibbon2013Skin::DrawMenuViewNavigationBackground(HDC DC, const TRect& R,
                                                               TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawMenuViewNavigationBackground(DC, R, AAccent);
    Fill(DC, R, GetAccentColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawMenuViewContentBackground(HDC DC, const TRect& R,
                                                            TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuViewContentBackground(DC, R, AAccent);
    Fill(DC, R, GetAccentColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawMenuViewItem(HDC DC, const TRect& R, int AState,
                                               TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawMenuViewItem(DC, R, AState, AAccent);
    // States not named here, such as normal and dropped-down, leave the accent painted by
    // DrawMenuViewNavigationBackground in view.
    if (AState == ovSkinStateChecked)
        Fill(DC, R, MenuViewSelectionColor(AAccent, 0.08));
    else if (AState == ovSkinStateHot || AState == ovSkinStateHighlighted || AState == ovSkinStatePressed ||
             AState == ovSkinStateCheckedHot || AState == ovSkinStateDisabledSelected)
        Fill(DC, R, MenuViewSelectionColor(AAccent, -0.08));
}

void TovCustomRibbon2013Skin::DrawMenuViewTab(HDC DC, const TRect& R, int AState,
                                              TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawMenuViewTab(DC, R, AState, AAccent);
    // Uses the same states and shades as DrawMenuViewItem, so tabs and plain items look alike in
    // the navigation column. Keep the two lists the same.
    if (AState == ovSkinStateChecked)
        Fill(DC, R, MenuViewSelectionColor(AAccent, 0.08));
    else if (AState == ovSkinStateHot || AState == ovSkinStateHighlighted || AState == ovSkinStatePressed ||
             AState == ovSkinStateCheckedHot || AState == ovSkinStateDisabledSelected)
        Fill(DC, R, MenuViewSelectionColor(AAccent, -0.08));
}

void TovCustomRibbon2013Skin::DrawMenuViewSeparator(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawMenuViewSeparator(DC, R, AState, AAccent);
    const int y = R.top + uiFloorHalf(uiHeightOfRect(R));
    // One row across the middle, 15 pixels in from each side, in a shade slightly lighter than the
    // accent around it. A separator 30 wide leaves nothing to draw.
    Fill(DC, TRect{R.left + 15, y, R.right - 15, y + 1}, ChangeAccentLightness(AAccent, 0.1));
}

void TovCustomRibbon2013Skin::DrawTab(HDC DC, const TRect& R, int AState,
                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawTab(DC, R, AState, AAccent);
    // States 2 and 3 take the fill of DrawTabGroupsArea and have no bottom side, so the tab reads
    // as one surface with the groups under it. State 4 has the accent's tints instead. States 0
    // and 1 paint nothing, which DrawContextTab relies on to keep its own tint visible.
    if (AState == 2 || AState == 3)
        DrawRibbonFrame(DC, R, GetContentColor(), 1, rfsLeft | rfsTop | rfsRight, GetLineColor(), true);
    else if (AState == 4)
        DrawRibbonFrame(DC, R, GetHotColor(AAccent), 1, rfsLeft | rfsTop | rfsRight, GetPressedColor(AAccent),
                        true);
}

void TovCustomRibbon2013Skin::DrawTabsAreaBackground(HDC DC, const TRect& R, bool AActive, bool AOnGlass,
                                                     int AApplicationMenuState) {
    if (LowColors())
        return TovCustomRibbonSkin::DrawTabsAreaBackground(DC, R, AActive, AOnGlass, AApplicationMenuState);
    if (!AOnGlass) Fill(DC, R, GetTabsAreaBackgroundColor(AApplicationMenuState));
}

void TovCustomRibbon2013Skin::DrawTabGroupBackground(HDC DC, const TRect& R, bool AInPopup, int AState) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawTabGroupBackground(DC, R, AInPopup, AState);
    // In a popup the group needs a closed outline: this draws left, top and right, and
    // DrawTabGroupHeaderBackground adds left, right and bottom. In the ribbon itself a line in the
    // last column is enough to part it from the next group.
    if (AInPopup)
        DrawRibbonFrame(DC, R, clWhite, 1, rfsLeft | rfsTop | rfsRight, 0xC6C6C6);
    else
        Fill(DC, TRect{R.right - 1, R.top, R.right, R.bottom}, GetLineColor());
}

void TovCustomRibbon2013Skin::DrawTabGroupHeaderBackground(HDC DC, const TRect& R, bool AInPopup,
                                                           int AState) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawTabGroupHeaderBackground(DC, R, AInPopup, AState);
    // Outside a popup the dividing line goes on from the group above but stops four pixels short:
    // in a header 16 high it covers the first 12 rows.
    if (AInPopup)
        DrawRibbonFrame(DC, R, clWhite, 1, rfsLeft | rfsRight | rfsBottom, 0xC6C6C6);
    else
        Fill(DC, TRect{R.right - 1, R.top, R.right, R.bottom - 4}, GetLineColor());
}

void TovCustomRibbon2013Skin::DrawTabGroupsArea(HDC DC, const TRect& R, bool AQuickAccessToolbarBelow,
                                                bool AInPopup) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::DrawTabGroupsArea(DC, R, AQuickAccessToolbarBelow, AInPopup);
    // Just the top and bottom lines are drawn, so the area runs to the window's sides without a
    // vertical edge.
    DrawRibbonFrame(DC, R, GetContentColor(), 1, rfsTop | rfsBottom, GetLineColor());
}

void TovCustomRibbon2013Skin::DrawContextTabGroupsArea(HDC DC, const TRect& R, TColor AColor,
                                                       bool AQuickAccessToolbarBelow, bool AInPopup) {
    if (LowColors())
        return TovCustomRibbon2010Skin::DrawContextTabGroupsArea(DC, R, AColor, AQuickAccessToolbarBelow,
                                                                 AInPopup);
    // The context's colour is dropped here: contextual groups look like ordinary ones, and the
    // colour shows in the caption and on the tab.
    DrawTabGroupsArea(DC, R, AQuickAccessToolbarBelow, AInPopup);
}

void TovCustomRibbon2013Skin::DrawTabScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                                  TovRibbonColorSchemeAccent AAccent) {
    DrawTabGroupsScrollButton(DC, R, AKind, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawTabGroupsScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::DrawTabGroupsScrollButton(DC, R, AKind, AState, AAccent);
    TColor fill = 0xFDFDFD, border = GetLineColor();
    // Fill and border change together. Hot takes the accent's hot and pressed tones; pressed moves
    // one step on, to the pressed tone with a border darker by 0.1. Other states keep the neutral
    // pair.
    if (AState == ovSkinStateHot) fill = GetHotColor(AAccent), border = GetPressedColor(AAccent);
    if (AState == ovSkinStatePressed)
        fill = GetPressedColor(AAccent), border = Lighter(GetPressedColor(AAccent), -0.1);
    DrawRibbonFrame(DC, R, fill, 1, rfsAll, border);
}

void TovCustomRibbon2013Skin::SetCaptionAreaFontColor(TFont* AFont, bool AOnGlass, TColor AColor,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbon2010Skin::SetCaptionAreaFontColor(AFont, AOnGlass, AColor, AAccent);
    // Starts from the colour the caller passes, not from the scheme, so a context's caption text
    // becomes a darker shade of its own colour.
    if (AFont != nullptr) AFont->SetColor(Lighter(AColor, -0.2));
}

void TovCustomRibbon2013Skin::SetTabFontColor(TFont* AFont, int AState, TColor AColor,
                                              TovRibbonColorSchemeAccent AAccent) {
    // Just the two selected states are darkened here. Everything else, including a low-colour
    // screen or a missing font, goes on to the ancestor's version.
    if (!LowColors() && AFont != nullptr &&
        (AState == ovSkinStateHighlighted || AState == ovSkinStateDisabledSelected)) {
        AFont->SetColor(Lighter(AColor, -0.2));
        return;
    }
    TovCustomRibbonSkin::SetTabFontColor(AFont, AState, AColor, AAccent);
}

void TovCustomRibbon2013Skin::DrawContextBackground(HDC DC, const TRect& R, TColor AColor) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawContextBackground(DC, R, AColor);
    // Moved down by one, so row R.top is not painted and the fill ends one row below R.
    const TRect r = uiShiftRectVert(R, 1);
    GpFill(DC, r, AColor);
    // Leaves the first four rows in the full colour as a stripe and washes out the rest. With
    // white at alpha 200, a colour component of 0 becomes 200 and one of 255 stays 255, which
    // gives a pale tint of the context's colour.
    GpFill(DC, TRect{r.left, r.top + 4, r.right, r.bottom}, clWhite, 200);
}

void TovCustomRibbon2013Skin::DrawContextBackgroundGlass(HDC DC, const TRect& R, TColor AColor) {
    // Returns before a bitmap without any pixels would be created.
    if (uiIsRectEmpty(R)) return;
    // Composed apart and copied whole, so that nothing of the glass under it shows through.
    std::unique_ptr<TBitmap> buffer = uiCreateBitmapOfRect(R);
    // The buffer has its own origin, so the drawing uses a rectangle starting at 0,0. The copy
    // then places it at R's corner, and the buffer is freed when the method returns.
    const TRect local = uiRectOfSize(uiSizeOfRect(R));
    DrawContextBackground(buffer->Canvas()->Handle(), local, AColor);
    BitBlt(DC, R.left, R.top, uiWidthOfRect(R), uiHeightOfRect(R), buffer->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TovCustomRibbon2013Skin::DrawContextTab(HDC DC, const TRect& R, TColor AColor, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbon2010Skin::DrawContextTab(DC, R, AColor, AState, AAccent);
    // Stops short of R's bottom by the size of part 1013, so the tint leaves that strip alone.
    // DrawTab below still gets the full rectangle.
    const TRect r{R.left, R.top, R.right, R.bottom - GetPartSize(1013)};
    GpFill(DC, r, AColor);
    // The same wash as in DrawContextBackground, so the tab and its context's caption share one
    // tint. DrawTab comes last, since an active or lit tab has to cover it.
    GpFill(DC, r, clWhite, 200);
    DrawTab(DC, R, AState, AAccent);
}

void TovCustomRibbon2013Skin::DrawQuickAccessToolbarPopup(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawQuickAccessToolbarPopup(DC, R);
    DrawRibbonFrame(DC, R, GetBackgroundColor(), 1, rfsAll, 0x777777);
}

void TovCustomRibbon2013Skin::DrawRibbonBackgroundTopPart(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawRibbonBackgroundTopPart(DC, R);
    Fill(DC, R, GetBackgroundColor());
}

void TovCustomRibbon2013Skin::DrawStatusBarPanelSeparator(HDC DC, const TRect& R,
                                                          TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawStatusBarPanelSeparator(DC, R, AAccent);
    Fill(DC, R, GetAccentColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawStatusBarGripSeparator(HDC DC, const TRect& R,
                                                         TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawStatusBarGripSeparator(DC, R, AAccent);
    Fill(DC, R, GetAccentColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawStatusBarPanelSeparatorEx(HDC DC, const TRect& R, bool AFlag,
                                                            TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawStatusBarPanelSeparatorEx(DC, R, AFlag, AAccent);
    Fill(DC, R, GetAccentColor(AAccent));
}

void TovCustomRibbon2013Skin::DrawScrollBarBackground(HDC DC, const TRect& R, bool AHorizontal,
                                                      TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawScrollBarBackground(DC, R, AHorizontal, AAccent);
    Fill(DC, R, GetScrollBarBackgroundColor());
}

void TovCustomRibbon2013Skin::PaintScrollBarElement(HDC DC, const TRect& R, bool AHorizontal, int AState,
                                                    int AElement, TovRibbonColorSchemeAccent AAccent) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::PaintScrollBarElement(DC, R, AHorizontal, AState, AElement,
                                                                  AAccent);
    // Elements 1 and 2 are the two line buttons and get an arrow; 3 gets the frame alone. Any
    // other element is left unpainted on a full-colour screen.
    if (AElement < 1 || AElement > 3) return;
    DrawRibbonFrame(DC, R, GetScrollBarPartColor(AElement, AState), 1, rfsAll,
                    GetScrollBarPartBorderColor(AElement, AState));
    // The arrows follow the frame, whose white fill would otherwise hide them.
    if (AElement == 1)
        DrawScrollArrowGlyph(AHorizontal ? TovRibbonCut::ScrollHorzLineUpGlyph
                                         : TovRibbonCut::ScrollVertLineUpGlyph,
                             DC, R, AState);
    else if (AElement == 2)
        DrawScrollArrowGlyph(AHorizontal ? TovRibbonCut::ScrollHorzLineDownGlyph
                                         : TovRibbonCut::ScrollVertLineDownGlyph,
                             DC, R, AState);
}

void TovCustomRibbon2013Skin::DrawArrowDown(HDC DC, const TRect& R, int AState) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawArrowDown(DC, R, AState);
    // The arrow sits one pixel further right than R on a full-colour screen; the low-colour
    // version gets R unchanged.
    DrawArrowGlyph(DC, uiShiftRectHorz(R, 1), AState, ovRibbonArrowDown);
}

void TovCustomRibbon2013Skin::DrawDropDownBorder(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawDropDownBorder(DC, R);
    DrawRibbonFrame(DC, R, clWhite, 1, rfsAll, 0xC6C6C6);
}

void TovCustomRibbon2013Skin::DrawGalleryFilterBand(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawGalleryFilterBand(DC, R);
    Fill(DC, R, 0xE5E5E5);
}

void TovCustomRibbon2013Skin::DrawGalleryGroupHeaderBackground(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonTexturedSkin::DrawGalleryGroupHeaderBackground(DC, R);
    Fill(DC, R, 0xEEEEEE);
}

void TovCustomRibbon2013Skin::DrawMenuCaptionSeparator(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuCaptionSeparator(DC, R);
    Fill(DC, R, 0xEEEEEE);
}

void TovCustomRibbon2013Skin::DrawMenuCaptionSeparatorLine(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawMenuCaptionSeparatorLine(DC, R);
    // The same grey as DrawMenuCaptionSeparator, so the line blends into the caption's band.
    Fill(DC, R, 0xEEEEEE);
}

void TovCustomRibbon2013Skin::DrawKeyTip(HDC DC, const TRect& R) {
    if (LowColors()) return TovCustomRibbonSkin::DrawKeyTip(DC, R);
    // A dark grey, to go with the white that GetPartColor gives for key tip text.
    Fill(DC, R, 0x535353);
}

void TovCustomRibbon2013Skin::DrawFormBackground(HDC DC, const TRect& R, int ARibbonHeight) {
    if (LowColors()) return TovCustomRibbonSkin::DrawFormBackground(DC, R, ARibbonHeight);
    // The clamp keeps the split inside R, which needs R.top to be no greater than R.bottom. For R
    // from 0 to 600, a ribbon height of 150 splits at 150, while 700 splits at 600 and leaves
    // nothing below. A height of 0 gives the whole rectangle to the gradient.
    const int split = std::clamp(R.top + ARibbonHeight, R.top, R.bottom);
    DrawRibbonBackground(DC, TRect{R.left, R.top, R.right, split});
    const TRect below{R.left, split, R.right, R.bottom};
    // FillGradientBand is called directly, not through Fill, so the test for an empty rectangle
    // has to be made here.
    if (!uiIsRectEmpty(below))
        FillGradientBand(DC, below, GetFormBackgroundColor1(), GetFormBackgroundColor2(), false);
}
