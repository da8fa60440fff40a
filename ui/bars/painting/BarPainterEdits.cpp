// Edit, combo, colour-combo and spin painting of the bar painter: part layout of window item controls,
// their colours, the frame, background, glyph and caption around the edit field, the field's text while
// the edit window is hidden, combo and spin buttons, the ellipsis button and the list items of combos.
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Font.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/itemcontrols/ItemStyleValues.h"
#include "ui/bars/painting/BarArrows.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarPainterInterfaces.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/office11/Office11Colors.h"

namespace {

// Parts of a window item control: the edit field, the glyph, the caption, the drop-down or up button, the
// custom-colour or down button.
constexpr int EditField = 0, GlyphPart = 1, CaptionPart = 2, ButtonPart = 3, SecondButtonPart = 4;

// A missing part comes back as an empty rectangle, so controls with fewer parts, such as plain
// edits without buttons, can share the code below without size checks.
TRect PartOf(TovBarItemControl* AControl, int AIndex) {
    const auto& parts = AControl->Parts();
    return AIndex < static_cast<int>(parts.size()) ? parts[AIndex] : TRect{};
}

// A control without a bar falls back to the button face system brush. Both brushes belong to
// others, so callers must not delete them.
HBRUSH ParentBrushOf(TovBarItemControl* AControl) {
    TCustomovBarControl* parent = AControl->ParentBar();
    return parent != nullptr ? parent->GetBackgroundBrush() : GetSysColorBrush(COLOR_BTNFACE);
}

// Where the caption goes: the edit-like params' layout (menus always put it before the field), else the
// link's.
TovBarItemViewLayout ViewLayoutOf(TovBarItemControlDrawParams* ADrawParams) {
    // Menus are tested first and override both the params and the link. A control without a link
    // gets the same layout as a menu.
    if (ADrawParams->PaintType == iptMenu) return ivlGlyphCaptionControl;
    if (auto* edit = dynamic_cast<TovBarEditLikeControlDrawParams*>(ADrawParams)) return edit->ViewLayout;
    TovBarItemLink* link = ADrawParams->BarItemControl->ItemLink();
    return link != nullptr ? link->ViewLayout : ivlGlyphCaptionControl;
}

TColor BrushColor(HBRUSH ABrush) {
    LOGBRUSH brush{};
    // Accepts the brush only if GetObject fills the whole structure; a null or unreadable brush
    // gives the button face colour.
    if (ABrush != nullptr && GetObject(ABrush, sizeof(brush), &brush) == sizeof(brush))
        return static_cast<TColor>(brush.lbColor);
    return clBtnFace;
}

} // namespace

// ---- Part layout

void TovBarPainter::EditCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                  const TRect& ABounds) {
    // Sets the full rectangle of the edit field. The combo, colour combo and spin layouts below
    // change its right edge alone, so left, top and bottom come from here.
    if (AParts.empty()) return;
    TRect offsets{};
    EditGetContentOffsets(ADrawParams->PaintType, offsets);
    AParts[EditField] = uiShrinkRectByMargins(ABounds, offsets);
}

namespace {

// The combo rule: the drop-down button ends at ARight and is the combo arrow's width; the field ends one
// indent before it.
void PlaceComboButton(TovBarPainter* APainter, TovBarItemControlDrawParams* ADrawParams,
                      std::vector<TRect>& AParts, TRect AButton) {
    TCustomovBarControl* parent = ADrawParams->BarItemControl->ParentBar();
    // Without a canvas there is no font to measure, and 7 pixels stand for the width of a digit.
    const int zero = ADrawParams->Canvas != nullptr ? ADrawParams->Canvas->TextWidth("0") : 7;
    AButton.left = AButton.right - APainter->GetComboBoxArrowWidth(parent, zero);
    AParts[ButtonPart] = AButton;
    // The field is cut back to end before the button. With the button's right edge at 120, an
    // arrow width of 13 and an indent of 1, the button starts at 107 and the field ends at 106.
    AParts[EditField].right = AButton.left - APainter->ComboGetButtonIndent();
}

} // namespace

void TovBarPainter::ComboCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                   const TRect& R) {
    // Parts are addressed by fixed index, so a list too short to hold the button is left alone.
    if (AParts.size() <= ButtonPart) return;
    TRect offsets{};
    ComboGetTextOffsets(ADrawParams->PaintType, offsets);
    PlaceComboButton(this, ADrawParams, AParts, uiShrinkRectByMargins(R, offsets));
}

