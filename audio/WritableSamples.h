// The samples every writer hands its encoder. A document can hold values no encoder is made for: one
// not-a-number or infinite sample stops the MP3 encoder dead, and through the resampler it spreads over
// its neighbours. So on its way to any file a sample that is not a number becomes silence, an infinite
// one full scale (±1), and a finite one beyond ±Largest that level; everything else passes unchanged.
#pragma once

#include <cstddef>
#include <vector>

namespace writable_samples {

// 2^16: 96 dB over full scale, far beyond any level editing makes, and far within what every encoder
// computes with.
inline constexpr float Largest = 65536.0f;

// Whether every one of `count` samples passes unchanged (read only: the usual case costs no copy).
bool AllWritable(const float* samples, std::size_t count);

// The value a sample is written as.
float Writable(float sample);

// `samples` where they all pass, else a copy in `scratch` with every sample as it is written.
const float* Writable(const float* samples, std::size_t count, std::vector<float>& scratch);

} // namespace writable_samples
