/*
 * Ties an image list to a string combo, keeping the image index of an entry in that entry's object
 * slot. The image list is not owned: a change link and a free notification, both set and undone in
 * SetImages, keep the pointer and the bar controls in step with it. DoClick builds a modal list
 * from the same entries, takes its row height from MeasureItem, and passes the choice to
 * SetItemIndex.
 */
#include "ui/bars/extitems/BarImageCombo.h"

#include "platform/rtl/Numerics.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ListBox.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/extitems/ImageComboControl.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"

#include <algorithm>

namespace {

// Entries store their image index plus one in the object pointer; a null object therefore means "no
// image".
TObject* ImageTag(int AImageIndex) {
    return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(AImageIndex + 1));
}

} // namespace

TovBarImageCombo::TovBarImageCombo(TComponent* AOwner)
    : TovBarCustomCombo(AOwner), FImagesLink(std::make_unique<TChangeLink>()) {
    ShowEditor = false;
    FImagesLink->OnChange = TNotifyEvent(this, &TovBarImageCombo::ImagesChanged);
    SetOwnGlyph("OVBARIMAGECOMBO");
}

TovBarImageCombo::~TovBarImageCombo() {
    // Detaches through SetImages while FImagesLink still exists, because the member is destroyed
    // after this body and the image list must not keep a pointer to it.
    SetImages(nullptr);
}

void TovBarImageCombo::SetImages(TCustomImageList* AValue) {
    // Setting the same list again stops here, so the link is not registered twice.
    if (FImages == AValue) return;
    if (FImages != nullptr) {
        FImages->UnRegisterChanges(FImagesLink.get());
        FImages->RemoveFreeNotification(this);
    }
    FImages = AValue;
    if (FImages != nullptr) {
        FImages->RegisterChanges(FImagesLink.get());
        FImages->FreeNotification(this);
    }
    // During destruction the links and their controls are left alone.
    if (!ComponentState().Contains(csDestroying)) ImagesChanged(nullptr);
}

void TovBarImageCombo::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarCustomCombo::Notification(AComponent, Operation);
    // The image list itself is going away, so the pointer is just cleared, without the
    // unregistering that SetImages does for a living list.
    if (Operation == opRemove && AComponent != nullptr && AComponent == FImages) {
        FImages = nullptr;
        if (!ComponentState().Contains(csDestroying)) ImagesChanged(nullptr);
    }
}

void TovBarImageCombo::ImagesChanged(TObject*) {
    if (IsItemLoading()) return;
    // The cast also yields null for a link without a control, so such links are passed over like
    // controls of another class.
    for (int i = 0; i < LinkCount(); ++i)
        if (auto* control = dynamic_cast<TovBarImageComboControl*>(Links(i)->Control()))
            control->ImagesChanged();
    InvalidateLinks();
}

void TovBarImageCombo::SetShowText(bool AValue) {
    if (FShowText == AValue) return;
    FShowText = AValue;
    InvalidateLinks();
}

int TovBarImageCombo::ImageIndexes(int AIndex) const {
    if (AIndex < 0 || AIndex >= Items()->Count()) return -1;
    // Undoes ImageTag: a stored 1 gives image 0, and a null object gives 0 - 1 = -1, the same
    // answer as for an index out of range.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(Items()->Objects(AIndex))) - 1;
}

void TovBarImageCombo::SetImageIndexes(int AIndex, int AImageIndex) {
    if (AIndex < 0 || AIndex >= Items()->Count()) return;
    Items()->SetObjects(AIndex, ImageTag(AImageIndex));
    if (AIndex == ItemIndex()) InvalidateLinks();
}

std::vector<int> TovBarImageCombo::WriteImageIndexes() const {
    std::vector<int> values;
    for (int i = 0; i < Items()->Count(); ++i)
        values.push_back(ImageIndexes(i));
    return values;
}

void TovBarImageCombo::ReadImageIndexes(const std::vector<int>& AValues) {
    // The shorter side sets the limit: with 5 entries and 3 values, entries 0 to 2 are set and
    // entries 3 and 4 stay as they were.
    const int count = std::min(Items()->Count(), static_cast<int>(AValues.size()));
    for (int i = 0; i < count; ++i)
        SetImageIndexes(i, AValues[i]);
}