void TovBarPainter::ColorComboCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                        const TRect& R) {
    if (AParts.size() <= SecondButtonPart) return;
    // The custom-colour button is placed first, because the drop-down button is then measured back
    // from its left edge.
    ColorComboGetButtonRect(ADrawParams, R, AParts[SecondButtonPart]);
    TRect textOffsets{}, buttonOffsets{};
    ComboGetTextOffsets(ADrawParams->PaintType, textOffsets);
    ColorComboGetButtonOffsets(buttonOffsets);
    // This is answered from the control's own parts, so it reflects the rectangle just written
    // when AParts is that same list.
    const bool customButton = ColorComboHasCustomColorButton(ADrawParams);
    TRect button = uiShrinkRectByMargins(R, textOffsets);
    // A hidden custom button is collapsed onto the right edge of R, so this line works in both
    // cases. With R ending at 120, no custom button and a right text offset of 3, the drop-down
    // button ends at 117.
    button.right = AParts[SecondButtonPart].left;
    if (customButton) button.right -= buttonOffsets.left;
    // The right text offset is skipped when the frame runs around a visible custom button, since
    // the frame's edge then lies beyond that button and not here.
    if (!ColorComboFrameIncludesButton() || !customButton) button.right -= textOffsets.right;
    PlaceComboButton(this, ADrawParams, AParts, button);
}

void TovBarPainter::SpinEditCalcParts(TovBarItemControlDrawParams* ADrawParams, std::vector<TRect>& AParts,
                                      const TRect& R) {
    if (AParts.size() <= SecondButtonPart) return;
    // Both buttons come from the same calculation and have a common left edge, so the field's end
    // can be measured from the upper one alone.
    SpinEditGetButtonRect(ADrawParams, R, AParts[ButtonPart], 0);
    SpinEditGetButtonRect(ADrawParams, R, AParts[SecondButtonPart], 1);
    TRect content{}, buttons{};
    EditGetContentOffsets(ADrawParams->PaintType, content);
    SpinEditGetButtonsOffsets(buttons);
    // Two gaps lie between field and buttons: the field's own right offset and the left offset of
    // the button pair.
    AParts[EditField].right = AParts[ButtonPart].left - content.right - buttons.left;
}

void TovBarPainter::EditGetInnerRect(TovBarItemPaintType APaintType, TRect& R) {
    // R goes in as the field and comes out as the area for its text, inset by the caption offsets
    // at the sides and by the item's vertical offsets above and below.
    TRect caption{};
    ItemCaptionOffsets(caption);
    int top = 0, bottom = 0;
    GetItemVerticalOffsets(top, bottom);
    R = TRect{R.left + caption.left, R.top + top, R.right - caption.right, R.bottom - bottom};
}

// ---- Colours

TColor TovBarPainter::EditGetDisabledBkColor(TovBarItemControl* AControl) {
    // A disabled field takes the colour of the bar around it, so it blends into the background.
    return BrushColor(ParentBrushOf(AControl));
}

TColor TovBarPainter::EditGetBkColor(TovBarItemControl* AControl) {
    // Being disabled outranks a style, and a style outranks the painter's default. A style colour
    // of clDefault counts as not set. EditGetTextColor follows the same order, so text and
    // background change together.
    if (!AControl->GetEnabled()) return EditGetDisabledBkColor(AControl);
    TovBarItemStyleValues style;
    if (ovBarItemStyleValues(AControl->Item(), 1, style) && style.HasColor && style.Color != clDefault)
        return style.Color;
    return EditGetDefaultBkColor();
}

TColor TovBarPainter::EditGetTextColor(TovBarItemControl* AControl) {
    if (!AControl->GetEnabled()) return EditGetDisabledTextColor();
    TovBarItemStyleValues style;
    if (ovBarItemStyleValues(AControl->Item(), 1, style) && style.HasTextColor &&
        style.TextColor != clDefault)
        return style.TextColor;
    return EditGetDefaultTextColor();
}

void TovBarPainter::EditGetColors(TovBarItemControl* AControl, TColor& ATextColor, TColor& ABkColor) {
    ATextColor = EditGetTextColor(AControl);
    ABkColor = EditGetBkColor(AControl);
}

