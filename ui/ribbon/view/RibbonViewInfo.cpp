/*
 * Turns the ribbon's settings, fonts, skin metrics and host form into rectangles, then paints and
 * hit-tests with them. Calculate settles the outer bounds, the caption-drawing flags and the
 * hidden state before CalculateLayout runs the steps in a fixed order. Several steps leave their
 * result in a field that later steps read, while many getters work out their answer afresh from
 * those fields, so a getter is only as current as the last step run. The toolbar's size is
 * measured twice per layout, because the tab row needs it early and the room beside the caption
 * and contexts is known only late.
 */
#include "ui/ribbon/view/RibbonViewInfo.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/ribbon/RibbonTouchModeHelper.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonContextsViewInfo.h"
#include "ui/ribbon/view/RibbonGroupsDockControlSite.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Skin parts: the groups area of a plain tab and of a context's tab, and the overlap of the tab row and
// the groups area.
constexpr int GroupsAreaPart = 1010;
constexpr int ContextGroupsAreaPart = 1011;
constexpr int TabsGroupsOverlapPart = 1013;
// Supplies the margins around the quick access toolbar when it sits below the ribbon.
constexpr int QuickAccessToolbarBelowPart = 1002;
// Skin part whose colours are used for the document name when the fonts object gives no colour of
// its own.
constexpr int DocumentNameColorPart = 10131;
// Below this the form is too small for a ribbon.
// Below this size (at 96 dpi, grown with the density) the ribbon hides.
constexpr int MinFormWidth = 300;
constexpr int MinFormHeight = 250;
// Height reported in the designer when the computed height is under 8, so the control keeps a
// visible strip; see GetRibbonHeight.
constexpr int DesignPlaceholderHeight = 24;

} // namespace

// Gives null for a null ribbon and also when the ribbon's view information is of another class, so
// callers must test the result.
TovRibbonViewInfo* ovRibbonViewInfo(const TovCustomRibbon* ARibbon) {
    return ARibbon != nullptr ? dynamic_cast<TovRibbonViewInfo*>(ARibbon->ViewInfo()) : nullptr;
}

// Each element receives this object while it is still being built, with the contexts created first
// and the tabs second.
TovRibbonViewInfo::TovRibbonViewInfo(TovCustomRibbon* ARibbon) : FRibbon(ARibbon) {
    FContexts = std::make_unique<TovRibbonContextsViewInfo>(this);
    FTabs = std::make_unique<TovRibbonTabsViewInfo>(this);
    FApplicationButton = std::make_unique<TovRibbonApplicationButtonViewInfo>(this);
    FTabsAreaButtons = std::make_unique<TovRibbonTabsAreaButtonsViewInfo>(this);
}

// The elements are released explicitly, tabs first and contexts last, which differs from the
// reverse declaration order the compiler would use. The region is a GDI object owned here and
// exists only if GetNonClientElementsRegion ever had something to cover.
TovRibbonViewInfo::~TovRibbonViewInfo() {
    FTabs.reset();
    FTabsAreaButtons.reset();
    FApplicationButton.reset();
    FContexts.reset();
    if (FNonClientElementsRegion != nullptr) DeleteObject(FNonClientElementsRegion);
}

// The cast also covers a ribbon without a site or with a site of another class: both give null.
TovRibbonGroupsDockControlSiteViewInfo* TovRibbonViewInfo::GetGroupsDockControlSiteViewInfo() const {
    auto* site = dynamic_cast<TovRibbonGroupsDockControlSite*>(FRibbon->GroupsDockControlSite());
    return site != nullptr ? site->ViewInfo() : nullptr;
}

TovRibbonPainter* TovRibbonViewInfo::GetPainter() const {
    return ovRibbonPainter(FRibbon);
}

TovCustomRibbonSkin* TovRibbonViewInfo::GetSkin() const {
    return FRibbon->Skin();
}

TuiCanvas* TovRibbonViewInfo::GetCanvas() const {
    return FRibbon->GetCanvas();
}

// ---- Calculation

void TovRibbonViewInfo::Calculate() {
    // Bounds, flags, fonts and the application button come before any visibility or size question,
    // since the later steps read all four.
    Bounds = GetBounds();
    UpdateNonClientDrawingFlags();
    FRibbon->Fonts()->UpdateFonts();
    FApplicationButton->CalculateBounds();
    const bool hidden = CalculateHidden();
    // An unchanged hidden state goes straight to the layout. A changed one is stored first and
    // Calculate runs again, so that the second pass finds the states equal and lays everything out
    // under the new value.
    if (hidden == Hidden) {
        CalculateLayout();
        return;
    }
    Hidden = hidden;
    IovRibbonFormHost* form = FRibbon->GetRibbonForm();
    if (Hidden && form != nullptr && form->IsRibbonUIHiddenByAutoHide()) FRibbon->SetShowTabGroups(true);
    Calculate();
    // Reached only after a change of state, once the nested pass has finished. A ribbon that has
    // just become hidden still has to refresh the active tab's dock control and, if it draws the
    // caption, have the form's frame redrawn.
    if (Hidden) {
        if (TovRibbonTab* tab = FRibbon->ActiveTab()) tab->UpdateDockControl();
        if (SupportNonClientDrawing) FRibbon->RedrawFormFrame();
    }
}

