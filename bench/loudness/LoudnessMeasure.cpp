// Measures a sound file's loudness as the Loudness Analysis window does (all channels and each one) and
// prints the figures: the benchmark's own side.
//   olva_loudness_measure FILE
#include "audio/AudioDecoder.h"
#include "audio/effects/LoudnessMeter.h"

#include <cstdio>
#include <exception>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: olva_loudness_measure FILE\n");
        return 2;
    }
    try {
        TAudioDecoder decoder(argv[1]);
        const int channels = decoder.Channels();
        effects::TLoudnessMeter meter(decoder.SampleRate(), channels, effects::TLoudnessScope::Everything,
                                      channels > 1);
        constexpr std::int64_t step = 65536;
        std::vector<float> block(static_cast<std::size_t>(step * channels));
        while (const std::int64_t n = decoder.Read(block.data(), step))
            meter.Add(block.data(), static_cast<std::size_t>(n));
        std::fputs(effects::LoudnessReportText(meter.Report()).c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "olva_loudness_measure: %s\n", error.what());
        return 1;
    }
}
