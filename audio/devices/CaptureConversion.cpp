#include "audio/devices/CaptureConversion.h"

#include "audio/AudioResampler.h"

#include <algorithm>

TCaptureConversion::TCaptureConversion(int deviceRate, int deviceChannels, int rate, int channels)
    : FDeviceRate(deviceRate), FDeviceChannels(deviceChannels), FRate(rate), FChannels(channels),
      FPassthrough(deviceRate == rate && deviceChannels == channels) {
    // The channels are matched first, so that a mono listener's resampler has half the work.
    if (deviceRate != rate)
        FResampler = std::make_unique<TAudioResampler>(deviceRate, rate, channels, TResampleQuality::Live);
}

TCaptureConversion::~TCaptureConversion() = default;

std::int64_t TCaptureConversion::ExpectedFrames() const {
    return (FDeviceFrames * FRate + FDeviceRate / 2) / FDeviceRate;
}

const std::vector<float>& TCaptureConversion::Convert(const float* samples, int frames) {
    FOut.clear();
    if (FFinished || frames <= 0) return FOut;
    FDeviceFrames += frames;
    const float* mixed = samples;
    if (FDeviceChannels != FChannels) {
        FMixed.resize(std::size_t(frames) * std::size_t(FChannels));
        if (FChannels == 1) { // both sides at half their level, as a mono listener hears them
            for (int i = 0; i < frames; ++i)
                FMixed[std::size_t(i)] = 0.5f * (samples[2 * i] + samples[2 * i + 1]);
        } else { // a mono device on both sides
            for (int i = 0; i < frames; ++i)
                FMixed[std::size_t(2 * i)] = FMixed[std::size_t(2 * i + 1)] = samples[i];
        }
        mixed = FMixed.data();
    }
    if (FResampler)
        FResampler->Process(mixed, frames, FOut);
    else
        FOut.assign(mixed, mixed + std::size_t(frames) * std::size_t(FChannels));
    FFramesOut += std::int64_t(FOut.size()) / FChannels;
    return FOut;
}

const std::vector<float>& TCaptureConversion::Finish() {
    FOut.clear();
    if (FFinished) return FOut;
    FFinished = true;
    if (FResampler) FResampler->Flush(FOut);
    // The converter's flush ends within a frame of the exact length; the length is the device's, so
    // what it gives beyond is cut and what it falls short by is the silence after the last frame.
    const std::int64_t rest = std::max<std::int64_t>(0, ExpectedFrames() - FFramesOut);
    FOut.resize(std::size_t(rest) * std::size_t(FChannels), 0.0f);
    FFramesOut += rest;
    return FOut;
}
