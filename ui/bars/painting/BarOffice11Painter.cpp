// The Office11 look's general operations: the palette reference it holds, its flags, text and caption
// colours, the palette's brushes, the selection frame and arrows, grip dots, the button gradient choice,
// and the painter class of the table.
#include "ui/bars/painting/BarOffice11Painter.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarPainterChoice.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/office11/Office11Colors.h"
#include "ui/painters/office11/Office11Drawing.h"

#include <memory>

// The base is built first, then one palette reference is taken, which the destructor gives back.
TovBarOffice11Painter::TovBarOffice11Painter(TuiLookAndFeelPainterBase* ASkinPainter)
    : TovBarFlatPainter(ASkinPainter) {
    // The palette's colours and brushes must exist for as long as anything may ask this painter.
    ReferenceOffice11Colors();
}

// One release for the one reference taken in the constructor; the deleted copy operations keep the
// pair balanced. This body runs before the members and the flat base are destroyed, so their
// cleanup must not count on palette brushes.
TovBarOffice11Painter::~TovBarOffice11Painter() {
    ReleaseOffice11Palette();
}

// ---- Flags, text and caption colours

bool TovBarOffice11Painter::AllowTextSelection() {
    return !Office11SchemeColorsActive();
}

// Returns null when there is no registry, when no painter is found for the style, or when the one
// found is not a TuiCustomLookAndFeelPainter, so callers must check.
TuiCustomLookAndFeelPainter* TovBarOffice11Painter::GetLookAndFeelPainter() {
    TuiPaintersRegistry* registry = uiPaintersRegistry();
    return registry != nullptr
               ? dynamic_cast<TuiCustomLookAndFeelPainter*>(registry->GetPainterByStyle(lfsOffice11))
               : nullptr;
}

TColor TovBarOffice11Painter::GetTextColor(TovBarItemControl* AControl, bool ASelected, bool AFlat) {
    // AFlat overrides selection: a selected flat item keeps the normal text colour, and only a
    // selected item that isn't flat reaches the high-contrast test below.
    if (!ASelected || AFlat) return Office11TextColor;
    return HighContrastIsWhite() ? clWhite : Office11SelectedTextColor;
}

void TovBarOffice11Painter::DisabledTextColorPair(TovBarItemControl* AControl, bool ASelected,
                                                  TColor& ATextColor, TColor& AShadowColor, bool AFlat) {
    // Both colours are the same, whatever the selection or flat state, so a shadow drawn with the
    // second has no tint of its own.
    ATextColor = Office11DisabledTextColor;
    AShadowColor = Office11DisabledTextColor;
}

TColor TovBarOffice11Painter::BarCaptionColor(TovBarControl* ABarControl, bool AActive) {
    // AActive is not consulted: active and inactive floating bars get the same caption colour.
    return Office11FloatingCaptionColor;
}

TColor TovBarOffice11Painter::BarCaptionTextColor(TovBarControl* ABarControl) {
    return Office11FloatingCaptionTextColor;
}

TColor TovBarOffice11Painter::BarMarkArrowColor(TovBarControl* ABarControl, int AMarkState) {
    // States 1 and 2 map to array entries 0 and 1; any other state takes the caption's text
    // colour.
    if (AMarkState == 1) return Office11FloatingButtonGlyphColors[0];
    if (AMarkState == 2) return Office11FloatingButtonGlyphColors[1];
    return Office11FloatingCaptionTextColor;
}

TColor TovBarOffice11Painter::GetBorderColor() {
    return Office11SeparatorColor1;
}

// ---- Brushes (all the palette's)

HBRUSH TovBarOffice11Painter::BarToolbarBrush(TCustomovBarControl* ABarControl) {
    return Office11MenuBrush;
}

HBRUSH TovBarOffice11Painter::BarToolbarBrushAlt(TCustomovBarControl* ABarControl) {
    // Same brush as BarToolbarBrush, so the alternate background does not differ in this look.
    return Office11MenuBrush;
}

HBRUSH TovBarOffice11Painter::SubMenuControlGetFrameBrush(TovBarSubMenuControl* AMenu) {
    return Office11MenuBrush;
}

// Down alone uses the checked-hot brush, while down and selected together use the pressed one
// below. The plain checked brush goes to the owner link instead.
HBRUSH TovBarOffice11Painter::BarDownedBrush(TCustomovBarControl* ABarControl) {
    return Office11CheckedHotBrush;
}

HBRUSH TovBarOffice11Painter::BarDownedSelBrush(TCustomovBarControl* ABarControl) {
    return Office11PressedBrush;
}

HBRUSH TovBarOffice11Painter::BarSelBrush(TCustomovBarControl* ABarControl) {
    return Office11SelectedBrush;
}

HBRUSH TovBarOffice11Painter::BarControlOwnerLinkBrush(TCustomovBarControl* ABarControl) {
    return Office11CheckedBrush;
}

