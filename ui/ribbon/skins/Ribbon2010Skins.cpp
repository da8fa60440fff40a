/*
 * Paints the three 2010 colour schemes through one shared class and three small palettes. The
 * drawing methods read edge, border and tab-row colours from the record that Scheme() returns,
 * while a part colour is first looked up in the scheme's SchemeColor and then, if that answers
 * clDefault, in the 2010 skin. On a low-colour screen the part colours and the tab row skip the
 * scheme and come straight from the 2010 skin. The methods here keep no state of their own: each
 * record is a constant, so a scheme is changed by editing its record or its switch.
 */
#include "ui/ribbon/skins/Ribbon2010Skins.h"

#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/painters/office11/Office11Drawing.h"

// The sheet's name comes from the pure virtual Scheme(), so this must not run from a constructor
// of this class, when no concrete scheme exists yet.
void TovRibbon2010SchemeSkin::LoadColorTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, Scheme().ColorSheet);
}

void TovRibbon2010SchemeSkin::GetApplicationMenuColors(TColor& AInnerBorder, TColor& AOuterBorder,
                                                       TColor& ASideFill) {
    // All three outputs are written on every call, so the caller need not preset them. The outer
    // border is the one that differs between schemes.
    AInnerBorder = clNone;
    AOuterBorder = Scheme().MenuOuterBorder;
    ASideFill = clNone;
}

void TovRibbon2010SchemeSkin::DrawTabsAreaBackground(HDC DC, const TRect& R, bool AActive, bool AOnGlass,
                                                     int AApplicationMenuState) {
    if (LowColors())
        return TovCustomRibbon2010Skin::DrawTabsAreaBackground(DC, R, AActive, AOnGlass,
                                                               AApplicationMenuState);
    // On glass nothing is painted, so whatever already lies under the tab row stays visible.
    if (!AOnGlass) FillRectWithColor(DC, R, AActive ? Scheme().TabRowActive : Scheme().TabRowInactive);
}

void TovRibbon2010SchemeSkin::DrawRibbonBottomEdge(HDC DC, const TRect& R) {
    // The same Edge colour draws the caption's bottom line below, so changing it in a record moves
    // both lines together.
    FillRectWithColor(DC, R, Scheme().Edge);
}

void TovRibbon2010SchemeSkin::DrawFormCaptionBottomLine(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, Scheme().Edge);
}

TColor TovRibbon2010SchemeSkin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    if (LowColors()) return TovCustomRibbon2010Skin::GetPartColor(APart, AState, AAccent);
    // clDefault serves as the "not mine" answer, so a palette cannot use it as a real colour. For
    // example, Blue's edit background is 0xFDF5ED when normal; a state that is neither normal,
    // disabled nor lit gives clDefault and the 2010 skin decides. The call below names the class,
    // since an unqualified one would come back here without end.
    const TColor own = SchemeColor(APart, AState, AAccent);
    return own != clDefault ? own : TovCustomRibbon2010Skin::GetPartColor(APart, AState, AAccent);
}

// ---- Blue

const TovRibbon2010SchemeSkin::TScheme& TovBlueRibbon2010Skin::Scheme() const {
    // The values follow TScheme's field order: sheet, menu outer border, edge, active and inactive
    // tab row. A TColor is 0xBBGGRR, so 0xE8D0BD is red BD, green D0, blue E8: a light blue. The
    // record is static because a reference to it outlives the call.
    static constexpr TScheme scheme{"RIBBONBLUE2010", 0xB9AFA8, 0xAD8E72, 0xE8D0BD, 0xF7EBDF};
    return scheme;
}

TColor TovBlueRibbon2010Skin::SchemeColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    switch (APart) {
    case ovSkinColorEditBackground:
        if (AState == ovSkinStateNormal || AState == ovSkinStateDisabled) return 0xFDF5ED;
        return ovSkinStateIsLit(AState) ? TColor(0xFCF7F2) : clDefault;
    case ovSkinColorEditFrame:
        if (AState == ovSkinStateNormal) return 0xD6C0B1;
        if (AState == ovSkinStateDisabled) return 0xDEDDCD;
        return ovSkinStateIsLit(AState) ? TColor(0xD0BAAB) : clDefault;
    case ovSkinColorScreenTip:
        return 0xDDBB9E;
    case ovSkinColorInRibbonGalleryBackground:
        // Every state gets a colour here, so the 2010 skin is not asked for this part.
        return AState == ovSkinStateHot || AState == ovSkinStateHighlighted ? 0xFCF7F2 : 0xFDF5ED;
    case ovSkinColorFormBackground:
    case 10065:
        return 0xE4CCB7;
    case 10098:
        return 0xBD9D84;
    case 10099:
        return 0xF1E1D4;
    case ovSkinColorFormCaptionTextActive:
    case ovSkinColorFormCaptionTextInactive:
        return AState == ovSkinStateNormal ? clDefault : TColor(0xA36736);
    case 10139:
        // Texts in the caption area: dark blue on the light blue caption.
        return 0x5B391E;
    default:
        return clDefault;
    }
}

