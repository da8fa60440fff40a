/*
 * Picks how pixman samples a source: box averaging when either axis shrinks, its own interpolation
 * otherwise or when the kernel cannot be made.
 */
#include "platform/gdi/PixmanScaling.h"

#include <cstdlib>

void PixmanSetScalingFilter(pixman_image_t* Image, double ScaleX, double ScaleY) {
    if (ScaleX < 1 || ScaleY < 1) {
        // Shrunk: each pixel the average of the source area it covers.
        int count = 0;
        // A shrink to 0.25 passes 4 source pixels per target pixel; an axis that grows passes 1.
        pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
            &count, pixman_double_to_fixed(ScaleX < 1 ? 1 / ScaleX : 1),
            pixman_double_to_fixed(ScaleY < 1 ? 1 / ScaleY : 1), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
            PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
        if (parameters) {
            pixman_image_set_filter(Image, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
            std::free(parameters);
            return;
        }
    }
    pixman_image_set_filter(Image, PIXMAN_FILTER_GOOD, nullptr, 0);
}
