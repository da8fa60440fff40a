// The program's own pictures at the screen's density: the embedded picture drawn for the density in use
// (PictureDensity.h), or the one drawn for the next denser density, shrunk with an area filter to the
// size the density gives. Pictures a user opens never come here.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TSurface;

namespace picture_scaling {

// The density the screen's pictures are drawn at: what the drawing layer tells every device context.
int ScreenDensity();

// A copy of a premultiplied picture (rows stored top-down) at Width x Height: each pixel of a shrunk picture
// is the mean of the area it covers (no pixel dropped, no edge fringed); a grown one is interpolated. Null
// for an empty size or a picture stored bottom-up.
std::shared_ptr<TSurface> ScalePremultiplied(const TSurface& From, int Width, int Height);

// The embedded PNG picture Name (type Type) as premultiplied pixels, null when the program holds none
// or cannot read it; MaxPixels guards against a picture far larger than its use.
std::shared_ptr<TSurface> ReadEmbeddedPng(std::string_view Type, std::string_view Name, long long MaxPixels);

// An embedded picture as it was drawn, and the density it was drawn for.
struct TDrawnPicture {
    std::shared_ptr<TSurface> Pixels; // premultiplied; null when there is none
    int Dpi = 0;
};

// The embedded PNG picture Name whose design is DesignWidth x DesignHeight, as it was drawn for the least
// density that makes it at least Width x Height (the densest one beyond them all). None when the program
// holds no picture of Name that large, or holds one whose size is not its design's at its density (a
// picture of another design).
TDrawnPicture ReadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth, int DesignHeight,
                           int Width, int Height);
// The same for the design's size at Dpi.
TDrawnPicture ReadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth, int DesignHeight,
                           int Dpi);

// The picture of ReadDrawnPng at Width x Height: as it was drawn, or shrunk to that size. Never enlarged:
// beyond the densest picture drawn, that picture as it is. Null when there is none.
std::shared_ptr<TSurface> LoadDrawnPngAtSize(std::string_view Type, std::string_view Name, int DesignWidth,
                                             int DesignHeight, int Width, int Height);
// The same at the design's size at Dpi.
std::shared_ptr<TSurface> LoadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth,
                                       int DesignHeight, int Dpi);

// The embedded resource Name (of type Type, any form) as it was drawn for Dpi: the name it has at the least
// drawn density at least Dpi that the program holds (the densest one beyond them all), and that density;
// Name itself, at the design's density, when the program holds it drawn for no such density. For the
// pictures taken as they were drawn, never scaled: a skin, whose text names its pixels, or a glyph keyed
// by a colour, which a filter would fringe.
struct TDrawnName {
    std::string Name;
    int Dpi = 0;
};
TDrawnName DrawnResourceName(std::string_view Type, std::string_view Name, int Dpi);
// The same for a picture file of the program's own in Folder (its name ending in a separator): the path
// of the file drawn for the least drawn density at least Dpi that is there ("splash@200.png"), or of
// Name itself when none is.
TDrawnName DrawnFileName(const std::string& Folder, std::string_view Name, int Dpi);

// A row of Cells pictures of one size side by side (an image list's strip), each scaled on its own to
// CellWidth x CellHeight, so that no picture bleeds into its neighbour. Null when the row does not divide
// into Cells.
std::shared_ptr<TSurface> ScaleRowOfCells(const TSurface& Row, int Cells, int CellWidth, int CellHeight);

} // namespace picture_scaling
