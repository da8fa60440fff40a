// The bar painter's general operations: frame and background of a bar control, arrows, text colours and
// look flags, hints, part layouts, metrics and brushes, the application menu and extra pane, the
// look-and-feel of embedded controls, and what it draws through the Standard look-and-feel painter
// (galleries, screen tips).
#include "ui/bars/painting/BarPainter.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarComponents.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/BarHintViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarArrows.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainterInterfaces.h"
#include "ui/bars/painting/BarUnitState.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/office11/Office11Colors.h"
#include "ui/painters/office11/Office11Drawing.h"

#include <cmath>
#include <cstdlib>

TovBarPainter::TovBarPainter(TuiLookAndFeelPainterBase*) {}
TovBarPainter::~TovBarPainter() = default;

// ---- Bar control frame and background

void TovBarPainter::DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) {
    ABarControl->FillBackground(ADC, ABarControl->GetClientRect(), clNone, ABarControl->GetBackgroundBrush());
}

// Negative growth moves the window's edges in by the floating frame; then only the height is cut
// to the caption's, so the caption spans the whole width inside the frame. BarBorderSizes starts
// its floating case from the same two frame sizes, so the two methods must stay in step.
void TovBarPainter::GetBarCaptionRect(TovBar* ABar, const TRect& AWindowRect, TRect& R) {
    R = uiGrowRect(AWindowRect, -GetFloatingFrameWidth(), -GetFloatingFrameHeight());
    R.bottom = R.top + BarCaptionHeight();
}

// ---- Glyph decorations and arrows

void TovBarPainter::DrawCheckMark(TovBarItemControl* AControl, HDC ADC, bool AChecked,
                                  TovBarItemPaintType APaintType, const TRect& R) {
    if (APaintType != iptMenu || !AChecked) return;
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    TFont* font = parent != nullptr ? parent->GetFont() : nullptr;
    // A missing font counts as a small one. Size 15 gives a mark of 9 by 7 pixels, size 16 one of
    // 18 by 14; there is no step in between.
    const int factor = font == nullptr || font->Size() < 16 ? 1 : 2;
    const int width = 9 * factor, height = 7 * factor;
    // Integer division rounds the margins down: in a 20 by 20 cell the 9 by 7 mark starts 5 pixels
    // from the left and 6 from the top.
    const int x = R.left + (uiWidthOfRect(R) - width) / 2;
    const int y = R.top + (uiHeightOfRect(R) - height) / 2;
    // The vertical position goes in before the horizontal one.
    PaintGlyphCheck(AControl, ADC, factor, y, x);
}

void TovBarPainter::DrawDropDownArrow(HDC ADC, const TRect& R, TColor AColor, bool AFlat, bool ASelected,
                                      bool AEnabled, int ADirection) {
    // The flags are passed in another order than they arrive: DrawArrowAuto takes enabled before
    // selected, while DrawArrowSized in DrawArrow takes selected before enabled. As they are all
    // bool, a mix-up would compile without a warning.
    DrawArrowAuto(ADC, R, ADirection, AEnabled, ASelected, AFlat, AColor);
}

void TovBarPainter::DrawArrow(HDC ADC, const TRect& R, TColor AColor, bool AFlat, bool AEnabled,
                              bool ASelected, int ASize, int ADirection) {
    DrawArrowSized(ADC, R, ADirection, ASize, ASelected, AEnabled, AFlat, AColor);
}

// ---- Text colours and look flags

TColor TovBarPainter::GetTextColor(TovBarItemControl* AControl, bool ASelected, bool AFlat) {
    // The highlight text colour belongs on a highlight-filled face, so a flat item keeps the
    // button text colour even when it is selected.
    return ASelected && !AFlat ? clHighlightText : clBtnText;
}

// Both output colours are set on either path. Enabled text gets a shadow equal to its own colour;
// only DisabledTextColorPair can make the two differ.
void TovBarPainter::GetTextColors(TovBarItemControl* AControl, bool AEnabled, TColor& ATextColor,
                                  TColor& AShadowColor, bool ASelected, bool AFlat) {
    if (AEnabled) {
        ATextColor = GetEnabledTextColor(AControl, ASelected, AFlat);
        AShadowColor = ATextColor;
    } else {
        DisabledTextColorPair(AControl, ASelected, ATextColor, AShadowColor, AFlat);
    }
}

void TovBarPainter::DisabledTextColorPair(TovBarItemControl* AControl, bool ASelected, TColor& ATextColor,
                                          TColor& AShadowColor, bool AFlat) {
    // The shadow and highlight pair gives the embossed disabled text of the classic look. On a
    // selected or flat face both colours are the same grey, so no relief appears.
    if (ASelected || AFlat) {
        ATextColor = clGrayText;
        AShadowColor = clGrayText;
    } else {
        ATextColor = clBtnShadow;
        AShadowColor = clBtnHighlight;
    }
}

