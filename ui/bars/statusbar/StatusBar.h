// A small status bar of the bar library: a row of panels along the bottom of a form, each showing what
// its panel style draws (text, lamps, the keyboard's lock keys, hosted controls), with bevelled cells,
// separators and a size grip, drawn through the bar painter's status-bar operations.
#pragma once

#include "platform/rtl/Collection.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <string>
#include <vector>

class TCustomImageList;
class TovBarPainter;
class TovStatusBar;
class TovStatusBarPanelStyle;
class TuiCanvas;
class TuiClassRef;
class TuiRegisteredClasses;

enum TovStatusBarPanelBevel { ovpbNone, ovpbLowered, ovpbRaised };

class TovStatusBarPanel : public TCollectionItem {
public:
    explicit TovStatusBarPanel(TCollection* ACollection);
    ~TovStatusBarPanel() override;

    TovStatusBar* StatusBar() const;
    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    int Width() const { return FWidth; }
    void SetWidth(int AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    TovStatusBarPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TovStatusBarPanelBevel AValue);

    // The style decides what the panel shows; a new panel shows text. Changing the kind frees the old
    // style and makes one of the registered class (unless the status bar refuses).
    TovStatusBarPanelStyle* PanelStyle() const { return FPanelStyle.get(); }
    const TuiClassRef* PanelStyleClass() const { return FPanelStyleClass; }
    void SetPanelStyleClass(const TuiClassRef* AValue);
    // The style kind as an index into the registered styles (0: text).
    void SetStyleKind(int AIndex);

    // Where the panel lies in the status bar, as the last layout placed it.
    TRect Bounds() const { return FBounds; }
    void SetBounds(const TRect& R);
    // Tells the status bar the panel changed (its size or every panel's with AAllItems).
    void Changed(bool AAllItems) { TCollectionItem::Changed(AAllItems); }
    // A notice a style passes on to its panel (the status bar's panel-changing hook).
    void StyleNotice();
    int NoticeCount() const { return FNoticeCount; }

    void Assign(TPersistent* Source) override;

private:
    std::string FText;
    int FWidth = 50;
    bool FVisible = true;
    TovStatusBarPanelBevel FBevel = ovpbLowered;
    const TuiClassRef* FPanelStyleClass = nullptr;
    std::unique_ptr<TovStatusBarPanelStyle> FPanelStyle;
    TRect FBounds{0, 0, 0, 0};
    int FNoticeCount = 0;
};

class TovStatusBarPanels : public TCollection {
public:
    explicit TovStatusBarPanels(TovStatusBar* AStatusBar);
    TovStatusBar* StatusBar() const { return FStatusBar; }
    TovStatusBarPanel* Add() { return static_cast<TovStatusBarPanel*>(TCollection::Add()); }
    TovStatusBarPanel* Items(int AIndex) const {
        return static_cast<TovStatusBarPanel*>(TCollection::Items(AIndex));
    }

protected:
    TPersistent* GetOwner() override;
    void Update(TCollectionItem* AItem) override;

private:
    TovStatusBar* FStatusBar;
};

// What the styles ask of the look: margins, cell borders, the separator and the grip.
class TovStatusBarPainter {
public:
    // The panel's content margins inside its cell (with its border when bordered).
    static TRect ContentMargins(bool ABordered);
    // The margins of a hosted container inside its panel.
    static TRect ContainerMargins(bool ABordered);
    static bool IsBordered(TovStatusBarPanel* APanel) { return APanel->Bevel() != ovpbNone; }
    static int SeparatorWidth() { return 2; }
    static TSize SizeGripSize(TovStatusBar* AStatusBar);
    // The bar's background under a panel.
    static void DrawPanelBackground(TovStatusBar* AStatusBar, TovStatusBarPanel* APanel, const TRect& R,
                                    TuiCanvas* ACanvas);
    static void DrawCellBorder(TovStatusBar* AStatusBar, TovStatusBarPanelBevel ABevel, const TRect& R,
                               TuiCanvas* ACanvas);
    static void DrawContainerBackground(TovStatusBar* AStatusBar, HDC ADC, const TRect& R);
    // The colour of a panel's text: dimmed while the bar is disabled or (AActive False) the state is off.
    static void AdjustTextColor(TovStatusBar* AStatusBar, TColor& AColor, bool AActive);
    // The text area of a panel's rectangle.
    static TRect TextRect(TovStatusBarPanel* APanel, const TRect& R) { return R; }
};

class TovStatusBar : public TCustomControl {
public:
    explicit TovStatusBar(TComponent* AOwner);
    ~TovStatusBar() override;

    TovStatusBarPanels* Panels() const { return FPanels.get(); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* AValue);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool AValue);
    // While the bar shows one simple text in place of its panels, the panels' hosted controls hide.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool AValue);
    bool HidesPanels() const { return FSimplePanel; }
    // The painter whose status-bar operations draw the bar (the base painter when none is given).
    TovBarPainter* BarPainter() const;
    void SetBarPainter(TovBarPainter* AValue) { FBarPainter = AValue; }

    // Panels shown now, in order.
    std::vector<TovStatusBarPanel*> VisiblePanels() const;
    bool IsDesigning() const;
    // clDefault as the bar's text colour.
    TColor ResolveTextColor(TColor AColor) const;
    // Whether a panel may switch its style kind (a status bar may keep a panel's style).
    virtual bool CanChangePanelStyle(TovStatusBarPanel* APanel, const TuiClassRef* AClass) const {
        return true;
    }
    // A lock key changed: the panels repaint. Counted for tests.
    void KeyboardStateChanged();
    int KeyboardNoticeCount() const { return FKeyboardNotices; }

    // Places the panels and tells their styles of their rectangles.
    void LayoutPanels();
    // Draws the bar onto a canvas (its window paints through it).
    void PaintTo(TuiCanvas* ACanvas);

protected:
    void Paint() override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    std::unique_ptr<TovStatusBarPanels> FPanels;
    TCustomImageList* FImages = nullptr;
    TovBarPainter* FBarPainter = nullptr;
    bool FSizeGrip = true;
    bool FSimplePanel = false;
    int FKeyboardNotices = 0;
};

// The registered panel styles, in the order "Text Panel", "Container Panel", "Keyboard State Panel",
// "State Indicator Panel"; made on first use.
TuiRegisteredClasses* GetRegisteredStatusBarPanelStyles();
// Registration (counted, so that it runs once) and its end.
void ovStatusBarStart();
void ovStatusBarEnd();