void TovRibbonViewInfo::CalculateLayout() {
    // Moving the site and dock controls below must not start a realign halfway through; the guard
    // enables aligning again on every way out, exceptions included.
    FRibbon->DisableAlign();
    TovFinally enableAlign([this] { FRibbon->EnableAlign(); });
    // Comes first because HasTabs counts these entries, and the visibility of the groups area and
    // contexts depends on that count.
    FTabs->RecreateTabs();
    // The tab row starts below a quick access toolbar above the ribbon: its height is known first.
    QuickAccessToolbarSize = IsQuickAccessToolbarVisible() ? GetQuickAccessToolbarSize() : TSize{0, 0};
    CalculateGroupsArea();
    // The buttons are placed before the tabs because GetTabsBounds ends the tab row at the
    // buttons' left edge.
    CalculateTabsAreaButtons();
    CalculateTabs();
    CalculateContexts();
    CalculateFormCaption();
    // Runs after the contexts and the caption text, because the available width depends on
    // FContexts->Bounds and CaptionLeftOfContext. The height follows last: GetRibbonHeight reads
    // the toolbar bounds stored here.
    CalculateQuickAccessToolbar();
    FRibbon->UpdateHeight();
}

bool TovRibbonViewInfo::CalculateHidden() {
    if (FRibbon->IsDesigning()) return false;
    auto* form = dynamic_cast<TCustomForm*>(FRibbon->Parent());
    if (form != nullptr) {
        // A minimised form hides the ribbon if it is a child window or lacks WS_EX_APPWINDOW. A
        // minimised form with its own taskbar window goes on to the size test instead.
        if (form->HandleAllocated() && IsIconic(form->Handle())) {
            const LONG_PTR style = GetWindowLongPtr(form->Handle(), GWL_STYLE);
            const LONG_PTR exStyle = GetWindowLongPtr(form->Handle(), GWL_EXSTYLE);
            if ((style & WS_CHILD) != 0 || (exStyle & WS_EX_APPWINDOW) == 0) return true;
        }
        // Either dimension being too small is enough. At 144 dpi the limits become 450 and 375, so
        // a form of 440 by 600 hides the ribbon.
        if (form->Width() < uiScaleToCurrentDPI(MinFormWidth) ||
            form->Height() < uiScaleToCurrentDPI(MinFormHeight))
            return true;
    }
    IovRibbonFormHost* host = FRibbon->GetRibbonForm();
    return host != nullptr && host->IsAutoHideModeActive() && host->IsRibbonUIHiddenByAutoHide();
}

TRect TovRibbonViewInfo::GetBounds() {
    // The width comes from the parent form's client area and the bottom from the ribbon itself.
    // Without a form as parent, the ribbon's own client bounds are used unchanged.
    TRect own = FRibbon->GetClientBounds();
    auto* form = dynamic_cast<TForm*>(FRibbon->Parent());
    if (form == nullptr) return own;
    TRect r = form->ClientRect();
    // For a minimised MDI child the window rectangle, moved to the origin, replaces the client
    // rectangle.
    if (form->FormStyle() == fsMDIChild && form->HandleAllocated() && IsIconic(form->Handle())) {
        RECT window{};
        GetWindowRect(form->Handle(), &window);
        r = uiMoveRectToZero(window);
    }
    r.bottom = own.bottom;
    return r;
}

void TovRibbonViewInfo::UpdateNonClientDrawingFlags() {
    IovRibbonFormHost* form = FRibbon->GetRibbonForm();
    // The form test is part of this flag, so the next line may use the form without testing it
    // again: it is reached only when the flag is true. Glass therefore implies caption drawing.
    SupportNonClientDrawing = FRibbon->SupportNonClientDrawing() && form != nullptr && FRibbon->Visible();
    FDrawsOnGlass = SupportNonClientDrawing && form->IsCaptionOnGlass();
}

int TovRibbonViewInfo::GetCaptionHeight() {
    return FRibbon->GetCaptionHeightWithQuickAccessToolbar();
}

int TovRibbonViewInfo::GetNonClientAreaHeight() {
    return SupportNonClientDrawing ? GetCaptionHeight() : 0;
}

int TovRibbonViewInfo::GetTopOffset() {
    // With caption drawing the tab row starts under the caption, whether or not the toolbar is in
    // it. Otherwise it starts under a toolbar placed above. That bottom is computed live from
    // QuickAccessToolbarSize, because QuickAccessToolbarBounds is stored only near the end of the
    // layout.
    if (SupportNonClientDrawing) return GetNonClientAreaHeight();
    if (IsQuickAccessToolbarVisible() && !IsQuickAccessToolbarBelow())
        return GetQuickAccessToolbarBounds().bottom;
    return 0;
}

// ---- What shows

bool TovRibbonViewInfo::CanShowElements(bool AIgnoreHidden) {
    return FRibbon->IsBarManagerValid() && (AIgnoreHidden || !Hidden);
}

bool TovRibbonViewInfo::IsTabsVisible(bool AIgnoreHidden) {
    // Unlike CanShowElements, this doesn't ask for a valid bar manager, so tab headers can show
    // when the groups and the toolbar can't.
    return (AIgnoreHidden || !Hidden) && FRibbon->ShowTabHeaders();
}

bool TovRibbonViewInfo::IsTabGroupsPopupShowing() {
    return FRibbon->IsTabGroupsPopupVisible();
}

bool TovRibbonViewInfo::HasTabs() {
    return FTabs->TabCount() > 0;
}

