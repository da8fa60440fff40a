// The memory a TIFF picture's coding library takes of its own to decode a strip or tile, beyond the
// buffers libtiff and the reader hold, as the data declare it: LZMA data name their dictionary (each block
// of a stream its own) and ZSTD data their window (each frame its own), which the libraries allocate whole
// (a few kilobytes may declare a gigabyte), and a lossless WebP strip is decoded by its library into a
// whole picture of its own before libtiff takes its rows. The reader counts this before it decodes anything,
// so that a file whose data ask for far more than its picture is refused in words rather than taken in.
#pragma once

#include <cstdint>
#include <vector>

struct tiff;

// The most any one strip or tile of the current image asks for, in bytes; 0 for the codings that take
// next to nothing of their own. Data that cannot be read here count as nothing: the decoder refuses them.
std::int64_t TiffCodecMemory(tiff* file, const std::vector<unsigned char>& data);