HBRUSH TovBarPainter::EditGetBkBrush(TovBarItemControl* AControl) {
    // A selected edit in a menu has its caption drawn in the selected text colour: it goes on the
    // selection, as a selected command's does, to stay readable.
    TovBarItemControlDrawParams* params = AControl->DrawParams();
    // The params may be null here, in which case the bar's own brush is used.
    if (params != nullptr && params->PaintType == iptMenu && params->DrawSelected)
        return BarSelBrush(AControl->ParentBar());
    return ParentBrushOf(AControl);
}

bool TovBarPainter::EditIsSelected(TovBarItemControlDrawParams* ADrawParams) {
    return ADrawParams->DrawSelected;
}

// ---- Drawing an edit

bool TovBarPainter::EditIsCaptionSelected(TovBarItemControlDrawParams* ADrawParams) {
    // Outside menus a caption never counts as selected. In menus a non-recent item does too, even
    // without selection, because the result also tells EditDrawBackground how to fill.
    return ADrawParams->PaintType == iptMenu &&
           (ADrawParams->DrawSelected || ADrawParams->BarItemControl->NonRecent());
}

bool TovBarPainter::EditIsFrameSelected(TovBarItemControlDrawParams* ADrawParams) {
    return ADrawParams->DrawSelected;
}

void TovBarPainter::EditDrawBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    // Paints everything except the edit field: caption part, glyph part, then the whole of R with
    // the field cut out. All three use one brush and one fill mode, so no seams show between them.
    TovBarItemControl* control = ADrawParams->BarItemControl;
    HDC dc = ADrawParams->Canvas->Handle();
    const bool direct = EditIsCaptionSelected(ADrawParams);
    HBRUSH brush = EditGetBkBrush(control);
    const bool caption = ADrawParams->ViewStructure.Contains(ivpCaption);
    const bool glyph = ADrawParams->ViewStructure.Contains(ivpGlyph);
    // A menu item without a glyph has its caption part filled even when no caption is shown.
    if (caption || (ADrawParams->PaintType == iptMenu && !glyph))
        FillItemBackground(control, dc, direct, brush, PartOf(control, CaptionPart));
    if (glyph && ADrawParams->PaintType != iptMenu)
        FillItemBackground(control, dc, direct, brush, PartOf(control, GlyphPart));
    HRGN saved = nullptr;
    bool exists = false;
    SaveCurrentClipRegion(dc, saved, exists);
    const TRect field = PartOf(control, EditField);
    // The field has its own background, painted by EditDrawText. Keeping it out of the clip region
    // avoids painting it twice, which would flicker.
    ExcludeClipRect(dc, field.left, field.top, field.right, field.bottom);
    FillItemBackground(control, dc, direct, brush, R);
    // Without this the field would remain cut out, and the text drawn into it later would not
    // appear.
    RestoreSavedClipRegion(dc, saved, exists);
}

void TovBarPainter::EditDrawFrame(TovBarItemControlDrawParams* ADrawParams, TRect& R) {
    // Draws two nested rings of one pixel and returns what they leave in R, so the caller can go
    // on inside the frame: 100 by 20 becomes 96 by 16.
    TovBarItemControl* control = ADrawParams->BarItemControl;
    HDC dc = ADrawParams->Canvas->Handle();
    const bool nonRecent = control->NonRecent();
    // A selected edit shows a sunken edge. Otherwise the ring is painted in the bar's background,
    // which also wipes off an earlier sunken edge. DrawEdge isn't asked to adjust R, so the
    // shrinking below applies equally to both cases.
    if (EditIsFrameSelected(ADrawParams))
        DrawEdge(dc, &R, BDR_SUNKENOUTER, BF_RECT);
    else
        FrameItemBackground(control, dc, nonRecent, ParentBrushOf(control), R);
    R = uiGrowRect(R, -1, -1);
    const bool indent = control->HasEditIndent();
    // The inner ring shows the bar's colour for an enabled or indented edit; a disabled one
    // without indent gets the highlight colour instead.
    HBRUSH brush =
        ADrawParams->Enabled || indent ? ParentBrushOf(control) : GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    const bool direct = nonRecent || ((ADrawParams->DrawSelected || !ADrawParams->Enabled) && !indent);
    FrameItemBackground(control, dc, direct, brush, R);
    R = uiGrowRect(R, -1, -1);
}

