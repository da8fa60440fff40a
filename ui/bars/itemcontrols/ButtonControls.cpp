/*
 * Runs button-like items on toolbars and menus: activation, opening and closing their menus,
 * clicks, sizes and the parameters the painter draws from. ControlActivate and ControlInactivate
 * either act at once, through DoDropDown and DoCloseUp, or wait on one of two timers that the
 * controls share. The button class adds a split between main part and arrow, a checked state and
 * paint styles; its DropDown goes through ControlActivate to reach DoDropDown. Opening or closing
 * a menu can destroy the control, so several paths hold a weak link to it and stop once that is
 * empty.
 */
#include "ui/bars/itemcontrols/ButtonControls.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarPainterInterfaces.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/painters/lookandfeel/PainterTypes.h"
#include "ui/painters/office11/Office11Colors.h"

#include <algorithm>

// ---- The drop-down timers of menus

namespace {

// One control waits on each timer at most.
struct TDropDownTimer {
    TovBarButtonLikeControl* Control = nullptr;
    UINT_PTR Id = 0;
};

// Both timers are shared by the controls of this file, so starting a wait for one control drops
// the wait of another on the same timer. The two are independent: one item can wait to open while
// its neighbour waits to close.
TDropDownTimer OpenTimer;
TDropDownTimer CloseTimer;

// Clearing Control matters as much as stopping the timer, because PendingOpen, PendingClose and
// CancelTimers take a non-null pointer to mean that a wait is running.
void Kill(TDropDownTimer& ATimer) {
    ovBarKillTimer(nullptr, ATimer.Id);
    ATimer.Id = 0;
    ATimer.Control = nullptr;
}

void OpenTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    TovBarButtonLikeControl* control = OpenTimer.Control;
    // A Windows timer repeats until it is killed, so this makes it fire once. It comes before the
    // activation, which may itself read or start the timers; the control is copied first because
    // Kill clears it.
    Kill(OpenTimer);
    if (control != nullptr) control->ControlActivate(true, true);
}

void CloseTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    TovBarButtonLikeControl* control = CloseTimer.Control;
    Kill(CloseTimer);
    // True takes the immediate branch of ControlInactivate; with false an open menu would only
    // start this timer again.
    if (control != nullptr) control->ControlInactivate(true);
}

void Start(TDropDownTimer& ATimer, TovBarButtonLikeControl* AControl, TIMERPROC AProc) {
    Kill(ATimer);
    ATimer.Control = AControl;
    // Without a window, SetTimer ignores the id passed in and returns a new one, which has to be
    // kept to kill the timer later.
    ATimer.Id = SetTimer(nullptr, 0, TovBarButtonLikeControl::DropDownDelay, AProc);
}

} // namespace

TovBarButtonLikeControl* TovBarButtonLikeControl::PendingOpen() {
    return OpenTimer.Control;
}

TovBarButtonLikeControl* TovBarButtonLikeControl::PendingClose() {
    return CloseTimer.Control;
}

// ---- Button-like controls

TovBarButtonLikeControl::~TovBarButtonLikeControl() {
    // The timers hold plain pointers, so a wait left running would call into a destroyed control.
    CancelTimers();
}

void TovBarButtonLikeControl::CloseSubMenuOnDestroy() {
    FIsActive = false;
    TCustomovBarControl* subMenu = GetSubMenuControl();
    // No menu, or one already being destroyed, needs no closing.
    if (subMenu == nullptr || subMenu->IsDestroying()) return;
    // The item's menu stays after it closed, and a control made anew for the item (its bar rebuilt) did
    // not open it: closing it from here would close the bars it last dropped from, which may be going
    // (the form's end). Only the control that opened it, or any while it stands open without one, does.
    if (auto* menu = dynamic_cast<TovBarSubMenuControl*>(subMenu)) {
        TovBarItemControl* opener = menu->GetOwnerItemControl();
        if (opener != this && (opener != nullptr || menu->Handle() == nullptr)) return;
    }
    // A drop-down bar that is not a TovBarSubMenuControl skips the opener test above and is closed
    // here whoever opened it.
    subMenu->CloseUp(bcrOther);
}

