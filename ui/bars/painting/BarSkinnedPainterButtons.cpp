// Buttons in the skinned look: the button background by view size and button group (DrawButtonParts),
// drop-down glyphs and menu arrows, two-line captions of large buttons with the arrow after the text,
// check parts of menu entries and the text colours the skin answers.
#include "ui/bars/painting/BarSkinnedPainter.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/StringList.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextDrawing.h"
#include "ui/core/graphics/TextFlags.h"
#include "ui/painters/office11/Office11Drawing.h"

#include <algorithm>
#include <cmath>

namespace skinned_buttons {

// Gives null for draw parameters that are not button-like; callers have to test the result before
// reading a field.
const TovBarButtonLikeControlDrawParams* ButtonParams(const TovBarItemControlDrawParams* P) {
    return dynamic_cast<const TovBarButtonLikeControlDrawParams*>(P);
}

// Parameters that are not button-like count as standing outside any group, so they get no group
// borders or separators.
int GroupPlaceOf(const TovBarItemControlDrawParams* P) {
    const auto* button = ButtonParams(P);
    return button != nullptr ? int(button->ButtonGroupPlace) : int(bgpNoGroup);
}

// Both flags are needed: a button marked as split that has no drop-down is drawn as one whole
// piece.
bool IsSplitDropDown(const TovBarItemControlDrawParams* P) {
    const auto* button = ButtonParams(P);
    return button != nullptr && button->Split && P->IsDropDown;
}

// The width of the arrow area at the right of a drop-down button.
int ArrowAreaWidth(const TovBarItemControlDrawParams* P, int ADefault) {
    // A width stored in the draw parameters wins. ADefault serves when it is zero or when the
    // parameters are not button-like.
    const auto* button = ButtonParams(P);
    return button != nullptr && button->ArrowSize.cx > 0 ? button->ArrowSize.cx : ADefault;
}

TRect ArrowAreaOf(const TovBarItemControlDrawParams* P, const TRect& R, int ADefault) {
    // The area is cut from the right and cannot pass the left edge. With a width of 12, a
    // rectangle from 0 to 50 gives 38 to 50, while one from 0 to 8 is returned whole.
    return TRect{std::max<int>(R.left, R.right - ArrowAreaWidth(P, ADefault)), R.top, R.right, R.bottom};
}

// Part I of the control, or R when the control has no such part.
TRect PartOrBounds(const TovBarItemControlDrawParams* P, std::size_t I, const TRect& R) {
    const std::vector<TRect>& parts = P->BarItemControl->Parts();
    return I < parts.size() ? parts[I] : R;
}

// The one direction DrawMenuArrow tests for; any other value gives the arrow that points down.
constexpr int ovArrowRight = 3;

} // namespace skinned_buttons
using namespace skinned_buttons;

// ---- The button background

void TovBarSkinnedPainter::DrawButtonParts(TovBarItemControlDrawParams* P) {
    IovSkin* skin = GetSkin();
    // There is no inherited drawing to fall back on here. DrawButton has already handed the
    // skinless case to its base class before it calls this method.
    if (skin == nullptr) return;
    // The background follows the control's own bounds, not a rectangle from the caller, as the
    // split halves below come from the control's parts.
    const TRect bounds = P->BarItemControl->GetBoundsRect();
    int whole = ovSkinPartButton, main = ovSkinPartButtonMainPart, dropDown = ovSkinPartButtonDropDown;
    // Size is tested before the group, so a grouped button that is not small keeps the large
    // parts. Its place in the group is still passed on, and the group's borders are drawn over it.
    if (P->ViewSize() != ivsSmall) {
        whole = ovSkinPartLargeButton;
        main = ovSkinPartLargeButtonMainPart;
        dropDown = ovSkinPartLargeButtonDropDown;
    } else if (GroupPlaceOf(P) != bgpNoGroup) {
        whole = ovSkinPartButtonGroupButton;
        main = ovSkinPartButtonGroupButtonMainPart;
        dropDown = ovSkinPartButtonGroupButtonDropDown;
    }
    const int place = GroupPlaceOf(P);
    if (!IsSplitDropDown(P)) {
        DrawButtonSegment(P, skin, bounds, 0, whole, place, false);
        return;
    }
    // The halves of a split button sit in the group as two buttons: the main half never ends the group
    // on its right, the drop-down half never starts it on its left.
    const int mainPlace = place == bgpLast ? bgpInner : place == bgpSingle ? bgpFirst : place;
    // A single split button becomes first plus last, so the main half draws the group's left
    // border and the drop-down half its right one. First becomes first plus inner, last becomes
    // inner plus last, and inner or no group goes to both halves unchanged.
    const int dropPlace = place == bgpFirst ? bgpInner : place == bgpSingle ? bgpLast : place;
    DrawButtonSegment(P, skin, PartOrBounds(P, 0, bounds), 0, main, mainPlace, true);
    // The drop-down half must be drawn second: its separator reaches over the shared edge into the
    // main half, which would otherwise paint over it.
    DrawButtonSegment(P, skin, PartOrBounds(P, 1, bounds), 1, dropDown, dropPlace, true);
}

