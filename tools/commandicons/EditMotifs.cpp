// Clipboard and editing: the arrows of undo and redo, scissors, pages and the clipboard, and the wave
// edits, each a waveform with the part it changes in the accent (a cut, a trim, silence, an insertion).
#include "tools/commandicons/IconShapes.h"

#include <cmath>

namespace commandicons {

using namespace shapes;

namespace {

// A hooked arrow turning back on itself: its head at the top left (or right when Mirror).
void HookArrow(TIconPen& P, const TInks& K, bool Mirror) {
    auto x = [Mirror](double V) { return Mirror ? 16 - V : V; };
    std::vector<TPt> path{{x(4), 5.5}};
    for (int a = -90; a <= 90; a += 10) {
        const double r = 3.5, t = a * M_PI / 180;
        path.push_back({x(10 + r * std::cos(t)), 9 + r * std::sin(t)});
    }
    path.push_back({x(5), 12.5});
    P.Stroke(path, K.Accent, 1);
    Arrowhead(P, K.Accent, Mirror ? 14 : 1, 5, Mirror ? TDir::Right : TDir::Left, 4);
}

// A clipboard: its board with the clip on top, and a sheet on it at the right.
void Clipboard(TIconPen& P, const TInks& K) {
    P.RoundFrame(1, 2, 11, 13, 1, K.Line, &K.Tint);
    P.Frame(4, 1, 5, 3, K.Line, &K.Paper);
    P.Box(4, 3, 5, 1, K.Line);
    P.Frame(7, 6, 8, 9, K.Line, &K.Paper);
}

// Where an insertion goes, as a sign 5 units square from (X, Y): the start (a bar, then a point to it),
// the cursor (an I-beam) or the end (a point, then its bar), each in its own shape.
enum class TWhere { Start, Cursor, End };
void WhereSign(TIconPen& P, TRgb Colour, TWhere Where, double X, double Y) {
    switch (Where) {
    case TWhere::Start:
        P.Box(X, Y, 1, 5, Colour);
        Arrowhead(P, Colour, X + 2, Y + 2, TDir::Left, 3);
        break;
    case TWhere::Cursor:
        P.Box(X + 2, Y, 1, 5, Colour);
        P.Box(X + 1, Y, 3, 1, Colour);
        P.Box(X + 1, Y + 4, 3, 1, Colour);
        break;
    case TWhere::End:
        Arrowhead(P, Colour, X + 2, Y + 2, TDir::Right, 3);
        P.Box(X + 4, Y, 1, 5, Colour);
        break;
    }
}

// A block of silence: a tinted box with its flat line, X..X+W, Y..Y+H.
void SilenceBlock(TIconPen& P, const TInks& K, double X, double Y, double W, double H) {
    P.Frame(X, Y, W, H, K.Deep, &K.Tint);
    P.Box(X + 1, Y + std::floor(H / 2), W - 2, 1, K.Accent);
}

// An insertion: what goes in (a block of silence or a page of sound) at the top left, where it goes at
// the top right, and the sound below with the inserted part in the accent.
void Insertion(TIconPen& P, const TInks& K, bool File, TWhere Where) {
    if (File)
        Page(P, K, 1, 1, 6, 7);
    else
        SilenceBlock(P, K, 1, 2, 7, 5);
    WhereSign(P, K.Line, Where, 10, 2);
    const double a = Where == TWhere::Start ? 1 : Where == TWhere::Cursor ? 6 : 11;
    const double y = 12;
    if (File) {
        SplitWave(P, K.Line, K.Accent, 1, 15, a, a + 5, y, 3, 4);
        return;
    }
    // The silence lies flat between the parts of the sound it pushed apart.
    if (a > 1) Wave(P, K.Line, 1, a - 1, y, 3, 1);
    Silence(P, K.Accent, a, a + 4, y + 0.5);
    P.Box(a, y - 2, 1, 4, K.Accent);
    P.Box(a + 3, y - 2, 1, 4, K.Accent);
    if (a + 5 < 15) Wave(P, K.Line, a + 5, 15, y, 3, 2);
}

// A bracket at column X, open towards Side (+1 right, -1 left), from row 2 to 13.
void Bracket(TIconPen& P, TRgb Colour, double X, int Side) {
    P.Box(X, 2, 1, 12, Colour);
    P.Box(Side > 0 ? X : X - 2, 2, 3, 1, Colour);
    P.Box(Side > 0 ? X : X - 2, 13, 3, 1, Colour);
}

} // namespace

void AddEditMotifs(TMotifTable& T) {
    T["undo"] = [](TIconPen& P, const TInks& K) { HookArrow(P, K, false); };
    T["redo"] = [](TIconPen& P, const TInks& K) { HookArrow(P, K, true); };
    T["cut"] = [](TIconPen& P, const TInks& K) {
        // Two blades crossing above their rings.
        Diagonal(P, K.Line, 4, 1, 8, 1, 1);
        Diagonal(P, K.Line, 11, 1, 8, -1, 1);
        P.Ring(4, 12, 3, K.Accent, &K.Paper);
        P.Ring(12, 12, 3, K.Accent, &K.Paper);
    };
    T["copy"] = [](TIconPen& P, const TInks& K) {
        Page(P, K, 1, 1, 9, 11);
        Page(P, K, 6, 4, 9, 11);
        PageLines(P, K.Accent, 8, 8, 5, 3);
    };
    T["copy-to-new"] = [](TIconPen& P, const TInks& K) {
        Page(P, K, 1, 1, 9, 11);
        Page(P, K, 5, 3, 9, 11);
        PageLines(P, K.Accent, 7, 7, 4, 2);
        Badge(P, K, TBadge::Plus);
    };
    T["paste"] = [](TIconPen& P, const TInks& K) {
        Clipboard(P, K);
        P.Bars(9, 10, 2, {1, 3, 2}, K.Accent);
    };
    T["paste-mix"] = [](TIconPen& P, const TInks& K) {
        // What the clipboard holds added to the sound: the clipboard with a plus.
        Clipboard(P, K);
        P.Bars(9, 9, 2, {1, 2}, K.Accent);
        Badge(P, K, TBadge::Plus);
    };
    T["mix-file"] = [](TIconPen& P, const TInks& K) {
        // Another file's sound mixed into this one's: its bars among the document's.
        Page(P, K, 1, 1, 7, 8);
        P.Bars(2.5 + P.Pick(0.5, 0), 5, 2, {1, 2}, K.Accent);
        const std::vector<TWaveBar> bars = WaveBars(P, 1, 15, 3, 3);
        for (std::size_t i = 0; i < bars.size(); ++i)
            P.Box(bars[i].X, 12 - bars[i].Height, 1, 2 * bars[i].Height, i % 2 == 0 ? K.Line : K.Accent);
        Arrowhead(P, K.Accent, 11, 6, TDir::Down, 3);
        P.Box(11, 2, 1, 3, K.Accent);
    };
    T["delete"] = [](TIconPen& P, const TInks& K) {
        // A bold cross, two units wide.
        if (P.Large()) {
            P.Stroke({{3.5, 3.5}, {12.5, 12.5}}, K.Accent, 2.4);
            P.Stroke({{12.5, 3.5}, {3.5, 12.5}}, K.Accent, 2.4);
            return;
        }
        Diagonal(P, K.Accent, 3, 3, 10, 1, 1);
        Diagonal(P, K.Accent, 4, 3, 9, 1, 1);
        Diagonal(P, K.Accent, 3, 4, 9, 1, 1);
        Diagonal(P, K.Accent, 12, 3, 10, -1, 1);
        Diagonal(P, K.Accent, 11, 3, 9, -1, 1);
        Diagonal(P, K.Accent, 12, 4, 9, -1, 1);
    };
    T["trim"] = [](TIconPen& P, const TInks& K) {
        // Crop marks: two corners crossing around the part of the sound that stays.
        P.Lines({{4.5, 1.5}, {4.5, 11.5}, {14.5, 11.5}}, K.Line);
        P.Lines({{1.5, 4.5}, {11.5, 4.5}, {11.5, 14.5}}, K.Line);
        Wave(P, K.Accent, 5, 11, 8, 2.5, 2);
    };
    T["trim-start"] = [](TIconPen& P, const TInks& K) {
        // The sound kept from a bracket on; what lay before it leaves to the left.
        Bracket(P, K.Accent, 6, 1);
        Wave(P, K.Line, 8, 15, WaveY, WaveAmp, 1);
        P.Box(2, 7, 3, 1, K.Line);
        Arrowhead(P, K.Line, 1, 7, TDir::Left, 3);
    };
    T["trim-end"] = [](TIconPen& P, const TInks& K) {
        Bracket(P, K.Accent, 9, -1);
        Wave(P, K.Line, 1, 8, WaveY, WaveAmp, 2);
        P.Box(11, 7, 3, 1, K.Line);
        Arrowhead(P, K.Line, 14, 7, TDir::Right, 3);
    };
    T["silence-selection"] = [](TIconPen& P, const TInks& K) {
        // The selection made flat: a bold line across the tinted band, the sound on either side.
        P.Box(5, 1, 6, 14, K.Tint);
        Wave(P, K.Line, 1, 5, WaveY, WaveAmp, 1);
        Wave(P, K.Line, 11, 15, WaveY, WaveAmp, 2);
        P.Box(5, 7, 6, 2, K.Accent);
    };
    T["insert-silence"] = [](TIconPen& P, const TInks& K) {
        // A block of silence pushing the sound apart.
        SilenceBlock(P, K, 4, 1, 8, 5);
        Arrowhead(P, K.Accent, 1, 3, TDir::Left, 3);
        Arrowhead(P, K.Accent, 14, 3, TDir::Right, 3);
        Wave(P, K.Line, 1, 6, 11, 4, 1);
        Silence(P, K.Accent, 6, 10, 11.5);
        Wave(P, K.Line, 10, 15, 11, 4, 2);
    };
    T["insert-silence-begin"] = [](TIconPen& P, const TInks& K) { Insertion(P, K, false, TWhere::Start); };
    T["insert-silence-cursor"] = [](TIconPen& P, const TInks& K) { Insertion(P, K, false, TWhere::Cursor); };
    T["insert-silence-end"] = [](TIconPen& P, const TInks& K) { Insertion(P, K, false, TWhere::End); };
    T["insert-file"] = [](TIconPen& P, const TInks& K) {
        Page(P, K, 2, 1, 10, 13);
        P.Bars(4, 7, 2, {1, 3, 2, 1}, K.Accent);
        Badge(P, K, TBadge::ArrowDown);
    };
    T["insert-file-begin"] = [](TIconPen& P, const TInks& K) { Insertion(P, K, true, TWhere::Start); };
    T["insert-file-cursor"] = [](TIconPen& P, const TInks& K) { Insertion(P, K, true, TWhere::Cursor); };
    T["insert-file-end"] = [](TIconPen& P, const TInks& K) { Insertion(P, K, true, TWhere::End); };
    T["repeat-loop"] = [](TIconPen& P, const TInks& K) {
        // A stretch of sound and the same again after it.
        P.Bars(2, 11, 2, {1, 3, 2}, K.Line);
        P.Bars(10, 11, 2, {1, 3, 2}, K.Accent);
        P.Lines({{3.5, 6}, {3.5, 3.5}, {11.5, 3.5}, {11.5, 5}}, K.Accent);
        Arrowhead(P, K.Accent, 11, 7, TDir::Down, 3);
    };
}

} // namespace commandicons
