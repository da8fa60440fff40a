// TuiCustomLookAndFeelPainter: all our controls draw through this. There is a single stateless
// instance per look ("Flat", "Standard", "UltraFlat", ...), and a control gives it everything per call:
// canvas, rectangles, state, colours. The base implements every operation (split by family across
// PainterContent, PainterHeaders, PainterScrollBars and PainterControls); each look only changes
// frames, sizes and colours.
//
// Numbering used throughout: button states as in LookAndFeelPainterBase.h; arrow directions up, down,
// left, right from 0; check states unchecked, checked, grayed from 0. clNone means "skip" and clDefault
// "whatever this part normally uses".
#pragma once

#include "platform/vcl/Graphics.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/DensityPicture.h"
#include "ui/painters/lookandfeel/PainterLookAndFeelTypes.h"
#include "ui/painters/lookandfeel/PainterTypes.h"

#include <functional>
#include <memory>
#include <string>

// Forward declarations are enough because this header uses these types through pointers and
// templates. Code that dereferences them, or destroys a unique_ptr to TovSkinDetails, must include
// their full definitions.
class TControl;
class TCustomImageList;
class TFont;
class TovSkinDetails;
class TovSmartImage;

// Paints a background itself and answers True, or answers False to leave it to the painter.
using TuiPainterBackgroundEvent = std::function<bool(TuiCanvas*, const TRect&)>;

// A point of a line in the edge polylines of track-bar thumbs.
using TuiPolyline = std::vector<TPoint>;

// The virtual methods here have base versions, so a look overrides just what differs. A size
// method and the drawing method it describes should be overridden as a pair: in Flat,
// BorderThickness returns 1 because DrawBorderFrame paints one pixel. Default arguments are taken
// from the static type of the pointer, so overrides should repeat the defaults given here. Adding
// or reordering virtual methods changes the class layout, so everything that derives from this
// class or calls it has to be rebuilt.
class TuiCustomLookAndFeelPainter : public TuiLookAndFeelPainterBase {
public:
    // Declared without a body because constructing the members needs the complete types behind the
    // forward declarations.
    TuiCustomLookAndFeelPainter();
    // The body has to be where TovSkinDetails is complete, since the unique_ptr in FDetails
    // deletes it there. Defining it inline here would break that.
    ~TuiCustomLookAndFeelPainter() override;
    // A painter owns its details through a unique_ptr and is shared by pointer or reference, so
    // copying is ruled out explicitly.
    TuiCustomLookAndFeelPainter(const TuiCustomLookAndFeelPainter&) = delete;
    TuiCustomLookAndFeelPainter& operator=(const TuiCustomLookAndFeelPainter&) = delete;

