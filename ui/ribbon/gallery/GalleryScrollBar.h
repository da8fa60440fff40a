// A gallery's vertical scroll bar. Inside menus and the drop-down window it is a normal bar-painter
// scroll bar; in the ribbon itself it becomes a column of three skinned buttons: up, down, and one that
// opens the full gallery.
#pragma once

#include "ui/core/controls/ScrollBar.h"
#include "ui/core/controls/ScrollBarPainter.h"
#include "ui/core/controls/ScrollBarViewInfo.h"

class IovSkin;
class TovBarPainter;

// What the scroll bar asks of the gallery control it serves.
class IovRibbonGalleryScrollBarHost {
public:
    virtual ~IovRibbonGalleryScrollBarHost() = default;
    // The bar painter when the gallery can be drawn with it, else null.
    virtual TovBarPainter* GetGalleryBarPainter() const = 0;
    // The bar control the scroll bar stands on is a toolbar (not a menu or the drop-down window).
    virtual bool IsOnToolbar() const = 0;
    virtual bool CanScrollUp() const = 0;
    virtual bool CanScrollDown() const = 0;
    virtual bool IsDroppedDown() const = 0;
    // The keyboard navigation has the gallery selected.
    virtual bool IsKeyboardSelected() const = 0;
    // A press on the scroll bar other than on its drop-down button: the bar control lets go of its
    // keyboard selection.
    virtual void DropKeyboardSelection() = 0;
};

class TovRibbonGalleryScrollBar : public TuiScrollBar {
public:
    explicit TovRibbonGalleryScrollBar(IovRibbonGalleryScrollBarHost* AHost);

    IovRibbonGalleryScrollBarHost* Host() const { return FHost; }
    // The ribbon form: the scroll bar has a parent window and stands on a toolbar.
    bool IsInRibbon() const;
    bool IsDropDownButtonPressed() const { return FDropDownPressed; }
    // The drop-down button, in client coordinates (empty outside the ribbon form).
    TRect DropDownButtonBounds();
    bool IsMouseOverDropDownButton();
    // False while the scroll bar is disabled, else whether the gallery can scroll that way.
    bool IsLineButtonEnabled(bool ALineDown) const;
    TovBarPainter* GetBarPainter() const { return FHost->GetGalleryBarPainter(); }
    // The skin of a skinned bar painter, else null.
    IovSkin* GetSkin() const;
    void DoDropDown() { OnDropDown(this); }

    // The skin state of a button state: normal 0, hot 2, pressed 4, disabled 1; any other state raises
    // "Invalid button state".
    static int GetSkinState(TuiPainterButtonState AState);

    // Told when the drop-down button is pressed.
    TNotifyEvent OnDropDown;

protected:
    std::unique_ptr<TuiScrollBarHelper> CreateHelper() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;

private:
    IovRibbonGalleryScrollBarHost* FHost;
    bool FDropDownPressed = false;
};

class TovRibbonGalleryScrollBarViewInfo : public TuiScrollBarViewInfo {
public:
    TovRibbonGalleryScrollBarViewInfo(TuiScrollBarHelper* AHelper, TovRibbonGalleryScrollBar* AScrollBar)
        : TuiScrollBarViewInfo(AHelper), FScrollBar(AScrollBar) {}
    void Calculate() override;
    // Line up and line down a third of the height each from the top, the drop-down button the rest; in
    // touch mode the drop-down button alone, over the whole height.
    void CalculateRibbonLayout();
    const TRect& DropDownButtonBounds() const { return FDropDownButton; }

private:
    TovRibbonGalleryScrollBar* FScrollBar;
    TRect FDropDownButton{0, 0, 0, 0};
};

class TovRibbonGalleryScrollBarPainter : public TuiScrollBarPainter {
public:
    TovRibbonGalleryScrollBarPainter(TuiScrollBarHelper* AHelper, TovRibbonGalleryScrollBar* AScrollBar)
        : TuiScrollBarPainter(AHelper), FScrollBar(AScrollBar) {}
    void DoDrawScrollBarPart(TuiCanvas* ACanvas, const TRect& R, TuiScrollBarPart APart,
                             TuiPainterButtonState AState) override;
    void DrawScrollBarBackground(TuiCanvas* ACanvas, const TRect& R) override;
    void Paint(TuiCanvas* ACanvas) override;
    // Hot by the keyboard or under the mouse, never while the gallery is dropped down or a line button is
    // the hot part.
    bool IsDropDownButtonHot();

private:
    TovRibbonGalleryScrollBar* FScrollBar;
};
