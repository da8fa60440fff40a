// The item control of a gallery link, on a ribbon group's toolbar or in a menu. It shows the gallery
// expanded (a grid of cells with its own scroll bar) or collapsed to a drop-down button, picks the view and
// the mouse controller for its place, sizes itself, keeps the scroll bar in step with the layout, paints
// through its view, turns clicks on cells into the gallery's group-item clicks and drops the gallery down.
#pragma once

#include "ui/bars/itemcontrols/SubItemControl.h"
#include "ui/ribbon/gallery/GalleryLinkControl.h"
#include "ui/ribbon/gallery/GalleryScrollBar.h"

#include <memory>

class TovCustomRibbonGalleryItem;
class TovRibbonGalleryController;
class TovRibbonGalleryControlViewInfo;
class TovRibbonGalleryGroupItem;

class TovRibbonGalleryControl : public TovBarSubItemControl,
                                public IovRibbonGalleryLinkControl,
                                public IovRibbonGalleryScrollBarHost {
public:
    explicit TovRibbonGalleryControl(TovBarItemLink* ALink);
    ~TovRibbonGalleryControl() override;

    TovCustomRibbonGalleryItem* GalleryItem() const;
    TovRibbonGalleryControlViewInfo* GalleryViewInfo() const;
    TovRibbonGalleryController* Controller() const { return FController.get(); }
    TovRibbonGalleryScrollBar* ScrollBar() const { return FScrollBar.get(); }

    // ---- Place and state
    // Collapsed to a button: it cannot be drawn here, the bar imposes a view level (the quick access
    // toolbar), the drop-down window forced a value, or the view says so.
    bool IsCollapsed() const;
    // A parent bar control, and a skinned painter when that bar is a toolbar.
    bool CanDrawGallery() const;
    bool IsOnToolbarBar() const;
    // Only the drop-down window forces its own gallery expanded.
    void SetCollapsed(bool AValue);
    bool Resized() const { return FResized; }
    void SetResized(bool AValue) { FResized = AValue; }

    // ---- Sizes
    virtual int GetNaturalWidth() const;
    virtual int GetNaturalHeight() const;
    // In a menu the gallery's column count; on a toolbar the one the group layout set.
    int GetColumnCount() const;

    // ---- Scrolling
    virtual bool NeedsScrollBar() const;
    bool IsScrollBarEnabled() const;
    bool IsScrollBarShown() const;
    void UpdateScrollBar();
    virtual void SetScrollPosition(int APosition);
    int GetVisibleHeight() const;
    int GetVisibleWidth() const;
    // Below 0 when the content fits; callers clamp with Max(0, ...).
    int GetMaxScrollPosition() const;
    int GetShownGroupCount() const;

    // ---- Hints
    TovRibbonGalleryGroupItem* HintItem() const { return FHintItem; }
    void SetHintItem(TovRibbonGalleryGroupItem* AItem, const TRect& ABounds);
    std::string GetHintText() const;

    // ---- IovRibbonGalleryLinkControl
    void ResetLayout() override;
    void RepaintFilterBand() override;
    void ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) override;

    // ---- IovRibbonGalleryScrollBarHost
    TovBarPainter* GetGalleryBarPainter() const override;
    bool IsOnToolbar() const override { return IsOnToolbarBar(); }
    bool CanScrollUp() const override;
    bool CanScrollDown() const override;
    // The window is kept between openings: dropped down only while it shows.
    bool IsDroppedDown() const override;
    bool IsKeyboardSelected() const override;
    void DropKeyboardSelection() override;

    // ---- Item control
    bool CanShowHint(bool& ANeedsRestart, std::string& AHint, std::string& AShortCut) override;
    std::unique_ptr<TovBarCustomHintViewInfo> CreateHintViewInfo(const std::string& AHint,
                                                                 const std::string& AShortCut) override;
    void CalcHintPosition(TPoint& P, const TPoint& ACursorPos, int AHintHeight) override;
    void EnabledChanged() override;
    bool CanClick() const override;
    void ControlActivate(bool AImmediately, bool AByMouse) override;
    void ControlMouseDown(bool AByMouse) override;
    void ControlClick(bool AByMouse) override;
    bool IsDropDownKey(WORD AKey) const override;
    // Collapsed, or while the ribbon form's drop-down button (or customizing) opens it; a press on the
    // cells of an expanded gallery is a click.
    bool IsDropDown() const override;
    std::unique_ptr<TovBarItemControlViewInfo> CreateViewInfo() override;
    void GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor,
                              TColor& AShadowColor) const override;
    void CalcDrawParams(bool AFull = true) override;
    void CalcParts() override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    int GetMenuHeight() const override;
    int GetMenuWidth() const override;
    int GetDefaultWidth() const override;
    bool CloseMenusOnClick() const override;
    void InvalidateRect(const TRect& R) override;
    // The scroll bar's window repaints with the control (its line buttons follow the rows).
    void Repaint() override;
    void DropDown(bool AByMouse) override;
    void GetSubMenuPosition(TPoint& P, int& AOwnerWidth, int& AOwnerHeight) override;
    // A drop-down window with this gallery in its first row, for the item's links.
    void CreateSubMenuControl() override;
    void InitSubMenuControl() override;
    TCustomovBarControl* GetSubMenuControl() const override;
    // The links shown below the gallery when it drops down: an attached drop-down gallery's, else the item's.
    TovBarItemLinks* DropDownLinks() const;
    // Stands in the first row of a drop-down window.
    bool IsInDropDownWindow() const;
    bool CanOpenSubMenu() const override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void MouseLeave() override;
    void MouseMove(TShiftState AShift, int X, int Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void DoCloseUp(bool AHasSubMenu) override;
    void DoDropDown(bool AByMouse) override;

protected:
    virtual std::unique_ptr<TovRibbonGalleryController> CreateController();
    // The four text colours of the view for normal, hot, selected and disabled cells.
    void CalculateTextColors();
    // A red-crossed box with the caption: a toolbar whose painter cannot draw a gallery.
    void DrawPlaceholder(const TRect& R);

private:
    void ScrollBarDropDown(TObject* ASender);
    void ScrollBarScroll(TObject* ASender, TScrollCode ACode, int& APosition);
    void ScrollBarMouseMove(TObject* ASender, TShiftState AShift, int X, int Y);
    // Throws for a parent that is neither a toolbar nor a menu.
    void CheckParentKind() const;

    std::unique_ptr<TovRibbonGalleryController> FController;
    std::unique_ptr<TovRibbonGalleryScrollBar> FScrollBar;
    TovRibbonGalleryGroupItem* FHintItem = nullptr;
    TRect FHintBounds{0, 0, 0, 0};
    bool FDroppingDown = false;
    bool FClosingUp = false;
    bool FCreatingSubMenu = false;
    bool FClickOnItems = false;
    mutable bool FScrollBarGuard = false;
    bool FForcedCollapsed = false;
    bool FForcedCollapsedAssigned = false;
    bool FResized = false;
};

// The drop-down window's wheel step: three average group rows (0 without shown groups).
int GetGalleryMouseWheelStep(TovRibbonGalleryControl* AControl);

extern const TovBarItemControlClass ovRibbonGalleryControlClass;
