// TuiWinXPLookAndFeelPainter: style 3, "Native": every part it can is drawn with the system's visual
// styles through the foundation's theme manager (one cached handle per themed class), and each
// operation whose theme class does not open falls back to the Standard look (or to the rule named next
// to it). Controls reach it when their look-and-feel asks for the native style and styles are on; the
// Office11 painter borrows its scroll bars, navigator buttons and group boxes. Where visual styles are
// off, as on this platform, it draws as the Standard painter apart from a few constant metrics.
#pragma once

#include "ui/core/graphics/DensityPicture.h"
#include "ui/core/platform/ThemeManager.h"
#include "ui/painters/lookandfeel/StandardPainter.h"

#include <memory>

// Only pointers and template arguments name this type in the header, so the declaration is enough
// here. Code that reads or draws a glyph has to include the full definition.
class TuiBitmap32;

// The fallback to the Standard look is decided for each operation, not once for the painter, so
// themed and Standard parts can appear side by side when one theme class opens and another does
// not. An operation that measures a part and the one that draws it should therefore take the same
// decision, or the drawing will not fit the space reserved for it. Every override must match the
// base signature exactly, so a parameter can only be added or dropped in both places.
class TuiWinXPLookAndFeelPainter : public TuiStandardLookAndFeelPainter {
public:
    TuiWinXPLookAndFeelPainter();
    // Declared here and defined elsewhere, so the glyph members can be destroyed where TuiBitmap32
    // is a complete type. The constructor is out of line with the same benefit, since it too must
    // be able to destroy members if it throws.
    ~TuiWinXPLookAndFeelPainter() override;