bool TovRibbonViewInfo::IsTabGroupsVisible(bool AIgnoreHidden) {
    // Also true while the groups show only in the popup. Code that needs to know whether the
    // groups take up room in the ribbon must test IsTabGroupsPopupShowing as well.
    return CanShowElements(AIgnoreHidden) && (FRibbon->ShowTabGroups() || IsTabGroupsPopupShowing()) &&
           HasTabs();
}

bool TovRibbonViewInfo::IsQuickAccessToolbarVisible(bool AIgnoreHidden) {
    TovRibbonQuickAccessToolbar* toolbar = FRibbon->QuickAccessToolbar();
    return CanShowElements(AIgnoreHidden) && toolbar->Visible() && toolbar->Toolbar() != nullptr &&
           toolbar->Toolbar()->Visible();
}

bool TovRibbonViewInfo::IsQuickAccessToolbarBelow() {
    return FRibbon->QuickAccessToolbar()->Position() == qtpBelowRibbon;
}

bool TovRibbonViewInfo::IsQuickAccessToolbarInCaption() {
    // Position alone is not enough: a toolbar above the ribbon without caption drawing gets its
    // own strip over the tab row instead.
    return SupportNonClientDrawing && !IsQuickAccessToolbarBelow() && IsQuickAccessToolbarVisible();
}

bool TovRibbonViewInfo::IsQuickAccessToolbarOnGlass() {
    return FDrawsOnGlass && IsQuickAccessToolbarInCaption();
}

bool TovRibbonViewInfo::IsClassicApplicationButtonVisible() {
    return FApplicationButton->IsVisible() && FRibbon->Style() == rs2007;
}

bool TovRibbonViewInfo::AreContextsVisible() {
    return IsTabsVisible() && HasTabs() && FContexts->GetCount() > 0;
}

bool TovRibbonViewInfo::IsTabsAreaBottomLineVisible() {
    // The line closes the tab row only where nothing adjoins it: no toolbar below, no groups area
    // in place and no glass behind the tabs. GetRibbonHeight adds one pixel for it under the same
    // test.
    if (!IsTabsVisible()) return false;
    if (IsQuickAccessToolbarVisible() && IsQuickAccessToolbarBelow()) return false;
    if (IsTabGroupsVisible() && !IsTabGroupsPopupShowing()) return false;
    return !IsTabsOnGlass();
}

bool TovRibbonViewInfo::IsTabsOnGlass() {
    TovCustomRibbonSkin* skin = GetSkin();
    return FRibbon->EnableTabAero() && FDrawsOnGlass && skin != nullptr && skin->IsApplicationButtonTab();
}

bool TovRibbonViewInfo::IsActiveTabInContext() {
    TovRibbonTab* tab = FRibbon->ActiveTab();
    return tab != nullptr && tab->Context() != nullptr;
}

bool TovRibbonViewInfo::IsFormActive() {
    IovRibbonFormHost* form = FRibbon->GetRibbonForm();
    return SupportNonClientDrawing && form != nullptr && form->IsFormActive();
}

bool TovRibbonViewInfo::HasMDIButtons() {
    // The ribbon takes over the buttons only for an active MDI child that is maximised and has a
    // system menu; the null test on the child must stay ahead of the other two.
    if (Hidden || !IsTabsVisible() || !FRibbon->IsBarManagerValid()) return false;
    IovBarMDISource* source = ovBarMDISource();
    HWND child = source->ActiveChild();
    return child != nullptr && source->IsMaximized(child) && source->HasSystemMenu(child);
}

bool TovRibbonViewInfo::IsFormIconVisible(bool AIsMDIChild) {
    // While hidden, the icon shows unless auto-hide is what hides the ribbon. While shown, it
    // gives way only to a visible application button in the 2007 style, and an MDI child keeps it
    // even then.
    if (Hidden) {
        IovRibbonFormHost* form = FRibbon->GetRibbonForm();
        return !(form != nullptr && form->IsAutoHideModeActive() && form->IsRibbonUIHiddenByAutoHide());
    }
    return AIsMDIChild || !FRibbon->ApplicationButton()->Visible() || FRibbon->Style() != rs2007;
}

// ---- Tab row

TRect TovRibbonViewInfo::GetTabContentMargins() {
    // At 96 dpi, grown with the screen's density as the tabs' text is.
    TRect margins = uiGetRectCurrentDPI(TRect{5, 7, 5, 4});
    // Touch mode enlarges the scaled margins, and so the tab row's height, since GetTabsHeight
    // adds the top and bottom margins to the text height.
    TovRibbonTouchModeHelper* touch = FRibbon->TouchModeHelper();
    if (touch != nullptr && touch->IsActive()) touch->AdjustMargins(margins, MulDiv(9, uiCurrentDPI(), 96));
    return margins;
}

int TovRibbonViewInfo::GetTabsHeight() {
    if (!IsTabsVisible()) return 0;
    // The taller of the tab font and the application button's font sets the row, so both texts
    // fit. At 96 dpi without touch mode, text heights of 15 and 17 give 17 + 7 + 4 = 28.
    int height = uiMeasureTextHeight(FRibbon->Fonts()->TabHeader());
    if (FApplicationButton->HasText())
        height = std::max(height, uiMeasureTextHeight(FRibbon->Fonts()->ApplicationButton()));
    return height + uiVertMarginsSum(GetTabContentMargins());
}

TRect TovRibbonViewInfo::GetTabsAreaBounds() {
    const int top = Bounds.top + GetTopOffset();
    return TRect{Bounds.left, top, Bounds.right, top + GetTabsHeight()};
}

