// TuiControl: common base of our windowed controls. It owns a look-and-feel (which picks the painter),
// paints through a back buffer or onto glass, guarantees enter/leave notifications pair up, decides
// itself when a click takes focus, passes keys on to popup menus, form and application, shows its
// popup menu and scrolls on touch pans. TuiControlChildComponent is for helper components owned by
// such a control.
#pragma once

#include "platform/vcl/CustomControl.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ScrollBar.h"
#include "ui/core/base/Components.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/controls/ScrollBarHelper.h"
#include "ui/core/platform/TouchGestures.h"

#include <memory>
#include <vector>

class TuiControlCanvas;
class TuiScreenCanvas;
class TuiControlChildComponent;
class TuiControlCustomScrollBars;
class TuiControlScrollBarsManager;
class TuiControlScrollBar;
class TuiSizeGrip;
class IuiControlScrollBar;
class TuiDragAndDropObject;

// Asked of a control to reach its look and feel.
class IuiLookAndFeelProvider {
public:
    // The virtual destructor lets an implementer be deleted through a pointer to this interface.
    // The other small interfaces here declare one for the same reason.
    virtual ~IuiLookAndFeelProvider() = default;
    virtual TuiLookAndFeel* GetLookAndFeel() = 0;
};

// An object holding a control's mouse capture is told when it loses it.
class IuiMouseCaptureObject {
public:
    // TuiControl stores its capture holder as a TObject, and this interface does not derive from
    // TObject, so getting from the stored pointer to DoCancelMode takes a cast across the holder's
    // class.
    virtual ~IuiMouseCaptureObject() = default;
    virtual void DoCancelMode() = 0;
};

// Told the control's new font.
class IuiFontListener {
public:
    virtual ~IuiFontListener() = default;
    virtual void Changed(TObject* Sender, TFont* AFont) = 0;
};

// A control that supplies a ready picture of itself and its children: they copy their part of it
// instead of painting. AOwner is the control the image is in the coordinates of.
class IuiReadyImage {
public:
    virtual ~IuiReadyImage() = default;
    // Both parameters are references to pointers, so an implementer hands back the picture and its
    // reference control together. The coordinates of the picture mean nothing without AOwner.
    virtual bool GetReadyImage(TBitmap*& AImage, TControl*& AOwner) = 0;
};

// A child that says whether its parent shows through it.
class IuiTransparentControl {
public:
    virtual ~IuiTransparentControl() = default;
    virtual bool IsTransparent() = 0;
};

// Copies the part of a ready image under AControl into ACanvas's R; false when there is none.
bool uiDrawFromReadyImage(TControl* AImageSource, TControl* AControl, HDC ADC, const TRect& R);

enum TuiControlBorderStyle { ovcbsNone, ovcbsDefault };
// The values are members of a TuiKeys set, not exclusive modes: a control can hold kArrows and
// kTab at once.
enum TuiKey { kAll, kArrows, kChars, kTab };
using TuiKeys = Set<TuiKey, 8>;

// GetControl and GetLookAndFeel answer the two interface bases, while most other virtuals are
// hooks for descendants. A hook with an inline body shows its default here, and several defaults
// call another hook, so overriding one can change the answer of others.
class TuiControl : public TCustomControl, public IuiScrollBarOwner, public IuiLookAndFeelProvider {
public:
    explicit TuiControl(TComponent* AOwner);
    // Defined out of line because the unique_ptr members point to classes that are only declared
    // in this header. Deleting them needs the complete types, so an inline or defaulted destructor
    // here would not compile.
    ~TuiControl() override;

    // ---- Owners' interfaces
    TWinControl* GetControl() override { return this; }
    // Returns a borrowed pointer: the control keeps ownership through FLookAndFeel, so callers
    // must not delete it or hold it longer than the control lives.
    TuiLookAndFeel* GetLookAndFeel() override { return FLookAndFeel.get(); }
    // A second override point with the same default as GetLookAndFeel. LookAndFeel() below is not
    // virtual and reads the field directly, so it ignores overrides of either one.
    virtual TuiLookAndFeel* GetLookAndFeel2() { return FLookAndFeel.get(); }
    TuiLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
    // Goes through the field rather than the virtual getters, so a descendant that overrides
    // GetLookAndFeel does not change the painter returned here. There is no null check:
    // FLookAndFeel must already be set.
    TuiLookAndFeelPainterBase* GetPainter() const { return FLookAndFeel->Painter(); }