    void DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                       bool AIsNext, TuiPainterButtonState AState) override;
    std::string PainterStyleName() override;
    TuiLookAndFeelStyle LookAndFeelStyle() override;
    bool RedrawsOnResize() override;
    TColor DefaultSplitterBorderColor() override;
    TColor DefaultPaleYellowColor() override;
    TColor DefaultTabTextColorAt(int AIndex, TuiPainterButtonState AState) override;
    TColor DefaultTabTextColor(TuiPainterButtonState AState) override;
    // Default arguments are taken from the static type of the pointer or reference, not from the
    // object. A default here that differs from the base's would make the same call behave
    // differently through a base pointer, so change both together. This holds for all the
    // defaulted parameters below.
    void DrawArrowButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                         TuiPainterArrowDirection ADirection, bool ABordered = true) override;
    void DrawArrowFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    int BorderThickness() override;
    int SeparatorThickness() override;
    void DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool AVertical) override;
    int ButtonBorderThickness(TuiPainterButtonState AState) override;
    TColor ButtonFaceColor(TuiPainterButtonState AState) override;
    TRect ButtonFocusBounds(TuiCanvas* ACanvas, const TRect& R) override;
    // The defaulted clDefault is a marker rather than a colour to paint with. It means the caller
    // named no colour, so it has to be resolved before it reaches the canvas.
    TColor ButtonSignColor(TuiPainterButtonState AState, TColor ADefaultColor = clDefault) override;
    int ButtonTextIndent() override;
    int PressedButtonTextShift() override;
    // Defaults can only be left off from the right, so a call that sets AIsToolButton has to spell
    // out the four defaulted arguments before it, from ADrawBorder to AWordWrap.
    void DrawButton(TuiCanvas* ACanvas, const TRect& R, const std::string& ACaption,
                    TuiPainterButtonState AState, bool ADrawBorder = true, TColor AColor = clDefault,
                    TColor ATextColor = clDefault, bool AWordWrap = false,
                    bool AIsToolButton = false) override;
    TColor ButtonCaptionColor(TuiPainterButtonState AState, TColor ADefaultColor = clDefault) override;
    void DrawPlainButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                         TColor AColor = clDefault) override;
    // Takes a point and no rectangle, so the room the glyph needs has to come from
    // CommandLinkGlyphSize. With an origin of (10, 8) and a size of 20 by 20, for example, the
    // glyph reaches to x 30 and y 28.
    void DrawCommandLinkGlyph(TuiCanvas* ACanvas, const TPoint& AOrigin,
                              TuiPainterButtonState AState) override;
    TSize CommandLinkGlyphSize() override;
    // The TRect carries four separate margins, not an area, so its width and height mean nothing.
    // Margins of 5 on the left and 5 on the right take 10 pixels, yet Right minus Left is 0.
    TRect CommandLinkMargins() override;
    void DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                       TColor AColor = clDefault) override;
    bool IsExpandButtonDrawnFirst() override;
    void DrawGroupExpander(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                           TuiPainterButtonState AState) override;
    void DrawSmallExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AFrameColor,
                            TColor AFillColor = clDefault) override;
    int ExpandBoxSize() override;
    int GroupExpandButtonExtent() override;
    bool ButtonHotTracks() override;
    // R and P must be in the same coordinates. R should be the rectangle given to
    // DrawGroupExpander, so that the area that reacts to the mouse is the one the user sees.
    bool GroupExpandButtonHitTest(const TRect& R, const TPoint& P) override;
    int SmallExpandBoxSize() override;
    // AOnDrawBackground is empty unless the caller supplies one, so it has to be tested before it
    // is called. It is a reference that may be bound to a temporary, which dies when the call
    // ends, so it must not be kept for later. The same goes for the footer cell, indicator and
    // navigator header operations.
    void DrawHeader(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea, TuiNeighbors ANeighbors,
                    TuiBorders ABorders, TuiPainterButtonState AState, TAlignment AHorz,
                    TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis, const std::string& AText,
                    TFont* AFont, TColor ATextColor, TColor ABkColor,
                    const TuiPainterBackgroundEvent& AOnDrawBackground = {}, bool AIsLast = false,
                    bool AIsGroup = false) override;
    void InvertHeaderArea(TuiCanvas* ACanvas, const TRect& R) override;
    // Unlike DrawHeader, this has no neighbours and no background event, so a section cannot hand
    // its background to the caller. AIgnored has to keep its place in the list because the
    // override must match the base.
    void DrawHeaderControlSection(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds,
                                  int AIgnored, TuiBorders ABorders, TuiPainterButtonState AState,
                                  TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                  bool AEndEllipsis, const std::string& AText, TFont* AFont,
                                  TColor ATextColor, TColor ABkColor) override;
    void DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    void DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) override;
    int HeaderBorderWidth() override;
    int HeaderControlSectionBorderWidth(TuiPainterButtonState AState) override;
    // R is left untouched and the content rectangle is returned. Pass the same state here as to
    // HeaderControlSectionBorderWidth and to the drawing, since the border may depend on it.
    TRect HeaderControlSectionContentBounds(const TRect& R, TuiPainterButtonState AState) override;
    bool HeaderFlag2() override;
    TSize SortingMarkExtent() override;
    void DrawMenuItemBackground(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                bool AIgnored = false) override;
    // AIgnored and AFlag are an int and a bool side by side, which convert to each other silently,
    // so swapped arguments still compile.
    void DrawTabItemBackground(TuiCanvas* ACanvas, const TRect& R, int AIgnored, bool AFlag,
                               TuiPainterButtonState AState) override;
    int FooterBorderWidth() override;
    int FooterCellBorderWidth() override;
    int FooterCellSpacing() override;
    bool IsFooterCellDrawnFirst() override;
    void DrawFooterCell(TuiCanvas* ACanvas, const TRect& R, TAlignment AHorz, TVerticalAlignment AVert,
                        bool AMultiLine, const std::string& AText, TFont* AFont, TColor ATextColor,
                        TColor ABkColor, const TuiPainterBackgroundEvent& AOnDrawBackground = {}) override;
    void DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawFilterClearButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                               bool AActive) override;
    TSize FilterCheckButtonSize() override;
    TSize FilterClearButtonSize() override;
    // R is not const, so the caller's rectangle may come back changed. A caller that still needs
    // the outer bounds afterwards should pass a copy.
    void DrawPopupFrame(TuiCanvas* ACanvas, TRect& R, TuiPopupBorderStyle AStyle, bool ASizeable) override;
    int PopupFrameWidth(TuiPopupBorderStyle AStyle) override;
    // Give this the same style as PopupFrameWidth and DrawPopupFrame, because the style is the
    // only thing that tells the measuring calls which frame is meant.
    int PopupFrameInnerWidth(TuiPopupBorderStyle AStyle) override;
    TColor ScreenTipGetBorderColor() override;
    void ScreenTipDrawBackgroundFill(TuiCanvas* ACanvas, const TRect& R, TColor AColor) override;
    TColor ScreenTipGetTitleTextColor() override;
    TColor ScreenTipGetDescriptionTextColor() override;
    // AVertical turns the tab; the int argument is the tab's border set (bit 0 left .. bit 3 bottom).
    void DrawTab(TuiCanvas* ACanvas, const TRect& R, const TRect& ATextRect, TuiPainterButtonState AState,
                 int ABorders, bool AFocused, bool AVertical, const std::string& AText) override;
    // The borders come as a TuiBorders set here, while DrawTab takes them as bits of an int, where
    // left is 1 and bottom is 8, so left and bottom together are 9. Convert between the two forms
    // when passing borders from one to the other.
    void DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders ABorders,
                      bool AVertical) override;
    void DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders, bool AVertical) override;
    bool HasOwnTabDrawing() override;
    bool AreTabsHotTracked() override;
    int TabBorderWidth(bool AVertical) override;
    void DrawIndicatorItem(TuiCanvas* ACanvas, const TRect& R, int AKind, TColor ABkColor,
                           const TuiPainterBackgroundEvent& AOnDrawBackground = {}) override;
    // The flag here is AVertical, but DrawScrollBarElement takes AHorizontal. For one and the same
    // vertical bar, this call gets true and the drawing call gets false, and the compiler cannot
    // catch a mix-up. Tabs, separators and edge lines also use AVertical, while splitters and
    // track bars use AHorizontal.
    int ScrollBarMinimalThumbSize(bool AVertical) override;
    void DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R, TuiScrollBarPart APart,
                              TuiPainterButtonState AState) override;
    TSize SizeGripExtent() override;
    void DrawSizeGripCore(TuiCanvas* ACanvas, const TRect& R) override;
    TSize SmallCloseButtonExtent() override;
    void DrawCloseButtonBackground(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    // AArrowFlags and ASideWidth are neighbouring ints, so exchanging them compiles without a
    // warning and gives a wrong header.
    void DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R, const std::string& AText,
                             TuiNeighbors ANeighbors, const TuiViewParams& AParams, int AArrowFlags,
                             int ASideWidth,
                             const TuiPainterBackgroundEvent& AOnDrawBackground = {}) override;
    // R and ABarRect are separate rectangles of the same type, first the whole and then the bar,
    // so their order matters.
    void DrawSchedulerEventProgressBar(TuiCanvas* ACanvas, const TRect& R, const TRect& ABarRect,
                                       const TuiViewParams& AParams, bool ASelected) override;
    void DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R, const TuiViewParams& AParams,
                            bool AHorizontal) override;
    TRect EventProgressMargins() override;
    TSize ZoomInButtonSize() override;
    TSize ZoomOutButtonSize() override;
    // The magnifier with a plus (or a minus) the themed zoom buttons show, as drawn for the screen's
    // density; null when the program holds none.
    TuiBitmap32* ZoomGlyph(bool AZoomIn);
    void DrawZoomInButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    void DrawZoomOutButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    TSize BackButtonSize() override;
    void DrawBackButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    // As with DrawPopupFrame, R can be altered in place, so copy it first if the original bounds
    // are needed later.
    void DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R) override;
    TSize GlyphButtonSpacing() override;
    TSize GlyphButtonSize() override;
    void DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled, int AIgnored,
                            TuiBorders ABorders) override;
    TColor GroupBoxTextColorByState(bool AEnabled, int AIgnored = 0) override;
    int CheckBoxBorderWidth() override;
    TSize CheckBoxSize() override;
    // The button state and the check state arrive separately, so a box can be hot or pressed
    // whatever its mark shows. DrawCheckBoxFrame takes the button state alone, as the frame does
    // not depend on the mark.
    void DrawCheck(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                   TuiPainterCheckState ACheckState, TColor AMarkColor) override;
    void DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState) override;
    // X and Y give only a position, so the space to reserve comes from RadioButtonExtent.
    // AEmphasisB is required and stands before the colour, while AEmphasisA is optional and comes
    // last, so the two are easily given in the wrong order.
    void DrawRadioButton(TuiCanvas* ACanvas, int X, int Y, TuiPainterButtonState AState, bool AChecked,
                         bool AEmphasisB, TColor ABkColor = clDefault, bool AEmphasisA = false) override;
    TSize RadioButtonExtent() override;
    // AControl is null unless the caller passes one, so it must be tested before use.
    void DrawAreaFrame1(TuiCanvas* ACanvas, const TRect& R, TControl* AControl = nullptr,
                        TColor AColor1 = clDefault, TColor AColor2 = clDefault) override;
    // Nothing is returned, so the content bounds can only come back through R, which goes in as
    // the track's rectangle and is overwritten.
    void TrackBarTrackContentBounds(TRect& R, bool AHorizontal, int AKind) override;
    // Three ints precede the orientation here, whereas in DrawTrackBarThumb it follows the state
    // directly. Argument lists cannot be carried over from one to the other.
    void DrawTrackBarTrack(TuiCanvas* ACanvas, const TRect& R, int AIgnored1, int AIgnored2, int AIgnored3,
                           bool AHorizontal, TColor AColor) override;
    void DrawTrackBarThumb(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState, bool AHorizontal,
                           int AKind, TColor AColor) override;
    void DrawSplitterBar(TuiCanvas* ACanvas, const TRect& R, bool AHighlighted, int AIgnored,
                         bool AHorizontal) override;
    TColor DefaultFaceColor21() override;
    TRect BreadcrumbEditBorderWidths() override;
    // An edit with a single button has that button both first and last, so both flags can be true
    // in one call and neither may be treated as excluding the other.
    TRect BreadcrumbEditButtonContentMargins(bool AFirst, bool ALast) override;
    bool BreadcrumbEditFlag1() override;
    TSize BreadcrumbEditProgressChunkSize() override;
    // Four offsets packed in a TRect, to be read side by side and not as an area. They belong with
    // BreadcrumbEditProgressChunkSize, and a change to either should be checked against what
    // DrawBreadcrumbEditProgressChunk paints.
    TRect BreadcrumbEditProgressChunkOffsets() override;
    // AState is a plain int here and in DrawBreadcrumbEditButtonAreaSeparator, not the
    // TuiPainterButtonState that the edit's buttons and nodes take. It must not be cast and run
    // through PushButtonState, which maps button states only.
    void DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                  int AState) override;
    void DrawBreadcrumbEditButtonAreaSeparator(TuiCanvas* ACanvas, const TRect& R, int AState) override;
    void DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                  bool AFirst, bool ALast) override;
    void DrawBreadcrumbEditDropDownButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                          bool APressed) override;
    void DrawBreadcrumbEditNode(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                bool AFlag) override;
    void DrawBreadcrumbEditScrollButton(TuiCanvas* ACanvas, const TRect& R,
                                        TuiPainterButtonState AState) override;
    void DrawBreadcrumbEditNodeDelimiterGlyph(TuiCanvas* ACanvas, const TRect& R,
                                              TuiPainterButtonState AState) override;
    void DrawBreadcrumbEditScrollArrow(TuiCanvas* ACanvas, const TRect& R,
                                       TuiPainterButtonState AState) override;
    void DrawBreadcrumbEditProgressChunk(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawBreadcrumbEditProgressFrame(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R, bool ABordered) override;
    void DrawDropDownListGutter(TuiCanvas* ACanvas, const TRect& R) override;
    void DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int AIgnored = 0) override;
    void DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
    TColor DropDownListItemTextColor(bool ASelected) override;
    int DropDownListSeparatorHeight() override;
    int SmallButtonCornerRadius() override;
    TSize EdgeSize(int AKind) override;
    void DrawEdgeBox(TuiCanvas* ACanvas, const TRect& R, TColor AOuter, TColor AInner, bool A3D) override;
    void DrawEdgeLine(TuiCanvas* ACanvas, const TRect& R, TColor AOuter, TColor AInner,
                      bool AVertical) override;

    // Operations this look adds to the interface.
    // A "Button" part 1 in the state (nothing for default and disabled) whose sides outside AKeptSides
    // (bit 0 left .. bit 3 bottom) run outside the clip, so only the kept sides show the button's edge.
    virtual void DrawBreadcrumbButtonPart(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                          int AKeptSides);
    // Text of a themed part: aligned, single line or word-wrapped, optional end ellipsis and prefix.
    virtual void DrawThemedText(TuiCanvas* ACanvas, HTHEME ATheme, int APart, int AState, const TRect& R,
                                TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                bool AEndEllipsis, bool AShowPrefix, const std::string& AText, TFont* AFont,
                                TColor ATextColor);

    // The push-button state of a painter button state (default 5, normal 1, hot 2, pressed 3, disabled 4).
    static int PushButtonState(TuiPainterButtonState AState);

private:
    // The tab part drawn as the themed tab drawing describes, turned for vertical tabs.
    void DrawThemedTab(TuiCanvas* ACanvas, const TRect& R, int ATabState, TuiBorders ABorders, bool AVertical,
                       const std::string& AText);
    // ZoomGlyph can return null, so AGlyph must be tested before it is used. AZoomIn is passed as
    // well because without a glyph nothing else tells the plus button from the minus button.
    void DrawZoomButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState, TuiBitmap32* AGlyph,
                        bool AZoomIn);
    // Takes the same pair as DrawZoomButton and has to cope with a null glyph in the same way, so
    // that the size reported suits what is drawn.
    TSize ZoomButtonSize(TuiBitmap32* AGlyph, bool AZoomIn);

    // Kept as members so that the pictures live as long as the painter. ZoomGlyph hands out a bare
    // pointer, which callers must neither delete nor hold on to after the painter is gone.
    TDensityPicture<TuiBitmap32> FZoomInGlyph;
    TDensityPicture<TuiBitmap32> FZoomOutGlyph;
};
