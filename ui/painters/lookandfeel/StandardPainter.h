// TuiStandardLookAndFeelPainter, look 1 ("Standard"): old-style double bevels, buttons with a dark
// outer shadow, thick sunken borders and scroll arrows drawn by the system. Ribbon and bar painters
// use its arrow geometry.
#pragma once

#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

// Adds no fields to the base look. Most overrides either return a measure or paint one part into
// the rectangle they are given, and a measure is only right as long as the matching draw method
// paints that many rings. Parameters left unnamed in the definitions have no effect in this look.
class TuiStandardLookAndFeelPainter : public TuiCustomLookAndFeelPainter {
public:
    TColor DefaultPaleYellowColor() override;
    std::string PainterStyleName() override;
    TuiLookAndFeelStyle LookAndFeelStyle() override;
    int BorderThickness() override;
    void DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // Also read for the normal state when the scroll bar thumb is painted, so a new value there
    // moves the thumb's face as well as the button content.
    int ButtonBorderThickness(TuiPainterButtonState AState) override;
    int ButtonTextIndent() override;
    int PressedButtonTextShift() override;
    void DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    // clDefault selects the button face colour. R is excluded from the canvas clip region on
    // return, so the caller paints over the box only after restoring the clip.
    void DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                       TColor AColor = clDefault) override;
    // Looks the same as in the flat look whenever that painter is available.
    void DrawGroupExpander(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                           TuiPainterButtonState AState) override;
    int ExpandBoxSize() override;
    bool ButtonHotTracks() override;
    // AState has no effect on the frame.
    void DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors ANeighbors,
                         TuiBorders ABorders) override;
    void DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                       TuiPainterButtonState AState) override;
    void DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    void DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    int HeaderBorderWidth() override;
    // Depends on the state: 1 when pressed, otherwise 2. Content placed by this width therefore
    // moves when a section is pressed.
    int HeaderControlSectionBorderWidth(TuiPainterButtonState AState) override;
    TSize SortingMarkExtent() override;
    TSize BarredSortingMarkSize() override;
    int FooterBorderWidth() override;
    int FooterCellBorderWidth() override;
    int FooterCellSpacing() override;
    void DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                               bool AActive) override;
    void DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders ABorders,
                      bool AVertical) override;
    void DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders, bool AVertical) override;
    int TabBorderWidth(bool AVertical) override;
    // Accepts an empty R and paints nothing for it. Part values other than the line, page and
    // thumb ones are ignored.
    void DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R, TuiScrollBarPart APart,
                              TuiPainterButtonState AState) override;
    void DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R, const std::string& AText,
                             TuiNeighbors ANeighbors, const TuiViewParams& AParams, int AArrowFlags,
                             int ASideWidth,
                             const TuiPainterBackgroundEvent& AOnDrawBackground = {}) override;
    // AHorizontal puts the edge lines at the top and bottom; otherwise they go to the left and
    // right.
    void DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R, const TuiViewParams& AParams,
                            bool AHorizontal) override;
    // Neither AEnabled nor AIgnored changes the result, so a disabled group box has the same
    // border.
    void DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled, int AIgnored,
                            TuiBorders ABorders) override;
    void DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // Changes the canvas pen colour and does not restore it.
    void DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight, const TuiPolyline& ADark,
                                const TuiPolyline& AShadow) override;
    void DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // AFirst and ALast are ignored; every button has a full frame.
    void DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                  bool AFirst, bool ALast) override;

private:
    // The border of scroll buttons and the thumb; flat for a pressed button.
    void DrawScrollButtonBorder(TuiCanvas* ACanvas, const TRect& R, bool APressedButton);
};
