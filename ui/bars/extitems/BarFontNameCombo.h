// The font-name combo: the installed font families, sorted, each with a mark telling a scalable outline
// font from a bitmap one; a text set while the user works in it snaps to the family it starts, and a
// click (when nothing else handles it) opens the shared font dialog on the current family.
#pragma once

#include "ui/bars/BarEditItems.h"

class TovBarFontNameCombo : public TovBarCustomCombo {
public:
    explicit TovBarFontNameCombo(TComponent* AOwner);

    // Refills the list with the families the screen offers.
    void LoadFontList();
    // Whether entry AIndex is a scalable outline family.
    bool IsTrueTypeEntry(int AIndex) const;

    void DoClick() override;
    void DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) override;
    bool DrawsEntries() const override { return true; }
    void MeasureItemWidth(int AIndex, int& AWidth) override;
    void SetText(const std::string& AValue) override;
};
