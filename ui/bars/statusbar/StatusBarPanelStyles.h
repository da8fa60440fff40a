// The status bar's panel styles: what a panel shows and how wide it wants to be. The base keeps the
// alignment, the colour (the bar's until one is set) and the font (the bar's while ParentFont); the text
// style shows the panel's text with an image and an ellipsis; the state-indicator style a row of lamps;
// the keyboard-state style the lock keys (StatusBarKeyboardState.h); the container style a control that
// hosts others (StatusBarContainer.h).
#pragma once

#include "platform/rtl/Collection.h"
#include "platform/rtl/ObjectEvent.h"
#include "platform/rtl/Persistent.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/core/graphics/DensityPicture.h"

#include <memory>
#include <string>

class TBitmap;
class TFont;
class TovStatusBar;
class TovStatusBarPanel;
class TuiCanvas;

class TovStatusBarPanelStyle : public TPersistent {
public:
    explicit TovStatusBarPanelStyle(TovStatusBarPanel* AOwner);
    ~TovStatusBarPanelStyle() override;

    TovStatusBarPanel* Owner() const { return FOwner; }
    TovStatusBar* StatusBar() const;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    // The stored colour once set, else the status bar's.
    TColor Color() const;
    void SetColor(TColor AValue);
    bool ColorAssigned() const { return FColorAssigned; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* AValue);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool AValue);

    // From another style inside one update of the panels; any other source as usual.
    void Assign(TPersistent* Source) override;

    // ---- What a style answers
    virtual void AdjustTextColor(TColor& AColor, bool AActive);
    virtual void BoundsChanged(const TRect& R) {}
    virtual bool CanDelete() { return true; }
    virtual bool IsSizable() { return true; }
    // Passes a notice on to the owning panel.
    virtual void NotifyPanel();
    // Takes the size grip's width off R when this is the last visible panel of a bar that shows one.
    virtual void ExcludeSizeGrip(TRect& R);
    virtual TColor GetDefaultColor();
    virtual void AssignStyle(TovStatusBarPanelStyle* AStyle);
    virtual void DrawContent(TuiCanvas* ACanvas, TRect R);
    virtual int GetMinWidth() { return 20; }
    virtual bool HasSeparateCells() { return false; }
    virtual void ParentFontChanged();
    virtual void UpdateSubControlVisibility() {}
    virtual void RestoreDefaults();

protected:
    // The owning panel's Changed (False), or Changed (True) with AAllItems.
    void ChangeNotice(bool AAllItems = false);
    virtual void FontChanged();
    bool Restoring() const { return FRestoring; }

private:
    TovStatusBarPanel* FOwner;
    TAlignment FAlignment = taLeftJustify;
    TColor FColor = static_cast<TColor>(0);
    bool FColorAssigned = false;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FRestoring = false;
};

enum TovStatusBarEllipsisType { ovetNone, ovetTruncate, ovetSmartPath };
using TovStatusBarTextEvent = TEvent<TObject*, const TRect&, std::string&>;

class TovStatusBarTextPanelStyle : public TovStatusBarPanelStyle {
public:
    explicit TovStatusBarTextPanelStyle(TovStatusBarPanel* AOwner);

    // At most one text panel of a status bar shows the application's hints.
    bool AutoHint() const { return FAutoHint; }
    void SetAutoHint(bool AValue);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    TovStatusBarEllipsisType EllipsisType() const { return FEllipsisType; }
    void SetEllipsisType(TovStatusBarEllipsisType AValue);
    TovStatusBarTextEvent OnGetText;

    void AssignStyle(TovStatusBarPanelStyle* AStyle) override;
    void DrawContent(TuiCanvas* ACanvas, TRect R) override;
    void RestoreDefaults() override;

private:
    bool FAutoHint = false;
    int FImageIndex = -1;
    TovStatusBarEllipsisType FEllipsisType = ovetNone;
};

// ---- Lamps

enum TovStatusBarStateIndicatorType { sitOff, sitYellow, sitBlue, sitGreen, sitRed, sitTeal, sitPurple };

class TovStatusBarStateIndicatorItem : public TCollectionItem {
public:
    explicit TovStatusBarStateIndicatorItem(TCollection* ACollection);
    ~TovStatusBarStateIndicatorItem() override;

    TovStatusBarStateIndicatorType IndicatorType() const { return FIndicatorType; }
    void SetIndicatorType(TovStatusBarStateIndicatorType AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // The lamp's picture as drawn for the screen's density (empty when the program holds none); good until
    // the density or the lamp's colour changes.
    TBitmap* Bitmap() const;
    void Assign(TPersistent* Source) override;

private:
    TovStatusBarStateIndicatorType FIndicatorType = sitOff;
    bool FVisible = true;
    mutable TDensityPicture<TBitmap> FBitmap;
};

class TovStatusBarStateIndicators : public TCollection {
public:
    TovStatusBarStateIndicators();
    TovStatusBarStateIndicatorItem* Add() {
        return static_cast<TovStatusBarStateIndicatorItem*>(TCollection::Add());
    }
    TovStatusBarStateIndicatorItem* Items(int AIndex) const {
        return static_cast<TovStatusBarStateIndicatorItem*>(TCollection::Items(AIndex));
    }
    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem* AItem) override { OnChange(this); }
};

class TovStatusBarStateIndicatorPanelStyle : public TovStatusBarPanelStyle {
public:
    explicit TovStatusBarStateIndicatorPanelStyle(TovStatusBarPanel* AOwner);
    ~TovStatusBarStateIndicatorPanelStyle() override;

    TovStatusBarStateIndicators* Indicators() const { return FIndicators.get(); }
    void SetIndicators(TovStatusBarStateIndicators* AValue);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int AValue);

    bool IsSizable() override { return false; }
    void AssignStyle(TovStatusBarPanelStyle* AStyle) override;
    void DrawContent(TuiCanvas* ACanvas, TRect R) override;
    int GetMinWidth() override;
    void RestoreDefaults() override;

private:
    std::unique_ptr<TovStatusBarStateIndicators> FIndicators;
    int FSpacing = 4;
};
