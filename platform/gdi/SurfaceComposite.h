// One surface's premultiplied pixels drawn onto another at their own size by the compositing library:
// over what is there (with a constant alpha besides the pixels' own) or copied. The library's vector
// code gives the very pixels the per-pixel blend of GdiRender.h gives, at a fraction of its cost, which
// counts where whole windows' worth of pictures are drawn at a high density. Made once for a pair of
// surfaces, then used for each visible piece.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <cstdint>

class TSurface;
union pixman_image;

enum class TSurfaceCompositeKind { Over, Copy };

class TSurfaceComposite {
public:
    // ConstantAlpha (0..255) scales the source as a whole; it applies to Over alone.
    TSurfaceComposite(TSurface& Target, const TSurface& Source, TSurfaceCompositeKind Kind,
                      std::uint32_t ConstantAlpha = 255);
    ~TSurfaceComposite();
    TSurfaceComposite(const TSurfaceComposite&) = delete;
    TSurfaceComposite& operator=(const TSurfaceComposite&) = delete;

    // False when the surfaces do not suit the library (one and the same surface, a monochrome one, one
    // stored bottom-up): the caller then draws pixel by pixel itself.
    bool Ready() const { return FReady; }
    // TargetRect (inside the target) takes the source's pixels from (SourceX, SourceY) on, which must lie
    // inside the source.
    void Composite(const RECT& TargetRect, int SourceX, int SourceY);

private:
    pixman_image* FTarget = nullptr;
    pixman_image* FSource = nullptr;
    pixman_image* FMask = nullptr;
    int FOperator = 0;
    bool FReady = false;
};
