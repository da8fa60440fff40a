// The colours of our looks, named once so that the skins and the button pictures drawn for them agree:
// "graphite" and "silver" for the main window (a dark or a light bar, after the ribbon's colour scheme)
// and "console" for the recording window (near-black with lime accents).
#pragma once

#include "tools/skingen/SkinArt.h"

namespace skingen::palette {

// ---- Main window: the transport bar and what stands on it, in two looks that follow the ribbon's
// colour scheme: graphite (a dark-grey console bar, light-blue accents) beside the dark schemes, silver
// (a light bar, dark symbols) beside the light ones.
// The bar's design height and where its 22-pixel buttons and panels stand in it; the button faces
// carry the bar's gradient in their corners for that place.
constexpr int BarHeight = 34;
constexpr int BarItemTop = 6;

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

inline constexpr TMainWindowLook GraphiteLook{"MAINWINDOW",
                                              "mainwindow",
                                              "OLVA Graphite",
                                              "",
                                              Hex(0x4a5056),
                                              Hex(0x2b2f34),
                                              Hex(0x111315),
                                              Hex(0x636a71),
                                              Hex(0x16181b),
                                              Hex(0x0b1118),
                                              Hex(0x16202b),
                                              Hex(0x05070a),
                                              Hex(0xa8dcf8),
                                              Hex(0x3a3f44),
                                              Hex(0x1a1d20),
                                              Hex(0x565c63),
                                              Hex(0x2c3034),
                                              {Hex(0x15171a), Hex(0x636a71), Hex(0x41464c)},
                                              {Hex(0x15171a), Hex(0x737b83), Hex(0x4c5258)},
                                              {Hex(0x0c0e10), Hex(0x2a2e33), Hex(0x3a3f45)},
                                              {Hex(0x24272a), Hex(0x474c51), Hex(0x3e4247)},
                                              {Hex(0x0f2233), Hex(0x3d8cc6), Hex(0x2a6a9c)},
                                              Hex(0x5cb8f2),
                                              Hex(0x2a6a9c),
                                              Hex(0xe3e7eb),
                                              Hex(0xffffff),
                                              Hex(0xffffff),
                                              Hex(0x80868c),
                                              Hex(0xeef1f4),
                                              Hex(0x50565c),
                                              Hex(0x000000),
                                              0.55,
                                              Hex(0xd6dce2)};

inline constexpr TMainWindowLook SilverLook{"MAINWINDOWLIGHT",
                                            "mainwindowlight",
                                            "OLVA Silver",
                                            "_LIGHT",
                                            Hex(0xf4f6f8),
                                            Hex(0xdde2e7),
                                            Hex(0xb6bbc1),
                                            Hex(0xffffff),
                                            Hex(0xc9ced4),
                                            Hex(0xffffff),
                                            Hex(0xeef2f6),
                                            Hex(0x9ca3ab),
                                            Hex(0x1e395b),
                                            Hex(0xe9edf1),
                                            Hex(0xa7acb2),
                                            Hex(0xffffff),
                                            Hex(0xcdd2d8),
                                            {Hex(0x9aa1a9), Hex(0xffffff), Hex(0xe3e7ec)},
                                            {Hex(0xd2a24a), Hex(0xfff4cf), Hex(0xffe195)},
                                            {Hex(0xb98a3e), Hex(0xf6be5e), Hex(0xfcda93)},
                                            {Hex(0xc8cdd3), Hex(0xf7f8fa), Hex(0xeef1f4)},
                                            {Hex(0x1f3f6e), Hex(0x3d8cc6), Hex(0x2b579a)},
                                            Hex(0x4a90d9),
                                            Hex(0x2b579a),
                                            Hex(0x1e395b),
                                            Hex(0x1e395b),
                                            Hex(0x1e395b),
                                            Hex(0x8a95a2),
                                            Hex(0x2e3a48),
                                            Hex(0xeef1f4),
                                            Hex(0xffffff),
                                            0.9,
                                            Hex(0x1e395b)};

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
