// TovCustomRibbonTexturedSkin: the bitmap look of the ribbon skins. Nearly every element is one or a few
// parts cut from the two sheets: a single part stretched over the target as a nine-slice frame (or at its
// own size, centred, for glyphs), or a state strip whose entry for a state may be empty (the small button,
// for one, is invisible until it is hot). On a low-colour screen every operation draws the base skin's
// flat look instead. The base of the 2007 colour schemes and of the 2010 and 2013 families.
#pragma once

#include "ui/ribbon/skins/RibbonSkin.h"

// Paints ribbon elements from bitmap parts, in place of the drawing inherited from the base skin.
// The Initialize methods take an image sheet and prepare the parts, and the drawing operations
// need those parts, so preparation has to come before the first paint. The class declares no
// fields, so whatever the two halves share is held outside it. The drawing operations return
// nothing, so a caller cannot learn from them that an element was left unpainted. A derived colour
// scheme can replace a single preparation step or a single drawing operation and keep the rest.
class TovCustomRibbonTexturedSkin : public TovCustomRibbonSkin {
public:
    void DrawApplicationButton(HDC DC, const TRect& R, int AState,
                               TovRibbonColorSchemeAccent AAccent) override;
    void DrawButtonGroupBorderLeft(HDC DC, const TRect& R) override;
    void DrawButtonGroupBorderRight(HDC DC, const TRect& R) override;
    void DrawButtonGroupSeparator(HDC DC, const TRect& R, int AState) override;
    void DrawButtonGroupSplitButtonSeparator(HDC DC, const TRect& R, int AState) override;
    void DrawCollapsedTabGroup(HDC DC, const TRect& R, int AState) override;
    // Separate from DrawCollapsedTabGroup, with its own rectangle and state. Both paint on the
    // same DC, where later output covers earlier output, so the group's own background goes first.
    void DrawCollapsedTabGroupGlyphBackground(HDC DC, const TRect& R, int AState) override;
    void DrawDropDownGalleryBottomSizingBand(HDC DC, const TRect& R) override;
    void DrawDropDownGalleryTopSizingBand(HDC DC, const TRect& R) override;
    // The icon comes before the state here, while DrawAlignedGlyph takes the state before the
    // icon. All four are plain int, so passing them on in the same order compiles and picks the
    // wrong glyph.
    void DrawFormBorderIcon(HDC DC, const TRect& R, int AIcon, int AState,
                            TovRibbonColorSchemeAccent AAccent) override;
    // The TRect holds border widths, not an area to fill, so the R given to DrawFormCaption is no
    // substitute even though the types match. Anything else needed about the form has to come
    // through AData.
    void DrawFormBorders(HDC DC, const TRect& AWidths, const TovRibbonSkinPaintData& AData) override;
    void DrawFormCaption(HDC DC, const TRect& R, const TovRibbonSkinPaintData& AData) override;
    // ASide and AKind are both int, and AActive and AStatusBarKind are both bool, so swapping
    // either pair at a call compiles without a warning.
    void DrawFormStatusBarBorder(HDC DC, const TRect& R, int ASide, int AKind, bool AActive,
                                 bool AStatusBarKind, TovRibbonColorSchemeAccent AAccent) override;
    void DrawInRibbonGalleryScrollBarButton(HDC DC, const TRect& R, int AKind, int AState,
                                            TovRibbonColorSchemeAccent AAccent) override;
    void DrawLargeButton(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    // The main part and the drop-down part are separate calls, each with its own rectangle and
    // state, so one half of a split button can look hot while the other does not. DrawLargeButton
    // covers the undivided button.
    void DrawLargeButtonMainPart(HDC DC, const TRect& R, int AState,
                                 TovRibbonColorSchemeAccent AAccent) override;
    void DrawLargeButtonDropDown(HDC DC, const TRect& R, int AState,
                                 TovRibbonColorSchemeAccent AAccent) override;
    void DrawTabGroupCaptionButton(HDC DC, const TRect& R, int AState,
                                   TovRibbonColorSchemeAccent AAccent) override;
    void DrawTabGroupCaptionButtonGlyph(HDC DC, const TRect& R, int AState,
                                        TovRibbonColorSchemeAccent AAccent) override;
    // The button and its glyph are two operations. Draw the button first, since its background
    // painted second would cover the glyph. The glyph call has no accent parameter, so only the
    // button can vary with the accent passed in.
    void DrawMDIButton(HDC DC, const TRect& R, int AButton, int AState,
                       TovRibbonColorSchemeAccent AAccent) override;
    void DrawMDIButtonGlyph(HDC DC, const TRect& R, int AButton, int AState) override;
    void DrawMenuArrowDown(HDC DC, const TRect& R) override;
    void DrawMenuArrowRight(HDC DC, const TRect& R) override;
    void DrawMenuCheck(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    void DrawMenuCheckMark(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    void DrawMenuDetachCaption(HDC DC, const TRect& R, int AState) override;
    void DrawMenuScrollArea(HDC DC, const TRect& R, int AState) override;
    void DrawProgressDiscreteBand(HDC DC, const TRect& R) override;
    void DrawProgressSolidBand(HDC DC, const TRect& R) override;
    void DrawProgressSubstrate(HDC DC, const TRect& R) override;
    // A state whose strip entry is empty puts nothing on the DC, so this call does not erase an
    // earlier look. When a button goes from hot back to normal, the caller has to repaint what
    // lies behind it first, or the hot frame stays visible.
    void DrawButton(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    void DrawButtonDropDown(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    void DrawButtonMainPart(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    void DrawMenuViewSeparator(HDC DC, const TRect& R, int AState,
                               TovRibbonColorSchemeAccent AAccent) override;
    void DrawSmallStateGlyph(HDC DC, const TRect& R, int AState) override;
    void DrawTab(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) override;
    // AInPopup stands before AState, and bool and int convert to each other silently. With the two
    // swapped, any non-zero state reads as "in a popup" and the state becomes 0 or 1.
    void DrawTabGroupBackground(HDC DC, const TRect& R, bool AInPopup, int AState) override;
    void DrawTabGroupHeaderBackground(HDC DC, const TRect& R, bool AInPopup, int AState) override;
    void DrawTabGroupsArea(HDC DC, const TRect& R, bool AQuickAccessToolbarBelow, bool AInPopup) override;
    void DrawTabScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                             TovRibbonColorSchemeAccent AAccent) override;
    void DrawTabGroupsScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                   TovRibbonColorSchemeAccent AAccent) override;
    // The colour of the context arrives with each call instead of coming from the scheme, so
    // contexts of different colours can be drawn by one skin object.
    void DrawContextBackground(HDC DC, const TRect& R, TColor AColor) override;
    // Takes the same arguments as DrawContextBackground, so the compiler cannot catch a mix-up of
    // the two.
    void DrawContextBackgroundGlass(HDC DC, const TRect& R, TColor AColor) override;
    void DrawContextTab(HDC DC, const TRect& R, TColor AColor, int AState,
                        TovRibbonColorSchemeAccent AAccent) override;
    void DrawContextTabGroupsArea(HDC DC, const TRect& R, TColor AColor, bool AQuickAccessToolbarBelow,
                                  bool AInPopup) override;
    void DrawContextTabSeparator(HDC DC, const TRect& R, int AKind) override;
    void DrawQuickAccessToolbarGroupButton(HDC DC, const TRect& R) override;
    void DrawQuickAccessToolbarPopup(HDC DC, const TRect& R) override;
    void DrawStatusBarPanelSeparator(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) override;
    void DrawStatusBarGripSeparator(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) override;
    void DrawStatusBarPanelSeparatorEx(HDC DC, const TRect& R, bool AFlag,
                                       TovRibbonColorSchemeAccent AAccent) override;
    void DrawStatusBarToolbarSeparator(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) override;
    void DrawStatusBarSeparatorRight(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) override;
    void DrawScrollBarBackground(HDC DC, const TRect& R, bool AHorizontal,
                                 TovRibbonColorSchemeAccent AAccent) override;
    // The state comes before the element here, the reverse of the kind-then-state order of
    // DrawTabScrollButton and the gallery scroll button. Both are int, so check the order at each
    // call.
    void PaintScrollBarElement(HDC DC, const TRect& R, bool AHorizontal, int AState, int AElement,
                               TovRibbonColorSchemeAccent AAccent) override;
    // The corner between two scroll bars: the scheme's track, not the desktop's face.
    void DrawScrollBarCorner(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) override;
    void DrawArrowDown(HDC DC, const TRect& R, int AState) override;
    void DrawGalleryFilterBand(HDC DC, const TRect& R) override;
    void DrawGalleryGroupHeaderBackground(HDC DC, const TRect& R) override;
    void DrawRibbonBackgroundTopPart(HDC DC, const TRect& R) override;
    // The one public operation that returns a value: it answers with a colour for a part, state
    // and accent, and takes no DC, so it can be asked outside painting.
    TColor GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) override;

protected:
    // The glyph of a form caption button (icon column AIcon, row by the form button state) centred
    // vertically in R, one pixel lower, at R's left (alignment 0), right (1) or centre (2), recoloured with
    // AColor (clDefault: as it is).
    void DrawAlignedGlyph(HDC DC, const TRect& R, int AAlignment, TColor AColor, int AState, int AIcon);

    // These overrides are reached by virtual dispatch, which does not extend to derived classes
    // while a base constructor runs, so the calls have to come after construction. ASheet is a
    // bare GDI+ image pointer without a reference count; keeping a copy does not keep the sheet
    // alive.
    void InitializeCommonParts(GpImage* ASheet) override;
    void InitializeMenuParts(GpImage* ASheet) override;
    void InitializeControlParts(GpImage* ASheet) override;
    void InitializeColorParts(GpImage* ASheet) override;
    void InitializeQuickAccessToolbarParts(GpImage* ASheet) override;
    void InitializeDropDownGalleryParts(GpImage* ASheet) override;
    void InitializeApplicationMenuParts(GpImage* ASheet) override;
    void InitializeQuickAccessToolbarButtonParts(GpImage* ASheet) override;
    void InitializeTabSeparator(GpImage* ASheet) override;
    // From here on the steps are introduced by this class, not overridden. A derived scheme should
    // mark its replacement override: with a slightly different signature it would otherwise
    // declare an unrelated function, and the step from this class would go on running.
    virtual void InitializeButtonParts(GpImage* ASheet);
    virtual void InitializeApplicationButtonParts(GpImage* ASheet);
    virtual void InitializeCollapsedTabGroupParts(GpImage* ASheet);
    virtual void InitializeContextParts(GpImage* ASheet);
    virtual void InitializeFormIconParts(GpImage* ASheet);
    virtual void InitializeFormFrameParts(GpImage* ASheet);
    virtual void InitializeGalleryButtonParts(GpImage* ASheet);
    // Kept apart from InitializeGalleryButtonParts, so a derived scheme can change the glyphs and
    // keep the button frames, or the reverse.
    virtual void InitializeGalleryButtonGlyphParts(GpImage* ASheet);
    virtual void InitializeTabGroupParts(GpImage* ASheet);
    virtual void InitializeScrollBarParts(GpImage* ASheet);
    virtual void InitializeScrollButtonParts(GpImage* ASheet);
    virtual void InitializeStatusBarParts(GpImage* ASheet);
};
