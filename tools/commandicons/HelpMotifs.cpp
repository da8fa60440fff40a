// Help and information: signs in a disc of the family's colour, the guide's numbered books, the web
// pages, and the program's own mark for the application button.
#include "tools/commandicons/IconShapes.h"

#include <cairo.h>

#include <cmath>

namespace commandicons {

using namespace shapes;

namespace {

// A chapter of the guide: its subject drawn large, and the guide's small open book at the bottom right.
void GuideBook(TIconPen& P, const TInks& K) {
    EraseBox(P, 7, 9, 9, 7);
    P.Frame(8, 10, 4, 5, K.Accent, &K.Paper);
    P.Frame(11, 10, 4, 5, K.Accent, &K.Paper);
    P.Box(9, 12, 2, 1, K.Accent);
    P.Box(12, 12, 2, 1, K.Accent);
}

} // namespace

void AddHelpMotifs(TMotifTable& T) {
    T["help"] = [](TIconPen& P, const TInks& K) {
        P.Disc(8, 8, 7, K.Accent);
        P.Arc(8, 6.3, 2.4, 190, 395, K.Paper, 1.8);
        P.Stroke({{9.9, 7.6}, {8, 9}, {8, 9.6}}, K.Paper, 1.8);
        P.Box(7, 11, 2, 2, K.Paper);
    };
    T["about"] = [](TIconPen& P, const TInks& K) {
        P.Disc(8, 8, 7, K.Accent);
        P.Box(7, 3, 2, 2, K.Paper);
        P.Box(7, 6, 2, 7, K.Paper);
    };
    T["upgrade"] = [](TIconPen& P, const TInks& K) {
        P.Disc(8, 8, 7, K.Accent);
        P.Polygon({{8, 2.5}, {12, 7}, {4, 7}}, K.Paper);
        P.Box(7, 7, 2, 6, K.Paper);
    };
    T["welcome"] = [](TIconPen& P, const TInks& K) {
        Window(P, K, 1, 2, 14, 12, K.Accent);
        Star(P, art::Hex(0xf2b418), nullptr, 8, 9.3, 3.6, 1.5);
    };
    T["guide-audio-source"] = [](TIconPen& P, const TInks& K) {
        Microphone(P, K, 1, 1);
        GuideBook(P, K);
    };
    T["guide-recording"] = [](TIconPen& P, const TInks& K) {
        P.Disc(6, 6, 5, K.Record);
        GuideBook(P, K);
    };
    T["guide-cd-import"] = [](TIconPen& P, const TInks& K) {
        shapes::Disc(P, K, 6.5, 6.5, 5.5);
        GuideBook(P, K);
    };
    T["guide-editing"] = [](TIconPen& P, const TInks& K) {
        Wave(P, K.Line, 1, 12, 6, 4, 2);
        Cursor(P, K.Accent, 6, 1, 12);
        GuideBook(P, K);
    };
    T["guide-stereo"] = [](TIconPen& P, const TInks& K) {
        // Two loudspeaker boxes, left and right.
        for (double x : {1.0, 7.0}) {
            P.Frame(x, 1, 5, 9, K.Line, &K.Paper);
            P.Box(x + 2, 3, 1, 1, K.Line);
            P.Box(x + 1, 5, 3, 3, K.Line);
            P.Box(x + 2, 6, 1, 1, K.Paper);
        }
        GuideBook(P, K);
    };
    T["guide-markers"] = [](TIconPen& P, const TInks& K) {
        Flag(P, K, 2, 1, 14, 7, 6);
        GuideBook(P, K);
    };
    T["product-page"] = [](TIconPen& P, const TInks& K) {
        // The web: a globe of meridians and parallels (whole pixels at the small size).
        P.SetCrisp(!P.Large());
        P.Ring(8, 8, 7, K.Line, &K.Tint);
        cairo_t* cr = P.Art().Cr();
        cairo_save(cr);
        cairo_translate(cr, 8, 8);
        cairo_scale(cr, 0.45, 1);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, K.Accent.R / 255.0, K.Accent.G / 255.0, K.Accent.B / 255.0);
        cairo_stroke(cr);
        P.SetCrisp(false);
        P.Box(2, 5, 12, 1, K.Accent);
        P.Box(2, 10, 12, 1, K.Accent);
    };
    T["support"] = [](TIconPen& P, const TInks& K) {
        // A lifebuoy.
        P.Disc(8, 8, 6.5, K.Paper);
        for (int a = 0; a < 360; a += 90)
            P.Arc(8, 8, 4.75, a + 22.5, a + 67.5, K.Accent, 3.5);
        P.Ring(8, 8, 7, K.Line);
        P.Ring(8, 8, 3, K.Line);
    };
    T["homepage"] = [](TIconPen& P, const TInks& K) {
        P.Frame(3, 7, 10, 8, K.Line, &K.Paper);
        P.Box(7, 10, 2, 4, K.Accent);
        P.Polygon({{8, 1.5}, {15, 8}, {12.8, 8}, {8, 3.6}, {3.2, 8}, {1, 8}}, K.Accent);
    };
    T["program"] = [](TIconPen& P, const TInks&) {
        // The program's mark on the application button: its waveform in white bars, each edged in dark
        // navy, with nothing behind them: the white reads on the orange tab and on the round button's
        // blue and black, the edge on its glossy silver.
        const TRgb edge = art::Hex(0x10213a);
        const TRgb light = art::Hex(0xffffff);
        constexpr double Halves[] = {2, 6, 3, 5};
        for (int i = 0; i < 4; ++i) {
            const double x = 3 + 3 * i;
            P.RoundBox(x - 1, 8 - Halves[i] - 1, 4, 2 * Halves[i] + 2, 1.5, edge);
        }
        for (int i = 0; i < 4; ++i)
            P.RoundBox(3 + 3 * i, 8 - Halves[i], 2, 2 * Halves[i], 1, light);
    };
}

} // namespace commandicons
