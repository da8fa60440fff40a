/*
 * Implements the base windowed control: painting, scroll bars, gestures, mouse and keyboard
 * handling, and the detection of drags. Messages enter at WndProc, which offers them to the
 * gesture helper, then to the scroll bar manager, and only then handles them itself or passes them
 * to the class library; mouse handlers are reached through that last step. A change of size,
 * border or system metrics ends in BoundsChanged, which recalculates the scroll bars; these narrow
 * the client bounds that painting and hit tests work from. Helpers are built in the constructor
 * and taken down in a fixed order, since several hold a plain pointer to the control or to each
 * other. Code that calls handlers able to free the control holds an object link and looks at its
 * Ref before touching a field again.
 */
#include "ui/core/controls/BaseControl.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Mouse.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/ObjectLinks.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/SystemInfo.h"
#include "ui/core/controls/ControlScrollBars.h"
#include "ui/core/controls/ControlServices.h"
#include "ui/core/controls/DragAndDrop.h"
#include "ui/core/controls/GlassPainting.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/ControlCanvas.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/core/graphics/Region.h"
#include "ui/core/graphics/ScreenCanvas.h"
#include "ui/core/graphics/WindowPainting.h"
#include "ui/core/platform/ThemeManager.h"

#include <cstdlib>

namespace {
// Posted after the frame changed, sent when a system parameter changed: the scroll bars follow the
// system metrics.
constexpr UINT WM_BOUNDSCHANGED = 0x8065;
// The comparisons use greater-than, so a control exactly 32768 pixels wide still relies on the
// message: its last pixel is 32767, the largest value a signed 16-bit coordinate can hold.
constexpr int LargestMessageCoordinate = 32768;
constexpr WPARAM VK_EXECUTE = 0x2B;
} // namespace

// The control answers the gesture interfaces through this adapter, so that their operation names do not
// mix with the control's own (its AllowPan and ScreenToClient are other operations).
class TuiControl::TGestureAdapter : public IovGestureOwner, public IovGestureClient {
public:
    explicit TGestureAdapter(TuiControl* AControl) : FControl(AControl) {}
    IovGestureClient* GetGestureClient(const TPoint& P) override { return FControl->GetGestureClient(P); }
    HWND GetHandle() override { return FControl->GetHandle(); }
    bool IsGestureTarget(HWND AWnd) override { return FControl->IsOwnHandle(AWnd); }
    // The qualified name picks the class library's conversion, whatever the control itself
    // declares under the same name.
    TPoint ScreenToClient(const TPoint& P) override { return FControl->TControl::ScreenToClient(P); }
    bool AllowGesture(DWORD AID) override { return FControl->AllowGesture(AID); }
    // Asks AllowGestureScroll, which lets at most one axis through; the control's own AllowPan is
    // a separate question, put later by DoPan.
    bool AllowPan(TScrollBarKind AKind) override { return FControl->AllowGestureScroll(AKind); }
    void BeginGestureScroll(const TPoint&) override { FControl->ResetGesturePanOffset(); }
    void EndGestureScroll() override { FControl->EndGestureScroll(); }
    void GestureScroll(int ADeltaX, int ADeltaY) override { FControl->DoPan(ADeltaX, ADeltaY); }
    int GetPanOptions() override { return FControl->GetGesturePanOptions(); }
    bool IsPanArea(const TPoint& P) override { return FControl->IsPointInClientArea(P); }
    bool NeedPanningFeedback(TScrollBarKind AKind) override { return FControl->NeedPanningFeedback(AKind); }

private:
    // Not owned. The control owns this adapter and resets it in its destructor, after the gesture
    // helper that uses it.
    TuiControl* FControl;
};

// Hears system-parameter and resource-string changes for the control.
class TuiControl::TServiceListener : public IovSystemInfoListener, public IovResourceStringsListener {
public:
    explicit TServiceListener(TuiControl* AControl) : FControl(AControl) {}
    // The kind of parameter is ignored: any change makes the control measure its scroll bars again
    // through WM_BOUNDSCHANGED.
    void Changed(UINT) override { FControl->PostBoundsChanged(); }
    void ResourceStringsChanged() override { FControl->ResourceStringsChanged(); }

private:
    TuiControl* FControl;
};

// Virtual calls made here, such as HasDragImages and NeedsScrollBars, cannot reach a descendant's
// override yet. CreateWnd therefore puts both questions again.
TuiControl::TuiControl(TComponent* AOwner) : TCustomControl(AOwner) {
    // Every message reaches the gesture helper first, and the steps below already send some (the tab
    // stop, the scroll bars): it exists before them and goes after everything that could send one.
    FGestureAdapter = std::make_unique<TGestureAdapter>(this);
    // The helper keeps working through the adapter's pointer, so the adapter is created first and
    // destroyed last.
    FGestureHelper = std::make_unique<TovGestureHelper>(FGestureAdapter.get());
    FControlCanvas = std::make_unique<TuiControlCanvas>(Canvas());
    FLookAndFeel = std::make_unique<TuiLookAndFeel>(this);
    // A change of look is dropped while the control is being destroyed or when there is no
    // application object, because LookAndFeelChanged would then run on a control that is half
    // gone.
    FLookAndFeel->OnChanged = TuiLookAndFeelChangedEvent(
        [this](TuiLookAndFeel* Sender, TuiLookAndFeelValues AValues) {
            if (IsDestroying() || Application() == nullptr) return;
            LookAndFeelChanged(Sender, AValues);
        },
        this);
    if (HasDragImages()) ControlStyle().Include(csDisplayDragImage);
    // Must come before CreateScrollBarSet, which registers this listener for system changes only
    // if it already exists.
    FServiceListener = std::make_unique<TServiceListener>(this);
    FScrollBarsManager = std::make_unique<TuiControlScrollBarsManager>(this);
    if (NeedsScrollBars()) CreateScrollBarSet();
    SetTabStop(MayFocus());
    if (TovResourceStringsRepository* strings = ovResourceStringsRepository())
        strings->AddListener(FServiceListener.get());
}

// The listener is taken off the repository first, so no string change arrives during the teardown.
// DropScrollBarSet has to run while FServiceListener still exists, because it takes the same
// listener off the system information.
TuiControl::~TuiControl() {
    if (TovResourceStringsRepository* strings = ovResourceStringsRepository())
        strings->RemoveListener(FServiceListener.get());
    EndDrag(false);
    DropScrollBarSet();
    FScrollBarsManager.reset();
    FFontListeners.clear();
    FScreenCanvas.reset();
    FControlCanvas.reset();
    FLookAndFeel.reset();
    // WndProc and MouseDown may still be running further up the stack with a link to this control;
    // they read a null Ref as the sign that it is gone.
    uiClearObjectLinks(this);
    // After the reset the pointer is null, which ProcessGestureMessage and IsPanning test for
    // messages that still arrive from the base destructors.
    FGestureHelper.reset();
    FGestureAdapter.reset();
}

// ---- Canvases, invalidation, properties

TuiCanvas* TuiControl::GetCanvas() {
    // Once a window exists the screen canvas is freed and the control's own canvas takes over. A
    // caller must not keep the pointer across the creation of the window, since the next call here
    // destroys the object it points to.
    if (HandleAllocated()) {
        FScreenCanvas.reset();
        return FControlCanvas.get();
    }
    if (!FScreenCanvas) FScreenCanvas = std::make_unique<TuiScreenCanvas>();
    return FScreenCanvas.get();
}

void TuiControl::InvalidateRect(const TRect& R, bool AErase) {
    if (HandleAllocated()) uiInvalidateArea(Handle(), R, AErase);
}

// Windowed children are clipped out of the control's painting (see CreateParams), so invalidating
// the control alone would leave them as they are; RDW_ALLCHILDREN marks them too. The drawing
// itself follows with the next paint messages.
void TuiControl::RedrawWithChildren() {
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
}

void TuiControl::SetBorderStyle(TuiControlBorderStyle AValue) {
    if (AValue == FBorderStyle) return;
    FBorderStyle = AValue;
    // The border thickness is part of GetClientBounds, so the scroll bars are recalculated before
    // the repaint is requested.
    BoundsChanged();
    Invalidate();
}