TColor TovBarPainter::GetEnabledTextColor(TovBarItemControl* AControl, bool ASelected, bool AFlat) {
    return GetTextColor(AControl, ASelected, AFlat);
}

TColor TovBarPainter::GetItemTextColor(TovBarItemControlDrawParams* ADrawParams) {
    // clDefault tells the caller that this painter sets no colour of its own for the item.
    if (!KeepTextColorWhenSelected(ADrawParams)) return clDefault;
    auto* button = dynamic_cast<TovBarButtonLikeControlDrawParams*>(ADrawParams);
    // Button-like parameters carry a separate flag for their text, which can differ from the
    // item's drawn selection, so it takes precedence over DrawSelected.
    const bool selected = button != nullptr ? button->IsTextSelected : ADrawParams->DrawSelected;
    TColor text = clDefault, shadow = clDefault;
    // The control is asked rather than this painter's GetTextColors. The shadow colour is required
    // by the call but dropped here.
    ADrawParams->BarItemControl->GetTextColors(ADrawParams->Enabled, selected, true, text, shadow);
    return text;
}

bool TovBarPainter::GetMakeDisabledImagesFaded(TCustomovBarControl* ABarControl) {
    TovBarManager* manager = ABarControl != nullptr ? ABarControl->GetBarManager() : nullptr;
    return manager != nullptr && manager->ImageOptions()->MakeDisabledImagesFaded();
}

bool TovBarPainter::IsFadingAvailable() {
    // The ability comes from the class itself: a derived painter that also implements
    // IovBarFadingPainter answers true without overriding this method.
    return dynamic_cast<IovBarFadingPainter*>(this) != nullptr;
}

// ---- Hints

void TovBarPainter::CalcHintPosition(TCustomovBarControl* ABarControl, const TRect& R, TPoint& P,
                                     const TPoint& ACursorPos, int AHintHeight) {
    // P is filled before the bar is asked, so without a bar the hint's position is the cursor
    // itself.
    P = ACursorPos;
    if (ABarControl != nullptr) ABarControl->GetHintPosition(P, ACursorPos, AHintHeight);
}

std::unique_ptr<TovBarCustomHintViewInfo> TovBarPainter::CreateHintViewInfo(TovBarManager* AManager,
                                                                            const std::string& AHint,
                                                                            const std::string& AShortCut,
                                                                            TComponent*) {
    return std::make_unique<TovBarHintViewInfo>(AManager, uiGetMouseCursorPos(), AShortCut, AHint);
}

// ---- Captions in buttons

void TovBarPainter::CalcCaptionRect(TovBarItemControlDrawParams* ADrawParams, TRect& R) {
    // The empty rectangle is the answer when there is no canvas or no caption, so R's incoming
    // value does not survive the call.
    R = TRect{0, 0, 0, 0};
    if (ADrawParams->Canvas == nullptr || ADrawParams->Caption.empty()) return;
    ADrawParams->Canvas->TextExtentInRect(ADrawParams->Caption, R, 0x40 | 0x200);
}

TovBarGlyphLayout TovBarPainter::GetGlyphLayout(TovBarItemControlDrawParams* ADrawParams) {
    // Only a large view of a TovBarLargeButton item uses the item's own layout. Smaller views,
    // other item classes and parameters without a control put the glyph on the left.
    if (ADrawParams->ViewSize() != ivsLarge) return glLeft;
    auto* item = ADrawParams->BarItemControl != nullptr
                     ? dynamic_cast<TovBarLargeButton*>(ADrawParams->BarItemControl->Item())
                     : nullptr;
    return item != nullptr ? item->GlyphLayout() : glLeft;
}

// ---- Edit, spin and popup helpers

TuiCustomLookAndFeelPainter* TovBarPainter::GetLookAndFeelPainter() {
    // The style asked for is the Standard one, whatever look the bars use. The result is null when
    // there is no registry or the registered painter is of another class, so each caller in this
    // painter tests it or passes it to GalleryColor, which does.
    TuiPaintersRegistry* registry = uiPaintersRegistry();
    return registry != nullptr
               ? dynamic_cast<TuiCustomLookAndFeelPainter*>(registry->GetPainterByStyle(lfsStandard))
               : nullptr;
}

