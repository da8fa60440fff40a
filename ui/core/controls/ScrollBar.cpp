/*
 * Joins a windowed control to a helper that holds the scroll range and position and receives the
 * mouse input. Size, visibility and enabled state go down to the helper; its notices come back
 * through Change and Scroll to the public events. Changes that affect the look recalculate the
 * helper's view info before invalidating, so the next paint works from the new layout.
 */
#include "ui/core/controls/ScrollBar.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Messages.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/ScrollBarController.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/platform/ThemeManager.h"
#include "ui/core/platform/TouchGestures.h"

TuiScrollBar::TuiScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
    FLookAndFeel = std::make_unique<TuiLookAndFeel>(this);
    FLookAndFeel->OnChanged = TuiLookAndFeelChangedEvent(this, &TuiScrollBar::LookAndFeelChanged);
    SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
    // csOpaque promises that Paint covers the whole client area, which its full-size bitmap does;
    // csCaptureMouse keeps mouse moves coming while a drag leaves the bar.
    SetControlStyle(TControlStyle{csCaptureMouse, csFramed, csOpaque});
    FThemeNotificator = std::make_unique<TovThemeChangedNotificator>();
    FThemeNotificator->OnThemeChanged = TEvent<>(this, &TuiScrollBar::ThemeChanged);
    Helper()->CalculateViewInfo();
}

TuiScrollBar::~TuiScrollBar() {
    // The notificator goes first: a theme change arriving later would call Helper(), which builds
    // a new helper whenever none exists.
    FThemeNotificator.reset();
    FHelper.reset();
    FLookAndFeel.reset();
}

std::unique_ptr<TuiScrollBarHelper> TuiScrollBar::CreateHelper() {
    return std::make_unique<TuiScrollBarHelper>(this);
}

// Nothing is copied from the old helper, so a range, position or kind set before is lost.
void TuiScrollBar::RecreateHelper() {
    FHelper.reset();
    Helper()->CalculateViewInfo();
}

// Creates the helper on first use, so it can be called at any stage of construction. The events
// are connected last, so that setting the bounds and visibility raises none on the control.
TuiScrollBarHelper* TuiScrollBar::Helper() {
    if (!FHelper) {
        FHelper = CreateHelper();
        FHelper->SetBounds(ClientRect());
        FHelper->SetVisible(Visible());
        FHelper->OnChange = TNotifyEvent([this](TObject*) { Change(); }, this);
        FHelper->OnScroll =
            TScrollEvent([this](TObject*, TScrollCode ACode, int& APos) { Scroll(ACode, APos); }, this);
    }
    return FHelper.get();
}

void TuiScrollBar::ThemeChanged() {
    Helper()->CalculateViewInfo();
    uiRebuildScrollBarBitmaps();
    Invalidate();
    RequestAlign();
}

void TuiScrollBar::SetScrollParams(int AMin, int AMax, int APosition, int APageSize, bool ARedraw) {
    Helper()->SetScrollParams(AMin, AMax, APosition, APageSize, ARedraw);
}

