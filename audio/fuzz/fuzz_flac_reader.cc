// Fuzz target: the FLAC reader (a FLAC stream on its own or in Ogg pages), through the two roads a file
// takes: the whole file into blocks on several threads (an open) and piece by piece (the batch converter,
// the length count). The input is the file, named .flac. A stated length (STREAMINFO's total samples) is
// believed only as far as the file can hold it: the fuzzer's memory limit catches what sizes memory by it.
#include "audio/fuzz/FuzzSoundFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_sound_file::ReadBothRoads("olva-fuzz-flac-", ".flac", data, size);
}
