/*
 * Paints the child window behind the groups row and passes its input on. Recalculate, also run
 * whenever the window's bounds change, asks the active tab's dock which scroll buttons it needs
 * and places them beside the minimize button. DoPaint then draws in layers, background first and
 * buttons last, with clipping protecting what is already painted. The window and its buttons work
 * in site coordinates, while the ribbon's controller, application button and tabs use ribbon
 * coordinates, so the site's Left and Top are added wherever the two meet.
 */
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"

#include "platform/vcl/Mouse.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/platform/TouchGestures.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

// ---- Scroll buttons of the groups row

void TovRibbonGroupsDockControlScrollButtonViewInfo::Draw(TuiCanvas* ACanvas) {
    // The button has to be painted before its rectangle leaves the clip; in the other order it
    // would clip itself away.
    TovRibbonCustomScrollButtonViewInfo::Draw(ACanvas);
    if (!uiIsRectEmpty(Bounds)) ACanvas->ExcludeClipRect(Bounds);
}

void TovRibbonGroupsDockControlScrollButtonViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R,
                                                                    int AState) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawGroupScrollButton(ACanvas, R, AState, Direction == 0);
}

void TovRibbonGroupsDockControlScrollButtonViewInfo::DrawGlyph(TuiCanvas* ACanvas, const TRect& R, int) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawGroupScrollButtonGlyph(ACanvas, R, Direction == 0);
}

std::uint8_t TovRibbonGroupsDockControlScrollButtonViewInfo::HitCode() {
    // Replaces the base class's shared code, so that the hit test can tell the two scroll
    // directions apart.
    return Direction == 0 ? ribbonHitGroupScrollLeft : ribbonHitGroupScrollRight;
}

// ---- The site's view information

TovRibbonGroupsDockControlSiteViewInfo::TovRibbonGroupsDockControlSiteViewInfo(
    TovRibbonViewInfo* AOwner, TovRibbonGroupsDockControlSite* ASite)
    : TovRibbonButtonsContainerViewInfo(AOwner), FSite(ASite) {
    // The order is fixed: ScrollButtonLeft, ScrollButtonRight and MinimizeButton find their
    // buttons by index 0, 1 and 2. The buttons are made once here, as this class does not override
    // RecreateButtons, and later layouts only move them.
    AddButton(new TovRibbonGroupsDockControlScrollButtonViewInfo(this, 0));
    AddButton(new TovRibbonGroupsDockControlScrollButtonViewInfo(this, 1));
    AddButton(new TovRibbonMinimizeButtonViewInfo(this));
}

TSize TovRibbonGroupsDockControlSiteViewInfo::MinimizeButtonSize(TovRibbonStyle AStyle) {
    // A zero size makes CalculateButtonsBounds leave the button an empty rectangle, which keeps it
    // from being drawn or selected. At 192 DPI the 2013 size becomes 60 by 34.
    if (AStyle != rs2013) return TSize{0, 0};
    return TSize{uiScaleToCurrentDPI(30), uiScaleToCurrentDPI(17)};
}

void TovRibbonGroupsDockControlSiteViewInfo::Calculate(const TRect& ABounds) {
    // Reset first, so that without an active tab, a dock or visible groups no scroll button
    // survives from the last layout. It must be settled before the inherited Calculate, which
    // calls CalculateButtonsBounds and reads it there.
    FScrollButtons = 0;
    TovCustomRibbon* ribbon = GetRibbon();
    TovRibbonTab* tab = ribbon->ActiveTab();
    if (tab != nullptr && Owner()->IsTabGroupsVisible() && ribbon->ShowTabGroups())
        if (IovRibbonGroupsDock* dock = tab->DockControl()) FScrollButtons = dock->GetScrollButtons();
    TovRibbonButtonsContainerViewInfo::Calculate(ABounds);
}

