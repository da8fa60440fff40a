#include "audio/SoundLength.h"

#include "audio/AudioDecoder.h"

#include <vector>

std::int64_t SoundLengthFrames(const TAudioDecoder& opened, const std::string& path) {
    if (opened.LengthIsExact()) return opened.LengthFrames();
    // A decoder of its own, so that the opened one's place in the file stays where it is.
    TAudioDecoder counter(path);
    constexpr std::int64_t block = 65536;
    std::vector<float> scratch(std::size_t(block) * std::size_t(counter.Channels()));
    std::int64_t frames = 0;
    while (const std::int64_t n = counter.Read(scratch.data(), block))
        frames += n;
    return frames;
}
