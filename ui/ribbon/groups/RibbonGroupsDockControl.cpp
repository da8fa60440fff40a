/*
 * Hosts one ribbon tab's groups in a window inside a site control and keeps window, bounds and
 * groups in step. Layout requests go to the tab's UpdateDockControl; the view info computes group
 * sizes and the scroll offset, and SetBounds trims the row by the scroll buttons and places the
 * groups. FCalculatingRows marks a layout in progress, and a row layout requested meanwhile is
 * remembered in FRelayoutPending and run afterwards. The window depends on the site's window, so
 * showing, sizing and re-siting the row go through EnsureWindow or reparent the existing handle.
 */
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Painting.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/controls/DockedControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsArea.h"
#include "ui/ribbon/groups/RibbonGroupsDesign.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"

#include <algorithm>

// ---- The ribbon's docks

TovCustomRibbonDockControl::TovCustomRibbonDockControl(TovBarManager* AManager)
    : TovBarDockControl(AManager, dalNone) {}

void TovCustomRibbonDockControl::RepaintDockedBars() {
    for (int row = 0; row < DockRowCount(); ++row)
        for (int i = 0; i < RowAt(row)->GetColCount(); ++i)
            RowAt(row)->GetCol(i)->BarControl()->Repaint();
    // The dock's own window is invalidated with erasing, so the area the bars do not cover is
    // painted anew as well.
    if (Handle() != nullptr) ::InvalidateRect(Handle(), nullptr, TRUE);
}

// ---- The groups row

TovRibbonGroupsDockControl::TovRibbonGroupsDockControl(TovRibbonTab* ATab)
    : TovCustomRibbonDockControl(nullptr), FTab(ATab),
      FViewInfo(std::make_unique<TovRibbonGroupsDockControlViewInfo>(this)) {
    AllowDocking = false;
}

// Defined here, where the view info's type is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TovRibbonGroupsDockControl::~TovRibbonGroupsDockControl() = default;

TovCustomRibbon* TovRibbonGroupsDockControl::GetRibbon() const {
    return FTab != nullptr ? FTab->Ribbon() : nullptr;
}

TovBarPainter* TovRibbonGroupsDockControl::GetPainter() const {
    TovCustomRibbon* ribbon = GetRibbon();
    // The ribbon's bar painter takes precedence, so the gap between groups and the design menu
    // follow it; the inherited painter serves when there is no ribbon or it has none.
    if (ribbon != nullptr && ribbon->BarPainter() != nullptr) return ribbon->BarPainter();
    return TovCustomRibbonDockControl::GetPainter();
}

TovBarControl* TovRibbonGroupsDockControl::CreateBarControl(TovBar* ABar) {
    return new TovRibbonGroupBarControl(FManager, ABar);
}

HWND TovRibbonGroupsDockControl::GetParentHandle() const {
    // Null until the site has a window. SetParentSite reads null as the sign to destroy the row's
    // window instead of moving it.
    return FSite != nullptr && FSite->HandleAllocated() ? FSite->Handle() : nullptr;
}

TRect TovRibbonGroupsDockControl::GetSiteContentOffsets() const {
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon == nullptr || ribbon->ViewInfo() == nullptr) return TRect{0, 0, 0, 0};
    return ribbon->ViewInfo()->GetGroupsDockControlSiteContentOffsets();
}

void TovRibbonGroupsDockControl::GetSiteScrollButtonBounds(TRect& ALeft, TRect& ARight) {
    // Both start empty, so a site of another type or without view info counts as having no
    // buttons, and SetBounds trims nothing.
    ALeft = TRect{0, 0, 0, 0};
    ARight = TRect{0, 0, 0, 0};
    auto* site = dynamic_cast<TovRibbonGroupsDockControlSite*>(FSite);
    if (site == nullptr || site->ViewInfo() == nullptr) return;
    // The site's buttons are made current for the row's present scroll state first.
    site->Recalculate();
    ALeft = site->ViewInfo()->ScrollButtonLeft()->Bounds;
    ARight = site->ViewInfo()->ScrollButtonRight()->Bounds;
}

std::uint8_t TovRibbonGroupsDockControl::GetScrollButtons() const {
    std::uint8_t result = 0;
    if (FViewInfo->ScrollButtons().Contains(rsbLeft)) result |= ovRibbonScrollLeft;
    if (FViewInfo->ScrollButtons().Contains(rsbRight)) result |= ovRibbonScrollRight;
    return result;
}

void TovRibbonGroupsDockControl::PanGroups(int ADelta, int AAvailableWidth) {
    FViewInfo->Scroll(ADelta, AAvailableWidth);
}

