// What the scans of a JPEG file can fill, read from its markers before anything is allocated for the
// picture. A few hundred bytes may claim a frame of any size; libjpeg then makes the picture and, for a
// file of several scans, keeps every coefficient of the image, and decodes millions of blocks that no data
// fills. The decoder asks here first: the memory the picture takes (its surface and libjpeg's whole-image
// coefficient arrays) must be in proportion to the entropy-coded bytes the file holds, every scan must
// hold enough for its blocks, and every component must be coded by some scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jpeg_limits {

// Memory an arithmetic-coded file may take whatever its data (a flat picture codes its blocks in a
// fraction of a bit each), and how much more each byte of entropy-coded data allows: a file under 64 KB
// stays under 64 MB. Huffman-coded files take two bits or more a block of 64 pixels: a byte of their data
// makes at most some 1024 bytes of picture, and each byte allows that much beyond what any file may take
// (DecodeAllowance.h).
constexpr std::int64_t BaseAllowance = std::int64_t(32) << 20;
constexpr std::int64_t AllowancePerDataByte = 480;
constexpr std::int64_t HuffmanAllowancePerDataByte = 1032;

struct TJpegComponent {
    int Id = 0;
    int H = 1, V = 1; // sampling factors
};

struct TJpegScan {
    std::vector<int> Components; // indices into the frame's components
    int Ss = 0, Se = 63, Ah = 0, Al = 0;
    std::int64_t DataBytes = 0; // entropy-coded bytes after the header (stuffed bytes once, no restarts)
};

struct TJpegLayout {
    bool HasFrame = false;
    int Width = 0, Height = 0;
    int Precision = 8; // bits a sample
    bool Progressive = false, Arithmetic = false;
    bool Lossless = false, Hierarchical = false; // coding processes libjpeg does not decode
    std::vector<TJpegComponent> Components;
    std::vector<TJpegScan> Scans;
};

// The frame and the scans of a file, as far as its bytes go; the file's lengths are never trusted beyond
// its end.
TJpegLayout ReadLayout(const std::uint8_t* Data, std::size_t Size);

// Whether libjpeg keeps every coefficient of the image: a progressive file, or a first scan that codes
// only some of the components.
bool KeepsWholeImage(const TJpegLayout& Layout);
// Bytes of the whole-image coefficient arrays (0 when the file is decoded a row of blocks at a time).
std::int64_t CoefficientBytes(const TJpegLayout& Layout);
// Bytes of libjpeg's row buffers (sample rows of every component, upsampling and colour conversion).
std::int64_t RowBufferBytes(const TJpegLayout& Layout);
// Blocks one scan codes.
std::int64_t ScanBlocks(const TJpegLayout& Layout, const TJpegScan& Scan);

// What decoding a file into a 32-bit picture needs.
struct TJpegBudget {
    bool CanFill = false;          // the data can fill the picture, as the rules above say
    bool WithinAllowance = false;  // and the memory it takes is within what the data allow
    std::int64_t SurfaceBytes = 0; // the picture
    std::int64_t LibraryBytes = 0; // libjpeg's own: coefficient arrays, row buffers, tables
    std::int64_t AllowedBytes = 0; // what the file's data allow in all
    std::int64_t DataBytes = 0;    // entropy-coded bytes of its scans
};
TJpegBudget Budget(const TJpegLayout& Layout);

} // namespace jpeg_limits
