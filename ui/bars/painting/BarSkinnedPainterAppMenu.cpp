// The application menu and its extra pane in the skinned look: the command buttons on the skin's
// application-menu button part, their text colours, the content and button offsets, the pane's
// separators, text colours and pin buttons.
#include "ui/bars/painting/BarSkinnedPainter.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"

#include "ui/bars/BarItemControl.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarSkinnedPainterClip.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

namespace skinned_app_menu {

// Disabled, else selected, else normal: the states application-menu and pane entries are coloured by.
int EntryState(bool AEnabled, bool ASelected) {
    // Being disabled outranks being selected: EntryState(false, true) gives the disabled state, so
    // a greyed entry under the mouse does not take the hot text colour.
    if (!AEnabled) return ovSkinStateDisabled;
    return ASelected ? ovSkinStateHot : ovSkinStateNormal;
}

} // namespace skinned_app_menu

// R is purely an output and is overwritten whole. It holds four margins rather than a rectangle,
// in the same form that other skinned code passes to uiShrinkRectByMargins.
void TovBarSkinnedPainter::ApplicationMenuGetButtonsOffsets(TRect& R) {
    if (IovSkin* skin = GetSkin())
        R = skin->GetContentOffsets(ovSkinPartApplicationMenuButton);
    else
        TovBarOffice11Painter::ApplicationMenuGetButtonsOffsets(R);
}

// Works as ApplicationMenuGetButtonsOffsets does, but asks for the margins of the content part, so
// a skin can space the menu's content and its buttons independently.
void TovBarSkinnedPainter::ApplicationMenuGetContentOffsets(TRect& R) {
    if (IovSkin* skin = GetSkin())
        R = skin->GetContentOffsets(ovSkinPartApplicationMenuContent);
    else
        TovBarOffice11Painter::ApplicationMenuGetContentOffsets(R);
}

void TovBarSkinnedPainter::ApplicationMenuDrawBackground(TCustomovBarControl* ABarControl, HDC ADC,
                                                         const TRect& AItemsArea, const TRect& AContentRect) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::ApplicationMenuDrawBackground(ABarControl, ADC, AItemsArea, AContentRect);
        return;
    }
    // The skin draws the frame, header and footer around the items area, which paints itself.
    TovSkinnedSavedClip clip(ADC);
    // The exclusion changes the DC's clip, so it has to follow the saved clip above. GDI leaves
    // the right and bottom edges out of the excluded area: an items area from 10 to 100 protects
    // pixels 10 to 99.
    ExcludeClipRect(ADC, AItemsArea.left, AItemsArea.top, AItemsArea.right, AItemsArea.bottom);
    skin->DrawBackgroundEx(ADC, AContentRect, AItemsArea, ovSkinPartApplicationMenuBackground,
                           ovSkinStateNormal);
}

void TovBarSkinnedPainter::ApplicationMenuDrawButton(TovBarItemControlDrawParams* P, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::ApplicationMenuDrawButton(P, R);
        return;
    }
    TovBarItemControl* control = P->BarItemControl;
    HDC dc = P->Canvas->Handle();
    // The item's background goes down first, so whatever the skin's button part leaves uncovered
    // shows that background and not old pixels.
    FillItemBackground(control, dc, false, nullptr, R);
    skin->DrawBackground(dc, R, ovSkinPartApplicationMenuButton,
                         P->DrawSelected ? ovSkinStateHot : ovSkinStateNormal);
    // A button wider than its content keeps the content in the middle.
    TRect content = R;
    const auto* button = dynamic_cast<const TovBarApplicationMenuButtonControlDrawParams*>(P);
    // Only the left edge moves. With R 200 wide and a natural width of 140 it shifts by 30, so
    // content laid out from there ends at 170 with 30 free on both sides. A natural width larger
    // than R gives a shift of 0, and parameters of another type, or a width of 0, leave the
    // content at R.
    if (button != nullptr && button->NaturalWidth > 0)
        content.left += std::max(0, (uiWidthOfRect(R) - button->NaturalWidth) / 2);
    TovItemGlyphArgs glyph;
    glyph.Area = content;
    glyph.ViewSize = P->ViewSize();
    glyph.ViewStructure = P->ViewStructure;
    glyph.PaintType = P->PaintType;
    glyph.Selected = P->DrawSelected;
    glyph.NoGlyph = !P->ViewStructure.Contains(ivpGlyph);
    glyph.Border = false;
    if (!glyph.NoGlyph) DrawItemGlyphRect(control, dc, glyph);
    // The caption gets the same shifted rectangle as the glyph, so the two move together when the
    // button is wider than its content.
    DrawButtonCaptionOnly(P, content);
}

TColor TovBarSkinnedPainter::ApplicationMenuGetButtonTextColor(bool AEnabled, bool ASelected) {
    if (IovSkin* skin = GetSkin())
        return skin->GetPartColor(ovSkinColorApplicationMenuButtonText,
                                  skinned_app_menu::EntryState(AEnabled, ASelected));
    return TovBarOffice11Painter::ApplicationMenuGetButtonTextColor(AEnabled, ASelected);
}