void TovRibbonGroupsDockControl::SetBarManager(TovBarManager* AManager) {
    if (FManager == AManager) return;
    // The window goes while the old manager is still set, and a later EnsureWindow makes a new one
    // under the new manager. Swapping the two lines would tear the window down under the wrong
    // manager.
    DestroyHandle();
    FManager = AManager;
}

void TovRibbonGroupsDockControl::SetParentSite(TWinControl* ASite) {
    if (FSite == ASite) {
        // The same site may have a new window by now, so a repeated call still checks the row's
        // own window while the row is shown.
        if (FShown) EnsureWindow();
        return;
    }
    FSite = ASite;
    if (Handle() != nullptr) {
        HWND parent = GetParentHandle();
        if (parent != nullptr)
            ::SetParent(Handle(), parent);
        else
            DestroyHandle();
    }
}

bool TovRibbonGroupsDockControl::IsInPopup() const {
    // The minimized ribbon's popup borrows the site: the site's parent is then no longer the ribbon.
    TovCustomRibbon* ribbon = GetRibbon();
    return FSite != nullptr && ribbon != nullptr && FSite->Parent() != nullptr && FSite->Parent() != ribbon;
}

// ---- Visibility and painting

void TovRibbonGroupsDockControl::EnsureWindow() {
    // The site makes its window anew when it moves into the minimized ribbon's popup and back: the
    // row's window went with the old one.
    if (Handle() != nullptr && !::IsWindow(Handle())) DestroyHandle();
    if (Handle() != nullptr) return;
    HandleNeeded();
    // Creation may yield no window yet; the row is then left as it is and the next call tries
    // again.
    if (Handle() == nullptr) return;
    if (!FShown) ::ShowWindow(Handle(), SW_HIDE);
    // Groups docked before the row had a window stand in windows of their own: they move into the row.
    for (int row = 0; row < DockRowCount(); ++row)
        for (int i = 0; i < RowAt(row)->GetColCount(); ++i) {
            TovBarControl* control = RowAt(row)->GetCol(i)->BarControl();
            // A group whose live window is already a child of the row is left alone, which keeps
            // repeated calls cheap and free of flicker.
            if (control->HandleAllocated() && ::IsWindow(control->Handle()) &&
                ::GetParent(control->Handle()) == Handle())
                continue;
            // Read before the handle is destroyed, so that a hidden bar is not shown merely
            // because its window was made again.
            const bool wasVisible = control->Bar() != nullptr && control->Bar()->Visible();
            control->DestroyHandle();
            control->HandleNeeded();
            if (control->Handle() == nullptr) continue;
            if (wasVisible) control->Show();
            control->UpdateFrame();
            ::RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        }
}

void TovRibbonGroupsDockControl::SetVisible(bool AValue) {
    // Runs before FShown changes, so a window made here for a row being shown starts hidden and
    // appears at the ShowWindow below, without being activated. VisibleChanged comes last because
    // it does nothing until both the window and FShown are set.
    if (AValue) EnsureWindow();
    const bool changed = FShown != AValue;
    FShown = AValue;
    TovDockControl::SetVisible(AValue);
    if (Handle() != nullptr) ::ShowWindow(Handle(), AValue ? SW_SHOWNA : SW_HIDE);
    if (changed) VisibleChanged();
}

void TovRibbonGroupsDockControl::VisibleChanged() {
    if (Handle() == nullptr || !FShown) return;
    if (FTab != nullptr) FTab->UpdateDockControl();
    RepaintDockedBars();
}

void TovRibbonGroupsDockControl::SetRedraw(bool ARedraw) {
    if (Handle() == nullptr) return;
    ::SendMessage(Handle(), WM_SETREDRAW, ARedraw ? 1 : 0, 0);
    // Turning redraw back on does not paint what changed in the meantime, so the row and its
    // children are redrawn explicitly.
    if (ARedraw) FullRedraw();
}

void TovRibbonGroupsDockControl::FillBackground(HDC ADC, const TRect& ADestRect, const TRect& AOrigin) {
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon == nullptr) return;
    // The slice of the site's groups area behind the row: the site's area shifted by the row's place.
    const TRect bounds = Bounds();
    const int saved = ::SaveDC(ADC);
    ::IntersectClipRect(ADC, ADestRect.left, ADestRect.top, ADestRect.right, ADestRect.bottom);
    TRect site{0, 0, 0, 0};
    if (FSite != nullptr) site = TRect{0, 0, FSite->Width(), FSite->Height()};
    // With the row at x = 40 in a site 600 wide, the area is drawn from -40 to 560, so the row's
    // first pixel column shows column 40 of the site. The saved DC state gives the caller back its
    // clipping.
    ovRibbonDrawGroupsArea(ribbon, ADC, uiShiftRect(site, -bounds.left, -bounds.top), true, IsInPopup());
    ::RestoreDC(ADC, saved);
}