void TovBarSkinnedPainter::DrawButtonSegment(TovBarItemControlDrawParams* P, IovSkin* ASkin, const TRect& R,
                                             int APart, int AKind, int APlace, bool ASplit) {
    // The state is asked for by part, so the two halves of a split button can look different, for
    // instance with only one of them hot.
    const int state = GetItemState(P, APart);
    TRect r = R;
    TRect left{}, right{}, split{}, column{};
    // Outside a group the four extra rectangles stay empty and are skipped by draw, which leaves
    // just the button's face over the full R.
    if (APlace != bgpNoGroup) {
        const int leftWidth = ASkin->GetPartSize(ovSkinPartButtonGroupBorderLeft);
        const int rightWidth = ASkin->GetPartSize(ovSkinPartButtonGroupBorderRight);
        const int splitWidth = ASkin->GetPartSize(ovSkinPartButtonGroupSplitButtonSeparator);
        left = TRect{r.left, r.top, r.left + leftWidth, r.bottom};
        right = TRect{r.right - rightWidth, r.top, r.right, r.bottom};
        // The split separator straddles the segment's left edge. With the edge at 40, a width of 2
        // covers 39 to 41, and a width of 3 covers 39 to 42 because the half is rounded down.
        split = TRect{r.left - splitWidth / 2, r.top, r.left - splitWidth / 2 + splitWidth, r.bottom};
        column = TRect{r.right - 1, r.top, r.right, r.bottom};
        // This clears the pieces a place does not have: first keeps the left border and the
        // right-hand column, inner only the column, last only the right border, and single both
        // borders. All four rectangles are computed before this point because r is narrowed here,
        // and they must be measured from the full segment.
        switch (APlace) {
        case bgpFirst:
            right = TRect{};
            // The face gives up one pixel on the side where the group has its outer border,
            // whatever width the skin gives that border.
            r.left += 1;
            break;
        case bgpInner:
            left = right = TRect{};
            break;
        case bgpLast:
            left = column = TRect{};
            r.right -= 1;
            break;
        case bgpSingle:
            column = TRect{};
            r.left += 1;
            r.right -= 1;
            break;
        default:
            break;
        }
    }
    HDC dc = P->Canvas->Handle();
    auto draw = [&](const TRect& ARect, int AKindToDraw, int AState) {
        if (!uiIsRectEmpty(ARect)) ASkin->DrawBackground(dc, ARect, AKindToDraw, AState);
    };
    // The face goes first because the borders and the column lie within the segment and would be
    // covered by it.
    draw(r, AKind, state);
    // The group's outer borders stay in the normal state, while the separators below take the
    // state of the segment they belong to.
    draw(left, ovSkinPartButtonGroupBorderLeft, ovSkinStateNormal);
    draw(right, ovSkinPartButtonGroupBorderRight, ovSkinStateNormal);
    // A whole button draws the column at its right edge. In a split button the main half draws no
    // separator; the drop-down half draws both the one between the halves and the one towards the
    // next button.
    if (!ASplit) {
        draw(column, ovSkinPartButtonGroupSeparator, state);
    } else if (APart == 1) {
        draw(split, ovSkinPartButtonGroupSplitButtonSeparator, state);
        draw(column, ovSkinPartButtonGroupSeparator, state);
    }
}

