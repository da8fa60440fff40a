/*
 * Turns the command catalogue into PNG strips and into a labelled contact sheet. Each picture
 * begins with a lookup of its motif by name in one shared table, which yields a drawing function
 * that is run on a new square with its family's inks. On its way into a strip a picture is checked
 * for margins and emptiness, then, at the design sizes, against those drawn before it; the first
 * failure throws and no strip is returned. The contact sheet skips these checks, so a picture they
 * reject can still be looked at.
 */
#include "tools/commandicons/CommandIconArt.h"

#include "platform/gdi/PictureDensity.h"
#include "tools/commandicons/IconShapes.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace commandicons {

using art::TArt;
using art::TRgb;

namespace {

// Filled once, on the first call, and shared from then on. Motif names share one namespace across
// the groups.
const TMotifTable& Motifs() {
    static const TMotifTable table = [] {
        TMotifTable t;
        AddDocumentMotifs(t);
        AddEditMotifs(t);
        AddSelectionMotifs(t);
        AddTransportMotifs(t);
        AddEffectMotifs(t);
        AddViewMotifs(t);
        AddToolMotifs(t);
        AddHelpMotifs(t);
        return t;
    }();
    return table;
}

// Binary mode keeps the PNG bytes from newline translation; an existing file is replaced.
void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), std::streamsize(Bytes.size()));
    // A stream that failed to open stays failed through the write, so this test catches that too.
    if (!out) throw std::runtime_error("cannot write " + Path);
}

} // namespace

// Only the area common to both pictures is compared, so sizes should match.
int PictureDifference(const TArt& A, const TArt& B) {
    int difference = 0;
    for (int y = 0; y < std::min(A.Height(), B.Height()); ++y)
        for (int x = 0; x < std::min(A.Width(), B.Width()); ++x) {
            const art::TRgba a = A.Pixel(x, y), b = B.Pixel(x, y);
            const bool coversA = a.A >= 128, coversB = b.A >= 128;
            if (coversA != coversB) {
                ++difference;
            } else if (coversA) {
                // The largest gap in a single channel decides: 64 still passes as the same colour,
                // 65 counts.
                const int colour =
                    std::max({std::abs(a.Colour.R - b.Colour.R), std::abs(a.Colour.G - b.Colour.G),
                              std::abs(a.Colour.B - b.Colour.B)});
                if (colour > 64) ++difference;
            }
        }
    return difference;
}

int LeastPictureDifference(int Size) {
    // A thirty-second of the square: 8 pixels at 16, 32 at 32; a sign or a mark that moved is not enough.
    return Size * Size / 32;
}

void CheckPicturesApart(const TArt& A, const std::string& ACommand, const TArt& B,
                        const std::string& BCommand) {
    const int difference = PictureDifference(A, B);
    // Strictly less: at 16 pixels a difference of 8 passes and 7 throws. The limit follows A's
    // width, so both pictures must be squares of that size.
    if (difference < LeastPictureDifference(A.Width()))
        throw EPictureError(ACommand + ": the " + std::to_string(A.Width()) +
                            "-pixel picture is too like that of " + BCommand + " (" +
                            std::to_string(difference) + " pixels apart)");
}

std::unique_ptr<TArt> DrawCommandIcon(const TCommandIcon& Icon, int Size) {
    auto found = Motifs().find(Icon.Motif);
    if (found == Motifs().end())
        throw EPictureError(std::string(Icon.Command) + ": no drawing for the motif \"" + Icon.Motif + "\"");
    auto picture = std::make_unique<TArt>(Size, Size);
    TIconPen pen(*picture, Size);
    found->second(pen, InksOf(Icon.Family));
    return picture;
}

void CheckCommandIcon(const TArt& Picture, const std::string& Command) {
    // One sixteenth, rounded down: 1 pixel at 16 and at 24, 2 at 32.
    const int margin = Picture.Width() / 16;
    int covered = 0;
    for (int y = 0; y < Picture.Height(); ++y)
        for (int x = 0; x < Picture.Width(); ++x) {
            // Stricter than PictureDifference: even the faintest antialiased pixel counts as
            // covered here.
            if (Picture.Pixel(x, y).A == 0) continue;
            ++covered;
            const bool inside =
                x >= margin && y >= margin && x < Picture.Width() - margin && y < Picture.Height() - margin;
            if (!inside) {
                char where[64];
                std::snprintf(where, sizeof where, " (%d, %d)", x, y);
                throw EPictureError(Command + ": the " + std::to_string(Picture.Width()) +
                                    "-pixel picture covers a pixel outside its live area" + where);
            }
        }
    if (covered == 0)
        throw EPictureError(Command + ": the " + std::to_string(Picture.Width()) + "-pixel picture is empty");
}

