// The default colours of the base painter: system colours and a few fixed ones; the looks override some.
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

// Supplies the fallback colour for each painted role when a look does not provide its own. Many
// methods return a VCL system colour constant, which follows the user's Windows colour scheme,
// while some return a fixed value. Others forward to a sibling method, so overriding the sibling
// moves the whole group together. A further group picks a colour from a state, flag or index, and
// clDefault there means that no colour has been chosen and the caller must supply one. No method
// here keeps any state, so the order of calls does not matter.
TColor TuiCustomLookAndFeelPainter::DefaultContentBackColor() {
    return clWindow;
}
TColor TuiCustomLookAndFeelPainter::DefaultContentEvenBackColor() {
    // Even and odd rows both go through DefaultContentBackColor, so rows look the same until a
    // look overrides one of them, and overriding the content colour alone recolours both.
    return DefaultContentBackColor();
}
TColor TuiCustomLookAndFeelPainter::DefaultContentOddBackColor() {
    return DefaultContentBackColor();
}
TColor TuiCustomLookAndFeelPainter::DefaultContentForeColor() {
    return clWindowText;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor1() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultLightColor1() {
    return clBtnHighlight;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor1() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor1() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor2() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor2() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor2() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor3() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor3() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor4() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor3() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor4() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor5() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor6() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor4() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultBlueColor1() {
    return clBlue;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor7() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor5() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultBlueColor2() {
    return clBlue;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor5() {
    // Calls the method rather than naming clBtnShadow, so a look that overrides
    // DefaultShadowColor2 changes this colour too; DefaultShadowColor6 and DefaultShadowColor7 are
    // tied to it in the same way.
    return DefaultShadowColor2();
}
TColor TuiCustomLookAndFeelPainter::DefaultSizeGripAreaColor() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor6() {
    return DefaultShadowColor2();
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor7() {
    return DefaultShadowColor2();
}
TColor TuiCustomLookAndFeelPainter::DefaultBlackColor2() {
    return DefaultBlackColor1();
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor8() {
    // DefaultFaceColor6 is the shared source for this colour, DefaultFaceColor9 and
    // DefaultFaceColor13. The other face colours that name clBtnFace directly do not follow an
    // override of it.
    return DefaultFaceColor6();
}
TColor TuiCustomLookAndFeelPainter::DefaultUnsetColor1() {
    // clDefault is a marker and not a colour to paint with; a caller has to test for it and choose
    // a real colour, as DefaultEditorOrContentColor does.
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor9() {
    return DefaultFaceColor6();
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor6() {
    // Follows DefaultButtonTextColor4, as DefaultButtonTextColor7 does, so these captions stay in
    // one colour when a look overrides that method.
    return DefaultButtonTextColor4();
}
TColor TuiCustomLookAndFeelPainter::DefaultBlackColor1() {
    return clBlack;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor10() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultRedColor() {
    return clRed;
}
TColor TuiCustomLookAndFeelPainter::DefaultGrayTextColor() {
    return clGrayText;
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightColor1() {
    return clHighlight;
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightTextColor1() {
    return clHighlightText;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor8() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultWindowColor1() {
    return clWindow;
}
TColor TuiCustomLookAndFeelPainter::DefaultWindowTextColor1() {
    return clWindowText;
}
TColor TuiCustomLookAndFeelPainter::DefaultMaroonColor() {
    return clMaroon;
}
TColor TuiCustomLookAndFeelPainter::DefaultNavyColor1() {
    return clNavy;
}
TColor TuiCustomLookAndFeelPainter::DefaultWindowColor2() {
    return clWindow;
}
TColor TuiCustomLookAndFeelPainter::DefaultSplitterBorderColor() {
    // TColor literals hold blue, green and red from the high byte down, so 0x9D9DA1 is red 161,
    // green 157, blue 157. Being fixed, it does not follow the system scheme.
    return static_cast<TColor>(0x9D9DA1);
}
TColor TuiCustomLookAndFeelPainter::DefaultUnsetColor2() {
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor11() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor12() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultWindowTextColor2() {
    return clWindowText;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor13() {
    return DefaultFaceColor6();
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor7() {
    return DefaultButtonTextColor4();
}
TColor TuiCustomLookAndFeelPainter::DefaultPaleYellowColor() {
    // In TColor byte order this is red 255, green 255, blue 213. Read as a web-style RGB value it
    // would come out as pale cyan instead.
    return static_cast<TColor>(0xD5FFFF);
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightTextColor3() {
    return DefaultHighlightTextColor2();
}
TColor TuiCustomLookAndFeelPainter::DefaultWindowTextColor3() {
    return clWindowText;
}
TColor TuiCustomLookAndFeelPainter::DefaultUnsetColor3() {
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightColor2() {
    return clHighlight;
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightTextColor2() {
    return clHighlightText;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor14() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor15() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor8() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultWindowColor3() {
    return clWindow;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor16() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultWhiteColor1() {
    return clWhite;
}
TColor TuiCustomLookAndFeelPainter::DefaultBlackColor3() {
    return clBlack;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor17() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultButtonTextColor9() {
    return clBtnText;
}
TColor TuiCustomLookAndFeelPainter::DefaultWhiteColor2() {
    return clWhite;
}
TColor TuiCustomLookAndFeelPainter::DefaultBlackColor4() {
    return clBlack;
}
TColor TuiCustomLookAndFeelPainter::DefaultBlackColor5() {
    return clBlack;
}
TColor TuiCustomLookAndFeelPainter::DefaultBlackColor6() {
    return clBlack;
}
TColor TuiCustomLookAndFeelPainter::DefaultLightGrayColor() {
    return static_cast<TColor>(0xCFCFCF);
}
TColor TuiCustomLookAndFeelPainter::DefaultWhiteColor3() {
    return clWhite;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor9() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultSkyBlueColor() {
    // Red 166, green 202, blue 240, because the low byte of a TColor is red.
    return static_cast<TColor>(0xF0CAA6);
}
TColor TuiCustomLookAndFeelPainter::DefaultNavyColor2() {
    return clNavy;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor10() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor11() {
    return clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultContentColor2() {
    return DefaultContentBackColor();
}
TColor TuiCustomLookAndFeelPainter::DefaultShadowColor12() {
    // Tied to DefaultShadowColor4, while DefaultFaceColor18 is tied to DefaultFaceColor5, so
    // overriding either source also affects its dependant.
    return DefaultShadowColor4();
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor18() {
    return DefaultFaceColor5();
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor19() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor20() {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::DefaultFaceColor21() {
    return clBtnFace;
}

TColor TuiCustomLookAndFeelPainter::DefaultEditorBackgroundColor(bool AReadOnly) {
    // The flag becomes kind 1 for read-only and kind 0 otherwise, so a look can override the
    // ByKind method alone and have both forms agree.
    return DefaultEditorBackgroundColorByKind(AReadOnly ? 1 : 0);
}
TColor TuiCustomLookAndFeelPainter::DefaultEditorBackgroundColorByKind(int) {
    // The base has no editor colour for any kind and returns the marker, which lets
    // DefaultEditorOrContentColor fall back to the content colour.
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::DefaultEditorTextColor(bool AReadOnly) {
    return DefaultEditorTextColorByKind(AReadOnly ? 1 : 0);
}
TColor TuiCustomLookAndFeelPainter::DefaultEditorTextColorByKind(int) {
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::DefaultEditorOrContentColor() {
    // Asks for the editable colour, kind 0. With the base methods the answer is clDefault, so the
    // result is DefaultContentBackColor, which is clWindow; a look that returns a real editor
    // colour gets that one back unchanged.
    const TColor editor = DefaultEditorBackgroundColor(false);
    return editor == clDefault ? DefaultContentBackColor() : editor;
}
TColor TuiCustomLookAndFeelPainter::DefaultAccentOrButtonTextColor(bool AAccent) {
    // The accent colour depends on the Windows version, whereas the plain colour follows
    // DefaultButtonTextColor4 and any override of it.
    return AAccent ? DefaultAccentTextColor() : DefaultButtonTextColor4();
}
TColor TuiCustomLookAndFeelPainter::DefaultColorByIndex(int AIndex) {
    // Index 0 follows the system scheme, but 1 and 2 are fixed white, so they differ from 0 when
    // the window colour is not white. Negative and larger indexes give clDefault, which the caller
    // must handle.
    switch (AIndex) {
    case 0:
        return clWindow;
    case 1:
    case 2:
        return static_cast<TColor>(0xFFFFFF);
    default:
        return clDefault;
    }
}
TColor TuiCustomLookAndFeelPainter::DefaultTabTextColorAt(int, TuiPainterButtonState AState) {
    // The tab index is ignored here, so tabs in the same state share one text colour unless a look
    // overrides this method.
    return DefaultTabTextColor(AState);
}
TColor TuiCustomLookAndFeelPainter::DefaultTabTextColor(TuiPainterButtonState AState) {
    // States other than pressed and disabled, such as normal and hot, fall through to the content
    // text colour. The pressed and ordinary cases go through methods and follow overrides; the
    // disabled case is tied directly to a system colour.
    if (AState == ovbsPressed) return DefaultHighlightTextColor2();
    if (AState == ovbsDisabled) return clInactiveCaptionText;
    return DefaultContentForeColor();
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightOrShadowColor(bool AHighlight) {
    // Names the system colours directly, so overriding DefaultHighlightColor1 or a shadow method
    // has no effect here. The same holds for DefaultHighlightOrButtonTextColor.
    return AHighlight ? clHighlight : clBtnShadow;
}
TColor TuiCustomLookAndFeelPainter::DefaultHighlightOrButtonTextColor(bool AHighlight) {
    return AHighlight ? clHighlightText : clBtnText;
}
