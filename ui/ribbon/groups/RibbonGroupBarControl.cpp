/*
 * Runs the window of one ribbon group, which is either an expanded strip of items with a caption
 * below or, when collapsed, a single button that opens those items in a popup. The view info
 * decides which of the two applies, and the mark state, painting, hit tests and hints follow from
 * that. Frame, caption and caption buttons are laid out in window coordinates while mouse messages
 * and item painting use client coordinates, so BorderSizes converts between them throughout. The
 * frame is composed off screen, and the same routine supplies the pictures for the hot fade. The
 * popup class at the end reuses all this, taking its group and ribbon from the window that opened
 * it. Closing can free windows on the way, so weak links guard the steps after it.
 */
#include "ui/ribbon/groups/RibbonGroupBarControl.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSelectableItem.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/painting/BarGlyphs.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ImageServices.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/effects/Fader.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsArea.h"
#include "ui/ribbon/groups/RibbonGroupsDesign.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>
#include <cmath>

namespace {

// Both values are pixels in window coordinates; GetDesignMarkBounds places the mark with them, and
// painting and mouse handling both ask that method.
constexpr int kDesignMarkSize = 14;
constexpr int kDesignMarkIndent = 3;

// The size of a caption button's glyph square for a button of the side AButtonSide.
int CaptionButtonGlyphSize(int AButtonSide) {
    // The size grows in steps, so a glyph is not stretched by a pixel or two. A side of 16 gives
    // 12 / 12 = 1 and a glyph of 12; a side of 28 gives 24 / 12 = 2 and a glyph of 22. Sides of 4
    // or less would give 0 or a negative count, which the lower bound of 1 turns into 12.
    const int base = std::max(static_cast<int>(std::nearbyint((AButtonSide - 4) / 12.0)), 1);
    return base < 2 ? base * 12 : base * 11;
}

} // namespace

// Exposes the step rule above under a global name, so that other code can size a caption glyph
// exactly as DrawCaptionButtons does.
int ovRibbonCaptionButtonGlyphSize(int AButtonSide) {
    return CaptionButtonGlyphSize(AButtonSide);
}

TovRibbonGroupBarControl::TovRibbonGroupBarControl(TovBarManager* AManager, TovBar* ABar)
    : TovRibbonCustomBarControl(AManager, ABar) {
    // The base bound the bar before this class existed: the group is found now.
    if (ABar != nullptr) AttachBar(ABar);
}

TovRibbonGroupBarControl::~TovRibbonGroupBarControl() {
    // ViewStateChanged hands this object to the fader, which draws through it; it has to be
    // withdrawn before the object is gone.
    ovFaderSlot()->Remove(this, true);
}

// Swaps in this class's view info on first use. While a base constructor runs, a virtual call
// cannot reach CreateViewInfo of this class, so whatever was made there is of the base kind. The
// flag is what makes the static_cast valid: it is set only after CreateViewInfo has returned, so
// read the group's layout through this method and not through FViewInfo.
TovRibbonGroupBarControlViewInfo* TovRibbonGroupBarControl::GroupViewInfo() const {
    auto* self = const_cast<TovRibbonGroupBarControl*>(this);
    if (!self->FViewInfoOfClass) {
        self->FViewInfo = self->CreateViewInfo();
        self->FViewInfoOfClass = true;
    }
    return static_cast<TovRibbonGroupBarControlViewInfo*>(FViewInfo.get());
}

std::unique_ptr<TCustomovBarControlViewInfo> TovRibbonGroupBarControl::CreateViewInfo() {
    return std::make_unique<TovRibbonGroupBarControlViewInfo>(this);
}

bool TovRibbonGroupBarControl::IsCollapsed() const {
    return GroupViewInfo()->Collapsed();
}

// Null when the toolbar is not docked in a ribbon groups row, so each caller has to test it.
TovRibbonGroupsDockControl* TovRibbonGroupBarControl::GroupsDockControl() const {
    return dynamic_cast<TovRibbonGroupsDockControl*>(GetDockControl());
}

// Both links are cleared first, so attaching null, or a bar that is not docked in a tab's groups
// row, leaves the window without group and ribbon.
void TovRibbonGroupBarControl::AttachBar(TovBar* ABar) {
    TovRibbonCustomBarControl::AttachBar(ABar);
    FGroup = nullptr;
    FRibbon = nullptr;
    if (ABar == nullptr) return;
    auto* dock = dynamic_cast<TovRibbonGroupsDockControl*>(ABar->GetRealDockControl());
    TovRibbonTab* tab = dock != nullptr ? dock->Tab() : nullptr;
    if (tab == nullptr) return;
    // The ribbon is known before the search for the group. A bar in the row that no group claims
    // yet therefore ends with FRibbon set and FGroup null, which is why the methods below test the
    // two separately.
    FRibbon = tab->Ribbon();
    for (int i = 0; i < tab->Groups()->Count(); ++i)
        if (tab->Groups()->Items(i)->ToolBar() == ABar) {
            FGroup = tab->Groups()->Items(i);
            break;
        }
}

std::string TovRibbonGroupBarControl::GetCaption() const {
    return FGroup != nullptr ? FGroup->Caption() : TovRibbonCustomBarControl::GetCaption();
}