void TuiScrollBar::SetKind(TScrollBarKind AValue) {
    if (AValue == Kind()) return;
    Helper()->SetKind(AValue);
    // While loading, the bounds are left as they are. Otherwise width and height swap: a bar of
    // 121 by 17 becomes 17 by 121.
    if (ComponentState().Contains(csLoading))
        Helper()->CalculateViewInfo();
    else
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// Each single setter resends the other three current values. Moving a range from 0..100 to
// 200..300 with SetMin(200) first hands the helper a minimum of 200 with a maximum of 100;
// SetScrollParams passes all the values at once.
void TuiScrollBar::SetMin(int AValue) {
    SetScrollParams(AValue, Max(), Position(), PageSize(), true);
}

void TuiScrollBar::SetMax(int AValue) {
    SetScrollParams(Min(), AValue, Position(), PageSize(), true);
}

void TuiScrollBar::SetPageSize(int AValue) {
    SetScrollParams(Min(), Max(), Position(), AValue, true);
}

void TuiScrollBar::SetPosition(int AValue) {
    SetScrollParams(Min(), Max(), AValue, PageSize(), true);
}

void TuiScrollBar::SetCtl3DValue(bool AValue) {
    // Stored directly because SetCtl3D may change nothing: under a skin Ctl3D is already false, so
    // setting false sends no change message that would record it.
    FRealCtl3D = AValue;
    SetCtl3D(AValue);
}

void TuiScrollBar::Change() {
    Changed();
    OnChange(this);
}

// APos is the helper's own variable, so an OnScroll handler can alter the position about to be
// used.
void TuiScrollBar::Scroll(TScrollCode ACode, int& APos) {
    OnScroll(this, ACode, APos);
}

void TuiScrollBar::LookAndFeelChanged(TuiLookAndFeel*, TuiLookAndFeelValues) {
    // The change is the look's, not the user's: the stored value stays.
    FChangingCtl3D = true;
    // A skin forces the 3-D look off; once the skin is gone, the stored value returns.
    if (FLookAndFeel->SkinPainter() != nullptr && Ctl3D())
        SetCtl3D(false);
    else if (FLookAndFeel->SkinPainter() == nullptr && Ctl3D() != FRealCtl3D)
        SetCtl3D(FRealCtl3D);
    FChangingCtl3D = false;
    Helper()->CalculateViewInfo();
    Invalidate();
}

void TuiScrollBar::DrawScrollBar(TuiCanvas* ACanvas) {
    Helper()->DrawScrollBar(ACanvas);
}

void TuiScrollBar::Paint() {
    const TRect client = ClientRect();
    // The background is never erased, so the bitmap has to span the whole client area.
    TuiBitmap bitmap(client.right, client.bottom);
    DrawScrollBar(bitmap.GetuiCanvas());
    Canvas()->Draw(0, 0, &bitmap);
}

void TuiScrollBar::Resize() {
    Helper()->SetBounds(ClientRect());
    Helper()->CalculateViewInfo();
    TCustomControl::Resize();
}

void TuiScrollBar::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_CTL3DCHANGED:
        TCustomControl::WndProc(Message);
        // Without this check, the switch made for a skin would overwrite the user's stored value
        // and enter LookAndFeelChanged again.
        if (FChangingCtl3D) return;
        FRealCtl3D = Ctl3D();
        // Applies the skin rule at once: under a skin, a 3-D look just turned on is remembered but
        // switched off again.
        LookAndFeelChanged(FLookAndFeel.get(), {});
        return;
    case CN_CTLCOLORSCROLLBAR:
        uiRebuildScrollBarBitmaps();
        Message.Result = DefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam);
        return;
    case CN_HSCROLL:
    case CN_VSCROLL:
        // Only the scroll code in the low word is passed on; the position in the high word is not
        // used.
        Helper()->Controller()->Scroll(static_cast<TScrollCode>(LOWORD(Message.WParam)));
        return;
    case WM_GESTURENOTIFY:
        ovSuspendGestures(Handle(), Message);
        return;
    default:
        TCustomControl::WndProc(Message);
    }
}

void TuiScrollBar::WMCancelMode(TMessage& Message) {
    Helper()->CancelMode();
    TCustomControl::WMCancelMode(Message);
}

void TuiScrollBar::CMEnabledChanged(TMessage& Message) {
    Helper()->SetEnabled(Enabled());
    Helper()->CalculateViewInfo();
    Invalidate();
}

void TuiScrollBar::CMVisibleChanged(TMessage& Message) {
    Helper()->SetVisible(Visible());
    TCustomControl::CMVisibleChanged(Message);
}

void TuiScrollBar::CMMouseEnter(TMessage& Message) {
    TCustomControl::CMMouseEnter(Message);
    Helper()->MouseEnter(this);
}

void TuiScrollBar::CMMouseLeave(TMessage& Message) {
    TCustomControl::CMMouseLeave(Message);
    Helper()->MouseLeave(this);
}

void TuiScrollBar::CMSysColorChange(TMessage& Message) {
    // The patterns come first, so that a repaint caused by the base handler already finds the new
    // colours.
    uiRebuildScrollBarBitmaps();
    TCustomControl::CMSysColorChange(Message);
}

void TuiScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base call raises OnMouseDown, so the user's handler runs before the helper reacts to the
    // press.
    TCustomControl::MouseDown(Button, Shift, X, Y);
    Helper()->MouseDown(Button, Shift, X, Y);
}

void TuiScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    Helper()->MouseMove(Shift, X, Y);
}

void TuiScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    Helper()->MouseUp(Button, Shift, X, Y);
}
