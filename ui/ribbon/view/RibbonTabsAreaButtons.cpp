/*
 * Provides the help, minimize and MDI buttons at the right end of the tab row and the container
 * that holds them. RecreateButtons decides which buttons exist, CalculateButtonsBounds places them
 * from the right, and Draw paints them, through a bitmap when the tabs are on glass. Each button
 * asks the ribbon for its state when it is needed, passes drawing to the painter and skips it when
 * there is none. The buttons must be created before their bounds are calculated.
 */
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"

#include "platform/vcl/Graphics.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

// ---- Help button

void TovRibbonHelpButtonViewInfo::Click() {
    GetRibbon()->DoHelpButtonClick();
}

std::uint8_t TovRibbonHelpButtonViewInfo::HitCode() {
    return ribbonHitHelpButton;
}

void TovRibbonHelpButtonViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter()) painter->DrawHelpButton(ACanvas, R, AState);
}

// Starts from the system's small icon size, which serves when the button has no glyph of its own,
// and takes the glyph's size otherwise. Stretching replaces it with a size fitted into R in the
// same proportions; the result is centred in R.
TRect TovRibbonHelpButtonViewInfo::GetGlyphBounds(const TRect& R) {
    TovRibbonHelpButton* button = GetRibbon()->HelpButton();
    TBitmap* glyph = button->Glyph();
    TSize size{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    if (glyph != nullptr && !glyph->Empty()) size = TSize{glyph->Width(), glyph->Height()};
    if (button->StretchGlyph()) size = uiSizeOfRect(uiFitAspect(R, size));
    return uiCentreSizeIn(R, size);
}

void TovRibbonHelpButtonViewInfo::DrawGlyph(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawHelpButtonGlyph(ACanvas, GetRibbon()->HelpButton()->Glyph(), AState, GetGlyphBounds(R));
}

// ---- Minimize button

int TovRibbonMinimizeButtonViewInfo::GetGlyphKind() {
    // Visible groups can be collapsed; hidden ones can be pinned while their popup is open, or
    // else expanded. The hint and the glyph both use this result, so they cannot disagree.
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon->ShowTabGroups()) return ovRibbonMinimizeGlyphCollapse;
    return ribbon->IsTabGroupsPopupVisible() ? ovRibbonMinimizeGlyphPin : ovRibbonMinimizeGlyphExpand;
}

std::string TovRibbonMinimizeButtonViewInfo::GetHint() {
    switch (GetGlyphKind()) {
    case ovRibbonMinimizeGlyphCollapse:
        return ovSBAR_RIBBON_MINIMIZERIBBON.Text;
    case ovRibbonMinimizeGlyphPin:
        return ovSBAR_RIBBON_PINRIBBON.Text;
    default:
        return ovSBAR_RIBBON_RESTORERIBBON.Text;
    }
}

void TovRibbonMinimizeButtonViewInfo::Click() {
    if (!GetEnabled()) return;
    TovCustomRibbon* ribbon = GetRibbon();
    // One toggle serves all three glyphs: pin and expand both occur while the groups are hidden,
    // so either click shows them permanently.
    ribbon->SetShowTabGroups(!ribbon->ShowTabGroups());
}

void TovRibbonMinimizeButtonViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawMinimizeButton(ACanvas, R, !GetRibbon()->ShowTabGroups(), AState);
}

void TovRibbonMinimizeButtonViewInfo::DrawGlyph(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawMinimizeButtonGlyph(ACanvas, R, GetGlyphKind(), AState);
}

// ---- MDI buttons

std::string TovRibbonMDIButtonViewInfo::GetHint() {
    static const TResStringRec* const Hints[] = {&ovSBAR_MDIMINIMIZE, &ovSBAR_MDIRESTORE, &ovSBAR_MDICLOSE};
    // The table follows the button types 0 to 2; a type outside that range gets the close hint
    // instead of reading past the array.
    return Hints[ButtonType >= 0 && ButtonType <= 2 ? ButtonType : 2]->Text;
}

void TovRibbonMDIButtonViewInfo::Click() {
    TovCustomRibbon* ribbon = GetRibbon();
    // The manager's validity is tested before BarManager is used. The button type itself is passed
    // on to tell which command is meant.
    if (ribbon->IsBarManagerValid() && GetEnabled()) ribbon->BarManager()->SendMDIChildSysCommand(ButtonType);
}

void TovRibbonMDIButtonViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter()) painter->DrawMDIButton(ACanvas, R, AState, ButtonType);
}

void TovRibbonMDIButtonViewInfo::DrawGlyph(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter()) painter->DrawMDIButtonGlyph(ACanvas, R, AState, ButtonType);
}

// ---- The container at the tab row's right end

void TovRibbonTabsAreaButtonsViewInfo::RecreateButtons() {
    // The order of the kinds is the buttons' order from left to right. With everything present the
    // list is -2, -1, 0, 1, 2, so minimize stands leftmost and MDI close at the right edge.
    TovCustomRibbon* ribbon = GetRibbon();
    TovRibbonViewInfo* viewInfo = Owner();
    // Kinds: -2 minimize, -1 help, 0..2 the MDI buttons.
    std::vector<int> kinds;
    if (ribbon->Style() == rs2010) kinds.push_back(-2);
    IovRibbonFormCaptionHelper* helper = ribbon->FormCaptionHelper();
    // Help needs an assigned handler and visible tabs, and is left out when the form's caption
    // already shows it.
    if (ribbon->OnHelpButtonClick.Assigned() && viewInfo->IsTabsVisible(false) &&
        (helper == nullptr || !helper->IsHelpButtonInCaption()))
        kinds.push_back(-1);
    if (viewInfo->HasMDIButtons())
        for (int type = 0; type < 3; ++type)
            kinds.push_back(type);
    // The same buttons stay (with their state, fade and keyboard face) while the set does not change.
    if (kinds == FKinds) return;
    // The list must be stored together with the rebuild, since the next call compares against it
    // to decide whether the present buttons can stay.
    FKinds = kinds;
    Clear();
    for (int kind : kinds) {
        if (kind == -2)
            AddButton(new TovRibbonMinimizeButtonViewInfo(this));
        else if (kind == -1)
            AddButton(new TovRibbonHelpButtonViewInfo(this));
        else
            AddButton(new TovRibbonMDIButtonViewInfo(this, kind));
    }
}

void TovRibbonTabsAreaButtonsViewInfo::CalculateButtonsBounds(const TRect& ABounds) {
    // Buttons are squares as high as the row, laid from the last one leftwards. With the row at
    // 500 to 600, 24 high, three buttons start at 576, 552 and 528, and Bounds shrinks to 528 to
    // 600. Without buttons Bounds gets zero width at the right edge.
    const int side = uiHeightOfRect(ABounds);
    int right = ABounds.right;
    for (int i = GetCount() - 1; i >= 0; --i) {
        Button(i)->Bounds = TRect{right - side, ABounds.top, right, ABounds.bottom};
        right -= side;
    }
    Bounds = ABounds;
    Bounds.left = GetCount() > 0 ? Button(0)->Bounds.left : ABounds.right;
}

void TovRibbonTabsAreaButtonsViewInfo::Draw(TuiCanvas* ACanvas) {
    if (GetCount() == 0) return;
    if (!Owner()->IsTabsOnGlass()) {
        TovRibbonButtonsContainerViewInfo::Draw(ACanvas);
        return;
    }
    // On glass the buttons compose over a copy of what lies under them.
    const int width = uiWidthOfRect(Bounds), height = uiHeightOfRect(Bounds);
    if (width <= 0 || height <= 0) return;
    TuiBitmap32 bitmap(width, height, true);
    TuiCanvas* canvas = bitmap.GetuiCanvas();
    uiBlitRect(canvas->Handle(), ACanvas->Handle(), TRect{0, 0, width, height}, SRCCOPY,
               TPoint{Bounds.left, Bounds.top});
    // The buttons keep their ribbon coordinates, so the origin is shifted: with Bounds.left at
    // 528, a button drawn at 528 lands in the bitmap's column 0.
    canvas->SetWindowOrg(TPoint{Bounds.left, Bounds.top});
    TovRibbonButtonsContainerViewInfo::Draw(canvas);
    // The origin must be back at zero before the copy, which reads the bitmap from point 0, 0.
    canvas->SetWindowOrg(TPoint{0, 0});
    uiBlitRect(ACanvas->Handle(), canvas->Handle(), Bounds, SRCCOPY, TPoint{0, 0});
}
