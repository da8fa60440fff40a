// Streams interleaved float frames of any rate and channel count into a file of the chosen output
// format, converting on the way. The file appears under its name only when Close succeeds. Every sample
// reaches the encoder as writable_samples makes it: any value can be written.
#pragma once

#include "audio/AudioOutputFormat.h"
#include "audio/AudioTags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAudioEncoder;
class TAudioResampler;
class TSafeFileTarget;

class TAudioWriter {
public:
    TAudioWriter(const std::string& path, const TOutputFormat& format, int inputRate, int inputChannels,
                 const TAudioTags& tags);
    ~TAudioWriter(); // an unclosed writer leaves the target as it was
    TAudioWriter(const TAudioWriter&) = delete;
    TAudioWriter& operator=(const TAudioWriter&) = delete;

    // Raises EAudioError when the file cannot take the frames (a full disk); the writer then takes no
    // more, and Close refuses to put the incomplete file in place.
    void Write(const float* interleaved, std::int64_t frames);
    void Close();
    // Closes as Close does; after a failed Write, puts in place what reached the file where the format
    // can be completed with it (WAV), rather than nothing.
    void CloseWithWhatWasWritten();

private:
    void Encode(const float* interleaved, std::int64_t frames);
    int FInputChannels, FOutputChannels;
    std::unique_ptr<TSafeFileTarget> FTarget;
    std::unique_ptr<TAudioResampler> FResampler;
    std::unique_ptr<TAudioEncoder> FEncoder;
    std::vector<float> FWritable; // the samples of a block that held values no encoder takes
    bool FFailed = false;         // a write or the finish failed: the file is incomplete
};
