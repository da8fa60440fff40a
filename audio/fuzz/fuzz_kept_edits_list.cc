// Fuzz target: the reader of the lists kept edits leave for the next start (KeptEditsList.h), which a
// start reads from the disk before anything else. The input is the list's text with its closing hash made
// right, so that the fuzzer reaches the fields rather than the hash. What the reader takes must be a list
// whose every number may size memory or an offset as it stands, and which writes back as what was read.
#include "audio/KeptEditsList.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <xxhash.h>

namespace {

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// The input closed by the hash of all it says, as the writer closes a list.
std::string Closed(const std::string& Text) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(Text.data(), Text.size())));
    return Text + "end " + hash + "\n";
}

void Check(const TKeptEditsList& List) {
    if (List.SampleRate <= 0 || List.SampleRate > 768000 || (List.Channels != 1 && List.Channels != 2))
        std::abort();
    const std::int64_t frameBytes = List.Channels * std::int64_t(sizeof(float));
    std::int64_t frames = 0;
    for (const TKeptSlice& slice : List.Slices) {
        if (slice.From < 0 || slice.Frames <= 0 || slice.From > Largest - slice.Frames) std::abort();
        if (frames > Largest - slice.Frames) std::abort();
        frames += slice.Frames;
        if (slice.FromOrigin) {
            if (!List.Origin) std::abort();
            continue;
        }
        if (slice.Offset < 0 || slice.BlockFrames <= 0 || slice.BlockFrames > Largest / frameBytes ||
            slice.Offset > Largest - slice.BlockFrames * frameBytes ||
            slice.From + slice.Frames > slice.BlockFrames)
            std::abort();
    }
    if (List.Frames() != frames) std::abort();
    // What was taken is what the writer writes again.
    const std::optional<TKeptEditsList> again = ParseKeptEditsList(KeptEditsListText(List));
    if (!again || KeptEditsListText(*again) != KeptEditsListText(List)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    // As it is (a hash the fuzzer did not make right is refused), and closed by its hash.
    for (const std::string& list : {text, Closed(text)})
        if (const std::optional<TKeptEditsList> taken = ParseKeptEditsList(list)) Check(*taken);
    return 0;
}
