#include "source/recording/RecordingSkin.h"

#include "assets/skins/SkinResourceNames.h"
#include "imaging/png/SkinPngImage.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Font.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/CompressedSkin.h"
#include "skin/data/SkinData.h"
#include "skin/images/SkinPngImageList.h"

#include <cmath>

namespace recording_skin {

namespace {

TColor Mix(TColor A, TColor B, double T) {
    auto channel = [&](int shift) {
        const double a = (A >> shift) & 0xFF, b = (B >> shift) & 0xFF;
        return TColor(std::lround(a + (b - a) * T)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

} // namespace

TskSkinData* MakeRecordingSkin(TComponent* Owner) {
    auto* skin = new TskSkinData(Owner);
    skin->SetName("skSkinData");
    LoadRecordingSkin(skin);
    return skin;
}

void LoadRecordingSkin(TskSkinData* Skin) {
    using namespace skin_resources;
    // The skin drawn for the screen's density: its faces, margins and font sized for it.
    const std::string resource =
        picture_scaling::DrawnResourceName(SkinType, RecordingSkin, picture_scaling::ScreenDensity()).Name;
    if (FindResource(SkinType, resource) == nullptr) return;
    TskCompressedStoredSkin* stored = Skin->CompressedStoredSkin();
    if (stored == nullptr) {
        stored = new TskCompressedStoredSkin(Skin->Owner());
        stored->SetName("skCompressedStoredSkin");
    }
    TResourceStream stream(resource, SkinType);
    stored->ReadCompressedData(&stream);
    // Given again, the stored skin is loaded again and every control skinned from it hears of it.
    Skin->SetCompressedStoredSkin(stored);
}

TskPngImageList* MakeRecordingImages(TComponent* Owner) {
    auto* images = new TskPngImageList(Owner);
    images->SetName("PngImageList");
    LoadRecordingImages(images);
    return images;
}

void LoadRecordingImages(TskPngImageList* Images) {
    using namespace skin_resources;
    // A new size empties the list by itself, the same size (two densities that take the pictures of one
    // drawn density) does not: the pictures it held go first, so that the new ones take their indexes.
    Images->PngImages()->Clear();
    // The images as they were drawn for the screen's density, at their size for it.
    const int drawn =
        picture_scaling::DrawnResourceName(PngType, RecordingImages[0], picture_scaling::ScreenDensity()).Dpi;
    Images->SetPngWidth(picture_density::Scaled(RecordingImageSize, drawn));
    Images->SetPngHeight(picture_density::Scaled(RecordingImageSize, drawn));
    for (const char* name : RecordingImages) {
        const TResourceData* picture = FindResource(PngType, picture_density::NameAt(name, drawn));
        if (picture == nullptr) return;
        const std::string_view bytes = picture->View();
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        stream.SetPosition(0);
        Images->PngImages()->Add()->PngImage()->LoadFromStream(&stream);
    }
}

void ApplySkin(TskSkinControl* Control, TskSkinData* Skin, const char* Name) {
    Control->SetSkinDataName(Name);
    Control->SetSkinData(Skin);
}

COLORREF FocusRingColor() {
    // The accent, lightened until it stands out 3:1 from the border it takes the place of and from the
    // face, as every focus ring does: the accent itself is barely lighter than the console's borders.
    const flat_look::TFlatColors colors =
        flat_look::FlatColorsOn(ColorToRGB(ConsoleColor), ColorToRGB(ConsoleTextColor));
    return flat_look::ReachContrast(colors.Accent, colors.Text, {colors.Border, colors.Face}, 3.0);
}

void ShowFocusAsRing(TskSkinButton* Button) {
    Button->OnPaint = TskButtonPaintEvent(
        [Button](TObject*, TCanvas* Canvas, const TRect&, bool, bool, bool&) {
            if (!Button->Focused() || !Button->Enabled()) return;
            // As a flat push button that has the focus: the border in the ring's colour and a second
            // ring inside it, so that it reads on every face.
            HDC dc = Canvas->Handle();
            const int w = Button->Width(), h = Button->Height();
            flat_look::FlatRoundRing(dc, RECT{0, 0, w, h}, 3, FocusRingColor());
            flat_look::FlatRoundRing(dc, RECT{1, 1, w - 1, h - 1}, 2, FocusRingColor());
        },
        Button);
}

void ApplyConsoleColors(TControl* Control) {
    // Buttons stand on the console's colour; fields are a shade deeper than it.
    const bool field = dynamic_cast<TCustomComboBox*>(Control) != nullptr;
    Control->SetColor(field ? Mix(ConsoleColor, clBlack, 0.35) : ConsoleColor);
    Control->SetParentFont(false);
    Control->Font()->SetColor(ConsoleTextColor);
}

TConsoleGroupBox::TConsoleGroupBox(TComponent* AOwner) : TGroupBox(AOwner) {
    SetParentColor(true);
}

void TConsoleGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    // The caption in the console's colour; the controls inside keep the window's font and colours.
    canvas->Font()->SetColor(ConsoleTextColor);
    const TRect client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
    const int textHeight = canvas->TextHeight("0");
    const TRect frame{client.left, client.top + textHeight / 2, client.right, client.bottom};
    canvas->Brush()->SetColor(Mix(Color(), ConsoleTextColor, 0.25));
    canvas->FrameRect(frame);
    const std::string caption = Caption();
    if (caption.empty()) return;
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(TRect{8, 0, 8 + canvas->TextWidth(caption) + 8, textHeight});
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(12, 0, caption);
}

} // namespace recording_skin
