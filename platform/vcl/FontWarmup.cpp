#include "platform/vcl/FontWarmup.h"

#include "platform/gdi/GdiFont.h"
#include "platform/vcl/Font.h"

#include <system_error>
#include <vector>

TFontWarmup::TFontWarmup() {
    // The faces are asked for as the default font asks for them, so that the cache has them under the
    // same description.
    std::vector<LOGFONT> faces;
    TFont plain;
    faces.push_back(plain.LogFont());
    TFont bold;
    bold.SetStyle(TFontStyles{fsBold});
    faces.push_back(bold.LogFont());
    try {
        FThread = std::thread([faces] {
            for (const LOGFONT& face : faces)
                GdiResolveFontFace(face);
        });
    } catch (const std::system_error&) {
        // No thread: the first text resolves its font itself.
    }
}

TFontWarmup::~TFontWarmup() {
    if (FThread.joinable()) FThread.join();
}