void TuiControl::SetPopupMenu(TComponent* AValue) {
    // A component that is no popup menu counts as null, so assigning one clears the current menu.
    if (AValue != nullptr && !uiIsPopupMenu(AValue)) AValue = nullptr;
    if (AValue == FPopupMenuComponent) return;
    if (FPopupMenuComponent != nullptr) FPopupMenuComponent->RemoveFreeNotification(this);
    FPopupMenuComponent = AValue;
    // Asks to be told when the menu is freed; Notification then clears the field. The request to
    // the old menu is withdrawn above, before the field changes.
    if (FPopupMenuComponent != nullptr) FPopupMenuComponent->FreeNotification(this);
    // A menu accepted by uiIsPopupMenu that is not a TPopupMenu reaches the base class as null. It
    // lives only in FPopupMenuComponent, which is why IsShortCutKey and DoContextPopup read that
    // field.
    TCustomControl::SetPopupMenu(dynamic_cast<TPopupMenu*>(AValue));
}

void TuiControl::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenuComponent) FPopupMenuComponent = nullptr;
}

void TuiControl::RemoveFontListener(IuiFontListener* AListener) {
    // Removes every entry equal to the pointer; an unknown listener changes nothing.
    std::erase(FFontListeners, AListener);
}

void TuiControl::SetParentBackground(bool AValue) {
    // Compared before the base setter runs, as the old value is lost afterwards.
    const bool changed = AValue != ParentBackground();
    TCustomControl::SetParentBackground(AValue);
    if (changed) ParentBackgroundChanged();
}

// Hands the mouse capture to another object, or releases it for null. The previous holder, if it
// supports IuiMouseCaptureObject, is cancelled while it is still recorded as the holder.
void TuiControl::SetMouseCaptureObject(TObject* AValue) {
    if (AValue == FMouseCaptureObject) return;
    if (auto* previous = dynamic_cast<IuiMouseCaptureObject*>(FMouseCaptureObject)) previous->DoCancelMode();
    const bool wasCaptured = MouseCapture();
    FMouseCaptureObject = AValue;
    SetMouseCapture(AValue != nullptr);
    // State 1 is a press that may still become a drag. If the capture goes in that state,
    // WM_CANCELMODE leads to WMCancelMode, which ends the drag. Its DoCancelMode calls this method
    // again with null, which returns at once because the field is null already.
    if (wasCaptured && !MouseCapture() && FDragAndDropState == 1 && CancelDragDetectOnCaptureRelease())
        Perform(WM_CANCELMODE, 0, 0);
}

// ---- Gestures

void TuiControl::ResetGesturePanOffset() {
    // Drops the remainder left over from the previous pan, so a new one starts counting from zero.
    FGesturePanOffset = TPoint{};
}

void TuiControl::DoGesture(TScrollBarKind AKind, int ANewPos, int AMin, int AMax, int ADeltaX, int ADeltaY) {
    // Moves nothing: it only lets the helper compare the wanted position with the limits, to
    // detect a pan beyond the end.
    FGestureHelper->CheckOverpan(AKind, ANewPos, AMin, AMax, ADeltaX, ADeltaY);
}

void TuiControl::DoGestureScroll(TScrollBarKind AKind, int APos) {
    Scroll(AKind, scTrack, APos);
}

// A control that scrolls by pixels gives the whole distance to the scroll helper. Any other
// control is moved in scroll positions, each axis on its own.
void TuiControl::DoPan(int ADeltaX, int ADeltaY) {
    if (auto* pixels = dynamic_cast<IuiPixelScrollingControl*>(this)) {
        TovScrollHelper::Pan(pixels, ADeltaX, ADeltaY);
        return;
    }
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        const int delta = kind == sbHorizontal ? ADeltaX : ADeltaY;
        // Without permission for this axis the raw distance goes to DoPanWithoutScrollBar, and
        // nothing is added to the stored offset.
        if (!AllowPan(kind)) {
            DoPanWithoutScrollBar(kind, delta);
            continue;
        }
        IuiControlScrollBar* bar = GetScrollBar(kind);
        if (bar == nullptr) continue;
        // Where the control works from scroll bar data, a bar that is not on screen still counts
        // as long as its data describes a real range.
        const bool usable =
            (bar->GetVisible() && bar->GetEnabled()) || (IsScrollBarDataUsed() && bar->GetData()->IsValid);
        if (!usable) continue;
        int& offset = kind == sbHorizontal ? FGesturePanOffset.x : FGesturePanOffset.y;
        // Added up over several calls; GestureStep takes whole steps out and leaves the rest here.
        offset += delta;
        GestureStep(kind, offset, ADeltaX, ADeltaY);
    }
}

// Turns the collected pixels into scroll positions and returns whether the position moved. The bar
// must exist, which DoPan has checked. Example with a client width of 400 and a page of 20: unit
// is 20, so an offset of -45 at position 10 gives position 12 and leaves -5 for the next call.
bool TuiControl::GestureStep(TScrollBarKind AKind, int& AAccumulated, int ADeltaX, int ADeltaY) {
    IuiControlScrollBar* bar = GetScrollBar(AKind);
    int min, max, page, position;
    if (IsScrollBarDataUsed()) {
        const TuiScrollBarData* data = bar->GetData();
        min = data->Min, max = data->Max, page = data->PageSize, position = data->Position;
    } else {
        min = bar->GetMin(), max = bar->GetMax(), page = bar->GetPageSize(), position = bar->GetPosition();
    }
    const TRect client = GetClientBounds();
    const int extent = AKind == sbHorizontal ? client.right - client.left : client.bottom - client.top;
    // One position is worth a page's share of the client extent (30 pixels at most), never less than one
    // pixel, even when the page is larger than the client extent.
    const int unit = page == 0 ? 30 : std::max(1, std::min(extent / page, 30));
    int newPosition = position - AAccumulated / unit;
    // The offset is kept untouched here, so a slow pan of a few pixels per message still adds up
    // to a step.
    if (newPosition == position) return false;
    AAccumulated %= unit;
    const int last = max + 1 - min - page;
    // Gets the position before it is limited; after the clamp below, a pan beyond the end could no
    // longer be seen.
    DoGesture(AKind, newPosition, min, last, ADeltaX, ADeltaY);
    // The lower limit is applied last, so min wins when a large page pushes last below it.
    newPosition = std::max(min, std::min(newPosition, last));
    DoGestureScroll(AKind, newPosition);
    // Paints now, so that the content keeps up with the finger between two gesture messages.
    Update();
    return true;
}

bool TuiControl::IsDefaultGesture(DWORD AGestureID) {
    return AGestureID == GID_PAN || AGestureID == GID_PRESSANDTAP;
}

bool TuiControl::ProcessGestureMessage(TMessage& AMessage) {
    // The class library's own destructors still send messages after ours has run.
    return FGestureHelper != nullptr && FGestureHelper->HandleMessage(AMessage);
}

bool TuiControl::IsPanning() {
    return FGestureHelper != nullptr && FGestureHelper->IsPanning();
}

// Lets at most one axis scroll by gesture, the one the wheel uses when there is a choice. With
// both bars visible and a wheel kind of 2, only the vertical axis passes. In data mode visibility
// plays no part: kind 2 means vertical, any other kind horizontal.
bool TuiControl::AllowGestureScroll(TScrollBarKind AKind) {
    const int wheelKind = GetMouseWheelScrollingKind();
    if (IsScrollBarDataUsed()) return AKind == sbHorizontal ? wheelKind != 2 : wheelKind == 2;
    if (AKind == sbHorizontal) return IsHScrollBarVisible() && (wheelKind == 1 || !IsVScrollBarVisible());
    return IsVScrollBarVisible() && (wheelKind == 2 || !IsHScrollBarVisible());
}

bool TuiControl::IsPointInClientArea(const TPoint& P) {
    const TRect bounds = GetClientBounds();
    // GetClientBounds already leaves out the visible bars of the scroll bar set; the second test
    // also excludes the bars handled by the manager.
    return PtInRect(&bounds, P) && !IsPointOnScrollBars(P);
}

