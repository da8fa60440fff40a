// A capture device's blocks in one listener's rate and channel count. One resampler serves the whole
// time the listener listens: converting each device block on its own would restart the filter at every
// block (a break in the sound a few hundred times a second) and round every block's length (a recording
// that runs fast). What is handed out over the whole time is the device's sound to the frame: its
// length is the device's frames at the listener's rate, rounded once, with nothing missing at the start
// and, after Finish, nothing held back at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TAudioResampler;

class TCaptureConversion {
public:
    // From `deviceChannels` (1 or 2) at `deviceRate` to `channels` (1 or 2) at `rate`.
    TCaptureConversion(int deviceRate, int deviceChannels, int rate, int channels);
    ~TCaptureConversion();
    TCaptureConversion(const TCaptureConversion&) = delete;
    TCaptureConversion& operator=(const TCaptureConversion&) = delete;

    // Whether the device's samples are the listener's as they are.
    bool Passthrough() const { return FPassthrough; }

    // The converted frames of `frames` more device frames (interleaved, the listener's channels), valid
    // until the next call. The converter holds back the last few milliseconds until more comes or Finish.
    const std::vector<float>& Convert(const float* samples, int frames);
    // What the converter still holds, which completes the length; nothing may be converted after it.
    const std::vector<float>& Finish();

    int Channels() const { return FChannels; }

private:
    // The device frames converted so far, at the listener's rate, rounded to the nearest frame.
    std::int64_t ExpectedFrames() const;

    int FDeviceRate, FDeviceChannels, FRate, FChannels;
    bool FPassthrough;
    bool FFinished = false;
    std::unique_ptr<TAudioResampler> FResampler; // null when the rates are the same
    std::int64_t FDeviceFrames = 0;              // device frames taken
    std::int64_t FFramesOut = 0;                 // frames handed out
    std::vector<float> FMixed;                   // the device frames in the listener's channels
    std::vector<float> FOut;
};
