// The program's own pictures at the screen's density: the embedded picture drawn for the density in use
// (PictureDensity.h), or the one drawn for the next denser density, shrunk with an area filter to the
// size the density gives. Pictures a user opens never come here.
#pragma once

#include <memory>
#include <string_view>

class TSurface;

namespace picture_scaling {

// A copy of a premultiplied picture (rows stored top-down) at Width x Height: each pixel of a shrunk picture
// is the mean of the area it covers (no pixel dropped, no edge fringed); a grown one is interpolated. Null
// for an empty size or a picture stored bottom-up.
std::shared_ptr<TSurface> ScalePremultiplied(const TSurface& From, int Width, int Height);

// The embedded PNG picture Name (type Type) as premultiplied pixels, null when the program holds none
// or cannot read it; MaxPixels guards against a picture far larger than its use.
std::shared_ptr<TSurface> ReadEmbeddedPng(std::string_view Type, std::string_view Name, long long MaxPixels);

// The embedded PNG picture Name whose design is DesignWidth x DesignHeight, at Width x Height: the picture
// drawn at that size as it is, or the least one drawn larger shrunk to it. Beyond the densest picture
// drawn, that picture as it is: never enlarged. Null when the program holds no picture of Name that
// large (or one whose size is not its design's at its density: a picture of another design).
std::shared_ptr<TSurface> LoadDrawnPngAtSize(std::string_view Type, std::string_view Name, int DesignWidth,
                                             int DesignHeight, int Width, int Height);
// The same at the design's size at Dpi.
std::shared_ptr<TSurface> LoadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth,
                                       int DesignHeight, int Dpi);

} // namespace picture_scaling