IovGestureClient* TuiControl::GetGestureClient(const TPoint&) {
    return FGestureAdapter.get();
}

// ---- Painting

bool TuiControl::DoShowPopupMenu(TComponent* AMenu, int X, int Y) {
    return uiShowPopupMenu(this, AMenu, X, Y);
}

// WMPaint and WMEraseBkgnd both decide by this answer and have to agree: when the first paints
// through a buffer, the second must not erase the screen directly.
bool TuiControl::IsDoubleBufferedNeeded() {
    return DoubleBuffered() || ovOSVersion().IsWin7OrLater;
}

void TuiControl::DesignerModified() {
    uiSetDesignerModified(this);
}

void TuiControl::EraseBackgroundDC(HDC ADC) {
    if (IsLoading()) return;
    TuiPaintCanvas* canvas = uiPaintCanvas();
    // The canvas is borrowed from uiPaintCanvas, so EndPaint has to detach it from this device
    // context on the failing path as well.
    canvas->BeginPaint(ADC);
    try {
        EraseBackground(canvas, ClientRect());
    } catch (...) {
        canvas->EndPaint();
        throw;
    }
    canvas->EndPaint();
}

void TuiControl::EraseBackground(TuiCanvas* ACanvas, const TRect& R) {
    if (IsParentBackgroundDrawn())
        uiDrawTransparentControlBackground(this, ACanvas, R, true);
    else
        ACanvas->FillRect(R, Color());
}

void TuiControl::DrawScrollBars(TuiCanvas* ACanvas) {
    FScrollBarsManager->Paint(ACanvas);
    if (FScrollBarSet) FScrollBarSet->DrawSizeGrip(ACanvas);
}

// Scroll bars and border are drawn before the clip is narrowed, as it would cut them off. For a
// descendant that draws after calling this with the default border, the canvas is then limited to
// the client bounds. With another border style no clip is set here.
void TuiControl::DoPaint() {
    TuiCanvas* canvas = FControlCanvas.get();
    DrawScrollBars(canvas);
    if (FBorderStyle == ovcbsDefault) {
        DrawBorder(canvas);
        TRect r = GetBounds();
        const int border = GetBorderSize();
        InflateRect(&r, -border, -border);
        canvas->IntersectClipRect(r);
        ClipToClientBounds();
    }
    UpdateInternalControlsState();
}

void TuiControl::DrawBorder(TuiCanvas* ACanvas) {
    if (TuiLookAndFeelPainterBase* painter = GetPainter()) painter->DrawBorderFrame(ACanvas, GetBounds());
}

// Only the default border style takes up room, and then only if there is a painter to give its
// thickness.
int TuiControl::GetBorderSize() {
    if (FBorderStyle != ovcbsDefault) return 0;
    TuiLookAndFeelPainterBase* painter = GetPainter();
    return painter != nullptr ? painter->BorderThickness() : 0;
}

// A non-empty override wins over the window's client rectangle. Without a window the stored width
// and height are used, so layout can be calculated before the handle exists.
TRect TuiControl::GetBounds() {
    if (!IsRectEmpty(&FBoundsOverride)) return FBoundsOverride;
    if (HandleAllocated()) return ClientRect();
    return TRect{0, 0, Width(), Height()};
}

// The bounds less the border and the visible bars. A control of 200 by 100 with a border of 2 and
// a vertical bar 17 wide gives left 2, top 2, right 181, bottom 98.
TRect TuiControl::GetClientBounds() {
    TRect r = GetBounds();
    const int border = GetBorderSize();
    InflateRect(&r, -border, -border);
    if (IsHScrollBarVisible()) r.bottom -= GetScrollBar(sbHorizontal)->GetHeight();
    if (IsVScrollBarVisible()) r.right -= GetScrollBar(sbVertical)->GetWidth();
    return r;
}

TCursor TuiControl::GetCurrentCursor(int X, int Y) {
    return IsPointOnScrollBars(TPoint{X, Y}) ? crArrow : Cursor();
}

void TuiControl::ClipToClientBounds() {
    FControlCanvas->IntersectClipRect(GetClientBounds());
}

bool TuiControl::CanFocusOnClick() {
    return !IsDesigning() && FFocusOnClick && MayFocus() && CanFocus();
}

bool TuiControl::IsParentBackgroundDrawn() {
    return AreVisualStylesEnabled() && Parent() != nullptr && ControlStyle().Contains(csParentBackground);
}

// Also requires the parent form to be able to take the focus; a control without a parent form
// passes on its own answer alone.
bool TuiControl::CanFocusEx() {
    if (!CanFocus()) return false;
    TCustomForm* form = GetParentForm();
    return form == nullptr || (form->CanFocus() && form->Enabled() && form->Visible());
}

bool TuiControl::AllowDragAt(int X, int Y) {
    return DragMode() == dmManual || IsMouseInPressedArea(X, Y);
}

bool TuiControl::IsMouseInPressedArea(int X, int Y) {
    return uiIsPointInDragDetectArea(FMouseDownPos, X, Y);
}

void TuiControl::PostBoundsChanged() {
    // Despite the method's name this is not queued for a window of the calling thread:
    // SendNotifyMessage runs its window procedure at once. For a window of another thread it
    // returns without waiting.
    if (HandleAllocated()) SendNotifyMessage(Handle(), WM_BOUNDSCHANGED, 0, 0);
}

void TuiControl::AddChildComponent(TuiControlChildComponent* AChild) {
    // The control keeps no list here; the link is held by the child, and its ownership does not
    // change.
    AChild->SetControl(this);
}

void TuiControl::RemoveChildComponent(TuiControlChildComponent* AChild) {
    AChild->SetControl(nullptr);
}

void TuiControl::DoCancelMode() {
    FMouseButtonPressed = false;
    // Going through the setter cancels the object that holds the capture and then releases the
    // capture itself.
    SetMouseCaptureObject(nullptr);
}

bool TuiControl::GetDesignHitTest(int X, int Y, TShiftState) {
    // While a button is held the answer stays true, so at design time the control keeps getting
    // the mouse when a scroll bar drag leaves the bar.
    return FMouseButtonPressed || IsPointOnScrollBars(TPoint{X, Y});
}

// The counter is only ever 0 or 1 and makes enter and leave alternate: a second enter without a
// leave raises no event. Messages passed up from a child name that child as the control and are
// ignored here; null counts as this control.
void TuiControl::MouseEnter(TControl* AControl) {
    if ((AControl != this && AControl != nullptr) || FMouseEnterCounter != 0) return;
    FMouseEnterCounter = 1;
    OnMouseEnter(this);
}

void TuiControl::MouseLeave(TControl* AControl) {
    if ((AControl != this && AControl != nullptr) || FMouseEnterCounter != 1) return;
    FMouseEnterCounter = 0;
    OnMouseLeave(this);
}

void TuiControl::BoundsChanged() {
    BoundsChangedUpdateScrollBars();
    if (NeedsInvalidateOnBoundsChanged()) Invalidate();
}

void TuiControl::FocusChanged() {
    OnFocusChanged(this);
}

void TuiControl::FontChanged() {
    if (auto* self = dynamic_cast<IuiFontListener*>(this)) self->Changed(this, Font());
    // Runs over a copy, because a listener may add or remove entries while it is called; such
    // changes count from the next font change.
    for (IuiFontListener* listener : std::vector<IuiFontListener*>(FFontListeners))
        listener->Changed(this, Font());
    Invalidate();
}

// ---- Scroll bars

void TuiControl::CreateScrollBarSet() {
    // May be called repeatedly: the constructor and each CreateWnd do so, and only the first call
    // without a set builds one and registers the listener.
    if (FScrollBarSet) return;
    FScrollBarSet = std::make_unique<TuiControlWindowedScrollBars>(this);
    if (ovSystemInfo() != nullptr && FServiceListener) ovSystemInfo()->AddListener(FServiceListener.get());
}

