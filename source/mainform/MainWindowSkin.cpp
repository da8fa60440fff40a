/*
 * Loads the main window's skin, glyphs and zoom pictures from the program's resources in one of
 * two looks, and matches the look to the ribbon's colour scheme. Resource names are built in two
 * steps: the look picks the name, then the screen density picks the drawing of it.
 * TWindowScheme::Follow applies the system colours but only returns the look; the caller passes it
 * on to LoadLook, LoadZoomImages and the text colour functions.
 */
#include "source/mainform/MainWindowSkin.h"

#include "assets/skins/MainWindowTextColors.h"
#include "assets/skins/SkinResourceNames.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/CompressedSkin.h"
#include "skin/data/SkinData.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSchemeColors.h"

#include <string>

namespace main_window_skin {

namespace {

const char* SkinResource(TLook Look) {
    return Look == TLook::Silver ? skin_resources::MainWindowLightSkin : skin_resources::MainWindowSkin;
}

const skin_text_colors::TLookTextColors& TextColors(TLook Look) {
    return Look == TLook::Silver ? skin_text_colors::Silver : skin_text_colors::Graphite;
}

TColor ColorOf(skin_text_colors::TTextRgb Colour) {
    return TColor(RGB(Colour.R, Colour.G, Colour.B));
}

std::string PictureName(const char* Name, TLook Look) {
    return Look == TLook::Silver ? std::string(Name) + skin_resources::LightPictureSuffix : std::string(Name);
}

// A picture or skin as it was drawn for the screen's density (or the next denser one drawn).
picture_scaling::TDrawnName AtScreenDensity(const char* Type, const std::string& Name) {
    return picture_scaling::DrawnResourceName(Type, Name, picture_scaling::ScreenDensity());
}

} // namespace

TColor DisplayTextColor(TLook Look) {
    return ColorOf(TextColors(Look).DisplayText);
}

TColor BarTextColor(TLook Look) {
    return ColorOf(TextColors(Look).BarText);
}

TskSkinData* MakeMainWindowSkin(TComponent* Owner) {
    auto* skin = new TskSkinData(Owner);
    skin->SetName("skMainSkinData");
    LoadLook(skin, TLook::Graphite);
    return skin;
}

void LoadLook(TskSkinData* Skin, TLook Look) {
    using namespace skin_resources;
    // The skin drawn for the screen's density: its faces, margins and font sized for it.
    const std::string resource = AtScreenDensity(SkinType, SkinResource(Look)).Name;
    // Leaving before anything is touched keeps the skin that was loaded earlier, if any.
    if (FindResource(SkinType, resource) == nullptr) return;
    TskCompressedStoredSkin* stored = Skin->CompressedStoredSkin();
    // The stored skin is created on the first load and reused afterwards, so switching looks adds
    // no further components to the owner.
    if (stored == nullptr) {
        stored = new TskCompressedStoredSkin(Skin->Owner());
        stored->SetName("skMainCompressedStoredSkin");
    }
    TResourceStream stream(resource, SkinType);
    stored->ReadCompressedData(&stream);
    // Given again, the stored skin is loaded again and every control skinned from it hears of it.
    Skin->SetCompressedStoredSkin(stored);
}

std::unique_ptr<TBitmap> LoadGlyph(const char* Name, TLook Look) {
    auto glyph = std::make_unique<TBitmap>();
    const std::string name = AtScreenDensity(skin_resources::BitmapType, PictureName(Name, Look)).Name;
    // A missing picture leaves the bitmap empty but never null, so callers can use the result
    // without a check.
    if (FindResource(skin_resources::BitmapType, name.c_str()) != nullptr)
        glyph->LoadFromResourceName(nullptr, name);
    return glyph;
}

TImageList* MakeZoomImages(TComponent* Owner) {
    auto* images = new TImageList(Owner);
    images->SetName("ZoomImageList");
    LoadZoomImages(images, TLook::Graphite);
    return images;
}

void LoadZoomImages(TImageList* Images, TLook Look) {
    using namespace skin_resources;
    Images->Clear();
    // The images' size is that of the density they were drawn for.
    const int drawn = AtScreenDensity(BitmapType, PictureName(ZoomImages[0], Look)).Dpi;
    const int size = picture_density::Scaled(ZoomImageSize, drawn);
    Images->SetSize(size, size);
    for (const char* name : ZoomImages) {
        // Stops at the first missing picture instead of skipping it, because callers address the
        // images by index: with the third skipped, the fourth would land on index 2.
        if (FindResource(BitmapType, PictureName(name, Look).c_str()) == nullptr) break;
        Images->Add(LoadGlyph(name, Look).get(), nullptr);
    }
}

void ApplySkin(TskSkinControl* Control, TskSkinData* Skin, const char* Name) {
    // The name goes in first, so it is already in place when the skin data arrives.
    Control->SetSkinDataName(Name);
    Control->SetSkinData(Skin);
}

TLook TWindowScheme::Follow(TovCustomRibbon& Ribbon) {
    TovCustomRibbonSkin* skin = Ribbon.Skin();
    // A ribbon without a skin leaves the system colours as they were applied last.
    if (skin == nullptr) return TLook::Graphite;
    FColors.Apply(ovRibbonSchemeSystemColors(*skin, Ribbon.ColorSchemeAccent()));
    return ovRibbonSchemeIsDark(*skin) ? TLook::Graphite : TLook::Silver;
}

} // namespace main_window_skin
