// The filter a pixman image is sampled with when it is drawn scaled (internal): an area filter when it
// shrinks, so that every source pixel counts; pixman's good interpolation when it grows.
#pragma once

#include <pixman.h>

// Sets Image's filter for drawing it at ScaleX, ScaleY times its size.
void PixmanSetScalingFilter(pixman_image_t* Image, double ScaleX, double ScaleY);
