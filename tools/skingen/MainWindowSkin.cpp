// The main window's skin in one of its looks: one 100 x 100 picture holding the transport bar, the time
// display and the command-bar frame (each a small piece that grows both ways) and the five faces of the
// transport, zoom and command-bar buttons.
#include "tools/skingen/GeneratedSkin.h"
#include "tools/skingen/Keycap.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinDescriptions.h"

namespace skingen {

namespace {

using namespace palette;

constexpr int PictureSize = 100;
constexpr int PanelFrame = 2;

// Where everything lies in the picture.
constexpr TBox BarPiece{88, 0, 12, BarHeight};
constexpr TBox DisplayPiece{88, 34, 12, 22};
constexpr TBox FramePiece{88, 56, 12, 12};
constexpr std::array<TBox, 5> TransportFaces = {
    {{0, 0, 22, 22}, {22, 0, 22, 22}, {44, 0, 22, 22}, {66, 0, 22, 22}, {0, 22, 22, 22}}};
constexpr std::array<TBox, 5> ZoomFaces = {
    {{22, 22, 22, 22}, {44, 22, 22, 22}, {66, 22, 22, 22}, {0, 44, 22, 22}, {22, 44, 22, 22}}};
constexpr std::array<TBox, 5> SwitchFaces = {
    {{44, 44, 16, 22}, {60, 44, 16, 22}, {0, 66, 16, 22}, {16, 66, 16, 22}, {32, 66, 16, 22}}};
constexpr std::array<TBox, 5> SmallFaces = {
    {{48, 66, 16, 16}, {64, 66, 16, 16}, {48, 82, 16, 16}, {64, 82, 16, 16}, {80, 82, 16, 16}}};
constexpr int CapRadius = 3;
constexpr int CapMargin = 3;
constexpr int SmallRadius = 2;

// The bar's colour on a row of a bar of the design height: the centre gradient runs over the rows
// inside the frame.
TRgb BarRow(const TMainWindowLook& L, int Row) {
    const int first = PanelFrame, last = BarHeight - PanelFrame - 1;
    if (Row <= first) return L.BarTop;
    if (Row >= last) return L.BarBottom;
    return Mix(L.BarTop, L.BarBottom, double(Row - first) / (last - first));
}

void PaintBar(const TMainWindowLook& L, TArt& Art, const TBox& Box) {
    Art.AlignOn(Box);
    for (int row = 0; row < Box.H; ++row)
        Art.Fill({Box.X, Box.Y + row, Box.W, 1}, BarRow(L, row));
    Art.Fill({Box.X, Box.Y, Box.W, 1}, L.BarSeam);
    Art.Fill({Box.X, Box.Y + 1, Box.W, 1}, L.BarLight);
    Art.Fill({Box.X, Box.Bottom() - 2, Box.W, 1}, Mix(L.BarBottom, L.BarFloor, 0.5));
    Art.Fill({Box.X, Box.Bottom() - 1, Box.W, 1}, L.BarFloor);
}

// What a 22-pixel item standing at the design place of the bar has behind it.
void PaintBarBackdrop(const TMainWindowLook& L, TArt& Art, const TBox& Box) {
    for (int row = 0; row < Box.H; ++row)
        Art.Fill({Box.X, Box.Y + row, Box.W, 1}, BarRow(L, BarItemTop + row));
}

// A display sunk into the bar: shaded above and left, lit below and right, a rim, its centre.
void PaintDisplay(const TMainWindowLook& L, TArt& Art, const TBox& Box) {
    Art.AlignOn(Box);
    const TBox inner = Box.Inset(1);
    Art.Fill(Box, Mix(BarRow(L, BarItemTop), Hex(0x000000), 0.45));
    Art.Fill({Box.X + 1, Box.Bottom() - 1, Box.W - 1, 1},
             Mix(BarRow(L, BarItemTop + Box.H), Hex(0xffffff), 0.16));
    Art.Fill({Box.Right() - 1, Box.Y + 1, 1, Box.H - 1},
             Mix(BarRow(L, BarItemTop + Box.H / 2), Hex(0xffffff), 0.12));
    Art.Fill(inner, L.DisplayRim);
    Art.FillVertical(inner.Inset(1), L.DisplayTop, L.DisplayBottom);
}

// The command bar's frame: a rim, lit inside above and left, shaded below and right.
void PaintFrame(const TMainWindowLook& L, TArt& Art, const TBox& Box) {
    Art.AlignOn(Box);
    Art.Fill(Box, L.FrameRim);
    const TBox inner = Box.Inset(1);
    Art.Fill(inner, L.FrameShade);
    Art.Fill({inner.X, inner.Y, inner.W - 1, inner.H - 1}, L.FrameLight);
    Art.Fill(Box.Inset(2), L.FrameFill);
}

TKeycapLook CapLook(const TMainWindowLook& L, TFaceState State) {
    TKeycapLook look;
    look.Rim = L.Cap.Rim;
    look.Ring = L.Accent;
    switch (State) {
    case TFaceState::Normal:
        look.Top = L.Cap.Top, look.Bottom = L.Cap.Bottom, look.TopLight = 0.22, look.BottomShade = 0.12;
        break;
    case TFaceState::Hot:
        look.Rim = L.CapHot.Rim;
        look.Top = L.CapHot.Top, look.Bottom = L.CapHot.Bottom, look.TopLight = 0.28, look.BottomShade = 0.1;
        look.RingAlpha = 0.45;
        break;
    case TFaceState::Down:
        look.Rim = L.CapDown.Rim;
        look.Top = L.CapDown.Top, look.Bottom = L.CapDown.Bottom, look.TopShade = 0.35;
        look.RingAlpha = 0.55;
        break;
    case TFaceState::Focused:
        look.Top = L.Cap.Top, look.Bottom = L.Cap.Bottom, look.TopLight = 0.22, look.BottomShade = 0.12;
        look.RingAlpha = 0.9;
        break;
    case TFaceState::Disabled:
        look.Rim = L.CapDisabled.Rim;
        look.Top = L.CapDisabled.Top, look.Bottom = L.CapDisabled.Bottom;
        break;
    }
    return look;
}

// Zoom buttons rest flat on the bar (only a faint outline) and rise into a cap when pointed at.
TKeycapLook FlatLook(const TMainWindowLook& L, TFaceState State) {
    TKeycapLook look = CapLook(L, State);
    if (State == TFaceState::Normal || State == TFaceState::Focused || State == TFaceState::Disabled) {
        look.Body = false;
        look.RimAlpha = State == TFaceState::Disabled ? 0.0 : 0.3;
    }
    return look;
}

// Command-bar buttons: caps on the frame's fill; the chosen page's button (down) is in the accent.
TKeycapLook SwitchLook(const TMainWindowLook& L, TFaceState State) {
    TKeycapLook look = CapLook(L, State);
    if (State == TFaceState::Down) {
        look.Rim = L.CapChosen.Rim;
        look.Top = L.CapChosen.Top, look.Bottom = L.CapChosen.Bottom, look.TopShade = 0, look.TopLight = 0.25;
        look.RingAlpha = 0;
    }
    return look;
}

} // namespace

TGeneratedSkin MakeMainWindowSkin(const TMainWindowLook& L, int Dpi) {
    TGeneratedSkin skin = StartSkin(L.Resource, L.FileBase, PictureSize, PictureSize, L.FrameFill, Dpi);
    TArt& art = *skin.Picture;
    PaintBar(L, art, BarPiece);
    PaintDisplay(L, art, DisplayPiece);
    PaintFrame(L, art, FramePiece);
    auto barBackdrop = [&L](TArt& A, const TBox& B) { PaintBarBackdrop(L, A, B); };
    auto frameBackdrop = [&L](TArt& A, const TBox& B) { A.Fill(B, L.FrameFill); };
    PaintFaces(art, TransportFaces, CapRadius, barBackdrop, [&L](TFaceState S) { return CapLook(L, S); });
    PaintFaces(art, ZoomFaces, CapRadius, barBackdrop, [&L](TFaceState S) { return FlatLook(L, S); });
    PaintFaces(art, SwitchFaces, CapRadius, frameBackdrop, [&L](TFaceState S) { return SwitchLook(L, S); });
    PaintFaces(art, SmallFaces, SmallRadius, frameBackdrop, [&L](TFaceState S) { return SwitchLook(L, S); });

    TSkinText& text = skin.Text;
    WriteSkinHead(text, {L.Name,
                         "Transport bar, time displays and command-bar frame of the OLVA main window",
                         skin.FileBase + ".bmp",
                         {L.Cap.Bottom, L.CapText, L.DisplayTop, L.DisplayText, L.Accent, L.DisplayTop,
                          L.Cap.Top, L.Cap.Rim, L.FrameLight, L.FrameRim},
                         {{"panelbottom", "panel"},
                          {"panelTime", "panel"},
                          {"panelLeft", "panel"},
                          {"buttonbottomPlay", "button"},
                          {"buttonZoom", "button"},
                          {"buttonEffectFav", "button"},
                          {"buttonShowEffects", "button"}}});
    WritePanel(text, "panelbottom", BarPiece, PanelFrame, L.CapText);
    WritePanel(text, "panelTime", DisplayPiece, PanelFrame, L.DisplayText);
    WritePanel(text, "panelLeft", FramePiece, PanelFrame, L.CapText);
    const TFontColours capFonts{L.CapText, L.CapHotText, L.CapDownText, L.CapTextDisabled};
    WriteButton(text, "buttonbottomPlay", TransportFaces, CapMargin, capFonts);
    WriteButton(text, "buttonZoom", ZoomFaces, CapMargin, capFonts);
    // The chosen page's caption is white on the accent in both looks.
    const TFontColours switchFonts{L.CapText, L.CapHotText, Hex(0xffffff), L.CapTextDisabled};
    WriteButton(text, "buttonEffectFav", SwitchFaces, CapMargin, switchFonts);
    WriteButton(text, "buttonShowEffects", SmallFaces, CapMargin, switchFonts);
    return skin;
}

} // namespace skingen