void TovBarButtonLikeControl::CancelTimers() {
    // The comparison keeps the waits of other controls alive.
    if (OpenTimer.Control == this) Kill(OpenTimer);
    if (CloseTimer.Control == this) Kill(CloseTimer);
}

bool TovBarButtonLikeControl::InToolbar() const {
    return dynamic_cast<TovBarControl*>(ParentBar()) != nullptr;
}

bool TovBarButtonLikeControl::IsMenuOpen() const {
    return IsDroppedDown();
}

int TovBarButtonLikeControl::GetArrowWidth() const {
    // ParentSubMenu is tested but ParentBar is used, so a control in a sub menu must have its bar
    // set.
    if (ParentSubMenu() != nullptr) return ParentBar()->GetMenuArrowWidth();
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->GetButtonArrowWidth(GetBarManager()) : 0;
}

bool TovBarButtonLikeControl::CanBeActivated() const {
    TovBarManager* manager = GetBarManager();
    return GetEnabled() || (manager != nullptr && manager->IsDesigning());
}

void TovBarButtonLikeControl::DropDown(bool AByMouse) {
    // This opens nothing by itself. It sets the state that lets ControlActivate open at once in a
    // toolbar, so an override has to call it before activating.
    if (ParentBar() != nullptr) ParentBar()->SetMouseDownState(true);
}

bool TovBarButtonLikeControl::KeepTextColorWhenSelected() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr && painter->KeepTextColorWhenSelected(DrawParams());
}

bool TovBarButtonLikeControl::IsTextSelected() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr && painter->IsButtonTextSelected(const_cast<TovBarButtonLikeControl*>(this));
}

void TovBarButtonLikeControl::DoCloseUp(bool AHasSubMenu) {
    // A pending open is dropped first, or the menu could come back up just after it was closed.
    CancelTimers();
    if (AHasSubMenu)
        if (TCustomovBarControl* subMenu = GetSubMenuControl()) subMenu->CloseUp(bcrOther);
    Repaint();
}

bool TovBarButtonLikeControl::FadingPossible() {
    TovBarPainter* painter = GetPainter();
    return ParentBar() != nullptr && ParentBar()->AllowFading() && GetFader() != nullptr &&
           painter != nullptr && painter->IsFadingAvailable();
}

bool TovBarButtonLikeControl::FadingAllowed() {
    // With the menu open the button has to keep its dropped-down look, so it does not fade even
    // where fading is possible.
    return FadingPossible() && !IsMenuOpen();
}

// Draws the control twice off screen, once normal and once hot. Both results stay null when the
// painter has no fading interface or the control is painted as a menu item; otherwise the bitmaps
// are made with new and left to the caller.
void TovBarButtonLikeControl::PrepareFadingImages(TuiBitmap32*& AHotImage, TuiBitmap32*& ANormalImage) {
    AHotImage = nullptr;
    ANormalImage = nullptr;
    auto* fading = dynamic_cast<IovBarFadingPainter*>(GetPainter());
    if (fading == nullptr || GetPaintType() == iptMenu) return;
    const TRect bounds = GetBoundsRect();
    TovBarItemControlDrawParams& params = *DrawParams();
    // The pictures are drawn by changing the control's live draw parameters, so the two changed
    // fields are saved here and restored at the end. Otherwise the next ordinary paint would show
    // the control as hot.
    const bool wasSelected = params.DrawSelected;
    const int wasHotPart = params.HotPartIndex;
    auto draw = [&](bool ASelected) {
        auto* image = new TuiBitmap32(uiWidthOfRect(bounds), uiHeightOfRect(bounds), true);
        params.DrawSelected = ASelected;
        // The normal picture has no hot part; the hot one keeps the part that is hot now.
        params.HotPartIndex = ASelected ? wasHotPart : ovNoHotPart;
        TuiCanvas* canvas = image->GetuiCanvas();
        const TPoint origin = canvas->GetWindowOrg();
        // The painter draws in bar coordinates, so the origin is moved to the control's corner:
        // with bounds starting at (40, 2), that point lands on (0, 0) of the bitmap.
        canvas->SetWindowOrg(TPoint{bounds.left, bounds.top});
        fading->DrawItemControlFadeImage(this, canvas, bounds);
        canvas->SetWindowOrg(origin);
        if (fading->FadingImagesNeedOpaque()) image->MakeOpaque();
        return image;
    };
    ANormalImage = draw(false);
    AHotImage = draw(true);
    params.DrawSelected = wasSelected;
    params.HotPartIndex = wasHotPart;
}

