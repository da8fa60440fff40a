// Fuzz target: the Ogg Opus reader, through the two roads a file takes: the whole file into blocks (an
// open) and piece by piece (the batch converter, the length count). The input is the file, named .opus.
// The pre-skip, the granule positions and the cut at the end it states are believed only as far as the
// file can hold them.
#include "audio/fuzz/FuzzSoundFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_sound_file::ReadBothRoads("olva-fuzz-opus-", ".opus", data, size);
}
