/*
 * Keeps FColor, the real value, in step with the list position that shows it. ColorOfPosition and
 * PositionOfColor translate between the two, and both shift by one while the automatic entry is
 * shown. A pick in the list reaches Change, which reads the colour from the position; a colour set
 * in code goes the other way through SelectColorEntry, with FSettingColor raised so that Change
 * leaves FColor alone. FRefreshingNames likewise keeps a mere renaming of entries from being
 * reported as a change.
 */
#include "ui/bars/extitems/BarColorCombo.h"

#include "platform/rtl/StringList.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/ColorDialog.h"
#include "platform/vcl/Font.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/extitems/ExtItemsShared.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"

namespace {

// Entry i here is named by ColorNames[i], so the two tables must keep the same order and length.
constexpr TColor NamedColors[TovBarColorCombo::NamedColorCount] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

const TResStringRec* const ColorNames[TovBarColorCombo::NamedColorCount] = {
    &ovSBAR_COLOR_STR_0,  &ovSBAR_COLOR_STR_1,  &ovSBAR_COLOR_STR_2,  &ovSBAR_COLOR_STR_3,
    &ovSBAR_COLOR_STR_4,  &ovSBAR_COLOR_STR_5,  &ovSBAR_COLOR_STR_6,  &ovSBAR_COLOR_STR_7,
    &ovSBAR_COLOR_STR_8,  &ovSBAR_COLOR_STR_9,  &ovSBAR_COLOR_STR_10, &ovSBAR_COLOR_STR_11,
    &ovSBAR_COLOR_STR_12, &ovSBAR_COLOR_STR_13, &ovSBAR_COLOR_STR_14, &ovSBAR_COLOR_STR_15};

// A system colour: its index or-ed with the system flag.
bool IsSystemColor(TColor AValue) {
    return (static_cast<std::uint32_t>(AValue) & 0xFFFFFF00u) == static_cast<std::uint32_t>(clSystemColor);
}

// Restores a flag when the scope ends, however it ends.
class TFlagUp {
public:
    // The previous value is remembered instead of assuming false, so nested scopes on one flag do
    // not lower it early.
    explicit TFlagUp(bool& AFlag) : FFlag(AFlag), FPrevious(AFlag) { FFlag = true; }
    ~TFlagUp() { FFlag = FPrevious; }
    TFlagUp(const TFlagUp&) = delete;
    TFlagUp& operator=(const TFlagUp&) = delete;

private:
    bool& FFlag;
    bool FPrevious;
};

} // namespace

TColor TovBarColorCombo::NamedColor(int AIndex) {
    return AIndex >= 0 && AIndex < NamedColorCount ? NamedColors[AIndex] : clNone;
}

TovBarColorCombo::TovBarColorCombo(TComponent* AOwner)
    : TovBarCustomCombo(AOwner), FAutoColorText(uiGetResourceString(ovSBAR_COLORAUTOTEXT)),
      FCustomColorText(uiGetResourceString(ovSBAR_COLORCUSTOMTEXT)) {
    DropDownCount = DefaultDropDownCount(false);
    ShowEditor = false;
    SetOwnGlyph("OVBARCOLORCOMBO");
    FillNames();
    SetItemIndex(0);
    if (TovResourceStringsRepository* repository = ovResourceStringsRepository())
        repository->AddListener(this);
}

TovBarColorCombo::~TovBarColorCombo() {
    if (TovResourceStringsRepository* repository = ovResourceStringsRepository())
        repository->RemoveListener(this);
}

void TovBarColorCombo::FillNames() {
    TStringList* items = Items();
    items->BeginUpdate();
    items->Clear();
    if (FShowAutoColor) items->Add(FAutoColorText);
    for (const TResStringRec* name : ColorNames)
        items->Add(uiGetResourceString(*name));
    items->EndUpdate();
}

// ---- Colours and positions