void TovRibbonGroupBarControl::CaptionChanged() {
    if (FHandle == nullptr) return;
    ::SetWindowText(FHandle, GetCaption().c_str());
    ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TovRibbonGroupBarControl::GlyphChanged() {
    // A collapsed group shows the toolbar's glyph, and so does the group's button on the quick access
    // toolbar.
    if (FHandle != nullptr && IsCollapsed()) ::InvalidateRect(FHandle, nullptr, FALSE);
    // Done even without a window handle, since the quick access button can show the glyph while
    // this group's tab has no windows.
    if (FRibbon != nullptr && FRibbon->QuickAccessToolbar() != nullptr && Bar() != nullptr)
        FRibbon->QuickAccessToolbar()->UpdateGroupButton(Bar(), false);
}

void TovRibbonGroupBarControl::CreateWindowHandle() {
    TovRibbonCustomBarControl::CreateWindowHandle();
    if (FHandle != nullptr) ::SetWindowText(FHandle, GetCaption().c_str());
}

void TovRibbonGroupBarControl::Show() {
    // A group of a row that has no window yet waits for it: it never shows as a window of its own.
    TovDockControl* dock = GetDockControl();
    // Only the visible flag is set here and no window is made. Popups are let through because they
    // have no row to wait for.
    if (!IsPopup() && (dock == nullptr || dock->Handle() == nullptr)) {
        SetVisible(true);
        return;
    }
    TovRibbonCustomBarControl::Show();
}

void TovRibbonGroupBarControl::Repaint() {
    // At design time the mark and the black selection frame lie partly in the window's frame,
    // which an ordinary client repaint would leave stale.
    if (FHandle != nullptr && FManager != nullptr && FManager->IsDesigning())
        ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    else
        TovRibbonCustomBarControl::Repaint();
}

// ---- Closing

IovRibbonTabGroupsPopup* TovRibbonGroupBarControl::HostingTabGroupsPopup() const {
    // Answers with the minimized ribbon's popup if this window belongs to it, directly or through
    // its openers. The walk starts at this window and follows ParentBarControl; popups on the way
    // are passed over, and the first docked group whose row sits in the popup settles it. For a
    // collapsed group's popup, the first step fails on IsPopup and the second finds the group that
    // opened it.
    IovRibbonTabGroupsPopup* popup = FRibbon != nullptr ? FRibbon->TabGroupsPopupWindow() : nullptr;
    if (popup == nullptr || !popup->IsVisible()) return nullptr;
    // A collapsed group's popup stands outside the minimized ribbon's popup: its opener tells.
    for (const TCustomovBarControl* control = this; control != nullptr; control = control->ParentBarControl())
        if (auto* group = dynamic_cast<const TovRibbonGroupBarControl*>(control);
            group != nullptr && !group->IsPopup())
            if (TovRibbonGroupsDockControl* dock = group->GroupsDockControl();
                dock != nullptr && dock->IsInPopup())
                return popup;
    return nullptr;
}

void TovRibbonGroupBarControl::ClosePopup() {
    // Host, navigation and close-up reason are all read before anything closes, because this
    // object may no longer exist afterwards.
    IovRibbonTabGroupsPopup* host = HostingTabGroupsPopup();
    TovBarNavigationController* navigation = BarNavigationController();
    const bool reselect =
        CloseUpReason() == bcrEscape && navigation != nullptr && navigation->NavigationMode();
    if (host == nullptr) {
        if (!IsPopup()) return;
        // Escape from the keyboard leaves the collapsed group that opened the popup selected, so that the
        // arrows go on from it.
        TCustomovBarControl* opener = ParentBarControl();
        // The helper is fetched while the opener is certainly there and tested with IsOwnerAlive
        // after the close, since closing can take the opener's window along. Only then is the
        // keyboard selection moved to it.
        TovBarHelperRef openerHelper(opener != nullptr ? ovBarControlHelper(opener) : nullptr);
        TovRibbonCustomBarControl::ClosePopup();
        if (reselect && openerHelper && openerHelper->IsOwnerAlive() && openerHelper->IsSelectableObject())
            navigation->ChangeSelectedObject(false, openerHelper.Get());
        return;
    }
    // From here on the window belongs to the minimized ribbon's popup, so closing it means closing
    // that popup as well.
    TovRibbonTab* tab = FGroup != nullptr ? FGroup->Tab() : nullptr;
    // The popup may be freed on the way: only the values taken above are used afterwards.
    if (IsPopup()) {
        TovRibbonCustomBarControl::ClosePopup();
    } else {
        // A collapsed group's popup goes first: once the minimized ribbon's popup closes, the row remakes
        // its windows and the group could no longer take it away.
        TWeakLink<TCustomovBarControl> self(this);
        // Resetting the mark can already free this window, hence the test of the weak link before
        // the quick popup is released.
        SetMarkState(0);
        if (self) FreeQuickPopup();
    }
    // The groups vanish with the host popup, so after Escape the keyboard selection goes to the
    // tab; without it the arrows would have nothing to go on from.
    if (reselect && tab != nullptr)
        if (TovBarAccessibilityHelper* helper = ovRibbonTabHelper(tab)) helper->Select(false);
    host->ClosePopup();
}

// The popup branch names TovBarPopupControl directly because TovRibbonCustomBarControl overrides
// DoCloseUp with the docked behaviour. The weak link is tested before the last line, as the base
// call may free the window.
void TovRibbonGroupBarControl::DoCloseUp() {
    TWeakLink<TCustomovBarControl> self(this);
    if (IsPopup())
        TovBarPopupControl::DoCloseUp();
    else
        TovRibbonCustomBarControl::DoCloseUp();
    if (self && HostingTabGroupsPopup() != nullptr) ClosePopup();
}

// ---- The collapsed button

bool TovRibbonGroupBarControl::HasMark() const {
    // A collapsed group uses the toolbar's mark as its button: hot state, press and quick popup
    // all run through the mark. An expanded group has none, which RecalcViewInfo relies on when a
    // group changes from one form to the other.
    return IsCollapsed();
}

// The keyboard state is only laid over the answer and never stored. FMarkState keeps the mouse's
// state, and RecalcViewInfo reads that field directly for this reason.
int TovRibbonGroupBarControl::GetMarkState() const {
    // A collapsed group the keyboard stands on looks as under the mouse.
    if (IsKeyboardSelected()) return 1;
    return TovRibbonCustomBarControl::GetMarkState();
}

bool TovRibbonGroupBarControl::IsKeyboardSelected() const {
    TovBarNavigationController* navigation = BarNavigationController();
    if (navigation == nullptr) return false;
    // The selected object can be a helper of any kind, so the cast filters out all but group
    // helpers. IsOwnerAlive comes before Group because a helper can outlast its window.
    auto* helper =
        dynamic_cast<TovRibbonGroupBarControlAccessibilityHelper*>(navigation->GetSelectedObject());
    return helper != nullptr && helper->IsOwnerAlive() && helper->Group() == this;
}

TovBarControl::TovBarQuickControlClass TovRibbonGroupBarControl::GetQuickControlClass() const {
    // The base calls this factory when the collapsed button is pressed, so the quick popup is a
    // TovRibbonCollapsedGroupPopupBarControl and not a plain toolbar popup.
    return &ovMakeRibbonCollapsedGroupPopup;
}

bool TovRibbonGroupBarControl::IsMouseOnCaption() const {
    // A collapsed group has no caption strip of its own, so its whole window counts. As a result
    // CustomizingClick opens the ribbon's menu for a right click anywhere on the button.
    if (!IsCollapsed()) return TovRibbonCustomBarControl::IsMouseOnCaption();
    if (FHandle == nullptr) return false;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return uiIsPointInRect(TRect(window), TPoint{cursor.x, cursor.y});
}

// ---- Caption strip and caption buttons

TRect TovRibbonGroupBarControl::GetCaptionBounds() const {
    // The result is in window coordinates, with 0, 0 at the top left corner of the frame. Without
    // a skin, a skinned painter or a window handle it is empty, and GetCaptionTextBounds then
    // returns empty too.
    IovSkin* skin = ovQuerySkin(FRibbon);
    TovBarSkinnedPainter* painter = dynamic_cast<TovBarSkinnedPainter*>(GetPainter());
    if (skin == nullptr || painter == nullptr || FHandle == nullptr) return TRect{0, 0, 0, 0};
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    return skin->GetCaptionRect(TRect{0, 0, window.right - window.left, window.bottom - window.top},
                                painter->GetBarPartID(const_cast<TovRibbonGroupBarControl*>(this)));
}

TRect TovRibbonGroupBarControl::GetCaptionTextBounds() const {
    const TRect strip = GetCaptionBounds();
    const std::string caption = GetCaption();
    if (uiIsRectEmpty(strip) || caption.empty() || FRibbon == nullptr) return TRect{0, 0, 0, 0};
    const TSize text = uiMeasureTextExtent(FRibbon->Fonts()->GetGroupHeaderFont(), caption);
    // Text wider than the strip is cut to the strip's width and so starts at its left edge. With a
    // strip of {2, 70, 102, 86} and a text of 40 x 13, left is 2 + (100 - 40) / 2 = 32 and top is
    // 70 + 1 + (16 - 13) / 2 = 72, giving {32, 72, 72, 85}.
    const int width = std::min<int>(text.cx, uiWidthOfRect(strip));
    const int left = strip.left + (uiWidthOfRect(strip) - width) / 2;
    const int top = strip.top + 1 + (uiHeightOfRect(strip) - text.cy) / 2;
    return TRect{left, top, left + width, top + text.cy};
}

bool TovRibbonGroupBarControl::HasCaptionButtons() const {
    // The collapsed form has no room for caption buttons, so drawing and mouse handling both stop
    // here, even though the toolbar still owns its button list.
    return !IsCollapsed() && TovRibbonCustomBarControl::HasCaptionButtons();
}

void TovRibbonGroupBarControl::UpdateCaptionButtons() {
    TovBarCaptionButtons* buttons = GetCaptionButtons();
    if (buttons == nullptr) return;
    const TRect caption = GetCaptionBounds();
    const int height = uiHeightOfRect(caption);
    // Squares of the strip's height plus one, laid from the strip's right end leftwards without gaps.
    int right = caption.right;
    // Button 0 stands rightmost. For a strip of {2, 70, 102, 86} the height is 16 and the step 17:
    // button 0 gets {85, 70, 102, 86} and button 1 gets {68, 70, 85, 86}.
    for (int i = 0; i < buttons->Count(); ++i) {
        buttons->Items(i)->Bounds = RECT{right - (height + 1), caption.top, right, caption.bottom};
        right -= height + 1;
    }
    if (FHandle != nullptr && ::IsWindowVisible(FHandle))
        ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TovRibbonGroupBarControl::DrawCaptionButtons(HDC ADC) {
    TovBarCaptionButtons* buttons = GetCaptionButtons();
    IovSkin* skin = ovQuerySkin(FRibbon);
    if (buttons == nullptr || skin == nullptr || !HasCaptionButtons()) return;
    const TRect all = buttons->GetBoundsRect();
    // Drawing is clipped to the rectangle around all the buttons, and the saved state lifts the
    // clip again so that the caller's later drawing is not cut.
    const int saved = ::SaveDC(ADC);
    ::IntersectClipRect(ADC, all.left, all.top, all.right, all.bottom);
    for (int i = 0; i < buttons->Count(); ++i) {
        TovBarCaptionButton* button = buttons->Items(i);
        const TRect r = button->Bounds;
        skin->DrawBackground(ADC, r, ovSkinPartTabGroupCaptionButton, button->State());
        // The smaller side counts, so the glyph square fits both ways. A button of 17 x 16 is
        // sized as 16 and gets a 12 x 12 square in its centre.
        const int glyphSize = CaptionButtonGlyphSize(std::min(uiWidthOfRect(r), uiHeightOfRect(r)));
        const TRect square = uiCentreRectIn(r, glyphSize, glyphSize);
        TBitmap* glyph = button->Glyph();
        // A button without a bitmap of its own takes the glyph from the skin, moved one pixel
        // right and down; a button's own bitmap is drawn in the unmoved square.
        if (glyph == nullptr || glyph->Empty())
            skin->DrawBackground(ADC, uiShiftRect(square, 1, 1), ovSkinPartTabGroupCaptionButtonGlyph,
                                 button->State());
        else
            DrawStateGlyph(ADC, square, glyph, button->Enabled());
    }
    ::RestoreDC(ADC, saved);
}

void TovRibbonGroupBarControl::HandleCaptionButtonMouse(TMessage& AMessage, bool& AHandled) {
    AHandled = false;
    if (!HasCaptionButtons()) return;
    const TRect borders = BorderSizes();
    // Mouse messages carry client coordinates while Bounds are in window coordinates, so the
    // borders are added: with borders of 2 and 1, the point 10, 80 becomes 12, 81. The cast to
    // short keeps the sign, which matters while the mouse is captured and the pointer is left of
    // or above the window.
    const POINT p{static_cast<short>(LOWORD(AMessage.LParam)) + borders.left,
                  static_cast<short>(HIWORD(AMessage.LParam)) + borders.top};
    switch (AMessage.Msg) {
    case WM_LBUTTONDOWN:
        // The capture brings the moves and the release here even when the pointer leaves the
        // window, so tracking that has begun can also end.
        if (BeginCaptionButtonTracking(p)) {
            ::SetCapture(FHandle);
            AHandled = true;
        }
        break;
    case WM_MOUSEMOVE:
        if (TrackedCaptionButton() >= 0) {
            TrackCaptionButton(p);
            AHandled = true;
        } else {
            // Plain hovering updates the hot look but leaves AHandled false, so the bar still gets
            // the move for its own items.
            UpdateCaptionButtonStates(p, false, -1);
            FCaptionButtonsHot = GetCaptionButtonAtPos(p) >= 0;
        }
        break;
    case WM_LBUTTONUP:
        if (TrackedCaptionButton() >= 0) {
            const HWND wnd = FHandle;
            EndCaptionButtonTracking(p);
            // The capture is given up only if this window still holds it; one taken by another
            // window in the meantime stays untouched.
            if (::GetCapture() == wnd) ::ReleaseCapture();
            AHandled = true;
        }
        break;
    default:
        break;
    }
    if (FHandle != nullptr)
        ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
}

// ---- Layout

void TovRibbonGroupBarControl::CalcLayout() {
    // The groups row places the items; the window keeps its items rectangle.
    CalcItemsRect();
}

void TovRibbonGroupBarControl::InsertAt(POINT AScreenPoint) {
    TovDockControl* dock = GetDockControl();
    // A toolbar that is not docked has no row to go to, and the base places it.
    if (DockingStyleOf() == dsNone || dock == nullptr) {
        TovRibbonCustomBarControl::InsertAt(AScreenPoint);
        return;
    }
    // The row's window has to exist before this one is created inside it, and also before
    // ScreenToClient below can convert the point.
    if (auto* groups = dynamic_cast<TovRibbonGroupsDockControl*>(dock))
        groups->EnsureWindow();
    else
        dock->HandleNeeded();
    HandleNeeded();
    // The groups row places the window; the dock only learns of it.
    BeginInternalUpdate();
    dock->DockBarControl(this, dock->ScreenToClient(TPoint{AScreenPoint.x, AScreenPoint.y}), true);
    EndInternalUpdate();
}

// ---- Painting

TPoint TovRibbonGroupBarControl::OffsetInSite() const {
    // Without a window on either side there is nothing to measure, and the zero offset makes the
    // background start at the site's corner.
    if (FHandle == nullptr || FRibbon == nullptr || FRibbon->GroupsDockControlSite() == nullptr ||
        !FRibbon->GroupsDockControlSite()->HandleAllocated())
        return TPoint{0, 0};
    POINT topLeft{0, 0};
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    topLeft = POINT{window.left, window.top};
    ::ScreenToClient(FRibbon->GroupsDockControlSite()->Handle(), &topLeft);
    return TPoint{topLeft.x, topLeft.y};
}

void TovRibbonGroupBarControl::DrawContainerBackground(TuiCanvas* ACanvas) {
    if (FRibbon == nullptr || ACanvas == nullptr) return;
    const TRect borders = BorderSizes();
    TRect area{};
    if (IsPopup()) {
        // A popup stands on a groups area of its own size.
        RECT window{};
        if (FHandle != nullptr) ::GetWindowRect(FHandle, &window);
        // Expressed in client coordinates, the area starts above and left of the origin by the
        // borders. A popup of 200 x 100 with borders of 2 and 1 gets {-2, -1, 198, 99}.
        area = TRect{-borders.left, -borders.top, window.right - window.left - borders.left,
                     window.bottom - window.top - borders.top};
    } else {
        TWinControl* site = FRibbon->GroupsDockControlSite();
        const TPoint offset = OffsetInSite();
        const TRect siteRect =
            site != nullptr ? TRect{0, 0, site->Width(), site->Height()} : TRect{0, 0, 0, 0};
        // The whole site is drawn, shifted so that this window shows just the piece it covers, and
        // the background runs on without a seam from group to group. With a site of 800 x 95, an
        // offset of 120, 4 and borders of 2 and 1, the area is {-122, -5, 678, 90}.
        area = uiShiftRect(siteRect, -(offset.x + borders.left), -(offset.y + borders.top));
    }
    ovRibbonDrawGroupsArea(FRibbon, ACanvas->Handle(), area, IsContextColorAllowed(),
                           IsGroupsAreaInPopup() && IsPopup());
}

void TovRibbonGroupBarControl::Paint(TuiCanvas* ACanvas) {
    TovRibbonCustomBarControl::Paint(ACanvas);
    TovBarPainter* painter = GetPainter();
    // Separators belong to the expanded layout; a collapsed group shows only its button.
    if (painter != nullptr && !IsCollapsed()) {
        TovRibbonGroupBarControlViewInfo* viewInfo = GroupViewInfo();
        for (int i = 0; i < viewInfo->SeparatorCount(); ++i) {
            TRect r{};
            viewInfo->GetSeparatorInfo(i, r);
            painter->BarDrawSeparator(this, ACanvas->Handle(), false, GetBackgroundBrush(), r);
        }
    }
    // DrawBorder copies only the frame to the screen, so any part of the design mark or selection
    // frame that reaches into the client area has to be drawn again here.
    if (DesignMarkInClient()) {
        // The canvas takes window coordinates for the mark.
        const TRect borders = BorderSizes();
        // Raising the window origin by the borders moves the output left and up by as much: with
        // borders of 2 and 1, a mark at 3, 73 in the window lands at 1, 72 in the client. The old
        // origin is put back afterwards, since the canvas belongs to the caller.
        HDC dc = ACanvas->Handle();
        POINT previous{};
        ::GetWindowOrgEx(dc, &previous);
        ::SetWindowOrgEx(dc, previous.x + borders.left, previous.y + borders.top, nullptr);
        DrawDesignMark(dc);
        ::SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
    }
}

bool TovRibbonGroupBarControl::IsDesignSelected() const {
    if (FGroup == nullptr || FManager == nullptr || !FManager->IsDesigning()) return false;
    IovBarSelectableItem* helper = FGroup->DesignSelectionHelper();
    return helper != nullptr && helper->IsSelected();
}

bool TovRibbonGroupBarControl::DesignMarkInClient() const {
    const TRect mark = GetDesignMarkBounds();
    if (uiIsRectEmpty(mark)) return false;
    const TRect borders = BorderSizes();
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    const TRect client{borders.left, borders.top, window.right - window.left - borders.right,
                       window.bottom - window.top - borders.bottom};
    TRect overlap{};
    // Besides the mark itself, the two-pixel black frame counts: a border of 0 or 1 on any side
    // cannot hold it, so part of it falls into the client. The tests for less than 2 and for at
    // most 1 draw the same line.
    return uiIntersectRects(overlap, mark, client) || borders.left < 2 || borders.top < 2 ||
           borders.right <= 1 || borders.bottom <= 1;
}

void TovRibbonGroupBarControl::DrawDesignMark(HDC ADC) {
    const TRect mark = GetDesignMarkBounds();
    if (uiIsRectEmpty(mark)) return;
    const bool selected = IsDesignSelected();
    TCanvas canvas;
    // The canvas only borrows ADC. TuiCanvas ends with the inner block, and then the handle is
    // detached before the canvas itself goes.
    canvas.SetHandle(ADC);
    {
        TuiCanvas uiCanvas(&canvas);
        uiDrawDesignRect(&uiCanvas, mark, selected);
    }
    canvas.SetHandle(nullptr);
    if (!selected) return;
    // A selected group stands in a black frame two pixels wide around the whole window.
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // The left and right sides start and end two pixels in, so the four strips meet at the corners
    // without overlapping.
    const RECT sides[4] = {{0, 0, width, 2},
                           {0, height - 2, width, height},
                           {0, 2, 2, height - 2},
                           {width - 2, 2, width, height - 2}};
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    // Each strip is cut out of the clip region once painted. DrawNonClientInto draws the mark
    // before the frame, caption and buttons, and this exclusion is what keeps them from painting
    // over the black frame.
    for (const RECT& side : sides) {
        ::FillRect(ADC, &side, black);
        ::ExcludeClipRect(ADC, side.left, side.top, side.right, side.bottom);
    }
}

void TovRibbonGroupBarControl::DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P,
                                           TovBarItemControl* AControl, bool AInClient) {
    // The mark is empty outside design time, so every press then goes to the base. Adding the
    // borders to P brings it into the mark's window coordinates.
    const TRect mark = GetDesignMarkBounds();
    const TRect borders = BorderSizes();
    if (uiIsRectEmpty(mark) || FGroup == nullptr ||
        !uiIsPointInRect(mark, TPoint{P.x + borders.left, P.y + borders.top})) {
        TovRibbonCustomBarControl::DoMouseDown(AButton, AShift, P, AControl, AInClient);
        return;
    }
    if (IovBarSelectableItem* helper = FGroup->DesignSelectionHelper()) helper->Select(false);
    // Every group of the row redraws its frame: the one selected before loses its black frame.
    if (TovRibbonGroupsDockControl* dock = GroupsDockControl())
        dock->FullRedraw();
    else if (FHandle != nullptr)
        ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    // The menu comes after the selection has changed, because its delete entry works on whatever
    // is selected in the designer.
    if (AButton == mbRight) ShowDesignMenu();
}

void TovRibbonGroupBarControl::ShowDesignMenu() {
    if (FManager == nullptr || !FManager->IsDesigning()) return;
    BarDesignController()->ShowCustomizingPopup(
        FManager, GetPainter(), nullptr, this,
        [this](TovBarItemLinks* ALinks) { AddDesignMenuItems(ALinks); });
}

void TovRibbonGroupBarControl::AddDesignMenuItems(TovBarItemLinks* ALinks) {
    // The entries call back through the group, which an earlier entry may have deleted by then.
    TWeakLink<TCustomovBarControl> self(this);
    // The handler holds the weak link by value. Once the window is gone, Get yields null, the cast
    // yields null and the click does nothing.
    const TNotifyEvent click(
        [self](TObject* ASender) {
            auto* item = dynamic_cast<TovBarItem*>(ASender);
            if (auto* group = dynamic_cast<TovRibbonGroupBarControl*>(self.Get()); group != nullptr && item)
                group->DesignMenuClick(item->Tag());
        },
        this);
    TovBarDesignController* design = BarDesignController();
    // The entry constant given to each item comes back as its Tag, and DesignMenuClick chooses by
    // it; a new entry needs a case there too.
    design->AddInternalItem(ALinks, uiClassOf<TovBarButton>(), false, ovRibbonGroupDesignAddEmptyGroup, click,
                            ovSBAR_RIBBONADDEMPTYGROUP.Text);
    design->AddInternalItem(ALinks, uiClassOf<TovBarButton>(), false, ovRibbonGroupDesignAddGroupWithToolbar,
                            click, ovSBAR_RIBBONADDGROUPWITHTOOLBAR.Text);
    design->AddInternalItem(ALinks, uiClassOf<TovBarButton>(), true, ovRibbonGroupDesignDeleteGroup, click,
                            ovSBAR_RIBBONDELETEGROUP.Text);
}

void TovRibbonGroupBarControl::DesignMenuClick(int AEntry) {
    // Tested again because the click arrives later than the opening of the menu, and design mode
    // or the group may be gone by then.
    if (FManager == nullptr || !FManager->IsDesigning() || FGroup == nullptr) return;
    switch (AEntry) {
    case ovRibbonGroupDesignAddEmptyGroup:
    case ovRibbonGroupDesignAddGroupWithToolbar:
        ovRibbonDesignNewGroup(FGroup->Tab(), AEntry == ovRibbonGroupDesignAddGroupWithToolbar);
        break;
    case ovRibbonGroupDesignDeleteGroup:
        // The group (and with it this window) may go: nothing of this object is touched afterwards.
        ovRibbonDesignDeleteSelection(FManager);
        break;
    default:
        break;
    }
}

TRect TovRibbonGroupBarControl::GetDesignMarkBounds() const {
    // The empty rectangle stands for having no mark; DrawDesignMark, DesignMarkInClient and
    // DoMouseDown all test for it, and none of them goes on to use the window handle in that case.
    if (FManager == nullptr || !FManager->IsDesigning() || FHandle == nullptr) return TRect{0, 0, 0, 0};
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    const int height = window.bottom - window.top;
    // The mark sits in the lower left corner: in a window 90 high it is {3, 73, 17, 87}.
    return TRect{kDesignMarkIndent, height - kDesignMarkIndent - kDesignMarkSize,
                 kDesignMarkIndent + kDesignMarkSize, height - kDesignMarkIndent};
}

// Draws from back to front: groups area, design mark, frame, caption text, caption buttons. ADC
// must have its origin at the window's corner. ANoFade is set by MakeFadeImage, whose pictures
// must show a finished state and not a step of a fade already running.
void TovRibbonGroupBarControl::DrawNonClientInto(HDC ADC, bool ANoFade) {
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    const TRect whole{0, 0, window.right - window.left, window.bottom - window.top};
    const TRect borders = BorderSizes();
    // The groups area behind the window, in client coordinates of the window.
    {
        const int saved = ::SaveDC(ADC);
        // A negative origin moves logical 0, 0 to the client's corner, which is where
        // DrawContainerBackground expects it. The saved state undoes this, as everything after it
        // draws in window coordinates.
        POINT previous{};
        ::SetWindowOrgEx(ADC, -borders.left, -borders.top, &previous);
        TCanvas canvas;
        canvas.SetHandle(ADC);
        {
            TuiCanvas uiCanvas(&canvas);
            DrawContainerBackground(&uiCanvas);
        }
        canvas.SetHandle(nullptr);
        ::RestoreDC(ADC, saved);
    }
    // With no borders there is no frame to draw on; Paint shows the design mark in that case.
    if (borders == TRect{0, 0, 0, 0}) return;
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return;
    DrawDesignMark(ADC);
    // The mark above is wanted in both forms, but a collapsed group has no caption strip and its
    // button is painted as client background.
    if (IsCollapsed()) return;
    // The fader reports false when it has nothing to draw for this window, and the painter then
    // draws the current state directly.
    if (ANoFade || !ovFaderSlot()->DrawFadeStep(this, ADC, whole))
        painter->DrawBarControlNonClient(this, ADC);
    if (auto* skinned = dynamic_cast<TovBarSkinnedPainter*>(painter))
        skinned->DrawBarCaption(this, ADC, whole);
    DrawCaptionButtons(ADC);
}

void TovRibbonGroupBarControl::DrawBorder(HDC ADC) {
    if (FHandle == nullptr) return;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (width <= 0 || height <= 0) return;
    // Everything is composed in a bitmap and copied in one go, so the layers never show one after
    // another on the screen.
    TuiBitmap32 bitmap(width, height, true);
    DrawNonClientInto(bitmap.GetuiCanvas()->Handle(), false);
    const TRect borders = BorderSizes();
    // The client rectangle is excluded from the copy; otherwise a frame repaint would wipe out the
    // items painted there.
    const int saved = ::SaveDC(ADC);
    ::ExcludeClipRect(ADC, borders.left, borders.top, width - borders.right, height - borders.bottom);
    ::BitBlt(ADC, 0, 0, width, height, bitmap.GetuiCanvas()->Handle(), 0, 0, SRCCOPY);
    ::RestoreDC(ADC, saved);
}

void TovRibbonGroupBarControl::WndProc(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_NCPAINT: {
        // The popup holds its frame back while it is being opened and sends this message itself
        // once the client is painted.
        if (auto* popup = dynamic_cast<TovRibbonCollapsedGroupPopupBarControl*>(this);
            popup != nullptr && !popup->ShowNonClient()) {
            AMessage.Result = 0;
            return;
        }
        HDC dc = ::GetWindowDC(FHandle);
        if (dc != nullptr) {
            DrawBorder(dc);
            ::ReleaseDC(FHandle, dc);
        }
        AMessage.Result = 0;
        return;
    }
    case WM_SIZE:
        // A fade's pictures are of the old size.
        ovFaderSlot()->Remove(this, false);
        // The buttons are laid from the right end of the caption strip, which moves with the
        // window's size.
        UpdateCaptionButtons();
        break;
    case WM_TABLET_QUERYSYSTEMGESTURESTATUS:
        AMessage.Result = 0x10000;
        return;
    case WM_GESTURENOTIFY:
        AMessage.Result = ::DefWindowProc(FHandle, AMessage.Msg, AMessage.WParam, AMessage.LParam);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // Works on a copy so that the caption buttons see a double click as a second press, while
        // AMessage reaches the base unchanged if no button takes it.
        TMessage message = AMessage;
        if (message.Msg == WM_LBUTTONDBLCLK && (FManager == nullptr || !FManager->IsDesigning()))
            message.Msg = WM_LBUTTONDOWN;
        bool handled = false;
        HandleCaptionButtonMouse(message, handled);
        if (handled) return;
        if (message.Msg == WM_LBUTTONDOWN) {
            // Empty space never starts a drag: the window goes straight to the bar's own handling.
            TovBarDockedControl::WndProc(message);
            AMessage.Result = message.Result;
            return;
        }
        break;
    }
    default:
        break;
    }
    // A popup skips the handling in TovRibbonCustomBarControl, including its answer that the whole
    // window is client area.
    if (IsPopup())
        TovBarPopupControl::WndProc(AMessage);
    else
        TovRibbonCustomBarControl::WndProc(AMessage);
}

