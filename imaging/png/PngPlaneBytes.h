// The bytes of a held picture plane. A new plane starts as zeros, which it takes from calloc rather
// than by clearing: a large block comes from the system already cleared, so the decoder that fills the
// plane next is the first to write it.
#pragma once

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

template <class T> struct TZeroedAllocator {
    using value_type = T;
    TZeroedAllocator() = default;
    template <class U> TZeroedAllocator(const TZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    // A value-initialised element is the zero calloc left there. Elements are only ever made so in new
    // storage: planes are made anew at their size (never grown within their capacity after clear()).
    template <class U> void construct(U*) noexcept {}
    template <class U, class... A> void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }

    template <class U> bool operator==(const TZeroedAllocator<U>&) const noexcept { return true; }
};

using TPlaneBytes = std::vector<std::uint8_t, TZeroedAllocator<std::uint8_t>>;
