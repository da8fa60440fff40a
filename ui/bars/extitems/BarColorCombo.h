// The colour combo: one of sixteen named colours, an optional automatic colour first, or any custom colour
// through the shared colour dialog (its button beside the drop-down button, Ctrl+Enter, or a click when
// nothing else handles it). Each entry shows a swatch before its name; a colour that matches no entry is
// the custom one (ItemIndex -1). The names follow the program's language unless the user set them.
#pragma once

#include "ui/bars/BarEditItems.h"
#include "ui/core/base/ResourceStrings.h"

#include <string>

class TovBarColorCombo : public TovBarCustomCombo, public IovResourceStringsListener {
public:
    // The named colours of the list, and the width of the swatch before each name.
    static constexpr int NamedColorCount = 16;
    static constexpr int SwatchWidth = 30;
    static TColor NamedColor(int AIndex);

    explicit TovBarColorCombo(TComponent* AOwner);
    ~TovBarColorCombo() override;

    TColor Color() const { return FColor; }
    // Selects the colour's entry (-1 for a custom colour); OnChange runs also when one custom colour
    // replaces another.
    void SetColor(TColor AValue);
    TColor AutoColor() const { return FAutoColor; }
    void SetAutoColor(TColor AValue);
    bool ShowAutoColor() const { return FShowAutoColor; }
    // Adds or removes the automatic entry; a default DropDownCount follows (16 without, 17 with it).
    void SetShowAutoColor(bool AValue);
    bool ShowCustomColorButton() const { return FShowCustomColorButton; }
    void SetShowCustomColorButton(bool AValue);
    const std::string& AutoColorText() const { return FAutoColorText; }
    void SetAutoColorText(const std::string& AValue);
    const std::string& CustomColorText() const { return FCustomColorText; }
    void SetCustomColorText(const std::string& AValue);

    // What a stored item keeps: the texts only when the user set them to something else than the
    // program's own words, the count and colour only when they differ from their defaults.
    bool IsAutoColorTextStored() const { return FAutoColorTextAssigned; }
    bool IsCustomColorTextStored() const { return FCustomColorTextAssigned; }
    bool IsDropDownCountStored() const { return DropDownCount != DefaultDropDownCount(FShowAutoColor); }
    bool IsAutoColorStored() const { return FAutoColor != clWindowText; }

    // The colour a list position stands for (the current colour outside the list), and the position
    // of a colour (-1: none of the entries).
    TColor ColorOfPosition(int APosition) const;
    int PositionOfColor(TColor AValue) const;
    // The colour the next dialog opens with, handed over once by the custom-colour button.
    void SetExchangeColor(TColor AValue);

    void Change() override;
    void DoClick() override;
    void DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) override;
    bool DrawsEntries() const override { return true; }
    void MeasureItem(int AIndex, int& AHeight) override;
    void MeasureItemWidth(int AIndex, int& AWidth) override;
    void ResourceStringsChanged() override;

private:
    static int DefaultDropDownCount(bool AShowAutoColor) { return AShowAutoColor ? 17 : 16; }
    void FillNames();
    // Selects the entry of the current colour without taking a colour from the list.
    void SelectColorEntry();

    TColor FColor = clBlack;
    TColor FAutoColor = clWindowText;
    TColor FExchangeColor = clBlack;
    std::string FAutoColorText;
    std::string FCustomColorText;
    bool FShowAutoColor = false;
    bool FShowCustomColorButton = false;
    bool FAutoColorTextAssigned = false;
    bool FCustomColorTextAssigned = false;
    bool FSettingColor = false;
    bool FRefreshingNames = false;
    bool FHasExchangeColor = false;
};
