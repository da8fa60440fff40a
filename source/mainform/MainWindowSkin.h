// The main window's look: its packed skin (the transport bar, the time displays, the command bar's
// frame and the faces of its buttons) and the button pictures, all embedded in the program in two looks:
// graphite (dark, "MAINWINDOW") beside the dark colour schemes of the ribbon, silver (light,
// "MAINWINDOWLIGHT") beside the light ones. Without the resources the skin data stays empty and the
// skinned controls draw their plain looks; the buttons then show their captions alone.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SystemColorScheme.h"

#include <memory>

class TBitmap;
class TComponent;
class TImageList;
class TovCustomRibbon;
class TskSkinControl;
class TskSkinData;

namespace main_window_skin {

enum class TLook { Graphite, Silver };

// The colour of the texts on the time displays, and of the titles on the transport bar.
TColor DisplayTextColor(TLook Look);
TColor BarTextColor(TLook Look);

// The skin data in the graphite look (the one the window is built in).
TskSkinData* MakeMainWindowSkin(TComponent* Owner);
// Loads a look's skin into the skin data; every control skinned from it takes the new faces.
void LoadLook(TskSkinData* Skin, TLook Look);
// A glyph by its resource name in a look; an empty bitmap when the program holds no such picture.
std::unique_ptr<TBitmap> LoadGlyph(const char* Name, TLook Look = TLook::Graphite);
// The six zoom pictures, image indexes 0 to 5 (vertical zoom out, vertical zoom in, full, to
// selection, zoom out, zoom in); LoadZoomImages puts a look's pictures in their place.
TImageList* MakeZoomImages(TComponent* Owner);
void LoadZoomImages(TImageList* Images, TLook Look);
// The control takes its description `Name` from the skin.
void ApplySkin(TskSkinControl* Control, TskSkinData* Skin, const char* Name);

// One colour scheme for the whole window: the ribbon's scheme answers the class library's system
// colours (the faces, texts and captions of the window's own panels, its dialogs and message boxes),
// and the skin takes the look that suits the scheme. The desktop's colours come back with the object.
class TWindowScheme {
public:
    // Takes the ribbon's current scheme; returns the look the window's skin should show.
    TLook Follow(TovCustomRibbon& Ribbon);

private:
    TSystemColorScheme FColors;
};

} // namespace main_window_skin
