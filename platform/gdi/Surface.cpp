/*
 * Owns the pixel memory of a surface and gives bounds-checked access to it. The constructor and
 * Resize both build a fresh zeroed TPixels and move it in, so old contents never survive a change
 * of size. Memory comes from the C allocator and is released by TFree.
 */
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

TSurface::TPixels::TPixels(std::size_t count) : FCount(count) {
    if (count == 0) return;
    FData.reset(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t))));
    if (!FData) throw std::bad_alloc();
}

TSurface::TPixels::TPixels(const TPixels& other) : TPixels() {
    *this = other;
}

TSurface::TPixels& TSurface::TPixels::operator=(const TPixels& other) {
    if (this == &other) return *this;
    // The copy is complete before the old block is let go, so a failed allocation leaves this
    // object as it was.
    std::unique_ptr<std::uint32_t[], TFree> copy;
    if (other.FCount > 0) {
        copy.reset(static_cast<std::uint32_t*>(std::malloc(other.FCount * sizeof(std::uint32_t))));
        if (!copy) throw std::bad_alloc();
        std::memcpy(copy.get(), other.FData.get(), other.FCount * sizeof(std::uint32_t));
    }
    FData = std::move(copy);
    FCount = other.FCount;
    return *this;
}

void TSurface::TPixels::TFree::operator()(std::uint32_t* p) const {
    std::free(p);
}

TSurface::TSurface(int width, int height, int bitsPerPixel, bool bottomUp)
    : FBitsPerPixel(bitsPerPixel == 1 ? 1 : 32), FBottomUp(bottomUp) {
    Resize(width, height);
}

void TSurface::Resize(int width, int height) {
    // Negative sides become 0, which gives a surface with no pixel block.
    FWidth = std::max(0, width);
    FHeight = std::max(0, height);
    FPixels = TPixels(std::size_t(FWidth) * std::size_t(FHeight));
}

std::uint32_t TSurface::Pixel(int x, int y) const {
    return Contains(x, y) ? Row(y)[x] : 0u;
}

void TSurface::SetPixel(int x, int y, std::uint32_t bgra) {
    if (Contains(x, y)) Row(y)[x] = bgra;
}

void TSurface::Fill(std::uint32_t bgra) {
    std::fill(FPixels.Data(), FPixels.Data() + FPixels.Count(), bgra);
}
