/*
 * Shows a loudness value as the caption of a centred white-on-black label, starting hidden and
 * with no measurement.
 */
#include "source/controls/LoudnessReadout.h"

#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"

#include <cmath>
#include <cstdio>
#include <limits>

TLoudnessReadout::TLoudnessReadout(TComponent* AOwner) : TLabel(AOwner) {
    SetAutoSize(false);
    SetAlignment(taCenter);
    SetWordWrap(true);
    SetTransparent(false);
    SetColor(clBlack);
    Font()->SetColor(clWhite);
    SetVisible(false);
    ShowLoudness(-std::numeric_limits<double>::infinity());
}

void TLoudnessReadout::ShowLoudness(double Lufs) {
    char text[32];
    // Catches both infinities and NaN; a finite -23.04 reads "-23.0 LUFS".
    if (std::isfinite(Lufs))
        std::snprintf(text, sizeof text, "%.1f LUFS", Lufs);
    else
        std::snprintf(text, sizeof text, "-- LUFS");
    SetCaption(text);
}