    TuiCanvas* GetCanvas();
    void InvalidateRect(const TRect& R, bool AErase);
    void RedrawWithChildren();
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
    bool IsLoading() const { return ComponentState().Contains(csLoading); }
    // Virtual, unlike IsDestroying and IsLoading, so a descendant can answer differently from its
    // component state. Code that needs the raw state has to read csDesigning itself.
    virtual bool IsDesigning() const { return ComponentState().Contains(csDesigning); }

    TuiControlBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TuiControlBorderStyle AValue);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    // Only stores the value. It neither recalculates nor repaints the bars, so a change on a live
    // control shows no effect from this call alone.
    void SetScrollBars(TScrollStyle AValue) { FScrollBars = AValue; }
    bool FocusOnClick() const { return FFocusOnClick; }
    void SetFocusOnClick(bool AValue) { FFocusOnClick = AValue; }
    TuiKeys Keys() const { return FKeys; }
    void SetKeys(TuiKeys AValue) { FKeys = AValue; }
    TComponent* PopupMenuComponent() const { return FPopupMenuComponent; }
    void SetPopupMenu(TComponent* AValue);
    const TRect& BoundsOverride() const { return FBoundsOverride; }
    // Stores the rectangle without moving or repainting anything. The initial value is all zeros.
    void SetBoundsOverride(const TRect& AValue) { FBoundsOverride = AValue; }
    TObject* MouseCaptureObject() const { return FMouseCaptureObject; }
    void SetMouseCaptureObject(TObject* AValue);
    bool MouseButtonPressed() const { return FMouseButtonPressed; }
    int MouseEnterCounter() const { return FMouseEnterCounter; }
    const TPoint& MouseDownPos() const { return FMouseDownPos; }
    // Borrowed pointer, null as long as no helper has been created, so check it before use.
    TovGestureHelper* GestureHelper() const { return FGestureHelper.get(); }
    // The list keeps plain pointers and does not look for duplicates: a listener added twice is
    // stored twice. A listener must be removed before it is destroyed, or the list keeps a
    // dangling pointer.
    void AddFontListener(IuiFontListener* AListener) { FFontListeners.push_back(AListener); }
    void RemoveFontListener(IuiFontListener* AListener);
    void SetParentBackground(bool AValue) override;

    TNotifyEvent OnFocusChanged;

    // ---- Gestures
    virtual void ResetGesturePanOffset();
    // Off by default; a descendant has to opt in.
    virtual bool IsScrollBarDataUsed() { return false; }
    virtual void DoGesture(TScrollBarKind AKind, int ANewPos, int AMin, int AMax, int ADeltaX, int ADeltaY);
    virtual void DoGestureScroll(TScrollBarKind AKind, int APos);
    virtual void EndGestureScroll() {}
    virtual void DoPan(int ADeltaX, int ADeltaY);
    virtual bool IsDefaultGesture(DWORD AGestureID);
    virtual bool ProcessGestureMessage(TMessage& AMessage);
    virtual bool IsPanning();
    virtual bool AllowPan(TScrollBarKind AKind) { return true; }
    // GetGesturePanOptions returns this value unless it is overridden too, so a change here
    // normally reaches both.
    virtual int GetPanOptions() { return 31; }
    virtual void DoPanWithoutScrollBar(TScrollBarKind AKind, int ADelta) {}
    // Falls back on IsDefaultGesture, so a descendant that adds a gesture there also allows it
    // here. Override this one alone to refuse a gesture that still counts as default.
    virtual bool AllowGesture(DWORD AID) { return IsDefaultGesture(AID); }
    virtual bool AllowGestureScroll(TScrollBarKind AKind);
    virtual int GetGesturePanOptions() { return GetPanOptions(); }
    virtual bool IsPointInClientArea(const TPoint& P);
    // AAccumulated is taken by reference, so the caller owns the running value and must pass the
    // same variable for the same direction from one pan message to the next.
    bool GestureStep(TScrollBarKind AKind, int& AAccumulated, int ADeltaX, int ADeltaY);
    virtual bool NeedPanningFeedback(TScrollBarKind AKind) { return true; }
    virtual IovGestureClient* GetGestureClient(const TPoint& P);
    virtual HWND GetHandle() { return Handle(); }
    // Accepts only the control's main window. A descendant with further windows that should count
    // as its own has to override this and accept those handles as well.
    virtual bool IsOwnHandle(HWND AWnd) { return AWnd == Handle(); }

    // ---- Painting and geometry
    virtual bool DoShowPopupMenu(TComponent* AMenu, int X, int Y);
    virtual bool IsDoubleBufferedNeeded();
    virtual bool IsShortCutKey(TMessage& AMessage);
    virtual void DesignerModified();
    virtual void EraseBackgroundDC(HDC ADC);
    virtual void EraseBackground(TuiCanvas* ACanvas, const TRect& R);
    // Goes with GetNonClientArea and HasNonClientArea, whose defaults are an empty rectangle and
    // false. A descendant that has such an area should override the three together so that their
    // answers agree.
    virtual void DrawNonClientArea(TuiCanvas* ACanvas) {}
    virtual void BeforeMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {}
    virtual void DoPaint();
    virtual void DrawBorder(TuiCanvas* ACanvas);
    virtual void DrawScrollBars(TuiCanvas* ACanvas);
    virtual int GetBorderSize();
    virtual TRect GetBounds();
    virtual TRect GetClientBounds();
    virtual TRect GetNonClientArea() { return TRect{}; }
    virtual TCursor GetCurrentCursor(int X, int Y);
    virtual bool IsFocused() { return Focused(); }
    // 0 none, 1 horizontal, 2 vertical.
    virtual int GetMouseWheelScrollingKind();
    virtual bool PaintBlackOpaqueOnGlass() { return false; }
    virtual void ClipToClientBounds();
    virtual bool IsGlassPaintAllowed() { return true; }
    virtual bool CanFocusOnClick();
    // The base ignores the position and asks CanFocusOnClick, as FocusWhenChildIsClicked does with
    // its child. Overriding CanFocusOnClick therefore changes all three, while overriding this one
    // refuses focus only at certain points.
    virtual bool CanFocusOnClickAt(int X, int Y) { return CanFocusOnClick(); }
    virtual bool FocusWhenChildIsClicked(TControl* AChild) { return CanFocusOnClick(); }
    // Tied to IsParentBackgroundDrawn: by default the background needs erasing exactly when the
    // parent's background is drawn. An override of that method changes this answer too.
    virtual bool IsEraseBackgroundNeeded() { return IsParentBackgroundDrawn(); }
    virtual bool HasNonClientArea() { return false; }
    virtual bool IsParentBackgroundDrawn();
    virtual bool NeedsInvalidateOnBoundsChanged() { return false; }
    virtual bool ShiftMousePosOnFocusMove() { return true; }
    virtual void ParentBackgroundChanged() {}
    virtual void LookAndFeelChanged(TuiLookAndFeel* Sender, TuiLookAndFeelValues AChangedValues) {}
    virtual bool CanScrollContentWithoutScrollBars(int ADirection) { return false; }
    virtual bool NeedsScrollBars() { return true; }
    // Follows NeedsScrollBars by default, so a descendant that returns false there also reports
    // having none. Override this separately only when needing bars and having them can differ.
    virtual bool HasScrollBars() { return NeedsScrollBars(); }
    // APos is a reference, so an override can replace the requested position with the one it
    // really scrolled to, for example when it limits 120 to a maximum of 100. The base leaves it
    // unchanged.
    virtual void Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APos) {}

    // ---- Scroll bars
    virtual void UpdateScrollBars();
    virtual TRect GetHScrollBarBounds();
    virtual TRect GetSizeGripBounds();
    // 1 horizontal, 2 vertical, 3 both.
    virtual int GetScrollBarKindsToCheck() { return 3; }
    virtual TRect GetVScrollBarBounds();
    // Describes the bars (SetScrollBarInfo for both kinds); the base has nothing to show.
    virtual void InitScrollBarsParameters() {}
    virtual bool IsScrollBarPageLinked(TScrollBarKind AKind) { return false; }
    virtual bool IsPointOnScrollBars(const TPoint& P);
    virtual bool IsPointOnScrollBarControls(const TPoint& P);
    virtual bool IsSizeGripVisible();
    virtual bool NeedsScrollBarsOnTop() { return true; }
    virtual void SetInternalControlsBounds();
    virtual void UpdateInternalControlsState();
    virtual void BoundsChangedUpdateScrollBars();
    virtual void BringInternalControlsToFront();
    virtual void InitScrollBars();
    virtual bool IsInternalControl(TControl* AControl);
    // Directions: 1 left, 2 right, 3 up, 4 down.
    virtual void ScrollContent(int ADirection);
    IuiControlScrollBar* GetScrollBar(TScrollBarKind AKind);
    bool IsHScrollBarVisible();
    bool IsVScrollBarVisible();
    void SetScrollBarInfo(TScrollBarKind AKind, int AMin, int AMax, int AStep, int APage, int APos,
                          bool AAllowShow, bool AAllowHide);
    // New scroll-bar controls and size grips (descendants substitute their own classes).
    virtual TuiControlScrollBar* CreateScrollBarControl(TScrollBarKind AKind);
    virtual TuiSizeGrip* CreateSizeGripControl();
    // Borrowed, and null while no set exists. Don't keep the pointer across calls that may drop or
    // rebuild the set.
    TuiControlCustomScrollBars* ScrollBarSet() const { return FScrollBarSet.get(); }
    TuiControlScrollBarsManager* ScrollBarsManager() const { return FScrollBarsManager.get(); }
    // Locks are counted, so they nest: after two calls the count is 2 and one UnlockScrollBars is
    // not enough to release it. Pair every lock with an unlock on each path, early returns
    // included.
    void LockScrollBars() { ++FScrollBarsLockCount; }
    void UnlockScrollBars();
    // A mouse message's position (the cursor's for controls larger than message coordinates hold).
    TPoint MessagePosition(const TMessage& AMessage);
    virtual bool CanFocusEx();
    virtual bool AllowDragAt(int X, int Y);
    virtual bool IsMouseInPressedArea(int X, int Y);
    virtual void ResourceStringsChanged() {}
    virtual void PostBoundsChanged();
    // Called once the window exists (notifications a control asks the system for).
    virtual void DoInitializeNotifications() {}

    // ---- Drag and drop (0 none, 1 detecting, 2 dragging)
    int DragAndDropState() const { return FDragAndDropState; }
    void SetDragAndDropState(int AValue);
    TuiDragAndDropObject* GetDragAndDropObject();
    virtual TuiDragAndDropObject* CreateDragAndDropObject();
    // The base refuses, so a descendant has to override this and return true to take part in
    // dragging.
    virtual bool StartDragAndDrop(const TPoint& P) { return false; }
    virtual void BeginDragAndDrop();
    virtual void DragAndDrop(const TPoint& P, bool& AAccepted);
    virtual void EndDragAndDrop(bool AAccepted);
    // Not virtual, unlike EndDragAndDrop: descendants put their own closing work in
    // EndDragAndDrop.
    void FinishDragAndDrop(bool AAccepted);
    virtual void FinishDragAndDropOnMouseUp();
    virtual void CheckDragAndAutoScroll(TMouseButton Button, int X, int Y);
    // True only in state 0, so no second drag begins while one is being detected (1) or is running
    // (2). An override that adds conditions should keep this test.
    virtual bool CanBeginDrag(int X, int Y) { return FDragAndDropState == 0; }
    virtual bool AcceptDragObject(TDragObject* AObject) { return true; }
    virtual bool IsCopyDragDrop();
    virtual bool AllowDragAtDesignTime(int X, int Y) { return true; }
    virtual bool CancelDragDetectOnCaptureRelease() { return true; }
    // Drag images need several overrides: this one returning true, GetDragImagesSize returning
    // more than the default 0 by 0, and DrawDragImage, which draws nothing in the base.
    virtual bool HasDragImages() { return false; }
    virtual TSize GetDragImagesSize() { return TSize{0, 0}; }
    virtual void DrawDragImage(TuiCanvas* ACanvas, const TRect& R) {}
    virtual void InitDragImages(TDragImageList* AImages);
    // The drag image list while it holds an image (made on first use); null without drag images.
    TDragImageList* GetDragImages();
    bool IsMiddleButtonScrolling() const { return FMiddleButtonScrolling; }
    // Scrolls toward the mouse from an anchor under the cursor until a button or Escape ends it.
    void MiddleButtonScroll();
    // The anchor window of a running middle-button scroll (null otherwise).
    HWND ScrollAnchorWindow() const { return FScrollAnchor; }

    // ---- Notifications of descendants
    virtual void AddChildComponent(TuiControlChildComponent* AChild);
    virtual void RemoveChildComponent(TuiControlChildComponent* AChild);
    virtual void DoCancelMode();
    virtual bool GetDesignHitTest(int X, int Y, TShiftState Shift);
    virtual void MouseEnter(TControl* AControl);
    virtual void MouseLeave(TControl* AControl);
    virtual void FocusReceived() {}
    virtual void FocusLost() {}
    virtual bool MayFocus() { return true; }
    virtual void BoundsChanged();
    virtual void ColorChanged() {}
    virtual void CursorChanged() {}
    virtual void FocusChanged();
    virtual void FontChanged();
    virtual void TextChanged() {}
    virtual void VisibleChanged() {}
    virtual bool AllowMouseDownWithoutFocus() { return false; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void Resize() override;
    void Paint() override;
    void PaintWindow(HDC DC) override;
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoContextPopup(POINT MousePos, bool& Handled) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WMPaint(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    void DoStartDrag(TDragObject*& DragObject) override;
    void DoEndDrag(TObject* Target, int X, int Y) override;

private:
    // Only declared here, so their definitions and dependencies stay out of this header. As
    // private nested classes they are closed to descendants but can reach the control's private
    // members.
    class TGestureAdapter;
    class TServiceListener;
    void PaintHandlerEx(TMessage& Message);
    bool HandleKeyDown(TMessage& Message, bool ASystem);
    bool IsOwnLeftButtonDown(const TMessage& Message);
    void DrawNonClientBand(HDC ADC);
    TPoint MessagePos(const TMessage& Message);
    void CreateScrollBarSet();
    void DropScrollBarSet();
    void CalculateScrollBars();

    // Members are destroyed in reverse order of declaration once the destructor's body has run.
    // Whatever it has not already released goes from the scroll bar manager and set back through
    // the look and feel to these canvases, so reordering the fields changes what is still alive
    // during teardown.
    std::unique_ptr<TuiControlCanvas> FControlCanvas;
    std::unique_ptr<TuiScreenCanvas> FScreenCanvas;
    TuiControlBorderStyle FBorderStyle = ovcbsNone;
    TScrollStyle FScrollBars = ssBoth;
    TPoint FMouseDownPos{};
    bool FMouseButtonPressed = false;
    // Not owned: a plain pointer to an object that must be cleared from here before it is
    // destroyed.
    TObject* FMouseCaptureObject = nullptr;
    int FMouseEnterCounter = 0;
    bool FRightButtonUpHandling = false;
    bool FFocusOnClick = true;
    TuiKeys FKeys;
    // Held as a general component and not owned, so it can be freed while the control is still
    // alive.
    TComponent* FPopupMenuComponent = nullptr;
    std::vector<IuiFontListener*> FFontListeners;
    std::unique_ptr<TuiLookAndFeel> FLookAndFeel;
    std::unique_ptr<TGestureAdapter> FGestureAdapter;
    std::unique_ptr<TovGestureHelper> FGestureHelper;
    std::unique_ptr<TServiceListener> FServiceListener;
    TPoint FGesturePanOffset{};
    TRect FBoundsOverride{};
    bool FCreatingWindow = false;
    std::unique_ptr<TuiDragAndDropObject> FDragAndDropObject;
    // Holds 0, 1 or 2 as listed at DragAndDropState. CanBeginDrag depends on it, so it must return
    // to 0 after a drag, cancelled ones included.
    int FDragAndDropState = 0;
    TCursor FDragAndDropPrevCursor = crDefault;
    bool FFinishingDragAndDrop = false;
    bool FMiddleButtonScrolling = false;
    std::unique_ptr<TDragImageList> FDragImages;
    HWND FScrollAnchor = nullptr;
    std::unique_ptr<TuiControlCustomScrollBars> FScrollBarSet;
    std::unique_ptr<TuiControlScrollBarsManager> FScrollBarsManager;
    // A count rather than a flag, so that an inner lock and unlock pair cannot release the lock of
    // an outer caller.
    int FScrollBarsLockCount = 0;
    bool FScrollBarsUpdateNeeded = false;
    bool FScrollBarsUpdating = false;
    bool FScrollBarsSettled = false;
    bool FInitialHorzVisible = false;
    bool FInitialVertVisible = false;
    bool FNotificationsInitialized = false;
};

// Two separate links matter here: the owner given to the constructor governs the component's
// lifetime, while the linked control is only referred to.
class TuiControlChildComponent : public TuiComponent {
public:
    explicit TuiControlChildComponent(TComponent* AOwner);
    // Owned by the control's owner when AAssignOwner is set, else by nobody; then joins the control.
    TuiControlChildComponent(TuiControl* AControl, bool AAssignOwner);
    ~TuiControlChildComponent() override;
    virtual bool GetIsDestroying() { return ComponentState().Contains(csDestroying); }
    virtual void Initialize() {}
    // The base only stores the pointer. It does not call AddChildComponent or
    // RemoveChildComponent, so setting the link this way does not by itself register the component
    // with the control.
    virtual void SetControl(TuiControl* AValue) { FLinkedControl = AValue; }
    TuiControl* Control() const { return FLinkedControl; }
    // Reports the linked control, not the owner, as the parent. It returns null exactly when
    // HasParent is false.
    TComponent* GetParentComponent() const { return FLinkedControl; }
    bool HasParent() const { return FLinkedControl != nullptr; }
    // Takes any TComponent, although the link can hold only a TuiControl, so the argument's type
    // has to be narrowed before it is stored.
    void SetParentComponent(TComponent* AValue);

private:
    // Not owned. It has to be cleared when the control goes away first, because Control and
    // GetParentComponent return it unchecked.
    TuiControl* FLinkedControl = nullptr;
};