TRect TovRibbonViewInfo::GetTabsBounds() {
    TRect r = GetTabsAreaBounds();
    // The tabs start right after the application button but never closer than 8 scaled pixels to
    // the left edge. On the right they keep 6 pixels free, or stop 1 pixel before the tab-row
    // buttons when there are some.
    r.left = std::max<int>(FApplicationButton->Bounds.right, uiScaleToCurrentDPI(8));
    r.right = FTabsAreaButtons->GetCount() == 0 ? r.right - uiScaleToCurrentDPI(6)
                                                : FTabsAreaButtons->Bounds.left - uiScaleToCurrentDPI(1);
    return r;
}

int TovRibbonViewInfo::GetScrollButtonWidth() {
    // A font height may be negative, which means character height without internal leading, so its
    // size is taken: -11 at 96 dpi gives a width of 13.
    return std::abs(FRibbon->Fonts()->TabHeader()->Height()) + uiScaleToCurrentDPI(2);
}

int TovRibbonViewInfo::GetLastTabRight() {
    // -1 stands for a row without tabs.
    return FTabs->TabCount() > 0 ? FTabs->GetTab(FTabs->TabCount() - 1)->Bounds.right : -1;
}

TovRibbonTab* TovRibbonViewInfo::GetTabAtPos(int X, int Y) {
    for (int i = 0; i < FTabs->TabCount(); ++i)
        if (uiIsXYInRect(FTabs->GetTab(i)->Bounds, X, Y)) return FTabs->GetTab(i)->Tab();
    return nullptr;
}

void TovRibbonViewInfo::CalculateTabsAreaButtons() {
    // The rectangle is built at the top of Bounds and then shifted down under the caption or
    // toolbar. It is 2 scaled pixels shorter than the tab row.
    TRect r = Bounds;
    r.bottom = r.top + GetTabsHeight() - uiScaleToCurrentDPI(2);
    FTabsAreaButtons->Calculate(uiShiftRectVert(r, GetTopOffset()));
}

void TovRibbonViewInfo::CalculateTabs() {
    if (IsTabsVisible() && HasTabs()) FTabs->Calculate(GetTabsBounds());
}

// ---- Groups area

TRect TovRibbonViewInfo::GetGroupsDockControlSiteMargins() {
    return FRibbon->GetContentOffsets(IsActiveTabInContext() ? ContextGroupsAreaPart : GroupsAreaPart);
}

TRect TovRibbonViewInfo::GetGroupsDockControlSiteContentOffsets() {
    TRect offsets = GetGroupsDockControlSiteMargins();
    // In the 2013 style the minimise button stands to the right of the groups, so its width and a
    // small gap are taken from the content.
    if (FRibbon->Style() == rs2013)
        offsets.right +=
            TovRibbonGroupsDockControlSiteViewInfo::MinimizeButtonSize(rs2013).cx + uiScaleToCurrentDPI(2);
    return offsets;
}

int TovRibbonViewInfo::GetGroupsAreaHeight(bool AForce) {
    // AForce gives the height the groups would need even while they are not visible.
    if (!AForce && !IsTabGroupsVisible()) return 0;
    return uiVertMarginsSum(GetGroupsDockControlSiteContentOffsets()) + FRibbon->GetGroupHeight();
}

TRect TovRibbonViewInfo::GetGroupsDockControlSiteBounds() {
    TRect r = Bounds;
    r.top += GetTopOffset() + GetTabsHeight();
    // The groups area slides up under the tab row by the skin's overlap. With a caption of 30,
    // tabs of 24 and an overlap of 1, the top is at 53. Without tab headers there is nothing to
    // overlap.
    if (IsTabsVisible()) r.top -= FRibbon->GetPartSize(TabsGroupsOverlapPart);
    r.bottom = r.top + GetGroupsAreaHeight(false);
    return r;
}

TRect TovRibbonViewInfo::GetGroupsDockControlBounds() {
    // Relative to the site, not the ribbon: the site's rectangle is moved to the origin before the
    // offsets are taken off.
    return uiShrinkRectByMargins(uiMoveRectToZero(GetGroupsDockControlSiteBounds()),
                                 GetGroupsDockControlSiteContentOffsets());
}

void TovRibbonViewInfo::CalculateGroupsArea() {
    const bool popup = IsTabGroupsPopupShowing();
    const bool visible = IsTabGroupsVisible();
    // Groups shown in the popup take no room in the ribbon, so the stored rectangles are empty as
    // they are for invisible groups.
    if (!visible || popup) {
        GroupsDockControlSiteBounds = TRect{0, 0, 0, 0};
        GroupsDockControlBounds = TRect{0, 0, 0, 0};
    } else {
        GroupsDockControlSiteBounds = GetGroupsDockControlSiteBounds();
        GroupsDockControlBounds = GetGroupsDockControlBounds();
    }
    // While the popup shows, the site's bounds are left as they are. In the other case an
    // invisible groups area does reach the site, as an empty rectangle.
    if (popup) return;
    TWinControl* site = FRibbon->GroupsDockControlSite();
    if (site != nullptr) site->SetBoundsRect(GroupsDockControlSiteBounds);
    if (visible) FTabs->UpdateTabsGroupsDockControls();
    // The scroll buttons follow the active groups row's overflow, known once it is laid out.
    if (auto* own = dynamic_cast<TovRibbonGroupsDockControlSite*>(site)) own->Recalculate();
}

