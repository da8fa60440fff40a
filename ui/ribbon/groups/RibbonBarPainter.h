// TovRibbonBarPainter: the skinned bar painter each ribbon creates once and shares with its groups,
// quick access toolbar, popup menus and application menu. It adds the things specific to ribbon
// groups: the collapsed-group button (shape, width, drawing), group title and row sizes, and how split
// buttons look in the 2010 and 2013 styles.
#pragma once

#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"

#include <memory>

class TovCustomRibbon;
class TovRibbonGroupBarControl;
class TovBarButtonLikeControlDrawParams;

class TovRibbonBarPainter : public TovBarSkinnedPainter, public IovRibbonBarPainter {
public:
    explicit TovRibbonBarPainter(TovCustomRibbon* ARibbon);
    ~TovRibbonBarPainter() override;

    TovCustomRibbon* Ribbon() const { return FRibbon; }

    // ---- IovRibbonBarPainter
    // The glyph frame of a collapsed group against the group's height: once, when the ribbon is made.
    void CalculateCollapsedGroupProportion() override;
    // Row height for items with that image size, given the font's text height plus 3.
    int GetGroupRowHeight(int AImageSize, TFont* AFont) override;
    // The font's text height (at least 8 points) + 1.
    int GetGroupCaptionHeight(TFont* AFont) override;

    int CollapsedGroupScaleNumerator() const { return FCollapsedGroupScaleNumerator; }
    int CollapsedGroupScaleDenominator() const { return FCollapsedGroupScaleDenominator; }

    // ---- Groups
    // The caption text in the group-header font + 4, and the caption buttons with the part's right offset.
    virtual int GetGroupMinWidth(TovRibbonGroupBarControl* ABarControl);
    // The wider of the caption (with its drop-down mark) and the glyph frame.
    virtual int GetCollapsedGroupWidth(TovRibbonGroupBarControl* ABarControl);
    // The lower part of a collapsed button, where its caption goes.
    virtual TRect GetCollapsedGroupCaptionBounds(const TRect& R);
    // The square around a collapsed group's glyph for a window of AHeight.
    int GetCollapsedGroupGlyphFrameSize(int AHeight);
    // The toolbar's glyph size as a collapsed group draws it (16 x 16 without one).
    static TSize GetCollapsedGroupGlyphSize(TBitmap* AGlyph);
    // A collapsed group's button in skin state AState over R (client coordinates).
    virtual void DrawCollapsedGroupBackground(TovRibbonGroupBarControl* ABarControl, HDC ADC, const TRect& R,
                                              int AState);
    // An expanded group's part over its whole window, drawn in client coordinates (clipped to the client).
    void DrawGroupBackground(TovRibbonGroupBarControl* ABarControl, HDC ADC, int AState);
    // The skin state of a collapsed group: 3 selected by the keyboard, 2 hot, 0 normal.
    int CollapsedGroupState(TovRibbonGroupBarControl* ABarControl);

    // ---- Overridden operations
    void DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) override;
    void DrawBarControlNonClient(TCustomovBarControl* ABarControl, HDC ADC) override;
    void BarBorderSizes(TovBar* ABar, TovBarDockingStyle ADockingStyle, TRect& R,
                        bool AWithSizeGrip) override;
    void BarFillBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R,
                           const TRect& AClipRect) override;
    void BarGetMarkPaintRect(TovBarControl* ABarControl, TRect& R) override;
    void BarGetMarkRect(TovBarControl* ABarControl, TRect& R) override;
    // The collapsed button is drawn by the bar background, never as a toolbar mark.
    void BarDrawMark(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R) override {}
    int SubMenuControlSeparatorHeight() override;
    int SeparatorGetLineHeight() override;
    int GalleryGetItemHeight(int AGlyphSize, TFont* AFont) override;
    // The 2010 and 2013 split-button states.
    int GetItemState(TovBarItemControlDrawParams* P, int APart) override;

private:
    TovCustomRibbon* FRibbon;
    std::unique_ptr<TovBarButtonLikeControlDrawParams> FDrawParams;
    int FCollapsedGroupScaleNumerator = 38;
    int FCollapsedGroupScaleDenominator = 64;
};