// Tells DrawItem whether the user is in one of this item's controls, which decides if a missing
// picture still takes up room.
bool TovBarImageCombo::AnyControlFocused() const {
    for (int i = 0; i < LinkCount(); ++i)
        if (TovBarItemControl* control = Links(i)->Control(); control != nullptr && control->Focused())
            return true;
    return false;
}

// ---- Entries

void TovBarImageCombo::DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) {
    if (OnDrawItem || FImages == nullptr) {
        TovBarCustomCombo::DrawItem(ACanvas, AIndex, R, AState);
        return;
    }
    ACanvas->FillRect(R);
    const int width = FImages->Width(), height = FImages->Height();
    // Centres the picture in the row: 16 pixels in a row of 20 start 2 below the top, while 24
    // pixels start 2 above it and stick out equally on both sides.
    TRect box{0, R.top + (R.bottom - R.top - height) / 2, 0, 0};
    box.left = FShowText ? R.left + 1 : R.left + (R.right - R.left - width) / 2;
    box.right = box.left + width;
    box.bottom = box.top + height;
    const int image = ImageIndexes(AIndex);
    // The index is checked against the image list as it is now, since the list can be replaced or
    // changed after the index was stored.
    if (AIndex >= 0 && image >= 0 && image < FImages->Count())
        FImages->Draw(ACanvas->Canvas(), box.left, box.top, image, !AState.Contains(odDisabled));
    else if (!AnyControlFocused())
        // Nothing to show: the text moves to where the picture would be, unless the user is choosing.
        box.right = box.left;
    if (FShowText) {
        // An index outside the list, such as -1, draws the combo's own text, which need not be one
        // of the entries.
        const std::string text =
            AIndex >= 0 && AIndex < Items()->Count() ? Items()->Strings(AIndex) : GetText();
        ACanvas->Brush()->SetStyle(bsClear);
        // With R.left at 0 and pictures 16 wide, the text starts at 1 + 16 + 2 = 19, or at 1 + 2 =
        // 3 when the picture's room was given up above.
        ACanvas->DrawText(text, TRect{box.right + 2, R.top, R.right, R.bottom},
                          uiTextSingleLine | uiTextLeft | uiTextVCentre);
        ACanvas->Brush()->SetStyle(bsSolid);
    }
    if (AState.Contains(odFocused)) ACanvas->DrawFocusRect(R);
}

void TovBarImageCombo::MeasureItem(int AIndex, int& AHeight) {
    TovBarCustomCombo::MeasureItem(AIndex, AHeight);
    // Leaves one pixel above and below the picture and never makes the row lower than the base
    // asked for. A height set by an OnMeasureItem handler is kept.
    if (!OnMeasureItem && FImages != nullptr) AHeight = std::max(AHeight, FImages->Height() + 2);
}

void TovBarImageCombo::MeasureItemWidth(int AIndex, int& AWidth) {
    TovBarCustomCombo::MeasureItemWidth(AIndex, AWidth);
    // With a text 50 wide and pictures 16 wide this gives 68, or 18 when ShowText is off and the
    // text no longer counts.
    if (FImages != nullptr) AWidth = (FShowText ? AWidth : 0) + FImages->Width() + 2;
}

// ---- The dialog

