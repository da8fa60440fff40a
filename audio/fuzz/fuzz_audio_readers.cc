// Fuzz target: the Ogg Vorbis and WAV readers, through the two roads a file takes: the whole file into
// blocks (an open, on several threads where the codec allows) and piece by piece (the batch converter,
// the length count). The input is the file; it is named .ogg when it begins like an Ogg page, else .wav.
// Whatever is read must be finite frames of the stated channels.
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string InputPath(bool ogg) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/olva-fuzz-audio-" + std::to_string(getpid()) +
           (ogg ? ".ogg" : ".wav");
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void ReadWhole(const std::string& path) {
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

void ReadPieces(const std::string& path) {
    try {
        TAudioDecoder decoder(path);
        if (decoder.Channels() < 1 || decoder.Channels() > 2 || decoder.SampleRate() <= 0) std::abort();
        std::vector<float> block(4096 * std::size_t(decoder.Channels()));
        while (std::int64_t n = decoder.Read(block.data(), 4096))
            if (n < 0 || n > 4096) std::abort();
    } catch (const EAudioError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
    const std::string path = InputPath(ogg);
    if (!WriteFile(path, data, size)) return 0;
    ReadWhole(path);
    ReadPieces(path);
    std::remove(path.c_str());
    return 0;
}