void TovBarPainter::DrawButtonText(HDC ADC, const TRect& R, bool AOpaque, const std::string& AText,
                                   int AShift) {
    SIZE extent{};
    GetTextExtentPoint32(ADC, AText.c_str(), static_cast<int>(AText.size()), &extent);
    // The previous colours and mode are kept and put back at the end, because the device context
    // belongs to the caller and its next text would otherwise take the button colours.
    const COLORREF previousText = SetTextColor(ADC, GetSysColor(COLOR_BTNTEXT));
    const COLORREF previousBack = SetBkColor(ADC, GetSysColor(COLOR_BTNFACE));
    // Without AOpaque the text lies on what is drawn under it, its cell included.
    const int previousMode = SetBkMode(ADC, AOpaque ? OPAQUE : TRANSPARENT);
    // AShift moves the centred text right and down by the same amount: a 35-pixel text in a
    // 75-pixel rectangle starts 20 pixels in, or 21 with a shift of 1. A text wider than R gets a
    // negative margin and is clipped at both ends.
    const int x = R.left + (uiWidthOfRect(R) - extent.cx) / 2 + AShift;
    const int y = R.top + (uiHeightOfRect(R) - extent.cy) / 2 + AShift;
    // With AOpaque the background colour fills the whole of R, not just the cells of the text.
    ExtTextOut(ADC, x, y, (AOpaque ? ETO_OPAQUE : 0) | ETO_CLIPPED, &R, AText.c_str(),
               static_cast<UINT>(AText.size()), nullptr);
    SetBkMode(ADC, previousMode);
    SetTextColor(ADC, previousText);
    SetBkColor(ADC, previousBack);
}

void TovBarPainter::DrawDropDownSizeGrip(HDC ADC, const TRect& R) {
    const int height = uiHeightOfRect(R);
    // The multiplication comes first to keep the 18 to 7 proportion in integers: a height of 10
    // gives 25, whereas dividing first would give 20.
    const int width = height * 18 / 7;
    const int left = R.left + (uiWidthOfRect(R) - width) / 2;
    DrawSizeGrip(ADC, TRect{left, R.top, left + width, R.bottom});
}

// ---- Part layout of item controls

void TovBarPainter::ExtraPaneCalcPinButtonParts(TovBarItemControlDrawParams* ADrawParams,
                                                std::vector<TRect>& AParts) {
    // Two parts must already be there, with the right edge of the second one set. The pin button
    // is measured back from that edge and the first part ends where it starts: an edge at 200 and
    // a width of 16 split the parts at 184.
    if (AParts.size() < 2) return;
    AParts[1].left = AParts[1].right - ExtraPaneGetPinButtonWidth();
    AParts[0].right = AParts[1].left;
}

void TovBarPainter::ButtonCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts) {
    auto* button = dynamic_cast<TovBarButtonLikeControlDrawParams*>(ADrawParams);
    // A control that is not a drop-down, or whose parameters are not button-like, keeps its parts
    // as they came in. Otherwise the arrow is cut from the right as in
    // ExtraPaneCalcPinButtonParts, so ArrowSize must be set before this call.
    if (!ADrawParams->IsDropDown || button == nullptr || AParts.size() < 2) return;
    AParts[1].left = AParts[1].right - button->ArrowSize.cx;
    AParts[0].right = AParts[1].left;
}

// ---- Bar metrics

void TovBarPainter::BarBorderSizes(TovBar* ABar, TovBarDockingStyle ADockingStyle, TRect& R,
                                   bool AWithSizeGrip) {
    // R is not a position here: its four fields are the border widths on the four sides. The
    // control stays null when the bar has none or it is not a TovBarControl, and each use below
    // allows for that.
    auto* control = ABar != nullptr ? dynamic_cast<TovBarControl*>(ABar->GetControl()) : nullptr;
    if (ADockingStyle == dsNone) {
        R = TRect{GetFloatingFrameWidth(), GetFloatingFrameHeight(), GetFloatingFrameWidth(),
                  GetFloatingFrameHeight()};
        // A floating bar whose control reports no caption keeps just the frame. Without a control
        // the caption is counted in.
        if (control != nullptr && !control->HasCaption()) return;
        R.left += BarFloatingSideIndent();
        R.right += BarFloatingSideIndent();
        R.top += BarCaptionAreaHeight() + BarFloatingTopIndent();
        R.bottom += BarFloatingBottomIndent();
        return;
    }
    // A null bar takes this branch too, which is what lets the code after it use ABar without a
    // test.
    if (ABar == nullptr || ABar->BorderStyle() == bbsSingle) {
        BarDockedBorderSizes(ABar, ADockingStyle, R);
        // The condition covers both tests: a missing control is treated as movable and gets the
        // grip's size, so BarGripAreaSize can be called with null.
        const int allowance =
            control == nullptr || control->CanMove() ? BarGripAreaSize(control) : BarNoGripIndent();
        // The grip lies at the leading end of the bar: on the left when docked at the top or
        // bottom, above the items when docked at a side.
        if (ADockingStyle == dsTop || ADockingStyle == dsBottom)
            R.left += allowance;
        else
            R.top += allowance;
        return;
    }
    // Docked bars without a single border start from zero, and only status-bar-like ones add
    // edges.
    R = TRect{0, 0, 0, 0};
    if (ABar->IsStatusBarLike()) {
        TRect offsets{};
        BarStatusBarBorderOffsets(offsets);
        R.top += BarStatusBarTopBorderHeight() + offsets.top;
        R.left += offsets.left;
        R.right += offsets.right;
        R.bottom += offsets.bottom;
    }
    // The size grip is counted only here; floating and single-border bars have returned before and
    // ignore AWithSizeGrip.
    if (AWithSizeGrip) R.right += BarSizeGripSize().cx;
}

