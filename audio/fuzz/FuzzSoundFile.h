// What the sound readers' fuzz targets share: the input written to a file of the process's own (the readers
// open files by name, and take the form from the name), the road of an open (the whole file into blocks,
// on several threads where the codec allows) and the road piece by piece through the decoder (the batch
// converter's and the length count's), whose every block must be frames of the stated channels.
#pragma once

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz_sound_file {

inline std::string InputPath(const char* stem, const char* extension) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/" + stem + std::to_string(getpid()) +
           extension;
}

inline bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

inline void ReadPieces(const std::string& path) {
    try {
        TAudioDecoder decoder(path);
        if (decoder.Channels() < 1 || decoder.Channels() > 2 || decoder.SampleRate() <= 0) std::abort();
        std::vector<float> block(4096 * std::size_t(decoder.Channels()));
        while (std::int64_t n = decoder.Read(block.data(), 4096))
            if (n < 0 || n > 4096) std::abort();
    } catch (const EAudioError&) {
    }
}

inline void ReadWhole(const std::string& path) {
    try {
        TLoadOptions options;
        options.Split.Workers = 2;
        TLoadedAudio loaded = LoadAudioFile(path, options);
        const int channels = loaded.Samples.Channels();
        if (channels < 1 || channels > 2) std::abort();
        std::vector<float> frames(std::size_t(std::min<std::int64_t>(loaded.Samples.Frames(), 1 << 16)) *
                                  std::size_t(channels));
        loaded.Samples.ReadInterleaved(0, std::int64_t(frames.size()) / channels, frames.data());
    } catch (const EAudioError&) {
    }
}

// Both roads through the file of the input, named with `extension`.
inline int ReadBothRoads(const char* stem, const char* extension, const std::uint8_t* data,
                         std::size_t size) {
    const std::string path = InputPath(stem, extension);
    if (!WriteFile(path, data, size)) return 0;
    ReadWhole(path);
    ReadPieces(path);
    std::remove(path.c_str());
    return 0;
}

} // namespace fuzz_sound_file
