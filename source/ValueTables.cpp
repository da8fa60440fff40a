/*
 * Translates stored list positions into audio format values. The sample rate, WAV sample size and
 * bit rate functions each pass their own table and default to Lookup, which does the range check;
 * the channel functions and LosslessBitsFromIndex compare the index directly and let every
 * unlisted index fall to one default. The tables are compile-time constants, so each result
 * depends on the index alone.
 */
#include "source/ValueTables.h"

#include <array>
#include <cstddef>

namespace value_tables_detail {

// Negative indexes also get fallBack, and the test comes before the cast, which would turn -1 into
// a huge position.
template <std::size_t N> int Lookup(const std::array<int, N>& table, int index, int fallBack) {
    if (index < 0 || index >= static_cast<int>(N)) return fallBack;
    return table[static_cast<std::size_t>(index)];
}

// The order is the mapping: inserting or moving an entry changes what stored indexes mean. A count
// larger than the list would still compile and leave zeros at the end.
constexpr std::array<int, WavSampleRateCount> WavRates{8000,  11025, 12000, 16000, 22050,
                                                       24000, 32000, 44100, 48000, 96000};
constexpr std::array<int, WavBitsPerSampleCount> WavBits{8, 16, 24, 32};
constexpr std::array<int, Mp3BitRateCount> Mp3Rates{32,  40,  48,  56,  64,  80,  96,
                                                    112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, Mp3VbrBitRateCount> Mp3VbrMin{32,  40,  48,  56,  64,  80, 96,
                                                        112, 128, 160, 192, 224, 256};
// One step above Mp3VbrMin at the same position: index 10 pairs 192 with 224.
constexpr std::array<int, Mp3VbrBitRateCount> Mp3VbrMax{40,  48,  56,  64,  80,  96, 112,
                                                        128, 160, 192, 224, 256, 320};
constexpr std::array<int, OggBitRateCount> OggRates{64, 96, 128, 160, 192, 256, 350};
constexpr std::array<int, OpusBitRateCount> OpusRates{6,  8,   12,  16,  24,  32,  48, 64,
                                                      96, 128, 160, 192, 256, 320, 510};
constexpr std::array<int, AacBitRateCount> AacRates{32, 48, 64, 96, 128, 160, 192, 256, 320};

} // namespace value_tables_detail

int ChannelsFromModeIndex(int index) {
    return index == 1 ? 1 : 2;
}
// Mono is position 3 here but 1 in ChannelsFromModeIndex, so the two are not interchangeable.
int Mp3ChannelsFromModeIndex(int index) {
    return index == 3 ? 1 : 2;
}

int Mp3ChannelModeFromIndex(int index) {
    return index == 1 ? 2 : index == 2 ? 4 : 1;
}

int WavSampleRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::WavRates, index, 44100);
}
int WavBitsPerSampleFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::WavBits, index, 16);
}
int Mp3BitRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::Mp3Rates, index, 192);
}
int Mp3VbrMinBitRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::Mp3VbrMin, index, 192);
}
int Mp3VbrMaxBitRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::Mp3VbrMax, index, 192);
}
int OggBitRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::OggRates, index, 192);
}
int OpusBitRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::OpusRates, index, 128);
}
int AacBitRateFromIndex(int index) {
    return value_tables_detail::Lookup(value_tables_detail::AacRates, index, 192);
}
int LosslessBitsFromIndex(int index) {
    return index == 1 ? 24 : 16;
}