void TovBarPainter::EditGetPartOffsets(TovBarItemControlDrawParams* ADrawParams, int APart, TRect& R) {
    // Any part other than the caption is treated as the glyph. The offsets of the caption are
    // horizontal only.
    if (APart == CaptionPart) {
        R = TRect{EditGetCaptionLeftOffset(ADrawParams), 0, EditGetCaptionRightOffset(), 0};
        return;
    }
    if (ADrawParams->PaintType == iptMenu) {
        EditGetMenuGlyphOffsets(ADrawParams, R);
        return;
    }
    TSize glyph{};
    ADrawParams->BarItemControl->GetGlyphSize(ADrawParams->ViewSize(), false, glyph);
    TRect caption{};
    GetButtonCaptionOffsets(caption);
    // Centres the glyph in its column: a 16-pixel glyph in a column of 24 gets 4 pixels on the
    // left. The right offset is the gap to the caption, not the mirrored margin.
    R = TRect{(ADrawParams->GlyphSize.cx - glyph.cx) / 2, 0, caption.left, 0};
}

int TovBarPainter::EditGetCaptionLeftOffset(TovBarItemControlDrawParams* ADrawParams) {
    // With a glyph outside menus the offset is 0, since the glyph part already ends with the gap
    // to the caption; adding one here would double it.
    if (!ADrawParams->ViewStructure.Contains(ivpGlyph)) return EditGetCaptionOffset();
    if (ADrawParams->PaintType == iptMenu) return EditGetMenuCaptionOffset(ADrawParams);
    return 0;
}

void TovBarPainter::EditDrawGlyph(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    // View structure and size are left out because DrawItemGlyph fills them from the control.
    // Border is off, so the glyph never gets a ring of its own inside the edit.
    TovItemGlyphArgs glyph;
    glyph.Area = R;
    glyph.PaintType = ADrawParams->PaintType;
    glyph.Border = false;
    glyph.Selected = EditIsGlyphSelected(ADrawParams);
    glyph.InMenu = ADrawParams->PaintType == iptMenu;
    // A large glyph is centred in the area it is given, so the part offsets are taken off first.
    // Small views and menus find the glyph's place within the full part themselves.
    if (ADrawParams->PaintType != iptMenu && ADrawParams->ViewSize() == ivsLarge) {
        TRect offsets{};
        EditGetPartOffsets(ADrawParams, GlyphPart, offsets);
        glyph.Area = uiShrinkRectByMargins(R, offsets);
    }
    DrawItemGlyph(ADrawParams->BarItemControl, ADrawParams->Canvas->Handle(), glyph);
}

void TovBarPainter::EditDrawCaption(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    TRect offsets{};
    EditGetPartOffsets(ADrawParams, CaptionPart, offsets);
    TRect text = R;
    int placement;
    // The caption always leans towards the field: after it, the text starts at the left; before
    // it, the text ends at the right. Only the offset on that side is applied, and a caption that
    // is too long runs out on the other side, as it isn't clipped.
    if (ViewLayoutOf(ADrawParams) == ivlGlyphControlCaption) {
        text.left += offsets.left;
        placement = ovCaptionLeft;
    } else {
        text.right -= offsets.right;
        placement = ovCaptionRight;
    }
    // The selected text colour is used in menus alone, where EditGetBkBrush puts the selection
    // behind the caption. On a bar the background stays that of the bar, so the text keeps its
    // normal colour.
    DrawItemText(control, ADrawParams->Canvas, ADrawParams->Caption, text, placement, ADrawParams->Enabled,
                 ADrawParams->PaintType == iptMenu && ADrawParams->DrawSelected, false, false,
                 IsFlatTextStyle(), DT_SINGLELINE);
}

void TovBarPainter::EditDraw(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    // Works from the outside in: background, selection frame, edit frame, glyph and caption, and
    // the field's text last. A control without the edit interface gets no frame or text here, but
    // the rest is drawn all the same.
    TovBarItemControl* control = ADrawParams->BarItemControl;
    auto* editControl = dynamic_cast<IovBarEditLikeControl*>(control);
    EditDrawBackground(ADrawParams, R);
    // The selection frame goes over the background, so it has to follow the fill, and comes before
    // the edit frame narrows the clip region.
    if (ADrawParams->DrawSelected && control->IsSelectionKept())
        EditDrawSelectionFrame(ADrawParams, ADrawParams->Canvas->Handle(), R);
    // The frame is drawn and kept out of the clip region, so that the glyph and caption stay off it.
    if (editControl != nullptr) editControl->ExcludeEditFrame();
    if (ADrawParams->ViewStructure.Contains(ivpGlyph)) EditDrawGlyph(ADrawParams, PartOf(control, GlyphPart));
    if (ADrawParams->ViewStructure.Contains(ivpCaption))
        EditDrawCaption(ADrawParams, PartOf(control, CaptionPart));
    if (editControl != nullptr) editControl->DrawTextField();
}