int TovRibbonViewInfo::GetRibbonHeight() {
    int height;
    // The lowest visible element decides the height: a toolbar below, else the tab row when no
    // groups area is in place, else the groups area. A caption of 30 with tabs of 24 and the
    // bottom line gives 55.
    if (IsQuickAccessToolbarVisible() && IsQuickAccessToolbarBelow()) {
        height = QuickAccessToolbarBounds.bottom;
    } else if (!IsTabGroupsVisible() || IsTabGroupsPopupShowing()) {
        const int tabs = GetTabsHeight();
        height = tabs + GetTopOffset() + (IsTabsAreaBottomLineVisible() && tabs > 0 ? 1 : 0);
    } else {
        height = GetGroupsDockControlSiteBounds().bottom;
    }
    // Asking for the height also sets the flag that makes Paint draw only the placeholder. In the
    // designer a computed height of 5 is reported as 24; outside it, small heights stand as they
    // are.
    DrawEmptyRibbon = height < 8 && FRibbon->IsDesigning();
    return DrawEmptyRibbon ? DesignPlaceholderHeight : height;
}

// ---- Contexts

int TovRibbonViewInfo::GetContextCaptionWidth(const std::string& ACaption) {
    // The text is measured in the context font, and the padding is wider on glass: 20 scaled
    // pixels against 16.
    if (!SupportNonClientDrawing) return 0;
    return uiMeasureTextWidth(FRibbon->Fonts()->GetContextFont(clDefault), ACaption) +
           uiScaleToCurrentDPI(FDrawsOnGlass ? 20 : 16);
}

void TovRibbonViewInfo::CalculateContexts() {
    // Cleared before the early return, so a ribbon that can't show contexts has a count of 0,
    // which AreContextsVisible and GetNonClientElementsRegion rely on.
    FContexts->Clear();
    FContexts->Bounds = TRect{0, 0, 0, 0};
    if (!SupportNonClientDrawing || !IsTabsVisible() || !HasTabs()) return;
    TRect area = GetFormCaptionAreaBounds();
    area.right -= uiScaleToCurrentDPI(5);
    FContexts->Calculate(area);
}

// ---- Quick access toolbar

int TovRibbonViewInfo::GetQuickAccessToolbarWidthOverride() {
    TovCustomRibbonSkin* skin = GetSkin();
    return skin != nullptr
               ? skin->QuickAccessToolbarWidthOverride(IsClassicApplicationButtonVisible(), FDrawsOnGlass)
               : 0;
}

TRect TovRibbonViewInfo::GetQuickAccessToolbarMargins() {
    if (IsQuickAccessToolbarBelow()) return FRibbon->GetContentOffsets(QuickAccessToolbarBelowPart);
    // The left margin cancels the start inside the classic button that GetQuickAccessToolbarLeft
    // allows. With the button's right edge at 50, an override of 15 and no skin indent, the
    // toolbar starts at 35 and its content at 35 + 16 = 51.
    TRect margins{GetQuickAccessToolbarWidthOverride() + uiScaleToCurrentDPI(1), 0, 0, 0};
    const TSize size = QuickAccessToolbarSize;
    // Reads the last measured size, so the extra room is absent until a width has been measured. A
    // height of 22 adds 12.
    if (size.cx != 0 && FRibbon->GetPopupMenuItems().empty()) margins.right += std::max((size.cy + 2) / 2, 1);
    margins.right += uiScaleToCurrentDPI(12);
    if (SupportNonClientDrawing) {
        // In the caption the toolbar is centred and its margins fill the whole caption height,
        // with the odd pixel on top: a caption of 31 and a toolbar of 22 leave 9, split into 5
        // above and 4 below.
        const int spare = GetCaptionHeight() - size.cy;
        margins.bottom = spare / 2;
        margins.top = spare - margins.bottom;
    } else {
        margins.top = uiScaleToCurrentDPI(4);
        margins.bottom = uiScaleToCurrentDPI(5);
    }
    return margins;
}

int TovRibbonViewInfo::GetQuickAccessToolbarLeft() {
    if (IsQuickAccessToolbarBelow()) return Bounds.left;
    int left;
    // The toolbar's background reaches under the classic button by the override. In the caption it
    // starts after the form caption helper's left edge, and elsewhere at the ribbon's edge. The
    // skin's start indent is added in all three cases.
    if (IsClassicApplicationButtonVisible())
        left = FApplicationButton->Bounds.right - GetQuickAccessToolbarWidthOverride();
    else if (SupportNonClientDrawing && FRibbon->FormCaptionHelper() != nullptr)
        left = FRibbon->FormCaptionHelper()->GetCaptionAreaBounds().left + uiScaleToCurrentDPI(4);
    else
        left = Bounds.left + uiScaleToCurrentDPI(2);
    TovCustomRibbonSkin* skin = GetSkin();
    return left + (skin != nullptr ? skin->QuickAccessToolbarStartIndent() : 0);
}

int TovRibbonViewInfo::GetQuickAccessToolbarTop() {
    if (!IsQuickAccessToolbarBelow()) return 0;
    int top = GetNonClientAreaHeight();
    // The toolbar overlaps the tab row's last pixel. Caption 30, tabs 24 and groups 95 put its top
    // at 30 + 23 + 95 = 148.
    if (IsTabsVisible()) top += GetTabsHeight() - 1;
    if (IsTabGroupsVisible() && !IsTabGroupsPopupShowing()) top += GetGroupsAreaHeight(false);
    return top;
}