bool TovBarButtonLikeControl::IsFadingSelected() {
    if (auto* skinned = dynamic_cast<IovBarSkinnedPainter*>(GetPainter())) {
        const int state = skinned->ItemControlSkinState(this);
        return state == 2 || state == 3 || state == 7;
    }
    return TovBarItemControl::IsFadingSelected();
}

void TovBarButtonLikeControl::ControlActivate(bool AImmediately, bool AByMouse) {
    if (IsMenuOpen()) {
        // This also drops a pending close, so a pointer that leaves an item and comes back before
        // the delay ends keeps its menu open.
        CancelTimers();
        return;
    }
    TovBarItemControl::ControlActivate(AImmediately, AByMouse);
    if (!IsDropDown() || !CanBeActivated()) return;
    TCustomovBarControl* parent = ParentBar();
    const bool customizing = parent != nullptr && parent->IsCustomizing();
    const bool toolbar = InToolbar();
    // In a toolbar AImmediately is ignored: passing over a button with the mouse state up opens
    // nothing, while with it down the menus follow the pointer. In a menu the item opens at once
    // when asked to or when customizing, and otherwise after the delay.
    const bool atOnce = toolbar ? customizing || (parent != nullptr && parent->MouseDownState())
                                : AImmediately || customizing;
    if (atOnce) {
        // A menu still waiting to close is closed now, so that it does not stay up beside the new
        // one. That can destroy this control too, hence the weak link tested before DoDropDown.
        if (TovBarButtonLikeControl* closing = CloseTimer.Control) {
            Kill(CloseTimer);
            TWeakLink<TovBarButtonLikeControl> self(this);
            closing->ControlInactivate(true);
            if (!self) return;
        }
        DoDropDown(AByMouse);
        return;
    }
    if (toolbar) return;
    if (CloseTimer.Control == this) Kill(CloseTimer);
    Start(OpenTimer, this, &OpenTimerProc);
}

// Outside toolbars this normally waits: an open menu gets the close timer, and the base class is
// not told until the timer calls back with true. Without an open menu the base runs straight away.
void TovBarButtonLikeControl::ControlInactivate(bool AImmediately) {
    TCustomovBarControl* parent = ParentBar();
    TovBarManager* manager = GetBarManager();
    const bool atOnce = parent == nullptr || InToolbar() || AImmediately || parent->IsDestroying() ||
                        (manager != nullptr && manager->IsCustomizingOrDesigning());
    if (atOnce) {
        TovBarItemControl::ControlInactivate(AImmediately);
        DoCloseUp(GetSubMenuControl() != nullptr);
        return;
    }
    // Leaving the item before the delay ends must stop its menu from opening after the pointer has
    // gone.
    if (OpenTimer.Control == this) Kill(OpenTimer);
    if (IsMenuOpen())
        Start(CloseTimer, this, &CloseTimerProc);
    else
        TovBarItemControl::ControlInactivate(AImmediately);
}

void TovBarButtonLikeControl::ControlMouseUp(bool AByMouse) {
    TCustomovBarControl* parent = ParentBar();
    if (!AByMouse) {
        TovBarItemControl::ControlMouseUp(AByMouse);
        return;
    }
    // A mouse release does not go on to the base class; its one effect is here, when the bar's
    // mouse state is down and the menu is open.
    if (parent != nullptr && parent->MouseDownState() && IsMenuOpen()) parent->BarLostFocus();
}

