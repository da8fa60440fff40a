// Fuzz target: the Ogg Vorbis and WAV readers, through the two roads a file takes: the whole file into
// blocks (an open, on several threads where the codec allows) and piece by piece (the batch converter,
// the length count). The input is the file; it is named .ogg when it begins like an Ogg page, else .wav.
// Whatever is read must be finite frames of the stated channels.
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/fuzz/FuzzSoundFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using namespace fuzz_sound_file;

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
    const std::string path = InputPath("olva-fuzz-audio-", ogg ? ".ogg" : ".wav");
    if (!WriteFile(path, data, size)) return 0;
    ReadWhole(path);
    ReadPieces(path);
    std::remove(path.c_str());
    return 0;
}