    // ---- 1. Identity and details
    virtual std::unique_ptr<TovSkinDetails> CreatePainterDetails();
    // Returns a plain pointer, which hands over no ownership, whereas CreatePainterDetails returns
    // a unique_ptr that the receiver becomes responsible for.
    virtual TovSkinDetails* GetDetails();
    virtual TColor DefaultAccentTextColor();
    // DrawAreaBackground and DrawFilterPanelBackground take the same arguments but are separate
    // virtual methods; the compiler will not notice if one is called or overridden in place of
    // another.
    virtual void DrawBackgroundArea(TuiCanvas* ACanvas, const TRect& R, bool ATransparent, TColor AColor,
                                    TBitmap* ABitmap);
    // Flat's filter button passes its whole rectangle, bevel included, as R, so an override has to
    // place the arrow within it by itself. The colour arrives ready chosen: clBlue for an active
    // filter, clBtnText otherwise.
    virtual void DrawButtonDropArrow(TuiCanvas* ACanvas, const TRect& R, TColor AColor);
    // ABounds and ATextArea are separate, so the text can be placed apart from the area being
    // painted. AOnDrawBackground has no default here; a caller without a handler passes an empty
    // one. Calling an empty std::function throws std::bad_function_call, so code that receives one
    // must test it first.
    virtual void DrawContentArea(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea, int AState,
                                 TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                 bool AEndEllipsis, const std::string& AText, TFont* AFont, TColor ATextColor,
                                 TColor ABkColor, const TuiPainterBackgroundEvent& AOnDrawBackground,
                                 bool AIsFooter = false);
    // DrawFilterGlyphButton has the same signature, so a mix-up between the two compiles without
    // complaint.
    virtual void DrawFilterGlyph(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                 bool AActive);
    virtual void DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                               bool AIsNext, TuiPainterButtonState AState);
    // Returns a new rectangle and leaves R as it was; the same goes for FooterCellTextBounds.
    virtual TRect FooterCellContentBounds(const TRect& R);
    virtual TRect FooterCellTextBounds(const TRect& R);
    virtual TColor FilterGlyphColor(TuiPainterButtonState AState, bool AActive);
    virtual TRect SeparatorBandBounds(const TRect& R, int AWidth, bool AVertical);
    // The result travels by two routes: the bool answers the question and AData is a reference the
    // method can write. Callers should check the bool before using the pointer.
    virtual bool QueryPainterData(void*& AData);
    // Fills a plain pointer, so nothing in the signature passes ownership of the details to the
    // caller.
    virtual bool QueryPainterDetails(TovSkinDetails*& ADetails);
    virtual bool IsBuiltInPainter();
    // Implements a method of TuiLookAndFeelPainterBase; Flat answers "Flat" here and lfsFlat from
    // LookAndFeelStyle, and a new look should override both so that they agree.
    std::string PainterStyleName() override;
    TuiLookAndFeelStyle LookAndFeelStyle() override;
    virtual bool RedrawsOnResize();

    // ---- 2. Default colours
    virtual TColor DefaultContentBackColor();
    virtual TColor DefaultContentEvenBackColor();
    virtual TColor DefaultContentOddBackColor();
    virtual TColor DefaultContentForeColor();
    virtual TColor DefaultEditorBackgroundColor(bool AReadOnly);
    // Takes an int where DefaultEditorBackgroundColor takes a bool. A bool converts to int
    // silently, so passing true here compiles and selects kind 1.
    virtual TColor DefaultEditorBackgroundColorByKind(int AKind);
    virtual TColor DefaultEditorTextColor(bool AReadOnly);
    // The same trap as with the background pair: a read-only flag passed here is taken as a kind
    // number.
    virtual TColor DefaultEditorTextColorByKind(int AKind);
    virtual TColor DefaultShadowColor1();
    virtual TColor DefaultLightColor1();
    virtual TColor DefaultButtonTextColor1();
    // Colours that share a name and differ by number are separate virtual methods, so a look can
    // change one without overriding the others. The numbers do not follow the order of
    // declaration: DefaultBlackColor2 stands before DefaultBlackColor1.
    virtual TColor DefaultFaceColor1();
    virtual TColor DefaultButtonTextColor2();
    virtual TColor DefaultFaceColor2();
    virtual TColor DefaultShadowColor2();
    virtual TColor DefaultShadowColor3();
    virtual TColor DefaultFaceColor3();
    virtual TColor DefaultFaceColor4();
    virtual TColor DefaultButtonTextColor3();
    virtual TColor DefaultShadowColor4();
    virtual TColor DefaultFaceColor5();
    virtual TColor DefaultFaceColor6();
    virtual TColor DefaultButtonTextColor4();
    virtual TColor DefaultBlueColor1();
    virtual TColor DefaultFaceColor7();
    virtual TColor DefaultButtonTextColor5();
    virtual TColor DefaultBlueColor2();
    virtual TColor DefaultShadowColor5();
    // Unlike its neighbours, this one overrides a method of TuiLookAndFeelPainterBase, so its
    // signature is tied to that class.
    TColor DefaultSizeGripAreaColor() override;
    virtual TColor DefaultShadowColor6();
    virtual TColor DefaultShadowColor7();
    virtual TColor DefaultBlackColor2();
    virtual TColor DefaultFaceColor8();
    virtual TColor DefaultUnsetColor1();
    virtual TColor DefaultFaceColor9();
    virtual TColor DefaultButtonTextColor6();
    virtual TColor DefaultBlackColor1();
    virtual TColor DefaultEditorOrContentColor();
    // Flat fills the header panel with this colour before drawing the clBtnFace line at the
    // bottom, so an override in a look derived from Flat changes that panel too.
    virtual TColor DefaultFaceColor10();
    virtual TColor DefaultAccentOrButtonTextColor(bool AAccent);
    virtual TColor DefaultRedColor();
    virtual TColor DefaultGrayTextColor();
    virtual TColor DefaultHighlightColor1();
    virtual TColor DefaultHighlightTextColor1();
    virtual TColor DefaultShadowColor8();
    virtual TColor DefaultWindowColor1();
    virtual TColor DefaultWindowTextColor1();
    virtual TColor DefaultMaroonColor();
    virtual TColor DefaultNavyColor1();
    virtual TColor DefaultWindowColor2();
    virtual TColor DefaultSplitterBorderColor();
    virtual TColor DefaultUnsetColor2();
    virtual TColor DefaultFaceColor11();
    // Takes a plain int, so neither the signature nor the compiler limits the index.
    virtual TColor DefaultColorByIndex(int AIndex);
    virtual TColor DefaultFaceColor12();
    virtual TColor DefaultWindowTextColor2();
    virtual TColor DefaultFaceColor13();
    virtual TColor DefaultButtonTextColor7();
    virtual TColor DefaultPaleYellowColor();
    virtual TColor DefaultHighlightTextColor3();
    virtual TColor DefaultWindowTextColor3();
    virtual TColor DefaultUnsetColor3();
    virtual TColor DefaultHighlightColor2();
    virtual TColor DefaultHighlightTextColor2();
    virtual TColor DefaultFaceColor14();
    virtual TColor DefaultFaceColor15();
    virtual TColor DefaultButtonTextColor8();
    virtual TColor DefaultWindowColor3();
    virtual TColor DefaultFaceColor16();
    virtual TColor DefaultWhiteColor1();
    virtual TColor DefaultBlackColor3();
    virtual TColor DefaultFaceColor17();
    virtual TColor DefaultButtonTextColor9();
    virtual TColor DefaultWhiteColor2();
    virtual TColor DefaultBlackColor4();
    virtual TColor DefaultBlackColor5();
    virtual TColor DefaultBlackColor6();
    virtual TColor DefaultLightGrayColor();
    virtual TColor DefaultWhiteColor3();
    virtual TColor DefaultShadowColor9();
    virtual TColor DefaultSkyBlueColor();
    virtual TColor DefaultNavyColor2();
    virtual TColor DefaultShadowColor10();
    virtual TColor DefaultShadowColor11();
    // Adds a tab index to what DefaultTabTextColor takes; the two are independent virtual methods
    // with different names, not overloads.
    virtual TColor DefaultTabTextColorAt(int AIndex, TuiPainterButtonState AState);
    virtual TColor DefaultContentColor2();
    virtual TColor DefaultTabTextColor(TuiPainterButtonState AState);
    virtual TColor DefaultHighlightOrShadowColor(bool AHighlight);
    virtual TColor DefaultHighlightOrButtonTextColor(bool AHighlight);

    // ---- 3. Arrows, borders and separators
    virtual void DrawArrowShape(TuiCanvas* ACanvas, const TRect& R, TuiPainterArrowDirection ADirection,
                                TColor AColor);
    // State comes before direction here, while DrawScrollArrowButton takes the direction first.
    virtual void DrawArrowButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                 TuiPainterArrowDirection ADirection, bool ABordered = true);
    virtual void DrawArrowFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual void DrawDoubleChevron(TuiCanvas* ACanvas, const TRect& R, TColor AColor, int ALineWidth = 1);
    // Flat passes a rectangle already reduced by the button border, so an implementation should
    // not take the border off a second time. For a button of (0,0,17,17), R arrives as
    // (1,1,16,16).
    virtual void DrawArrowGlyph(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                TuiPainterArrowDirection ADirection);
    // Layout code takes this width off each side, so it has to equal what DrawBorderFrame paints.
    int BorderThickness() override;
    // Flat returns 2 here although its borders are 1 wide, so the two thicknesses are not
    // interchangeable.
    virtual int SeparatorThickness();
    void DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) override;
    // The caller supplies style, width, colour and sides in one call, unlike DrawBorderFrame,
    // where the look decides them.
    virtual void DrawContainerBorder(TuiCanvas* ACanvas, const TRect& R, TuiContainerBorderStyle AStyle,
                                     int AWidth, TColor AColor, TuiBorders ABorders);
    virtual void DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool AVertical);

    // ---- 4. Buttons
    virtual int ButtonBorderThickness(TuiPainterButtonState AState);
    // A virtual lookup by state: an override should give an answer for hot and disabled as well as
    // normal and pressed.
    virtual TColor ButtonFaceColor(TuiPainterButtonState AState);
    // ADefaultColor has to be passed here, while ButtonSignColor and ButtonCaptionColor fall back
    // to clDefault.
    virtual TColor ButtonSubTextColor(TuiPainterButtonState AState, TColor ADefaultColor);
    virtual TRect ButtonFocusBounds(TuiCanvas* ACanvas, const TRect& R);
    virtual TColor ButtonSignColor(TuiPainterButtonState AState, TColor ADefaultColor = clDefault);
    virtual int ButtonTextIndent();
    // In Flat this is 1, the distance a caption is offset while the button is pressed, to go with
    // the change from raised to sunken frame.
    virtual int PressedButtonTextShift();
    virtual TuiPainterButtonState ButtonGlyphState(TuiPainterButtonState AState);
    // The options are positional, so reaching AWordWrap or AIsToolButton means spelling out
    // ADrawBorder and both colours. Flat uses it with an empty caption for the expand box, the
    // scroll-bar buttons and the thumb, so an empty ACaption is an ordinary case and must still
    // draw face and frame.
    virtual void DrawButton(TuiCanvas* ACanvas, const TRect& R, const std::string& ACaption,
                            TuiPainterButtonState AState, bool ADrawBorder = true, TColor AColor = clDefault,
                            TColor ATextColor = clDefault, bool AWordWrap = false,
                            bool AIsToolButton = false);
    virtual TColor ButtonCaptionColor(TuiPainterButtonState AState, TColor ADefaultColor = clDefault);
    virtual void DrawPlainButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                 TColor AColor = clDefault);
    virtual void DrawCommandLinkGlyph(TuiCanvas* ACanvas, const TPoint& AOrigin,
                                      TuiPainterButtonState AState);
    virtual TSize CommandLinkGlyphSize();
    virtual TRect CommandLinkMargins();
    // Its widths by state must match ButtonBorderThickness. Flat paints two rings for ovbsDefault,
    // black and then the bevel, and one ring for the other states.
    virtual void DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    // Flat's version removes R from the clip region after drawing. A caller that has to paint
    // there again must save the clip region first and restore it afterwards.
    virtual void DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor = clDefault);
    virtual void DrawRotatedGroupExpandButton(TuiCanvas* ACanvas, const TRect& R,
                                              TuiPainterButtonState AState, bool AExpanded,
                                              TuiRotationAngle ARotation);
    virtual bool IsExpandButtonDrawnFirst();
    virtual void DrawGroupExpander(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                   TuiPainterButtonState AState);
    // The frame colour is required while the fill may be left at clDefault, the reverse of
    // DrawExpandBox, which takes no frame colour.
    virtual void DrawSmallExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AFrameColor,
                                    TColor AFillColor = clDefault);
    virtual int TouchExpandBoxSize();
    // Flat returns 11, which leaves 9 pixels inside its one-pixel border. An odd inner size has a
    // middle pixel, so a plus or minus sign can sit exactly in the centre.
    virtual int ExpandBoxSize();
    virtual int GroupExpandButtonExtent();
    // Flat answers false, and its scroll bar accordingly treats ovbsHot as ovbsNormal. An override
    // that answers true should also make the hot state visible when drawing.
    bool ButtonHotTracks() override;
    virtual bool GroupExpandButtonHitTest(const TRect& R, const TPoint& P);
    virtual int SmallExpandBoxSize();

    // ---- 5. Headers and sorting marks
    virtual void DrawHeader(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea,
                            TuiNeighbors ANeighbors, TuiBorders ABorders, TuiPainterButtonState AState,
                            TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                            const std::string& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                            const TuiPainterBackgroundEvent& AOnDrawBackground = {}, bool AIsLast = false,
                            bool AIsGroup = false);
    // Takes the arguments of DrawHeader without the final AIsLast and AIsGroup flags, so that
    // information cannot be passed through this call.
    virtual void DrawHeaderEx(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea,
                              TuiNeighbors ANeighbors, TuiBorders ABorders, TuiPainterButtonState AState,
                              TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                              const std::string& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                              const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    // ANeighbors and ABorders arrive separately, and an implementation may use either; Flat looks
    // at ABorders alone.
    virtual void DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors ANeighbors,
                                 TuiBorders ABorders);
    virtual void InvertHeaderArea(TuiCanvas* ACanvas, const TRect& R);
    // Header control sections have no neighbours argument: the sides to draw come in ABorders, and
    // the integer before it is ignored.
    virtual void DrawHeaderControlSection(TuiCanvas* ACanvas, const TRect& ABounds,
                                          const TRect& ATextAreaBounds, int AIgnored, TuiBorders ABorders,
                                          TuiPainterButtonState AState, TAlignment AHorz,
                                          TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                                          const std::string& AText, TFont* AFont, TColor ATextColor,
                                          TColor ABkColor);
    // Needs the state because a section can look pressed; in Flat the pressed frame is sunken and
    // other states are raised.
    virtual void DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                               TuiPainterButtonState AState);
    // Covers the content and takes no ABorders, since the frame has its own method,
    // DrawHeaderControlSectionFrame.
    virtual void DrawHeaderControlSectionContent(TuiCanvas* ACanvas, const TRect& R,
                                                 const TRect& ATextAreaBounds, TuiPainterButtonState AState,
                                                 TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                                 bool AEndEllipsis, const std::string& AText, TFont* AFont,
                                                 TColor ATextColor, TColor ABkColor);
    // Takes a single rectangle and no background colour, so it has nothing to fill with and works
    // on whatever has been painted before.
    virtual void DrawHeaderControlSectionText(TuiCanvas* ACanvas, const TRect& R,
                                              TuiPainterButtonState AState, TAlignment AHorz,
                                              TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                                              const std::string& AText, TFont* AFont, TColor ATextColor);
    virtual void DrawInsetBar(TuiCanvas* ACanvas, const TRect& R, int AMarginWidth, TColor AColor,
                              const TuiViewParams& AParams);
    // Flat hands this to DrawSortingTriangle with shadow as the dark colour and highlight as the
    // light one. Its size is given by SortingMarkExtent, which should be overridden along with it.
    virtual void DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending);
    // Measured by BarredSortingMarkSize, not SortingMarkExtent; in Flat the two differ by one row,
    // 8 by 8 against 8 by 7.
    virtual void DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending);
    // Turns neighbours into the TuiBorders type that DrawHeaderFrame and DrawHeader expect for
    // their edges.
    virtual TuiBorders HeaderBorderSides(TuiNeighbors ANeighbors);
    // Flat's header bevel is one pixel wide and this returns 1; a wider frame without a change
    // here would run into the content.
    virtual int HeaderBorderWidth();
    virtual TRect HeaderCellBoundsByNeighbors(const TRect& R, TuiNeighbors ANeighbors, TuiBorders ABorders);
    virtual TRect HeaderContentBounds(const TRect& R, TuiBorders ABorders);
    virtual bool HeaderFlag1();
    virtual int HeaderHeight(int AFontHeight);
    // May vary by state, as may the two rectangle methods below it, so all three should be asked
    // with the same AState.
    virtual int HeaderControlSectionBorderWidth(TuiPainterButtonState AState);
    virtual TRect HeaderControlSectionTextBounds(const TRect& R, TuiPainterButtonState AState);
    virtual TRect HeaderControlSectionContentBounds(const TRect& R, TuiPainterButtonState AState);
    // Measuring text needs a canvas and the font, so this cannot be worked out from the text alone
    // as HeaderHeight is from a font height.
    virtual int HeaderWidth(TuiCanvas* ACanvas, TuiBorders ABorders, const std::string& AText, TFont* AFont);
    virtual bool HeaderFlag2();
    virtual TSize SortingMarkAreaSize();
    virtual TSize SortingMarkExtent();
    virtual TSize BarredSortingMarkSize();
    virtual void DrawAreaBackground(TuiCanvas* ACanvas, const TRect& R, bool ATransparent, TColor AColor,
                                    TBitmap* ABitmap);
    virtual int AreaFlag1();
    virtual TColor SchemeBackgroundColor(bool AWindow);
    virtual TColor SchemeColor1();
    virtual TColor SchemeColor2();
    virtual bool HeaderFlag1Alias();
    virtual TColor DefaultShadowColor12();
    virtual TColor DefaultFaceColor18();
    // The final flag is ignored, so passing true changes nothing.
    virtual void DrawMenuItemBackground(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                        bool AIgnored = false);
    virtual void DrawTabItemBackground(TuiCanvas* ACanvas, const TRect& R, int AIgnored, bool AIgnoredFlag,
                                       TuiPainterButtonState AState);
    // Frame and background of a tab item are separate calls. The background fills, so it should be
    // drawn first or it would cover the frame.
    virtual void DrawTabItemFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                  TuiBorders ABorders);
    virtual void DrawFramedFaceItem(TuiCanvas* ACanvas, const TRect& R, int AIgnored,
                                    TuiPainterButtonState AState, TuiBorders ABorders);
    virtual void DrawExpandChevronButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                         bool AExpanded);
    virtual TRect ItemContentMargins1();
    virtual TRect ItemContentMargins2();
    virtual int AreaMetric1();
    virtual int AreaMetric2();
    virtual TuiBorders ItemBorderSides();

    // ---- 6. Footers
    virtual int FooterBorderWidth();
    // Describes the frame from DrawFooterCellFrame, while FooterBorderWidth describes the one from
    // DrawFooterFrame. Flat returns 1 for both, but a look may let them differ.
    virtual int FooterCellBorderWidth();
    virtual int FooterCellSpacing();
    virtual bool IsFooterCellDrawnFirst();
    virtual TColor FooterSeparatorColor();
    virtual int FooterSeparatorSize();
    // AOnDrawBackground is empty by default, so an override has to check it before calling it and
    // paint the background itself when it is empty or answers false.
    virtual void DrawFooterCell(TuiCanvas* ACanvas, const TRect& R, TAlignment AHorz,
                                TVerticalAlignment AVert, bool AMultiLine, const std::string& AText,
                                TFont* AFont, TColor ATextColor, TColor ABkColor,
                                const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    virtual void DrawFooterCellContent(TuiCanvas* ACanvas, const TRect& R, TAlignment AHorz,
                                       TVerticalAlignment AVert, bool AMultiLine, const std::string& AText,
                                       TFont* AFont, TColor ATextColor, TColor ABkColor,
                                       const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    // Flat raises the footer as a whole and sinks the individual cells, so the two frame methods
    // are not interchangeable.
    virtual void DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R);
    // Takes the sides to draw, which DrawFooterFrame does not.
    virtual void DrawFooterBorderWithSeparator(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders);
    virtual void DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawFooterBackground(TuiCanvas* ACanvas, const TRect& R, const TuiViewParams& AParams);
    virtual void DrawFooterSeparator(TuiCanvas* ACanvas, const TRect& R);

    // ---- 7. Filter buttons
    virtual void DrawFilterCheckButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                       bool AChecked);
    virtual void DrawFilterClearButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    // Activity is separate from the button state: in Flat the state chooses the bevel and AActive
    // the colour of the arrow, so a pressed button can be active or not.
    virtual void DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                       bool AActive);
    virtual void DrawFilterPanelBackground(TuiCanvas* ACanvas, const TRect& R, bool ATransparent,
                                           TColor AColor, TBitmap* ABitmap);
    virtual void DrawFilterGlyphButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                       bool AActive);
    virtual TSize FilterCheckButtonSize();
    virtual TSize FilterClearButtonSize();
    virtual TSize FilterGlyphButtonSize();
    virtual TSize FilterSmallGlyphSize();

    // ---- 8. Popup panels
    virtual TColor PopupTextColor();
    virtual void DrawPopupBackground(TuiCanvas* ACanvas, const TRect& R);
    // R is passed by reference and can be changed by the call, unlike in DrawPopupBackground.
    // Callers should keep a copy if they need the outer bounds later.
    virtual void DrawPopupFrame(TuiCanvas* ACanvas, TRect& R, TuiPopupBorderStyle AStyle, bool ASizeable);
    // Depends on the border style, so it has to be asked with the style later given to
    // DrawPopupFrame.
    virtual int PopupFrameWidth(TuiPopupBorderStyle AStyle);
    virtual int PopupFrameInnerWidth(TuiPopupBorderStyle AStyle);
    virtual bool PopupFlag1();

    // ---- 9. Screen tips
    virtual TColor ScreenTipGetBorderColor();
    // The colour comes from the caller here, whereas ScreenTipDrawBackground takes none and leaves
    // the choice to the look.
    virtual void ScreenTipDrawBackgroundFill(TuiCanvas* ACanvas, const TRect& R, TColor AColor);
    virtual TColor ScreenTipGetTitleTextColor();
    virtual TColor ScreenTipGetDescriptionTextColor();
    virtual int ScreenTipGetFooterLineSize();
    virtual void ScreenTipDrawBackground(TuiCanvas* ACanvas, const TRect& R);
    virtual void ScreenTipDrawFooterLine(TuiCanvas* ACanvas, const TRect& R);

    // ---- 10. Tabs
    virtual void DrawTab(TuiCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                         TuiPainterButtonState AState, int ASide, bool AFocused, bool AVertical,
                         const std::string& AText);
    // Draws one side per call, so a complete tab takes several calls with different ASide values.
    // Flat trims the ends of the strip according to ABorders, so the same borders should be passed
    // for each side of a tab.
    virtual void DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders ABorders,
                              bool AVertical);
    virtual void DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders, bool AVertical);
    virtual bool HasOwnTabDrawing();
    virtual bool AreTabsHotTracked();
    // Has to match what DrawTabFrame and DrawTabStripFrame paint. Flat returns 1 for both
    // orientations.
    virtual int TabBorderWidth(bool AVertical);

    // ---- 11. Indicators
    virtual void DrawIndicatorCustomizeMark(TuiCanvas* ACanvas, const TRect& R, TColor AColor);
    virtual void DrawIndicatorGlyph(TuiCanvas* ACanvas, const TRect& R, int AKind);
    virtual void DrawIndicatorItem(TuiCanvas* ACanvas, const TRect& R, int AKind, TColor ABkColor,
                                   const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    // Takes the same arguments as DrawIndicatorItem, defaults included, so only the name tells the
    // two apart at a call.
    virtual void DrawIndicatorItemEx(TuiCanvas* ACanvas, const TRect& R, int AKind, TColor ABkColor,
                                     const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    virtual bool IndicatorFlag1();

    // ---- 12. Scroll bars, size grips and close buttons
    int ScrollBarMinimalThumbSize(bool AVertical) override;
    // AHorizontal has the opposite sense to the AVertical flag of ScrollBarMinimalThumbSize, so
    // one orientation flag must be inverted for one of them. It also comes last here but second in
    // DrawScrollBarElement.
    void DrawScrollBarBackground(TuiCanvas* ACanvas, const TRect& R, bool AHorizontal) override;
    // One entry point for all scroll-bar parts, told apart by APart. Flat returns without drawing
    // for an empty R or a disabled thumb, so callers need not filter those cases for that look.
    void DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R, TuiScrollBarPart APart,
                              TuiPainterButtonState AState) override;
    virtual TSize SizeGripExtent();
    virtual void DrawSizeGripCore(TuiCanvas* ACanvas, const TRect& R);
    // Takes the background colour and the corner, which DrawSizeGripCore does not, so the caller
    // decides where the grip points.
    virtual void DrawSizeGripRegion(TuiCanvas* ACanvas, const TRect& R, TColor ABkColor, TuiCorner ACorner);
    virtual TSize ScrollBarSizeGripSize();
    // Direction precedes state here, the other way round from DrawArrowButton and DrawArrowGlyph.
    virtual void DrawScrollArrowButton(TuiCanvas* ACanvas, const TRect& R,
                                       TuiPainterArrowDirection ADirection, TuiPainterButtonState AState);
    virtual TSize SmallCloseButtonExtent();
    virtual void DrawCloseButtonBackground(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual void DrawSmallCloseButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);

    // ---- 13. Navigation buttons and markers
    virtual void CalculateSchedulerNavigationButtonRects(bool AIsNext, bool AArrowOnly,
                                                         const TSize& ATextSize1, const TSize& ATextSize2,
                                                         TRect& ABounds, TRect& ATextRect, TRect& AArrowRect);
    // AArrowFlags and ASideWidth are the same pair that DrawHeaderSideArrows takes, so values for
    // one fit the argument list of the other.
    virtual void DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R, const std::string& AText,
                                     TuiNeighbors ANeighbors, const TuiViewParams& AParams, int AArrowFlags,
                                     int ASideWidth, const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    virtual void DrawContentBorder(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawSchedulerEventProgressBar(TuiCanvas* ACanvas, const TRect& R, const TRect& ABarRect,
                                               const TuiViewParams& AParams, bool ASelected);
    virtual void DrawNotchedMarker(TuiCanvas* ACanvas, const TRect& R, TColor AColor);
    virtual void DrawCaptionCell(TuiCanvas* ACanvas, const TRect& R, TColor ABkColor,
                                 const TuiPainterBackgroundEvent& AOnDrawBackground = {});
    virtual void DrawDiamondMarker(TuiCanvas* ACanvas, const TRect& R);
    // Expects the text and arrow rectangles already worked out;
    // CalculateSchedulerNavigationButtonRects returns rectangles of the same names through
    // reference parameters.
    virtual void DrawSchedulerNavigationButton(TuiCanvas* ACanvas, const TRect& R, bool AIsNext,
                                               TuiPainterButtonState AState, const std::string& AText,
                                               const TRect& ATextRect, const TRect& AArrowRect);
    // The arrow's colour is decided by the caller, not derived from a state as in
    // NavigationButtonTextColor.
    virtual void DrawSchedulerNavButtonArrow(TuiCanvas* ACanvas, const TRect& R, bool AIsNext, TColor AColor);
    virtual void DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    // In Flat, AHorizontal puts the light and dark lines along the top and bottom; otherwise they
    // run along the left and right. AParams describes the fill between them.
    virtual void DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R, const TuiViewParams& AParams,
                                    bool AHorizontal);
    virtual TRect EventProgressMargins();
    virtual TColor NavigationButtonTextColor(bool AIsNext, TuiPainterButtonState AState,
                                             TColor ADefaultColor = clDefault);
    // Borders (left, top, right, bottom), whether there is a text area, and the arrow size.
    virtual void NavigationButtonMetrics(bool AIsNext, TRect& ABorders, bool& AHasTextArea,
                                         TSize& AArrowSize);

    // ---- 14. Edit buttons and containers
    virtual void DrawEditButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual void DrawEditButtonGlyph(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual int EditButtonTextIndent();
    virtual TSize EditButtonExtent();
    virtual TColor EditButtonCaptionColor(TuiPainterButtonState AState);
    virtual TColor ContainerBorderColor();
    virtual int ContainerBorderWidth(TuiContainerBorderStyle AStyle);

    // ---- 15. Clock, zoom and back buttons
    virtual TSize ClockFaceSize();
    virtual void DrawClockFace(TuiCanvas* ACanvas, const TRect& R, double ATime, TColor ABkColor);
    virtual TSize ZoomInButtonSize();
    virtual TSize ZoomOutButtonSize();
    virtual void DrawZoomInButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual void DrawZoomOutButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual TSize BackButtonSize();
    virtual void DrawBackButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);

    // ---- 16. Header panels and glyph buttons
    virtual void DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R);
    virtual void DrawGlyphButtonFrame(TuiCanvas* ACanvas, const TRect& R, bool ASelected);
    // The frame colour has no default, and the selected look of DrawGlyphButtonFrame has to be
    // expressed through AState here.
    virtual void DrawGlyphButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                 TColor AFrameColor);
    // The image list is passed as a pointer with an index, so the painter draws from a list that
    // stays the caller's. The last argument is ignored.
    virtual void DrawGlyphButtonGlyph(TuiCanvas* ACanvas, TCustomImageList* AImages, int AImageIndex,
                                      const TRect& R, bool AEnabled, int AIgnored = 0);
    virtual bool IsGlyphButtonHotTrack();
    virtual int GlyphButtonBorderSize();
    virtual TRect GlyphButtonGlyphMargins();
    virtual TSize GlyphButtonGlyphSize();
    virtual TSize GlyphButtonSpacing();
    virtual TSize GlyphButtonSize();
    virtual void DrawGlyphButtonArea1(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawGlyphButtonArea2(TuiCanvas* ACanvas, const TRect& R);

    // ---- 17. Captions and group boxes
    virtual void DrawCaptionText(TuiCanvas* ACanvas, bool AVertical, bool APlain, const std::string& AText,
                                 const TRect& ATextRect, int AIgnored, const TRect& ABounds, TColor AColor);
    virtual TRect CaptionTextPadding();
    virtual TColor CaptionTextColor();
    virtual TColor CaptionGlowColor(bool AGlow);
    virtual void DrawCaptionArea1(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawCaptionArea2(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawCaptionArea3(TuiCanvas* ACanvas, const TRect& R);
    // Has the same choice of state, expansion and rotation as DrawRotatedGroupExpandButton, but
    // with AExpanded and ARotation following AState in both, so arguments can be passed on
    // unchanged.
    virtual void DrawCaptionExpandButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                         bool AExpanded, TuiRotationAngle ARotation);
    // AEnabled lets a look dim the border, but Flat draws the same etched line either way.
    // ABorders can leave a side open.
    virtual void DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled, int AIgnored,
                                    TuiBorders ABorders);
    virtual TRect GroupBoxBorderWidths(int AIgnored1, int AIgnored2);
    virtual int GroupBoxCaptionGap();
    virtual TColor GroupBoxTextColorByState(bool AEnabled, int AIgnored = 0);
    virtual bool IsGroupBoxCaptionOverBorder();
    virtual bool GroupBoxIsTransparent();

    // ---- 18. Check boxes and radio buttons
    virtual TSize TouchCheckBoxSize();
    virtual int CheckBoxBorderWidth();
    // Takes the check state as well as the button state. Flat's DrawCheckBoxFrame passes
    // cbsChecked for every box, so an override that varies by check state will not see the real
    // one from there.
    virtual TColor CheckBoxFaceColor(TuiPainterButtonState AState, TuiPainterCheckState ACheckState);
    virtual TSize CheckBoxSize();
    // AChecked is a bool, so a grayed box cannot be expressed here; DrawCheck and DrawCheckBox
    // take the full check state.
    virtual void DrawCheckMark(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                               bool AChecked, TColor AColor);
    virtual void DrawCheck(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                           TuiPainterCheckState ACheckState, TColor AMarkColor);
    // Draws the frame without knowing whether the box is checked. Flat uses two pixels on each
    // side, a sunken ring and a face-coloured ring inside it.
    virtual void DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState);
    virtual void DrawCheckButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                 bool AChecked);
    virtual void DrawCheckBox(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                              TuiPainterCheckState ACheckState);
    // Takes a position in X and Y instead of a rectangle, so the size is up to the look. Mind the
    // order of the flags: AEmphasisB comes before the background colour and AEmphasisA after it,
    // and a swap of the two compiles.
    virtual void DrawRadioButton(TuiCanvas* ACanvas, int X, int Y, TuiPainterButtonState AState,
                                 bool AChecked, bool AEmphasisB, TColor ABkColor = clDefault,
                                 bool AEmphasisA = false);
    virtual TColor RadioButtonFillColor(TuiPainterButtonState AState);
    virtual TSize RadioButtonExtent();

    // ---- 19. Frames, areas and track bars
    virtual void DrawSunkenFrame(TuiCanvas* ACanvas, const TRect& R, TColor ADarkColor, TColor ALightColor,
                                 bool AVertical);
    virtual int SunkenFrameWidth();
    // The base forwards to DrawCaptionArea1; the gradient looks fill with the control's parent image
    // (colour 1 clDefault), colour 1, or a vertical gradient from colour 1 to colour 2.
    virtual void DrawAreaFrame1(TuiCanvas* ACanvas, const TRect& R, TControl* AControl = nullptr,
                                TColor AColor1 = clDefault, TColor AColor2 = clDefault);
    virtual void DrawPanelFrame(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawAreaFrame2(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawFaceArea(TuiCanvas* ACanvas, const TRect& R, int AIgnored = 0);
    virtual TRect AreaMargins();
    virtual TColor AreaTextColor();
    // Narrows or moves R in place and returns nothing, so a caller needing the outer track has to
    // copy it first.
    virtual void TrackBarTrackContentBounds(TRect& R, bool AHorizontal, int AKind);
    // The three integers in the middle are ignored, which leaves R, AHorizontal and AColor to
    // determine the result.
    virtual void DrawTrackBarTrack(TuiCanvas* ACanvas, const TRect& R, int AIgnored1, int AIgnored2,
                                   int AIgnored3, bool AHorizontal, TColor AColor);
    // Flat uses two pixels per side, a sunken ring and a face-coloured one, so the coloured part
    // of the track has to start inside them.
    virtual void DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawTrackBarThumb(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                   bool AHorizontal, int AKind, TColor AColor);
    // The edges come as three separate lines so that each can have its own colour. A look may
    // leave one out: Flat draws ALight and AShadow and skips ADark.
    virtual void DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight,
                                        const TuiPolyline& ADark, const TuiPolyline& AShadow);
    // For a thumb with a rectangular outline; DrawTrackBarThumbEdges serves outlines given as
    // polylines.
    virtual void DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R);
    virtual TSize TrackBarThumbSize();
    virtual TColor TrackBarThumbColor();
    virtual int TrackBarFlag1();
    virtual TColor SplitterInnerColor();

    // ---- 20. Splitters and previews
    virtual TColor SplitterOuterColor(bool AHighlighted);
    virtual void DrawSplitterBar(TuiCanvas* ACanvas, const TRect& R, bool AHighlighted, int AIgnored,
                                 bool AHorizontal);
    // Depends on the orientation, so it should be asked with the AHorizontal value that goes to
    // DrawSplitterBar.
    virtual TSize SplitterGripSize(bool AHorizontal);
    virtual TColor DefaultFaceColor19();
    virtual void FillWithFaceColor(TuiCanvas* ACanvas, const TRect& R);
    virtual void FillWithColor(TuiCanvas* ACanvas, const TRect& R, TColor AColor);
    virtual TRect ContentMargins();
    virtual void DrawPreviewBackground(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawPreviewPage(TuiCanvas* ACanvas, const TRect& R, const TRect& APageRect, int AFrameKind,
                                 bool AWithBackground);
    virtual TColor MarkerColorByIndex(int AIndex);
    virtual TColor DefaultFaceColor20();
    virtual void DrawCaptionBox(TuiCanvas* ACanvas, const TRect& R, const std::string& AText, TFont* AFont,
                                TColor AColor);
    virtual TColor DefaultFaceColor21();

    // ---- 21. Breadcrumb edit
    virtual TRect BreadcrumbEditBorderWidths();
    virtual int BreadcrumbEditSeparatorWidth();
    // AFirst and ALast may both be true when there is a single button. DrawBreadcrumbEditButton
    // takes the same flags, and both calls should get the same values.
    virtual TRect BreadcrumbEditButtonContentMargins(bool AFirst, bool ALast);
    virtual int BreadcrumbEditDropDownButtonBaseWidth();
    virtual int BreadcrumbEditDropDownButtonWidth();
    virtual bool BreadcrumbEditFlag1();
    virtual int BreadcrumbEditNodeDelimiterSize();
    virtual TColor BreadcrumbEditArrowColor(TuiPainterButtonState AState);
    virtual TRect BreadcrumbEditNodeTextOffsets();
    virtual TSize BreadcrumbEditProgressChunkSize();
    virtual TRect BreadcrumbEditProgressChunkOffsets();
    // AState is an int here and in DrawBreadcrumbEditButtonAreaSeparator, not a
    // TuiPainterButtonState as in the button methods that follow.
    virtual void DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                          int AState);
    virtual void DrawBreadcrumbEditButtonAreaSeparator(TuiCanvas* ACanvas, const TRect& R, int AState);
    virtual void DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                          bool AFirst, bool ALast);
    // Pressed is passed separately from AState, so the two can disagree and an override has to
    // decide which one counts.
    virtual void DrawBreadcrumbEditDropDownButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState, bool APressed);
    virtual void DrawBreadcrumbEditDropDownArrow(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterButtonState AState, int AIgnored = 0);
    virtual void DrawBreadcrumbEditNode(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                        bool AFlag);
    virtual void DrawBreadcrumbEditScrollButton(TuiCanvas* ACanvas, const TRect& R,
                                                TuiPainterButtonState AState);
    virtual void DrawBreadcrumbEditNodeDelimiterGlyph(TuiCanvas* ACanvas, const TRect& R,
                                                      TuiPainterButtonState AState);
    virtual void DrawBreadcrumbEditScrollArrow(TuiCanvas* ACanvas, const TRect& R,
                                               TuiPainterButtonState AState);
    virtual void DrawBreadcrumbEditProgressChunk(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawBreadcrumbEditProgressFrame(TuiCanvas* ACanvas, const TRect& R);

    // ---- 22. Drop-down lists
    virtual void DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R, bool ABordered);
    virtual void DrawDropDownListGutter(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int AIgnored = 0);
    // Needs the gutter rectangle as well as its own, so that a look can start the line beside the
    // gutter.
    virtual void DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R, const TRect& AGutterRect);
    virtual int DropDownListBorderWidth();
    virtual TRect DropDownListItemImageMargins();
    virtual TColor DropDownListItemTextColor(bool ASelected);
    virtual TRect DropDownListItemTextMargins();
    virtual int DropDownListSeparatorHeight();

    // ---- 23. Small buttons
    virtual TRect SmallButtonGlyphMargins();
    // The size comes back through ASize instead of as a return value, unlike the other size
    // methods of this class.
    virtual void SmallButtonGlyphSize(int AKind, TSize& ASize);
    virtual TRect SmallButtonMargins();
    virtual int SmallButtonCornerRadius();
    virtual TColor SmallButtonGlyphColor();
    virtual TColor SmallButtonTextColor();
    virtual void DrawSmallButtonBackground(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawSmallButton(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState, int AKind,
                                 bool APressed);
    virtual void DrawSmallButtonFrame(TuiCanvas* ACanvas, const TRect& R);

    // ---- 24. Items
    virtual TRect ItemMargins();
    virtual TColor ItemBackgroundColor();
    virtual TColor ItemTextColor();
    virtual TColor ItemDisabledTextColor();
    virtual TColor ItemFrameColor();
    virtual void DrawItemBackground(TuiCanvas* ACanvas, const TRect& R);
    virtual void DrawItemCaption(TuiCanvas* ACanvas, const TRect& R);
    virtual int ItemFlag1();
    // Four flags of the same type in a row: the compiler cannot detect a wrong order, so call
    // sites have to be checked against this declaration.
    virtual void DrawItemHighlightFrame(TuiCanvas* ACanvas, const TRect& R, bool AF1, bool AF2, bool AF3,
                                        bool AF4);
    virtual void DrawItemFrame(TuiCanvas* ACanvas, const TRect& R);
    virtual TColor ItemLightColor();
    // Takes five flags against the four of DrawItemHighlightFrame, so the argument lists cannot be
    // exchanged.
    virtual void DrawItemStateFrame(TuiCanvas* ACanvas, const TRect& R, bool AG1, bool AG2, bool AG3,
                                    bool AG4, bool AG5);

    // ---- 25. Edges
    virtual TSize EdgeSize(int AKind);
    // Delivers both colours through references; they fit the AOuter and AInner arguments of
    // DrawEdgeBox and DrawEdgeLine, in the same order.
    virtual void EdgeColors(TColor& AOuter, TColor& AInner);
    virtual void DrawEdgeBox(TuiCanvas* ACanvas, const TRect& R, TColor AOuter, TColor AInner, bool A3D);
    // Has the same parameter types in the same order as DrawEdgeBox, but the last flag means
    // orientation here and a 3D edge there.
    virtual void DrawEdgeLine(TuiCanvas* ACanvas, const TRect& R, TColor AOuter, TColor AInner,
                              bool AVertical);
    virtual void DrawEdgeByKind(TuiCanvas* ACanvas, const TRect& R, int AKind, int AVariant);

    // ---- Operations of the base class shared by the looks
    // The three points of an arrow in R; with an unknown direction False (no points: draw nothing).
    static bool ComputeArrowPoints(const TRect& R, TuiArrowPoints& APoints, int ADirection,
                                   bool AProportional, int ASize = 0);
    // Works on four rectangles passed by reference, while ABorders is read only. Not being
    // virtual, it cannot be changed by a look: a method of the same name in a derived class would
    // merely hide it, and calls through the base would still come here.
    void ComputePopupPanelClientBounds(TRect& AClientRect, TRect& APanelRect, TRect& AGripRect,
                                       TRect& ACloseButtonRect, TuiCorner ACorner, const TRect& ABorders,
                                       TuiBorders APanelBorders, int APanelHeight, bool AShowCloseButton,
                                       bool AShowGrip);
    // Takes a window handle instead of a canvas, and the hot and pressed flags of the close button
    // separately, where DrawPopupPanel takes a single button state.
    void DrawPopupNCPanel(HWND AWindow, bool ACloseButtonHot, bool ACloseButtonPressed, TuiCorner ACorner,
                          const TRect& ACloseButtonRect, const TRect& AGripRect, TColor ABorderColor);
    // Draws the grip and the close button only on request through the last two flags, yet both
    // rectangles must be supplied in any case.
    void DrawPopupPanel(TuiCanvas* ACanvas, const TRect& APanelRect, const TRect& AGripRect,
                        const TRect& ACloseButtonRect, TuiCorner ACorner,
                        TuiPainterButtonState ACloseButtonState, TuiBorders APanelBorders,
                        TColor ABorderColor, bool ADrawGrip, bool ADrawCloseButton);
    // Not virtual, so the height is the same method for all looks; ComputePopupPanelClientBounds
    // receives its height as an argument.
    int DefaultPopupPanelHeight();
    TovSmartImage* BackButtonImage();
    // Flat calls this after the button face, with the box reduced by its one-pixel border, since
    // drawing the face later would cover the sign.
    void DrawExpandSign(TuiCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor);
    void DrawGroupExpandChevrons(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                 TuiPainterButtonState AState);
    // The dark colour comes first and the light one second; swapping them reverses the apparent
    // lighting of the triangle.
    void DrawSortingTriangle(TuiCanvas* ACanvas, const TRect& R, TColor ADarkColor, TColor ALightColor,
                             bool AAscending);
    // Takes the same arguments as DrawSortingTriangle, so a look can use one pair of colours for
    // both marks, as Flat does with shadow and highlight.
    void DrawBarredSortingTriangle(TuiCanvas* ACanvas, const TRect& R, TColor ADarkColor, TColor ALightColor,
                                   bool AAscending);
    void DrawCloseCross(TuiCanvas* ACanvas, const TRect& R, TColor AColor, TuiPainterButtonState AState);
    void DrawHeaderSideArrows(TuiCanvas* ACanvas, const TRect& R, int AArrowFlags, int ASideWidth,
                              TColor AColor);
    void DrawPinGlyph(TuiCanvas* ACanvas, const TRect& R, TColor AColor, bool AUpright);
    // Static, since the direction follows from orientation and part alone. Flat calls it just for
    // the two line buttons, having left its switch earlier for the thumb.
    static TuiPainterArrowDirection ScrollButtonArrowDirection(bool AHorizontal, TuiScrollBarPart APart);

private:
    // Fills a polygon of three points in one colour.
    static void FillArrow(TuiCanvas* ACanvas, const TuiArrowPoints& APoints, TColor AColor);
    // Owned by the painter and released with it. Starts out null unless the constructor sets it,
    // so code that uses it directly must allow for null.
    std::unique_ptr<TovSkinDetails> FDetails;
    // Held by value, so it lives as long as the painter. Members are destroyed in reverse order of
    // declaration, which means this goes before FDetails.
    TDensityPicture<TovSmartImage> FBackButtonImage;
};