bool TovBarButtonLikeControl::IsDropDownKey(WORD AKey) const {
    if (!IsDropDown()) return false;
    // Right opens a menu item's sub menu, Up and Down open a toolbar button's menu, and on other
    // kinds of bar no key does.
    if (ParentSubMenu() != nullptr) return AKey == VK_RIGHT;
    return InToolbar() && (AKey == VK_UP || AKey == VK_DOWN);
}

void TovBarButtonLikeControl::KeyDown(WORD& AKey, TShiftState AShift) {
    if (IsDropDownKey(AKey)) DropDown(false);
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarButtonLikeControl::CreateDrawParams() {
    return std::make_unique<TovBarButtonLikeControlDrawParams>(this);
}

void TovBarButtonLikeControl::CalcDrawParams(bool AFull) {
    TovBarItemControl::CalcDrawParams(AFull);
    // The cast relies on CreateDrawParams, so an override of that method must return a class
    // derived from TovBarButtonLikeControlDrawParams.
    auto& params = static_cast<TovBarButtonLikeControlDrawParams&>(*DrawParams());
    if (AFull) {
        params.ButtonGroupPlace = ViewInfo() != nullptr ? ViewInfo()->ButtonGroupPlace() : bgpNoGroup;
        params.IsTextSelected = IsTextSelected();
        // This query hands the same draw parameters to the painter, so it has to follow the base
        // calculation that fills them.
        params.KeepTextColorWhenSelected = KeepTextColorWhenSelected();
    }
    params.ArrowSize = TSize{GetArrowWidth(), ParentBar() != nullptr ? ParentBar()->GetMenuArrowHeight() : 0};
}

void TovBarButtonLikeControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    if (TovBarPainter* painter = GetPainter()) painter->DrawButton(DrawParams(), R);
}

namespace {

// Items other than large buttons, and large buttons not shown in large view, count as having the
// glyph on the left.
TovBarGlyphLayout LargeLayoutOf(const TovBarItemControl* AControl) {
    auto* item = dynamic_cast<TovBarLargeButton*>(AControl->Item());
    return item != nullptr && AControl->DrawParams()->ViewSize() == ivsLarge ? item->GlyphLayout() : glLeft;
}

} // namespace

int TovBarButtonLikeControl::GetLargeWidth() const {
    TSize glyph{};
    GetGlyphSize(ivsLarge, false, glyph);
    int width = glyph.cx;
    if (DrawParams()->ViewStructure.Contains(ivpCaption)) {
        const int caption = GetCaptionWidth();
        const TovBarGlyphLayout layout = LargeLayoutOf(this);
        // The room beside the caption is given at 96 dpi and grows with the density, as the caption does.
        const int room = uiScaleToCurrentDPI(6);
        // With a glyph 32 wide, a caption of 60 and room of 6, a glyph above or below gives
        // max(32, 66) = 66, and one at the side gives 32 + 60 + 6 = 98. The painter's indent is
        // added afterwards.
        width = layout == glTop || layout == glBottom ? std::max(glyph.cx, caption + room)
                                                      : glyph.cx + caption + room;
    }
    TovBarPainter* painter = GetPainter();
    return width + (painter != nullptr ? painter->GetLargeButtonWidthIndent() : 0);
}

int TovBarButtonLikeControl::GetLargeHeight() const {
    TSize glyph{};
    GetGlyphSize(ivsLarge, false, glyph);
    int height = glyph.cy;
    if (DrawParams()->ViewStructure.Contains(ivpCaption)) {
        TuiCanvas* canvas = GetCanvas();
        // A fixed sample with a capital and a descender gives each caption the same height,
        // whatever its letters. Without a canvas the text counts as 0.
        const int text = canvas != nullptr ? canvas->TextHeight("Zq") : 0;
        const TovBarGlyphLayout layout = LargeLayoutOf(this);
        // With a glyph 32 high, text of 13 and 96 dpi, a glyph at the side gives max(32, 13) = 32,
        // and one above or below gives 32 + 13 + 1 = 46.
        height = layout == glLeft || layout == glRight ? std::max(glyph.cy, text)
                                                       : glyph.cy + text + uiScaleToCurrentDPI(1);
    }
    TovBarPainter* painter = GetPainter();
    return height + (painter != nullptr ? painter->GetLargeButtonHeightIndent() : 0);
}

