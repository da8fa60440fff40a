/*
 * Hands out dialogs and font marks from a single state object that fills itself on first use. The
 * getters return plain pointers that the state keeps owning, and after a release the contents can
 * be made anew.
 */
#include "ui/bars/extitems/ExtItemsShared.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ColorDialog.h"
#include "platform/vcl/FontDialog.h"
#include "ui/bars/extitems/ItemGlyphResource.h"
#include "ui/core/graphics/DensityPicture.h"

namespace {

struct TSharedState {
    std::unique_ptr<TColorDialog> ColorDialog;
    std::unique_ptr<TFontDialog> FontDialog;
    // Index 1 holds the mark for ATrueType, index 0 the other.
    TDensityPicture<TBitmap> FontMarks[2];
};

TSharedState& Shared() {
    static TSharedState state;
    return state;
}

} // namespace

TColorDialog* ovBarExtItemsColorDialog() {
    auto& dialog = Shared().ColorDialog;
    if (!dialog) dialog = std::make_unique<TColorDialog>(nullptr);
    return dialog.get();
}

TFontDialog* ovBarExtItemsFontDialog() {
    auto& dialog = Shared().FontDialog;
    if (!dialog) dialog = std::make_unique<TFontDialog>(nullptr);
    return dialog.get();
}

void ovBarExtItemsSetColorDialog(std::unique_ptr<TColorDialog> ADialog) {
    // The former dialog is destroyed here, so pointers fetched earlier must not be used any more.
    Shared().ColorDialog = std::move(ADialog);
}

void ovBarExtItemsSetFontDialog(std::unique_ptr<TFontDialog> ADialog) {
    Shared().FontDialog = std::move(ADialog);
}

TBitmap* ovBarFontMark(bool ATrueType) {
    return Shared().FontMarks[ATrueType ? 1 : 0].Get([ATrueType] {
        auto mark = std::make_unique<TBitmap>();
        ovBarLoadResourceBitmap(mark.get(), ATrueType ? "OVBARTRUETYPEFONT" : "OVBARNONTRUETYPEFONT");
        return mark;
    });
}

void ovBarExtItemsFreeShared() {
    TSharedState& state = Shared();
    // The state object itself lives until the program ends, so its contents are released here by
    // hand.
    state.ColorDialog.reset();
    state.FontDialog.reset();
    for (auto& mark : state.FontMarks)
        mark.Reset();
}