void TovBarPainter::EditDrawText(TovBarItemControl* AControl, TuiCanvas* ACanvas, const TRect& R,
                                 const std::string& AText) {
    TColor text = clDefault, back = clDefault;
    // Colours are put on the canvas first because EditDrawInterior takes its fill and text colour
    // from there. They stay set on the canvas afterwards; just the clip region is restored.
    EditGetColors(AControl, text, back);
    ACanvas->Font()->SetColor(text);
    ACanvas->SetBrushColor(back);
    ACanvas->SaveClipRegion();
    ACanvas->IntersectClipRect(R);
    EditDrawInterior(AControl, ACanvas, R, AText);
    ACanvas->RestoreClipRegion();
}

void TovBarPainter::EditDrawInterior(TovBarItemControl* AControl, TuiCanvas* ACanvas, TRect R,
                                     const std::string& AText) {
    // The fill has to come before R is narrowed, otherwise the margins around the text would stay
    // unpainted.
    ACanvas->FillRect(R);
    EditGetInnerRect(AControl->GetPaintType(), R);
    HDC dc = TextDC(ACanvas);
    const int previous = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(ACanvas->Font()->Color()));
    // DT_NOPREFIX shows an ampersand in the value as typed, where a caption would turn it into an
    // underline. Without DT_NOCLIP the text is cut at the inner rectangle.
    DrawText(dc, AText.c_str(), static_cast<int>(AText.size()), &R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetBkMode(dc, previous);
}

void TovBarPainter::EditSelectAll(HWND AWindow, bool ANotify) {
    if (AWindow == nullptr) return;
    // The change notification goes first. SendMessage returns after the handler has finished, so a
    // handler that replaces the text can't undo the selection made below.
    if (ANotify)
        SendMessage(AWindow, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(AWindow));
    // A start of 0 and an end of -1 select the whole text of a Windows edit control.
    SendMessage(AWindow, EM_SETSEL, 0, -1);
}

// ---- Combos

void TovBarPainter::DrawEditButtonArrow(TovBarItemControlDrawParams* ADrawParams, const TRect& R,
                                        TColor AColor, int ASize) {
    // A disabled arrow outside the flat style gets no colour of its own, leaving its look to the
    // Enabled flag passed below. Flat styles keep the colour they were given.
    const TColor color = !IsFlatStyle() && !ADrawParams->Enabled ? clDefault : AColor;
    PaintTriangleArrow(ADrawParams->Canvas->Handle(), R, true, ASize, false, ADrawParams->Enabled,
                       IsFlatStyle(), color);
}

void TovBarPainter::DrawComboDropDownButton(TovBarItemControlDrawParams* ADrawParams, TRect R) {
    HBRUSH brush = ComboGetButtonBrush(ADrawParams->BarItemControl);
    ComboDrawButtonBackground(ADrawParams, R, brush);
    // The arrow takes a quarter of the button's width, made odd so that its tip falls on a single
    // middle pixel: a width of 17 gives 4 and becomes 5, a width of 13 gives 3 and stays.
    int size = uiWidthOfRect(R) / 4;
    if (size % 2 == 0) ++size;
    DrawEditButtonArrow(ADrawParams, R, ComboGetArrowColor(ADrawParams), size);
}

void TovBarPainter::DropDownListBoxPaintFrame(HDC ADC, TColor AColor, const TRect& R) {
    FrameRect(ADC, &R, GetSysColorBrush(COLOR_BTNSHADOW));
    // A second ring lies directly inside the shadow ring, in the colour passed in, so the frame is
    // two pixels thick in all.
    const TRect inner = uiGrowRect(R, -1, -1);
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
    FrameRect(ADC, &inner, brush);
    // The brush created here has to be freed, unlike the system brush used for the outer ring,
    // which the system owns.
    DeleteObject(brush);
}

void TovBarPainter::ComboDrawListItem(TuiCanvas* ACanvas, const std::string& AText, bool AInInterior,
                                      const TRect& R) {
    // Brush and font colour must be set on the canvas by the caller, who thereby chooses the
    // selected or normal look. The text starts 2 pixels in at the top of R and isn't centred
    // vertically.
    ACanvas->FillRect(R);
    HDC dc = TextDC(ACanvas);
    const int previous = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(ACanvas->Font()->Color()));
    TextOut(dc, R.left + 2, R.top, AText.c_str(), static_cast<int>(AText.size()));
    SetBkMode(dc, previous);
}

