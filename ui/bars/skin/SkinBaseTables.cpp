/*
 * Answers the content offsets, sizes and colours of skin parts from constant tables, each searched
 * from the top for the part or key asked for. Offsets and fixed sizes are stored for 96 dpi and
 * scaled on the way out, while values that depend on the caller's surroundings arrive in
 * TovSkinBaseInputs. A colour is looked up among the aliases first, which restart the search under
 * another key, then among the colour rules, and finally falls back to a default. Nothing is cached
 * or changed here, so the functions may be called in any order.
 */
#include "ui/bars/skin/SkinBaseTables.h"

#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include <array>

namespace skin_base_tables_detail {

// Offsets holds a margin for each side (left, top, right, bottom), not a position:
// ovSkinPartMenuViewTab keeps 21 free on the left and 11 on the right.
struct TOffsets {
    int Part;
    TRect Offsets;
};

// At 96 dpi; every offset grows with the screen's density, as the parts' pictures do. Kinds 455 and 459
// are answered for the ribbon's metrics only.
constexpr TOffsets ContentOffsets[] = {
    {ovSkinPartTabGroup, {2, 2, 2, 1}},
    {ovSkinPartTabGroupInPopup, {2, 2, 2, 1}},
    {ovSkinPartButton, {3, 3, 3, 3}},
    {ovSkinPartExtraPanePinGlyphButton, {3, 3, 3, 3}},
    {ovSkinPartQuickAccessToolbarMarkButton, {3, 3, 3, 3}},
    {ovSkinPartLargeButton, {5, 3, 5, 3}},
    {ovSkinPartMenuViewNavigation, {6, 5, 6, 6}},
    {ovSkinPartMenuViewItem, {10, 0, 0, 0}},
    {ovSkinPartMenuViewTab, {21, 12, 11, 12}},
    {ovSkinPartExtraPaneHeader, {7, 4, 7, 4}},
    {ovSkinPartExtraPaneCheckButton, {7, 0, 8, 0}},
    {ovSkinPartExtraPanePinButton, {7, 0, 8, 0}},
    {ovSkinPartApplicationMenuContent, {4, 16, 4, 29}},
    {ovSkinPartApplicationMenuButton, {0, 4, 0, 3}},
    {455, {3, 5, 4, 0}},
    {459, {8, 8, 10, 10}},
    {ovSkinPartCollapsedTabGroup, {2, 2, 2, 2}},
    {1002, {2, 2, 2, 2}},
    {ovSkinPartCollapsedTabGroupGlyphBackground, {7, 4, 7, 11}},
    {1010, {3, 3, 3, 4}},
    {1011, {3, 3, 3, 4}},
};

// Where a part's size comes from: the entry's own number, the caller's separator size, or the
// part's horizontal offsets plus the caller's glyph width.
enum TSizeRule { srFixed, srMenuSeparator, srPinGlyph };
struct TSizeEntry {
    int Part;
    TSizeRule Rule;
    // Read for srFixed alone; entries with another rule carry 0 as a filler.
    int Size;
};

// At 96 dpi, grown with the screen's density. Kinds 254, 301, 1013, 10150, 10151 and 10191 are answered
// for the ribbon's metrics only.
constexpr TSizeEntry PartSizes[] = {
    {ovSkinPartTabGroup, srFixed, 1},
    {ovSkinPartMenuCaptionSeparatorLine, srFixed, 1},
    {254, srFixed, 1},
    {301, srFixed, 1},
    {ovSkinPartTabGroupInPopup, srFixed, 1},
    {1013, srFixed, 1},
    {10150, srFixed, 1},
    {10151, srFixed, 1},
    {ovSkinPartMenuViewItem, srFixed, 25},
    {ovSkinPartMenuViewTab, srFixed, 40},
    {ovSkinPartMenuViewSeparator, srFixed, 2},
    {ovSkinPartButtonGroupBorderLeft, srFixed, 2},
    {ovSkinPartButtonGroupBorderRight, srFixed, 2},
    {ovSkinPartMenuViewButton, srFixed, 32},
    {ovSkinPartExtraPaneSeparator, srMenuSeparator, 0},
    {ovSkinPartMenuSeparatorHorz, srMenuSeparator, 0},
    {ovSkinPartExtraPaneCheckButton, srPinGlyph, 0},
    {ovSkinPartExtraPanePinGlyphButton, srPinGlyph, 0},
    {ovSkinPartExtraPanePinButton, srPinGlyph, 0},
    {ovSkinPartButtonGroupButton, srFixed, 3},
    {ovSkinPartButtonGroupSplitButtonSeparator, srFixed, 3},
    {10191, srFixed, 3},
};

// A key's colour in states 0..8, and in any state outside them.
struct TColorRule {
    int Key;
    std::array<TColor, ovSkinStateCount> ByState;
    // Kept apart from the array so that a state outside 0..8 has an answer without indexing past
    // its end.
    TColor Other;
};

// Fills all states with AOther first and then overwrites two of them, so the order matters. For
// ovSkinColorItemText this gives clWindowText when normal, clGrayText when disabled and
// clHighlightText in every other state, those out of range included.
constexpr TColorRule ByState(int AKey, TColor ANormal, TColor ADisabled, TColor AOther) {
    TColorRule rule{AKey, {}, AOther};
    rule.ByState.fill(AOther);
    rule.ByState[ovSkinStateNormal] = ANormal;
    rule.ByState[ovSkinStateDisabled] = ADisabled;
    return rule;
}
constexpr TColorRule Fixed(int AKey, TColor AColor) {
    return ByState(AKey, AColor, AColor, AColor);
}
// Takes the rule by value and returns the changed copy, so calls can be nested to set several
// states. ovSkinColorEditSelectionLine is built so: clDefault throughout, except 0x85B6CA when
// highlighted and 0xCDCDCD when disabled and selected. Other is left as it was.
constexpr TColorRule WithState(TColorRule ARule, int AState, TColor AColor) {
    ARule.ByState[AState] = AColor;
    return ARule;
}

// Keys answered clDefault here keep it on low-colour screens too: their painters pick the colour.
constexpr TColorRule Colors[] = {
    Fixed(ovSkinColorEditBackground, clBtnFace),
    ByState(ovSkinColorEditFrame, clBtnShadow, clBtnShadow, clWhite),
    ByState(ovSkinColorEditButtonFrame, clBtnShadow, clBtnShadow, clWhite),
    ByState(ovSkinColorEditText, clWindowText, clGrayText, clWindowText),
    Fixed(ovSkinColorDateNavigatorHeader, 0xDAD5D2),
    Fixed(ovSkinColorMenuCaptionSeparator, 0xEFE7DE),
    Fixed(ovSkinColorScreenTip, 0xDDBB9E),
    Fixed(ovSkinColorScreenTipDescriptionText, clDefault),
    Fixed(ovSkinColorScreenTipTitleText, clDefault),
    Fixed(ovSkinColorKeyTipText, clBtnText),
    Fixed(ovSkinColorInRibbonGalleryBackground, clBtnFace),
    Fixed(ovSkinColorInRibbonGalleryBorder, clBtnShadow),
    Fixed(ovSkinColorDropDownGalleryBackground, clBtnFace),
    Fixed(66, clBtnText),
    Fixed(67, clHighlight),
    Fixed(68, clHighlight),
    Fixed(ovSkinColorGalleryBackground, 0xF5F5F5),
    Fixed(81, clWhite),
    Fixed(251, 0),
    Fixed(ovSkinColorArrowGlyph, 0),
    Fixed(315, clGrayText),
    ByState(ovSkinColorItemText, clWindowText, clGrayText, clHighlightText),
    ByState(ovSkinColorMenuText, clMenuText, clGrayText, clHighlightText),
    Fixed(ovSkinColorMenuSplitLine, clDefault),
    WithState(WithState(Fixed(ovSkinColorEditSelectionLine, clDefault), ovSkinStateHighlighted, 0x85B6CA),
              ovSkinStateDisabledSelected, 0xCDCDCD),
    Fixed(ovSkinColorFormBackground, clBtnShadow),
    Fixed(10066, 0xF3E2D5),
    ByState(ovSkinColorFormCaptionTextActive, clCaptionText, clInactiveCaptionText, clInactiveCaptionText),
    ByState(ovSkinColorFormCaptionTextInactive, clCaptionText, clInactiveCaptionText, clInactiveCaptionText),
    ByState(ovSkinColorTabText, clWindowText, clHighlightText, clHighlightText),
    Fixed(10134, clWindowText),
    WithState(ByState(10138, clWindowText, clGrayText, clHighlightText), ovSkinStateChecked, clWindowText),
    ByState(10140, clWindowText, clHighlightText, clHighlightText),
    Fixed(10141, clNone),
    Fixed(10142, clNone),
    Fixed(10581, clBtnText),
};

// A key that answers the colour of another key, in the same state or in state 0.
constexpr int SameState = -1;
// State is the state to ask the target for, or SameState to pass on the one the caller gave.
struct TColorAlias {
    int Key, Target, State;
};
// A target may itself be an alias: 306 leads to ovSkinColorGalleryGroupHeaderText, and that to
// ovSkinColorMenuText in the normal state, so 306 answers clMenuText whatever state is asked for.
// Entries must not form a circle, because the lookup follows them by recursion without a limit.
constexpr TColorAlias ColorAliases[] = {
    {ovSkinColorMenuCaptionText, ovSkinColorMenuText, SameState},
    {ovSkinColorGalleryGroupHeaderText, ovSkinColorMenuText, ovSkinStateNormal},
    {80, 10065, ovSkinStateNormal},
    {ovSkinColorGalleryText, ovSkinColorItemText, SameState},
    {ovSkinColorGalleryMenuText, ovSkinColorMenuText, SameState},
    {261, ovSkinColorMenuText, SameState},
    {271, ovSkinColorMenuText, SameState},
    {301, ovSkinColorInRibbonGalleryBorder, SameState},
    {306, ovSkinColorGalleryGroupHeaderText, SameState},
    {314, ovSkinColorMenuText, SameState},
    {ovSkinColorExtraPaneItemText, ovSkinColorMenuText, SameState},
    {ovSkinColorExtraPaneHeaderText, ovSkinColorMenuText, SameState},
    {ovSkinColorApplicationMenuButtonText, ovSkinColorItemText, SameState},
    {10133, ovSkinColorItemText, SameState},
    {10139, ovSkinColorTabText, ovSkinStateNormal},
    {10154, ovSkinColorTabText, SameState},
};

} // namespace skin_base_tables_detail

