#pragma once

// Whether the processor runs the wide vector instructions (AVX2 with FMA). Code built for them with
// [[gnu::target]] is chosen through this test at run time rather than through target_clones: a clone's
// resolver runs while the program is being relocated, before a sanitizer's run time is up, and crashes
// sanitized builds there.
inline bool ProcessorHasWideVectors() {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return wide;
#else
    return false;
#endif
}
