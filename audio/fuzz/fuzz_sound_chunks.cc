// Fuzz target: the chunk readers of the WAV (RIFF, RF64, BW64), Wave64, AIFF/AIFF-C and Sun/NeXT forms,
// which say where a file's samples are and which of its chunks a reader may be given, and the open that
// follows them. The input is the file, named by the form its first bytes name. What they say must lie
// within the file, and the open must read no more than the file holds (the fuzzer's memory limit catches
// a reader that asks for room for what a header states).
#include "audio/AiffDataExtent.h"
#include "audio/AuDataExtent.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/W64DataExtent.h"
#include "audio/WaveDataExtent.h"
#include "audio/fuzz/FuzzSoundFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using namespace fuzz_sound_file;

namespace {

const char* FormExtension(const std::uint8_t* data, std::size_t size) {
    if (size >= 4 && std::memcmp(data, "FORM", 4) == 0) return ".aiff";
    if (size >= 4 && std::memcmp(data, ".snd", 4) == 0) return ".au";
    if (size >= 4 && std::memcmp(data, "riff", 4) == 0) return ".w64";
    return ".wav";
}

// What a chunk reader says lies within the file.
void CheckExtent(const TSoundDataExtent& extent, std::int64_t fileSize) {
    if (!extent.Refusal.empty() && extent.Found) std::abort();
    if (extent.ReadableEnd > fileSize) std::abort();
    if (!extent.Found) return;
    if (extent.Bytes < 0 || extent.SizeAt < 0 || extent.SizeAt >= fileSize) std::abort();
    if (extent.Bytes > 0 && extent.Start + extent.Bytes > fileSize) std::abort();
    if (extent.ReadableEnd >= 0 && extent.ReadableEnd < extent.Start) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = InputPath("olva-fuzz-chunks-", FormExtension(data, size));
    if (!WriteFile(path, data, size)) return 0;
    const std::int64_t fileSize = std::int64_t(size);
    CheckExtent(FindWaveData(path), fileSize);
    CheckExtent(FindW64Data(path), fileSize);
    CheckExtent(FindAiffData(path), fileSize);
    CheckExtent(FindAuData(path), fileSize);
    ReadPieces(path);
    std::remove(path.c_str());
    return 0;
}