void TovRibbonGroupsDockControlSiteViewInfo::CalculateButtonsBounds(const TRect& ABounds) {
    // The minimize button sits in the bottom-right corner inside the groups area's margins.
    const TRect margins = Owner()->GetGroupsDockControlSiteMargins();
    // With an area of 800 by 100, a 30 by 17 button and margins of 4 right and 3 bottom, the
    // button gets {766, 80, 796, 97}.
    const TSize size = MinimizeButtonSize(GetRibbon()->Style());
    TRect minimize{0, 0, 0, 0};
    if (size.cx > 0)
        minimize = uiShiftRect(
            TRect{ABounds.right - size.cx, ABounds.bottom - size.cy, ABounds.right, ABounds.bottom},
            -margins.right, -margins.bottom);
    MinimizeButton()->Bounds = minimize;
    const int width = Owner()->GetScrollButtonWidth();
    // FScrollButtons is a set of flags, so both buttons can show at once. A missing flag gives
    // width 0 and with it an empty rectangle, which is how a scroll button is hidden.
    const int leftWidth = FScrollButtons & ovRibbonScrollLeft ? width : 0;
    const int rightWidth = FScrollButtons & ovRibbonScrollRight ? width : 0;
    // The right scroll button stops where the minimize button begins. With that button's left edge
    // at 766 and a scroll width of 12 it spans 754 to 766; without a minimize button in an area
    // 800 wide it spans 788 to 800.
    const int rightEdge = uiIsRectEmpty(minimize) ? ABounds.right : minimize.left;
    ScrollButtonLeft()->Bounds = TRect{ABounds.left, ABounds.top, ABounds.left + leftWidth, ABounds.bottom};
    ScrollButtonRight()->Bounds = TRect{rightEdge - rightWidth, ABounds.top, rightEdge, ABounds.bottom};
}

void TovRibbonGroupsDockControlSiteViewInfo::Draw(TuiCanvas* ACanvas) {
    TovRibbonPainter* painter = GetPainter();
    if (painter == nullptr) return;
    const TRect client = FSite->ClientRect();
    painter->DrawGroupsArea(ACanvas, client, true, false);
    // In the minimized ribbon's popup the site stands alone: nothing of the ribbon reaches into it.
    if (FSite->Parent() != GetRibbon()) return;
    // The application button and the active tab reach into the groups area: they are drawn again here at
    // their ribbon places.
    TovRibbonViewInfo* viewInfo = Owner();
    const TPoint origin = ACanvas->GetWindowOrg();
    // Moving the origin lets both elements draw with their unchanged ribbon rectangles. With the
    // site at Top 50 and an origin of 0, ribbon y 60 lands at y 10 in the site.
    ACanvas->SetWindowOrg(TPoint{origin.x + FSite->Left(), origin.y + FSite->Top()});
    TovRibbonApplicationButtonViewInfo* button = viewInfo->ApplicationButtonViewInfo();
    button->Draw(ACanvas);
    // Taken out of the clip so that the tab and the site's buttons, drawn later, do not paint over
    // the application button.
    if (!uiIsRectEmpty(button->Bounds)) ACanvas->ExcludeClipRect(button->Bounds);
    if (TovRibbonTab* tab = GetRibbon()->ActiveTab())
        if (TovRibbonTabViewInfo* cell = viewInfo->TabsViewInfo()->FindTab(tab)) {
            // Saved after the application button was excluded, so restoring lifts only the limit
            // to the tabs area and keeps that exclusion.
            ACanvas->SaveClipRegion();
            ACanvas->IntersectClipRect(viewInfo->GetTabsAreaBounds());
            cell->Draw(ACanvas);
            ACanvas->RestoreClipRegion();
        }
    // The site's own buttons have rectangles in site coordinates, so the origin must be back in
    // place before they are drawn.
    ACanvas->SetWindowOrg(origin);
    TovRibbonButtonsContainerViewInfo::Draw(ACanvas);
}

void TovRibbonGroupsDockControlSiteViewInfo::InvalidateRect(const TRect& R) {
    // The buttons' repaint requests arrive here through their container. They must go to the
    // site's window, not the ribbon's, because the rectangles are in site coordinates; without a
    // window there is nothing to repaint.
    if (FSite->HandleAllocated()) FSite->TuiControl::InvalidateRect(R, false);
}

// ---- The site

TovRibbonGroupsDockControlSite::TovRibbonGroupsDockControlSite(TovCustomRibbon* ARibbon)
    : TuiControl(ARibbon), FRibbon(ARibbon) {
    // Without a matching view information FViewInfo stays null, which is why the methods below
    // test it before use.
    if (TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ARibbon))
        FViewInfo = std::make_unique<TovRibbonGroupsDockControlSiteViewInfo>(viewInfo, this);
    SetDoubleBuffered(true);
}

TovRibbonGroupsDockControlSite::~TovRibbonGroupsDockControlSite() = default;

void TovRibbonGroupsDockControlSite::Recalculate() {
    // Safe to repeat at any time: the buttons are kept and only their rectangles and states are
    // worked out again.
    if (FViewInfo) FViewInfo->Calculate(ClientRect());
}