// ---- Drawing a button

void TovBarSkinnedPainter::DrawButton(TovBarItemControlDrawParams* P, TRect R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::DrawButton(P, R);
        return;
    }
    // Menu entries take the general layout of TovBarPainter directly, passing over the Office 11
    // layer, and no bar button background is drawn for them here.
    if (P->PaintType == iptMenu) {
        TovBarPainter::DrawButton(P, R);
        return;
    }
    TovBarItemControl* control = P->BarItemControl;
    HDC dc = P->Canvas->Handle();
    IovFader* fader = control->GetFader();
    // A fader that reports true has painted this step's background itself, and drawing the parts
    // as well would cover the fade. Without a fader, or when it reports false, the plain parts are
    // drawn.
    if (fader == nullptr || !fader->DrawFadeStep(control, dc, R)) DrawButtonParts(P);
    if (P->PaintType == iptVertical) {
        // Turned text and glyph placement as every look lays them out on a vertical bar, over the part.
        TovBarPainter::DrawButton(P, R);
        return;
    }
    const auto* button = ButtonParams(P);
    // The margins apply to the caption, and in large buttons to the glyph too. A small button's
    // glyph is given the whole of R further down.
    TRect content = button != nullptr ? uiShrinkRectByMargins(R, button->Margins) : R;
    TovItemGlyphArgs glyph;
    glyph.ViewSize = P->ViewSize();
    glyph.ViewStructure = P->ViewStructure;
    glyph.PaintType = P->PaintType;
    glyph.DroppedDown = P->DroppedDown;
    glyph.Down = button != nullptr && button->Down;
    glyph.Selected = P->DrawSelected;
    glyph.NoGlyph = !P->ViewStructure.Contains(ivpGlyph);
    glyph.Border = false;
    // A greyed main part: its glyph in grey, and (small buttons) its caption disabled.
    const bool mainPartEnabled = button == nullptr || button->MainPartEnabled;
    // The flag is only ever raised here: a grey setting already present in the arguments stays
    // even when the main part is enabled.
    glyph.GrayScale = glyph.GrayScale || !mainPartEnabled;
    if (P->ViewSize() == ivsLarge) {
        // The glyph above two caption lines; the arrow of a drop-down follows the last line's text.
        TRect caption{};
        CalcCaptionRect(P, caption);
        // With a caption height of 26 and content ending at 66, the glyph area ends at 40 and the
        // caption runs from 39 to 65. The text thus keeps one pixel free at the bottom and shares
        // one row with the glyph's area.
        const int captionHeight = uiHeightOfRect(caption);
        glyph.Area = TRect{content.left, content.top, content.right, content.bottom - captionHeight};
        // When the caption takes up all the height, no glyph is drawn, since its area would be
        // empty or upside down.
        if (glyph.Area.bottom > glyph.Area.top) DrawItemGlyphRect(control, dc, glyph);
        if (P->ViewStructure.Contains(ivpCaption)) {
            const TRect text{content.left, content.bottom - 1 - captionHeight, content.right,
                             content.bottom - 1};
            DrawCaption(P, text, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS, ovCaptionCentre);
        }
        // The arrow of a large drop-down has been drawn by DrawCaption at this point, so the arrow
        // code below is for the smaller sizes.
        return;
    }
    glyph.Area = R;
    // The caption must stop before the arrow. In a split button it ends where the main part ends;
    // in a plain drop-down it loses the arrow's width. Main menu items draw no arrow, so their
    // caption keeps the full width.
    if (IsSplitDropDown(P))
        content.right = PartOrBounds(P, 0, content).right;
    else if (P->IsDropDown && !(button != nullptr && button->IsMainMenuItem))
        content.right -= ArrowAreaWidth(P, GetButtonArrowWidth(nullptr));
    if (P->ViewStructure.Contains(ivpGlyph)) DrawItemGlyphRect(control, dc, glyph);
    {
        const bool enabled = P->Enabled;
        // The caption is drawn from P's own flag, so a disabled main part is shown by lowering the
        // flag for this one call. It has to be put back afterwards: the arrow is drawn from the
        // same P, and the drop-down half may still be enabled.
        P->Enabled = enabled && mainPartEnabled;
        DrawButtonCaptionOnly(P, content);
        P->Enabled = enabled;
    }
    if (!P->IsDropDown || (button != nullptr && button->IsMainMenuItem)) return;
    if (IsSplitDropDown(P))
        DrawDropDownButton(P, R);
    else
        DrawButtonArrow(P, R);
}

