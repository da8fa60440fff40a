/*
 * Supplies the Blue, Black and Silver colour schemes on top of the textured ribbon skin: the
 * texture sheet, the application menu colours, the bottom edge and the colour of each part.
 * GetPartColor first takes the inherited colour and returns it unchanged in low colour mode.
 * Otherwise a switch on the part either returns a colour at once or, in Blue and Black, sets one
 * that may still be clDefault, which means falling back to the inherited colour. Blue and Black
 * inherit from the textured skin directly, while Silver goes through Black, so an edit to Black
 * can show in Silver.
 */
#include "ui/ribbon/skins/Ribbon2007Skins.h"

#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/painters/office11/Office11Drawing.h"

namespace {

// The bottom edge: the first colour on the top row, the second on every row below.
void BottomEdge(HDC DC, const TRect& R, TColor ATop, TColor ABelow) {
    // The order of the fills matters, because they overlap once R has more than two rows. For top
    // 10 and bottom 13 the first fills rows 10 and 11, then the second takes rows 11 and 12, which
    // leaves the first colour on row 10 alone.
    FillRectWithColor(DC, TRect{R.left, R.top, R.right, R.bottom - 1}, ATop);
    FillRectWithColor(DC, TRect{R.left, R.top + 1, R.right, R.bottom}, ABelow);
}

// The colours of the edit frames, the same in every 2007 scheme but for the normal, disabled and
// highlighted states: 12 by state, with its disabled colour also for a disabled selected edit.
TColor EditPartFrame(int AState, TColor ANormal, TColor ADisabled, TColor AHighlighted) {
    switch (AState) {
    case ovSkinStateNormal:
        return ANormal;
    case ovSkinStateDisabled:
    case ovSkinStateDisabledSelected:
        return ADisabled;
    case ovSkinStateHot:
        return 0x99CEDB;
    case ovSkinStateHighlighted:
        return AHighlighted;
    case ovSkinStatePressed:
        return 0x45667B;
    case ovSkinStateDroppedDown:
        return 0x6B99A5;
    // A state not listed gives clDefault, which GetPartColor reads as no colour of its own, so the
    // caller ends up with the inherited frame.
    default:
        return clDefault;
    }
}

// Key 425: the side lines of a selected edit.
TColor SelectedEditSides(int AState) {
    // Blue and Black both call this, and Silver gets it through Black, so a change here reaches
    // all three schemes. The clDefault for other states lets the inherited colour through.
    return AState == ovSkinStateHighlighted        ? TColor(0x85B6CA)
           : AState == ovSkinStateDisabledSelected ? TColor(0xCDCDCD)
                                                   : clDefault;
}

} // namespace

// ---- Blue

void TovBlueRibbonSkin::LoadColorTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONBLUE");
}

void TovBlueRibbonSkin::GetApplicationMenuColors(TColor& AInnerBorder, TColor& AOuterBorder,
                                                 TColor& ASideFill) {
    // Low colour mode leaves all three colours to the base, so the menu never mixes the two
    // sources.
    if (LowColors())
        return TovCustomRibbonTexturedSkin::GetApplicationMenuColors(AInnerBorder, AOuterBorder, ASideFill);
    // A TColor holds red in its lowest byte: 0xCAAF9B is red 0x9B, green 0xAF and blue 0xCA, a
    // light blue. Hex values copied from web colours need their bytes reversed.
    AInnerBorder = 0xCAAF9B;
    AOuterBorder = clWhite;
    ASideFill = 0xEDD3BE;
}

void TovBlueRibbonSkin::DrawRibbonBottomEdge(HDC DC, const TRect& R) {
    BottomEdge(DC, R, 0xEBC3A4, 0xF3E2D5);
}

