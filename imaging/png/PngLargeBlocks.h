// Memory for the decoder's large blocks (the inflated rows, the held planes). A picture's blocks are
// taken anew and given back for every picture, and taken from the system page by page that costs more
// than filling them: a large block is mapped in huge pages where the system offers them, all made at once.
#pragma once

#include <cstddef>

namespace png_large_blocks {
// Size bytes, zero (Zeroed) or left as they are; nullptr when there is no memory.
void* Allocate(std::size_t Size, bool Zeroed);
// A block from Allocate, of the size it was asked with.
void Free(void* Block, std::size_t Size) noexcept;
} // namespace png_large_blocks