void TovBarSkinnedPainter::DrawButtonInMenuBackground(TovBarItemControlDrawParams* P, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::DrawButtonInMenuBackground(P, R);
        return;
    }
    HDC dc = P->Canvas->Handle();
    FillItemBackground(P->BarItemControl, dc, false, nullptr, R);
    // An entry that is not selected shows only the item background filled in above.
    if (!P->DrawSelected) return;
    if (IsSplitDropDown(P)) {
        skin->DrawBackground(dc, PartOrBounds(P, 0, R), ovSkinPartMenuItemButtonMainPart,
                             GetMenuButtonPartState(P, 0));
        skin->DrawBackground(dc, PartOrBounds(P, 1, R), ovSkinPartMenuItemButtonDropDown,
                             GetMenuButtonPartState(P, 1));
    } else {
        // A plain entry is painted over part 0 if the control has parts, and over R if it has
        // none.
        skin->DrawBackground(dc, PartOrBounds(P, 0, R), ovSkinPartMenuItemButton,
                             GetMenuButtonPartState(P, 0));
    }
}

// ---- Arrows

void TovBarSkinnedPainter::DrawDropDownGlyph(HDC ADC, const TRect& R, int AState) {
    // R only sets the position: the glyph keeps the size from GetMarkArrowSize and is centred, so
    // callers can pass a whole arrow area or a whole text line. Nothing is drawn without a skin.
    if (IovSkin* skin = GetSkin())
        skin->DrawBackground(ADC, uiCentreSizeIn(R, GetMarkArrowSize()), ovSkinPartArrowDown, AState);
}

void TovBarSkinnedPainter::DrawMenuArrow(TovBarItemControlDrawParams* P, int ADirection, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) return;
    TCustomovBarControl* parent = P->BarItemControl->ParentBar();
    const double ratio = parent != nullptr ? parent->GetRatio() : 1.0;
    // The long side is cut down and the short side rounded. A ratio of 1 gives 7 and 4, and a
    // ratio of 1.5 gives 10 (from 10.5) and 6.
    const int longSide = static_cast<int>(std::trunc(7 * ratio));
    const int shortSide = static_cast<int>(std::lround(4 * ratio));
    const bool right = ADirection == ovArrowRight;
    // The arrow to the right is taller than wide, 4 by 7 at a ratio of 1; the one pointing down is
    // the same shape turned, 7 by 4.
    const TSize size = right ? TSize{shortSide, longSide} : TSize{longSide, shortSide};
    // With no arrow width in the parameters the default is the full width of R, so the arrow is
    // centred in the whole rectangle.
    const TRect area = ArrowAreaOf(P, R, uiWidthOfRect(R));
    skin->DrawBackground(P->Canvas->Handle(), uiCentreSizeIn(area, size),
                         right ? ovSkinPartMenuArrowRight : ovSkinPartMenuArrowDown, ovSkinStateNormal);
}

void TovBarSkinnedPainter::DrawDropDownButtonArrow(TovBarItemControlDrawParams* P, TRect R) {
    if (!HasSkin()) {
        TovBarOffice11Painter::DrawDropDownButtonArrow(P, R);
        return;
    }
    if (P->PaintType == iptMenu) {
        DrawMenuArrow(P, ovArrowRight, R);
        return;
    }
    // A large button's arrow goes with its caption.
    if (P->ViewSize() == ivsLarge) return;
    // Part 1 is the drop-down part, so the arrow of a split button follows the state of that half
    // and not of the main one.
    DrawDropDownGlyph(P->Canvas->Handle(), ArrowAreaOf(P, R, GetButtonArrowWidth(nullptr)),
                      GetItemState(P, 1));
}

