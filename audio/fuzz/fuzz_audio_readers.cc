// Fuzz target: the Ogg Vorbis and WAV readers, through the two roads a file takes: the whole file into
// blocks (an open, on several threads where the codec allows) and piece by piece (the batch converter,
// the length count). The input is the file; it is named .ogg when it begins like an Ogg page, else .wav.
// Whatever is read must be finite frames of the stated channels.
#include "audio/fuzz/FuzzSoundFile.h"

#include <cstdint>
#include <cstring>

using namespace fuzz_sound_file;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
    return ReadBothRoads("olva-fuzz-audio-", ogg ? ".ogg" : ".wav", data, size);
}