void TovRibbonGroupsDockControl::FullRedraw() {
    if (Handle() == nullptr || !::IsWindowVisible(Handle())) return;
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    ::UpdateWindow(Handle());
}

void TovRibbonGroupsDockControl::ShowToolbarsPopup() {
    // The ribbon offers no toolbars list on its groups row; while designing a right click gives the
    // design menu instead.
    ShowDesignMenu();
}

void TovRibbonGroupsDockControl::ShowDesignMenu() {
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon == nullptr || !ribbon->IsDesigning() || BarManager() == nullptr) return;
    BarDesignController()->ShowCustomizingPopup(
        BarManager(), GetPainter(), nullptr, nullptr,
        [this](TovBarItemLinks* ALinks) { AddDesignMenuItems(ALinks); });
}

void TovRibbonGroupsDockControl::AddDesignMenuItems(TovBarItemLinks* ALinks) {
    // One handler serves all three entries: the clicked item's Tag tells DesignMenuClick which one
    // it was.
    const TNotifyEvent click(
        [this](TObject* ASender) {
            if (auto* item = dynamic_cast<TovBarItem*>(ASender)) DesignMenuClick(item->Tag());
        },
        this);
    TovBarDesignController* design = BarDesignController();
    design->AddInternalItem(ALinks, uiClassOf<TovBarButton>(), false, ovRibbonRowDesignAddTab, click,
                            ovSBAR_RIBBONADDTAB.Text);
    design->AddInternalItem(ALinks, uiClassOf<TovBarButton>(), true, ovRibbonRowDesignAddEmptyGroup, click,
                            ovSBAR_RIBBONADDEMPTYGROUP.Text);
    design->AddInternalItem(ALinks, uiClassOf<TovBarButton>(), false, ovRibbonRowDesignAddGroupWithToolbar,
                            click, ovSBAR_RIBBONADDGROUPWITHTOOLBAR.Text);
}

void TovRibbonGroupsDockControl::DesignMenuClick(int AEntry) {
    TovCustomRibbon* ribbon = GetRibbon();
    // Checked again at the click, since the state that let the menu open need not still hold.
    if (ribbon == nullptr || !ribbon->IsDesigning()) return;
    switch (AEntry) {
    case ovRibbonRowDesignAddTab:
        ovRibbonDesignNewTab(ribbon);
        break;
    case ovRibbonRowDesignAddEmptyGroup:
    case ovRibbonRowDesignAddGroupWithToolbar:
        ovRibbonDesignNewGroup(FTab, AEntry == ovRibbonRowDesignAddGroupWithToolbar);
        break;
    default:
        break;
    }
}

// ---- Layout

void TovRibbonGroupsDockControl::CalcRowLayout(int, int) {
    // The row layout of a dock is replaced by the groups row's own.
    if (!FShown || FTab == nullptr) return;
    if (FCalculatingRows || FViewInfo->IsCalculating()) {
        // A group that made its item controls anew while the row was being laid out (it came back from
        // collapsed) has controls the row never placed: the row is laid out once more when done.
        FRelayoutPending = true;
        return;
    }
    // While this is set, a nested CalcRowLayout only marks a pending layout instead of recursing.
    // It must be cleared on an exception too, or every later request would merely be marked and
    // the row would not be laid out here again.
    FCalculatingRows = true;
    try {
        FTab->UpdateDockControl();
    } catch (...) {
        FCalculatingRows = false;
        throw;
    }
    FCalculatingRows = false;
    RunPendingRelayout();
}

void TovRibbonGroupsDockControl::RunPendingRelayout() {
    // Twice at the most: a second pass finds every control in place.
    for (int pass = 0; pass < 2 && FRelayoutPending; ++pass) {
        // Cleared before the pass, so a request made during it sets the flag again and earns the
        // second pass.
        FRelayoutPending = false;
        if (!FShown || FTab == nullptr || FCalculatingRows || FViewInfo->IsCalculating()) return;
        FCalculatingRows = true;
        try {
            FTab->UpdateDockControl();
        } catch (...) {
            FCalculatingRows = false;
            throw;
        }
        FCalculatingRows = false;
    }
    // A request still open after the second pass is dropped, so a row that keeps asking cannot
    // loop.
    FRelayoutPending = false;
}

void TovRibbonGroupsDockControl::Relayout() {
    // Goes to the tab even when the row is hidden, unlike CalcRowLayout; FullRedraw then skips a
    // window that is not visible.
    if (FTab != nullptr) FTab->UpdateDockControl();
    FullRedraw();
}

void TovRibbonGroupsDockControl::CalculateLayout(const TRect& R) {
    FViewInfo->Calculate(R);
}