void TovBarSkinnedPainter::DrawDropDownButton(TovBarItemControlDrawParams* P, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::DrawDropDownButton(P, R);
        return;
    }
    DrawDropDownButtonArrow(P, R);
    // On a bar, DrawButtonParts has already separated the halves, and a selected menu entry shows
    // them through its two backgrounds. Only an unselected menu entry that is not large still
    // needs a line.
    if (P->PaintType != iptMenu || P->ViewSize() == ivsLarge || P->DrawSelected) return;
    // An unselected split entry of a menu shows where its drop-down part begins.
    TRect area = ArrowAreaOf(P, R, GetButtonArrowWidth(nullptr));
    // The line is 14 pixels long for each whole multiple of the base text size that fits the
    // height, with at least one multiple. An area 22 high with f at 1 gets an inset of 4 and a
    // line of 14; one 44 high with f at 2 gets an inset of 8 and a line of 28.
    const int f = std::max(uiHeightOfRect(area) / GetBaseTextSize(), 1);
    const int inset = static_cast<int>(std::lround((uiHeightOfRect(area) - 14.0 * f) / 2));
    area.top += inset;
    area.bottom -= inset;
    // The line is one pixel wide and sits on the left edge of the arrow area, where the drop-down
    // part starts.
    FillRectWithColor(P->Canvas->Handle(), TRect{area.left, area.top, area.left + 1, area.bottom},
                      skin->GetPartColor(ovSkinColorMenuSplitLine, ovSkinStateNormal));
}

void TovBarSkinnedPainter::DrawButtonArrow(TovBarItemControlDrawParams* P, TRect R) {
    if (!HasSkin()) {
        TovBarOffice11Painter::DrawButtonArrow(P, R);
        return;
    }
    DrawDropDownButtonArrow(P, R);
}

void TovBarSkinnedPainter::AdjustButtonContentLeft(TovBarItemControlDrawParams* P, int& ALeft) {
    // A large drop-down of a row draws its arrow in the caption's last row, where the caption's width
    // already holds its placeholder: room beside the content too would widen the button by an arrow's
    // width that does not follow the density.
    if (HasSkin() && P->IsDropDown && P->PaintType == iptHorizontal && P->ViewSize() == ivsLarge) return;
    const auto* button = ButtonParams(P);
    // Only a small, unsplit drop-down on a horizontal bar, outside the main menu, has its arrow
    // added here. Other buttons are left to the inherited rule, apart from the large ones that
    // returned above.
    const bool arrowBesideCaption = HasSkin() && P->IsDropDown && !IsSplitDropDown(P) &&
                                    P->PaintType == iptHorizontal && P->ViewSize() == ivsSmall &&
                                    !(button != nullptr && button->IsMainMenuItem);
    if (!arrowBesideCaption) {
        TovBarOffice11Painter::AdjustButtonContentLeft(P, ALeft);
        return;
    }
    // This is the same width that DrawButton takes off the caption's right side. The two must stay
    // equal, or the button would be measured for a different text width than it is drawn with.
    ALeft += ArrowAreaWidth(P, GetButtonArrowWidth(nullptr));
}

// ---- Captions

std::string TovBarSkinnedPainter::GetArrowPlaceholder(TovBarItemControlDrawParams* P) {
    // A button without a drop-down needs no room for an arrow, and without a canvas nothing can be
    // measured; both get an empty string, which adds no width.
    if (!P->IsDropDown || P->Canvas == nullptr) return {};
    // Dots are added until they are at least as wide as the arrow: with an arrow of 7 and dots of
    // 3 each, three dots make 9. The loop runs at least once, and the leading space keeps the
    // arrow off the text. The string is only measured by the caption code, which paints the arrow
    // glyph in its place.
    const int needed = GetMarkArrowSize().cx;
    std::string dots;
    do
        dots += '.';
    while (P->Canvas->TextWidth(dots) < needed);
    return " " + dots;
}