TColor TovBlueRibbonSkin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    // Asked for before anything else because low colour mode, disabled menu texts, unlisted parts
    // and states without a colour here all end in it.
    const TColor inherited = TovCustomRibbonTexturedSkin::GetPartColor(APart, AState, AAccent);
    if (LowColors()) return inherited;
    // A case that can leave this at clDefault must break and not return, so that the last line can
    // swap in the inherited colour. Returning clDefault from the switch would skip that step.
    TColor own = clDefault;
    switch (APart) {
    case ovSkinColorEditBackground:
        // The tests run in order, so normal and disabled get their own colours before
        // ovSkinStateIsLit is asked. A state that passes none of the three keeps the inherited
        // background.
        own = AState == ovSkinStateNormal     ? TColor(0xFBF2EA)
              : AState == ovSkinStateDisabled ? TColor(0xEFEFEF)
              : ovSkinStateIsLit(AState)      ? clWhite
                                              : clDefault;
        break;
    case ovSkinColorEditFrame:
        own = AState == ovSkinStateNormal     ? TColor(0xDEC1AB)
              : AState == ovSkinStateDisabled ? TColor(0xC6BBB1)
              : ovSkinStateIsLit(AState)      ? TColor(0xE1C7B3)
                                              : clDefault;
        break;
    case ovSkinColorEditButtonFrame:
        own = EditPartFrame(AState, 0xDEC1AB, 0xC6BBB1, 0xDEC7AD);
        break;
    case ovSkinColorDateNavigatorHeader:
        return 0xDAD5D2;
    case ovSkinColorMenuCaptionSeparator:
        return 0xEFE7DE;
    case ovSkinColorScreenTip:
        return 0xDDBB9E;
    case ovSkinColorInRibbonGalleryBackground:
        // Hot and highlighted share the lighter fill; every other state, disabled included, gets
        // the second colour, so the inherited one is not used for this part.
        return AState == ovSkinStateHot || AState == ovSkinStateHighlighted ? 0xFBF3EC : 0xF8E6D4;
    case ovSkinColorInRibbonGalleryBorder:
        return 0xEDD0B9;
    case 66:
        // Only states 0 and 2 have a colour of their own; any other state is the inherited one, never an
        // error.
        own = AState == ovSkinStateNormal ? TColor(0x6E1500)
              : AState == ovSkinStateHot  ? TColor(0xFF6600)
                                          : clDefault;
        break;
    case ovSkinColorMenuText:
        return ovSkinStateIsDisabled(AState) ? inherited : TColor(0x6E1500);
    case ovSkinColorEditSelectionLine:
        own = SelectedEditSides(AState);
        break;
    case ovSkinColorFormBackground:
        // The same value as the top row of Blue's bottom edge, and part 10066 below equals the
        // rows under it. Change them together with DrawRibbonBottomEdge if they are to keep
        // matching.
        return 0xEBC3A4;
    case 10065:
        return 0xFFDBBF;
    case 10066:
        return 0xF3E2D5;
    case 10098:
        return 0x805D45;
    case 10099:
        return 0xE8C9B1;
    // The title reads at 4.5:1 or more on its caption, that of an inactive window in a lighter grey
    // than the active one's texts but no fainter.
    case ovSkinColorFormCaptionTextActive:
        return AState == ovSkinStateNormal ? 0xAA6A3E : 0x636363;
    case ovSkinColorFormCaptionTextInactive:
        return AState == ovSkinStateNormal ? 0x6A625C : 0x636363;
    case ovSkinColorTabText:
    case 10133:
        return 0x8B4215;
    case 10134:
        return 0xAA6A3E;
    case 10138:
        return AState == ovSkinStateDisabled ? 0x8D8D8D : 0x8B4215;
    default:
        break;
    }
    // Unlisted parts arrive here through the default case with own still at clDefault, so they
    // take the inherited colour as well.
    return own != clDefault ? own : inherited;
}

// ---- Black

void TovBlackRibbonSkin::LoadColorTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONBLACK");
}

void TovBlackRibbonSkin::GetApplicationMenuColors(TColor& AInnerBorder, TColor& AOuterBorder,
                                                  TColor& ASideFill) {
    if (LowColors())
        return TovCustomRibbonTexturedSkin::GetApplicationMenuColors(AInnerBorder, AOuterBorder, ASideFill);
    AInnerBorder = 0x414243;
    AOuterBorder = 0x716C6B;
    ASideFill = 0x504F4F;
}

void TovBlackRibbonSkin::DrawRibbonBottomEdge(HDC DC, const TRect& R) {
    BottomEdge(DC, R, 0x4F4F4F, 0x626262);
}

