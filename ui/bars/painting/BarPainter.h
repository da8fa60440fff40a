// TovBarPainter: draws everything a bar manager's controls display — toolbars (borders, grips, titles,
// marks, separators), menus (side bands, separators, scroll arrows, tear-off strip), all item controls,
// hints and screen tips. The controls themselves contain no drawing: they fill in draw params and hand
// them to the painter.
//
// Painters are stateless and take everything from their arguments, which lets a single instance serve
// all of a manager's bar controls. Functions follow the order of the operation table; each look
// (Standard, Enhanced, Flat, Office11, themed, skinned) overrides part of them. The base handles
// backgrounds, text and pictures; borders, grips, marks, frames and close buttons are left to the
// looks, so those functions are empty here.
//
// Brushes passed in belong to somebody else (a bar control, the manager, the system); a painter frees only
// what it creates. Rectangles are in the coordinates of the device context or canvas passed in.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"
#include "ui/bars/BarTypes.h"
#include "ui/bars/itemcontrols/ItemControlTypes.h"
#include "ui/core/base/CoreClasses.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include <memory>
#include <string>
#include <vector>

// The classes below are used in this header only through pointers, so declaring them is enough. A
// source file that calls into one of them has to include its header, and so would an inline body
// here that followed such a pointer.
class TBitmap;
class TComponent;
class TCustomImageList;
class TFont;
class TObject;
class TuiCanvas;
class TuiCustomLookAndFeelPainter;
class TuiLookAndFeel;
class TuiLookAndFeelPainterBase;
class TCustomovBarControl;
class TovBarControl;
class TovBarSubMenuControl;
class TovDockControl;
class TovBarItemControl;
// CreateHintViewInfo returns this class in a unique_ptr. The declaration is enough for the
// signature, but code that lets such a pointer run out needs the full definition, since the
// default deleter does not compile for an incomplete type.
class TovBarCustomHintViewInfo;
// A forward declaration says nothing about base classes. An inline function in this header
// therefore cannot pass one kind of draw params where another kind is expected, and a function
// that needs such a conversion belongs in a source file that includes the definitions.
class TovBarItemControlDrawParams;
class TovBarProgressControlDrawParams;
class TovBarStaticLikeControlDrawParams;

// What a glyph is drawn with: its area, the view it belongs to and the states it is drawn in.
struct TovItemGlyphArgs {
    // The default is an empty area at the origin, so a caller has to set at least this field
    // before anything can show. The other defaults describe a small glyph on a horizontal bar in
    // its plain state.
    TRect Area{0, 0, 0, 0};
    TovBarItemViewSize ViewSize = ivsSmall;
    TovBarItemViewStructure ViewStructure;
    TovBarItemPaintType PaintType = iptHorizontal;
    bool GrayScale = false;
    // The state flags are separate bools, so nothing here stops several of them from being true
    // together. Code that picks a single look for the glyph has to test them in a fixed order and
    // keep that order the same wherever the choice is made.
    bool DroppedDown = false;
    bool Pressed = false;
    bool Down = false;
    bool Selected = false;
    // The item shows no glyph: a checked item in a menu gets the check mark instead.
    bool NoGlyph = false;
    bool InMenu = false;
    // A one-pixel border around the glyph when there is room for it.
    bool Border = true;
    bool HasFadeRect = false;
    TRect FadeRect{0, 0, 0, 0};
};

// Placements of a caption relative to the glyph: left, centre, right.
constexpr int ovCaptionLeft = 0;
constexpr int ovCaptionCentre = 1;
constexpr int ovCaptionRight = 2;

// No data members are declared here, and a subclass must not keep anything from one call to the
// next, since calls for different bars can come in turn on the same instance. Many inline defaults
// forward to another virtual function instead of returning a constant. Overriding the target
// therefore changes its forwarders too, while overriding a forwarder leaves the target as it was.
// Check which functions forward to a value before changing it.
class TovBarPainter : public TuiIUnknownObject {
public:
    // ASkinPainter: the look-and-feel's skin painter (none here); the base ignores it.
    explicit TovBarPainter(TuiLookAndFeelPainterBase* ASkinPainter = nullptr);
    ~TovBarPainter() override;