void TuiControl::DropScrollBarSet() {
    if (!FScrollBarSet) return;
    // Undoes the registration made in CreateScrollBarSet, so the two stay in balance when the
    // window is re-created with another answer from NeedsScrollBars.
    if (ovSystemInfo() != nullptr && FServiceListener) ovSystemInfo()->RemoveListener(FServiceListener.get());
    FScrollBarSet.reset();
}

TuiControlScrollBar* TuiControl::CreateScrollBarControl(TScrollBarKind) {
    return new TuiControlScrollBar(nullptr);
}

TuiSizeGrip* TuiControl::CreateSizeGripControl() {
    return new TuiSizeGrip(nullptr);
}

IuiControlScrollBar* TuiControl::GetScrollBar(TScrollBarKind AKind) {
    // Null while there is no scroll bar set. Callers that use the result unchecked must first know
    // that a bar is visible or that the set exists.
    return FScrollBarSet ? FScrollBarSet->GetScrollBar(AKind) : nullptr;
}

bool TuiControl::IsHScrollBarVisible() {
    return FScrollBarSet && FScrollBarSet->IsScrollBarVisible(sbHorizontal);
}

bool TuiControl::IsVScrollBarVisible() {
    return FScrollBarSet && FScrollBarSet->IsScrollBarVisible(sbVertical);
}

int TuiControl::GetMouseWheelScrollingKind() {
    // 2 stands for vertical and 0 for no wheel scrolling. DoMouseWheel and AllowGestureScroll also
    // understand 1, horizontal, which this version does not return.
    return IsVScrollBarVisible() ? 2 : 0;
}

// Writes the wanted state into the bar's data only; the bar on screen follows when
// UpdateScrollBars calls ApplyData.
void TuiControl::SetScrollBarInfo(TScrollBarKind AKind, int AMin, int AMax, int AStep, int APage, int APos,
                                  bool AAllowShow, bool AAllowHide) {
    IuiControlScrollBar* bar = GetScrollBar(AKind);
    if (bar == nullptr) return;
    TuiScrollBarData& data = *bar->GetData();
    data.PageSize = APage;
    data.LargeChange = APage;
    data.Min = AMin;
    data.Max = AMax;
    data.Position = APos;
    data.SmallChange = AStep;
    // The range is valid only if there is something to scroll. For 0 to 99 a page of 20 is valid,
    // while a page of 100 covers all 100 positions and is not.
    data.IsValid = !(AMax < AMin || APage >= AMax - AMin + 1 || APos < AMin);
    const bool allowed = FScrollBars == ssBoth ||
                         (AKind == sbHorizontal ? FScrollBars == ssHorizontal : FScrollBars == ssVertical);
    data.AllowShow = AAllowShow && allowed;
    data.AllowHide = AAllowHide;
    // Four outcomes: a bar that is not allowed is hidden, a valid one is shown enabled, and an
    // invalid one is hidden if it may hide or else shown disabled.
    if (!data.AllowShow) {
        data.Visible = false;
    } else if (data.IsValid) {
        data.Enabled = true;
        data.Visible = true;
    } else if (data.AllowHide) {
        data.Visible = false;
    } else {
        data.Enabled = false;
        data.Visible = true;
    }
}

// Lies directly below the client bounds, so it needs the bar to exist. With no border, a control
// of 200 by 100 and two visible bars 17 thick, the client area ends at 183 and 83, this bar takes
// 83 to 100 downwards, and the size grip gets the corner from 183, 83 to 200, 100.
TRect TuiControl::GetHScrollBarBounds() {
    TRect r = GetClientBounds();
    r.top = r.bottom;
    r.bottom = r.top + GetScrollBar(sbHorizontal)->GetHeight();
    return r;
}

TRect TuiControl::GetVScrollBarBounds() {
    TRect r = GetClientBounds();
    r.left = r.right;
    r.right = r.left + GetScrollBar(sbVertical)->GetWidth();
    return r;
}

TRect TuiControl::GetSizeGripBounds() {
    const TRect horz = GetHScrollBarBounds(), vert = GetVScrollBarBounds();
    return TRect{vert.left, horz.top, vert.left + GetScrollBar(sbVertical)->GetWidth(),
                 horz.top + GetScrollBar(sbHorizontal)->GetHeight()};
}

// The grip fills the corner between two bars, so it shows only when both of them do.
bool TuiControl::IsSizeGripVisible() {
    IuiControlScrollBar* horz = GetScrollBar(sbHorizontal);
    IuiControlScrollBar* vert = GetScrollBar(sbVertical);
    return horz != nullptr && vert != nullptr && horz->GetVisible() && vert->GetVisible();
}

bool TuiControl::IsPointOnScrollBars(const TPoint& P) {
    // Two sources of bars are asked: those the manager handles inside the control, and those of
    // the set, which are controls of their own.
    return FScrollBarsManager->IsPointOnScrollBar(P) || IsPointOnScrollBarControls(P);
}

bool TuiControl::IsPointOnScrollBarControls(const TPoint& P) {
    return FScrollBarSet && FScrollBarSet->IsPointOnInternalControls(P);
}

void TuiControl::SetInternalControlsBounds() {
    if (FScrollBarSet) FScrollBarSet->SetScrollBarsBounds();
}

void TuiControl::UpdateInternalControlsState() {
    if (FScrollBarSet && NeedsScrollBars()) FScrollBarSet->UpdateControlsState();
}

void TuiControl::BringInternalControlsToFront() {
    if (FScrollBarSet) FScrollBarSet->BringToFront();
}

void TuiControl::InitScrollBars() {
    if (FScrollBarSet && NeedsScrollBars()) FScrollBarSet->InitScrollBars();
}

bool TuiControl::IsInternalControl(TControl* AControl) {
    return FScrollBarSet && FScrollBarSet->IsInternalControl(AControl);
}

void TuiControl::BoundsChangedUpdateScrollBars() {
    if (!HasScrollBars() || !FScrollBarSet) return;
    // While locked, the request is only remembered, and several changes lead to a single update
    // when the last lock goes.
    if (FScrollBarsLockCount < 1)
        UpdateScrollBars();
    else
        FScrollBarsUpdateNeeded = true;
}

void TuiControl::UnlockScrollBars() {
    // The count is lowered first in every case; the rest runs only for the outermost unlock, and
    // only if an update was held back.
    if (--FScrollBarsLockCount > 0 || !FScrollBarsUpdateNeeded) return;
    FScrollBarsUpdateNeeded = false;
    BoundsChangedUpdateScrollBars();
}

// Works out which bars are needed, in the data only. The scroll bar set must exist, which
// UpdateScrollBars checks first.
void TuiControl::CalculateScrollBars() {
    // InitScrollBarsParameters may end up here again; the flag stops such a nested run from
    // resetting the flags the outer loop is comparing.
    if (FScrollBarSet->InCalculation) return;
    FScrollBarSet->InCalculation = true;
    TuiScrollBarData& horz = *GetScrollBar(sbHorizontal)->GetData();
    TuiScrollBarData& vert = *GetScrollBar(sbVertical)->GetData();
    try {
        horz.Visible = vert.Visible = false;
        // Each bar's appearance shrinks the client area, which may call for the other bar: settle it.
        for (;;) {
            // The loop ends when a pass leaves both flags as it found them, so
            // InitScrollBarsParameters has to arrive at a stable answer or this does not return.
            const bool horzBefore = horz.Visible, vertBefore = vert.Visible;
            InitScrollBarsParameters();
            if (horz.Visible == horzBefore && vert.Visible == vertBefore) break;
        }
        // Both bars may be there only because each takes room from the other. With a range of 0 to
        // 99, a page of 85 and a vertical bar 17 wide, 85 + 17 = 102 covers the 100 positions, so
        // the horizontal bar would not be needed alone. If that holds for both, both can go.
        if (horz.Visible && horz.Enabled && horz.AllowHide && vert.Visible && vert.Enabled &&
            vert.AllowHide) {
            const int vertWidth = GetScrollBar(sbVertical)->GetWidth();
            const int horzHeight = GetScrollBar(sbHorizontal)->GetHeight();
            const bool horzLinked =
                IsScrollBarPageLinked(sbHorizontal) && horz.PageSize + vertWidth >= horz.Max - horz.Min + 1;
            const bool vertLinked =
                IsScrollBarPageLinked(sbVertical) && vert.PageSize + horzHeight >= vert.Max - vert.Min + 1;
            if (horzLinked && vertLinked) {
                // The enlarged page of 102 makes the range invalid in SetScrollBarInfo, and as
                // AllowHide is set the bar is hidden. The arguments are passed by value, so it
                // does not matter that they come from the record being rewritten.
                SetScrollBarInfo(sbHorizontal, horz.Min, horz.Max, horz.SmallChange,
                                 horz.PageSize + vertWidth, horz.Position, horz.AllowShow, horz.AllowHide);
                SetScrollBarInfo(sbVertical, vert.Min, vert.Max, vert.SmallChange, vert.PageSize + horzHeight,
                                 vert.Position, vert.AllowShow, vert.AllowHide);
            }
        }
    } catch (...) {
        // Left set, the flag would turn every later calculation into a no-op.
        FScrollBarSet->InCalculation = false;
        throw;
    }
    FScrollBarSet->InCalculation = false;
}

