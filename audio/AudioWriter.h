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
    // Where the file is written.
    enum class TPlace {
        Aside,   // beside the target, put in its place only when complete (TSafeFileTarget)
        InPlace, // under the target's own name from the start (a recording, whose every block counts
                 // should the process die: UpdateHeader keeps what was written readable)
    };
    // `inputFrames`: how many frames will be written, where the caller knows it (UnknownLength where it
    // does not): a WAV file known to stay well within 4 GB is plain RIFF, any other keeps room to take
    // the 64-bit form should it pass 4 GB.
    static constexpr std::int64_t UnknownLength = -1;
    TAudioWriter(const std::string& path, const TOutputFormat& format, int inputRate, int inputChannels,
                 const TAudioTags& tags, TPlace place = TPlace::Aside,
                 std::int64_t inputFrames = UnknownLength);
    ~TAudioWriter(); // an unclosed writer leaves the target as it was (in place: as written so far)
    TAudioWriter(const TAudioWriter&) = delete;
    TAudioWriter& operator=(const TAudioWriter&) = delete;

    // Raises EAudioError when the file cannot take the frames (a full disk); the writer then takes no
    // more, and Close refuses to put the incomplete file in place.
    void Write(const float* interleaved, std::int64_t frames);
    void Close();
    // Closes as Close does; after a failed Write, puts in place what reached the file where the format
    // can be completed with it (WAV), rather than nothing.
    void CloseWithWhatWasWritten();
    // Brings the file's header up to what was written so far (TAudioEncoder::UpdateHeader): a file
    // written in place then reads up to here whatever ends the process. Raises EAudioError when the
    // header cannot be written.
    void UpdateHeader();
    // Whether the closed file reads back as exactly the frames written, every sample the very value it
    // was given: a lossless format that holds each, at the input's rate and channels. A document saved
    // so is what its file holds.
    bool ReadsBackAsWritten() const { return FReadsBack; }

private:
    void Encode(const float* interleaved, std::int64_t frames);
    // The tag layer's call, between the encoder's finish and the file taking the target's place.
    void WriteTagsIntoCompleteFile();
    int FInputChannels, FOutputChannels;
    std::unique_ptr<TSafeFileTarget> FTarget;
    std::unique_ptr<TAudioResampler> FResampler;
    std::unique_ptr<TAudioEncoder> FEncoder;
    std::string FPath; // where the encoder writes: the temporary file of a write aside
    TAudioTags FTags;
    std::vector<float> FWritable; // the samples of a block that held values no encoder takes
    bool FFailed = false;         // a write or the finish failed: the file is incomplete
    bool FAltered = false;        // a sample was changed on its way: mixed, resampled or made writable
    bool FReadsBack = false;      // closed, and it reads back as written
    bool FTagsByLayer = false;    // the encoder writes no tags: the tag layer writes them all
};