int TovRibbonViewInfo::GetQuickAccessToolbarWidth() {
    if (!IsQuickAccessToolbarVisible()) return 0;
    if (IsQuickAccessToolbarBelow()) return Bounds.right;
    return uiHorzMarginsSum(GetQuickAccessToolbarMargins()) + QuickAccessToolbarSize.cx;
}

int TovRibbonViewInfo::GetQuickAccessToolbarHeight() {
    if (!IsQuickAccessToolbarVisible()) return 0;
    return uiVertMarginsSum(GetQuickAccessToolbarMargins()) + QuickAccessToolbarSize.cy;
}

TRect TovRibbonViewInfo::GetQuickAccessToolbarBounds() {
    // Worked out from the current size and margins each time; CalculateQuickAccessToolbar stores
    // the result for painting and hosting.
    return uiRectOfBounds(GetQuickAccessToolbarLeft(), GetQuickAccessToolbarTop(),
                          GetQuickAccessToolbarWidth(), GetQuickAccessToolbarHeight());
}

TRect TovRibbonViewInfo::GetQuickAccessToolbarDockControlBounds() {
    const TRect r = uiShrinkRectByMargins(QuickAccessToolbarBounds, GetQuickAccessToolbarMargins());
    // The toolbar's strip can be wider than its items, above all below the ribbon where it spans
    // the full width, so the dock control gets only the measured width.
    return uiResizeRectWidth(r, QuickAccessToolbarSize.cx);
}

int TovRibbonViewInfo::GetQuickAccessToolbarAvailableWidth() {
    if (IsQuickAccessToolbarBelow()) return Bounds.right;
    int left = 0, right = Bounds.right;
    if (IsClassicApplicationButtonVisible())
        left = FApplicationButton->Bounds.right - GetQuickAccessToolbarWidthOverride();
    IovRibbonFormCaptionHelper* helper = FRibbon->FormCaptionHelper();
    if (SupportNonClientDrawing && helper != nullptr) {
        const TRect caption = helper->GetCaptionAreaBounds();
        TovCustomRibbonSkin* skin = GetSkin();
        const int indent = FDrawsOnGlass || skin == nullptr ? 0 : skin->QuickAccessToolbarEndIndent();
        left = std::max<int>(caption.left + indent, left);
        // Caption drawing keeps 50 scaled pixels free at the right, 70 on glass.
        right = caption.right - uiScaleToCurrentDPI(50 + (FDrawsOnGlass ? 20 : 0));
        // Contexts limit the toolbar to their left edge, less another 50 pixels if the caption
        // text stands left of them. At 96 dpi off glass, a caption from 10 to 800, contexts at
        // 500, such a text and an end indent of 6 give min(750, 450) - 6 - 16 = 428.
        if (AreContextsVisible())
            right =
                std::min<int>(right, (CaptionLeftOfContext ? FContexts->Bounds.left - uiScaleToCurrentDPI(50)
                                                           : FContexts->Bounds.left)) -
                indent;
    }
    // Crossing edges in a narrow form count as no room, not as a negative width.
    return std::max(right - left, 0);
}

TSize TovRibbonViewInfo::GetQuickAccessToolbarSize() {
    // State 3 of the application menu leaves no toolbar to measure. A bar control without the
    // ribbon's toolbar interface also gives an empty size.
    if (!IsQuickAccessToolbarVisible() || FRibbon->GetApplicationMenuState() == 3) return TSize{0, 0};
    IovBarControl* control = FRibbon->QuickAccessToolbar()->Toolbar()->GetControl();
    auto* bar = dynamic_cast<IovRibbonQuickAccessBarControl*>(control);
    if (bar == nullptr) return TSize{0, 0};
    return bar->CalcSizeForWidth(GetQuickAccessToolbarAvailableWidth() -
                                 uiHorzMarginsSum(GetQuickAccessToolbarMargins()));
}

void TovRibbonViewInfo::CalculateQuickAccessToolbar() {
    QuickAccessToolbarBounds = TRect{0, 0, 0, 0};
    if (IsQuickAccessToolbarVisible()) {
        // Measured again now that contexts and caption text are placed; the bounds depend on this
        // newer size and must follow it.
        QuickAccessToolbarSize = GetQuickAccessToolbarSize();
        QuickAccessToolbarBounds = GetQuickAccessToolbarBounds();
        if (auto* control = dynamic_cast<TControl*>(FRibbon->QuickAccessToolbar()->Toolbar()->GetControl()))
            control->SetEnabled(FRibbon->GetApplicationMenuState() < 2);
    }
    // Called for a hidden toolbar too, since this is what hides its dock control.
    UpdateQuickAccessToolbarDockControl();
}

void TovRibbonViewInfo::UpdateQuickAccessToolbarDockControl() {
    IovRibbonDockControl* dock = FRibbon->QuickAccessToolbar()->DockControl();
    // Nothing is pushed to the dock control while the ribbon loads or the bar manager's updates
    // are locked; the stored bounds stay ready for a later call.
    if (dock == nullptr || FRibbon->IsLoading()) return;
    if (FRibbon->IsBarManagerValid() && FRibbon->BarManager()->IsUpdateLocked()) return;
    const bool visible = IsQuickAccessToolbarVisible();
    dock->SetVisible(visible);
    dock->SetDockBounds(GetQuickAccessToolbarDockControlBounds(), visible);
}

// ---- Form caption

std::string TovRibbonViewInfo::GetDocumentName() {
    return FRibbon->DocumentName();
}