// Calculates, applies and places the bars. It can re-enter itself: a bar that appears or vanishes
// changes the bounds, and BoundsChanged comes back here. The outermost call records the visibility
// it started with, so that nested ones can notice a cycle.
void TuiControl::UpdateScrollBars() {
    if (!FScrollBarSet) return;
    IuiControlScrollBar* horz = GetScrollBar(sbHorizontal);
    IuiControlScrollBar* vert = GetScrollBar(sbVertical);
    const bool outer = !FScrollBarsUpdating;
    if (outer) {
        FInitialHorzVisible = horz->GetVisible();
        FInitialVertVisible = vert->GetVisible();
    }
    const bool previousUpdating = FScrollBarsUpdating;
    FScrollBarsUpdating = true;
    // Runs on every exit, exceptions included. Only the outermost call clears FScrollBarsSettled,
    // so a decision made in a nested call holds until the whole update is over.
    struct Restore {
        TuiControl* self;
        bool outer, previous;
        ~Restore() {
            if (outer) self->FScrollBarsSettled = false;
            self->FScrollBarsUpdating = previous;
        }
    } restore{this, outer, previousUpdating};
    const bool horzAtStart = horz->GetVisible(), vertAtStart = vert->GetVisible();
    if (!FScrollBarsSettled) {
        CalculateScrollBars();
        // Example: both bars start hidden, the outer call shows the vertical one, and the nested
        // call finds it unnecessary again, which is the starting state. Applying that would begin
        // the cycle anew, so the vertical bar stays visible but disabled and further nested calls
        // skip the calculation.
        if (!outer && horz->GetData()->Visible == FInitialHorzVisible &&
            vert->GetData()->Visible == FInitialVertVisible) {
            // Showing one bar hid the other and back again: keep the first state, the changed bar disabled.
            FScrollBarsSettled = true;
            for (IuiControlScrollBar* bar : {horz, vert}) {
                const bool initial = bar == horz ? FInitialHorzVisible : FInitialVertVisible;
                if (bar->GetVisible() != initial) {
                    bar->SetEnabled(false);
                    bar->SetVisible(true);
                }
            }
        } else {
            FScrollBarSet->ApplyData();
        }
    }
    // A visible change alters the client area, so the layout starts again through BoundsChanged;
    // the call that sees no change is the one that places the bars and the size grip.
    if (horz->GetVisible() != horzAtStart || vert->GetVisible() != vertAtStart) {
        BoundsChanged();
    } else {
        FScrollBarSet->SetSizeGripVisible(IsSizeGripVisible());
        SetInternalControlsBounds();
        if (NeedsScrollBarsOnTop()) BringInternalControlsToFront();
    }
}

// Directions 1 and 2 are the line steps back and forward on the horizontal bar, 3 and 4 those on
// the vertical bar; 0 does nothing. Without a bar the step starts from position 0.
void TuiControl::ScrollContent(int ADirection) {
    if (ADirection == 0 || (!NeedsScrollBars() && !CanScrollContentWithoutScrollBars(ADirection))) return;
    const TScrollBarKind kind = ADirection <= 2 ? sbHorizontal : sbVertical;
    const TScrollCode code = ADirection == 1 || ADirection == 3 ? scLineUp : scLineDown;
    IuiControlScrollBar* bar = GetScrollBar(kind);
    int position = bar != nullptr ? bar->GetPosition() : 0;
    Scroll(kind, code, position);
    Update();
}

bool TuiControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int kind = GetMouseWheelScrollingKind();
    if (kind == 0) return false;
    int direction;
    if (kind == 1)
        direction = WheelDelta > 0 ? 1 : 2;
    else
        direction = WheelDelta > 0 ? 3 : 4;
    // Only the sign of WheelDelta matters: each message makes as many line steps as the system
    // setting asks for. The message counts as handled even when the content is already at its end.
    for (int i = 0; i < Mouse()->WheelScrollLines(); ++i)
        ScrollContent(direction);
    return true;
}

// For a control too large for 16-bit coordinates the cursor is read instead, which gives its place
// now and not at the time of the message.
TPoint TuiControl::MessagePosition(const TMessage& AMessage) {
    int x = GET_X_LPARAM(AMessage.LParam), y = GET_Y_LPARAM(AMessage.LParam);
    if (Width() > LargestMessageCoordinate || Height() > LargestMessageCoordinate) {
        POINT p;
        GetCursorPos(&p);
        p = TControl::ScreenToClient(p);
        x = p.x;
        y = p.y;
    }
    return TPoint{x, y};
}

// ---- Window

void TuiControl::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Keeps the control's painting out of its child windows, such as windowed scroll bars.
    Params.Style |= WS_CLIPCHILDREN;
}

void TuiControl::CreateWnd() {
    // A descendant's answer is known only once it is built: asked again here.
    if (HasDragImages()) ControlStyle().Include(csDisplayDragImage);
    // Marks the time in which the base class builds the window; it is cleared on failure too, or
    // the control would seem to be creating its window for good.
    FCreatingWindow = true;
    try {
        TCustomControl::CreateWnd();
    } catch (...) {
        FCreatingWindow = false;
        throw;
    }
    FCreatingWindow = false;
    if (NeedsScrollBars())
        CreateScrollBarSet();
    else
        DropScrollBarSet();
    InitScrollBars();
    // Done once per object and not once per window: a re-created handle does not repeat it.
    if (!FNotificationsInitialized) {
        FNotificationsInitialized = true;
        DoInitializeNotifications();
    }
}

void TuiControl::DestroyWindowHandle() {
    TCustomControl::DestroyWindowHandle();
    // A press under way when the window goes would otherwise stay recorded, and a later button
    // release could be taken for a click.
    ControlState().Exclude(csClicked);
}

void TuiControl::Resize() {
    TCustomControl::Resize();
    BoundsChanged();
}

void TuiControl::PaintWindow(HDC DC) {
    if (IsLoading()) return;
    TCustomControl::PaintWindow(DC);
}

// Copies a finished image in place of normal painting. False means there is none, and the caller
// has to paint by itself.
bool uiDrawFromReadyImage(TControl* AImageSource, TControl* AControl, HDC ADC, const TRect& R) {
    auto* source = dynamic_cast<IuiReadyImage*>(AImageSource);
    TBitmap* image = nullptr;
    TControl* owner = nullptr;
    if (source == nullptr || !source->GetReadyImage(image, owner) || image == nullptr) return false;
    // The control's own image is stretched to fill R; an image of another owner is copied unscaled
    // from the part that lies under the control.
    if (owner == AControl) {
        StretchBlt(ADC, R.left, R.top, R.right - R.left, R.bottom - R.top, image->Canvas()->Handle(), 0, 0,
                   image->Width(), image->Height(), SRCCOPY);
        return true;
    }
    // The control's place in the owner's coordinates.
    TPoint origin{0, 0};
    if (owner != nullptr) origin = owner->ScreenToClient(AControl->ClientToScreen(TPoint{0, 0}));
    // For a control at 30, 40 in the owner and an R that starts at 5, 5, the source starts at 35,
    // 45. Without an owner the origin stays 0, 0.
    uiBlitRect(ADC, image->Canvas()->Handle(), R, SRCCOPY, TPoint{origin.x + R.left, origin.y + R.top});
    return true;
}

