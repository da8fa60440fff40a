// TuiFlatLookAndFeelPainter, look 0 ("Flat"): thin 1-pixel bevels everywhere, both on buttons (raised)
// and borders (sunken). Standard reuses its expand button.
#pragma once

#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

// Overrides frames, sizes and a few colours and inherits the rest. The static methods at the end
// take the canvas and, where needed, a painter, so other looks can call them without deriving from
// this class.
class TuiFlatLookAndFeelPainter : public TuiCustomLookAndFeelPainter {
public:
    std::string PainterStyleName() override;
    TuiLookAndFeelStyle LookAndFeelStyle() override;
    int BorderThickness() override;
    int SeparatorThickness() override;
    void DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // Depends on the state, so layout code must ask for the state it is about to draw: a default
    // button loses one more pixel per side than a normal one.
    int ButtonBorderThickness(TuiPainterButtonState AState) override;
    int ButtonTextIndent() override;
    int PressedButtonTextShift() override;
    void DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    // Default arguments follow the static type of the pointer, so this default has to match the
    // one in the base class.
    void DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                       TColor AColor = clDefault) override;
    int ExpandBoxSize() override;
    bool ButtonHotTracks() override;
    // ANeighbors does not affect the result; the choice of edges comes from ABorders alone.
    void DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors ANeighbors,
                         TuiBorders ABorders) override;
    // ABorders limits the pressed bevel as well as the raised one.
    void DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                       TuiPainterButtonState AState) override;
    void DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    void DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    int HeaderBorderWidth() override;
    TSize SortingMarkExtent() override;
    TSize BarredSortingMarkSize() override;
    int FooterBorderWidth() override;
    int FooterCellBorderWidth() override;
    int FooterCellSpacing() override;
    void DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // The parameter order differs from DrawFlatFilterComboButton, which takes state and activity
    // first.
    void DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                               bool AActive) override;
    // ASide and AVertical are read together: side 2 is in shadow for horizontal tabs, side 3 for
    // vertical ones.
    void DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders ABorders,
                      bool AVertical) override;
    // AVertical makes no difference here, nor in TabBorderWidth.
    void DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders, bool AVertical) override;
    int TabBorderWidth(bool AVertical) override;
    // An empty R draws nothing, and a part other than the line buttons, page areas and thumb is
    // ignored.
    void DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R, TuiScrollBarPart APart,
                              TuiPainterButtonState AState) override;
    // The fill described by AParams extends one pixel beyond R along the splitter, so the caller's
    // clip region decides whether that shows.
    void DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R, const TuiViewParams& AParams,
                            bool AHorizontal) override;
    void DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled, int AIgnored,
                            TuiBorders ABorders) override;
    // Paints the two outermost rings of R, so the check mark belongs inside them.
    void DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight, const TuiPolyline& ADark,
                                const TuiPolyline& AShadow) override;
    void DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // R is both input and output; passing a rectangle that is still needed whole requires a copy.
    void DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R) override;
    // Picks the darker cl3DDkShadow for a highlighted splitter and clBtnShadow otherwise.
    TColor SplitterOuterColor(bool AHighlighted) override;

    // The header frame shared with the Standard look: a raised inner edge with softened corners.
    static void DrawSoftenedHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders);
    // One side of a tab frame in the Flat and Standard looks.
    static void DrawFlatTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders ABorders,
                                 bool AVertical);
    // The drop-down button of a filter-row combo in the Flat and Standard looks.
    static void DrawFlatFilterComboButton(TuiPainterButtonState AState, bool AActive, TuiCanvas* ACanvas,
                                          const TRect& R, TuiCustomLookAndFeelPainter* APainter);
    // Page areas of the Flat, Standard and UltraFlat scroll bars: the pattern, pressed or not.
    static void FillScrollBarPage(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
};
