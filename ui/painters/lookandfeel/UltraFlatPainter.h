// TuiUltraFlatLookAndFeelPainter, look 2 ("UltraFlat") and our controls' default: plain lines rather
// than bevels, buttons that light up under the mouse with a blended highlight, frames in black or the
// highlight colour. Base of the Office11 painter.
#pragma once

#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

// Answers the painter interface for one look almost wholly through overrides and declares no data
// members, so what a call needs comes in as arguments or from the base class. The methods divide
// into measurements such as border widths and mark sizes, colours chosen by button state, and
// drawing on the canvas that is passed in. A measurement and the drawing it leaves room for belong
// together and should change together. The virtuals at the end are new ones, which a derived
// painter can replace without touching the drawing methods.
class TuiUltraFlatLookAndFeelPainter : public TuiCustomLookAndFeelPainter {
public:
    void DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                       bool AIsNext, TuiPainterButtonState AState) override;
    std::string PainterStyleName() override;
    TuiLookAndFeelStyle LookAndFeelStyle() override;
    TColor DefaultSplitterBorderColor() override;
    int BorderThickness() override;
    void DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool AVertical) override;
    // Takes the state, unlike BorderThickness, so the width may differ between states and should
    // be asked for again when the state changes.
    int ButtonBorderThickness(TuiPainterButtonState AState) override;
    TColor ButtonFaceColor(TuiPainterButtonState AState) override;
    // The result is a new rectangle; R is const and keeps the button's own bounds.
    TRect ButtonFocusBounds(TuiCanvas* ACanvas, const TRect& R) override;
    // Default arguments follow the type a call is made through, not the object. Keep clDefault the
    // same in every declaration of this method, or one call could pass different colours.
    TColor ButtonSignColor(TuiPainterButtonState AState, TColor ADefaultColor = clDefault) override;
    int ButtonTextIndent() override;
    int PressedButtonTextShift() override;
    // Maps one state to another, so a glyph can be drawn in a different state from the button
    // around it.
    TuiPainterButtonState ButtonGlyphState(TuiPainterButtonState AState) override;
    void DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                       TColor AColor = clDefault) override;
    int ExpandBoxSize() override;
    bool ButtonHotTracks() override;
    // Bounds and text area come separately, so the frame and the text need not share a rectangle.
    // A call without the last argument passes an empty event, which the body has to allow for.
    void DrawHeaderEx(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea,
                      TuiNeighbors ANeighbors, TuiBorders ABorders, TuiPainterButtonState AState,
                      TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                      const std::string& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                      const TuiPainterBackgroundEvent& AOnDrawBackground = {}) override;
    void DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors ANeighbors,
                         TuiBorders ABorders) override;
    void DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                       TuiPainterButtonState AState) override;
    // Gets the same kind of rectangle and state as DrawHeaderControlSectionFrame but no borders,
    // so frame and content can be painted in separate calls.
    void DrawHeaderControlSectionContent(TuiCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                         TuiPainterButtonState AState, TAlignment AHorz,
                                         TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                                         const std::string& AText, TFont* AFont, TColor ATextColor,
                                         TColor ABkColor) override;
    void DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    void DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    // Turns the neighbours into a border set of the type DrawHeaderFrame accepts as ABorders.
    TuiBorders HeaderBorderSides(TuiNeighbors ANeighbors) override;
    int HeaderBorderWidth() override;
    TSize SortingMarkExtent() override;
    // The barred mark has its own size; use this with DrawBarredSortingMark and SortingMarkExtent
    // with DrawSortingMark.
    TSize BarredSortingMarkSize() override;
    void DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawFooterBorderWithSeparator(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders) override;
    void DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R) override;
    int AreaFlag1() override;
    TuiBorders ItemBorderSides() override;
    int FooterBorderWidth() override;
    int FooterCellBorderWidth() override;
    int FooterCellSpacing() override;
    // AActive is separate from AState, so a button can be active in any mouse state.
    void DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                               bool AActive) override;
    TSize FilterClearButtonSize() override;
    void DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders ABorders,
                      bool AVertical) override;
    void DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders, bool AVertical) override;
    int TabBorderWidth(bool AVertical) override;
    void DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R, TuiScrollBarPart APart,
                              TuiPainterButtonState AState) override;
    void DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R, const TuiViewParams& AParams,
                            bool AHorizontal) override;
    // AIgnored has to stay in the parameter list, because without it the signature would no longer
    // override the base method.
    void DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled, int AIgnored,
                            TuiBorders ABorders) override;
    void DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    TColor RadioButtonFillColor(TuiPainterButtonState AState) override;
    void DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // Receives finished polylines instead of a rectangle, so the caller settles the shape of the
    // thumb.
    void DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight, const TuiPolyline& ADark,
                                const TuiPolyline& AShadow) override;
    void DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawPreviewBackground(TuiCanvas* ACanvas, const TRect& R) override;
    TColor SplitterOuterColor(bool AHighlighted) override;
    TSize SplitterGripSize(bool AHorizontal) override;
    void DrawGlyphButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                         TColor AFrameColor) override;
    void DrawGlyphButtonFrame(TuiCanvas* ACanvas, const TRect& R, bool ASelected) override;
    bool IsGlyphButtonHotTrack() override;
    int GlyphButtonBorderSize() override;
    void DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R, bool ABordered) override;
    void DrawDropDownListGutter(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int AIgnored = 0) override;
    void DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
    TColor DropDownListItemTextColor(bool ASelected) override;
    int BreadcrumbEditSeparatorWidth() override;
    TRect BreadcrumbEditButtonContentMargins(bool AFirst, bool ALast) override;
    // AState is a plain int here and in the area separator, not the TuiPainterButtonState of the
    // button calls; the two kinds of value must not be mixed.
    void DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                  int AState) override;
    void DrawBreadcrumbEditButtonAreaSeparator(TuiCanvas* ACanvas, const TRect& R, int AState) override;
    // AFirst and ALast are independent flags, so a lone button can be passed with both set.
    void DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                  bool AFirst, bool ALast) override;
    void DrawBreadcrumbEditDropDownButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                          bool APressed) override;
    TSize EdgeSize(int AKind) override;
    // Both colours come back through the references, so the caller has to supply two TColor
    // variables.
    void EdgeColors(TColor& AOuter, TColor& AInner) override;

    // Operations this look adds to the interface.
    virtual TColor FilterButtonFrameColor(TuiPainterButtonState AState);
    // Starts a new virtual function, so it is not callable through a pointer to
    // TuiCustomLookAndFeelPainter. A derived class should mark its version override, so that a
    // changed signature is caught when compiling.
    virtual void DrawBreadcrumbEditButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                               TuiPainterButtonState AState, TuiBorders ABorders);
    virtual TColor TabFrameColor();
    virtual TColor TabSelectedFrameColor();
    virtual TColor HighlightBorderColor();
};