TRect ovSkinBaseContentOffsets(int APart) {
    for (const auto& entry : skin_base_tables_detail::ContentOffsets)
        if (entry.Part == APart) return uiGetRectCurrentDPI(entry.Offsets);
    // A part without an entry has no margins.
    return TRect{};
}

int ovSkinBasePartSize(int APart, const TovSkinBaseInputs& AInputs) {
    using namespace skin_base_tables_detail;
    for (const auto& entry : PartSizes) {
        if (entry.Part != APart) continue;
        switch (entry.Rule) {
        case srMenuSeparator:
            // Returned as the caller supplied it, without scaling here.
            return AInputs.MenuSeparatorSize;
        case srPinGlyph:
            // The offsets come back already scaled, so the glyph width is added as given and must
            // be in current pixels. For ovSkinPartExtraPaneCheckButton at 96 dpi the offsets give
            // 7 + 8 = 15, and a glyph 16 wide makes 31.
            return uiHorzMarginsSum(ovSkinBaseContentOffsets(APart)) + AInputs.PinGlyphWidth;
        case srFixed:
            break;
        }
        // Only srFixed gets here, as the other rules have returned; a size of 32 becomes 48 at 144
        // dpi.
        return uiScaleToCurrentDPI(entry.Size);
    }
    // Zero stands for a part that has no entry in the table.
    return 0;
}