// ---- Colour combo and ellipsis button

void TovBarPainter::ColorComboAdjustTextRect(TovBarItemControlDrawParams* ADrawParams, TRect& R) {
    // Undoes the shortening at the right, so that the frame encloses the custom button as well. If
    // the buttons end at 120 and their right offset is 2, the button part ends at 118 and R gets
    // back to 120. Nothing changes without a visible button.
    if (!ColorComboFrameIncludesButton() || !ColorComboHasCustomColorButton(ADrawParams)) return;
    TRect offsets{};
    ColorComboGetButtonOffsets(offsets);
    R.right = PartOf(ADrawParams->BarItemControl, SecondButtonPart).right + offsets.right;
}

bool TovBarPainter::ColorComboHasCustomColorButton(TovBarItemControlDrawParams* ADrawParams) {
    // Visibility is not stored separately: ColorComboGetButtonRect collapses the part to zero
    // width to hide the button, and the empty rectangle is the sign.
    return !uiIsRectEmpty(PartOf(ADrawParams->BarItemControl, SecondButtonPart));
}

int TovBarPainter::ColorComboGetButtonWidth(const TRect& R) {
    TRect offsets{};
    ColorComboGetButtonOffsets(offsets);
    // Without the offsets the width is a multiple of 7 plus 4, taken from the height. At 21
    // pixels, 17 / 7 gives 2, so the strip is 18 wide. DrawEllipsis in turn divides the button's
    // width by 7 to size its dots.
    return ((uiHeightOfRect(R) - 4) / 7) * 7 - offsets.left - offsets.right + 4;
}

void TovBarPainter::ColorComboGetButtonRect(TovBarItemControlDrawParams* ADrawParams, const TRect& R,
                                            TRect& AButton) {
    TRect offsets{};
    ColorComboGetButtonOffsets(offsets);
    AButton = R;
    // The offsets that ColorComboGetButtonWidth took off are added again, giving the whole strip
    // with its surroundings. Shrinking by the offsets at the end leaves the button itself.
    AButton.left = R.right - (ColorComboGetButtonWidth(R) + offsets.left + offsets.right);
    const TRect field = PartOf(ADrawParams->BarItemControl, EditField);
    auto* colorCombo = dynamic_cast<TovBarColorComboControlDrawParams*>(ADrawParams);
    const bool shown = colorCombo != nullptr && colorCombo->ShowCustomColorButton;
    // The button is dropped if it would take half of the field or more. A strip of 18 is hidden at
    // a field width of 36 and shown from 37. The part must be emptied, not just skipped, because
    // callers test it.
    if (!shown || 2 * uiWidthOfRect(AButton) >= uiWidthOfRect(field)) {
        AButton.left = AButton.right;
        return;
    }
    AButton = uiShrinkRectByMargins(AButton, offsets);
}

void TovBarPainter::ColorComboDrawSeparator(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    HDC dc = ADrawParams->Canvas->Handle();
    // Two frames in the bar's background colour, the second one row shorter at top and bottom, so
    // the sides are painted over the same columns and the ends become two pixels thick.
    FrameItemBackground(control, dc, false, ParentBrushOf(control), R);
    FrameItemBackground(control, dc, false, ParentBrushOf(control), uiGrowRect(R, 0, -1));
}

void TovBarPainter::DrawEllipsisButton(TovBarItemControlDrawParams* ADrawParams, TRect R) {
    EditButtonDrawFrame(ADrawParams->BarItemControl, ADrawParams->Canvas->Handle(), ADrawParams->IsPressed,
                        ADrawParams->DrawSelected, ADrawParams->Enabled, R);
    DrawEllipsis(ADrawParams, R);
}

void TovBarPainter::DrawEllipsis(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    // Three dots and the two gaps between them are equally wide, five units of a seventh of the
    // button. A width of 18 gives dots of 2 pixels, 10 in all, starting 4 pixels in. Below a width
    // of 7 the dots are empty and nothing shows.
    const int a = uiWidthOfRect(R) / 7;
    TRect r = R;
    // Shifts a copy by one pixel while pressed, so the dots follow the button; both coordinates
    // below are taken from that copy.
    OffsetPressedRect(ADrawParams->IsPressed, r);
    const int x = r.left + (uiWidthOfRect(r) - 5 * a) / 2;
    const int y = r.bottom - a - ColorComboGetDotOffset(a);
    for (int dot = 0; dot < 3; ++dot)
        DrawEllipsisDot(ADrawParams, TRect{x + 2 * a * dot, y, x + 2 * a * dot + a, y + a});
}