void TovBarSkinnedPainter::ButtonCalcParts(TovBarItemControlDrawParams* P, std::vector<TRect>& AParts) {
    if (!P->IsDropDown) return;
    // The split by caption height below needs two parts and a button that is not small. Menu
    // entries, small buttons and skinless drawing keep the inherited parts.
    if (!HasSkin() || P->Canvas == nullptr || P->PaintType == iptMenu || P->ViewSize() == ivsSmall ||
        AParts.size() < 2) {
        TovBarOffice11Painter::ButtonCalcParts(P, AParts);
        return;
    }
    TRect caption{};
    CalcCaptionRect(P, caption);
    // The drop-down part becomes the caption's strip plus two pixels. With a bottom of 66 and a
    // caption height of 26 it starts at 38, but it does not grow above its former top. The main
    // part then ends exactly there, so the halves neither overlap nor leave a gap.
    AParts[1].top = std::max(AParts[1].top, AParts[1].bottom - uiHeightOfRect(caption) - 2);
    AParts[0].bottom = AParts[1].top;
}

void TovBarSkinnedPainter::CalcCaptionRect(TovBarItemControlDrawParams* P, TRect& R) {
    if (!HasSkin() || P->ViewSize() != ivsLarge || P->PaintType != iptHorizontal) {
        TovBarOffice11Painter::CalcCaptionRect(P, R);
        return;
    }
    // Two rows, however short the caption (large buttons of a row keep their glyphs level), as narrow as a
    // break at one space allows, the arrow's placeholder after the last row's text.
    TuiCanvas* canvas = P->Canvas;
    // The sample has a capital and a descender, so the row height does not depend on the caption's
    // letters. DrawCaption measures rows with the same string, which keeps the reserved height and
    // the drawn rows equal.
    const int rowHeight = canvas->TextHeight("Wg");
    const std::string& caption = P->Caption;
    const std::string placeholder = GetArrowPlaceholder(P);
    // The starting width is the caption on one line, and it stays so when there is no space to
    // break at.
    int width = canvas->TextWidth(caption + placeholder);
    // Each space is tried as the one break, and the wider of the two resulting lines counts. If
    // the first word is 30 wide, the second 40 and the placeholder 12, the lines are 30 and 52, so
    // that break gives 52. The narrowest result over all breaks wins.
    for (std::size_t space = caption.find(' '); space != std::string::npos;
         space = caption.find(' ', space + 1))
        width = std::min(width, std::max(canvas->TextWidth(caption.substr(0, space)),
                                         canvas->TextWidth(caption.substr(space + 1) + placeholder)));
    // The rectangle starts at the origin and carries only a size; DrawButton and ButtonCalcParts
    // read its height and place the caption themselves.
    R = TRect{0, 0, width, 2 * rowHeight};
}

TovBarGlyphLayout TovBarSkinnedPainter::GetGlyphLayout(TovBarItemControlDrawParams* P) {
    // Vertical bars keep the layout their items were sized for.
    if (!HasSkin() || P->PaintType == iptVertical) return TovBarOffice11Painter::GetGlyphLayout(P);
    // This has to match DrawButton, which puts the glyph above the caption for large buttons and
    // beside it for the others.
    return P->ViewSize() == ivsLarge ? glTop : glLeft;
}