// ---- The button control

TovBarButtonControl::~TovBarButtonControl() {
    // This has to run in this destructor: by the time the base destructor runs, GetSubMenuControl
    // no longer reaches this class and the menu would not be found.
    CloseSubMenuOnDestroy();
}

TovBarButton* TovBarButtonControl::ButtonItem() const {
    return dynamic_cast<TovBarButton*>(Item());
}

// Returns 0 for a button without a drop-down, 1 when the whole button opens the menu, and 2 when
// it is split into a main part (part 0) that clicks and an arrow (part 1) that opens. Kind 1
// arises only in touch mode, for small buttons outside menus.
int TovBarButtonControl::GetDropDownKind() const {
    TovBarButton* button = ButtonItem();
    if (button == nullptr ||
        (button->ButtonStyle() != bsDropDown && button->ButtonStyle() != bsCheckedDropDown))
        return 0;
    if (ovTouchModeOn() && GetViewSize() == ivsSmall && GetPaintType() != iptMenu) return 1;
    return 2;
}

bool TovBarButtonControl::OpensOnPress() const {
    const int kind = GetDropDownKind();
    return kind == 1 || (kind == 2 && HotPartIndex() == 1);
}

TovBarPaintStyle TovBarButtonControl::GetPaintStyle() const {
    TovBarPaintStyle style = ItemLink() != nullptr ? ItemLink()->EffectivePaintStyle() : psStandard;
    // In a toolbar a standard button without a glyph becomes a caption button, since it would
    // otherwise have nothing to show. In a menu the standard style stays, as it shows the caption
    // anyway.
    if (style == psStandard && InToolbar()) AdjustPaintStyle(style);
    return style;
}

void TovBarButtonControl::AdjustPaintStyle(TovBarPaintStyle& AStyle) const {
    if (AStyle == psStandard && !HasGlyph(GetViewSize())) AStyle = psCaption;
}

// Three things count as pressed: the mouse held down on the main part of a selected button in an
// active bar, Pressed() on a button that is not checkable, and an open menu on a button that is
// all drop-down.
bool TovBarButtonControl::IsPressedNow() const {
    TCustomovBarControl* parent = ParentBar();
    if (IsSelected() && parent != nullptr && parent->IsActive() && HotPartIndex() == 0 && IsMouseDownInside())
        return true;
    TovBarButton* button = ButtonItem();
    if (Pressed() && !(button != nullptr && button->Checkable())) return true;
    return GetDropDownKind() == 1 && IsMenuOpen();
}

void TovBarButtonControl::PaintStyleChanged() {
    // The style decides whether glyph, caption or both appear, and so how wide the button is; a
    // repaint alone would keep the old layout.
    if (ParentBar() != nullptr) ParentBar()->Rebuild();
}

void TovBarButtonControl::ControlMouseDown(bool AByMouse) {
    TCustomovBarControl* parent = ParentBar();
    // In a toolbar a press counts only once the bar has entered its mouse-down state.
    if (InToolbar() && (parent == nullptr || !parent->MouseDownState())) return;
    const int kind = GetDropDownKind();
    if (IsMouseDownInside() && (kind == 1 || (kind == 2 && HotPartIndex() == 1)))
        DropDown(AByMouse);
    else if (InToolbar() || kind != 0)
        Repaint();
}

// False only for a split button whose main part is disabled. The arrow may still work then, which
// is why the hot part and the click are handled separately from GetEnabled.
bool TovBarButtonControl::MainPartUsable() const {
    const TovBarButton* button = ButtonItem();
    return button == nullptr || button->MainPartEnabled() || GetDropDownKind() != 2;
}