void TovBarSkinnedPainter::ExtraPaneDrawBackground(TCustomovBarControl* ABarControl, HDC ADC,
                                                   const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::ExtraPaneDrawBackground(ABarControl, ADC, R);
        return;
    }
    // The pane's own left edge is a vertical menu separator between it and the item column.
    TovSkinnedSavedClip clip(ADC);
    // R limits only what is painted. The edge and the fill below are computed from the client
    // rectangle, so a partial repaint produces the same pixels as a full one.
    IntersectClipRect(ADC, R.left, R.top, R.right, R.bottom);
    const TRect client = ABarControl->GetClientRect();
    // The edge is two pixels wide at most. A client from 0 to 300 gives an edge of 0 to 2 and a
    // rest of 2 to 300; a client one pixel wide is all edge, and the empty rest is skipped.
    const TRect edge{client.left, client.top, std::min(client.left + 2, client.right), client.bottom};
    skin->DrawBackground(ADC, edge, ovSkinPartMenuSeparatorVert, ovSkinStateNormal);
    const TRect rest{edge.right, client.top, client.right, client.bottom};
    if (!uiIsRectEmpty(rest)) {
        // ColorToRGB turns the TColor into the COLORREF that GDI expects, resolving system
        // colours. The brush belongs to this block and must be deleted after the fill, or each
        // repaint would leak a GDI object.
        HBRUSH brush = CreateSolidBrush(
            ColorToRGB(skin->GetPartColor(ovSkinColorExtraPaneBackground, ovSkinStateNormal)));
        FillRect(ADC, &rest, brush);
        DeleteObject(brush);
    }
}

void TovBarSkinnedPainter::ExtraPaneDrawButton(TovBarItemControlDrawParams* P, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::ExtraPaneDrawButton(P, R);
        return;
    }
    TovBarItemControl* control = P->BarItemControl;
    HDC dc = P->Canvas->Handle();
    // The entry is hot as a whole unless the mouse is on its pin, which is then the hot part.
    const bool entryHot = P->DrawSelected && P->HotPartIndex != 1;
    skin->DrawBackground(dc, R, ovSkinPartExtraPaneItem, entryHot ? ovSkinStateHot : ovSkinStateNormal);
    const std::vector<TRect>& parts = control->Parts();
    // Part 0 holds the glyph and text, part 1 the pin. A control without parts uses the whole of R
    // for its text, and one with fewer than two parts gets no pin.
    const TRect text = !parts.empty() ? parts[0] : R;
    TovItemGlyphArgs glyph;
    glyph.Area = text;
    glyph.ViewSize = P->ViewSize();
    glyph.ViewStructure = P->ViewStructure;
    glyph.PaintType = P->PaintType;
    // The glyph follows entryHot rather than DrawSelected, so it agrees with the background when
    // the mouse is on the pin.
    glyph.Selected = entryHot;
    glyph.NoGlyph = !P->ViewStructure.Contains(ivpGlyph);
    glyph.Border = false;
    if (!glyph.NoGlyph) DrawItemGlyphRect(control, dc, glyph);
    DrawButtonCaptionOnly(P, text);
    // The entry's background covers all of R, the pin's area included, so the pin has to be
    // painted after it.
    if (parts.size() > 1) DrawPinButtonPart(P, parts[1]);
}

void TovBarSkinnedPainter::ExtraPaneDrawSeparator(TCustomovBarControl* ABarControl, HDC ADC, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::ExtraPaneDrawSeparator(ABarControl, ADC, R);
        return;
    }
    // The longer side decides the direction: 100 by 2 is horizontal, 2 by 100 vertical, and a
    // square counts as horizontal.
    const bool horizontal = uiWidthOfRect(R) >= uiHeightOfRect(R);
    skin->DrawBackground(ADC, R, horizontal ? ovSkinPartItemSeparatorHorz : ovSkinPartItemSeparatorVert,
                         ovSkinStateNormal);
}

TColor TovBarSkinnedPainter::ExtraPaneGetItemTextColor(bool AEnabled, bool ASelected) {
    if (IovSkin* skin = GetSkin())
        return skin->GetPartColor(ovSkinColorExtraPaneItemText,
                                  skinned_app_menu::EntryState(AEnabled, ASelected));
    return TovBarOffice11Painter::ExtraPaneGetItemTextColor(AEnabled, ASelected);
}

// A header has no enabled or selected variants, so its colour is asked for in the normal state
// alone.
TColor TovBarSkinnedPainter::ExtraPaneGetHeaderTextColor() {
    if (IovSkin* skin = GetSkin())
        return skin->GetPartColor(ovSkinColorExtraPaneHeaderText, ovSkinStateNormal);
    return TovBarOffice11Painter::ExtraPaneGetHeaderTextColor();
}

int TovBarSkinnedPainter::ExtraPaneGetPinButtonWidth() {
    if (IovSkin* skin = GetSkin()) return skin->GetPartSize(ovSkinPartExtraPanePinButton);
    return TovBarOffice11Painter::ExtraPaneGetPinButtonWidth();
}
