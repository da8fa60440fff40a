// Fuzz target: the MPEG-4 reader (AAC and ALAC in .m4a and .mp4 files, a video's sound track), with the
// check of its sample tables against the file (Mpeg4TableCheck.h), through the two roads a file takes:
// the whole file into blocks (an open) and piece by piece (the batch converter, the length count). The
// input is the file, named .m4a; the fuzzer's memory limit catches a table that sizes memory past the file.
#include "audio/fuzz/FuzzSoundFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_sound_file::ReadBothRoads("olva-fuzz-mp4-", ".m4a", data, size);
}