void TovBarPainter::DrawEllipsisDot(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    HDC dc = ADrawParams->Canvas->Handle();
    if (!ADrawParams->Enabled) {
        PaintDisabledShadow(ADrawParams->BarItemControl, dc, R);
        return;
    }
    // A selected item in white high contrast lies on a dark selection, where the normal text
    // colour would be lost, so the dots take the button face colour.
    const int index = HighContrastIsWhite() && ADrawParams->DrawSelected ? COLOR_BTNFACE : COLOR_BTNTEXT;
    FillRect(dc, &R, GetSysColorBrush(index));
}

// ---- Spin edits

TSize TovBarPainter::SpinEditGetArrowSize(int AHeight) {
    // Half the height, less two pixels, is halved again for the arrow's height: 22 gives 4 and a
    // width of 7. The width is odd, so the tip has a middle column. Below a height of 8 it turns
    // negative, meaning there is no room for an arrow.
    const int a = ((AHeight / 2) - 2) / 2;
    return TSize{2 * a - 1, a};
}

int TovBarPainter::SpinEditGetButtonsWidth(TovBarItemPaintType APaintType, const TRect& R) {
    const TSize arrow = SpinEditGetArrowSize(uiHeightOfRect(R));
    TRect offsets{};
    SpinEditGetButtonsOffsets(offsets);
    // The arrow with its own height as margin on both sides, plus 4. At a height of 22 this is 7 +
    // 8 + 4 = 19 before the offsets, which SpinEditGetButtonRect adds back.
    return arrow.cx + 2 * arrow.cy - offsets.left - offsets.right + 4;
}

void TovBarPainter::SpinEditGetButtonRect(TovBarItemControlDrawParams* ADrawParams, const TRect& R,
                                          TRect& AButton, int AButtonIndex) {
    TRect offsets{};
    SpinEditGetButtonsOffsets(offsets);
    AButton = R;
    AButton.left =
        R.right - (SpinEditGetButtonsWidth(ADrawParams->PaintType, R) + offsets.left + offsets.right);
    const TRect field = PartOf(ADrawParams->BarItemControl, EditField);
    // As with the colour combo, the buttons give way if they would take half the field or more.
    // Both calls make the same decision, since neither the index nor the halves play a part in it
    // yet.
    if (2 * uiWidthOfRect(AButton) >= uiWidthOfRect(field)) {
        AButton = TRect{AButton.left, AButton.top, AButton.left, AButton.top};
        return;
    }
    AButton = uiShrinkRectByMargins(AButton, offsets);
    // The halves meet at this row without gap or overlap. With 21 rows from 0 the upper button
    // takes 10 and the lower 11.
    const int middle = (AButton.top + AButton.bottom) / 2;
    if (AButtonIndex == 0)
        AButton.bottom = middle;
    else
        AButton.top = middle;
}

void TovBarPainter::SpinEditAdjustTextRect(TovBarItemControlDrawParams* ADrawParams, TRect& R) {
    TRect offsets{};
    SpinEditGetButtonsOffsets(offsets);
    // Ends the text where the strip of the buttons begins, which is their left edge less the left
    // offset.
    R.right = PartOf(ADrawParams->BarItemControl, ButtonPart).left - offsets.left;
}

namespace {

// The spin arrow's size: the params' (the control asks the painter once per layout), else from the
// control's height.
TSize SpinArrowSizeOf(TovBarPainter* APainter, TovBarItemControlDrawParams* ADrawParams) {
    auto* spin = dynamic_cast<TovBarSpinEditDrawParams*>(ADrawParams);
    // A width of zero or less means the params hold no usable size yet, and the arrow is computed
    // from the control's height.
    if (spin != nullptr && spin->ArrowSize.cx > 0) return spin->ArrowSize;
    return APainter->SpinEditGetArrowSize(uiHeightOfRect(ADrawParams->BarItemControl->GetBoundsRect()));
}

} // namespace