void TovBarButtonControl::UpdateHotPartIndex(const TPoint& P) {
    TovBarButtonLikeControl::UpdateHotPartIndex(P);
    // The disabled main part must not light up. It also makes a mouse click there do nothing,
    // because ControlClick wants part 0.
    if (HotPartIndex() == 0 && !MainPartUsable()) SetHotPartIndex(ovNoHotPart);
}

void TovBarButtonControl::ControlClick(bool AByMouse) {
    // A button that is all drop-down opened its menu on the press, so the click that follows must
    // do nothing.
    if (GetDropDownKind() == 1) return;
    if (AByMouse && HotPartIndex() != 0) return;
    if (!MainPartUsable()) {
        // From the keyboard the button offers what it still can: its menu.
        if (!AByMouse) DropDown(false);
        return;
    }
    TovBarButton* button = ButtonItem();
    // The state is switched before the click goes on, so code run by the click sees the new value.
    if (button != nullptr && button->Checkable()) button->SetDown(!button->Down());
    TWeakLink<TovBarItemControl> self(this);
    // The menu is closed and the control made inactive before the click is passed on. This may
    // destroy the control, so the link is tested before the base is called.
    ControlInactivate(true);
    if (self) TovBarButtonLikeControl::ControlClick(AByMouse);
}

void TovBarButtonControl::ControlMouseUp(bool AByMouse) {
    TCustomovBarControl* parent = ParentBar();
    // Releasing on the main part of a split button with its menu open keeps the button focused on
    // its bar. The base version is skipped because it would call BarLostFocus without giving the
    // focus back; here that call depends on the behaviour option and always comes before
    // BarGetFocus.
    if (AByMouse && parent != nullptr && parent->MouseDownState() && IsMenuOpen() && HotPartIndex() == 0 &&
        GetDropDownKind() != 1) {
        if (parent->GetBehaviorOptions().Contains(bboLoseFocusBeforeClick)) parent->BarLostFocus();
        parent->BarGetFocus(this);
        return;
    }
    TovBarButtonLikeControl::ControlMouseUp(AByMouse);
}

bool TovBarButtonControl::IsSelected() const {
    TCustomovBarControl* parent = ParentBar();
    // While customizing, the ordinary selection is ignored, but a pressed button still counts as
    // selected.
    return ((parent == nullptr || !parent->IsCustomizing()) && TovBarButtonLikeControl::IsSelected()) ||
           Pressed();
}

TovBarItemViewStructure TovBarButtonControl::GetViewStructure() const {
    // At this level the paint style is overruled and only the glyph is left.
    if (ViewInfo() != nullptr && ViewInfo()->ViewLevel() == ivlSmallIcon)
        return TovBarItemViewStructure{ivpGlyph};
    return TovBarButtonLikeControl::GetViewStructure();
}

TovBarItemViewStructure TovBarButtonControl::GetDefaultViewStructure() const {
    const bool menu = GetPaintType() == iptMenu;
    switch (GetPaintStyle()) {
    case psStandard:
        if (menu) return TovBarItemViewStructure{ivpGlyph, ivpCaption};
        // GetPaintStyle makes this correction only in toolbars, so the glyph is tested again for
        // other bars that are not painted as menus.
        return HasGlyph(GetViewSize()) ? TovBarItemViewStructure{ivpGlyph}
                                       : TovBarItemViewStructure{ivpCaption};
    case psCaption:
        return TovBarItemViewStructure{ivpCaption};
    case psCaptionInMenu:
        return menu ? TovBarItemViewStructure{ivpCaption} : TovBarItemViewStructure{ivpGlyph};
    case psCaptionGlyph:
        return TovBarItemViewStructure{ivpGlyph, ivpCaption};
    }
    return {};
}