int TovBarPainter::GetIconAreaSize(TCustomovBarControl* ABarControl) {
    TovBarItemLinks* links = ABarControl->ItemLinks();
    int size = ABarControl->GetTextSize();
    if (links != nullptr && links->GetMenuItemSize() == misLarge) {
        // A large item's row is 40 pixels at 96 dpi, grown with the density (its picture does) and with a
        // font larger than the usual one at that density.
        const int base = uiScaleToCurrentDPI(GetBaseTextSize());
        // The division is done in double, because integers would cut 26 / 20 to 1. Here the ratio
        // is 1.3, which turns a 40-pixel row into 52. A smaller font does not shrink the row, and
        // a base of zero counts as ratio 1.
        const double ratio = base > 0 ? std::max(static_cast<double>(size) / base, 1.0) : 1.0;
        size = static_cast<int>(std::lround(ratio * uiScaleToCurrentDPI(40)));
    }
    // The adjustment works on the variable in place and applies to normal and large rows alike, so
    // it has to come after the scaling.
    AdjustMenuItemHeight(size);
    return size;
}

int TovBarPainter::GetSubItemArrowIndent(TovBarItemControlDrawParams* ADrawParams) {
    TCustomovBarControl* parent =
        ADrawParams->BarItemControl != nullptr ? ADrawParams->BarItemControl->ParentBar() : nullptr;
    TFont* font = parent != nullptr ? parent->GetFont() : nullptr;
    // A font's height can be negative in the GDI convention, where the sign only selects what is
    // measured, hence the absolute value: -11 gives an indent of 5. No font gives no indent.
    return font != nullptr ? std::abs(font->Height()) / 2 : 0;
}

int TovBarPainter::DefaultTextExtent(TuiCanvas* ACanvas) {
    // Six pixels are added to the text height; without a canvas they are the whole result.
    return ACanvas != nullptr ? uiGetTextHeightOfDC(TextDC(ACanvas)) + 6 : 6;
}

HDC TovBarPainter::TextDC(TuiCanvas* ACanvas) {
    // Canvas state is applied to the device context lazily. Asking for a valid handle and font
    // first makes sure that raw GDI measuring on the returned handle uses the canvas's font and
    // not the one selected before.
    ACanvas->Canvas()->RequiredState({csHandleValid, csFontValid});
    return ACanvas->Handle();
}

int TovBarPainter::GetFloatingFrameWidth() {
    return GetSystemMetrics(SM_CXFRAME);
}

int TovBarPainter::GetFloatingFrameHeight() {
    return GetSystemMetrics(SM_CYFRAME);
}

int TovBarPainter::GetButtonArrowWidth(TovBarManager* AManager) {
    if (AManager == nullptr) return 0;
    int width = AManager->ButtonArrowWidth() * (AManager->LargeIcons() ? 2 : 1);
    // An odd width leaves a single middle column for the arrow's tip. A configured width of 5
    // stays 5 with normal icons; with large ones it doubles to 10 and becomes 11.
    if (width % 2 == 0) ++width;
    return width;
}

int TovBarPainter::GetLargeButtonArrowWidth(TovBarManager* AManager) {
    // Taken as configured: neither the doubling nor the odd rounding of GetButtonArrowWidth
    // applies.
    return AManager != nullptr ? AManager->LargeButtonArrowWidth() : 0;
}

// ---- Item drawing primitives

void TovBarPainter::FillItemBackground(TovBarItemControl* AControl, HDC ADC, bool AUseBrush, HBRUSH ABrush,
                                       const TRect& R) {
    // With AUseBrush the brush goes straight onto R and hides the bar's own background. Without it
    // the bar paints its share of that background, with ABrush passed along.
    if (AUseBrush) {
        FillRect(ADC, &R, ABrush);
        return;
    }
    // An item without a bar has no background to show through, so the brush is used directly, and
    // with no brush either, R is left untouched.
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    if (parent != nullptr)
        parent->FillBackground(ADC, R, clNone, ABrush);
    else if (ABrush != nullptr)
        FillRect(ADC, &R, ABrush);
}