TColor TovBarColorCombo::ColorOfPosition(int APosition) const {
    // With the automatic entry shown, position 0 gives FAutoColor, 1 gives NamedColors[0] and 16
    // gives NamedColors[15]; -1 and 17 fall back to FColor.
    const int first = FShowAutoColor ? 1 : 0;
    if (APosition < 0 || APosition >= NamedColorCount + first) return FColor;
    if (FShowAutoColor && APosition == 0) return FAutoColor;
    return NamedColors[APosition - first];
}

int TovBarColorCombo::PositionOfColor(TColor AValue) const {
    // The automatic colour is compared first and unresolved, so clWindowText as automatic colour
    // finds entry 0 even where it resolves to black. Everything else is compared as RGB, so a
    // system colour can land on a named entry.
    if (FShowAutoColor && AValue == FAutoColor) return 0;
    const TColor rgb = ColorToRGB(AValue);
    for (int i = 0; i < NamedColorCount; ++i)
        if (NamedColors[i] == rgb) return i + (FShowAutoColor ? 1 : 0);
    return -1;
}

void TovBarColorCombo::SelectColorEntry() {
    // FColor may be a system colour that only resolves to the entry's value; without the flag
    // Change would overwrite it with the plain RGB of the entry.
    TFlagUp settingColor(FSettingColor);
    const int position = PositionOfColor(FColor);
    if (position == ItemIndex()) {
        // One custom colour replacing another leaves the entry as it is: the change still counts.
        InvalidateLinks();
        Change();
    } else {
        SetItemIndex(position);
    }
}

void TovBarColorCombo::SetColor(TColor AValue) {
    if (FColor == AValue) return;
    FColor = AValue;
    SelectColorEntry();
}

void TovBarColorCombo::SetAutoColor(TColor AValue) {
    if (FAutoColor == AValue) return;
    FAutoColor = AValue;
    if (!FShowAutoColor) return;
    {
        TFlagUp settingColor(FSettingColor);
        SetItemIndex(PositionOfColor(FColor));
    }
    InvalidateLinks();
}

void TovBarColorCombo::SetShowAutoColor(bool AValue) {
    if (FShowAutoColor == AValue) return;
    {
        TFlagUp settingColor(FSettingColor);
        // Judged before FShowAutoColor flips: a count of 16 becomes 17 when the entry is added,
        // while a count of 10 set by the user stays 10.
        const bool defaultCount = DropDownCount == DefaultDropDownCount(FShowAutoColor);
        FShowAutoColor = AValue;
        if (AValue)
            Items()->Insert(0, FAutoColorText);
        else
            Items()->Delete(0);
        if (defaultCount) DropDownCount = DefaultDropDownCount(AValue);
        // Inserting or deleting entry 0 moved the named colours by one, so the position is worked
        // out anew, with FShowAutoColor already updated.
        SetItemIndex(PositionOfColor(FColor));
    }
    InvalidateLinks();
}

void TovBarColorCombo::SetShowCustomColorButton(bool AValue) {
    if (FShowCustomColorButton == AValue) return;
    FShowCustomColorButton = AValue;
    UpdateLinkControls();
}

void TovBarColorCombo::SetAutoColorText(const std::string& AValue) {
    if (FAutoColorText == AValue) return;
    FAutoColorText = AValue;
    // Setting the program's own word again clears the mark, so the text follows the language once
    // more.
    FAutoColorTextAssigned = AValue != uiGetResourceString(ovSBAR_COLORAUTOTEXT);
    if (FShowAutoColor) {
        TFlagUp refreshing(FRefreshingNames);
        const int index = ItemIndex();
        Items()->SetStrings(0, AValue);
        SetItemIndex(index);
    }
    InvalidateLinks();
}

void TovBarColorCombo::SetCustomColorText(const std::string& AValue) {
    if (FCustomColorText == AValue) return;
    FCustomColorText = AValue;
    FCustomColorTextAssigned = AValue != uiGetResourceString(ovSBAR_COLORCUSTOMTEXT);
    InvalidateLinks();
}

void TovBarColorCombo::SetExchangeColor(TColor AValue) {
    FExchangeColor = AValue;
    FHasExchangeColor = true;
}