void TovBarImageCombo::DoClick() {
    TovBarCustomCombo::DoClick();
    if (OnClick() || ReadOnly) return;
    // The clicked link supplies the painter and the width, with the active link as a substitute.
    // Without either, the painter stays null and the item's own width is used.
    TovBarItemLink* link = ClickItemLink != nullptr ? ClickItemLink : GetActiveItemLink();
    TovBarItemControl* clicked = link != nullptr ? link->Control() : nullptr;
    TovBarPainter* painter = clicked != nullptr ? clicked->GetPainter() : nullptr;
    const int linkWidth = link != nullptr ? link->ItemRect.right - link->ItemRect.left : Width();

    // The form has no owner, so this pointer frees it on every way out, and with it the list and
    // buttons that it owns.
    std::unique_ptr<TForm> form(TForm::CreateNew(nullptr));
    form->SetBorderStyle(bsDialog);
    form->SetCaption(uiGetResourceString(ovSBAR_IMAGEDIALOGCAPTION));
    if (FBarManager != nullptr) form->Font()->Assign(FBarManager->Font());
    form->SetPosition(poScreenCenter);
    // A one-pixel bitmap gives a canvas to measure the form's font on, and the layout scales with
    // that font: a text height of 15 gives buttons 25 high and a margin of 25 / 4 = 6.
    TBitmap measure;
    measure.SetSize(1, 1);
    TCanvas* formCanvas = measure.Canvas();
    formCanvas->Font()->Assign(form->Font());
    const int buttonWidth = 12 * formCanvas->TextWidth("0");
    const int buttonHeight = MulDiv(formCanvas->TextHeight("0"), 5, 3);
    const int margin = buttonHeight / 4;

    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    list->SetStyle(lbOwnerDrawFixed);
    for (int i = 0; i < Items()->Count(); ++i)
        list->Items()->Add(Items()->Strings(i));
    int rowHeight = 0;
    // The list's style allows one height for all rows, so entry 0 is measured on behalf of the
    // rest. An empty list keeps its default height.
    if (Items()->Count() > 0) MeasureItem(0, rowHeight);
    if (rowHeight > 0) list->SetItemHeight(rowHeight);
    list->OnDrawItem = TDrawItemEvent(
        [this, list, painter](TWinControl*, int AIndex, RECT ARect, TOwnerDrawState AState) {
            TCanvas* canvas = list->Canvas();
            if (AState.Contains(odSelected)) canvas->Font()->SetColor(clHighlightText);
            TuiCanvas entryCanvas(canvas);
            // The list box draws its own focus rectangle.
            AState.Exclude(odFocused);
            DrawEntry(painter, &entryCanvas, AIndex, TRect(ARect), AState);
        },
        this);
    const int rows = std::min(Items()->Count(), DropDownCount);
    // The list is at least as tall as the two stacked buttons and the gap between them. With rows
    // of 18, margin 6 and buttons 25 high, 8 rows give 144 + 4, but a single row gives 56 + 4.
    const int listHeight = std::max(rowHeight * rows, margin + 2 * buttonHeight) + 4;
    const int listWidth = DropDownListWidth(linkWidth);
    list->SetBounds(margin, margin, listWidth, listHeight);
    // Three margins: left of the list, between list and buttons, and right of the buttons. The
    // client width must be set before the buttons are placed, as they are measured back from it.
    form->SetClientWidth(listWidth + buttonWidth + 3 * margin);
    form->SetClientHeight(listHeight + 2 * margin);
    // Setting the modal result ends ShowModal just as the OK button does. Capturing the form by
    // reference holds because the list dies with it.
    list->OnDblClick = TNotifyEvent([&form](TObject*) { form->SetModalResult(mrOk); }, this);

    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetCaption(uiGetResourceString(ovSBAR_DIALOGOK));
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    ok->SetBounds(form->ClientWidth() - margin - buttonWidth, margin, buttonWidth, buttonHeight);
    auto* cancel = new TButton(form.get());
    cancel->SetParent(form.get());
    cancel->SetCaption(uiGetResourceString(ovSBAR_DIALOGCANCEL));
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetBounds(ok->Left(), margin + buttonHeight + margin, buttonWidth, buttonHeight);

    list->SetItemIndex(ItemIndex());
    if (ItemIndex() >= 0) list->MakeVisible(ItemIndex());
    form->SetActiveControl(list);
    FDialogList = list;
    const int result = form->ShowModal();
    // Cleared before the form goes out of scope and frees the list, so DialogList does not return
    // a dead pointer.
    FDialogList = nullptr;
    // The list was filled in the order of Items, so its index serves as the combo's. Any other
    // result leaves the current entry unchanged.
    if (result == mrOk) SetItemIndex(list->ItemIndex());
}