void TovBarPainter::FrameItemBackground(TovBarItemControl* AControl, HDC ADC, bool AUseBrush, HBRUSH ABrush,
                                        const TRect& R) {
    if (AUseBrush) {
        FrameRect(ADC, &R, ABrush);
        return;
    }
    // FrameRect can draw only with a plain brush. To get a one-pixel ring of the bar's own
    // background, the inside is clipped out and the whole of R is painted, so a gradient or
    // picture keeps its position in the ring.
    HRGN saved = nullptr;
    bool exists = false;
    SaveCurrentClipRegion(ADC, saved, exists);
    const TRect inner = uiGrowRect(R, -1, -1);
    ExcludeClipRect(ADC, inner.left, inner.top, inner.right, inner.bottom);
    FillItemBackground(AControl, ADC, false, ABrush, R);
    // Without this the inside would stay excluded for whatever is drawn next on the same device
    // context.
    RestoreSavedClipRegion(ADC, saved, exists);
}

void TovBarPainter::PaintDisabledShadow(TovBarItemControl* AControl, HDC ADC, const TRect& R) {
    FillRect(ADC, &R, GetSysColorBrush(COLOR_BTNSHADOW));
}

void TovBarPainter::DrawItemParentBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                             const TRect& R) {
    ABarControl->FillBackground(ADC, R, clNone, ABrush);
}

// R is both input and output: the sunken edge is one pixel thick, and the caller gets back the
// area inside it.
void TovBarPainter::PaintLoweredFrame(HDC ADC, TRect& R) {
    DrawEdge(ADC, &R, BDR_SUNKENOUTER, BF_RECT);
    R = uiGrowRect(R, -1, -1);
}

// The item's own brush wins over the bar's. BarToolbarBrush is called with a null bar for an item
// without a parent, so an override of it has to accept null.
HBRUSH TovBarPainter::GetItemBackgroundBrush(TovBarItemControl* AControl) {
    if (AControl->BackgroundBrush() != nullptr) return AControl->BackgroundBrush();
    TCustomovBarControl* parent = AControl->ParentBar();
    return parent != nullptr ? parent->GetBackgroundBrush() : BarToolbarBrush(nullptr);
}

bool TovBarPainter::IsFlatTextStyle() {
    // A white high-contrast scheme turns flat text off even in a flat style.
    return IsFlatStyle() && !HighContrastIsWhite();
}

bool TovBarPainter::UseGlyphBackgroundBrush(TovBarItemControl* AControl, bool ANoGlyph, bool ADown,
                                            bool APressed, bool ASelected) {
    // The order decides: a rarely used item takes the brush whatever its state. Without a glyph
    // only a state calls for it, and with a glyph only a brush of the item's own does, so a
    // selected item with a glyph and no such brush answers false.
    if (AControl->NonRecent()) return true;
    if (ANoGlyph) return ADown || APressed || ASelected;
    return AControl->BackgroundBrush() != nullptr;
}

bool TovBarPainter::IsGlyphBackgroundFilled(TovBarItemControl* AControl) {
    // This test comes first so that a native background counts as filled even for a rarely used
    // item, which the next line would reject.
    if (UsesNativeBackground()) return true;
    if (AControl->NonRecent()) return false;
    TCustomovBarControl* parent = AControl->ParentBar();
    return parent != nullptr && parent->HasOwnBackground();
}

int TovBarPainter::GetMenuCaptionOffset(TovBarItemControlDrawParams* ADrawParams) {
    TovBarSubMenuControl* menu =
        ADrawParams->BarItemControl != nullptr ? ADrawParams->BarItemControl->ParentSubMenu() : nullptr;
    // Only a menu whose band kind is 2 shifts its captions, by one pixel more than its text size:
    // 22 gives 23. Other menus, and items outside a menu, get 0.
    return menu != nullptr && menu->GetBandKind() == 2 ? menu->GetTextSize() + 1 : 0;
}

// ---- Backgrounds and brushes

void TovBarPainter::DockControlFillBackground(TovDockControl* ADock, HDC ADC, const TRect& ADestRect,
                                              const TRect& AOrigin, TColor AColor, HBRUSH ABrush) {
    // No bitmap is passed, so the dock is filled from the colour or brush alone;
    // ExtraPaneDrawBackground uses the same helper with the bar's bitmap.
    FillRectBrushColorOrBitmap(ADC, ADestRect, AOrigin, nullptr, AColor, ABrush);
}

bool TovBarPainter::BarControlHasShadow(TCustomovBarControl* ABarControl) {
    // Both conditions are needed: flat arrows in this look, and a bar that is not docked.
    return IsArrowFlat() && ABarControl->DockingStyleOf() == dsNone;
}

bool TovBarPainter::SubMenuControlHasOwnerLink(TCustomovBarControl* ABarControl) {
    // Being joined to its owner is not enough: when there is a parent bar, it must be docked for
    // the link to be drawn.
    if (!ABarControl->IsJoinedToOwner()) return false;
    TCustomovBarControl* parent = ABarControl->ParentBarControl();
    return parent == nullptr || parent->DockingStyleOf() != dsNone;
}

HBRUSH TovBarPainter::BarControlOwnerLinkBrush(TCustomovBarControl* ABarControl) {
    return ABarControl->GetOwnerBrush();
}