TColor ovSkinBasePartColor(int AKey, int AState, const TovSkinBaseInputs& AInputs) {
    using namespace skin_base_tables_detail;
    // Aliases are searched before the rules, so a key listed in both tables would answer as an
    // alias.
    for (const auto& alias : ColorAliases)
        if (alias.Key == AKey)
            return ovSkinBasePartColor(alias.Target, alias.State == SameState ? AState : alias.State,
                                       AInputs);
    for (const auto& rule : Colors)
        if (rule.Key == AKey)
            return AState >= 0 && AState < ovSkinStateCount ? rule.ByState[AState] : rule.Other;
    // The menu view background (250) and every key without a colour of its own.
    return AInputs.LowColors ? clBtnFace : clDefault;
}

// Reports a single step of an alias and does not follow chains: for 306 the target is
// ovSkinColorGalleryGroupHeaderText, not ovSkinColorMenuText.
bool ovSkinBaseColorAlias(int AKey, int& ATarget, int& ATargetState) {
    using namespace skin_base_tables_detail;
    for (const auto& alias : ColorAliases)
        if (alias.Key == AKey) {
            ATarget = alias.Target;
            // Handed out as stored, so -1 means that the target is to be asked in the caller's own
            // state.
            ATargetState = alias.State;
            return true;
        }
    // Both output arguments keep their earlier values when the key is no alias.
    return false;
}
