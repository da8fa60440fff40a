/*
 * Draws the parts of a ribbon and of its form's caption by fetching the skin and the view
 * information on each call and passing the skin the rectangle, state and accent it needs. Both can
 * be null, so the methods test them and leave out what depends on them. The caption is the longest
 * path: background, tab overlay, toolbar, application button, contexts and icon come before the
 * text, which takes a separate route on glass. Glyphs, icons and the placeholder are painted with
 * GDI directly. DrawTabsAreaBottomLine returns with the clip narrowed, so its place in the
 * painting order matters.
 */
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonCaptionText.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Icon.h"
#include "platform/win/ApplicationIcon.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/GlassPainting.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/lookandfeel/PaintersManager.h"
#include "ui/painters/text/TextLayout.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonContextsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

namespace {

// The skin part whose size is the space under a tab group's content.
constexpr int GroupContentBottomIndentPart = 10191;
// All three channels are equal, so the value means the same grey whichever end red is stored at.
constexpr TColor PlaceholderBackground = 0xC0C0C0;
constexpr int CaptionGlow = 10;
// Single line, centred both ways, end ellipsis, kept inside on the left: the caption's layout.
constexpr std::uint32_t CaptionTextFlags = 0x40A11;

// UTF-16 units of a UTF-8 text (the text engine counts its highlight in them).
int Utf16Length(const std::string& AText) {
    // Counts lead bytes only, so no decoding is needed, but the text must be valid UTF-8. A
    // one-byte letter, a two-byte letter and a four-byte symbol make 7 bytes and give 1 + 1 + 2 =
    // 4 units.
    int units = 0;
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const auto byte = static_cast<unsigned char>(AText[i]);
        if ((byte & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 up starts a four-byte sequence, a code point above U+FFFF, which
        // UTF-16 stores as a surrogate pair.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

int ovRibbonScrollButtonSkinState(int AButtonState) {
    switch (AButtonState) {
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// A null ribbon is accepted and gives null, so callers need only one test.
TovRibbonPainter* ovRibbonPainter(const TovCustomRibbon* ARibbon) {
    return ARibbon != nullptr ? dynamic_cast<TovRibbonPainter*>(ARibbon->Painter()) : nullptr;
}

TovCustomRibbonSkin* TovRibbonPainter::GetSkin() const {
    return FRibbon->Skin();
}

TovRibbonColorSchemeAccent TovRibbonPainter::GetColorSchemeAccent() const {
    return FRibbon->ColorSchemeAccent();
}

TovRibbonViewInfo* TovRibbonPainter::GetViewInfo() const {
    return ovRibbonViewInfo(FRibbon);
}

TovRibbonSkinPaintData TovRibbonPainter::PrepareSkinFormData(const TovRibbonFormPaintData& AData) {
    TovRibbonSkinPaintData data;
    data.ApplicationMenuState = FRibbon->GetApplicationMenuState();
    data.TabsGlassHeight = FRibbon->GetTabsGlassHeight();
    data.CaptionHeight = FRibbon->GetCaptionHeightWithQuickAccessToolbar();
    data.Accent = GetColorSchemeAccent();
    data.FormData = AData;
    data.IsRibbonClient = FRibbon->GetRibbonForm() != nullptr;
    data.RibbonHidden = FRibbon->IsHidden();
    // Without a view information TabsHeight keeps its initial value; the other fields come from
    // the ribbon itself and are filled either way.
    if (TovRibbonViewInfo* viewInfo = GetViewInfo()) data.TabsHeight = viewInfo->GetTabsHeight();
    data.RibbonHeight = FRibbon->Height();
    return data;
}

// ---- The form

void TovRibbonPainter::DrawRibbonFormCaption(TuiCanvas* ACanvas, const TRect& R,
                                             const TovRibbonFormPaintData& AData) {
    // The order of the calls is the stacking order: each part paints over those before it, so the
    // skin's background must come first and the text last.
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    IovRibbonFormHost* form = FRibbon->GetRibbonForm();
    // On glass the skin's caption is left out, as it would cover the glass. A ribbon without a
    // ribbon form counts as not on glass.
    if (skin != nullptr && !(form != nullptr && form->IsCaptionOnGlass()))
        skin->DrawFormCaption(ACanvas->Handle(), R, PrepareSkinFormData(AData));
    if (viewInfo == nullptr) return;
    const bool mdiChild = AData.FormStyle == 1;
    // The ribbon's own parts are left out for a hidden ribbon, for an MDI child's caption and in
    // application menu state 3. The icon and the text below stand outside this test and have
    // conditions of their own.
    if (!viewInfo->Hidden && !mdiChild && FRibbon->GetApplicationMenuState() != 3) {
        if (FRibbon->ShowTabHeaders()) DrawTabsAreaInCaption(ACanvas, R, AData);
        if (viewInfo->IsQuickAccessToolbarInCaption())
            DrawQuickAccessToolbar(ACanvas, viewInfo->QuickAccessToolbarBounds, AData.IsActive);
        viewInfo->ApplicationButtonViewInfo()->Draw(ACanvas);
        if (viewInfo->AreContextsVisible()) viewInfo->ContextsViewInfo()->Draw(ACanvas);
    }
    // The icon's place is known only to the caption helper, so without a helper no icon is drawn
    // even when the view information wants one.
    if (viewInfo->IsFormIconVisible(mdiChild))
        if (IovRibbonFormCaptionHelper* helper = FRibbon->FormCaptionHelper())
            DrawFormIcon(ACanvas, helper->GetIconBounds());
    DrawRibbonFormCaptionText(ACanvas, viewInfo->CaptionTextBounds, AData, viewInfo->GetCaption(),
                              viewInfo->GetDocumentName());
}

void TovRibbonPainter::DrawRibbonFormBorders(TuiCanvas* ACanvas, const TRect& ABordersWidth,
                                             const TovRibbonFormPaintData& AData) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawFormBorders(ACanvas->Handle(), ABordersWidth, PrepareSkinFormData(AData));
}

void TovRibbonPainter::DrawRibbonFormBorderIcon(TuiCanvas* ACanvas, const TRect& R, int AIcon, int AState) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawFormBorderIcon(ACanvas->Handle(), R, AIcon, AState, GetColorSchemeAccent());
}

void TovRibbonPainter::SetCaptionAreaFontColor(TFont* AFont, TColor AContextColor) {
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    // The skin picks the colour, because it depends on what the text stands on; a missing view
    // information counts as not on glass.
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->SetCaptionAreaFontColor(AFont, viewInfo != nullptr && viewInfo->DrawsOnGlass(), AContextColor,
                                      GetColorSchemeAccent());
}

void TovRibbonPainter::DrawTabsAreaInCaption(TuiCanvas* ACanvas, const TRect& R,
                                             const TovRibbonFormPaintData&) {
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (skin == nullptr || viewInfo == nullptr) return;
    // The overlay is asked for a larger rectangle than R: wider by the window borders and deeper
    // by the tab row. The clip to R then lets only the caption's share of it show, while
    // DrawTabsArea paints the share that falls on the tab row.
    const TRect borders = FRibbon->GetWindowBordersWidth();
    ACanvas->SaveClipRegion();
    // Declared right after the save, so the clip is restored when the scope ends, whichever way
    // the method is left.
    TovFinally restore([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->IntersectClipRect(R);
    skin->DrawTabsAreaOverlay(ACanvas->Handle(),
                              uiGrowRectSides(R, borders.left, 0, borders.right, viewInfo->GetTabsHeight()),
                              viewInfo->IsTabsOnGlass());
}

void TovRibbonPainter::DrawRibbonFormCaptionText(TuiCanvas* ACanvas, const TRect& R,
                                                 const TovRibbonFormPaintData& AData,
                                                 const std::string& ACaption,
                                                 const std::string& ADocumentName) {
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (uiIsRectEmpty(R) || viewInfo == nullptr) return;
    TFont* font = viewInfo->GetFormCaptionFont(AData.IsActive);
    // The font goes onto the canvas before the branch because the glass variant takes no font
    // parameter and reads it back from the canvas.
    ACanvas->SetFont(font);
    if (viewInfo->DrawsOnGlass()) {
        DrawRibbonFormCaptionTextOnGlass(ACanvas, R, AData.IsActive, ACaption, ADocumentName);
        return;
    }
    TRect r = R;
    // A clear brush keeps the text output from filling the caption background already painted
    // behind it.
    ACanvas->Brush()->SetStyle(bsClear);
    // The document name is the text's first part, in its own colour; on a narrow caption it gives way
    // before the program's name.
    const HGDIOBJ previous = SelectObject(ACanvas->Handle(), font->Handle());
    // The fitting works on the device context, so the caption font has to be selected there while
    // it measures. The previous font goes back afterwards.
    const std::string document =
        ovFitCaptionDocumentName(ACanvas->Handle(), ADocumentName, ACaption, uiWidthOfRect(R));
    SelectObject(ACanvas->Handle(), previous);
    // The coloured part starts at 0 and its length must come from the fitted document name, not
    // from ADocumentName, or the colour would run into the program's name after a shortening. It
    // is counted in UTF-16 units, so a two-byte letter adds 1, not 2.
    uiTextOut(ACanvas->Handle(), document + ACaption, r, CaptionTextFlags, 0, Utf16Length(document), font,
              clNone, viewInfo->GetDocumentNameTextColor(AData.IsActive), 0, 0, 0, font->Color());
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TovRibbonPainter::DrawRibbonFormCaptionTextOnGlass(TuiCanvas* ACanvas, const TRect& R, bool,
                                                        const std::string& ACaption,
                                                        const std::string& ADocumentName) {
    // Expects the caller to have set the caption font on the canvas. Here the whole text has one
    // colour, the font's, with no separate colour for the document name.
    TFont* font = ACanvas->Font();
    HDC dc = ACanvas->Handle();
    const HGDIOBJ previous = SelectObject(dc, font->Handle());
    // Shortening has two stages: the document name gives way first, then the joined text is cut at
    // its end if it is still too wide. Both leave 20 pixels of R free, which are added to the
    // drawing rectangle below.
    const std::string document = ovFitCaptionDocumentName(dc, ADocumentName, ACaption, uiWidthOfRect(R) - 20);
    SelectObject(dc, previous);
    const std::string text =
        uiGetStringAdjustedToWidth(dc, font->Handle(), document + ACaption, teEnd, uiWidthOfRect(R) - 20);
    TRect r = R;
    // The rectangle starts at R's left and is as wide as the text plus 20. With R 200 wide, the
    // text is fitted to 180; if it measures 150, the rectangle is 170 wide and needs no clip. If R
    // is only 15 wide, the rectangle is at least 20 and must be clipped.
    r.right = r.left + uiMeasureTextWidth(font, text) + 20;
    const bool clip = uiWidthOfRect(r) > uiWidthOfRect(R);
    if (clip) {
        ACanvas->SaveClipRegion();
        ACanvas->IntersectClipRect(R);
    }
    uiDrawTextOnGlass(
        dc, text, font->Handle(), false, CaptionGlow,
        uiTextFlagsToDrawFlags(uiTextSingleLine | uiTextCentre | uiTextVCentre | uiTextEndEllipsis),
        font->Color(), r);
    // The restore has to hang on the same flag as the save, or it would take back a clip region
    // someone else saved.
    if (clip) ACanvas->RestoreClipRegion();
}

void TovRibbonPainter::DrawFormIcon(TuiCanvas* ACanvas, const TRect& R) {
    if (uiIsRectEmpty(R)) return;
    HICON icon = nullptr;
    // The form's own icon counts only if the ribbon's direct parent is a TForm whose icon is not
    // empty.
    if (auto* form = dynamic_cast<TForm*>(FRibbon->Parent());
        form != nullptr && form->Icon() != nullptr && !form->Icon()->Empty())
        icon = form->Icon()->Handle();
    // The application's icon is requested at the rectangle's width, so that DrawIconEx need not
    // scale much when a matching size is available.
    if (icon == nullptr) icon = olva::win::ApplicationIcon(uiWidthOfRect(R));
    if (icon == nullptr) return;
    DrawIconEx(ACanvas->Handle(), R.left, R.top, icon, uiWidthOfRect(R), uiHeightOfRect(R), 0, nullptr,
               DI_NORMAL);
}

// ---- The ribbon

int TovRibbonPainter::GetGroupContentBottomIndent() {
    return FRibbon->GetPartSize(GroupContentBottomIndentPart);
}

void TovRibbonPainter::DrawApplicationButton(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (uiIsRectEmpty(R)) return;
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawApplicationButton(ACanvas->Handle(), R, AState, GetColorSchemeAccent());
}

// An empty bitmap is treated like a missing one, so the button does not stay blank when a glyph
// object exists without an image.
void TovRibbonPainter::DrawApplicationButtonGlyph(TuiCanvas* ACanvas, const TRect& R, TBitmap* AGlyph) {
    if (AGlyph == nullptr || AGlyph->Empty())
        DrawFormIcon(ACanvas, R);
    else
        DrawGlyph(ACanvas, AGlyph, R);
}

void TovRibbonPainter::DrawGlyph(TuiCanvas* ACanvas, TBitmap* AGlyph, const TRect& R) {
    if (AGlyph == nullptr || AGlyph->Empty() || uiIsRectEmpty(R)) return;
    // A 32-bit bitmap carries its own alpha, so it is blended at full constant opacity (255), and
    // no transparent colour applies.
    if (AGlyph->PixelFormat() == pf32bit) {
        uiAlphaBlend(ACanvas->Handle(), AGlyph->Canvas()->Handle(), R, 255, false,
                     TRect{0, 0, AGlyph->Width(), AGlyph->Height()});
        return;
    }
    const TBrushStyle style = ACanvas->Brush()->Style();
    ACanvas->Brush()->SetStyle(bsClear);
    // TransparentBlt stretches the whole bitmap to R and skips pixels of the key colour. The key
    // goes through ColorToRGB because a TColor may name a system colour, while GDI needs a plain
    // RGB value.
    TransparentBlt(ACanvas->Handle(), R.left, R.top, uiWidthOfRect(R), uiHeightOfRect(R),
                   AGlyph->Canvas()->Handle(), 0, 0, AGlyph->Width(), AGlyph->Height(),
                   ColorToRGB(AGlyph->TransparentColor()));
    ACanvas->Brush()->SetStyle(style);
}

void TovRibbonPainter::DrawRibbonBackground(TuiCanvas* ACanvas, const TRect& R) {
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (skin == nullptr) return;
    HDC dc = ACanvas->Handle();
    // The background is split only when the toolbar is visible above the ribbon and the ribbon
    // does not draw in the form's non-client area. The strip down to the toolbar's bottom then
    // gets the skin's top part.
    if (viewInfo != nullptr && viewInfo->IsQuickAccessToolbarVisible() &&
        !viewInfo->IsQuickAccessToolbarBelow() && !viewInfo->SupportNonClientDrawing) {
        const int split = viewInfo->QuickAccessToolbarBounds.bottom;
        // With R from 0 to 140 and a toolbar bottom of 26, the top part covers 0 to 26 and the
        // rest 26 to 140. If R ends at 20, the top part stops there and the second call is left
        // out.
        skin->DrawRibbonBackgroundTopPart(dc, TRect{R.left, R.top, R.right, std::min<int>(split, R.bottom)});
        if (split < R.bottom) skin->DrawRibbonBackground(dc, TRect{R.left, split, R.right, R.bottom});
        return;
    }
    skin->DrawRibbonBackground(dc, R);
}

void TovRibbonPainter::DrawContextBackground(TuiCanvas* ACanvas, const TRect& R, TColor AColor) {
    if (TovCustomRibbonSkin* skin = GetSkin()) skin->DrawContextBackground(ACanvas->Handle(), R, AColor);
}

void TovRibbonPainter::DrawContextBackgroundGlass(TuiCanvas* ACanvas, const TRect& R, TColor AColor) {
    if (TovCustomRibbonSkin* skin = GetSkin()) skin->DrawContextBackgroundGlass(ACanvas->Handle(), R, AColor);
}

void TovRibbonPainter::DrawContextGroupsArea(TuiCanvas* ACanvas, const TRect& R, bool AInPopup,
                                             bool AQuickAccessToolbarBelow) {
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonTab* tab = FRibbon->ActiveTab();
    // The context colour comes from the active tab's context, so without such a tab there is
    // nothing to draw.
    if (skin == nullptr || tab == nullptr || tab->Context() == nullptr || uiIsRectEmpty(R)) return;
    const TColor color = tab->Context()->Color();
    // The area is composed in a bitmap of R's size with its origin at zero: first the plain
    // context colour, then the skin's image over it. One copy brings the result to the screen
    // canvas, which never shows the bare colour.
    TuiBitmap32 bitmap(uiWidthOfRect(R), uiHeightOfRect(R), true);
    TuiCanvas* canvas = bitmap.GetuiCanvas();
    const TRect local = uiMoveRectToZero(R);
    canvas->FillRect(local, color);
    skin->DrawContextTabGroupsArea(canvas->Handle(), local, color, AQuickAccessToolbarBelow, AInPopup);
    uiBlitRect(ACanvas->Handle(), canvas->Handle(), R, SRCCOPY, TPoint{0, 0});
}

void TovRibbonPainter::DrawGroupsArea(TuiCanvas* ACanvas, const TRect& R, bool AAllowContextColor,
                                      bool AInPopup) {
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    // The toolbar counts as below only while it is visible; a hidden one must not change the look
    // of the area's lower edge.
    const bool below = viewInfo != nullptr && viewInfo->IsQuickAccessToolbarVisible() &&
                       viewInfo->IsQuickAccessToolbarBelow();
    if (AAllowContextColor && viewInfo != nullptr && viewInfo->IsActiveTabInContext()) {
        DrawContextGroupsArea(ACanvas, R, AInPopup, below);
        return;
    }
    if (TovCustomRibbonSkin* skin = GetSkin()) skin->DrawTabGroupsArea(ACanvas->Handle(), R, below, AInPopup);
}

// The arrow comes from the standard look and feel painter rather than the skin. Without a paint
// manager or for an empty rectangle, nothing is drawn.
void TovRibbonPainter::DrawScrollArrow(TuiCanvas* ACanvas, const TRect& R, bool ALeft) {
    TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager();
    TuiCustomLookAndFeelPainter* standard =
        manager != nullptr ? manager->GetPainterByStyle(lfsStandard) : nullptr;
    if (standard != nullptr && !uiIsRectEmpty(R))
        standard->DrawArrowGlyph(ACanvas, R, ovbsNormal, ALeft ? adLeft : adRight);
}

void TovRibbonPainter::DrawGroupScrollButton(TuiCanvas* ACanvas, const TRect& R, int AState, bool ALeft) {
    // The skin takes the side as 0 for left and 1 for right, and its state numbers differ from the
    // button's, hence the translation.
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawTabGroupsScrollButton(ACanvas->Handle(), R, ALeft ? 0 : 1,
                                        ovRibbonScrollButtonSkinState(AState), GetColorSchemeAccent());
}

void TovRibbonPainter::DrawGroupScrollButtonGlyph(TuiCanvas* ACanvas, const TRect& R, bool ALeft) {
    TovCustomRibbonSkin* skin = GetSkin();
    // Some skins need no separate arrow on this button, so the skin is asked first. Tab scroll
    // buttons have no such test and get their arrow from DrawTabScrollButtonGlyph in any case.
    if (skin != nullptr && skin->IsScrollButtonArrowNeeded())
        DrawScrollArrow(ACanvas, uiGrowRectSides(R, -2, 0, -2, -2), ALeft);
}

void TovRibbonPainter::DrawTabScrollButton(TuiCanvas* ACanvas, const TRect& R, int AState, bool ALeft) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawTabScrollButton(ACanvas->Handle(), R, ALeft ? 0 : 1, ovRibbonScrollButtonSkinState(AState),
                                  GetColorSchemeAccent());
}

void TovRibbonPainter::DrawTabScrollButtonGlyph(TuiCanvas* ACanvas, const TRect& R, bool ALeft) {
    DrawScrollArrow(ACanvas, uiGrowRectSides(R, -2, 0, -4, -2), ALeft);
}

void TovRibbonPainter::DrawTabsAreaBottomLine(TuiCanvas* ACanvas) {
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (skin == nullptr || viewInfo == nullptr) return;
    const TRect tabs = viewInfo->GetTabsAreaBounds();
    // With the tab area's bottom at 54, the edge covers rows 53 and 54, and row 53 then leaves the
    // clip. Draw the line before the things that must not cover it. The exclusion stays in force
    // after the return, so the caller's clip handling has to end it.
    skin->DrawRibbonBottomEdge(ACanvas->Handle(),
                               TRect{tabs.left, tabs.bottom - 1, tabs.right, tabs.bottom + 1});
    // The line's upper row stays as drawn; what follows paints around it.
    ACanvas->ExcludeClipRect(TRect{tabs.left, tabs.bottom - 1, tabs.right, tabs.bottom});
}

void TovRibbonPainter::DrawQuickAccessToolbar(TuiCanvas* ACanvas, const TRect& R, bool AIsActive) {
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (skin == nullptr || viewInfo == nullptr) return;
    // In the caption the background was already painted by DrawRibbonFormCaption. Elsewhere the
    // toolbar lays the ribbon's background under itself first.
    if (!viewInfo->IsQuickAccessToolbarInCaption()) {
        ACanvas->SaveClipRegion();
        ACanvas->IntersectClipRect(R);
        // The ribbon's full bounds are passed, with the clip cutting out R, so that the piece
        // matches the background around it. Passing R would fit the whole image into the toolbar's
        // strip.
        DrawRibbonBackground(ACanvas, viewInfo->Bounds);
        ACanvas->RestoreClipRegion();
    }
    skin->DrawQuickAccessToolbar(
        ACanvas->Handle(), R, viewInfo->IsQuickAccessToolbarBelow(), viewInfo->SupportNonClientDrawing,
        viewInfo->IsClassicApplicationButtonVisible(), AIsActive, !viewInfo->IsQuickAccessToolbarOnGlass());
}

void TovRibbonPainter::DrawTabsArea(TuiCanvas* ACanvas, const TRect& R) {
    TovCustomRibbonSkin* skin = GetSkin();
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (skin == nullptr || viewInfo == nullptr) return;
    const bool onGlass = viewInfo->IsTabsOnGlass();
    // A ribbon that does not draw in the non-client area always passes as active here, whatever
    // the form's state.
    skin->DrawTabsAreaBackground(ACanvas->Handle(), R,
                                 viewInfo->IsFormActive() || !viewInfo->SupportNonClientDrawing, onGlass,
                                 FRibbon->GetApplicationMenuState());
    ACanvas->SaveClipRegion();
    TovFinally restore([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->IntersectClipRect(R);
    // The rectangle reaches up by the caption's height, so the overlay is laid out over caption
    // and tabs together and the clip to R keeps only the tab part. With tabs at 30 to 54 and a
    // caption height of 30, it spans 0 to 54.
    skin->DrawTabsAreaOverlay(ACanvas->Handle(),
                              uiGrowRectSides(R, 0, FRibbon->GetCaptionHeightWithQuickAccessToolbar(), 0, 0),
                              !onGlass);
}

void TovRibbonPainter::DrawHelpButton(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawHelpButton(ACanvas->Handle(), R, AState, GetColorSchemeAccent());
}

// The state parameter has no name because the glyph is drawn alike in every state; only the
// button's background shows it.
void TovRibbonPainter::DrawHelpButtonGlyph(TuiCanvas* ACanvas, TBitmap* AGlyph, int, const TRect& R) {
    if (AGlyph != nullptr && !AGlyph->Empty())
        DrawGlyph(ACanvas, AGlyph, R);
    else if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawHelpButtonGlyph(ACanvas->Handle(), R);
}

// The skin takes kind before state, the reverse of this method. Both are int, so the compiler
// would not notice a swap. DrawMDIButtonGlyph has the same difference.
void TovRibbonPainter::DrawMDIButton(TuiCanvas* ACanvas, const TRect& R, int AState, int AKind) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawMDIButton(ACanvas->Handle(), R, AKind, AState, GetColorSchemeAccent());
}

void TovRibbonPainter::DrawMDIButtonGlyph(TuiCanvas* ACanvas, const TRect& R, int AState, int AKind) {
    if (TovCustomRibbonSkin* skin = GetSkin()) skin->DrawMDIButtonGlyph(ACanvas->Handle(), R, AKind, AState);
}

// The minimized flag is not used for the background; the difference shows in the glyph, chosen by
// its kind.
void TovRibbonPainter::DrawMinimizeButton(TuiCanvas* ACanvas, const TRect& R, bool, int AState) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawMinimizeButton(ACanvas->Handle(), R, AState, GetColorSchemeAccent());
}

void TovRibbonPainter::DrawMinimizeButtonGlyph(TuiCanvas* ACanvas, const TRect& R, int AGlyphKind,
                                               int AState) {
    if (TovCustomRibbonSkin* skin = GetSkin())
        skin->DrawMinimizeButtonGlyph(ACanvas->Handle(), R, AGlyphKind, AState, GetColorSchemeAccent());
}

void TovRibbonPainter::DrawEmptyRibbon(TuiCanvas* ACanvas) {
    TovRibbonViewInfo* viewInfo = GetViewInfo();
    if (viewInfo == nullptr) return;
    HDC dc = ACanvas->Handle();
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    const COLORREF previousBack = SetBkColor(dc, PlaceholderBackground);
    // In opaque mode GDI fills the gaps between the hatch lines with the background colour; in
    // transparent mode they would show what was there before.
    const int previousMode = SetBkMode(dc, OPAQUE);
    const RECT r = viewInfo->Bounds;
    FillRect(dc, &r, hatch);
    SetBkMode(dc, previousMode);
    SetBkColor(dc, previousBack);
    // The brush was handed to FillRect and never selected into the device context, so it can be
    // deleted at once. Without this each repaint would leak a GDI object.
    DeleteObject(hatch);
}