void TovBarSkinnedPainter::DrawCaption(TovBarItemControlDrawParams* P, const TRect& R, UINT AFormat,
                                       int AAlignment) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) {
        TovBarOffice11Painter::DrawCaption(P, R, AFormat, AAlignment);
        return;
    }
    TovBarItemControl* control = P->BarItemControl;
    // With a control, the colour comes from GetTextColor, which tells menu text from bar text.
    // Without one, the skin's item text colour for part 0 is used.
    const TColor color = control != nullptr ? GetTextColor(control, P->DrawSelected, false)
                                            : skin->GetPartColor(ovSkinColorItemText, GetItemPartState(P, 0));
    // Text goes out in the canvas's font, whatever the DC held before; mnemonics are underlined only
    // while the keyboard is in use.
    HDC dc = TextDC(P->Canvas);
    // The flag is set before the branches part, so the inherited vertical drawing hides the
    // underlines as well.
    if (!ovBarKeyboardCuesShown()) AFormat |= DT_HIDEPREFIX;
    if (P->PaintType == iptVertical) {
        TovBarOffice11Painter::DrawCaption(P, R, AFormat, AAlignment);
        return;
    }
    if (P->ViewSize() != ivsLarge) {
        // One line, centred on the button's height.
        RECT r = R;
        // The alignment becomes a DrawText flag. DT_VCENTER works only together with
        // DT_SINGLELINE, which is not added here, so it has to come in with AFormat.
        const UINT align = AAlignment == ovCaptionCentre  ? DT_CENTER
                           : AAlignment == ovCaptionRight ? DT_RIGHT
                                                          : DT_LEFT;
        uiDrawText(dc, P->Caption, r, TRANSPARENT, color, -1, AFormat | align | DT_VCENTER);
        return;
    }
    TStringList lines;
    uiSplitTextToLines(P->Caption, P->Canvas, R, &lines);
    // Padding to two lines gives a one-line caption an empty second row. A drop-down then shows
    // its text in the first row and its arrow alone in the second.
    while (lines.Count() < 2)
        lines.Add("");
    const int rowHeight = P->Canvas->TextHeight("Wg");
    TRect line{R.left, R.top, R.right, R.top + rowHeight};
    // Lines of a large button are centred whatever the caller asked for: the left and right flags
    // are removed, and AAlignment plays no part on this path.
    const UINT format = (AFormat & ~UINT(DT_LEFT | DT_RIGHT)) | DT_CENTER | DT_SINGLELINE;
    for (int index = 0; index < lines.Count(); ++index) {
        std::string text = lines.Strings(index);
        // The arrow belongs to the last line only, and its room is measured with the same
        // placeholder that CalcCaptionRect counted into the width.
        if (index == lines.Count() - 1 && P->IsDropDown) {
            const std::string placeholder = GetArrowPlaceholder(P);
            const int textWidth = text.empty() ? 0 : P->Canvas->TextWidth(text);
            const int fullWidth = textWidth + P->Canvas->TextWidth(placeholder);
            // Text and placeholder are centred as one piece. In a line from 0 to 80, text of 30
            // and a placeholder of 10 take 20 to 60: the text gets 20 to 50, and an arrow 7 wide
            // gets 53 to 60.
            const TRect centred = uiCentreRectHorz(line, fullWidth);
            // On an empty line the arrow has the whole row, and DrawDropDownGlyph puts it in the
            // middle.
            TRect arrow = text.empty() ? line
                                       : TRect{centred.right - GetMarkArrowSize().cx, line.top, centred.right,
                                               line.bottom};
            DrawDropDownGlyph(dc, arrow, GetItemState(P, 1));
            if (!text.empty()) {
                // The rectangle is exactly as wide as the text, so the centring flag in the format
                // cannot shift it towards the arrow.
                RECT r{centred.left, line.top, centred.left + textWidth, line.bottom};
                uiDrawText(dc, text, r, TRANSPARENT, color, -1, format);
            }
        } else if (!text.empty()) {
            RECT r = line;
            uiDrawText(dc, text, r, TRANSPARENT, color, -1, format);
        }
        // The step is taken for empty lines too, which keeps the second row in its place when the
        // first has no text.
        line = uiShiftRectVert(line, rowHeight);
    }
}

// ---- Glyphs and colours

void TovBarSkinnedPainter::PaintGlyphFrame(TovBarItemControl* AControl, HDC ADC, const TRect& R,
                                           const TovItemGlyphArgs& AArgs) {
    // The skin's button part is the frame; a glyph gets no border of its own.
    if (!HasSkin()) TovBarOffice11Painter::PaintGlyphFrame(AControl, ADC, R, AArgs);
}