    // ---- Bar control frame and background
    virtual void DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC);
    // The bare base paints nothing here. A look with borders has to override this along with the
    // border metrics, because the metrics reserve the room and this function fills it.
    virtual void DrawBarControlNonClient(TCustomovBarControl* ABarControl, HDC ADC) {}
    virtual void GetBarCaptionRect(TovBar* ABar, const TRect& AWindowRect, TRect& R);
    virtual bool HasCustomBackground() { return false; }
    virtual bool NeedDoubleBuffer() { return false; }
    virtual bool AllowLargeIcons() { return true; }

    // ---- Glyph decorations and arrows
    // R: the glyph area with its border ring when AArgs.Border says it has one.
    virtual void PaintGlyphFrame(TovBarItemControl* AControl, HDC ADC, const TRect& R,
                                 const TovItemGlyphArgs& AArgs) {}
    // The coordinates come as Y first and then X, against the usual order. Both are plain ints, so
    // a call or an override that swaps them still compiles and puts the check in the wrong place.
    virtual void PaintGlyphCheck(TovBarItemControl* AControl, HDC ADC, int AFactor, int Y, int X) {}
    virtual void DrawCheckMark(TovBarItemControl* AControl, HDC ADC, bool AChecked,
                               TovBarItemPaintType APaintType, const TRect& R);
    // The flags run flat, selected, enabled, whereas DrawArrow takes flat, enabled, selected. They
    // are all bools, so arguments copied from one call to the other compile and silently swap the
    // enabled and selected states.
    virtual void DrawDropDownArrow(HDC ADC, const TRect& R, TColor AColor, bool AFlat, bool ASelected,
                                   bool AEnabled, int ADirection);
    // Unlike DrawDropDownArrow, this takes AEnabled before ASelected and has ASize just ahead of
    // ADirection. The last two are both ints, so their order needs the same care as that of the
    // flags.
    virtual void DrawArrow(HDC ADC, const TRect& R, TColor AColor, bool AFlat, bool AEnabled, bool ASelected,
                           int ASize, int ADirection);
    // EditDrawSelectionFrame forwards here, so a look that fills this in also gives its edits a
    // selection frame. A look that wants the frame elsewhere but not on edits has to override
    // both.
    virtual void FrameSelRect(HDC ADC, const TRect& R) {}

    // ---- Text colours and look flags
    virtual TColor GetTextColor(TovBarItemControl* AControl, bool ASelected, bool AFlat);
    // Both colours are results, and they sit between AEnabled and ASelected in the list.
    // SeparatorGetTextColors and GalleryGetTextColors take the same values in another order and
    // forward to this function, so an override here also recolours separators and gallery text
    // unless the look overrides those two.
    virtual void GetTextColors(TovBarItemControl* AControl, bool AEnabled, TColor& ATextColor,
                               TColor& AShadowColor, bool ASelected, bool AFlat);
    // AShadowColor is set together with ATextColor, so an override has to assign both. One left
    // unassigned would keep whatever the caller's variable held before the call.
    virtual void DisabledTextColorPair(TovBarItemControl* AControl, bool ASelected, TColor& ATextColor,
                                       TColor& AShadowColor, bool AFlat);
    virtual TColor GetEnabledTextColor(TovBarItemControl* AControl, bool ASelected, bool AFlat);
    virtual TColor GetItemTextColor(TovBarItemControlDrawParams* ADrawParams);
    virtual bool GetMakeDisabledImagesFaded(TCustomovBarControl* ABarControl);
    virtual bool IsClassicCheckedLook() { return false; }
    virtual bool NonRecentItemsUseMenuBrush() { return false; }
    // The painter draws the pictures item controls fade between (IovBarFadingPainter).
    virtual bool IsFadingAvailable();
    virtual bool IsSelectedWithoutPressShift(TovBarItemControl* AControl) { return false; }
    virtual bool KeepTextColorWhenSelected(TovBarItemControlDrawParams* ADrawParams) { return false; }

    // ---- Hints
    virtual void CalcHintPosition(TCustomovBarControl* ABarControl, const TRect& R, TPoint& P,
                                  const TPoint& ACursorPos, int AHintHeight);
    // A plain hint for the manager at the mouse cursor; the base ignores AScreenTip.
    virtual std::unique_ptr<TovBarCustomHintViewInfo> CreateHintViewInfo(TovBarManager* AManager,
                                                                         const std::string& AHint,
                                                                         const std::string& AShortCut,
                                                                         TComponent* AScreenTip);
    virtual bool GetHintOption() { return true; }

    // ---- Toolbar mark and caption colours
    virtual bool IsBarMarkSmall(TovBarControl* ABarControl, const TRect& R);
    virtual TColor BarCaptionColor(TovBarControl* ABarControl, bool AActive);
    virtual TColor BarCaptionTextColor(TovBarControl* ABarControl);
    virtual TColor BarMarkArrowColor(TovBarControl* ABarControl, int AMarkState);
    virtual void BarDrawSizeGrip(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R);
    virtual void BarDrawMarkArrow(TovBarControl* ABarControl, HDC ADC, const TRect& R);
    virtual void BarDrawMarkChevrons(TovBarControl* ABarControl, HDC ADC, int AOffset, bool ASmall);
    virtual void BarDrawMarkBackground(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R) {}
    virtual void BarDrawMarkElements(TovBarControl* ABarControl, HDC ADC, const TRect& R);
    virtual void BarShiftFloatingCaption(TovBarControl* ABarControl, int& X, TRect& R);
    // A system colour index.
    virtual int MarkElementColor(TovBarControl* ABarControl);

    // ---- Captions in buttons
    virtual void DrawCaption(TovBarItemControlDrawParams* ADrawParams, const TRect& R, UINT AFormat,
                             int AAlignment);
    // AGlyphRect is input and has to be worked out before this call. APlacement is passed by
    // reference like ATextRect, so the caller must go on with the value it holds after the call,
    // not with the one it passed in.
    virtual void CalcButtonTextRect(TovBarItemControlDrawParams* ADrawParams, const TRect& AGlyphRect,
                                    int& APlacement, TRect& ATextRect);
    // At 96 dpi, grown with the screen's density.
    virtual void GetButtonCaptionOffsets(TRect& R) { R = uiGetRectCurrentDPI(TRect{4, 0, 0, 0}); }
    virtual void CalcCaptionRect(TovBarItemControlDrawParams* ADrawParams, TRect& R);
    virtual TovBarGlyphLayout GetGlyphLayout(TovBarItemControlDrawParams* ADrawParams);
    virtual void AdjustButtonContentLeft(TovBarItemControlDrawParams* ADrawParams, int& ALeft);

    // ---- Ellipsis and edit-button arrows
    virtual void DrawEllipsisDot(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual void DrawEllipsis(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual void DrawEditButtonArrow(TovBarItemControlDrawParams* ADrawParams, const TRect& R, TColor AColor,
                                     int ASize);

    // ---- Menu scroll buttons and expand mark
    virtual void SubMenuControlPaintScrollArrowFill(TuiCanvas* ACanvas, const TRect& R, TColor AColor);
    virtual void SubMenuControlDrawScrollArrow(TovBarSubMenuControl* AMenu, TuiCanvas* ACanvas,
                                               const TRect& R, bool ABottom);
    virtual void SubMenuControlDrawScrollButton(TovBarSubMenuControl* AMenu, TuiCanvas* ACanvas,
                                                bool ABottom);
    virtual void SubMenuControlDrawScrollButtonBackground(TovBarSubMenuControl* AMenu, TuiCanvas* ACanvas,
                                                          const TRect& R, bool ABottom);
    virtual void SubMenuControlDrawRecentGroupBorder(TovBarSubMenuControl* AMenu, TuiCanvas* ACanvas,
                                                     const TRect& R, bool ABottom);
    virtual void SubMenuControlGetScrollButtonRect(TovBarSubMenuControl* AMenu, bool ABottom, TRect& R);
    virtual int SubMenuControlScrollBandHeight(TovBarSubMenuControl* AMenu);
    // The division drops the remainder before 1 is taken off, so a band of 14 gives 14 / 3 - 1 =
    // 3. A band of 3 to 5 gives 0 and one below 3 gives -1, so a look with very thin bands needs
    // its own formula.
    virtual int SubMenuControlScrollArrowExtent(int ABandSize) { return ABandSize / 3 - 1; }
    virtual void SubMenuControlPaintMarkGlyph(TovBarSubMenuControl* AMenu, HDC ADC, bool ASelected,
                                              const TRect& R);
    virtual void SubMenuControlDrawMark(TovBarSubMenuControl* AMenu, TuiCanvas* ACanvas, const TRect& R,
                                        bool ASelected);
    virtual void SubMenuControlPaintMarkHighlight(TovBarSubMenuControl* AMenu, HDC ADC, const TRect& R);
    virtual bool SubMenuControlScrollButtonUsesMenuBrush() { return true; }

    // ---- Edit, spin and popup helpers
    virtual void EditGetInnerRect(TovBarItemPaintType APaintType, TRect& R);
    virtual void SpinEditDrawArrow(TovBarItemControlDrawParams* ADrawParams, const TPoint& APosition,
                                   int AButton);
    // A system colour reference, not an RGB value. It follows the user's colour scheme and has to
    // go through ColorToRGB before it is handed to a plain GDI call. The same holds for the other
    // clWindow, clBtn and clGrayText defaults in this class.
    virtual TColor PopupPanelBorderColor() { return clWindowFrame; }
    // The look-and-feel painter of the Standard style, through which shared elements are drawn.
    virtual TuiCustomLookAndFeelPainter* GetLookAndFeelPainter();
    virtual void DrawButtonText(HDC ADC, const TRect& R, bool AOpaque, const std::string& AText, int AShift);
    virtual void DrawDropDownSizeGrip(HDC ADC, const TRect& R);

    // ---- Part layout of item controls
    virtual void ExtraPaneCalcPinButtonParts(TovBarItemControlDrawParams* ADrawParams,
                                             std::vector<TRect>& AParts);
    virtual void ButtonCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts);
    // ColorComboHasCustomColorButton decides by whether part 4 is empty. An override therefore has
    // to leave that part as an empty rectangle when there is no custom-colour button, rather than
    // give it a placeholder size.
    virtual void ColorComboCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                     const TRect& R);
    virtual void ComboCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                const TRect& R);
    virtual void EditCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                               const TRect& ABounds);
    virtual void SpinEditCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                   const TRect& R);
    // The fading options item controls fade with; none (the fader's defaults) here.
    virtual TObject* GetItemFadingOptions() { return nullptr; }

    // ---- Bar metrics
    virtual void BarBorderSizes(TovBar* ABar, TovBarDockingStyle ADockingStyle, TRect& R, bool AWithSizeGrip);
    virtual int AutoAlignToolbarOffset() { return 0; }
    virtual int BarGetExtraIndent() { return 0; }
    virtual int GetIconAreaSize(TCustomovBarControl* ABarControl);
    virtual int GetSubItemArrowIndent(TovBarItemControlDrawParams* ADrawParams);
    virtual int DefaultTextExtent(TuiCanvas* ACanvas);
    // A fixed number of pixels. Unlike GetButtonCaptionOffsets and GetSmallImageSize, the literal
    // metrics in this class do not pass through the density scaling here, so the two kinds must
    // not be assumed to grow together.
    virtual int PopupWindowFrameWidth() { return 2; }

    // ---- Item drawing primitives
    virtual void CalcLargeGlyphRect(TovBarItemControl* AControl, const TSize& AGlyphSize, TRect& R);
    virtual void FillItemBackground(TovBarItemControl* AControl, HDC ADC, bool AUseBrush, HBRUSH ABrush,
                                    const TRect& R);
    virtual void FrameItemBackground(TovBarItemControl* AControl, HDC ADC, bool AUseBrush, HBRUSH ABrush,
                                     const TRect& R);
    virtual void PaintDisabledShadow(TovBarItemControl* AControl, HDC ADC, const TRect& R);
    virtual void DrawItemParentBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                          const TRect& R);
    virtual void DrawItemGlyphRect(TovBarItemControl* AControl, HDC ADC, const TovItemGlyphArgs& AArgs);
    // The picture can be given in two forms, as an index into AImages or as a bitmap in AGlyph.
    // AGlyphRect is where it goes and AGlyphSize how large it is, while AArgs still carries the
    // states and the whole area.
    virtual void DrawItemGlyphImage(TovBarItemControl* AControl, HDC ADC, const TovItemGlyphArgs& AArgs,
                                    const TRect& AGlyphRect, const TSize& AGlyphSize,
                                    TCustomImageList* AImages, int AImageIndex, TBitmap* AGlyph);
    virtual void DrawButtonInMenuBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {}
    // R is a copy, so the function can shift or shrink it while laying out the text without
    // disturbing the caller's rectangle. AEnabled, ASelected, AVertical, AClip and AKeepColor are
    // five bools in a row, so a swapped pair is not caught by the compiler.
    virtual void DrawItemText(TovBarItemControl* AControl, TuiCanvas* ACanvas, const std::string& AText,
                              TRect R, int AAlignment, bool AEnabled, bool ASelected, bool AVertical,
                              bool AClip, bool AKeepColor, UINT AFormat);
    // R is passed by reference, so whatever is left in it reaches the caller. A caller that still
    // needs the full area afterwards has to keep its own copy.
    virtual void PaintLoweredFrame(HDC ADC, TRect& R);
    // Nothing is drawn here and R comes back unchanged, so the contents of the button may use the
    // whole area. An override that draws a frame should take the frame's width off R, or the
    // contents would be laid over the frame.
    virtual void EditButtonDrawFrame(TovBarItemControl* AControl, HDC ADC, bool APressed, bool ASelected,
                                     bool AEnabled, TRect& R) {}
    // The rectangle holds four side distances, not a position: 2 on the left, top and right and 3
    // at the bottom. Treating it as an area would give a width of 2 - 2 = 0. The other offset and
    // border functions fill their rectangles in the same way.
    virtual void ItemCaptionOffsets(TRect& R) { R = TRect{2, 2, 2, 3}; }
    virtual HBRUSH GetItemBackgroundBrush(TovBarItemControl* AControl);
    // With 0 here and in GetDownGlyphOffset, the glyph stays in place when the item is pressed or
    // down. A look that draws sunken buttons returns a shift instead.
    virtual int GetPressedGlyphOffset(TovBarItemControl* AControl) { return 0; }
    virtual int GetDownGlyphOffset(TovBarItemControl* AControl, bool AFlag) { return 0; }
    virtual bool IsGlyphBackgroundTransparent() { return false; }
    // IsArrowFlat and IsDropDownFlat return this value, so a look that turns flat here also gets
    // flat arrows and drop-down parts. To keep those raised, override them separately.
    virtual bool IsFlatStyle() { return false; }
    virtual bool IsFlatTextStyle();
    virtual bool IsButtonTextSelected(TovBarItemControl* AControl) { return false; }
    virtual bool UseGlyphBackgroundBrush(TovBarItemControl* AControl, bool ANoGlyph, bool ADown,
                                         bool APressed, bool ASelected);
    virtual bool UseGlyphShadow() { return false; }
    virtual bool IsGlyphBackgroundFilled(TovBarItemControl* AControl);
    virtual bool AllowTextSelection() { return true; }
    // The lowered border takes no room in the base. A look that overrides PaintLoweredFrame with a
    // wider frame should return a matching width here, so that layout and drawing agree.
    virtual int GetLoweredBorderWidth(TovBarItemControl* AControl) { return 0; }
    virtual int GetMenuCaptionOffset(TovBarItemControlDrawParams* ADrawParams);
    virtual int BarGripOffset() { return 0; }
    virtual int GetFloatingFrameWidth();
    virtual int GetFloatingFrameHeight();
    virtual int BarNoGripIndent() { return 0; }
    // The grip metrics are 0 because the base draws no grip. A look that draws one has to override
    // the metrics and the drawing together, otherwise the grip has no room of its own and falls on
    // the first item.
    virtual int BarGripAreaSize(TovBarControl* ABarControl) { return 0; }
    virtual int BarFingerWidth() { return 3; }
    virtual int GetButtonArrowWidth(TovBarManager* AManager);
    virtual int GetLargeButtonArrowWidth(TovBarManager* AManager);
    virtual int SubMenuSeparatorIndent() { return 0; }

    // ---- Backgrounds and brushes
    virtual void DockControlFillBackground(TovDockControl* ADock, HDC ADC, const TRect& ADestRect,
                                           const TRect& AOrigin, TColor AColor, HBRUSH ABrush);
    virtual bool UsesNativeBackground() { return false; }
    virtual bool BarControlIsFlat(TCustomovBarControl* ABarControl) { return false; }
    virtual bool BarControlHasShadow(TCustomovBarControl* ABarControl);
    virtual bool SubMenuControlHasOwnerLink(TCustomovBarControl* ABarControl);
    virtual HBRUSH BarControlOwnerLinkBrush(TCustomovBarControl* ABarControl);
    virtual int DockControlGetExtraSize() { return 0; }
    virtual void BarDrawDockBackground(TovBarControl* ABarControl, HDC ADC, const TRect& ADestRect,
                                       const TRect& AClipRect);
    virtual void BarDrawBackground(TovBarControl* ABarControl, HDC ADC, const TRect& ADestRect,
                                   const TRect& AClipRect, HBRUSH ABrush);
    virtual void DrawOwnerEdge(TCustomovBarControl* ABarControl, HDC ADC);
    // The brushes of a bar control (null: of no particular bar).
    virtual HBRUSH BarToolbarBrush(TCustomovBarControl* ABarControl);
    // This is the middle of a chain in which BarToolbarBrushAlt calls this function and this
    // function calls BarToolbarBrush. Overriding BarToolbarBrush changes the result of all three,
    // while overriding this one changes itself and BarToolbarBrushAlt but leaves BarToolbarBrush
    // alone. An override of BarToolbarBrush must not call back up the chain, or it would recurse
    // without end.
    virtual HBRUSH BarToolbarBrushEx(TCustomovBarControl* ABarControl) {
        return BarToolbarBrush(ABarControl);
    }
    virtual HBRUSH BarDownedBrush(TCustomovBarControl* ABarControl);
    virtual HBRUSH BarDownedSelBrush(TCustomovBarControl* ABarControl);
    virtual HBRUSH BarSelBrush(TCustomovBarControl* ABarControl);
    // AZeroWidth: the width of "0" in the bar's font.
    virtual int GetComboBoxArrowWidth(TCustomovBarControl* ABarControl, int AZeroWidth) {
        // The width follows the bar's font instead of the screen density. A "0" that is 7 pixels
        // wide gives 2 * 7 - 1 = 13. A width of 0 would give -1, so the font has to be measured
        // before this is called.
        return 2 * AZeroWidth - 1;
    }
    virtual int GetEditTextSize(TCustomovBarControl* ABarControl, int AHeight);
    // Both results are distances, so together they take 4 pixels of the height. An override has to
    // assign both, because the caller's variables need not be initialised.
    virtual void GetItemVerticalOffsets(int& ATop, int& ABottom) {
        ATop = 2;
        ABottom = 2;
    }
    // A bar control was resized; nothing here (skinned looks give the window a rounded region).
    virtual void BarUpdateWindowRegion(HWND AWindow, const TRect& R, bool ARedraw) {}
    // Returning true goes with SubMenuControlGetFrameBrush, which supplies the brush. A look that
    // paints its menu frame in another way turns this off rather than returning a null brush
    // there.
    virtual bool SubMenuControlUsesFrameBrush() { return true; }

    // ---- Toolbars, floating bars, marks, status bars
    virtual bool BarCanQuickCustomize() { return true; }
    // Centres a two-pixel line in the space of a separator. With the size of 6 this is (6 - 2) / 2
    // = 2, which leaves 2 pixels on either side. With an odd size such as 9 the result is 3 and
    // the spare pixel falls after the line.
    virtual int BarSeparatorOffset() { return (BarSeparatorSize() - 2) / 2; }
    // BarSeparatorOffset is worked out from this value, so a look that changes the size keeps its
    // line centred without touching the offset. A size below 2 would have no room for the line.
    virtual int BarSeparatorSize() { return 6; }
    // The border widths of a bar control's frame on each side.
    virtual TRect BarControlBorderRect(TCustomovBarControl* ABarControl);
    virtual int BarBorderWidth() { return 1; }
    // The same 2 pixels are reserved on each side, whatever the bar and the docking style. Looks
    // with a grip or with uneven borders use the two parameters to vary the sides.
    virtual void BarDockedBorderSizes(TovBar* ABar, TovBarDockingStyle ADockingStyle, TRect& R) {
        R = TRect{2, 2, 2, 2};
    }
    // The area is one pixel higher than the caption itself, so a caption of 15 takes 16. Override
    // BarCaptionHeight to change the caption and the area follows. Override this one only to
    // change the gap.
    virtual int BarCaptionAreaHeight() { return BarCaptionHeight() + 1; }
    virtual void BarPaintCaptionBackground(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                           const TRect& R);
    virtual int BarCaptionHeight();
    virtual bool BarIsCaptionBackgroundFilled() { return false; }
    virtual TSize BarCaptionButtonSize();
    virtual void BarFillBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R,
                                   const TRect& AClipRect);
    // ABrush belongs to the caller and must be neither freed nor kept. R is a copy that can be cut
    // down to the line itself, for instance by moving in by BarSeparatorOffset.
    virtual void BarDrawSeparator(TCustomovBarControl* ABarControl, HDC ADC, bool AHorizontal, HBRUSH ABrush,
                                  TRect R);
    virtual void BarDrawCaptionButtonBackground(TovBarControl* ABarControl, HDC ADC, int AState, TRect R);
    virtual void BarDrawCloseButton(TovBarControl* ABarControl, HDC ADC, const TRect& R) {}
    // R comes back as it was, because no border is drawn here. An override that draws one changes
    // R through the reference, so the caller goes on with the area that is left inside the border.
    virtual void BarDrawDockedBarBorder(TovBarControl* ABarControl, HDC ADC, TRect& R) {}
    virtual void BarPaintFloatingFrame(TovBarControl* ABarControl, HDC ADC, const TRect& R) {}
    // ACaptionRect is a copy the function may adjust, while AWindowRect is read-only. The two must
    // be in the same coordinates, those of ADC, for the caption to land on its frame.
    virtual void BarDrawFloatingBarCaption(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                           const TRect& AWindowRect, TRect ACaptionRect);
    virtual void BarDrawCaptionMark(TovBarControl* ABarControl, HDC ADC, const TRect& R);
    virtual void BarDrawMark(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R);
    virtual void BarPaintMDIButton(TovBarControl* ABarControl, HDC ADC, const TRect& R, int AButton,
                                   int AState) {}
    virtual void BarDrawStatusBarSizeGrip(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, TRect R);
    virtual void BarDrawStatusBarBorder(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R);
    virtual int BarFloatingSideIndent() { return 0; }
    // The painted area is the mark's own rectangle until a look overrides this. A look that paints
    // the mark over a larger or smaller area changes only this function and leaves BarGetMarkRect,
    // and whatever else relies on it, as it was.
    virtual void BarGetMarkPaintRect(TovBarControl* ABarControl, TRect& R) { BarGetMarkRect(ABarControl, R); }
    virtual void BarGetMarkRect(TovBarControl* ABarControl, TRect& R);
    virtual void BarRedrawMark(TovBarControl* ABarControl);
    virtual int BarFloatingTopIndent() { return 0; }
    virtual int BarFloatingBottomIndent() { return 0; }
    virtual bool BarUseSystemCloseButton() { return false; }
    virtual bool BarUseSystemCaption() { return false; }
    virtual int BarMarkSize() { return 11; }
    virtual void BarDrawStatusBarBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                            const TRect& R);
    // Left-top and right-bottom corner offsets of a status bar's content.
    virtual void BarStatusBarBorderOffsets(TRect& R) { R = TRect{0, 0, 0, 0}; }
    virtual int BarStatusBarTopBorderHeight() { return 2; }
    virtual TSize BarSizeGripSize();

    // ---- Quick customization entries
    virtual HBRUSH BarToolbarBrushAlt(TCustomovBarControl* ABarControl) {
        // Goes through BarToolbarBrushEx and not straight to BarToolbarBrush, so a look that
        // overrides the middle step is respected here as well.
        return BarToolbarBrushEx(ABarControl);
    }
    // ARight and R are both passed by reference, so the call can change the right limit as well as
    // the check's rectangle. Later calculations have to use the new ARight.
    virtual void QuickCustItemCalcCheckRect(TovBarItemControl* AControl, HDC ADC, bool AChecked, int& ARight,
                                            TRect& R);
    virtual void QuickCustItemDrawSelection(TovBarItemControl* AControl, HDC ADC, bool ASelected,
                                            const TRect& ACheckRect, const TRect& AItemRect) {}
    virtual bool QuickCustUseFlatLook() { return false; }

    // ---- Item metrics
    virtual int GetMenuGlyphAreaWidth(TovBarItemControlDrawParams* ADrawParams);
    virtual void GetTextOffsets(TovBarItemControlDrawParams* ADrawParams, int AIndex, TRect& R) {
        // 3 pixels on the left and right and none above or below, whatever AIndex is. An override
        // that gives the texts different margins has to tell them apart by AIndex.
        R = TRect{3, 0, 3, 0};
    }
    virtual HBRUSH GetDropDownButtonBrush(TovBarItemControl* AControl);
    virtual bool IsDropDownButtonFilled(TovBarItemControlDrawParams* ADrawParams);
    virtual bool IsArrowSelected(TovBarItemControlDrawParams* ADrawParams);
    // Follows IsFlatStyle by default, and IsDropDownFlat does the same. The two are separate so
    // that a look can make one part flat without the other.
    virtual bool IsArrowFlat() { return IsFlatStyle(); }
    virtual bool IsDropDownFlat() { return IsFlatStyle(); }
    // The indent is the total for both sides, not for one. It is added once in GetItemHeight, so 6
    // stands for 3 pixels above the glyph and 3 below when the glyph is centred.
    virtual int GetItemHeightIndent() { return 6; }
    virtual int GetItemWidthIndent() { return 7; }
    // ATextHeight is ignored here, so a glyph of 16 gives 16 + 6 = 22 however tall the text is. A
    // look that must fit large fonts has to override this and take the larger of the two sizes.
    virtual int GetItemHeight(int AGlyphSize, int ATextHeight) { return AGlyphSize + GetItemHeightIndent(); }
    // The width indent is 7 against 6 for the height, so a glyph of 16 gives an item 23 wide and
    // 22 high, not a square one.
    virtual int GetItemWidth(int AGlyphSize, int ATextHeight) { return AGlyphSize + GetItemWidthIndent(); }
    virtual void GetItemSize(int AGlyphSize, int ATextHeight, TSize& ASize);
    virtual int GetLargeButtonHeightIndent() { return 6; }
    virtual int GetLargeButtonWidthIndent() { return 10; }
    virtual TSize GetMarkArrowSize() { return TSize{5, 3}; }
    // The height is passed by reference and stays as it was computed. An override adjusts the
    // value it receives rather than replacing it, or the text and glyph sizes already counted in
    // it would be lost.
    virtual void AdjustMenuItemHeight(int& AHeight) {}
    virtual void AdjustMenuItemWidth(int& AWidth) {}
    virtual void OffsetPressedContent(bool ADown, bool APressed, TRect& R);
    virtual void OffsetPressedRect(bool APressed, TRect& R);

    // ---- Buttons and combos
    virtual void DrawButton(TovBarItemControlDrawParams* ADrawParams, TRect R);
    virtual void DrawButtonCaptionOnly(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual void DrawDropDownButtonArrow(TovBarItemControlDrawParams* ADrawParams, TRect R);
    virtual void DrawDropDownButtonBackground(TovBarItemControlDrawParams* ADrawParams, TRect R,
                                              HBRUSH ABrush);
    virtual void DrawDropDownButton(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual void DrawButtonArrow(TovBarItemControlDrawParams* ADrawParams, TRect R);
    virtual TColor ComboGetArrowColor(TovBarItemControlDrawParams* ADrawParams) { return clBtnText; }
    // Combos share the brush of ordinary drop-down buttons, so changing GetDropDownButtonBrush
    // reaches both. Override this one to give combos a brush of their own.
    virtual HBRUSH ComboGetButtonBrush(TovBarItemControl* AControl) {
        return GetDropDownButtonBrush(AControl);
    }
    virtual int ComboGetButtonIndent() { return 1; }
    // Combo text keeps the margins of plain edits, 2 pixels on each side by default. Overriding
    // EditGetContentOffsets moves the text in both, which keeps combos and edits in a bar aligned.
    virtual void ComboGetTextOffsets(TovBarItemPaintType APaintType, TRect& R) {
        EditGetContentOffsets(APaintType, R);
    }
    virtual void DrawComboDropDownButton(TovBarItemControlDrawParams* ADrawParams, TRect R);
    // The base fills nothing and leaves R alone. R is passed by reference, so an override that
    // draws a frame around the button can hand back the inner area for the arrow.
    virtual void ComboDrawButtonBackground(TovBarItemControlDrawParams* ADrawParams, TRect& R,
                                           HBRUSH ABrush) {}
    virtual int ComboGetButtonFrameSize() { return 2; }
    virtual void DropDownListBoxPaintFrame(HDC ADC, TColor AColor, const TRect& R);

    // ---- Menus
    virtual bool SubMenuControlShowsGlyphBand() { return false; }
    virtual bool SubMenuControlHasRecentSeparator() { return false; }
    virtual int SubMenuControlItemIndent() { return 2; }
    // The division comes first, so the result moves in steps of 3 and heights of 20 to 23 all give
    // 5 * 3 + 1 = 16. Writing it as AHeight * 3 / 4 + 1 would turn 22 into 17 and change the width
    // of existing menus.
    virtual int SubMenuControlSubArrowWidth(int AHeight) { return AHeight / 4 * 3 + 1; }
    virtual int SubMenuControlSeparatorHeight() { return 10; }
    // The border is the drawn line plus the gap inside it, 1 + 1 = 2 by default. Override the two
    // parts rather than the sum, so that code which uses one of them stays in step with the total.
    virtual int SubMenuControlBorderSize() {
        return SubMenuControlBorderWidth() + SubMenuControlBorderIndent();
    }
    virtual int SubMenuControlBorderWidth() { return 1; }
    virtual int SubMenuControlBorderIndent() { return 1; }
    // The results come as height first and then width. Both are int references, so a call with the
    // two swapped compiles and gives an expand button with its sides exchanged.
    virtual void SubMenuControlCalcExpandButtonSize(TuiCanvas* ACanvas, int ATextSize, int& AHeight,
                                                    int& AWidth);
    virtual void SubMenuControlGetContentOffsets(TRect& R);
    // The content offsets of one menu (the looks that leave room for a detach caption ask the menu).
    virtual void SubMenuControlGetMenuContentOffsets(TovBarSubMenuControl* AMenu, TRect& R) {
        // The menu plays no part by default, so every menu of such a look gets the same offsets.
        // Code that knows its menu should call this function and not
        // SubMenuControlGetContentOffsets, or it misses the room some looks leave for a detach
        // caption.
        SubMenuControlGetContentOffsets(R);
    }
    // Adds 3 pixels to the height of the caption, so one of 7 takes 10. Whatever positions the
    // menu's items has to use this total and not the bare caption height.
    virtual int SubMenuControlDetachCaptionHeight(int ACaptionHeight) { return ACaptionHeight + 3; }
    virtual int SubMenuControlGetGlyphAreaWidth(TovBarSubMenuControl* AMenu);
    virtual int SubMenuControlGetContentIndent(TovBarSubMenuControl* AMenu);
    virtual int SubMenuControlGetTextVertOffset() { return 0; }
    virtual int SubMenuControlGetExtraWidth() { return 0; }
    // Half of what is left after 6 pixels are taken off, rounded towards zero. A height of 22
    // gives 8 and one of 17 gives 5. At 7 or 6 the result is 0 and below 5 it turns negative, so
    // the height has to be a real item height.
    virtual int SubMenuControlGetMarkSize(int AHeight) { return (AHeight - 6) / 2; }
    virtual int GetBaseTextSize() { return 19; }
    virtual TRect SubMenuControlItemGlyphRect(const TRect& R, int AIconAreaSize);
    virtual TRect SubMenuControlItemCaptionRect(TovBarSubMenuControl* AMenu, const TRect& R);
    virtual int SubMenuControlItemCaptionIndent(TovBarSubMenuControl* AMenu);
    // R is the result and comes before AItemRect, the item's own rectangle. Both are rectangles,
    // so the two are easy to mix up in a call.
    virtual void SubMenuControlGetBeginGroupRect(TovBarSubMenuControl* AMenu, TovBarItemControl* AControl,
                                                 TRect& R, const TRect& AItemRect);
    virtual void SubMenuControlAdjustDetachCaptionRect(TRect& R);
    virtual void SubMenuControlDrawScrollBand(TovBarSubMenuControl* AMenu, TuiCanvas* ACanvas, const TRect& R,
                                              bool ABottom) {}
    virtual void SubMenuControlDrawBackground(TovBarSubMenuControl* AMenu, HDC ADC, TColor AColor,
                                              HBRUSH ABrush, const TRect& R);
    virtual void SubMenuControlDrawBorder(TovBarSubMenuControl* AMenu, HDC ADC, TRect R);
    virtual void SubMenuControlDrawInnerBorder(TovBarSubMenuControl* AMenu, HDC ADC, HBRUSH ABrush, TRect R);
    virtual void SubMenuControlDrawDetachCaption(TovBarSubMenuControl* AMenu, HDC ADC, const TRect& R);
    virtual void SubMenuControlDrawBeginGroup(TovBarSubMenuControl* AMenu, TovBarItemControl* AControl,
                                              TRect R, HDC ADC);
    virtual void SubMenuControlPaintItemFrame(TovBarSubMenuControl* AMenu, TovBarItemControl* AControl,
                                              HDC ADC, const TRect& R) {}
    // SeparatorDrawLine forwards here, so an override also changes the line of separator items. It
    // gets no menu to look at, which means the drawing can depend only on the device context and
    // the rectangle.
    virtual void SubMenuControlPaintSeparator(HDC ADC, const TRect& R);
    // ABrush is passed by reference, so an override can put another brush in its place. Nothing in
    // the signature hands over ownership, so the brush put there must outlive the call and have an
    // owner that frees it.
    virtual void SubMenuControlGetItemBrush(TovBarSubMenuControl* AMenu, HBRUSH& ABrush);
    virtual int SubMenuControlGetTextSize(TuiCanvas* ACanvas) { return DefaultTextExtent(ACanvas); }
    virtual HBRUSH SubMenuControlGetFrameBrush(TovBarSubMenuControl* AMenu);

    // ---- Application menu and extra pane
    virtual void ApplicationMenuGetButtonsOffsets(TRect& R) { R = TRect{0, 0, 0, 0}; }
    // The menu's frame: its content rectangle outside the items area (item column, pane and band).
    virtual void ApplicationMenuDrawBackground(TCustomovBarControl* ABarControl, HDC ADC,
                                               const TRect& AItemsArea, const TRect& AContentRect);
    virtual void ApplicationMenuDrawButton(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {}
    virtual TColor ApplicationMenuGetButtonTextColor(bool AEnabled, bool ASelected);
    virtual void ApplicationMenuGetContentOffsets(TRect& R) { R = TRect{0, 0, 0, 0}; }
    // clDefault is the library's marker for having no colour of its own and is not meant to be
    // painted with. A caller that gets it has to fall back to another text colour.
    virtual TColor ExtraPaneGetItemTextColor(bool AEnabled, bool ASelected) { return clDefault; }
    virtual void ExtraPaneDrawBackground(TCustomovBarControl* ABarControl, HDC ADC, const TRect& R);
    virtual void ExtraPaneDrawSeparator(TCustomovBarControl* ABarControl, HDC ADC, const TRect& R);
    virtual void ExtraPaneDrawButton(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {}
    virtual TColor ExtraPaneGetHeaderTextColor() { return clBtnText; }
    virtual int ExtraPaneGetPinButtonWidth() { return 30; }
    virtual int ExtraPaneGetSeparatorSize() { return 2; }

    // ---- Edits (the window item controls draw through these)
    virtual void EditDrawInterior(TovBarItemControl* AControl, TuiCanvas* ACanvas, TRect R,
                                  const std::string& AText);
    // Gives L the look that matches the manager's bars (reset, no skin, the painter style's kind).
    virtual void InitLookAndFeel(TovBarManager* AManager, TuiLookAndFeel* ALookAndFeel);
    virtual TColor EditGetDefaultBkColor() { return clWindow; }
    // The disabled background can depend on the control, while EditGetDisabledTextColor takes none
    // and gives one colour for a look. A look that varies the background by control has to keep
    // that single text colour readable on each of them.
    virtual TColor EditGetDisabledBkColor(TovBarItemControl* AControl);
    virtual TColor EditGetBkColor(TovBarItemControl* AControl);
    virtual TColor EditGetDefaultTextColor() { return clWindowText; }
    virtual TColor EditGetDisabledTextColor() { return clGrayText; }
    virtual TColor EditGetTextColor(TovBarItemControl* AControl);
    // Returns both colours in one call so that they are taken for the same state of the control.
    // An override has to set both references.
    virtual void EditGetColors(TovBarItemControl* AControl, TColor& ATextColor, TColor& ABkColor);
    virtual bool EditAllowFocusFrame() { return true; }
    virtual int EditGetButtonStyle() { return 0; }
    virtual bool EditIsSelected(TovBarItemControlDrawParams* ADrawParams);
    virtual int EditGetBorderStyle() { return 0; }
    // Whether an edit in AState (its drawing state: 0 normal, 3 highlighted, ...) lets its bar show through.
    virtual bool EditIsTransparent(int AState) { return false; }
    // This and the two part functions after it are empty, so an edit in the base shows no extra
    // parts. A look overrides those its controls need and tells the parts apart by APart.
    virtual void EditDrawButtonPart(TovBarItemControlDrawParams* ADrawParams, const TRect& R, int APart) {}
    virtual void EditDrawPartBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R, int APart) {
    }
    virtual void EditDrawCustomPart(TovBarItemControlDrawParams* ADrawParams, const TRect& R, int APart) {}
    // One entry of a combo's list drawn when the combo has no drawing handler of its own.
    virtual void ComboDrawListItem(TuiCanvas* ACanvas, const std::string& AText, bool AInInterior,
                                   const TRect& R);
    virtual void EditDraw(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // All paint types get the same 2 pixels per side. ComboGetTextOffsets returns this result too,
    // so a change here moves the text of combos as well as of edits.
    virtual void EditGetContentOffsets(TovBarItemPaintType APaintType, TRect& R) { R = TRect{2, 2, 2, 2}; }
    virtual void EditDrawBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // R comes in as the whole area and is passed by reference, so an override should leave in it
    // what remains inside the frame. Drawing the background or text first, over the full area,
    // would let the frame cut into them.
    virtual void EditDrawFrame(TovBarItemControlDrawParams* ADrawParams, TRect& R);
    virtual void EditDrawCaption(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual void EditDrawSelectionFrame(TovBarItemControlDrawParams* ADrawParams, HDC ADC, const TRect& R) {
        // Only the device context and the rectangle are passed on. A look whose selection frame
        // depends on the item's state has to override this function, because FrameSelRect cannot
        // see the draw params.
        FrameSelRect(ADC, R);
    }
    virtual void EditDrawGlyph(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual bool EditIsCaptionSelected(TovBarItemControlDrawParams* ADrawParams);
    virtual bool EditIsFrameSelected(TovBarItemControlDrawParams* ADrawParams);
    virtual void EditDrawText(TovBarItemControl* AControl, TuiCanvas* ACanvas, const TRect& R,
                              const std::string& AText);
    virtual bool EditIsButtonHot(TovBarItemControlDrawParams* ADrawParams) { return false; }
    // APart: 1 the glyph, 2 the caption.
    virtual void EditGetPartOffsets(TovBarItemControlDrawParams* ADrawParams, int APart, TRect& R);
    virtual int EditGetCaptionLeftOffset(TovBarItemControlDrawParams* ADrawParams);
    // The offset is the same 2 pixels as EditGetCaptionOffset, but the two are independent
    // constants. A look that changes the caption offset has to decide for menus separately.
    virtual int EditGetMenuCaptionOffset(TovBarItemControlDrawParams* ADrawParams) { return 2; }
    virtual int EditGetCaptionOffset() { return 2; }
    virtual int EditGetCaptionRightOffset() { return 4; }
    virtual void EditGetMenuGlyphOffsets(TovBarItemControlDrawParams* ADrawParams, TRect& R) {
        R = TRect{4, 0, 0, 0};
    }
    virtual HBRUSH EditGetBkBrush(TovBarItemControl* AControl);
    virtual bool EditIsGlyphSelected(TovBarItemControlDrawParams* ADrawParams) { return false; }
    virtual void EditSelectAll(HWND AWindow, bool ANotify);
    virtual bool EditIsMenuSelectedLook(TovBarItemPaintType APaintType, bool ASelected) { return false; }

    // ---- Colour combo with custom-colour button
    virtual bool ColorComboFrameIncludesButton() { return false; }
    // Part 4 (the custom-colour button) is not empty.
    virtual bool ColorComboHasCustomColorButton(TovBarItemControlDrawParams* ADrawParams);
    virtual void ColorComboAdjustTextRect(TovBarItemControlDrawParams* ADrawParams, TRect& R);
    // The offset equals the size of a dot, so it grows with the dots: dots of 2 pixels get an
    // offset of 2. Returning a constant instead would make larger dots crowd each other.
    virtual int ColorComboGetDotOffset(int ADotSize) { return ADotSize; }
    // R is the area to work from and AButton the resulting rectangle of the custom-colour button.
    // In the spin functions the name AButton mostly stands for a button's number, so do not carry
    // the meaning over.
    virtual void ColorComboGetButtonRect(TovBarItemControlDrawParams* ADrawParams, const TRect& R,
                                         TRect& AButton);
    virtual int ColorComboGetButtonWidth(const TRect& R);
    // The sides are uneven, 1 pixel on the left and right and 2 at the top and bottom. Taken off
    // an area of 14 by 20 they leave a button of 12 by 16.
    virtual void ColorComboGetButtonOffsets(TRect& R) { R = TRect{1, 2, 1, 2}; }

    // ---- Ellipsis button, custom-colour separator, drop-down sizing panel, date navigator
    virtual void DrawEllipsisButton(TovBarItemControlDrawParams* ADrawParams, TRect R);
    virtual void ColorComboDrawSeparator(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // Only for a sizeable drop-down: the client, panel, grip and close rectangles inside the window.
    virtual void PopupPanelCalcNCSize(const TRect& AWindowRect, TRect& AClientRect, bool ASizeable,
                                      int ACorner, TRect& APanelRect, TRect& AGripRect, TRect& ACloseRect);
    // The grip and close rectangles are results of PopupPanelCalcNCSize, so that function has to
    // run before this one and again after the window changes size. Old rectangles would put the
    // grip and the close button where the panel used to be. ACorner must be the same in both
    // calls.
    virtual void PopupPanelDrawNC(HWND AWindow, bool ASizeable, bool ACloseHot, bool AClosePressed,
                                  int ACorner, const TRect& AGripRect, const TRect& ACloseRect);
    virtual int GetPopupPanelHeight();
    virtual bool DateNavigatorIsFlat() { return false; }
    virtual void DateNavigatorDrawButton(HDC ADC, bool APressed, const std::string& ACaption, TRect R);
    virtual TColor DateNavigatorGetHeaderColor() { return clBtnFace; }

    // ---- Spin edits
    virtual TPoint SpinEditGetArrowPos(TovBarItemControlDrawParams* ADrawParams, const TRect& R, int AButton);
    virtual void SpinEditAdjustTextRect(TovBarItemControlDrawParams* ADrawParams, TRect& R);
    virtual TSize SpinEditGetArrowSize(int AHeight);
    // AButton is the resulting rectangle here and AButtonIndex the number, 0 for up and 1 for
    // down. In the other spin functions AButton is the number itself.
    virtual void SpinEditGetButtonRect(TovBarItemControlDrawParams* ADrawParams, const TRect& R,
                                       TRect& AButton, int AButtonIndex);
    // One pixel is kept free on the left and right and none at the top and bottom, so the two
    // buttons can share the full height of the area.
    virtual void SpinEditGetButtonsOffsets(TRect& R) { R = TRect{1, 0, 1, 0}; }
    virtual int SpinEditGetButtonsWidth(TovBarItemPaintType APaintType, const TRect& R);
    // Turns the item's draw params into the state of one button. The buttons have to be asked for
    // one at a time, since holding one of them down says nothing about the other.
    virtual int SpinEditButtonStateOf(TovBarItemControlDrawParams* ADrawParams, int AButton);
    virtual void SpinEditDrawButton(TovBarItemControlDrawParams* ADrawParams, TRect R, int AButton);
    virtual void SpinEditDrawButtonsBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R);

    // ---- Progress, container, in-place sub-items, statics, separators
    virtual TColor ProgressGetBarColor();
    virtual bool ProgressRedrawOnChangeOnly() { return false; }
    virtual int ProgressGetHeight() { return 12; }
    // How far a progress item's text moves right of its start.
    virtual int ProgressGetIndent(TovBarItemControlDrawParams* ADrawParams) { return 0; }
    virtual void ProgressDraw(TovBarProgressControlDrawParams* ADrawParams, const TRect& R, TColor AColor);
    virtual void ProgressDrawBackground(TovBarProgressControlDrawParams* ADrawParams, const TRect& R);
    // Fills the part of AContent the position stands for, solid or in blocks, in AColor.
    void ProgressDrawPosition(TovBarProgressControlDrawParams* ADrawParams, const TRect& AContent,
                              TColor AColor);
    // ProgressDrawPosition is not virtual, so a look changes the filled part through this
    // function, ProgressDrawSolidBar and ProgressDrawBlock, or through the colour it is given.
    // ABrush stays the caller's and must not be freed here.
    virtual void ProgressDrawBlocks(TovBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                    HBRUSH ABrush);
    virtual void ProgressDrawSolidBar(TovBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                      HBRUSH ABrush);
    virtual void ProgressDrawBlock(TovBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                   HBRUSH ABrush) {
        // A block is painted as a short solid bar, so an override of ProgressDrawSolidBar restyles
        // the blocks as well. Such an override must not call ProgressDrawBlock, or the two would
        // call each other without end.
        ProgressDrawSolidBar(ADrawParams, R, ABrush);
    }
    virtual int ContainerGetIndent() { return 0; }
    virtual HBRUSH InPlaceSubItemGetBrush();
    virtual int InPlaceSubItemGetTextSize(TovBarItemControlDrawParams* ADrawParams);
    virtual int InPlaceSubItemGetTextIndent() { return 5; }
    virtual bool InPlaceSubItemIsTextSelected(TovBarItemControlDrawParams* ADrawParams);
    virtual bool InPlaceSubItemIsArrowSelected(TovBarItemControlDrawParams* ADrawParams) { return true; }
    virtual void InPlaceSubItemDrawArrow(TovBarItemControlDrawParams* ADrawParams, int ADirection,
                                         const TRect& R);
    virtual void InPlaceSubItemDrawBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    virtual void InPlaceSubItemDraw(TovBarItemControlDrawParams* ADrawParams, TRect R);
    virtual void StaticDrawBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // R is passed by reference, so the area left inside the border goes back to the caller. The
    // width an override takes off should agree with what StaticGetBorderSizes reports for the same
    // style, or the measured and the drawn item would differ.
    virtual void StaticDrawBorder(TovBarStaticLikeControlDrawParams* ADrawParams, TRect& R);
    virtual void StaticDrawContent(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // AIndents: the left and right indent of the item (the left and right of the rectangle).
    virtual void StaticDraw(TovBarStaticLikeControlDrawParams* ADrawParams, TRect R, const TRect& AIndents);
    virtual bool StaticIsBackgroundFilled(TovBarItemControlDrawParams* ADrawParams);
    virtual void StaticGetBorderSizes(TovBarStaticBorderStyle AStyle, TRect& R);
    virtual void StaticGetTextOffsets(TovBarItemControlDrawParams* ADrawParams, TRect& R) {
        // Text starts 6 pixels in on the left and has no margin on the other sides, so
        // right-aligned text would touch the edge unless a look overrides this.
        R = TRect{6, 0, 0, 0};
    }
    virtual void SeparatorGetTextColors(TovBarItemControl* AControl, bool AEnabled, bool ASelected,
                                        bool AFlat, TColor& ATextColor, TColor& AShadowColor) {
        // The arguments are rearranged because GetTextColors takes the two colours before the
        // selected and flat flags. ASelected and AFlat are both bools, so take care to keep their
        // order when editing this call.
        GetTextColors(AControl, AEnabled, ATextColor, AShadowColor, ASelected, AFlat);
    }
    // Follows the line height, so overriding SeparatorGetLineHeight alone is enough to change both
    // values. A look overrides this one only where the space set aside must differ from the line
    // drawn in it.
    virtual int SeparatorGetLineSize() { return SeparatorGetLineHeight(); }
    virtual int SeparatorGetLineHeight() { return 2; }
    // A separator's caption is drawn as the content of a static item, so changes to
    // StaticDrawContent show up here too.
    virtual void SeparatorDrawCaption(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
        StaticDrawContent(ADrawParams, R);
    }
    virtual void SeparatorDraw(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // Uses the menu separator, so separator items match the group lines in menus. Override this
    // instead of SubMenuControlPaintSeparator to change the items alone.
    virtual void SeparatorDrawLine(HDC ADC, const TRect& R) { SubMenuControlPaintSeparator(ADC, R); }

    // ---- Drop-down gallery and skin queries
    virtual void DropDownGalleryDrawBackground(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawBorder(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawBottomSizeGrip(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawBottomSizingBand(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawBottomVerticalSizeGrip(HDC ADC, const TRect& R);
    virtual void GalleryDrawFilterBand(HDC ADC, const TRect& R);
    virtual void GalleryDrawGroupHeaderBackground(HDC ADC, const TRect& R);
    virtual void GalleryDrawItemBackground(HDC ADC, const TRect& R, int AState);
    virtual void DropDownGalleryDrawScrollBarBackground(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawScrollBarPart(HDC ADC, const TRect& R, int APart, int AState);
    virtual void DropDownGalleryDrawTopSizeGrip(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawTopSizingBand(HDC ADC, const TRect& R);
    virtual void DropDownGalleryDrawTopVerticalSizeGrip(HDC ADC, const TRect& R);
    virtual int DropDownGalleryGetContentOffset() { return 1; }
    // The offsets are 0 for every part. R is still assigned, so a caller can pass an uninitialised
    // rectangle, and an override has to keep that up for the parts it does not know.
    virtual void GetPartContentOffsets(int APart, TRect& R) { R = TRect{0, 0, 0, 0}; }
    virtual TColor GalleryGetGroupHeaderTextColor();
    // An empty name means that no skin is in use. The string is cleared, not left alone, so a name
    // from an earlier call cannot be mistaken for this painter's.
    virtual void GetSkinName(std::string& AName) { AName.clear(); }
    virtual int DropDownGalleryGetBorderSize() { return 1; }
    virtual TColor GetPartColor(int APart, int AState);
    virtual int GalleryGetItemHeight(int AGlyphSize, TFont* AFont);
    virtual void GalleryGetTextColors(TovBarItemControl* AControl, bool AEnabled, bool ASelected, bool AFlat,
                                      TColor& ATextColor, TColor& AShadowColor) {
        // Gallery text takes its colours from GetTextColors, again with the colours moved ahead of
        // the last two flags. A look with a gallery background of its own should override this so
        // that the text stays readable on it.
        GetTextColors(AControl, AEnabled, ATextColor, AShadowColor, ASelected, AFlat);
    }

    // ---- Screen tips (the Standard look-and-feel painter's)
    virtual TColor ScreenTipGetTitleTextColor();
    // Kept apart from the title colour, so a look can set the two off against each other. Both
    // have to be readable on what ScreenTipDrawBackground paints, so a look that changes the
    // background has to check them together.
    virtual TColor ScreenTipGetDescriptionTextColor();
    virtual int ScreenTipGetFooterLineSize();
    virtual void ScreenTipDrawBackground(TuiCanvas* ACanvas, const TRect& R);
    // ScreenTipGetFooterLineSize gives the room for this line, so a look that draws a thicker one
    // has to override both. The background has to be painted first or it would cover the line.
    virtual void ScreenTipDrawFooterLine(TuiCanvas* ACanvas, const TRect& R);

    // ---- After the table
    // A floating toolbar's quick-customization popup opens left-aligned under the mark.
    virtual bool QuickPopupOpensLeftAligned(TovBarControl* ABarControl) { return false; }

    // ---- Non-virtual helpers
    // The reference glyph size.
    // 16 at 96 dpi, grown with the screen's density.
    static int GetSmallImageSize() { return uiScaleToCurrentDPI(16); }
    // The canvas's DC with the canvas's font selected, for text drawn and measured on the DC itself.
    static HDC TextDC(TuiCanvas* ACanvas);
    // Shortcut for DrawItemGlyphRect using the control's current view structure and size.
    void DrawItemGlyph(TovBarItemControl* AControl, HDC ADC, TovItemGlyphArgs AArgs);
    // A button item in a menu: glyph column, description lines, caption and shortcut.
    void DrawButtonInMenu(TovBarItemControlDrawParams* ADrawParams, const TRect& R);
    // The spin button (0 up, 1 down) is the one held down.
    static bool SpinButtonIsActive(TovBarItemControlDrawParams* ADrawParams, int AButton);
    // The triangle of a spin arrow whose base starts at APosition, pointing up for the up button (0).
    std::vector<POINT> SpinArrowTriangle(TovBarItemControlDrawParams* ADrawParams, const TPoint& APosition,
                                         int AButton);
};
