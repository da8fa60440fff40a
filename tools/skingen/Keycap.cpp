/*
 * Builds button faces in layers: PaintFaces lays the backdrop in a box, then PaintKeycap draws
 * rim, body, edge rows and accent ring over it, so later layers cover earlier ones.
 */
#include "tools/skingen/Keycap.h"

#include <algorithm>

namespace skingen {

void PaintKeycap(TArt& Art, const TBox& Box, double Radius, const TKeycapLook& Look) {
    const double inner = std::max(0.0, Radius - 1);
    if (Look.Body) {
        // Fills the whole box; the body then covers all but a one-pixel edge, which remains as the
        // rim.
        Art.FillRounded(Box, Radius, Look.Rim, Look.RimAlpha);
        const TBox body = Box.Inset(1);
        Art.FillRoundedVertical(body, inner, Look.Top, Look.Bottom);
        // The lit and shaded rows stop where the corners bend, so the corners stay clean.
        const int bend = int(inner);
        // A 22-pixel box with radius 3 has a 20-pixel body and bend 2, leaving a 16-pixel row.
        const TBox first{body.X + bend, body.Y, body.W - 2 * bend, 1};
        if (Look.TopLight > 0) Art.Fill(first, Hex(0xFFFFFF), Look.TopLight);
        if (Look.TopShade > 0) Art.Fill(first, Hex(0x000000), Look.TopShade);
        if (Look.BottomShade > 0)
            Art.Fill({first.X, body.Bottom() - 1, first.W, 1}, Hex(0x000000), Look.BottomShade);
    } else if (Look.RimAlpha > 0) {
        Art.Ring(Box, Radius, Look.Rim, Look.RimAlpha);
    }
    // Outside the body branch, so a flat focused button still gets its accent.
    if (Look.RingAlpha > 0) Art.Ring(Box.Inset(1), inner, Look.Ring, Look.RingAlpha);
}

void PaintFaces(TArt& Art, const std::array<TBox, 5>& Faces, double Radius,
                const std::function<void(TArt&, const TBox&)>& Backdrop,
                const std::function<TKeycapLook(TFaceState)>& LookOf) {
    for (std::size_t i = 0; i < Faces.size(); ++i) {
        Art.AlignOn(Faces[i]);
        Backdrop(Art, Faces[i]);
        PaintKeycap(Art, Faces[i], Radius, LookOf(FaceStates[i]));
    }
}

} // namespace skingen
