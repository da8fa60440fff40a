#include "audio/AudioWriter.h"

#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/AudioResampler.h"
#include "audio/FileTags.h"
#include "audio/KeptOrigins.h"
#include "audio/SafeFileTarget.h"
#include "audio/WritableSamples.h"

TAudioWriter::TAudioWriter(const std::string& path, const TOutputFormat& format, int inputRate,
                           int inputChannels, const TAudioTags& tags, TPlace place, std::int64_t inputFrames)
    : FInputChannels(inputChannels), FTags(tags) {
    if (inputRate <= 0 || inputChannels <= 0) throw EAudioError("The input format of the writer is not set.");
    TEncodedShape shape = EncodedShape(format);
    FOutputChannels = shape.Channels;
    if (place == TPlace::Aside)
        FTarget = std::make_unique<TSafeFileTarget>(path);
    else
        BeforeReplacingFile(path); // written over from its first byte: kept edits let go of it first
    FResampler = std::make_unique<TAudioResampler>(inputRate, shape.SampleRate, shape.Channels);
    // At the output's rate, rounded up.
    const std::int64_t outputFrames =
        inputFrames < 0 ? UnknownLength : (inputFrames * shape.SampleRate + inputRate - 1) / inputRate;
    // Opus is coded at 48 kHz: its header tells the rate the sound had. Sound at 48 kHz that came from
    // an Opus file made of sound at another rate keeps telling that rate, as the file did.
    TOutputFormat encoded = format;
    if (encoded.Code == afOpus && (inputRate != 48000 || encoded.OpusInputRate <= 0))
        encoded.OpusInputRate = inputRate;
    FPath = FTarget ? FTarget->TemporaryPath() : path;
    FTagsByLayer = format.Code == afFlac || format.Code == afOpus || format.Code == afM4a;
    FEncoder = MakeAudioEncoder(encoded, {FPath, path}, tags, outputFrames);
}

TAudioWriter::~TAudioWriter() = default;

void TAudioWriter::Write(const float* interleaved, std::int64_t frames) {
    if (!FEncoder) throw EAudioError("The file is not open for writing.");
    if (FFailed) throw EAudioError("The file could not take what was written before.");
    if (frames <= 0) return;
    try {
        Encode(interleaved, frames);
    } catch (...) {
        FFailed = true;
        throw;
    }
}

void TAudioWriter::Encode(const float* interleaved, std::int64_t frames) {
    // Before anything else sees them: the channel mix and the resampler would carry a bad value on.
    const float* writable =
        writable_samples::Writable(interleaved, std::size_t(frames) * std::size_t(FInputChannels), FWritable);
    if (writable != interleaved) FAltered = true;
    interleaved = writable;
    if (FInputChannels == FOutputChannels && FResampler->Passthrough()) {
        FEncoder->Write(interleaved, frames);
        return;
    }
    FAltered = true;
    std::vector<float> mixed = ConvertChannels(interleaved, frames, FInputChannels, FOutputChannels);
    if (FResampler->Passthrough()) {
        FEncoder->Write(mixed.data(), frames);
        return;
    }
    std::vector<float> out;
    FResampler->Process(mixed.data(), frames, out);
    FEncoder->Write(out.data(), std::int64_t(out.size()) / FOutputChannels);
}

void TAudioWriter::Close() {
    if (!FEncoder) return;
    if (FFailed) throw EAudioError("The file could not take everything written to it.");
    try {
        std::vector<float> out;
        FResampler->Flush(out);
        if (!out.empty()) FEncoder->Write(out.data(), std::int64_t(out.size()) / FOutputChannels);
        FEncoder->Finish();
        WriteTagsIntoCompleteFile();
    } catch (...) {
        FFailed = true;
        throw;
    }
    const bool readsBack = !FAltered && FEncoder->ReadsBackAsWritten();
    FEncoder.reset();
    if (FTarget) {
        // The encoders write the title, artist, album, year, comment and a genre of the list; the rest
        // goes in before the file takes the target's place.
        if (!FTagsByLayer) WriteTagsBeyondBasics(FTarget->TemporaryPath(), FTags);
        FTarget->Commit();
    }
    FReadsBack = readsBack;
}

void TAudioWriter::WriteTagsIntoCompleteFile() {
    // The file is complete here and not yet in its target's place. The writers of WAV, MP3, OGG and WMA
    // put the tags in themselves; those of FLAC, Opus and M4A leave all of them to the tag layer.
    if (FTagsByLayer && !FTags.Empty()) WriteFileTags(FPath, FTags);
}

void TAudioWriter::CloseWithWhatWasWritten() {
    if (!FEncoder) return;
    if (!FFailed) {
        try {
            Close();
            return;
        } catch (const EAudioError&) {
            if (!FFailed || !FEncoder) throw; // failed in putting the complete file in place
        }
    }
    FEncoder->FinishWhatWasWritten();
    FEncoder.reset();
    if (FTarget) FTarget->Commit();
}

void TAudioWriter::UpdateHeader() {
    if (FEncoder) FEncoder->UpdateHeader();
}