void TovBarPainter::DrawOwnerEdge(TCustomovBarControl* ABarControl, HDC ADC) {
    // The rectangle is in the bar's client coordinates, so a caller painting in window coordinates
    // has to move the viewport origin first, as the Office11 menu border does. An empty rectangle
    // means there is no edge to draw.
    const TRect r = ABarControl->GetOwnerEdgeRect();
    if (uiIsRectEmpty(r)) return;
    FillRect(ADC, &r, ABarControl->GetOwnerBrush());
}

HBRUSH TovBarPainter::BarToolbarBrush(TCustomovBarControl* ABarControl) {
    // Brushes from GetSysColorBrush belong to the system. Callers of these brush methods use the
    // result without deleting it, and an override that creates a brush has to manage its lifetime
    // itself.
    return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TovBarPainter::BarDownedBrush(TCustomovBarControl* ABarControl) {
    return ovBarPatternBrush();
}

HBRUSH TovBarPainter::BarDownedSelBrush(TCustomovBarControl* ABarControl) {
    return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TovBarPainter::BarSelBrush(TCustomovBarControl* ABarControl) {
    return GetSysColorBrush(COLOR_HIGHLIGHT);
}

int TovBarPainter::GetEditTextSize(TCustomovBarControl* ABarControl, int AHeight) {
    TRect content{}, caption{};
    // Without a bar the edit is measured as on a horizontal one. Only vertical offsets count: a
    // text height of 13 with content offsets of 3 and 3 and caption offsets of 1 and 1 gives 21.
    EditGetContentOffsets(ABarControl != nullptr ? ABarControl->GetPaintType() : iptHorizontal, content);
    ItemCaptionOffsets(caption);
    return AHeight + content.top + content.bottom + caption.top + caption.bottom;
}

// ---- Item metrics

int TovBarPainter::GetMenuGlyphAreaWidth(TovBarItemControlDrawParams* ADrawParams) {
    TovBarSubMenuControl* menu =
        ADrawParams->BarItemControl != nullptr ? ADrawParams->BarItemControl->ParentSubMenu() : nullptr;
    // A menu's width comes from this painter, so it can vary with the look; an item on another bar
    // takes the bar's own icon area, and one without a bar gets 0.
    if (menu != nullptr) return SubMenuControlGetGlyphAreaWidth(menu);
    TCustomovBarControl* parent =
        ADrawParams->BarItemControl != nullptr ? ADrawParams->BarItemControl->ParentBar() : nullptr;
    return parent != nullptr ? parent->GetIconAreaSize() : 0;
}

HBRUSH TovBarPainter::GetDropDownButtonBrush(TovBarItemControl* AControl) {
    return GetItemBackgroundBrush(AControl);
}

void TovBarPainter::GetItemSize(int AGlyphSize, int ATextHeight, TSize& ASize) {
    ASize = TSize{GetItemWidth(AGlyphSize, ATextHeight), GetItemHeight(AGlyphSize, ATextHeight)};
}

// ---- Application menu and extra pane

void TovBarPainter::ApplicationMenuDrawBackground(TCustomovBarControl* ABarControl, HDC ADC,
                                                  const TRect& AItemsArea, const TRect& AContentRect) {
    // The plain look has no frame of its own: the menu's background around the items area.
    HRGN saved = nullptr;
    bool exists = false;
    SaveCurrentClipRegion(ADC, saved, exists);
    // The two clip calls leave only the ring between the content rectangle and the items area, so
    // the fill below can take the whole content rectangle without covering items already drawn.
    // The saved region must come back afterwards, or the items area would stay closed to later
    // painting.
    IntersectClipRect(ADC, AContentRect.left, AContentRect.top, AContentRect.right, AContentRect.bottom);
    ExcludeClipRect(ADC, AItemsArea.left, AItemsArea.top, AItemsArea.right, AItemsArea.bottom);
    FillRect(ADC, &AContentRect, ABarControl->GetBackgroundBrush());
    RestoreSavedClipRegion(ADC, saved, exists);
}

TColor TovBarPainter::ApplicationMenuGetButtonTextColor(bool AEnabled, bool ASelected) {
    // Selection does not change the colour in this look.
    return AEnabled ? clWindowText : clGrayText;
}

void TovBarPainter::ExtraPaneDrawBackground(TCustomovBarControl* ABarControl, HDC ADC, const TRect& R) {
    // R is the destination and the client rectangle the origin, so a background bitmap is placed
    // relative to the whole bar and not restarted at the pane's corner.
    FillRectBrushColorOrBitmap(ADC, R, ABarControl->GetClientRect(), ABarControl->GetBackgroundBitmap(),
                               clNone, ABarControl->GetBackgroundBrush());
}

void TovBarPainter::ExtraPaneDrawSeparator(TCustomovBarControl* ABarControl, HDC ADC, const TRect& R) {
    BarDrawSeparator(ABarControl, ADC, true, ABarControl->GetBackgroundBrush(), R);
}

// ---- Look-and-feel of embedded controls

void TovBarPainter::InitLookAndFeel(TovBarManager* AManager, TuiLookAndFeel* ALookAndFeel) {
    // The manager does the work; with either object missing, the embedded control's look stays as
    // it was.
    if (AManager != nullptr && ALookAndFeel != nullptr) AManager->ApplyLookAndFeelTo(ALookAndFeel);
}

// ---- Drop-down galleries (the Standard look-and-feel painter's colours and parts)

namespace {

// The gallery's colours the look-and-feel painter answers (see DropDownGalleryDrawBackground).
TColor GalleryColor(TuiCustomLookAndFeelPainter* APainter, TColor (TuiCustomLookAndFeelPainter::*AColor)(),
                    TColor AFallback) {
    // Taking the colour method as a member pointer keeps the null test in one place, so callers
    // can hand over GetLookAndFeelPainter's result untested and name only their fallback.
    return APainter != nullptr ? (APainter->*AColor)() : AFallback;
}

// Runs ADraw on a canvas over ADC (the shared paint canvas of the library).
template <class F> void OnPaintCanvas(HDC ADC, F ADraw) {
    // The canvas is shared, so BeginPaint and EndPaint must be paired around each drawing.
    TuiPaintCanvas* canvas = uiPaintCanvas();
    canvas->BeginPaint(ADC);
    try {
        ADraw(canvas);
    } catch (...) {
        // If the drawing throws, the canvas is released from ADC before the exception goes on;
        // otherwise the next user would find it still attached to this device context.
        uiPaintCanvas()->EndPaint();
        throw;
    }
    uiPaintCanvas()->EndPaint();
}

} // namespace

// The look-and-feel painter's face colours 6 and 7 are the drop-down gallery's two faces: 7 is the
// gallery's own background, 6 the sizing bands above and below it (the Office11 look shows its header
// face there).
void TovBarPainter::DropDownGalleryDrawBackground(HDC ADC, const TRect& R) {
    FillRectWithColor(
        ADC, R,
        GalleryColor(GetLookAndFeelPainter(), &TuiCustomLookAndFeelPainter::DefaultFaceColor7, clBtnFace));
}

void TovBarPainter::DropDownGalleryDrawBorder(HDC ADC, const TRect& R) {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    // The border has no plain substitute: without a painter nothing is drawn, while the gallery's
    // background still falls back to a system colour.
    if (painter == nullptr) return;
    OnPaintCanvas(ADC, [&](TuiCanvas* ACanvas) { painter->DrawBorderFrame(ACanvas, R); });
}

void TovBarPainter::DropDownGalleryDrawBottomSizeGrip(HDC ADC, const TRect& R) {
    // The insets keep the grip off the band's edges, and its side is the height that remains. For
    // a band of 100 by 12 at the origin, the grip covers 90 to 98 across and 3 to 11 down.
    const TRect band{R.left, R.top + 3, R.right - 2, R.bottom - 1};
    const int side = uiHeightOfRect(band);
    DrawSizeGrip(ADC, TRect{band.right - side, band.top, band.right, band.bottom});
}

void TovBarPainter::DropDownGalleryDrawBottomSizingBand(HDC ADC, const TRect& R) {
    FillRectWithColor(
        ADC, R,
        GalleryColor(GetLookAndFeelPainter(), &TuiCustomLookAndFeelPainter::DefaultFaceColor6, clBtnFace));
}

void TovBarPainter::DropDownGalleryDrawBottomVerticalSizeGrip(HDC ADC, const TRect& R) {
    // The top row is left free. The grip's width follows from the reduced height, so a band 8
    // pixels high gives a grip of 18 by 7.
    DrawDropDownSizeGrip(ADC, TRect{R.left, R.top + 1, R.right, R.bottom});
}

void TovBarPainter::GalleryDrawFilterBand(HDC ADC, const TRect& R) {
    FillRectWithColor(ADC, R,
                      GalleryColor(GetLookAndFeelPainter(), &TuiCustomLookAndFeelPainter::DefaultShadowColor4,
                                   clBtnShadow));
}

void TovBarPainter::GalleryDrawGroupHeaderBackground(HDC ADC, const TRect& R) {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    if (painter == nullptr) return;
    OnPaintCanvas(ADC, [&](TuiCanvas* ACanvas) {
        painter->DrawHeader(ACanvas, R, R, TuiNeighbors{}, uiBordersAll, ovbsNormal, taLeftJustify,
                            taVerticalCenter, false, false, std::string(), ACanvas->Font(), clDefault,
                            clBtnFace);
    });
}

void TovBarPainter::GalleryDrawItemBackground(HDC ADC, const TRect& R, int AState) {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    if (painter == nullptr) return;
    TuiPainterButtonState state = ovbsNormal;
    // The gallery's state numbers are not those of the button states, so they are translated here:
    // 3 and 7 draw hot, 4 and 6 pressed, and the rest, such as 5, normal.
    if (AState == 3 || AState == 7)
        state = ovbsHot;
    else if (AState == 4 || AState == 6)
        state = ovbsPressed;
    OnPaintCanvas(ADC, [&](TuiCanvas* ACanvas) { painter->DrawButton(ACanvas, R, std::string(), state); });
}

void TovBarPainter::DropDownGalleryDrawScrollBarBackground(HDC ADC, const TRect& R) {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    if (painter == nullptr) return;
    OnPaintCanvas(ADC, [&](TuiCanvas* ACanvas) { painter->DrawScrollBarBackground(ACanvas, R, false); });
}

void TovBarPainter::DropDownGalleryDrawScrollBarPart(HDC ADC, const TRect& R, int APart, int AState) {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    if (painter == nullptr) return;
    // Part and state are cast without translation or range check, unlike the item states in
    // GalleryDrawItemBackground, so callers must pass values of the two painter enums.
    OnPaintCanvas(ADC, [&](TuiCanvas* ACanvas) {
        painter->DrawScrollBarElement(ACanvas, false, R, static_cast<TuiScrollBarPart>(APart),
                                      static_cast<TuiPainterButtonState>(AState));
    });
}

void TovBarPainter::DropDownGalleryDrawTopSizeGrip(HDC ADC, const TRect& R) {
    // The mirror image of the bottom grip, with the larger inset now below: a band of 100 by 12
    // puts it at 90 to 98 across and 1 to 9 down.
    const TRect band{R.left, R.top + 1, R.right - 2, R.bottom - 3};
    const int side = uiHeightOfRect(band);
    DrawSizeGrip(ADC, TRect{band.right - side, band.top, band.right, band.bottom});
}

void TovBarPainter::DropDownGalleryDrawTopSizingBand(HDC ADC, const TRect& R) {
    // Both sizing bands share one face, so a change to the bottom band changes this one too.
    DropDownGalleryDrawBottomSizingBand(ADC, R);
}

void TovBarPainter::DropDownGalleryDrawTopVerticalSizeGrip(HDC ADC, const TRect& R) {
    // Here the bottom row is left free, mirroring the vertical grip of the bottom band.
    DrawDropDownSizeGrip(ADC, TRect{R.left, R.top, R.right, R.bottom - 1});
}

TColor TovBarPainter::GalleryGetGroupHeaderTextColor() {
    return GalleryColor(GetLookAndFeelPainter(), &TuiCustomLookAndFeelPainter::DefaultButtonTextColor4,
                        clBtnText);
}

TColor TovBarPainter::GetPartColor(int APart, int AState) {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    constexpr int GalleryFilterBandText = 66;
    // The filter band's text is the one part with a colour of its own: state 2 takes the highlight
    // text, its other states the group header's text colour. Other part numbers fall through to
    // the face colour of the sizing bands, whatever their state.
    if (APart == GalleryFilterBandText)
        return AState == 2 ? GalleryColor(painter, &TuiCustomLookAndFeelPainter::DefaultHighlightTextColor2,
                                          clHighlightText)
                           : GalleryGetGroupHeaderTextColor();
    return GalleryColor(painter, &TuiCustomLookAndFeelPainter::DefaultFaceColor6, clBtnFace);
}

int TovBarPainter::GalleryGetItemHeight(int AGlyphSize, TFont* AFont) {
    // Without a font the text height counts as 0, which leaves the glyph size as the only measure
    // GetItemHeight gets.
    return GetItemHeight(AGlyphSize, AFont != nullptr ? uiMeasureTextHeight(AFont) : 0);
}

// ---- Screen tips

TColor TovBarPainter::ScreenTipGetTitleTextColor() {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    // Without a painter the screen tip colours are clDefault, which leaves the choice to the
    // caller.
    return painter != nullptr ? painter->ScreenTipGetTitleTextColor() : clDefault;
}

TColor TovBarPainter::ScreenTipGetDescriptionTextColor() {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    return painter != nullptr ? painter->ScreenTipGetDescriptionTextColor() : clDefault;
}

int TovBarPainter::ScreenTipGetFooterLineSize() {
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    // The fallback keeps a line of 3 pixels in the layout even though ScreenTipDrawFooterLine
    // draws nothing without a painter.
    return painter != nullptr ? painter->ScreenTipGetFooterLineSize() : 3;
}

void TovBarPainter::ScreenTipDrawBackground(TuiCanvas* ACanvas, const TRect& R) {
    if (TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter())
        painter->ScreenTipDrawBackground(ACanvas, R);
}

void TovBarPainter::ScreenTipDrawFooterLine(TuiCanvas* ACanvas, const TRect& R) {
    if (TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter())
        painter->ScreenTipDrawFooterLine(ACanvas, R);
}
