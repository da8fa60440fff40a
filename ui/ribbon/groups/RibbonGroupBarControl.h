// TovRibbonGroupBarControl: window for one group in a tab's group row. Items are arranged in at most
// three rows (the row's layout, via the group's view info); the title runs along the bottom with the
// toolbar's caption buttons on its right. If space runs out the group turns into a single big button
// that opens its items in a popup (TovRibbonCollapsedGroupPopupBarControl). It cross-fades between
// normal and hot, and paints its part of the ribbon's group-area background first.
#pragma once

#include "ui/core/controls/FadingObject.h"
#include "ui/painters/effects/FadingOptions.h"
#include "ui/ribbon/groups/RibbonCustomBarControl.h"

class TuiBitmap32;
class TovRibbonTab;
class TovRibbonTabGroup;
class TovRibbonGroupBarControlViewInfo;
class TovRibbonGroupsDockControl;
class IovRibbonTabGroupsPopup;

// The entries of a group's design menu (their items' Tag).
enum TovRibbonGroupDesignMenuEntry : int {
    ovRibbonGroupDesignAddEmptyGroup = 0,
    ovRibbonGroupDesignAddGroupWithToolbar = 1,
    ovRibbonGroupDesignDeleteGroup = 2
};

class TovRibbonGroupBarControl : public TovRibbonCustomBarControl,
                                 public IovFadingObject,
                                 public IovFadingOptionsProvider {
public:
    TovRibbonGroupBarControl(TovBarManager* AManager, TovBar* ABar);
    ~TovRibbonGroupBarControl() override;

    TovRibbonTabGroup* Group() const { return FGroup; }
    TovCustomRibbon* GetRibbon() const override { return FRibbon; }
    TovRibbonGroupBarControlViewInfo* GroupViewInfo() const;
    bool IsCollapsed() const;
    // The groups row that holds the window (null for a popup).
    TovRibbonGroupsDockControl* GroupsDockControl() const;
    // The collapsed popup draws the groups area as a popup's; a docked group as the ribbon's.
    virtual bool IsGroupsAreaInPopup() const { return true; }
    // The groups area behind the window takes a contextual tab's tint (a collapsed group's popup does).
    virtual bool IsContextColorAllowed() const { return IsPopup(); }
    // The caption strip (window coordinates).
    TRect GetCaptionBounds() const;
    // Where the caption's text stands in its strip, centred as the ribbon draws it (window coordinates);
    // empty without a strip or a caption.
    TRect GetCaptionTextBounds() const;
    // While designing the 14 x 14 mark 3 pixels from the left and bottom edges (window coordinates).
    TRect GetDesignMarkBounds() const;
    // The designer holds the group among its selection.
    bool IsDesignSelected() const;
    // The keyboard navigation stands on this group (as one button, when collapsed).
    bool IsKeyboardSelected() const;
    // A press on the mark selects the group alone; the right button then opens the design menu.
    void DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P, TovBarItemControl* AControl,
                     bool AInClient) override;
    // The design menu at the cursor: "Add Empty Group", "Add Group With Toolbar", "Delete Group".
    void ShowDesignMenu();
    void AddDesignMenuItems(TovBarItemLinks* ALinks);
    void DesignMenuClick(int AEntry);

    // ---- The toolbar it shows, the group it belongs to
    // Binds the group of the tab whose groups row holds the toolbar.
    void AttachBar(TovBar* ABar) override;
    std::string GetCaption() const override;
    void CaptionChanged() override;
    void GlyphChanged() override;
    void Show() override;
    // While designing the frame repaints too: it shows the mark and the designer's selection.
    void Repaint() override;

    // ---- Closing
    // The minimized ribbon's popup showing this group (or the group this popup was opened from) while it
    // is open; null otherwise.
    IovRibbonTabGroupsPopup* HostingTabGroupsPopup() const;
    // Inside the minimized ribbon's popup the whole popup closes (a collapsed group's popup with it), and
    // Escape from the keyboard goes back to the tab. A group of the row never releases itself.
    void ClosePopup() override;

    // ---- The collapsed button is the mark
    bool HasMark() const override;
    // The collapsed button's hint is the group's caption (the window's text).
    void GetMarkHint(std::string& AText) const override;
    int GetMarkState() const override;
    TovBarQuickControlClass GetQuickControlClass() const override;
    void AddHiddenLinksToQuickControl(TovBarPopupControl* AControl) override {}
    bool HasCaptionButtons() const override;
    void UpdateCaptionButtons() override;
    bool IsMouseOnCaption() const override;

    // ---- Layout: the groups row places the items (FinishLayout); the window only keeps its client rect.
    void CalcLayout() override;
    // A fade's pictures show the layout they were taken of: every running fade ends with it.
    void RecalcViewInfo() override;
    void InsertAt(POINT AScreenPoint) override;
    bool IsVisibleAndEnabled() const { return true; }

    // ---- Painting
    void DrawContainerBackground(TuiCanvas* ACanvas) override;
    void Paint(TuiCanvas* ACanvas) override;
    // The frame: groups-area background, the group part, caption and caption buttons, into ADC (window
    // coordinates, the client area excluded).
    virtual void DrawBorder(HDC ADC);
    void WndProc(TMessage& AMessage) override;

    // ---- Fading, selection, hints
    void ViewStateChanged(int AOldState) override;
    void AfterSelectItemControl(TovBarItemControl* AControl) override;
    void GetHintPosition(TPoint& P, const TPoint& ACursorPos, int AHintHeight) const override;
    bool IsFadable() override { return FadingAllowed(); }
    void DrawFadeStep() override;
    void ProvideFadeImages(TuiBitmap32*& AFadeOutImage, TuiBitmap32*& AFadeInImage) override;
    bool FadingAllowed() const;
    // The ribbon's fading options of tab groups.
    TovFadingOptions* GetFadingOptions() override;
    // A picture of the window in a view state (0 normal, 1 hot), frame and background.
    TuiBitmap32* MakeFadeImage(int AViewState);

