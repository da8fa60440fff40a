/*
 * Wraps a pair of surfaces as pixman images once, in the constructor, so that Composite can be
 * called for many rectangles without setting them up again. FReady is set last; until then
 * Composite does nothing, and the destructor releases whichever images were made.
 */
#include "platform/gdi/SurfaceComposite.h"

#include "platform/gdi/Surface.h"

#include <pixman.h>

namespace {

bool Suits(const TSurface& Surface) {
    return !Surface.Empty() && !Surface.IsMonochrome() && !Surface.BottomUp();
}

// The image borrows the surface's pixels: the surface must neither be resized nor destroyed while
// the image is in use.
pixman_image_t* ImageOf(const TSurface& Surface) {
    // The library reads the source only; it asks for writable bits all the same.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, Surface.Width(), Surface.Height(),
                                    const_cast<std::uint32_t*>(Surface.Pixels()), Surface.Stride());
}

} // namespace

TSurfaceComposite::TSurfaceComposite(TSurface& Target, const TSurface& Source, TSurfaceCompositeKind Kind,
                                     std::uint32_t ConstantAlpha) {
    if (&Target == &Source || !Suits(Target) || !Suits(Source)) return;
    const bool copy = Kind == TSurfaceCompositeKind::Copy;
    FOperator = copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    FTarget = ImageOf(Target);
    FSource = ImageOf(Source);
    if (!copy && ConstantAlpha < 255) {
        // Multiplying by 257 spreads 8 bits over 16: 128 becomes 0x8080, and 255 would become
        // 0xFFFF.
        const pixman_color_t alpha{0, 0, 0, std::uint16_t(ConstantAlpha * 257)};
        FMask = pixman_image_create_solid_fill(&alpha);
        // Not ready without the mask, since drawing would then ignore the constant alpha.
        if (FMask == nullptr) return;
    }
    FReady = FTarget != nullptr && FSource != nullptr;
}

TSurfaceComposite::~TSurfaceComposite() {
    if (FMask != nullptr) pixman_image_unref(FMask);
    if (FSource != nullptr) pixman_image_unref(FSource);
    if (FTarget != nullptr) pixman_image_unref(FTarget);
}

void TSurfaceComposite::Composite(const RECT& TargetRect, int SourceX, int SourceY) {
    if (!FReady || TargetRect.right <= TargetRect.left || TargetRect.bottom <= TargetRect.top) return;
    pixman_image_composite32(pixman_op_t(FOperator), FSource, FMask, FTarget, SourceX, SourceY, 0, 0,
                             TargetRect.left, TargetRect.top, TargetRect.right - TargetRect.left,
                             TargetRect.bottom - TargetRect.top);
}
