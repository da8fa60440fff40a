/*
 * Fills a combo with the screen's font families and draws them with a mark chosen by a flag kept
 * in the entry's object slot. The constructor turns sorting on before it loads the list; the
 * enumeration callback writes the flag, and IsTrueTypeEntry reads it back for DrawItem. SetText is
 * where a text is matched against the list, whether it comes from a caller or from the font dialog
 * that DoClick opens.
 */
#include "ui/bars/extitems/BarFontNameCombo.h"

#include "platform/gdi/GdiFontFamilies.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/FontDialog.h"
#include "platform/win/Painting.h"
#include "ui/bars/extitems/ExtItemsShared.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"

#include <cstring>

namespace {

// The entry's object is its TrueType flag, not an object.
TObject* TrueTypeTag(bool AValue) {
    return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(AValue ? 1 : 0));
}

int AddFamily(const LOGFONT* ALogFont, const TEXTMETRIC*, DWORD AFontType, LPARAM AParam) {
    auto* items = reinterpret_cast<TStringList*>(AParam);
    // The length is capped at LF_FACESIZE, so a name that fills the array without a terminator is
    // not read past its end.
    const std::string face(ALogFont->lfFaceName, strnlen(ALogFont->lfFaceName, LF_FACESIZE));
    items->AddObject(face, TrueTypeTag((AFontType & TRUETYPE_FONTTYPE) != 0));
    // A nonzero result keeps the enumeration going; 0 would end it at the first family.
    return 1;
}

} // namespace

TovBarFontNameCombo::TovBarFontNameCombo(TComponent* AOwner) : TovBarCustomCombo(AOwner) {
    DropDownCount = 12;
    ShowEditor = false;
    SetSorted(true);
    SetWidth(160);
    SetOwnGlyph("OVBARFONTNAMECOMBO");
    LoadFontList();
}

void TovBarFontNameCombo::LoadFontList() {
    // No printers here: the families are the screen's.
    LOGFONT font{};
    // DEFAULT_CHARSET with the empty face name of the zeroed structure asks for the families of
    // all character sets, so one face can reach AddFamily several times.
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = 0;
    TStringList* items = Items();
    items->BeginUpdate();
    items->Clear();
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &font, &AddFamily, reinterpret_cast<LPARAM>(items), 0);
    ReleaseDC(nullptr, dc);
    items->EndUpdate();
}

bool TovBarFontNameCombo::IsTrueTypeEntry(int AIndex) const {
    // The tag is compared with null and never followed as a pointer. An index of -1, meaning no
    // entry, gives false.
    return AIndex >= 0 && AIndex < Items()->Count() && Items()->Objects(AIndex) != nullptr;
}

void TovBarFontNameCombo::SetText(const std::string& AValue) {
    std::string text = AValue;
    if (GetActiveItemLink() != nullptr) {
        // While the user works in the combo a text names a family by its start, spelt as the list has it.
        const int match = BestPrefixMatch(AValue);
        // A text that starts no family is dropped and the old one stays, but an empty text goes
        // through so that the combo can be cleared.
        if (match < 0 && !AValue.empty()) return;
        if (match >= 0) text = Items()->Strings(match);
    }
    TovBarCustomCombo::SetText(text);
}

void TovBarFontNameCombo::DoClick() {
    TovBarCustomCombo::DoClick();
    if (OnClick() || ReadOnly) return;
    TFontDialog* dialog = ovBarExtItemsFontDialog();
    dialog->Font()->SetName(GetText());
    // The chosen name goes through SetText, so with an active link it is matched against the list
    // like any other text.
    if (dialog->Execute()) SetText(dialog->Font()->Name());
}

void TovBarFontNameCombo::DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) {
    if (OnDrawItem || AIndex < 0 || AIndex >= Items()->Count()) {
        TovBarCustomCombo::DrawItem(ACanvas, AIndex, R, AState);
        return;
    }
    ACanvas->FillRect(R);
    TBitmap* mark = ovBarFontMark(IsTrueTypeEntry(AIndex));
    const int markWidth = mark->Width();
    // Centres the mark in the row: for a row from 10 to 30 and a mark 12 high, (10 + 30 - 12) / 2
    // = 14, leaving 4 pixels above and below.
    if (markWidth > 0) ACanvas->Draw(R.left, (R.top + R.bottom - mark->Height()) / 2, mark);
    const std::string text = Items()->Strings(AIndex);
    // A clear brush keeps the text from painting its own background over the row; solid is put
    // back for whatever draws next.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(text, TRect{R.left + markWidth + 2, R.top, R.right, R.bottom},
                      uiTextSingleLine | uiTextLeft | uiTextVCentre);
    ACanvas->Brush()->SetStyle(bsSolid);
    if (AState.Contains(odFocused)) ACanvas->DrawFocusRect(R);
}

void TovBarFontNameCombo::MeasureItemWidth(int AIndex, int& AWidth) {
    TovBarCustomCombo::MeasureItemWidth(AIndex, AWidth);
    // The TrueType mark stands in for both marks, so the added width does not depend on the entry.
    AWidth += ovBarFontMark(true)->Width() + 1;
}
