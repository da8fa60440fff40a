// The image combo: a string combo whose entries each carry an index into an image list and show that
// image before (or, with ShowText off, instead of) their text. A click, when nothing else handles it,
// opens a modal "Select item" list of the entries.
#pragma once

#include "ui/bars/BarEditItems.h"

#include <memory>
#include <vector>

class TChangeLink;
class TCustomImageList;
class TListBox;

class TovBarImageCombo : public TovBarCustomCombo {
public:
    explicit TovBarImageCombo(TComponent* AOwner);
    ~TovBarImageCombo() override;

    TCustomImageList* Images() const { return FImages; }
    // Watched for changes (the controls then rebuild their bars) and for its destruction.
    void SetImages(TCustomImageList* AValue);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool AValue);
    // The image of entry AIndex (-1: none); setting it repaints when the entry is the current one.
    int ImageIndexes(int AIndex) const;
    void SetImageIndexes(int AIndex, int AImageIndex);
    // The stored form of the image indexes, one per entry in entry order; reading takes values while
    // both last, extra entries keeping no image.
    std::vector<int> WriteImageIndexes() const;
    void ReadImageIndexes(const std::vector<int>& AValues);

    void DoClick() override;
    void DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState) override;
    bool DrawsEntries() const override { return FImages != nullptr || static_cast<bool>(OnDrawItem); }
    void MeasureItem(int AIndex, int& AHeight) override;
    void MeasureItemWidth(int AIndex, int& AWidth) override;

    // The dialog's list, while it runs (tests look at it and script it).
    TListBox* DialogList() const { return FDialogList; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ImagesChanged(TObject* ASender);
    bool AnyControlFocused() const;

    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImagesLink;
    TListBox* FDialogList = nullptr;
    bool FShowText = true;
};