TPoint TovBarPainter::SpinEditGetArrowPos(TovBarItemControlDrawParams* ADrawParams, const TRect& R,
                                          int AButton) {
    const int size = SpinArrowSizeOf(this, ADrawParams).cy;
    // Gives the left end of the arrow's base, inset by one arrow height as the buttons' width
    // allows for. For a size of 4 in rows 0 to 10, y is 3; the up arrow adds 3 and has its base at
    // 6, so both arrows cover rows 3 to 6.
    TPoint p{R.left + size, (R.top + R.bottom - size) / 2};
    if (AButton == 0) p.y += size - 1;
    return p;
}

bool TovBarPainter::SpinButtonIsActive(TovBarItemControlDrawParams* ADrawParams, int AButton) {
    // Without spin params the held button is the hot part while the control is pressed.
    auto* spin = dynamic_cast<TovBarSpinEditDrawParams*>(ADrawParams);
    const int active = spin != nullptr          ? spin->ActiveButton
                       : ADrawParams->IsPressed ? ADrawParams->HotPartIndex
                                                : -1;
    // Active and hot parts are part indexes, so button 0 or 1 is compared as 3 or 4. The -1 used
    // when nothing is held matches neither.
    return active == ButtonPart + AButton;
}

int TovBarPainter::SpinEditButtonStateOf(TovBarItemControlDrawParams* ADrawParams, int AButton) {
    // The tests run by priority: disabled hides pressed, and pressed hides hot, so a held button
    // under the mouse counts as pressed.
    if (!ADrawParams->Enabled) return 4;
    if (SpinButtonIsActive(ADrawParams, AButton)) return 3;
    if (ADrawParams->HotPartIndex == ButtonPart + AButton) return 2;
    return 1;
}

std::vector<POINT> TovBarPainter::SpinArrowTriangle(TovBarItemControlDrawParams* ADrawParams,
                                                    const TPoint& APosition, int AButton) {
    const int width = SpinArrowSizeOf(this, ADrawParams).cx;
    const int half = width / 2;
    // Button 0 points up from its base, the other one down. With a width of 7 and a base starting
    // at (4, 6), the up arrow has the corners (4, 6), (10, 6) and (7, 3). The base ends at width -
    // 1 because the last pixel belongs to it.
    const int apexY = AButton == 0 ? APosition.y - half : APosition.y + half;
    return {{APosition.x, APosition.y}, {APosition.x + width - 1, APosition.y}, {APosition.x + half, apexY}};
}

void TovBarPainter::SpinEditDrawArrow(TovBarItemControlDrawParams* ADrawParams, const TPoint& APosition,
                                      int AButton) {
    const std::vector<POINT> points = SpinArrowTriangle(ADrawParams, APosition, AButton);
    HDC dc = ADrawParams->Canvas->Handle();
    if (ADrawParams->Enabled) {
        const auto color = static_cast<TColor>(GetSysColor(COLOR_BTNTEXT));
        FillPolygonWithColor(dc, points, color, color);
        return;
    }
    // A disabled arrow is embossed: a light copy, one pixel right and below, is filled first and
    // the shadow-coloured arrow covers it, leaving a light rim. The reverse order would hide part
    // of the arrow.
    std::vector<POINT> shifted = points;
    for (POINT& p : shifted) {
        ++p.x;
        ++p.y;
    }
    const auto light = static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT));
    const auto shadow = static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
    FillPolygonWithColor(dc, shifted, light, light);
    FillPolygonWithColor(dc, points, shadow, shadow);
}

void TovBarPainter::SpinEditDrawButton(TovBarItemControlDrawParams* ADrawParams, TRect R, int AButton) {
    const bool active = SpinButtonIsActive(ADrawParams, AButton);
    // The frame and the arrow's shift below use the same active flag, so the button and its arrow
    // appear pressed together.
    EditButtonDrawFrame(ADrawParams->BarItemControl, ADrawParams->Canvas->Handle(), active,
                        ADrawParams->DrawSelected, ADrawParams->Enabled, R);
    TPoint p = SpinEditGetArrowPos(ADrawParams, R, AButton);
    // The shift is applied to the position, not to R, so the arrow moves by one pixel without
    // changing its shape.
    if (active) {
        ++p.x;
        ++p.y;
    }
    SpinEditDrawArrow(ADrawParams, p, AButton);
}

void TovBarPainter::SpinEditDrawButtonsBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    // Uses the bar's brush even when the edit is selected, unlike EditDrawBackground, which
    // switches to the selection brush in menus.
    FillItemBackground(ADrawParams->BarItemControl, ADrawParams->Canvas->Handle(), false,
                       ParentBrushOf(ADrawParams->BarItemControl), R);
}