void TovBarSkinnedPainter::DrawItemGlyphImage(TovBarItemControl* AControl, HDC ADC,
                                              const TovItemGlyphArgs& AArgs, const TRect& AGlyphRect,
                                              const TSize& AGlyphSize, TCustomImageList* AImages,
                                              int AImageIndex, TBitmap* AGlyph) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr || AArgs.PaintType != iptMenu || !AArgs.Down) {
        // With a skin, an entry that has no glyph and is not a checked menu entry draws nothing
        // here.
        if (skin == nullptr || !AArgs.NoGlyph)
            TovBarOffice11Painter::DrawItemGlyphImage(AControl, ADC, AArgs, AGlyphRect, AGlyphSize, AImages,
                                                      AImageIndex, AGlyph);
        return;
    }
    // A checked menu entry: the check mark instead of a missing glyph, or a frame behind the glyph.
    const TRect area = AArgs.Area;
    const int side = std::min(uiWidthOfRect(area), uiHeightOfRect(area));
    // The mark is square and centred, one pixel smaller on each side than the area's shorter
    // dimension: an area of 24 by 20 gives a square of 18.
    const TRect square = uiGrowRect(uiCentreRectIn(area, side, side), -1, -1);
    const int state = !AControl->GetEnabled() ? ovSkinStateDisabled
                      : AArgs.Selected        ? ovSkinStateHot
                                              : ovSkinStateNormal;
    // The frame has to be painted before the glyph, which is drawn on top of it below. A check
    // mark stands alone, so that case ends here.
    skin->DrawBackground(ADC, square, AArgs.NoGlyph ? ovSkinPartMenuCheckMark : ovSkinPartMenuCheck, state);
    if (AArgs.NoGlyph) return;
    // The inherited drawing gets a copy with the checked and selected flags cleared, because the
    // skin's frame already shows both and they should not be drawn a second time.
    TovItemGlyphArgs plain = AArgs;
    plain.Down = false;
    plain.Selected = false;
    TovBarOffice11Painter::DrawItemGlyphImage(AControl, ADC, plain, AGlyphRect, AGlyphSize, AImages,
                                              AImageIndex, AGlyph);
}

TColor TovBarSkinnedPainter::GetTextColor(TovBarItemControl* AControl, bool ASelected, bool AFlat) {
    IovSkin* skin = GetSkin();
    // Without a control or its draw parameters there is no state to ask the skin about, so the
    // inherited colour is used.
    if (skin == nullptr || AControl == nullptr || AControl->DrawParams() == nullptr)
        return TovBarOffice11Painter::GetTextColor(AControl, ASelected, AFlat);
    TovBarItemControlDrawParams* params = AControl->DrawParams();
    const int key = params->PaintType == iptMenu ? ovSkinColorMenuText : ovSkinColorItemText;
    // The state comes from part 0 of the draw parameters. ASelected and AFlat have an effect only
    // on the inherited path.
    return skin->GetPartColor(key, GetItemPartState(params, 0));
}

void TovBarSkinnedPainter::DisabledTextColorPair(TovBarItemControl* AControl, bool ASelected,
                                                 TColor& ATextColor, TColor& AShadowColor, bool AFlat) {
    if (!HasSkin()) {
        TovBarOffice11Painter::DisabledTextColorPair(AControl, ASelected, ATextColor, AShadowColor, AFlat);
        return;
    }
    // The skin gives one colour for disabled text, so the text and its shadow get the same value
    // and no second tone appears.
    ATextColor = GetTextColor(AControl, ASelected, AFlat);
    AShadowColor = ATextColor;
}

// ---- Pin buttons of the application menu's extra pane

void TovBarSkinnedPainter::DrawPinButtonPart(TovBarItemControlDrawParams* P, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) return;
    // A pinned entry is drawn checked; its pin is hot while the mouse is on the pin part (1).
    const auto* entry = dynamic_cast<const TovBarExtraMenuButtonControlDrawParams*>(P);
    // Parameters of another type count as not pinned, so the pin is still drawn, in its unchecked
    // form.
    const bool pinned = entry != nullptr && entry->Pinned;
    // This is the counterpart of entryHot in ExtraPaneDrawButton, which requires the hot part not
    // to be 1. At most one of the entry and its pin is therefore hot at a time.
    const bool hot = P->DrawSelected && P->HotPartIndex == 1;
    // Pinned and hot combine into four states: a pinned entry with the mouse on its pin is checked
    // hot, and with the mouse elsewhere it is just checked.
    const int state = hot ? (pinned ? ovSkinStateCheckedHot : ovSkinStateHot)
                          : (pinned ? ovSkinStateChecked : ovSkinStateNormal);
    skin->DrawBackground(P->Canvas->Handle(), R, ovSkinPartExtraPanePinButton, state);
}