// ---- Silver

const TovRibbon2010SchemeSkin::TScheme& TovSilverRibbon2010Skin::Scheme() const {
    static constexpr TScheme scheme{"RIBBONSILVER2010", 0xC6C3C0, 0x928C87, 0xE8E6E3, 0xFCFCFC};
    return scheme;
}

TColor TovSilverRibbon2010Skin::SchemeColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    switch (APart) {
    case ovSkinColorEditBackground:
        if (AState == ovSkinStateDisabled) return 0xFAFAFA;
        return AState == ovSkinStateNormal || ovSkinStateIsLit(AState) ? clWhite : clDefault;
    case ovSkinColorEditFrame:
        if (AState == ovSkinStateNormal) return 0xD9D6D4;
        if (AState == ovSkinStateDisabled) return 0xEBE7E4;
        return ovSkinStateIsLit(AState) ? TColor(0xC4BFBB) : clDefault;
    case ovSkinColorScreenTip:
        return 0xBDBDBD;
    case ovSkinColorInRibbonGalleryBackground:
        return clWhite;
    case 66:
        // In 0xBBGGRR order this is red FF, green D2, blue 32, a golden yellow.
        return AState == ovSkinStateHot ? TColor(0x32D2FF) : clWhite;
    case ovSkinColorFormBackground:
    case 10065:
        return 0xF1EDE9;
    case 10098:
        return 0xC7BEB5;
    case 10099:
        return clWhite;
    case ovSkinColorFormCaptionTextActive:
    case ovSkinColorFormCaptionTextInactive:
        // An inactive window's title: a grey that still reads at 4.5:1 or more on the light caption.
        return AState == ovSkinStateNormal ? clDefault : TColor(0x6B6B6B);
    case 10139:
        // Texts in the caption area (a context's caption): dark enough on the light caption.
        return 0x5E5E5E;
    case 10141:
        return clWhite;
    default:
        return clDefault;
    }
}

// ---- Black

const TovRibbon2010SchemeSkin::TScheme& TovBlackRibbon2010Skin::Scheme() const {
    // The tab row dark enough for the light tab labels (the caption and frame on the sheet match it).
    static constexpr TScheme scheme{"RIBBONBLACK2010", 0xABABAB, 0x484848, 0x505050, 0x6E6E6E};
    return scheme;
}

// Has no low-colour branch: the same two greys are used on every screen.
void TovBlackRibbon2010Skin::DrawItemSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    DrawEtchedLine(DC, R, 0xABABAB, 0xCECECE, AHorizontal);
}

TColor TovBlackRibbon2010Skin::SchemeColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    switch (APart) {
    case ovSkinColorEditBackground:
        if (AState == ovSkinStateNormal) return 0xC6C6C6;
        if (AState == ovSkinStateDisabled) return 0xB6B6B6;
        return ovSkinStateIsLit(AState) ? TColor(0xCCCCCC) : clDefault;
    case ovSkinColorEditFrame:
        if (AState == ovSkinStateDisabled) return 0xA0A0A0;
        return AState == ovSkinStateNormal || ovSkinStateIsLit(AState) ? TColor(0x848484) : clDefault;
    case ovSkinColorScreenTip:
        return 0xBDBDBD;
    case ovSkinColorInRibbonGalleryBackground:
        return AState == ovSkinStateHot || AState == ovSkinStateHighlighted ? 0xC1C1C1 : 0xBBBBBB;
    case 66:
        return AState == ovSkinStateHot ? TColor(0x32D2FF) : clWhite;
    case ovSkinColorFormBackground:
    case 10065:
        return 0x8B8B8B;
    case 10098:
        return 0x1B1B1B;
    case 10099:
        return 0x595959;
    case ovSkinColorFormCaptionTextActive:
    case ovSkinColorFormCaptionTextInactive:
        // An inactive window's title is white: on its lighter grey caption a grey title read at under
        // 4.5:1.
        return AState == ovSkinStateNormal ? 0xE2E2E2 : 0xFFFFFF;
    case ovSkinColorTabText:
        if (AState == ovSkinStateHot) return 0xF0F0F0;
        return AState == ovSkinStateHighlighted ? clBlack : TColor(0xE2E2E2);
    case 10138:
        // Asks GetPartColor rather than SchemeColor, so that a text colour this palette leaves at
        // clDefault is resolved by the 2010 skin before it is returned. A bare clDefault would
        // make the caller look up the 2010 skin's 10138 instead of its item text.
        if (AState == ovSkinStateDisabled)
            return GetPartColor(ovSkinColorItemText, ovSkinStateDisabled, AAccent);
        if (AState == ovSkinStateHot || AState == ovSkinStateChecked || AState == ovSkinStateCheckedHot)
            return clBlack;
        return 0xE2E2E2;
    default:
        return clDefault;
    }
}