int TovBarButtonControl::GetPartCount() const {
    // Read from the draw parameters, so these must be calculated before the parts are.
    return DrawParams()->IsDropDown ? 2 : 1;
}

void TovBarButtonControl::CalcDrawParams(bool AFull) {
    TovBarButtonLikeControl::CalcDrawParams(AFull);
    if (!AFull) return;
    auto& params = static_cast<TovBarButtonLikeControlDrawParams&>(*DrawParams());
    TovBarButton* button = ButtonItem();
    const TShortCut shortCut = GetShortCut();
    params.ShortCut = shortCut != 0 ? ShortCutToText(shortCut) : std::string();
    params.IsPressed = IsPressedNow();
    params.Down = button != nullptr && button->Down();
    params.DropDownPressed = params.IsPressed;
    params.DroppedDown = IsDroppedDown();
    TovBarPainter* painter = GetPainter();
    // Only a flat drop-down shows the open state this way, while DroppedDown above holds it for
    // any painter.
    params.ShowDroppedDown = painter != nullptr && painter->IsDropDownFlat() && IsDroppedDown();
    params.DropDownEnabled = button == nullptr || button->DropDownEnabled;
    params.MainPartEnabled = MainPartUsable();
    // Also true for a button without a drop-down (kind 0), so it means a separate arrow only
    // together with IsDropDown.
    params.Split = GetDropDownKind() != 1;
    params.UseGrayScaleGlyph = UseGrayScaleGlyph();
    params.Lowered = button != nullptr && button->Lowered;
}

void TovBarButtonControl::CalcParts() {
    TovBarButtonLikeControl::CalcParts();
    if (TovBarPainter* painter = GetPainter()) painter->ButtonCalcParts(DrawParams(), PartsRef());
}

int TovBarButtonControl::GetHeight() const {
    int height = TovBarButtonLikeControl::GetHeight();
    TovBarButton* button = ButtonItem();
    TovBarPainter* painter = GetPainter();
    // The lowered border counts at top and bottom: a base height of 22, a border of 2 and margins
    // of 1 and 1 give 22 + 4 + 2 = 28. GetWidth does the same with left and right.
    if (button != nullptr && button->Lowered && painter != nullptr)
        height += 2 * painter->GetLoweredBorderWidth(const_cast<TovBarButtonControl*>(this));
    const auto& params = static_cast<const TovBarButtonLikeControlDrawParams&>(*DrawParams());
    return height + params.Margins.top + params.Margins.bottom;
}

int TovBarButtonControl::GetWidth() const {
    int width = TovBarButtonLikeControl::GetWidth();
    TovBarPainter* painter = GetPainter();
    if (painter != nullptr) painter->AdjustButtonContentLeft(DrawParams(), width);
    TovBarButton* button = ButtonItem();
    if (button != nullptr && button->Lowered && painter != nullptr)
        width += 2 * painter->GetLoweredBorderWidth(const_cast<TovBarButtonControl*>(this));
    const auto& params = static_cast<const TovBarButtonLikeControlDrawParams&>(*DrawParams());
    return width + params.Margins.left + params.Margins.right;
}

int TovBarButtonControl::GetSmallHeight() const {
    int height = TovBarButtonLikeControl::GetSmallHeight();
    if (DrawParams()->ViewStructure.Contains(ivpCaption))
        height = std::max(height, IsVertical() ? DrawParams()->GlyphSize.cx : DrawParams()->GlyphSize.cy);
    return height;
}

bool TovBarButtonControl::CloseMenusOnClick() const {
    // The item's own setting counts only in menus; a click on a toolbar button closes them
    // regardless.
    if (InToolbar()) return true;
    TovBarButton* button = ButtonItem();
    return button == nullptr || button->CloseSubMenuOnClick;
}

bool TovBarButtonControl::NeedsMouseCapture() const {
    TCustomovBarControl* parent = ParentBar();
    return !IsMenuOpen() && parent != nullptr && parent->Kind() == bckQuickCustomization;
}

