// Drop-down window of a gallery: a ribbon popup menu whose top entry is a gallery control showing the
// gallery item (arranged by the in-menu view), followed by the item's own links. A grip strip at the
// bottom, or at the top when it opened upwards, resizes it; mouse wheel and touch panning scroll the
// gallery. Each drop-down creates a new window, destroyed after it has closed.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "ui/core/platform/TouchGestures.h"
#include "ui/ribbon/appmenu/RibbonPopupMenus.h"

#include <memory>

class TovBarInternalItemLinks;
class TovBarItemLinks;
class TovBarItemLink;
class TovCustomRibbonGalleryItem;
class TovRibbonGalleryControl;

class TovRibbonDropDownGalleryControl : public TovRibbonPopupMenuControl,
                                        public IovGestureOwner,
                                        public IovGestureClient {
public:
    explicit TovRibbonDropDownGalleryControl(TovBarManager* AManager);
    ~TovRibbonDropDownGalleryControl() override;

    // ---- Life: the window of one opening
    // The window is freed when it closes: after its close-up is over, once the message that closed it
    // has been handled (its own controls may still be on the way out of that message).
    void SetFreeOnClose(bool AValue) { FFreeOnClose = AValue; }
    // Closed for good and waiting to be freed: an opening makes a new window.
    bool IsReleased() const { return FReleased; }
    void DoCloseUp() override;

    TovCustomRibbonGalleryItem* GalleryItem() const { return FGalleryItem; }
    void SetGalleryItem(TovCustomRibbonGalleryItem* AItem) { FGalleryItem = AItem; }
    // The link that shows the gallery in the first row, and its control (made on first use).
    TovBarItemLink* GetGalleryLink();
    TovRibbonGalleryControl* GetGalleryControl();
    // The gallery's SubmenuResizing.
    int GetResizing() const;
    // The screen row the drop-down was asked to open at: below it the grip goes to the bottom.
    void SetAnchorTop(int ATop) { FAnchorTop = ATop; }
    bool IsSizeGripAtBottom() const;
    // 0 without resizing; else from the gallery's item height a: (6a + 100) div 29 for the height alone,
    // (9a + 121) div 29 for both directions.
    int GetSizeGripBandHeight() const;
    // The grip's area, P in window coordinates.
    bool IsSizeGripArea(const TPoint& P) const;
    int GetDropDownBorderSize() const;
    // The gallery's natural size with borders, margins and the links below it: no sizing goes smaller.
    TSize GetMinSize();
    int SizingMode() const { return FSizingMode; }

    void GetBorders(bool AWithDetachCaption, TRect& R) const override;
    void CalcContentSize(TSize& ASize) override;
    void CalcLayout() override;
    bool AdjustSizeByChildItemControl(TSize& ASize) override;
    bool SelectsFirstLinkFromKeyboard() const override { return false; }
    // The gallery control stands in the window beside the links.
    bool ContainsControl(const TovBarItemControl* AControl) const override;
    void MenuWndProc(TMessage& AMessage) override;
    // Inside the gallery the keys move over its cells; at its ends, and from the links around it, the
    // selection passes between the gallery and the links.
    bool MenuKey(WORD AKey, TShiftState AShift) override;
    // The gallery takes the keyboard, entering at its selected (0), last (1) or first (2) item.
    void SelectGallery(int AKind);

    // Sizing, in screen coordinates.
    void BeginSizing(int AHitCode, const TPoint& ACursor);
    void DoSizing(const TPoint& ACursor);
    void EndSizing();

    // ---- Touch: the window owns its gestures, and the gallery pans under the finger
    TovGestureHelper* GestureHelper() const { return FGestureHelper.get(); }
    IovGestureClient* GetGestureClient(const TPoint& APoint) override { return this; }
    HWND GetHandle() override { return Handle(); }
    bool IsGestureTarget(HWND AWnd) override { return AWnd != nullptr && AWnd == Handle(); }
    TPoint ScreenToClient(const TPoint& APoint) override;
    // Pan (4) and press-and-tap (7).
    bool AllowGesture(DWORD AGestureID) override;
    // Along the gallery's scroll bar while it shows.
    bool AllowPan(TScrollBarKind AScrollKind) override;
    void BeginGestureScroll(const TPoint& APos) override {}
    void EndGestureScroll() override {}
    void GestureScroll(int ADeltaX, int ADeltaY) override;
    // Pan in both directions with a single finger, with the gutter and with inertia (31).
    int GetPanOptions() override;
    // The gallery's content rectangle.
    bool IsPanArea(const TPoint& APoint) override;
    bool NeedPanningFeedback(TScrollBarKind AScrollKind) override { return true; }

protected:
    std::unique_ptr<TCustomovBarControlViewInfo> CreateViewInfo() override;

private:
    void ForwardMouse(UINT AMessage, const TPoint& P);
    void DrawGrip(HDC ADC);
    int GripHitCode(const TPoint& AWindowPoint) const;

    TovCustomRibbonGalleryItem* FGalleryItem = nullptr;
    std::unique_ptr<TovBarInternalItemLinks> FGalleryLinks;
    int FAnchorTop = 0;
    int FGripHitCode = 0;
    int FSizingMode = 0;
    TPoint FSizingOffset{0, 0};
    bool FMouseInGallery = false;
    bool FFreeOnClose = false;
    bool FReleased = false;
    TWeakLink<TovBarItemLinks> FShownLinks;
    std::unique_ptr<TovGestureHelper> FGestureHelper;
};

// Frees the windows still waiting after their close-up (the gallery unit's end).
void ovFreeReleasedDropDownGalleries();