void TuiControl::Paint() {
    if (IsLoading()) return;
    if (uiDrawFromReadyImage(this, this, Canvas()->Handle(), ClientRect())) return;
    FControlCanvas->BeginPaint();
    try {
        DoPaint();
    } catch (...) {
        FControlCanvas->EndPaint();
        throw;
    }
    FControlCanvas->EndPaint();
}

void TuiControl::WMPaint(TMessage& Message) {
    // A device context in WParam means the caller has already chosen where to paint, so no further
    // buffer is put in between.
    if (Message.WParam != 0 || !IsDoubleBufferedNeeded()) {
        PaintHandlerEx(Message);
    } else if (IsCompositionEnabled() && IsGlassPaintAllowed()) {
        ovPaintControlOnGlass(Handle(), PaintBlackOpaqueOnGlass());
    } else {
        uiPaintControlBuffered(this);
    }
}

// The non-client band around the client area, drawn through a bitmap of the window's size.
void TuiControl::DrawNonClientBand(HDC ADC) {
    const TRect window = uiWindowRectOf(Handle());
    const int width = window.right - window.left, height = window.bottom - window.top;
    // An empty window has no band, and a bitmap of no size is not created.
    if (width <= 0 || height <= 0) return;
    POINT origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    TRect client = ClientRect();
    // Moves the client rectangle into window coordinates. A window at 100, 100 whose client area
    // starts at 102, 125 on the screen gives an offset of 2, 25.
    OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    // Not a position: the four fields are the widths of the band on each side, which is why they
    // are subtracted and added below.
    const TRect band = GetNonClientArea();
    const int saved = SaveDC(ADC);
    // The whole bitmap is copied at the end; cutting out the client area here keeps that copy from
    // painting over it.
    ExcludeClipRect(ADC, client.left, client.top, client.right, client.bottom);
    IntersectClipRect(ADC, client.left - band.left, client.top - band.top, client.right + band.right,
                      client.bottom + band.bottom);
    TuiBitmap bitmap(width, height);
    DrawNonClientArea(bitmap.GetuiCanvas());
    BitBlt(ADC, 0, 0, width, height, bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
    RestoreDC(ADC, saved);
}

// Paints the control and its windowless children, into the given device context or, with WParam 0,
// into one from BeginPaint.
void TuiControl::PaintHandlerEx(TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    PAINTSTRUCT ps;
    TuiRegion region;
    bool useRegion = false;
    if (dc == nullptr) {
        // Has to be read before BeginPaint, which validates the update region and leaves nothing
        // to ask for.
        useRegion = uiGetUpdateRegion(this, &region);
        dc = ::BeginPaint(Handle(), &ps);
        if (useRegion) SelectClipRgn(dc, region.Handle());
    }
    int savedForBand = 0;
    if (ControlState().Contains(csPaintCopy) && HasNonClientArea()) {
        // A copy of the whole window: the band first, in window coordinates, then the client area in place.
        const TRect band = GetNonClientArea();
        const TPoint offset = uiClientOriginOffset(Handle());
        TuiPaintCanvas* canvas = uiPaintCanvas();
        canvas->BeginPaint(dc);
        POINT origin;
        GetWindowOrgEx(dc, &origin);
        // Lowering the window origin moves the drawing right and down: with an origin of 0 and a
        // shift of 4, the origin becomes -4 and x = 0 is drawn at 4.
        SetWindowOrgEx(dc, origin.x - (band.left - offset.x), origin.y - (band.top - offset.y), nullptr);
        DrawNonClientArea(canvas);
        canvas->EndPaint();
        // Saved after the band is drawn, so the later RestoreDC takes back the shift and the clip
        // that are set for the client area alone.
        savedForBand = SaveDC(dc);
        GetWindowOrgEx(dc, &origin);
        SetWindowOrgEx(dc, origin.x - band.left, origin.y - band.top, nullptr);
        const TRect client = ClientRect();
        IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    }
    // Only children without a window are collected: the control has to leave room for them itself
    // and paint them afterwards.
    std::vector<TControl*> children;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TWinControl*>(Controls(i)) == nullptr) children.push_back(Controls(i));
    try {
        if (children.empty()) {
            PaintWindow(dc);
        } else {
            const int saved = SaveDC(dc);
            int clip = SIMPLEREGION;
            // Opaque children cover their area completely, so it is cut out of the clip and the
            // background does not flash through. Children that are not opaque keep the background
            // under them.
            for (TControl* child : children) {
                const bool shown =
                    child->Visible() || (IsDesigning() && !child->ControlStyle().Contains(csNoDesignVisible));
                if (!shown || !child->ControlStyle().Contains(csOpaque)) continue;
                clip = ExcludeClipRect(dc, child->Left(), child->Top(), child->Left() + child->Width(),
                                       child->Top() + child->Height());
                if (clip == NULLREGION) break;
            }
            // If the children cover everything there is nothing left to paint. The clip is then
            // restored, or PaintControls could not draw the children in the areas just cut out.
            if (clip != NULLREGION) PaintWindow(dc);
            RestoreDC(dc, saved);
        }
        PaintControls(dc, nullptr);
    } catch (...) {
        if (savedForBand != 0) RestoreDC(dc, savedForBand);
        if (Message.WParam == 0) ::EndPaint(Handle(), &ps);
        throw;
    }
    if (savedForBand != 0) RestoreDC(dc, savedForBand);
    if (Message.WParam == 0) ::EndPaint(Handle(), &ps);
}

void TuiControl::WMEraseBkgnd(TMessage& Message) {
    const bool fromOwnPainting = uiIsEraseBkgndFromPaint(Message);
    if (fromOwnPainting || IsEraseBackgroundNeeded()) {
        if (fromOwnPainting || !IsDoubleBufferedNeeded())
            EraseBackgroundDC(reinterpret_cast<HDC>(Message.WParam));
        // 1 tells Windows that the background is dealt with, even when nothing was erased because
        // buffered painting will fill it. 0 leaves it marked as still to be erased.
        Message.Result = 1;
    } else {
        Message.Result = 0;
    }
}

void TuiControl::WMCancelMode(TMessage& Message) {
    TCustomControl::WMCancelMode(Message);
    // A cancelled mode ends any drag as not accepted, before the capture is given up in
    // DoCancelMode.
    FinishDragAndDrop(false);
    DoCancelMode();
}

void TuiControl::CMMouseEnter(TMessage& Message) {
    // The class library's own enter event is the control's strictly alternating one.
    TControl* control = Message.LParam != 0 ? reinterpret_cast<TControl*>(Message.LParam) : this;
    // Each level passes the control that was really entered up to its parent, so that every
    // ancestor hears of it; MouseEnter then filters by it.
    if (Parent() != nullptr) Parent()->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(control));
    MouseEnter(control);
}

void TuiControl::CMMouseLeave(TMessage& Message) {
    TControl* control = Message.LParam != 0 ? reinterpret_cast<TControl*>(Message.LParam) : this;
    if (Parent() != nullptr) Parent()->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(control));
    MouseLeave(control);
}

// Takes the coordinates as the message holds them, with their sign; unlike MessagePosition it does
// not fall back to the cursor.
TPoint TuiControl::MessagePos(const TMessage& Message) {
    return TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
}

