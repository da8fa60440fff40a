// TovBarCustomPopupMenu: a popup menu component: shows its links as a menu window at a screen point and,
// by default, runs its own message loop until the menu closes. The main window's context menus open
// through PopupFromCursorPos; buttons drop theirs through PopupEx without the loop.
//
// While the loop runs, WM_COMMAND messages posted to any window are dropped: a command the application
// posts while a menu is open never arrives, so it posts its own commands as private messages.
#pragma once

#include "platform/vcl/PopupMenu.h"
#include "ui/bars/popupmenus/PopupComponent.h"

#include <functional>
#include <memory>
#include <optional>

class TBitmap;
class TCanvas;
class TWinControl;
class TovBarItemControl;

using TovBarPaintSubMenuBarEvent = std::function<void(TObject*, TCanvas*, const TRect&)>;
using TovBarCloseUpWithReasonEvent = std::function<void(TObject*, TovBarCloseUpReason)>;

class TovBarCustomPopupMenu : public TovBarCustomPopupMenuComponent {
public:
    explicit TovBarCustomPopupMenu(TComponent* AOwner);
    ~TovBarCustomPopupMenu() override;

    bool GetEnabled() const override { return true; }

    // ---- Showing
    // Shows the menu with its top-left corner at the screen point; does nothing while it is open.
    void Popup(int X, int Y) override;
    void PopupFromCursorPos();
    // Popup with the owner element's size and bounds, the animation and the loop chosen for this call;
    // the defaults come back afterwards.
    void PopupEx(int X, int Y, int AOwnerWidth, int AOwnerHeight, bool AShowAnimation,
                 const TRect* AOwnerBounds, bool AUseOwnMessageLoop, TWinControl* AOwnerControl);
    // Opens aligned to the point as AAlignment says, dropping from the owner rectangle.
    void PopupAtRect(int X, int Y, const TRect& AOwnerBounds, TPopupAlignment AAlignment);
    // The open menu window, or null.
    TovBarSubMenuControl* GetSubMenuControl() const;
    bool PopupVisible() const { return FPopupVisible; }
    TovBarCloseUpReason LastCloseUpReason() const { return FLastCloseUpReason; }
    TovBarSubMenuControl* CreateSubMenuControl() override;

    // ---- Appearance
    TBitmap* BackgroundBitmap() const { return FBackgroundBitmap.get(); }
    void SetBackgroundBitmap(TBitmap* AValue);
    int BarSize() const { return FBarSize; }
    // Never negative.
    void SetBarSize(int AValue) { FBarSize = AValue < 0 ? 0 : AValue; }
    TFont* EditFont() const { return FEditFont.get(); }
    TPopupAlignment PopupAlignment() const { return FPopupAlignment; }
    void SetPopupAlignment(TPopupAlignment AValue) { FPopupAlignment = AValue; }
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int AValue) { FMinWidth = AValue; }
    bool UseOwnMessageLoop() const { return FUseOwnMessageLoop; }
    bool ShowAnimation() const { return FShowAnimation; }
    // Temporarily set while a button drops this menu down (around PopupEx), making the menu a child of
    // that toolbar.
    void SetOwnerItemControl(TovBarItemControl* AControl) { FOwnerItemControl = AControl; }
    // On: the menu opens over the menus that are open (the context menu of one of their items) instead of
    // closing them first; they take the keys and the mouse again once it has closed.
    void SetKeepsOpenMenus(bool AValue) { FKeepsOpenMenus = AValue; }
    bool KeepsOpenMenus() const { return FKeepsOpenMenus; }
    void FontChanged() override;

    // ---- Events
    TNotifyEvent OnPopup;
    TNotifyEvent OnCloseUp;
    TovBarPaintSubMenuBarEvent OnPaintBar;
    TovBarCloseUpWithReasonEvent OnCloseUpWithReason;

protected:
    virtual void DoPopup() { OnPopup(this); }
    virtual void DoCloseUp() { OnCloseUp(this); }
    virtual void DoPaintBar(TCanvas* ACanvas, const TRect& R) {
        if (OnPaintBar) OnPaintBar(this, ACanvas, R);
    }
    // Runs until the menu closes; see the note at the top. The bar hooks, there while a manager exists,
    // hand keys to the deepest open menu and close the menus on a press outside them.
    void RunMessageLoop();
    // The closed menu's window object is freed once nothing that ran inside its close-up still uses it.
    void FreeClosedMenu();

private:
    std::unique_ptr<TBitmap> FBackgroundBitmap;
    std::unique_ptr<TFont> FEditFont;
    int FBarSize = 0;
    std::optional<TRect> FOwnerBounds;
    TWinControl* FOwnerControl = nullptr;
    TovBarItemControl* FOwnerItemControl = nullptr;
    int FOwnerWidth = 0;
    int FOwnerHeight = 0;
    TPopupAlignment FPopupAlignment = paLeft;
    bool FPopupVisible = false;
    bool FShowAnimation = true;
    bool FUseOwnMessageLoop = true;
    bool FKeepsOpenMenus = false;
    int FMinWidth = 0;
    TovBarCloseUpReason FLastCloseUpReason = bcrNone;
};

// The published face of the popup menu.
class TovBarPopupMenu : public TovBarCustomPopupMenu {
public:
    using TovBarCustomPopupMenu::TovBarCustomPopupMenu;
};