HBRUSH TovBarOffice11Painter::GetFlatFaceBrush(TovBarItemControl* AControl) {
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    // Without a control or a parent bar the toolbar brush stands in. BarToolbarBrush is virtual
    // and gets null here, so an override in a derived look must accept a null bar.
    return parent != nullptr ? parent->GetBackgroundBrush() : BarToolbarBrush(nullptr);
}

HBRUSH TovBarOffice11Painter::GetShadowBrush(TovBarItemControl* AControl,
                                             TovBarStaticBorderStyle ABorderStyle) {
    return Office11MenuBorderBrush;
}

HBRUSH TovBarOffice11Painter::InPlaceSubItemGetBrush() {
    return Office11ShadowBrush;
}

TColor TovBarOffice11Painter::DateNavigatorGetHeaderColor() {
    return Office11PanelFaceColor;
}

// ---- Selection frame, arrows, grip dots

void TovBarOffice11Painter::FrameSelRect(HDC ADC, const TRect& R) {
    Office11FrameSelection(ADC, R);
}

void TovBarOffice11Painter::DrawDropDownArrow(HDC ADC, const TRect& R, TColor AColor, bool AFlat,
                                              bool ASelected, bool AEnabled, int ADirection) {
    // AColor and AFlat are ignored, since the palette drawing gets only the enabled and selected
    // flags. Direction 1 is passed as true and every other value as false.
    Office11DrawArrowInRect(ADC, R, ADirection == 1, AEnabled, ASelected);
}

void TovBarOffice11Painter::DrawArrow(HDC ADC, const TRect& R, TColor AColor, bool AFlat, bool AEnabled,
                                      bool ASelected, int ASize, int ADirection) {
    // Here selected comes before enabled, the reverse of the call in DrawDropDownArrow. Both are
    // bool, so swapping them would compile without an error.
    Office11DrawArrow(ADC, R, ADirection == 1, ASize, ASelected, AEnabled);
}

void TovBarOffice11Painter::DrawFingerElements(TCustomovBarControl* ABarControl, HDC ADC, const TRect& R,
                                               bool AHorizontal) {
    // The dots run along the grip: down a horizontal bar's grip, across a vertical one's.
    Office11DrawGripDots(ADC, R, AHorizontal);
}

// ---- The button gradient

TovBarOffice11Painter::TButtonGradient
TovBarOffice11Painter::ButtonGradientColors(bool AInternalBar, bool ADown, bool APressed, bool AHot) {
    // An internal bar always gets a solid face, and AHot makes no difference: neither down nor
    // pressed gives the hot colour even when AHot is false.
    if (AInternalBar)
        return ADown || APressed ? TButtonGradient{Office11CheckedColor, Office11CheckedColor, true}
                                 : TButtonGradient{Office11HotColor1, Office11HotColor1, true};
    if (ADown || APressed) {
        // A hot pressed button swaps the two pressed colours, so the gradient runs the other way
        // from a pressed button that isn't hot.
        if (AHot) return {Office11PressedColor2, Office11PressedColor1, false};
        // Compared as RGB because two different TColor values can resolve to the same colour. If
        // both resolve to RGB(192, 192, 192), the gradient would be flat, so the checked-hot
        // colour fills the area instead. This is reached only when AHot is false; the hot case has
        // already returned.
        if (ColorToRGB(Office11PressedColor1) == ColorToRGB(Office11PressedColor2))
            return {Office11CheckedHotColor, Office11CheckedHotColor, true};
        return {Office11PressedColor1, Office11PressedColor2, false};
    }
    // Neither down nor pressed: the hot gradient is returned without testing AHot, so the caller
    // decides whether the face is to be drawn at all.
    return {Office11HotColor1, Office11HotColor2, false};
}

void TovBarOffice11Painter::FillButtonGradient(TovBarItemControl* AControl, HDC ADC, const TRect& R,
                                               bool ADown, bool APressed, bool AHot) {
    // A null control or one without a parent bar counts as an ordinary, horizontally laid out bar:
    // internal and vertical both become false.
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    const bool internal = parent != nullptr && parent->Kind() == bckQuickCustomization;
    const TButtonGradient gradient = ButtonGradientColors(internal, ADown, APressed, AHot);
    // Color2 is not used in the solid case, and returning here spares the docking query.
    if (gradient.Solid) {
        FillRectWithColor(ADC, R, gradient.Color1);
        return;
    }
    // The gradient runs across the bar's thickness (horizontally when the bar is docked vertically).
    const bool vertical = parent != nullptr && parent->IsDockedVertically();
    FillGradientBand(ADC, R, gradient.Color1, gradient.Color2, vertical);
}

// ---- The painter class

const TovBarPainterClass ovBarOffice11PainterClass{
    "TovBarOffice11Painter", [](TuiLookAndFeelPainterBase* ASkinPainter) -> std::unique_ptr<TovBarPainter> {
        // Each call makes a new painter owned by the caller through the returned pointer, and each
        // one takes its own palette reference.
        return std::make_unique<TovBarOffice11Painter>(ASkinPainter);
    }};