std::string TovRibbonViewInfo::GetCaption() {
    TCustomForm* form = FRibbon->GetRibbonForm() != nullptr ? FRibbon->OwnerForm() : nullptr;
    if (form == nullptr) return {};
    // With the document name "Report" and the form caption "Editor" the title reads "Report -
    // Editor"; without a document name it is just "Editor".
    return GetDocumentName().empty() ? form->Caption() : " - " + form->Caption();
}

std::string TovRibbonViewInfo::GetFormCaptionText() {
    return GetDocumentName() + GetCaption();
}

TRect TovRibbonViewInfo::GetFormCaptionAreaBounds() {
    IovRibbonFormCaptionHelper* helper = FRibbon->FormCaptionHelper();
    if (helper == nullptr) return TRect{0, 0, 0, 0};
    TRect r = helper->GetCaptionAreaBounds();
    // A hidden ribbon has no toolbar or application button to make way for, so the helper's area
    // is used whole.
    if (Hidden) return r;
    r.bottom = GetCaptionHeight();
    if (IsQuickAccessToolbarInCaption()) {
        TovCustomRibbonSkin* skin = GetSkin();
        r.left = QuickAccessToolbarBounds.right + (skin != nullptr ? skin->QuickAccessToolbarEndIndent() : 0);
    } else if (IsClassicApplicationButtonVisible()) {
        r.left = FApplicationButton->Bounds.right;
    }
    return r;
}

TRect TovRibbonViewInfo::GetFormCaptionTextBounds() {
    TRect r = GetFormCaptionAreaBounds();
    int width = uiMeasureTextWidth(GetFormCaptionFont(true), GetFormCaptionText());
    const int inset = uiScaleToCurrentDPI(4);
    // On glass the text needs 20 scaled pixels more width; otherwise 4 pixels are kept free on
    // both sides of the area.
    if (FDrawsOnGlass)
        width += uiScaleToCurrentDPI(20);
    else
        r = uiGrowRectSides(r, -inset, 0, -inset, 0);
    TRect full{Bounds.left, r.top, Bounds.right, r.bottom};
    if (!FDrawsOnGlass) full = uiGrowRectSides(full, -inset, 0, -inset, 0);
    // Centring is tried over the whole ribbon width, not just the free area. On glass, bounds 0 to
    // 800 and a total width of 200 leave 600, giving 300 to 501, one pixel more than needed. If
    // the text is too wide or the result touches the toolbar, the whole free area is used.
    const int spare = uiWidthOfRect(full) - width;
    const TRect centred{full.left + spare / 2, full.top, full.right - (spare / 2 - 1), full.bottom};
    if (AreContextsVisible()) return CalculateFormCaptionTextBoundsWithContexts(r, centred, width);
    return spare >= 0 && uiDoesRectEnclose(r, centred) ? centred : r;
}

TRect TovRibbonViewInfo::CalculateFormCaptionTextBoundsWithContexts(const TRect& R, const TRect& ACentred,
                                                                    int AWidth) {
    const int gap = FDrawsOnGlass ? 0 : uiScaleToCurrentDPI(4);
    // The centred place wins if it lies wholly on one side of the contexts. Failing that, the left
    // side is tried before the right, and if neither holds the text the wider one is taken, the
    // right on a tie.
    const TRect left{R.left, R.top, FContexts->Bounds.left - gap, R.bottom};
    if (uiDoesRectEnclose(left, ACentred)) return ACentred;
    const TRect right{FContexts->Bounds.right + gap, R.top, R.right, R.bottom};
    if (uiDoesRectEnclose(right, ACentred)) return ACentred;
    if (uiWidthOfRect(left) >= AWidth) {
        // Tells GetQuickAccessToolbarAvailableWidth to leave room for the text. It is set only
        // when the text had to move to the left side, not when the centred place happens to lie
        // there.
        CaptionLeftOfContext = true;
        return uiCentreRectHorz(left, AWidth);
    }
    if (uiWidthOfRect(right) >= AWidth) return right;
    if (uiWidthOfRect(right) < uiWidthOfRect(left)) {
        CaptionLeftOfContext = true;
        return left;
    }
    return right;
}

void TovRibbonViewInfo::CalculateFormCaption() {
    // The helper is brought up to date first because the caption area is read from it.
    if (SupportNonClientDrawing)
        if (IovRibbonFormCaptionHelper* helper = FRibbon->FormCaptionHelper()) helper->Calculate();
    // Reset before the text is placed, since the placing code only ever sets it to true.
    CaptionLeftOfContext = false;
    CaptionTextBounds = SupportNonClientDrawing && FRibbon->FormCaptionHelper() != nullptr
                            ? GetFormCaptionTextBounds()
                            : TRect{0, 0, 0, 0};
}

HRGN TovRibbonViewInfo::GetNonClientElementsRegion() {
    const bool button = FApplicationButton->IsVisible();
    const bool contexts = FContexts->GetCount() > 0;
    if (!button && !contexts) return nullptr;
    // One region is created on first need, then emptied and refilled on each call. It stays owned
    // by this object: callers must not delete it, and its contents change with the next call. Null
    // means that neither the application button nor any context exists.
    if (FNonClientElementsRegion == nullptr) FNonClientElementsRegion = CreateRectRgn(0, 0, 0, 0);
    SetRectRgn(FNonClientElementsRegion, 0, 0, 0, 0);
    for (const TRect& r :
         {button ? FApplicationButton->Bounds : TRect{}, contexts ? FContexts->Bounds : TRect{}}) {
        if (uiIsRectEmpty(r)) continue;
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(FNonClientElementsRegion, FNonClientElementsRegion, part, RGN_OR);
        DeleteObject(part);
    }
    return FNonClientElementsRegion;
}

