// The colours of our looks, named once so that the skins and the button pictures drawn for them agree:
// "graphite" and "silver" for the main window (a dark or a light bar, after the ribbon's colour scheme)
// and "console" for the recording window (near-black with lime accents).
#pragma once

#include "assets/skins/MainWindowTextColors.h"
#include "assets/skins/SkinResourceNames.h"
#include "tools/skingen/SkinArt.h"

namespace skingen::palette {

// ---- Main window: the transport bar and what stands on it, in two looks that follow the ribbon's
// colour scheme: graphite (a dark-grey console bar, light-blue accents) beside the dark schemes, silver
// (a light bar, dark symbols) beside the light ones.
// The bar's design height and where its 22-pixel buttons and panels stand in it; the button faces
// carry the bar's gradient in their corners for that place.
constexpr int BarHeight = 34;
constexpr int BarItemTop = 6;

// A text colour the main window shares with the skin (see MainWindowTextColors.h).
constexpr TRgb Shared(skin_text_colors::TTextRgb Colour) {
    return TRgb(Colour.R, Colour.G, Colour.B);
}

struct TCapColours {
    TRgb Rim, Top, Bottom;
};

struct TMainWindowLook {
    const char* Resource;    // the packed skin's resource name
    const char* FileBase;    // its text and picture files
    const char* Name;        // the skin's own name
    const char* GlyphSuffix; // appended to the button pictures' resource names
    TRgb BarTop, BarBottom;
    TRgb BarSeam;  // the line between the bar and the window above it
    TRgb BarLight; // the lit row under it
    TRgb BarFloor; // the bar's last row
    // The time displays sunk into the bar, and what the main window's time labels are drawn in on them.
    TRgb DisplayTop, DisplayBottom, DisplayRim, DisplayText;
    // The command bar's frame.
    TRgb FrameFill, FrameRim, FrameLight, FrameShade;
    // Key caps in their states, their texts and the accent of hot, focused and chosen buttons.
    TCapColours Cap, CapHot, CapDown, CapDisabled, CapChosen;
    TRgb Accent, AccentDeep;
    TRgb CapText, CapHotText, CapDownText, CapTextDisabled;
    // The symbols on key caps, the face colour their edges are smoothed against, and their shadow.
    TRgb GlyphInk, GlyphMatte, GlyphShadow;
    double GlyphShadowAlpha;
    // What the titles on the bar are drawn in.
    TRgb BarText;
};

inline constexpr TMainWindowLook GraphiteLook{.Resource = skin_resources::MainWindowSkin,
                                              .FileBase = "mainwindow",
                                              .Name = "OLVA Graphite",
                                              .GlyphSuffix = "",
                                              .BarTop = Hex(0x4a5056),
                                              .BarBottom = Hex(0x2b2f34),
                                              .BarSeam = Hex(0x111315),
                                              .BarLight = Hex(0x636a71),
                                              .BarFloor = Hex(0x16181b),
                                              .DisplayTop = Hex(0x0b1118),
                                              .DisplayBottom = Hex(0x16202b),
                                              .DisplayRim = Hex(0x05070a),
                                              .DisplayText = Shared(skin_text_colors::Graphite.DisplayText),
                                              .FrameFill = Hex(0x3a3f44),
                                              .FrameRim = Hex(0x1a1d20),
                                              .FrameLight = Hex(0x565c63),
                                              .FrameShade = Hex(0x2c3034),
                                              .Cap = {Hex(0x15171a), Hex(0x636a71), Hex(0x41464c)},
                                              .CapHot = {Hex(0x15171a), Hex(0x737b83), Hex(0x4c5258)},
                                              .CapDown = {Hex(0x0c0e10), Hex(0x2a2e33), Hex(0x3a3f45)},
                                              .CapDisabled = {Hex(0x24272a), Hex(0x474c51), Hex(0x3e4247)},
                                              .CapChosen = {Hex(0x0f2233), Hex(0x2d6da5), Hex(0x1f5687)},
                                              .Accent = Hex(0x5cb8f2),
                                              .AccentDeep = Hex(0x2a6a9c),
                                              .CapText = Hex(0xe3e7eb),
                                              .CapHotText = Hex(0xffffff),
                                              .CapDownText = Hex(0xffffff),
                                              .CapTextDisabled = Hex(0x80868c),
                                              .GlyphInk = Hex(0xeef1f4),
                                              .GlyphMatte = Hex(0x50565c),
                                              .GlyphShadow = Hex(0x000000),
                                              .GlyphShadowAlpha = 0.55,
                                              .BarText = Shared(skin_text_colors::Graphite.BarText)};

inline constexpr TMainWindowLook SilverLook{.Resource = skin_resources::MainWindowLightSkin,
                                            .FileBase = "mainwindowlight",
                                            .Name = "OLVA Silver",
                                            .GlyphSuffix = skin_resources::LightPictureSuffix,
                                            .BarTop = Hex(0xf4f6f8),
                                            .BarBottom = Hex(0xdde2e7),
                                            .BarSeam = Hex(0xb6bbc1),
                                            .BarLight = Hex(0xffffff),
                                            .BarFloor = Hex(0xc9ced4),
                                            .DisplayTop = Hex(0xffffff),
                                            .DisplayBottom = Hex(0xeef2f6),
                                            .DisplayRim = Hex(0x9ca3ab),
                                            .DisplayText = Shared(skin_text_colors::Silver.DisplayText),
                                            .FrameFill = Hex(0xe9edf1),
                                            .FrameRim = Hex(0xa7acb2),
                                            .FrameLight = Hex(0xffffff),
                                            .FrameShade = Hex(0xcdd2d8),
                                            .Cap = {Hex(0x9aa1a9), Hex(0xffffff), Hex(0xe3e7ec)},
                                            .CapHot = {Hex(0xd2a24a), Hex(0xfff4cf), Hex(0xffe195)},
                                            .CapDown = {Hex(0xb98a3e), Hex(0xf6be5e), Hex(0xfcda93)},
                                            .CapDisabled = {Hex(0xc8cdd3), Hex(0xf7f8fa), Hex(0xeef1f4)},
                                            .CapChosen = {Hex(0x1f3f6e), Hex(0x2d6da5), Hex(0x1f5687)},
                                            .Accent = Hex(0x4a90d9),
                                            .AccentDeep = Hex(0x2b579a),
                                            .CapText = Hex(0x1e395b),
                                            .CapHotText = Hex(0x1e395b),
                                            .CapDownText = Hex(0x1e395b),
                                            .CapTextDisabled = Hex(0x8a95a2),
                                            .GlyphInk = Hex(0x2e3a48),
                                            .GlyphMatte = Hex(0xeef1f4),
                                            .GlyphShadow = Hex(0xffffff),
                                            .GlyphShadowAlpha = 0.9,
                                            .BarText = Shared(skin_text_colors::Silver.BarText)};

// The transparent colour of glyphs and check images: used by no drawn pixel.
constexpr TRgb Key = Hex(0xff00ff);

// ---- Recording window: the console.
// The colour the recording window's console panel should have: the skin's corners, track and check
// images are drawn on it.
constexpr TRgb Console = Hex(0x1d2023);
constexpr TRgb Lime = Hex(0x86f23a);
constexpr TRgb LimeDeep = Hex(0x3f7f1c);
constexpr TRgb ConsoleCapRim = Hex(0x0b0c0e);
constexpr TRgb ConsoleCapTop = Hex(0x474d54);
constexpr TRgb ConsoleCapBottom = Hex(0x2c3035);
constexpr TRgb ConsoleText = Hex(0xe6e8ea);
constexpr TRgb ConsoleTextDisabled = Hex(0x6c7278);
constexpr TRgb MeterWell = Hex(0x090a0b);

} // namespace skingen::palette