// Cases that return are finished here; those that break go on to the common part below, where the
// class library handles the message under the watch of an object link.
void TuiControl::WndProc(TMessage& Message) {
    if (ProcessGestureMessage(Message)) return;
    if (FScrollBarsManager && FScrollBarsManager->HandleMessage(Message)) return;
    switch (Message.Msg) {
    case WM_GETDLGCODE: {
        LRESULT code = 0;
        // The codes are separate bits and each is added at most once, so the sum equals their
        // combination.
        if (FKeys.Contains(kAll)) code += DLGC_WANTALLKEYS;
        if (FKeys.Contains(kArrows)) code += DLGC_WANTARROWS;
        if (FKeys.Contains(kChars)) code += DLGC_WANTCHARS;
        // A negative key state means Ctrl is down. Ctrl+Tab is thus not claimed, and HandleKeyDown
        // can offer it to the form.
        if (FKeys.Contains(kTab) && GetKeyState(VK_CONTROL) >= 0) code += DLGC_WANTTAB;
        Message.Result = code;
        return;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        Message.Result = 1;
        if (!HandleKeyDown(Message, Message.Msg == CN_SYSKEYDOWN)) Message.Result = 0;
        return;
    case WM_SETCURSOR:
        // The control chooses a cursor only for its own window, outside a drag and while no
        // application-wide cursor is set; in every other case the class library decides.
        if (reinterpret_cast<HWND>(Message.WParam) == Handle() && FDragAndDropState == 0 &&
            Screen() != nullptr && Screen()->Cursor() == crDefault) {
            POINT p;
            GetCursorPos(&p);
            p = TControl::ScreenToClient(p);
            const TCursor cursor = GetCurrentCursor(p.x, p.y);
            if (cursor != crDefault) {
                ::SetCursor(Screen()->Cursors(cursor));
                Message.Result = 1;
                return;
            }
        }
        break;
    case WM_CONTEXTMENU: {
        POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // Position -1, -1 means the menu was called from the keyboard, so there is no point to
        // test against the scroll bars.
        if (FScrollBarsManager->Capturing() ||
            (!(p.x == -1 && p.y == -1) && IsPointOnScrollBars(TControl::ScreenToClient(p)))) {
            Message.Result = 1;
            return;
        }
        break;
    }
    case WM_NCPAINT:
        // The standard frame is drawn first, so that the control's own band ends up on top of it.
        TCustomControl::WndProc(Message);
        if (HasNonClientArea() && HandleAllocated()) {
            DWORD flags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE;
            HRGN region = nullptr;
            // 1 stands for the whole window; any other value is a region that limits the drawing.
            // A copy is used, which leaves the sender's region alone.
            if (Message.WParam != 1) {
                region = CreateRectRgn(0, 0, 0, 0);
                CombineRgn(region, reinterpret_cast<HRGN>(Message.WParam), nullptr, RGN_COPY);
                flags |= DCX_INTERSECTRGN;
            }
            HDC dc = GetDCEx(Handle(), region, flags);
            DrawNonClientBand(dc);
            ReleaseDC(Handle(), dc);
            if (region != nullptr) DeleteObject(region);
            Message.Result = 0;
        }
        return;
    case WM_PRINT:
        TCustomControl::WndProc(Message);
        if ((Message.LParam & PRF_NONCLIENT) != 0 && HasNonClientArea() && HandleAllocated())
            DrawNonClientBand(reinterpret_cast<HDC>(Message.WParam));
        return;
    case WM_TABLET_QUERYSYSTEMGESTURESTATUS:
        Message.Result = 0x10000;
        return;
    case WM_BOUNDSCHANGED:
        if (NeedsScrollBars() && FScrollBarSet) {
            const int kinds = GetScrollBarKindsToCheck();
            bool changed = false;
            // CheckSize stands before the "or" on purpose: the other way round, a change of the
            // first bar would skip the check of the second.
            if (kinds & 1) changed = FScrollBarSet->CheckSize(sbHorizontal) || changed;
            if (kinds & 2) changed = FScrollBarSet->CheckSize(sbVertical) || changed;
            if (changed) BoundsChanged();
        }
        return;
    case WM_NCCALCSIZE:
        TCustomControl::WndProc(Message);
        // Posted and not sent, so the frame calculation is finished before the bars are measured.
        if (HandleAllocated()) PostMessage(Handle(), WM_BOUNDSCHANGED, 0, 0);
        return;
    case CM_INVALIDATE:
        if (!HandleAllocated() || IsDestroying()) return;
        // 1 tells the parent that something inside it changed: it passes the news further up but
        // does not invalidate itself. 0 is a request to repaint this control.
        if (Parent() != nullptr) Parent()->Perform(CM_INVALIDATE, 1, 0);
        if (Message.WParam == 0) {
            ::InvalidateRect(Handle(), nullptr, !ControlStyle().Contains(csOpaque));
            if (NeedsInvalidateOnBoundsChanged())
                for (int i = 0; i < ControlCount(); ++i) {
                    TControl* child = Controls(i);
                    auto* transparent = dynamic_cast<IuiTransparentControl*>(child);
                    // Children that show the background have to be redrawn with it. A child that
                    // implements IuiTransparentControl answers for itself; otherwise only windowed
                    // children count, if they are not opaque or draw the parent's background.
                    const bool seeThrough = transparent != nullptr
                                                ? transparent->IsTransparent()
                                                : dynamic_cast<TWinControl*>(child) != nullptr &&
                                                      (!child->ControlStyle().Contains(csOpaque) ||
                                                       child->ControlStyle().Contains(csParentBackground));
                    if (seeThrough) child->Invalidate();
                }
        }
        return;
    case CM_DESIGNHITTEST:
        TCustomControl::WndProc(Message);
        if (Message.Result == 0) {
            const TPoint p = MessagePos(Message);
            Message.Result = GetDesignHitTest(p.x, p.y, TShiftState{}) ? 1 : 0;
        }
        return;
    case CM_FONTCHANGED:
        TCustomControl::WndProc(Message);
        FontChanged();
        return;
    case CM_COLORCHANGED:
        // Here and for the cursor the control's own reaction comes before the class library's; for
        // font, text and visibility it comes after, when the library has finished its part.
        ColorChanged();
        TCustomControl::WndProc(Message);
        return;
    case CM_CURSORCHANGED:
        CursorChanged();
        TCustomControl::WndProc(Message);
        return;
    case CM_TEXTCHANGED:
        TCustomControl::WndProc(Message);
        TextChanged();
        return;
    case CM_VISIBLECHANGED:
        TCustomControl::WndProc(Message);
        VisibleChanged();
        return;
    default:
        break;
    }
    // A handler called below may free this control. The link outlives it, and its Ref decides
    // whether any field may still be used; it has to be removed on every way out.
    TuiObjectLink* link = uiAddObjectLink(this);
    try {
        if (Message.Msg == WM_RBUTTONUP) FRightButtonUpHandling = true;
        if (IsOwnLeftButtonDown(Message)) {
            // The control detects a class-library drag itself (CheckDragAndAutoScroll), after its own
            // mouse handling: the press does not start the drag at once.
            ControlState().Include(csLButtonDown);
            // Goes straight to the message handlers and so skips the class library's WndProc,
            // where an automatic drag would start.
            Dispatch(Message);
            if (link->Ref != nullptr) ControlState().Exclude(csLButtonDown);
        } else {
            TCustomControl::WndProc(Message);
        }
    } catch (...) {
        uiRemoveObjectLink(link);
        throw;
    }
    // Focus and drag reactions run after the normal handling, and only if the control has survived
    // it.
    if (link->Ref != nullptr && !IsDestroying()) {
        switch (Message.Msg) {
        case WM_SETFOCUS:
            FocusReceived();
            FocusChanged();
            break;
        case WM_KILLFOCUS:
            FocusLost();
            FocusChanged();
            break;
        case WM_RBUTTONUP:
            FRightButtonUpHandling = false;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            const TMouseButton button = Message.Msg == WM_LBUTTONDOWN   ? mbLeft
                                        : Message.Msg == WM_RBUTTONDOWN ? mbRight
                                                                        : mbMiddle;
            const TPoint p = MessagePosition(Message);
            CheckDragAndAutoScroll(button, p.x, p.y);
            break;
        }
        default:
            break;
        }
    }
    uiRemoveObjectLink(link);
}

