/*
 * Keeps the drawing resources in namespace-level variables that the accessor functions hand out
 * without giving up ownership. The indicator list is filled on demand through MakeIndicatorImages,
 * whereas the patterns and the measured check-box size come from uiPainterResourcesCreate. Until
 * that has run, the pattern accessor answers null and the check-box size is 13 x 13.
 * uiPainterResourcesDestroy frees the bitmaps and images but leaves the size as it was.
 */
#include "ui/painters/lookandfeel/PainterResources.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/vcl/Bitmap.h"
#include "ui/core/graphics/DensityPicture.h"
#include "ui/core/graphics/ImageList.h"

#include <memory>

namespace painter_resources_detail {

TDensityPicture<TuiImageList> IndicatorImages;
std::unique_ptr<TBitmap> Patterns[2]; // normal, pressed
TSize CheckBoxSize{13, 13};

constexpr const char* IndicatorBitmapNames[6] = {"UI_ARROWBITMAP",      "UI_EDITBITMAP",
                                                 "UI_INSERTBITMAP",     "UI_MULTIDOTBITMAP",
                                                 "UI_MULTIARROWBITMAP", "UI_FILTERBITMAP"};

// The order of the names fixes the image indices, and the first bitmap loaded fixes the cell size
// of the list.
std::unique_ptr<TuiImageList> MakeIndicatorImages() {
    std::unique_ptr<TuiImageList> images;
    TBitmap bitmap;
    for (const char* name : IndicatorBitmapNames) {
        // As drawn for the screen's density: masked by a colour, they are never scaled.
        bitmap.LoadFromResourceName(
            nullptr,
            picture_scaling::DrawnResourceName("BITMAP", name, picture_scaling::ScreenDensity()).Name);
        if (!images) images = std::make_unique<TuiImageList>(nullptr, bitmap.Width(), bitmap.Height());
        // White pixels become the transparent part of the image.
        images->AddMasked(&bitmap, static_cast<TColor>(0xFFFFFF));
    }
    return images;
}

// A checkerboard: pixel (x, y) takes AOdd when x and y differ in parity, else AEven.
void PaintPattern(TBitmap* ABitmap, TColor AOdd, TColor AEven) {
    TCanvas* canvas = ABitmap->Canvas();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            canvas->SetPixels(x, y, (x + y) % 2 != 0 ? AOdd : AEven);
}

} // namespace painter_resources_detail

using namespace painter_resources_detail;

TuiImageList* uiPainterIndicatorImages() {
    return IndicatorImages.Get(&MakeIndicatorImages);
}

TBitmap* uiScrollBarPatternBitmap(bool APressed) {
    return Patterns[APressed ? 1 : 0].get();
}

void RebuildScrollBarBitmaps() {
    // Existing bitmaps are repainted in place, so a pointer handed out earlier stays valid after a
    // colour change.
    for (auto& pattern : Patterns)
        if (!pattern) {
            pattern = std::make_unique<TBitmap>();
            pattern->SetPixelFormat(pf24bit);
            pattern->SetSize(8, 8);
        }
    PaintPattern(Patterns[0].get(), clBtnHighlight, clBtnFace);
    PaintPattern(Patterns[1].get(), cl3DDkShadow, clBlack);
}

TSize uiSystemCheckBoxSize() {
    return CheckBoxSize;
}

TSize CalculateCheckBoxSize() {
    // The bitmap is a grid of 4 columns and 3 rows: 52 x 39 pixels give a check box of 13 x 13.
    HBITMAP bitmap = LoadBitmap(nullptr, OBM_CHECKBOXES);
    BITMAP info{};
    GetObject(bitmap, sizeof(info), &info);
    DeleteObject(bitmap);
    return TSize{info.bmWidth / 4, info.bmHeight / 3};
}

void uiPainterResourcesCreate() {
    RebuildScrollBarBitmaps();
    CheckBoxSize = CalculateCheckBoxSize();
}

void uiPainterResourcesDestroy() {
    for (auto& pattern : Patterns)
        pattern.reset();
    IndicatorImages.Reset();
}
