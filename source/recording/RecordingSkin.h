// The recording window's look: its packed skin "RECORDING" and its six 24 x 24 button pictures, both
// embedded in the program, the console's colours, and the console group the window draws itself (the
// skin describes only the window's gauges, fader, buttons and check box).
#pragma once

#include "platform/vcl/GroupBox.h"

class TComponent;
class TControl;
class TskPngImageList;
class TskSkinButton;
class TskSkinControl;
class TskSkinData;

namespace recording_skin {

inline constexpr TColor ConsoleColor = RGB(29, 32, 35);
inline constexpr TColor ConsoleTextColor = RGB(230, 232, 234);
inline constexpr TColor ConsoleLimeColor = RGB(0, 255, 0);

// The window's skin data with the stored skin read from the program's resources. Without that
// resource the data stays empty and the skinned controls draw their plain looks.
TskSkinData* MakeRecordingSkin(TComponent* Owner);
// Reads the stored skin drawn for the screen's density into the skin data; run again at another density,
// every control skinned from it takes the new faces. Without the resource the data stays as it was.
void LoadRecordingSkin(TskSkinData* Skin);
// The button pictures (record, pause, delete, timer record, mixer, settings); without the resources the
// list is empty and the buttons show their captions alone.
TskPngImageList* MakeRecordingImages(TComponent* Owner);
// Puts the button pictures drawn for the screen's density in the list, at their size for it, in place
// of those it held.
void LoadRecordingImages(TskPngImageList* Images);
// The control takes its description `Name` from the skin.
void ApplySkin(TskSkinControl* Control, TskSkinData* Skin, const char* Name);
// A skinned button marks its focus as the flat look's buttons do: an accent ring along its border, in the
// accent of the colour scheme in use (the skin's faces carry none, and no dotted rectangle).
void ShowFocusAsRing(TskSkinButton* Button);
// The colour of that ring.
COLORREF FocusRingColor();
// A plain control on the console (a button, a combo box) takes the console's colours: a face or field
// of the console's dark and its light text, so that it draws in the console's look.
void ApplyConsoleColors(TControl* Control);

// A group on the console: a thin light frame with its caption in the console's text colour.
class TConsoleGroupBox : public TGroupBox {
public:
    explicit TConsoleGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
};

} // namespace recording_skin