bool TovBarButtonControl::IsDroppedDown() const {
    // The menu belongs to the item and can be open from another of its controls, so the flag tells
    // whether this control opened it and the menu tells whether it is still up.
    return FDroppedDown && GetSubMenuControl() != nullptr;
}

void TovBarButtonControl::DropDown(bool AByMouse) {
    // The base call has to come first: without the mouse-down state it sets, ControlActivate would
    // leave a toolbar button closed.
    TovBarButtonLikeControl::DropDown(AByMouse);
    ControlActivate(true, AByMouse);
}

TCustomovBarControl* TovBarButtonControl::GetSubMenuControl() const {
    TovBarButton* button = ButtonItem();
    if (button == nullptr || button->DropDownMenu == nullptr) return nullptr;
    return dynamic_cast<TCustomovBarControl*>(button->DropDownMenu->OpenBarControl());
}

bool TovBarButtonControl::KeepTextColorWhenSelected() const {
    // Text that is not drawn as selected keeps its colour, so the painter is asked only about
    // selected text.
    return !IsTextSelected() || TovBarButtonLikeControl::KeepTextColorWhenSelected();
}

bool TovBarButtonControl::IsTextSelected() const {
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr || !painter->IsFlatStyle()) return false;
    const bool pressed = IsPressedNow();
    TovBarButton* button = ButtonItem();
    const bool down = button != nullptr && button->Down();
    const bool selected = IsSelected();
    // Being down is not enough here: a checked button must also be selected, while a pressed one
    // qualifies alone. The test below accepts any of the three, but only with white high contrast
    // and a closed menu, or when the painter itself says so.
    if ((pressed || (down && selected)) && painter->AllowTextSelection()) return true;
    if ((pressed || down || selected) &&
        ((HighContrastIsWhite() && !IsMenuOpen()) || TovBarButtonLikeControl::IsTextSelected()))
        return true;
    return false;
}

void TovBarButtonControl::DoCloseUp(bool AHasSubMenu) {
    // Cleared before the base closes the menu, so calls that come back during the closing no
    // longer see this button as dropped down.
    FDroppedDown = false;
    TovBarButtonLikeControl::DoCloseUp(AHasSubMenu);
}

void TovBarButtonControl::DoDropDown(bool AByMouse) {
    TovBarButton* button = ButtonItem();
    // A menu closed without telling the button (Escape closes it alone) leaves the flag behind: what
    // counts is whether the menu is still open.
    if (IsDroppedDown() || !GetEnabled() || button == nullptr || !button->DropDownEnabled ||
        button->DropDownMenu == nullptr)
        return;
    // Set before the popup, so the button counts as dropped down from the moment its menu exists.
    FDroppedDown = true;
    TCustomovBarControl* parent = ParentBar();
    if (parent != nullptr) parent->AfterSelectItemControl(this);
    Repaint();
    const TRect r = GetBoundsRect();
    // For bounds (10, 40, 110, 60) the menu opens below the button at (10, 60), or at (110, 40)
    // beside a vertically docked bar. In a sub menu with a top offset of 3 it opens at (110, 37),
    // raised so that its first item lines up with this one.
    TPoint p{r.left, r.bottom};
    if (TovBarSubMenuControl* menu = ParentSubMenu())
        p = TPoint{r.right, r.top - menu->GetTopOffset()};
    else if (parent != nullptr && parent->IsDockedVertically())
        p = TPoint{r.right, r.top};
    // The bounds are in the bar's coordinates, while the popup wants screen coordinates.
    if (parent != nullptr) p = parent->ClientToScreenPoint(p);
    TWeakLink<TovBarItemControl> self(this);
    button->DropDownMenu->PopupFromControl(p, this);
    // The popup can run code that destroys this control, so none of its members may be touched
    // before this test.
    if (!self) return;
    TovBarPainter* painter = GetPainter();
    // The repaint above came before the menu existed, when IsDroppedDown was still false; a flat
    // drop-down needs another to show its open look.
    if (painter != nullptr && painter->IsDropDownFlat()) Repaint();
}