void TovRibbonGroupsDockControl::UpdateInPopup() {
    if (FShown) EnsureWindow();
    if (Handle() == nullptr) return;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // The width comes from the row's own client area, without asking the tab for bounds, and the
    // groups are placed in the same call.
    FViewInfo->Calculate(client);
    UpdateGroupPositions();
}

void TovRibbonGroupsDockControl::SetBounds(const TRect& R) {
    if (FShown) EnsureWindow();
    TovCustomRibbon* ribbon = GetRibbon();
    // Without a ribbon, or while it is locked, the bounds are taken as given: no trimming for
    // scroll buttons and no placing of groups.
    if (ribbon == nullptr || ribbon->IsLocked()) {
        TovDockControl::SetBounds(R);
        return;
    }
    // The row never lies under a scroll button: the groups are cut off at the buttons' inner edges.
    TRect left{}, right{};
    GetSiteScrollButtonBounds(left, right);
    TRect available{};
    // FTab needs no check here, because the ribbon above was reached through it.
    FTab->GetDockControlBounds(available);
    // For example, with 4 to 600 available, a left button ending at 16 takes 12 from the row's
    // left and a right button starting at 590 takes 10 from its right. A button wholly outside the
    // available range gives a negative difference, which counts as 0.
    const int overlapLeft = uiIsRectEmpty(left) ? 0 : std::max(0, left.right - available.left);
    const int overlapRight = uiIsRectEmpty(right) ? 0 : std::max(0, available.right - right.left);
    // Row layouts that the inherited SetBounds asks for are held back as pending and run at the
    // end, once the groups have been placed.
    FCalculatingRows = true;
    try {
        TovDockControl::SetBounds(TRect{R.left + overlapLeft, R.top, R.right - overlapRight, R.bottom});
    } catch (...) {
        FCalculatingRows = false;
        throw;
    }
    FCalculatingRows = false;
    UpdateGroupPositions();
    if (FSite != nullptr && FSite->HandleAllocated()) ::InvalidateRect(FSite->Handle(), nullptr, FALSE);
    RunPendingRelayout();
}

void TovRibbonGroupsDockControl::UpdateGroupPositions() {
    const int count = FViewInfo->GetGroupCount();
    const int gap = FViewInfo->GetGap();
    // The offset is negative once the row is scrolled. With offset -30, gap 2 and widths 100 and
    // 80, the groups stand at -30 to 70 and 72 to 152.
    int x = FViewInfo->GetGroupsOffset();
    for (int i = 0; i < count; ++i) {
        TovRibbonGroupBarControl* group = FViewInfo->GetGroupBarControl(i);
        const TSize size = group->GroupViewInfo()->GetGroupSize();
        const TRect r{x, 0, x + size.cx, size.cy};
        // A group already in place is not moved (no frame recalculation, no repaint); a moved one
        // takes its frame anew, since collapsing or expanding changed its borders.
        if (group->BoundsRect() != r) {
            group->SetBounds(r);
            if (group->Handle() != nullptr)
                ::SetWindowPos(group->Handle(), nullptr, r.left, r.top, uiWidthOfRect(r), uiHeightOfRect(r),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        }
        x = r.right + gap;
    }
}

void TovRibbonGroupsDockControl::MakeRectVisible(const TRect& R) {
    const int clientWidth = uiWidthOfRect(GetClientRect());
    if (R.left >= 0 && R.right <= clientWidth) return;
    const int width = uiWidthOfRect(R);
    // The nearest edge is used. With a client width of 300, a rectangle from 280 to 340 should
    // start at 240, so the row scrolls by -40; one from -20 to 40 should start at 0 and scrolls by
    // 20. One wider than the client is aligned at its left edge.
    const int wanted = (width > clientWidth || R.left < 0) ? 0 : clientWidth - width;
    if (wanted == R.left || FTab == nullptr) return;
    TRect available{};
    FTab->GetDockControlBounds(available);
    // The limit is the tab's full available width, not the client width, which SetBounds may have
    // narrowed for the scroll buttons. Scroll clamps the result to the ends of the row.
    FViewInfo->Scroll(wanted - R.left, uiWidthOfRect(available));
}

void TovRibbonGroupsDockControl::ScrollGroups(bool ALeft, int AAvailableWidth) {
    FViewInfo->ScrollGroups(ALeft, AAvailableWidth);
}

// Groups without a window are passed over, so just those with a handle are told of the new font.
void TovRibbonGroupsDockControl::BarControlsFontChanged() {
    for (int row = 0; row < DockRowCount(); ++row)
        for (int i = 0; i < RowAt(row)->GetColCount(); ++i)
            if (TovBarControl* control = RowAt(row)->GetCol(i)->BarControl(); control->Handle() != nullptr)
                control->FontChanged();
}