TColor TovRibbonViewInfo::GetDocumentNameTextColor(bool AIsActive) {
    const TColor color = FRibbon->Fonts()->DocumentNameColor();
    // A colour set in the fonts object wins; clDefault falls back to the skin, at index 0 for an
    // active form and 1 for an inactive one.
    if (color != clDefault) return color;
    return FRibbon->GetSkinPartColor(DocumentNameColorPart, AIsActive ? 0 : 1);
}

TFont* TovRibbonViewInfo::GetFormCaptionFont(bool AIsActive) {
    return FRibbon->Fonts()->GetFormCaptionFont(AIsActive);
}

int TovRibbonViewInfo::GetFormCaptionFontSize(int ASize) {
    TovCustomRibbonSkin* skin = GetSkin();
    return skin != nullptr ? skin->AdjustCaptionFontSize(ASize, FDrawsOnGlass) : ASize;
}

// ---- Application button for the menu

TRect TovRibbonViewInfo::GetApplicationButtonBounds() {
    return FApplicationButton->Bounds;
}

void TovRibbonViewInfo::DrawApplicationButton(HDC DC, const TRect& R) {
    if (!FApplicationButton->IsVisible() || uiIsRectEmpty(R)) return;
    TCanvas canvas;
    canvas.SetHandle(DC);
    TuiCanvas target(&canvas);
    const TPoint origin = target.GetWindowOrg();
    // The button draws at its own place: the DC's origin moves so that place lands on R.
    target.SetWindowOrg(TPoint{origin.x + FApplicationButton->Bounds.left - R.left,
                               origin.y + FApplicationButton->Bounds.top - R.top});
    FApplicationButton->Draw(&target);
    // The origin is restored and the canvas detached before it is destroyed, because the DC
    // belongs to the caller.
    target.SetWindowOrg(origin);
    canvas.SetHandle(nullptr);
}

void TovRibbonViewInfo::UpdateButtonsState() {
    if (TovRibbonGroupsDockControlSiteViewInfo* site = GetGroupsDockControlSiteViewInfo())
        site->UpdateButtonsState();
    FTabsAreaButtons->UpdateButtonsState();
    FTabs->UpdateScrollButtonsState();
}

// ---- Hit test and paint

void TovRibbonViewInfo::GetHitInfo(TovRibbonHitInfo& AHitInfo) {
    // The first element that claims the point ends the search, so the order decides between
    // overlapping elements.
    if (FTabs->GetHitInfo(AHitInfo) || FTabsAreaButtons->GetHitInfo(AHitInfo) ||
        FContexts->GetHitInfo(AHitInfo) || FApplicationButton->GetHitInfo(AHitInfo))
        return;
    TWinControl* site = FRibbon->GroupsDockControlSite();
    TovRibbonGroupsDockControlSiteViewInfo* siteViewInfo = GetGroupsDockControlSiteViewInfo();
    if (site == nullptr || siteViewInfo == nullptr) return;
    const TPoint ribbonPoint = AHitInfo.HitPoint;
    // The site tests in its own coordinates: with the site's top at 53, a point at y 60 becomes 7.
    // The ribbon's point is put back afterwards, so the caller finds HitPoint as it passed it.
    AHitInfo.HitPoint = TPoint{ribbonPoint.x - site->Left(), ribbonPoint.y - site->Top()};
    siteViewInfo->GetHitInfo(AHitInfo);
    AHitInfo.HitPoint = ribbonPoint;
}

void TovRibbonViewInfo::Paint(TuiCanvas* ACanvas) {
    TovRibbonPainter* painter = GetPainter();
    if (painter == nullptr) return;
    if (DrawEmptyRibbon) {
        painter->DrawEmptyRibbon(ACanvas);
        return;
    }
    TRect r = Bounds;
    // The caption is painted separately when the ribbon draws it, so client painting is clipped to
    // start below it.
    if (SupportNonClientDrawing) r.top = GetFormCaptionAreaBounds().bottom;
    const TRect tabsArea = GetTabsAreaBounds();
    ACanvas->SaveClipRegion();
    {
        TovFinally restore([ACanvas] { ACanvas->RestoreClipRegion(); });
        ACanvas->IntersectClipRect(r);
        painter->DrawTabsArea(ACanvas, tabsArea);
        // The tab row is already drawn, so it is cut out of the clip to keep the background from
        // covering it. The inner block ends the clipping before the elements that follow are
        // drawn.
        ACanvas->ExcludeClipRect(tabsArea);
        painter->DrawRibbonBackground(ACanvas, Bounds);
    }
    FTabsAreaButtons->Draw(ACanvas);
    if (IsTabsAreaBottomLineVisible()) painter->DrawTabsAreaBottomLine(ACanvas);
    if (IsQuickAccessToolbarVisible() && !IsQuickAccessToolbarInCaption())
        painter->DrawQuickAccessToolbar(ACanvas, QuickAccessToolbarBounds, IsFormActive());
    if (IsTabsVisible() && HasTabs()) FTabs->Draw(ACanvas);
    if (IsTabGroupsVisible()) painter->DrawGroupsArea(ACanvas, GroupsDockControlSiteBounds, true, false);
    // Drawn last so that it lies over the tab row, the toolbar and the groups area where they
    // overlap.
    FApplicationButton->Draw(ACanvas);
}