void TovRibbonGroupsDockControlSite::SetRedraw(bool AValue) {
    if (!HandleAllocated()) return;
    // Windows does not count these calls, so a single switch on ends several switches off. Changes
    // made in between were not painted, hence the full redraw below, frame and children included.
    SendMessage(Handle(), WM_SETREDRAW, AValue ? 1 : 0, 0);
    if (AValue && Visible())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

IovRibbonGroupsDock* TovRibbonGroupsDockControlSite::GetActiveDockControl() const {
    TovRibbonTab* tab = FRibbon->ActiveTab();
    return tab != nullptr ? tab->DockControl() : nullptr;
}

bool TovRibbonGroupsDockControlSite::IsOwnHandle(HWND AWnd) {
    if (!HandleAllocated() || AWnd == nullptr) return false;
    // IsChild also accepts deeper descendants, so windows nested inside a dock control count as
    // the site's own.
    return AWnd == Handle() || IsChild(Handle(), AWnd);
}

void TovRibbonGroupsDockControlSite::CreateParams(TCreateParams& Params) {
    TuiControl::CreateParams(Params);
    // With these class styles Windows would invalidate the whole client area on each change of
    // size; without them only newly exposed parts are.
    Params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TovRibbonGroupsDockControlSite::CreateWnd() {
    TuiControl::CreateWnd();
    // The active tab's groups row makes its window inside this one now that it exists.
    if (TovRibbonTab* tab = FRibbon->ActiveTab()) tab->UpdateDockControl();
}

void TovRibbonGroupsDockControlSite::DoPaint() {
    TuiControl::DoPaint();
    if (FViewInfo) FViewInfo->Draw(GetCanvas());
}

void TovRibbonGroupsDockControlSite::BoundsChanged() {
    TuiControl::BoundsChanged();
    // Runs after the inherited handling, so the buttons are laid out for the new client area.
    Recalculate();
}

void TovRibbonGroupsDockControlSite::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TuiControl::MouseDown(Button, Shift, X, Y);
    // The controller expects ribbon coordinates: with the site at Left 0 and Top 50, a press at
    // (20, 10) is reported as (20, 60). The move and release handlers shift the point in the same
    // way.
    if (IovRibbonController* controller = FRibbon->Controller())
        controller->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TovRibbonGroupsDockControlSite::MouseMove(TShiftState Shift, int X, int Y) {
    TuiControl::MouseMove(Shift, X, Y);
    if (IovRibbonController* controller = FRibbon->Controller())
        controller->MouseMove(Shift, X + Left(), Y + Top());
}

void TovRibbonGroupsDockControlSite::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TuiControl::MouseUp(Button, Shift, X, Y);
    if (IovRibbonController* controller = FRibbon->Controller())
        controller->MouseUp(Button, Shift, X + Left(), Y + Top());
}

void TovRibbonGroupsDockControlSite::MouseLeave(TControl* AControl) {
    TuiControl::MouseLeave(AControl);
    // A leave that concerns a child control is not passed on; only null or the site itself counts
    // as the mouse leaving.
    if (AControl != nullptr && AControl != this) return;
    if (IovRibbonController* controller = FRibbon->Controller()) controller->MouseLeave();
}

void TovRibbonGroupsDockControlSite::DoCancelMode() {
    TuiControl::DoCancelMode();
    if (IovRibbonController* controller = FRibbon->Controller()) controller->CancelMode();
}

bool TovRibbonGroupsDockControlSite::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    // The inherited handling has first claim on the wheel. After that a negative delta goes to
    // MouseWheelDown, anything else to MouseWheelUp, and the controller's answer tells whether the
    // wheel was used.
    if (TuiControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    IovRibbonController* controller = FRibbon->Controller();
    if (controller == nullptr) return false;
    return WheelDelta < 0 ? controller->MouseWheelDown() : controller->MouseWheelUp();
}

bool TovRibbonGroupsDockControlSite::AllowGestureScroll(TScrollBarKind AKind) {
    // Panning is tied to the scroll buttons: if neither is needed, the row has nothing to scroll
    // to. Movement that continues by inertia after the touch is refused as well.
    if (AKind != sbHorizontal || FViewInfo == nullptr || FViewInfo->ScrollButtons() == 0) return false;
    return GestureHelper() == nullptr || !GestureHelper()->IsInertia();
}

void TovRibbonGroupsDockControlSite::DoPan(int ADeltaX, int) {
    IovRibbonGroupsDock* dock = GetActiveDockControl();
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(FRibbon);
    if (dock == nullptr || viewInfo == nullptr || !AllowGestureScroll(sbHorizontal)) return;
    // The dock gets the width left for the groups: a site 800 wide with offsets of 3 on each side
    // passes 794. The Update that follows paints at once, so the row keeps up with the finger.
    dock->PanGroups(ADeltaX, Width() - uiHorzMarginsSum(viewInfo->GetGroupsDockControlSiteContentOffsets()));
    Update();
}
