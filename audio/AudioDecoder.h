// Reads any supported sound file as interleaved float frames at the file's own rate, with one or two
// channels (files with more are folded into stereo).
#pragma once

#include "audio/AudioTags.h"
#include "audio/ChunkedDecode.h"

#include <cstdint>
#include <memory>
#include <string>

class TAudioDecoder {
public:
    // Raises EAudioError with a clear message when the file cannot be opened or decoded.
    explicit TAudioDecoder(const std::string& path);
    ~TAudioDecoder();
    TAudioDecoder(const TAudioDecoder&) = delete;
    TAudioDecoder& operator=(const TAudioDecoder&) = delete;

    int SampleRate() const;
    int Channels() const;       // of the decoded frames: 1 or 2
    int SourceChannels() const; // as stored in the file
    // How far a fold of more channels into stereo was turned down to stay within full scale whatever
    // the channels hold (TFrameConverter::FoldHeadroom); 1 where nothing is folded.
    double FoldHeadroom() const;
    // Of the stored samples; 16 for compressed formats and for the 8-bit telephone codes (mu-law, A-law).
    int BitsPerSample() const;
    int BitRate() const; // bits per second of the stored stream
    // Frames the file is expected to hold (exact for plain formats, an estimate for compressed ones).
    std::int64_t LengthFrames() const;
    // Whether LengthFrames is what a full read delivers: plain samples, lossless streams that state
    // their length, and files that stored their exact length. Other compressed streams state a length
    // that counts whole codec frames, with the encoder's delay and padding.
    bool LengthIsExact() const;
    std::string Description() const;
    // FFmpeg's short name of the codec a compressed file's stream has ("flac", "alac", "aac", "opus"), which
    // a save in the same format keeps; empty for the files read by the engine's own readers.
    const std::string& CodecName() const;
    // The rate an Opus file's header says its sound had before it was coded at 48 kHz (a save as Opus
    // states it again); 0 for other files and headers that state none.
    int OriginalRate() const;
    // Where the file's header states a length that cannot be right and the sound was read to the file's
    // end instead (or the file ends before it), a sentence that says so; else empty.
    const std::string& LengthNote() const;
    const TAudioTags& Tags() const;
    // Packets or frames the decoder refused so far (a damaged stretch is skipped, as players do).
    int DecodeErrors() const;

    // Reads up to `frames` frames into `dst`; returns the number read, 0 at the end of the file.
    std::int64_t Read(float* dst, std::int64_t frames);
    // Decodes what Read has not given out yet into blocks of `store`, on several threads where the
    // codec's packets can be decoded in stretches (plain samples, FLAC, ALAC, MP3, Vorbis, WMA). Progress is
    // reported on the calling thread.
    TSampleSequence ReadAll(const std::shared_ptr<TBlockStore>& store, const TProgressFunc& progress = {},
                            const TDecodeSplit& split = {});

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