void TovBarColorCombo::ResourceStringsChanged() {
    if (!FAutoColorTextAssigned) FAutoColorText = uiGetResourceString(ovSBAR_COLORAUTOTEXT);
    if (!FCustomColorTextAssigned) FCustomColorText = uiGetResourceString(ovSBAR_COLORCUSTOMTEXT);
    {
        TFlagUp refreshing(FRefreshingNames);
        // Taken before FillNames clears the list. The step through -1 leaves FColor untouched,
        // since ColorOfPosition returns the current colour there.
        const int index = ItemIndex();
        FillNames();
        SetItemIndex(-1);
        SetItemIndex(index);
    }
    InvalidateLinks();
}

// ---- Notifications and the click

void TovBarColorCombo::Change() {
    if (!FSettingColor) FColor = ColorOfPosition(ItemIndex());
    if (!FRefreshingNames) TovBarCustomCombo::Change();
}

void TovBarColorCombo::DoClick() {
    // Drops the handed-over colour on every way out, including the early return and an exception
    // from the base click, so it serves one click only.
    struct TExchangeReset {
        bool& Flag;
        ~TExchangeReset() { Flag = false; }
    } reset{FHasExchangeColor};
    TovBarCustomCombo::DoClick();
    if (OnClick() || ReadOnly) return;
    TColorDialog* dialog = ovBarExtItemsColorDialog();
    dialog->SetColor(FHasExchangeColor ? FExchangeColor : FColor);
    if (dialog->Execute()) SetColor(dialog->Color());
}

// ---- Entries

void TovBarColorCombo::DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) {
    if (OnDrawItem) {
        TovBarCustomCombo::DrawItem(ACanvas, AIndex, R, AState);
        return;
    }
    // Kept now because the frame and fill calls below may leave the brush in another colour; it is
    // put back before the focus rectangle.
    const TColor background = ACanvas->Brush()->Color();
    const std::string text =
        AIndex >= 0 && AIndex < Items()->Count() ? Items()->Strings(AIndex) : FCustomColorText;
    // A custom colour that is no colour at all gets no swatch.
    const bool swatch = !(AIndex < 0 && FColor < 0 && !IsSystemColor(FColor));
    TRect textArea = R;
    if (swatch) textArea.left += SwatchWidth;
    ACanvas->FillRect(textArea);
    const int textHeight = ACanvas->TextHeight(text);
    const int top = (textArea.top + textArea.bottom - textHeight) / 2;
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(text, TRect{textArea.left + 1, top, textArea.right, top + textHeight},
                      uiTextSingleLine | uiTextLeft | uiTextTop);
    ACanvas->Brush()->SetStyle(bsSolid);
    if (swatch) {
        // Two nested frames: in a row 20 high the outer one is 30 by 20 in the background colour,
        // the shadow frame is 28 by 18, and the colour fills the remaining 26 by 16.
        TRect box{R.left, R.top, R.left + SwatchWidth, R.bottom};
        ACanvas->FrameRect(box, background);
        box = uiGrowRect(box, -1, -1);
        ACanvas->FrameRect(box, clBtnShadow);
        box = uiGrowRect(box, -1, -1);
        ACanvas->FillRect(box, ColorOfPosition(AIndex));
    }
    ACanvas->SetBrushColor(background);
    if (AState.Contains(odFocused)) ACanvas->DrawFocusRect(R);
}

void TovBarColorCombo::MeasureItem(int AIndex, int& AHeight) {
    if (OnMeasureItem) {
        TovBarCustomCombo::MeasureItem(AIndex, AHeight);
        return;
    }
    // The 4 extra pixels equal what the two swatch frames take from the height: text 13 high gives
    // a row of 17 and a colour area of 13.
    AHeight = TextHeight("0") + 4;
}

void TovBarColorCombo::MeasureItemWidth(int AIndex, int& AWidth) {
    TovBarCustomCombo::MeasureItemWidth(AIndex, AWidth);
    AWidth += SwatchWidth;
}
