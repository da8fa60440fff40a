// The recording window's skin: one 138 x 193 picture holding the LED level meter (dark and lit, row for
// row the same), the volume fader's track (plain and lit), its cap (resting and dragged), the five
// faces of the push buttons and the check box images. It is drawn in the flat look of the program's
// other windows (GdiControlsFlat.h): solid faces with a one-pixel border and soft corners, no gloss,
// light rows or gradients; the faces take the colours the flat look gives controls on the console's
// ground, and the window draws the focus ring itself in the accent of the colour scheme in use.
#include "assets/skins/SkinResourceNames.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "tools/skingen/GeneratedSkin.h"
#include "tools/skingen/Keycap.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinDescriptions.h"

namespace skingen {

namespace {

using namespace palette;

TRgb FromColorRef(COLORREF Colour) {
    return TRgb(GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
}

// The flat look's colours for controls on the console: the faces and borders the plain buttons of the
// window (Keep, Discard, Help) are drawn in.
struct TConsoleFlat {
    TRgb Face, Border, Text, DisabledText, Line;
};

TConsoleFlat ConsoleFlat() {
    const flat_look::TFlatColors c = flat_look::FlatColorsOn(
        RGB(Console.R, Console.G, Console.B), RGB(ConsoleText.R, ConsoleText.G, ConsoleText.B));
    return {FromColorRef(c.Face), FromColorRef(c.Border), FromColorRef(c.Text), FromColorRef(c.DisabledText),
            FromColorRef(c.Line)};
}

constexpr int PictureWidth = 138;
constexpr int PictureHeight = 193;

constexpr TBox MeterDark{0, 0, 19, 193};
constexpr TBox MeterLit{19, 0, 19, 193};
constexpr TBox Track{38, 0, 18, 49};
constexpr TBox TrackLit{38, 49, 18, 49};
constexpr TBox FaderCap{38, 98, 18, 23};
constexpr TBox FaderCapHeld{38, 121, 18, 23};
// The track's end caps: rows above TrackCapTop and from TrackCapBottom on are never repeated.
constexpr int TrackCapTop = 12;
constexpr int TrackCapBottom = 37;
constexpr int GrooveTop = 8;  // the groove's first row in the track
constexpr int GrooveEnd = 41; // one past its last row
constexpr std::array<TBox, 5> ButtonFaces = {
    {{56, 0, 40, 28}, {96, 0, 40, 28}, {56, 28, 40, 28}, {96, 28, 40, 28}, {56, 56, 40, 28}}};
constexpr int ButtonRadius = 3;
constexpr int ButtonMargin = 4;

// The check images, 13 x 13 each.
enum TCheckImage {
    Checked,
    Unchecked,
    HotChecked,
    HotUnchecked,
    OffChecked,
    OffUnchecked,
    Grayed,
    HotGrayed
};
constexpr TBox CheckImages[] = {{56, 84, 13, 13},  {69, 84, 13, 13},  {82, 84, 13, 13}, {95, 84, 13, 13},
                                {108, 84, 13, 13}, {121, 84, 13, 13}, {56, 97, 13, 13}, {69, 97, 13, 13}};

// ---- The level meter: 47 LED segments of three rows with one dark row between, green, amber and red
// from the bottom. The dark and the lit meter differ only in the segments' colours.
constexpr int SegmentPitch = 4;
constexpr int SegmentRows = 3;
constexpr int LedLeft = 3, LedWidth = 13;

TRgb ZoneColour(double Fraction) {
    if (Fraction >= 0.86) return Hex(0xff4b3a);
    if (Fraction >= 0.68) return Hex(0xffc233);
    return Hex(0x6cf03a);
}

void PaintMeter(TArt& Art, const TBox& Box, bool Lit) {
    Art.AlignOn(Box);
    Art.Fill(Box, Hex(0x050607));
    Art.Fill(Box.Inset(1), MeterWell);
    const int bottom = Box.Bottom() - 3; // the lowest segment's last row
    const int count = (Box.H - 4 + 1) / SegmentPitch;
    for (int k = 0; k < count; ++k) {
        const TRgb zone = ZoneColour((k + 0.5) / count);
        const int top = bottom - SegmentPitch * k - (SegmentRows - 1);
        // A segment is one flat colour: its zone's when lit, a faint trace of it when dark.
        Art.Fill({Box.X + LedLeft, top, LedWidth, SegmentRows}, Lit ? zone : Mix(MeterWell, zone, 0.18));
    }
}

// ---- The fader: a flat channel with round ends, lime below the cap when lit (the level the input is
// taken at), and a flat round cap.
void PaintTrack(TArt& Art, const TBox& Box, bool Lit) {
    Art.AlignOn(Box);
    Art.Fill(Box, Console);
    const TConsoleFlat flat = ConsoleFlat();
    const TBox channel{Box.X + 7, Box.Y + GrooveTop, 4, GrooveEnd - GrooveTop};
    Art.FillRounded(channel, 2, Lit ? Lime : Mix(Console, flat.Text, 0.3));
}

// The cap: a light rounded bar with the console's ground around it; dragged, it takes the lime of the
// level it sets.
void PaintFaderCap(TArt& Art, const TBox& Box, bool Held) {
    Art.AlignOn(Box);
    Art.Fill(Box, Console);
    const TConsoleFlat flat = ConsoleFlat();
    const TBox cap{Box.X + 1, Box.Y + 5, Box.W - 2, Box.H - 10};
    Art.FillRounded(cap, 3, Held ? Lime : Mix(Console, flat.Text, 0.8));
}

// ---- Push buttons on the console: the flat look's button, a face with a one-pixel border and corners
// of three pixels; under the pointer and pressed the face and border come nearer the text. The focused
// face is the plain one in a lighter border: the window draws the focus ring over that border in the
// accent of the colour scheme in use, which a picture made at build time cannot know.
void PaintButtonFace(TArt& Art, const TBox& Box, TFaceState State) {
    Art.AlignOn(Box);
    const TConsoleFlat flat = ConsoleFlat();
    TRgb face = flat.Face, border = flat.Border;
    switch (State) {
    case TFaceState::Normal:
        break;
    case TFaceState::Focused:
        border = Mix(flat.Border, flat.Text, 0.5);
        break;
    case TFaceState::Hot:
        face = Mix(flat.Face, flat.Text, 0.08), border = Mix(flat.Border, flat.Text, 0.35);
        break;
    case TFaceState::Down:
        face = Mix(flat.Face, flat.Text, 0.16), border = Mix(flat.Border, flat.Text, 0.5);
        break;
    case TFaceState::Disabled:
        face = Mix(Console, flat.Face, 0.5), border = Mix(Console, flat.Border, 0.6);
        break;
    }
    Art.Fill(Box, Console);
    Art.FillRounded(Box, ButtonRadius, border);
    Art.FillRounded(Box.Inset(1), ButtonRadius - 1, face);
}

// ---- Check images: a dark well in a rim, its four corner pixels the transparent key.
void PaintCheckImage(TArt& Art, const TBox& Box, TCheckImage Image) {
    Art.AlignOn(Box);
    const bool hot = Image == HotChecked || Image == HotUnchecked || Image == HotGrayed;
    const bool off = Image == OffChecked || Image == OffUnchecked;
    const TRgb well = off ? Hex(0x15171a) : Hex(0x0b0c0e);
    Art.Fill(Box, hot ? Lime : off ? Hex(0x3a3f44) : Hex(0x8a939b));
    Art.Fill(Box.Inset(1), well);
    if (hot) Art.Fill(Box.Inset(1), Lime, 0.12);
    if (Image == Checked || Image == HotChecked || Image == OffChecked) {
        const TRgb ink = off ? Hex(0x587a3c) : Lime;
        const double x = Box.X, y = Box.Y;
        const double mark[] = {x + 3.2, y + 6.6, x + 5.4, y + 8.9, x + 9.8, y + 4.0};
        Art.StrokePolyline(mark, 3, 2.0, ink);
    } else if (Image == Grayed || Image == HotGrayed) {
        Art.Fill({Box.X + 4, Box.Y + 4, 5, 5}, Lime, 0.6);
    }
    for (const auto& [dx, dy] : {std::pair{0, 0}, {Box.W - 1, 0}, {0, Box.H - 1}, {Box.W - 1, Box.H - 1}})
        Art.Fill({Box.X + dx, Box.Y + dy, 1, 1}, Key);
}

void WriteMeter(TSkinText& Text) {
    Text.Section("gauge")
        .Within(MeterDark)
        .Integer("pictureindex", 0)
        .Rect("skinrect", MeterDark)
        .Point("lefttoppoint", 0, 0)
        .Point("righttoppoint", 0, 0)
        .Point("leftbottompoint", 0, 0)
        .Point("rightbottompoint", 0, 0)
        .InnerRect("progressarea", {0, 0, MeterDark.W, MeterDark.H})
        .Rect("progressrect", MeterLit)
        .Integer("beginoffset", 0)
        .Integer("endoffset", 0)
        .Boolean("vertical", true)
        .Font(SkinFontName, SkinFontHeight, ConsoleText)
        .Boolean("progresstransparent", false)
        .Boolean("progressstretch", false);
}

void WriteTrack(TSkinText& Text) {
    Text.Section("trackbar")
        .Within(Track)
        .Integer("pictureindex", 0)
        .Rect("skinrect", Track)
        .Point("lefttoppoint", 0, TrackCapTop)
        .Point("righttoppoint", 0, 0)
        .Point("leftbottompoint", 0, TrackCapBottom)
        .Point("rightbottompoint", 0, 0)
        .Rect("activeskinrect", TrackLit)
        .InnerRect("trackarea", {0, 0, Track.W, Track.H - 1})
        .Rect("buttonrect", FaderCap)
        .Rect("activebuttonrect", FaderCapHeld)
        .Boolean("vertical", true);
}

void WriteCheckBox(TSkinText& Text) {
    Text.Section("checkradio")
        .Integer("pictureindex", 0)
        .Font(SkinFontName, SkinFontHeight, ConsoleText)
        .Colour("activefontcolor", Hex(0xffffff))
        .Colour("unenabledfontcolor", ConsoleTextDisabled)
        .Colour("framefontcolor", Hex(0xffffff))
        .Rect("checkimagerect", CheckImages[Checked])
        .Rect("uncheckimagerect", CheckImages[Unchecked])
        .Rect("activecheckimagerect", CheckImages[HotChecked])
        .Rect("activeuncheckimagerect", CheckImages[HotUnchecked])
        .Rect("unenabledcheckimagerect", CheckImages[OffChecked])
        .Rect("unenableduncheckimagerect", CheckImages[OffUnchecked])
        .Rect("grayedcheckimagerect", CheckImages[Grayed])
        .Rect("activegrayedcheckimagerect", CheckImages[HotGrayed]);
}

} // namespace

TGeneratedSkin MakeRecordingSkin(int Dpi) {
    TGeneratedSkin skin = StartSkin(skin_resources::RecordingSkin, RecordingFileBase, PictureWidth,
                                    PictureHeight, Console, Dpi);
    TArt& art = *skin.Picture;
    PaintMeter(art, MeterDark, false);
    PaintMeter(art, MeterLit, true);
    PaintTrack(art, Track, false);
    PaintTrack(art, TrackLit, true);
    PaintFaderCap(art, FaderCap, false);
    PaintFaderCap(art, FaderCapHeld, true);
    for (std::size_t i = 0; i < ButtonFaces.size(); ++i)
        PaintButtonFace(art, ButtonFaces[i], FaceStates[i]);
    for (int i = Checked; i <= HotGrayed; ++i)
        PaintCheckImage(art, CheckImages[i], TCheckImage(i));

    TSkinText& text = skin.Text;
    WriteSkinHead(
        text,
        {"OLVA Console",
         "Level meters, volume fader, buttons and check box of the OLVA recording window",
         skin.FileBase + ".bmp",
         {ConsoleCapBottom, ConsoleText, MeterWell, ConsoleText, Lime, Hex(0x000000), ConsoleCapTop,
          ConsoleCapRim, Hex(0x4a5056), Hex(0x000000)},
         {{"gauge", "gauge"}, {"button", "button"}, {"checkradio", "checkradio"}, {"trackbar", "trackbar"}}});
    WriteMeter(text);
    const TConsoleFlat flat = ConsoleFlat();
    WriteButton(text, "button", ButtonFaces, ButtonMargin,
                {flat.Text, flat.Text, flat.Text, flat.DisabledText},
                /*DottedFocus=*/false);
    WriteCheckBox(text);
    WriteTrack(text);
    return skin;
}

} // namespace skingen
