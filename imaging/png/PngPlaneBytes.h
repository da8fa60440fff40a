// The bytes of a held picture plane. A new plane starts as zeros, which it takes from the system rather
// than by clearing (see PngLargeBlocks.h), so the decoder that fills the plane next is the first to
// write it.
#pragma once

#include "imaging/png/PngLargeBlocks.h"

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

template <class T> struct TZeroedAllocator {
    using value_type = T;
    TZeroedAllocator() = default;
    template <class U> TZeroedAllocator(const TZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (void* p = png_large_blocks::Allocate(n * sizeof(T), true)) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) noexcept { png_large_blocks::Free(p, n * sizeof(T)); }

    // A value-initialised element is the zero the block came with. Elements are only ever made so in new
    // storage: planes are made anew at their size (never grown within their capacity after clear()).
    template <class U> void construct(U*) noexcept {}
    template <class U, class... A> void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }

    template <class U> bool operator==(const TZeroedAllocator<U>&) const noexcept { return true; }
};

using TPlaneBytes = std::vector<std::uint8_t, TZeroedAllocator<std::uint8_t>>;