// ---- Fading

TovFadingOptions* TovRibbonGroupBarControl::GetFadingOptions() {
    return FRibbon != nullptr && FRibbon->OptionsFading() != nullptr ? FRibbon->OptionsFading()->TabGroups()
                                                                     : nullptr;
}

bool TovRibbonGroupBarControl::FadingAllowed() const {
    // While the window is being destroyed a fade would draw on something that is about to go,
    // whatever the ribbon's options say.
    return FHandle != nullptr && !BeingDestroyed() && AllowFading();
}

void TovRibbonGroupBarControl::DrawFadeStep() {
    // RDW_FRAME is needed because the fade covers the frame as well: it leads to WM_NCPAINT, where
    // DrawBorder fetches the current step.
    if (FHandle != nullptr) ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Draws the whole window, frame and background, as it looks in the given view state: 0 normal, 1
// hot. The result is a new bitmap that the caller takes over, or null while there is no window.
TuiBitmap32* TovRibbonGroupBarControl::MakeFadeImage(int AViewState) {
    if (FHandle == nullptr) return nullptr;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    auto* image = new TuiBitmap32(width, height, true);
    // The drawing code reads the state from the object, so it is changed for the time of the
    // drawing and restored on both ways out. Without that, a failed drawing would leave the group
    // looking hot.
    const int previous = FViewState;
    FViewState = AViewState;
    try {
        HDC dc = image->GetuiCanvas()->Handle();
        DrawNonClientInto(dc, true);
        const TRect borders = BorderSizes();
        // The second half draws the client part: the origin moves to the client's corner and the
        // clip keeps the background off the frame just drawn.
        const int saved = ::SaveDC(dc);
        ::SetWindowOrgEx(dc, -borders.left, -borders.top, nullptr);
        ::IntersectClipRect(dc, 0, 0, uiWidthOfRect(FClientRect), uiHeightOfRect(FClientRect));
        if (auto* painter = dynamic_cast<TovRibbonBarPainter*>(GetPainter());
            painter != nullptr && IsCollapsed())
            painter->DrawCollapsedGroupBackground(this, dc, FClientRect,
                                                  AViewState == 1 ? ovSkinStateHot : ovSkinStateNormal);
        else if (auto* ribbonPainter = dynamic_cast<TovRibbonBarPainter*>(GetPainter()))
            ribbonPainter->DrawGroupBackground(this, dc,
                                               AViewState == 1 ? ovSkinStateHot : ovSkinStateNormal);
        ::RestoreDC(dc, saved);
    } catch (...) {
        FViewState = previous;
        // The bitmap has no other owner until it is returned, so it is freed here before the
        // exception goes on.
        delete image;
        throw;
    }
    FViewState = previous;
    return image;
}

void TovRibbonGroupBarControl::ProvideFadeImages(TuiBitmap32*& AFadeOutImage, TuiBitmap32*& AFadeInImage) {
    AFadeOutImage = MakeFadeImage(0);
    AFadeInImage = MakeFadeImage(1);
}

void TovRibbonGroupBarControl::RecalcViewInfo() {
    // The fader's pictures show the old layout, so they are dropped before the new one is
    // calculated.
    if (AllowFading())
        if (TovFader* fader = ovFader()) fader->Clear();
    TovRibbonCustomBarControl::RecalcViewInfo();
    // A group that expands under the resting pointer is no longer a button: its hot look and its hint
    // (the caption) go with it, or the hint would outlive the pointer's stay, since an expanded group
    // no longer tracks a mark.
    if (!HasMark() && FMarkState == 1) SetMarkState(0);
}

void TovRibbonGroupBarControl::ViewStateChanged(int AOldState) {
    // Any state other than 1 fades out, except while the mark state is 2; then the new look
    // appears at once through the redraw below.
    if (AllowFading()) {
        if (ViewState() == 1)
            ovFaderSlot()->FadeIn(this);
        else if (GetMarkState() != 2)
            ovFaderSlot()->FadeOut(this);
    }
    if (FHandle != nullptr) ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// ---- Selection and hints

void TovRibbonGroupBarControl::AfterSelectItemControl(TovBarItemControl* AControl) {
    // Brings an item selected by the keyboard into view when the row is scrolled. The item's
    // corners are converted from this window to the row's, and nothing happens for a popup or
    // before both windows exist.
    TovRibbonGroupsDockControl* dock = GroupsDockControl();
    if (dock == nullptr || AControl == nullptr || FHandle == nullptr || dock->Handle() == nullptr) return;
    const TRect bounds = AControl->GetBoundsRect();
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    ::MapWindowPoints(FHandle, dock->Handle(), corners, 2);
    dock->MakeRectVisible(TRect{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
}

void TovRibbonGroupBarControl::GetMarkHint(std::string& AText) const {
    if (FHandle == nullptr) {
        AText = GetCaption();
        return;
    }
    // CreateWindowHandle and CaptionChanged keep the window text equal to the caption, so both
    // branches give the same text.
    AText = olva::win::WindowText(FHandle);
}

void TovRibbonGroupBarControl::GetHintPosition(TPoint& P, const TPoint& ACursorPos, int AHintHeight) const {
    RECT window{};
    if (FHandle != nullptr) ::GetWindowRect(FHandle, &window);
    TRect ribbonBounds{window.left, window.top, window.right, window.bottom};
    if (FRibbon != nullptr && FRibbon->HandleAllocated()) {
        RECT r{};
        ::GetWindowRect(FRibbon->Handle(), &r);
        ribbonBounds = r;
    }
    P.x = ACursorPos.x;
    // Taking the larger value keeps the hint clear of a popup that hangs below the ribbon. With a
    // ribbon from 800 to 950 and a group from 850 to 940, y is max(950, 942) = 950.
    P.y = std::max(ribbonBounds.bottom, static_cast<int>(window.bottom) + 2);
    // Below the ribbon where the hint fits, else above it.
    const TRect workArea = uiGetWorkAreaAtPoint(P);
    // Continuing that example with a hint 40 high and a work area ending at 970: 990 does not fit,
    // so y becomes min(800 - 42, 850 - 44) = 758, above the ribbon.
    if (P.y + AHintHeight > workArea.bottom)
        P.y = std::min(ribbonBounds.top - AHintHeight - 2, static_cast<int>(window.top) - AHintHeight - 4);
}

// ---- The collapsed group's popup

TovBarPopupControl* ovMakeRibbonCollapsedGroupPopup(TovBarManager* AManager) {
    return new TovRibbonCollapsedGroupPopupBarControl(AManager);
}

// No bar is passed, so AttachBar does not run from the constructor and group and ribbon stay unset
// until InitPopup.
TovRibbonCollapsedGroupPopupBarControl::TovRibbonCollapsedGroupPopupBarControl(TovBarManager* AManager)
    : TovRibbonGroupBarControl(AManager, nullptr) {}

TovRibbonCollapsedGroupPopupBarControl::~TovRibbonCollapsedGroupPopupBarControl() {
    // Done here because once the base destructors run, virtual calls no longer reach this class.
    SetActive(false);
}

TovRibbonGroupBarControl* TovRibbonCollapsedGroupPopupBarControl::OwnerGroup() const {
    return dynamic_cast<TovRibbonGroupBarControl*>(ParentBarControl());
}

void TovRibbonCollapsedGroupPopupBarControl::InitPopup(TovBarControl* AParentBarControl, TovBar* AMasterBar) {
    // The update lock spans all changes to the internal bar and is released on the failing path
    // too, since an unmatched BeginUpdate would leave the manager locked.
    if (FManager != nullptr) FManager->BeginUpdate();
    try {
        TovRibbonGroupBarControl::InitPopup(AParentBarControl, AMasterBar);
        // Set after the base call, because AttachBar clears both fields for a bar that is not
        // docked in a groups row.
        if (auto* owner = dynamic_cast<TovRibbonGroupBarControl*>(AParentBarControl)) {
            FGroup = owner->Group();
            FRibbon = owner->GetRibbon();
        }
        if (FInternalBar != nullptr && AMasterBar != nullptr) {
            // The popup shows the group's items through a bar of its own, so links and caption
            // buttons are taken over from the toolbar each time it is set up.
            FInternalBar->ItemLinks()->Assign(AMasterBar->ItemLinks());
            FInternalBar->SetCaptionButtons(AMasterBar->CaptionButtons());
        }
    } catch (...) {
        if (FManager != nullptr) FManager->EndUpdate();
        throw;
    }
    if (FManager != nullptr) FManager->EndUpdate();
    // The item controls are made from the links, so this waits until the links are filled in and
    // the update has ended.
    CreateControls();
}

TovBarPainter* TovRibbonCollapsedGroupPopupBarControl::GetPainter() const {
    // Using the ribbon's shared painter makes the popup look like the expanded group; the
    // inherited choice serves only when there is no ribbon or it has no painter.
    if (FRibbon != nullptr && FRibbon->BarPainter() != nullptr) return FRibbon->BarPainter();
    return TovRibbonGroupBarControl::GetPainter();
}

std::string TovRibbonCollapsedGroupPopupBarControl::GetCaption() const {
    if (FGroup != nullptr) return FGroup->Caption();
    return FMasterBar != nullptr ? FMasterBar->Caption() : std::string();
}

void TovRibbonCollapsedGroupPopupBarControl::CreateParams(TovBarWindowParams& AParams) const {
    // TovRibbonCustomBarControl replaces these with the parameters of a docked window, so the
    // popup's own are called by name. DoHide below does the same.
    TovBarPopupControl::CreateParams(AParams);
}

void TovRibbonCollapsedGroupPopupBarControl::CalcPopupSize(TSize& ASize) {
    // The window is created before the layout starts. FinishLayout runs whether or not the
    // calculation succeeds, and the size is read only after it.
    HandleNeeded();
    TovRibbonGroupBarControlViewInfo* viewInfo = GroupViewInfo();
    try {
        viewInfo->InitializeLayout(false);
        viewInfo->Calculate();
    } catch (...) {
        viewInfo->FinishLayout();
        throw;
    }
    viewInfo->FinishLayout();
    ASize = viewInfo->GetGroupSize();
}

void TovRibbonCollapsedGroupPopupBarControl::GetOwnerRect(TRect& R) const {
    TCustomovBarControl* parent = ParentBarControl();
    // The opener's whole window in screen coordinates, frame included, so the popup lines up with
    // the full button and not with its client area.
    if (parent != nullptr && parent->Handle() != nullptr) {
        RECT window{};
        ::GetWindowRect(parent->Handle(), &window);
        R = window;
        return;
    }
    TovRibbonGroupBarControl::GetOwnerRect(R);
}

void TovRibbonCollapsedGroupPopupBarControl::Popup(const TRect& AOwnerRect) {
    TRect owner = AOwnerRect;
    // The rectangle passed in is only a starting value: while the opener has a window, its current
    // bounds replace it.
    GetOwnerRect(owner);
    FShowNonClient = false;
    // Opening can end with the popup already closed and freed, so neither the flag nor the handle
    // is touched before the link has been tested.
    TWeakLink<TCustomovBarControl> self(this);
    try {
        TovRibbonGroupBarControl::Popup(owner);
    } catch (...) {
        if (self) FShowNonClient = true;
        throw;
    }
    if (!self || FHandle == nullptr) return;
    ::UpdateWindow(FHandle);
    // The order matters: the client is painted first, then the frame is allowed and drawn once for
    // the whole window. With the flag still false, the message sent next would be swallowed in
    // WndProc.
    FShowNonClient = true;
    ::SendMessage(FHandle, WM_NCPAINT, 1, 0);
}

void TovRibbonCollapsedGroupPopupBarControl::DoHide() {
    TovBarPopupControl::DoHide();
}

void TovRibbonCollapsedGroupPopupBarControl::DoRightMouseDown(TShiftState AShift, const TPoint& P,
                                                              TovBarItemControl* AControl, bool AInClient) {
    // The item is handled first and the menu opened afterwards. Outside customizing, a null
    // AControl opens the menu only over the caption strip, as CustomizingClick decides.
    DoClickItemControl(AControl);
    CustomizingClick(AControl);
}