// Tells whether a left press belongs to the control itself. With a windowless child under the
// mouse the answer is false, because the class library must route the press to that child. At
// design time the hit test decides, otherwise automatic drag mode.
bool TuiControl::IsOwnLeftButtonDown(const TMessage& Message) {
    if (Message.Msg != WM_LBUTTONDOWN && Message.Msg != WM_LBUTTONDBLCLK) return false;
    if (Dragging()) return false;
    const TPoint p = MessagePosition(Message);
    if (TControl* child = ControlAtPos(p, false);
        child != nullptr && dynamic_cast<TWinControl*>(child) == nullptr)
        return false;
    if (IsDesigning()) return GetDesignHitTest(p.x, p.y, TShiftState{ssLeft});
    return DragMode() == dmAutomatic;
}

// Returns true when the key is used up. The order sets the priority: shortcuts first, then a
// running drag, then the parents, and the form's dialog keys last.
bool TuiControl::HandleKeyDown(TMessage& Message, bool ASystem) {
    if (!ASystem) UpdateUIState(static_cast<WORD>(Message.WParam));
    if (IsShortCutKey(Message)) return true;
    // Any ordinary key pressed during a drag, or while one is pending, cancels it and goes no
    // further.
    if (!ASystem && FDragAndDropState != 0) {
        FinishDragAndDrop(false);
        return true;
    }
    if (IsDesigning()) return false;
    // Gives the parents a chance to take the key before the control sees it.
    if (Perform(CM_CHILDKEY, Message.WParam, reinterpret_cast<LPARAM>(this)) != 0) return true;
    LRESULT mask = 0;
    switch (Message.WParam) {
    case VK_CANCEL:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_EXECUTE:
        mask = DLGC_WANTALLKEYS;
        break;
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    default:
        break;
    }
    // The form gets a dialog key only if the control does not want it. With kTab set, Tab finds
    // DLGC_WANTTAB in the answer and stays here; Ctrl+Tab does not and is offered to the form.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam, Message.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0)
        if (TCustomForm* form = GetParentForm())
            if (form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0) return true;
    return false;
}

bool TuiControl::IsShortCutKey(TMessage& AMessage) {
    if (IsDesigning()) return false;
    // The nearest menu wins: the search goes from this control up through its parents, then to the
    // form, and finally to the application window.
    for (TControl* control = this; control != nullptr; control = control->Parent()) {
        if (auto* ui = dynamic_cast<TuiControl*>(control)) {
            TPopupMenu* menu = dynamic_cast<TPopupMenu*>(ui->FPopupMenuComponent);
            if (menu != nullptr && menu->Items()->Count() > 0 && menu->IsShortCut(AMessage)) return true;
            // A menu component that is not a TPopupMenu cannot be asked through that class and is
            // asked through the helper function.
            if (ui->FPopupMenuComponent != nullptr && menu == nullptr &&
                uiPopupMenuIsShortCut(ui->FPopupMenuComponent, AMessage))
                return true;
        }
    }
    if (TCustomForm* form = GetParentForm())
        if (form->IsShortCut(AMessage)) return true;
    return Application() != nullptr &&
           SendMessage(Application()->Handle(), CM_APPKEYDOWN, AMessage.WParam, AMessage.LParam) != 0;
}

void TuiControl::DoContextPopup(POINT MousePos, bool& Handled) {
    TCustomControl::DoContextPopup(MousePos, Handled);
    if (Handled) return;
    // A menu called from the keyboard has no position and opens at the control's top left corner.
    if (MousePos.x == -1 && MousePos.y == -1) MousePos = POINT{0, 0};
    const POINT screen = ClientToScreen(MousePos);
    Handled = DoShowPopupMenu(FPopupMenuComponent, screen.x, screen.y);
}

// ---- Mouse

namespace {
// Mouse messages carry 16-bit coordinates: a control larger than that reads the cursor instead.
void AdjustLargePosition(TuiControl* AControl, int& X, int& Y) {
    // The handlers get plain X and Y where MessagePosition gets the message; the rule is the same,
    // and ordinary controls keep the values they were given.
    if (AControl->Width() <= LargestMessageCoordinate && AControl->Height() <= LargestMessageCoordinate)
        return;
    POINT p;
    GetCursorPos(&p);
    p = AControl->ScreenToClient(p);
    X = p.x;
    Y = p.y;
}
} // namespace

void TuiControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    AdjustLargePosition(this, X, Y);
    // Recorded before the focus can move the control; the pressed area for drag detection is
    // measured from this point.
    FMouseDownPos = TPoint{X, Y};
    TuiObjectLink* link = uiAddObjectLink(this);
    // Removes the link on each of the early returns below, and also when a handler throws.
    struct Unlink {
        TuiObjectLink* link;
        ~Unlink() { uiRemoveObjectLink(link); }
    } unlink{link};
    // The second press of a double click is left out, as the first one has already dealt with the
    // focus.
    if (CanFocusOnClickAt(X, Y) && !Shift.Contains(ssDouble)) {
        const TRect before = BoundsRect();
        SetFocus();
        if (link->Ref == nullptr) return;
        TCustomForm* form = GetParentForm();
        // The form can name this control as active although the window lacks the real focus;
        // SetFocus of the system then closes that gap.
        if (form != nullptr && form->ActiveControl() == this && !Focused()) ::SetFocus(Handle());
        // The focus was refused, so the press is dropped: the capture is released and neither a
        // drag nor the mouse event follows.
        if (!Focused() && !AllowMouseDownWithoutFocus()) {
            ReleaseCapture();
            return;
        }
        if (ShiftMousePosOnFocusMove()) {
            const TRect after = BoundsRect();
            // Moving the focus may shift the control. If its left edge goes from 50 to 30, a press
            // at X = 5 becomes 25, which is the same point on the screen.
            X += before.left - after.left;
            Y += before.top - after.top;
        }
    }
    if (!FFinishingDragAndDrop) {
        // A drag object either starts at once or waits in state 1 until MouseMove leaves the
        // pressed area. Any other press ends a drag that is still pending.
        if (Button == mbLeft && !Shift.Contains(ssDouble) && StartDragAndDrop(TPoint{X, Y})) {
            if (GetDragAndDropObject()->GetImmediateStart())
                BeginDragAndDrop();
            else
                SetDragAndDropState(1);
        } else {
            FinishDragAndDrop(false);
        }
        if (link->Ref == nullptr) return;
    }
    BeforeMouseDown(Button, Shift, X, Y);
    if (link->Ref == nullptr) return;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Set only if the base handling left the mouse captured; MouseUp and DoCancelMode clear it.
    if (link->Ref != nullptr && MouseCapture()) FMouseButtonPressed = true;
}

void TuiControl::MouseMove(TShiftState Shift, int X, int Y) {
    AdjustLargePosition(this, X, Y);
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDragAndDropState == 1 && !IsMouseInPressedArea(X, Y)) BeginDragAndDrop();
    // Tested on its own and not as an "else": if BeginDragAndDrop has brought the state to 2, this
    // same movement already counts for the drag.
    if (FDragAndDropState == 2) {
        bool accepted = false;
        DragAndDrop(TPoint{X, Y}, accepted);
    }
}

void TuiControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    AdjustLargePosition(this, X, Y);
    FMouseButtonPressed = false;
    // The drag is finished before the base class raises its event, so a handler finds the control
    // out of the drag.
    FinishDragAndDropOnMouseUp();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- Child components

TuiControlChildComponent::TuiControlChildComponent(TComponent* AOwner) : TuiComponent(AOwner) {
    Initialize();
}

TuiControlChildComponent::TuiControlChildComponent(TuiControl* AControl, bool AAssignOwner)
    : TuiComponent(AAssignOwner && AControl != nullptr ? AControl->Owner() : nullptr) {
    Initialize();
    SetControl(AControl);
}

TuiControlChildComponent::~TuiControlChildComponent() {
    // Leads back to SetControl with null, so the link is undone while this object's own part still
    // exists.
    if (FLinkedControl != nullptr) FLinkedControl->RemoveChildComponent(this);
}

void TuiControlChildComponent::SetParentComponent(TComponent* AValue) {
    // A parent that is not a TuiControl, null included, is ignored and the present link stays.
    if (auto* control = dynamic_cast<TuiControl*>(AValue)) control->AddChildComponent(this);
}