TColor TovBlackRibbonSkin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    // Silver calls this method for its own inherited colour. Parts it has no case for, such as the
    // edit background and frames, the screen tip and part 66, therefore change in Silver too when
    // they are changed here.
    const TColor inherited = TovCustomRibbonTexturedSkin::GetPartColor(APart, AState, AAccent);
    if (LowColors()) return inherited;
    TColor own = clDefault;
    switch (APart) {
    case ovSkinColorEditBackground:
        own = AState == ovSkinStateNormal     ? TColor(0xE8E8E8)
              : AState == ovSkinStateDisabled ? TColor(0xEFEFEF)
              : ovSkinStateIsLit(AState)      ? clWhite
                                              : clDefault;
        break;
    case ovSkinColorEditFrame:
        // Disabled is tested first, so it gets its lighter grey whatever ovSkinStateIsLit answers
        // for it. Normal and lit states share one frame colour, unlike in Blue.
        own = AState == ovSkinStateDisabled                             ? TColor(0xCCCCCC)
              : AState == ovSkinStateNormal || ovSkinStateIsLit(AState) ? TColor(0x898989)
                                                                        : clDefault;
        break;
    case ovSkinColorEditButtonFrame:
        own = EditPartFrame(AState, 0x898989, 0xCCCCCC, 0xB7B7B7);
        break;
    case ovSkinColorDateNavigatorHeader:
        return 0xDAD5D2;
    case ovSkinColorMenuCaptionSeparator:
        return 0xEFEBEF;
    case ovSkinColorScreenTip:
        return 0xA49991;
    case ovSkinColorInRibbonGalleryBackground:
        return AState == ovSkinStateHot || AState == ovSkinStateHighlighted ? 0xF7F7F7 : 0xE2E2DA;
    case ovSkinColorInRibbonGalleryBorder:
        return 0xACACAC;
    case 66:
        // A state other than normal or hot leaves clDefault and so takes the textured skin's
        // colour.
        own = AState == ovSkinStateNormal ? clWhite : AState == ovSkinStateHot ? TColor(0x32D2FF) : clDefault;
        break;
    case ovSkinColorMenuText:
        return ovSkinStateIsDisabled(AState) ? inherited : TColor(0x464646);
    case ovSkinColorEditSelectionLine:
        own = SelectedEditSides(AState);
        break;
    case ovSkinColorFormBackground:
        return 0x696969;
    case 10065:
        return 0x535353;
    case 10066:
        return 0x626262;
    case 10098:
        return 0x252525;
    case 10099:
        return 0xCCCCCC;
    // An inactive window's title is white: on its lighter grey caption a grey title read at under 4.5:1.
    case ovSkinColorFormCaptionTextActive:
        // With red in the low byte, 0xFFD1AE is a light blue; states other than normal turn the
        // title white.
        return AState == ovSkinStateNormal ? 0xFFD1AE : 0xFFFFFF;
    case ovSkinColorFormCaptionTextInactive:
        return clWhite;
    case ovSkinColorTabText:
        return AState == ovSkinStateHighlighted ? clBlack : clWhite;
    case 10133:
        return 0x464646;
    case 10134:
        return clWhite;
    case 10138:
        // Three groups of states: normal is white, hot and the two checked states are black, and
        // whatever remains, disabled included, is grey. In Blue and Silver only the disabled state
        // differs for this part.
        if (AState == ovSkinStateNormal) return clWhite;
        if (AState == ovSkinStateHot || AState == ovSkinStateChecked || AState == ovSkinStateCheckedHot)
            return clBlack;
        return 0xC2C2C2;
    default:
        break;
    }
    return own != clDefault ? own : inherited;
}

// ---- Silver: Black's colours where it has none of its own.

void TovSilverRibbonSkin::LoadColorTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONSILVER");
}

void TovSilverRibbonSkin::GetApplicationMenuColors(TColor& AInnerBorder, TColor& AOuterBorder,
                                                   TColor& ASideFill) {
    // Black makes the same LowColors test, so in this mode the call passes on to the textured skin
    // and does not end at Black's own greys.
    if (LowColors())
        return TovBlackRibbonSkin::GetApplicationMenuColors(AInnerBorder, AOuterBorder, ASideFill);
    AInnerBorder = 0xB4AEA9;
    AOuterBorder = 0xFAFAFA;
    ASideFill = 0xD8D2CD;
}

void TovSilverRibbonSkin::DrawRibbonBottomEdge(HDC DC, const TRect& R) {
    BottomEdge(DC, R, 0x808080, 0xDCE1EB);
}

TColor TovSilverRibbonSkin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    // This already holds Black's finished answer, fallback included: for part 66 in the normal
    // state it is Black's white. Only in low colour mode does it come straight from the textured
    // skin.
    const TColor inherited = TovBlackRibbonSkin::GetPartColor(APart, AState, AAccent);
    if (LowColors()) return inherited;
    // No clDefault marker is needed here, since each case settles every state with a return of its
    // own.
    switch (APart) {
    case ovSkinColorInRibbonGalleryBackground:
        return AState == ovSkinStateHot || AState == ovSkinStateHighlighted ? 0xF2F1F0 : 0xECEAE8;
    case ovSkinColorInRibbonGalleryBorder:
        return AState == ovSkinStateHot || AState == ovSkinStateHighlighted ? 0xA4A4A4 : 0xB8B1A9;
    case ovSkinColorMenuText:
        // For a disabled state Black has itself passed on its inherited colour, so Silver shows
        // the textured skin's disabled text and not Black's 0x464646.
        return ovSkinStateIsDisabled(AState) ? inherited : TColor(0x5C534C);
    case ovSkinColorFormBackground:
        return 0xB5AEAA;
    case 10065:
        return 0xDDD4D0;
    case 10066:
        // Equals the top row of Silver's bottom edge, whereas in Blue and Black this part equals
        // the rows below it.
        return 0x808080;
    case 10098:
        return ovSilverRibbonSizeGripDark;
    case 10099:
        return 0xD9D0CD;
    // An inactive window's title: a grey that still reads at 4.5:1 or more on the light caption.
    case ovSkinColorFormCaptionTextActive:
        return AState == ovSkinStateNormal ? 0xAA6E35 : 0x6B6B6B;
    case ovSkinColorFormCaptionTextInactive:
        return AState == ovSkinStateNormal ? 0x6A625C : 0x6B6B6B;
    case ovSkinColorTabText:
        return 0x595453;
    case 10133:
    case 10134:
        return 0x5C534C;
    case 10138:
        return AState == ovSkinStateDisabled ? 0x8D8D8D : 0x595453;
    default:
        // Unlisted parts take Black's colour, so a new case in Black also applies to Silver unless
        // one is added above.
        return inherited;
    }
}