protected:
    std::unique_ptr<TCustomovBarControlViewInfo> CreateViewInfo() override;
    // Closing up the group closes the minimized ribbon's popup it stands in.
    void DoCloseUp() override;
    void CreateWindowHandle() override;
    // The caption buttons: the part of each in its state and its glyph.
    void DrawCaptionButtons(HDC ADC);
    // The non-client picture of the window in the current state (no fade frame when ANoFade).
    void DrawNonClientInto(HDC ADC, bool ANoFade);
    // Window offset of the group inside the groups site (the popup: 0, 0).
    TPoint OffsetInSite() const;
    // The mark (and a selected group's black frame) into ADC in window coordinates; both are then kept
    // out of ADC's clip so that the group's own drawing goes around them.
    void DrawDesignMark(HDC ADC);
    // The mark must be drawn by the client painting too: it reaches into the client area, or a border
    // is too thin to show it.
    bool DesignMarkInClient() const;

    TovRibbonTabGroup* FGroup = nullptr;
    TovCustomRibbon* FRibbon = nullptr;

private:
    void HandleCaptionButtonMouse(TMessage& AMessage, bool& AHandled);
    bool FCaptionButtonsHot = false;
};

// The popup a collapsed group opens: the group's items in the group's own layout, hanging under the
// collapsed button.
class TovRibbonCollapsedGroupPopupBarControl : public TovRibbonGroupBarControl {
public:
    explicit TovRibbonCollapsedGroupPopupBarControl(TovBarManager* AManager);
    ~TovRibbonCollapsedGroupPopupBarControl() override;

    // The group bar control it was opened from.
    TovRibbonGroupBarControl* OwnerGroup() const;
    bool ShowNonClient() const { return FShowNonClient; }

    void InitPopup(TovBarControl* AParentBarControl, TovBar* AMasterBar) override;
    void CalcPopupSize(TSize& ASize) override;
    void GetOwnerRect(TRect& R) const override;
    // The frame is painted once the window has been shown in full.
    void Popup(const TRect& AOwnerRect) override;
    std::string GetCaption() const override;
    bool IsGroupsAreaInPopup() const override { return true; }

    // ---- A popup again
    bool IsPopup() const override { return true; }
    bool IsInternal() const override { return true; }
    TovBarDockingStyle DockingStyleOf() const override { return dsNone; }
    bool CloseUpOnOwnerDeactivate() const override { return true; }
    void CreateParams(TovBarWindowParams& AParams) const override;
    void DoHide() override;
    bool HasMark() const override { return false; }
    bool NeedCloseUpOnNCClick() const override { return false; }
    TovBarPainter* GetPainter() const override;

    // A right click clicks the item first, then offers the ribbon's context menu.
    void DoRightMouseDown(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl,
                          bool AInClient) override;

private:
    bool FShowNonClient = true;
};

TovBarPopupControl* ovMakeRibbonCollapsedGroupPopup(TovBarManager* AManager);
// The glyph square of a caption button whose shorter side is AButtonSide: 12 pixels per step of 12 up to
// two steps, 11 per step beyond.
int ovRibbonCaptionButtonGlyphSize(int AButtonSide);
