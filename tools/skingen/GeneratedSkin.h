// One skin as the generator makes it: its text and its one picture, before they are checked and packed.
#pragma once

#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinArt.h"
#include "tools/skingen/SkinText.h"

#include <memory>
#include <string>

namespace skingen {

struct TGeneratedSkin {
    // The embedded resource's name ("MAINWINDOW").
    std::string ResourceName;
    // The text is written as <FileBase>.txt and names its picture <FileBase>.bmp.
    std::string FileBase;
    TSkinText Text;
    std::unique_ptr<TArt> Picture;
};

// A skin whose picture is designed Width x Height, filled with Background, drawn at Dpi: its picture and
// text at that density (the picture TArt::PiecePitch times the design's size, its pieces placed so), its
// resource and file names those of the density ("MAINWINDOW@200", PictureDensity.h's NameAt).
// Everything the skin's makers give it is in the design's pixels.
TGeneratedSkin StartSkin(const std::string& ResourceName, const std::string& FileBase, int Width, int Height,
                         TRgb Background, int Dpi);

// The main window's skin in a look (palette::GraphiteLook, palette::SilverLook) at Dpi: the transport
// bar, the two time panels, the command-bar frame and the transport, zoom and command-bar buttons.
TGeneratedSkin MakeMainWindowSkin(const palette::TMainWindowLook& Look, int Dpi);
// The recording window's skin: a dark console with level meters, a volume fader, push buttons and a
// check box.
// The recording window's skin; its files are named after RecordingFileBase.
inline constexpr const char* RecordingFileBase = "recording";
TGeneratedSkin MakeRecordingSkin(int Dpi);

} // namespace skingen