// Position in the strip is the catalogue index: at 16 pixels, entry 3 starts at x = 48. Reordering
// the catalogue therefore reorders the strip.
std::unique_ptr<TArt> DrawCommandIconStrip(int Size) {
    const std::vector<TCommandIcon>& icons = CommandIcons();
    auto strip = std::make_unique<TArt>(Size * int(icons.size()), Size);
    std::vector<std::unique_ptr<TArt>> drawn;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::unique_ptr<TArt> picture = DrawCommandIcon(icons[i], Size);
        CheckCommandIcon(*picture, icons[i].Command);
        // Pictures are told apart by their design, at its two sizes; drawn for a denser screen they only
        // grow finer.
        if (Size == SmallCommandIconSize || Size == LargeCommandIconSize)
            for (std::size_t j = 0; j < drawn.size(); ++j)
                CheckPicturesApart(*picture, icons[i].Command, *drawn[j], icons[j].Command);
        // Must come before the move below, which empties the pointer. Each entry adds one picture,
        // keeping drawn[j] in step with icons[j].
        strip->Draw(*picture, Size * int(i), 0);
        drawn.push_back(std::move(picture));
    }
    return strip;
}

// Every density is drawn afresh, not enlarged. A strip is complete before its file is opened, so a
// failing picture leaves that file untouched, though strips written earlier stay.
void WriteCommandIconStrips(const std::string& Folder) {
    for (int size : {SmallCommandIconSize, LargeCommandIconSize})
        for (int dpi : picture_density::Drawn)
            WriteFile(Folder + "/" +
                          picture_density::NameAt("CommandIcons" + std::to_string(size) + ".png", dpi),
                      DrawCommandIconStrip(picture_density::Scaled(size, dpi))->ToPng());
}

// Works in two passes, since the sheet's height must be known before it is created: group and
// measure, then draw.
std::unique_ptr<TArt> DrawContactSheet(int Size, TRgb Background, int Zoom, const TIconFamily* Only) {
    const std::vector<TCommandIcon>& icons = CommandIcons();
    // At least 120 wide to give labels room: size 16 at zoom 4 needs only 80 and gets 120, size 32
    // gets 144.
    const int columns = Only != nullptr ? 6 : 8, cellW = std::max(120, Size * Zoom + 16),
              pictureH = Size * Zoom;
    const int cellH = pictureH + 30, titleH = 28, margin = 12;
    // Rows: a title and the cells of each family.
    std::vector<std::pair<TIconFamily, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (Only != nullptr && icons[i].Family != *Only) continue;
        // Only neighbours are joined: a family that recurs after another in the catalogue gets a
        // second title.
        if (groups.empty() || groups.back().first != icons[i].Family) groups.push_back({icons[i].Family, {}});
        groups.back().second.push_back(i);
    }
    int height = margin;
    // Rows round up: 9 pictures in 8 columns give (9 + 7) / 8 = 2.
    for (const auto& group : groups)
        height += titleH + int((group.second.size() + columns - 1) / columns) * cellH;
    auto sheet = std::make_unique<TArt>(margin * 2 + columns * cellW, height + margin);
    sheet->Fill({0, 0, sheet->Width(), sheet->Height()}, Background);
    cairo_t* cr = sheet->Cr();
    auto text = [cr](double X, double Y, const std::string& Text, double Points, bool Bold) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, Points);
        cairo_set_source_rgb(cr, 0.15, 0.17, 0.2);
        cairo_move_to(cr, X, Y);
        cairo_show_text(cr, Text.c_str());
        // Showing text leaves a current point behind; clearing it keeps later drawing from joining
        // on to it.
        cairo_new_path(cr);
    };
    int y = margin;
    for (const auto& [family, members] : groups) {
        text(margin, y + 18, IconFamilyName(family), 13, true);
        y += titleH;
        for (std::size_t k = 0; k < members.size(); ++k) {
            const TCommandIcon& icon = icons[members[k]];
            // With 8 columns, k = 9 lands in column 1 of row 1, both counted from 0.
            const int x = margin + int(k % columns) * cellW, top = y + int(k / columns) * cellH;
            std::unique_ptr<TArt> picture = DrawCommandIcon(icon, Size);
            const int left = x + (cellW - pictureH) / 2;
            for (int py = 0; py < Size; ++py)
                for (int px = 0; px < Size; ++px) {
                    const art::TRgba p = picture->Pixel(px, py);
                    // Each source pixel becomes a Zoom-sided square, its alpha kept as opacity so
                    // that soft edges blend with the background.
                    if (p.A != 0)
                        sheet->Fill({left + px * Zoom, top + py * Zoom, Zoom, Zoom}, p.Colour, p.A / 255.0);
                }
            std::string label = icon.Command;
            // Prefixes are tried in this order on what is left, so "ActionBar.Cut" becomes
            // "Bar.Cut" and then "Cut".
            for (const char* prefix : {"Action", "Bar.", "Menu."})
                if (label.rfind(prefix, 0) == 0) label = label.substr(std::string(prefix).size());
            cairo_text_extents_t extents;
            cairo_set_font_size(cr, 10);
            cairo_text_extents(cr, label.c_str(), &extents);
            // Centred, but never less than 2 from the cell's left edge: a label 130 wide in a cell
            // of 120 would otherwise start at -5.
            text(x + std::max(2.0, (cellW - extents.x_advance) / 2), top + pictureH + 16, label, 10, false);
        }
        // Must match the row count of the measuring pass, or the groups would not fit the sheet.
        y += int((members.size() + columns - 1) / columns) * cellH;
    }
    return sheet;
}

} // namespace commandicons
