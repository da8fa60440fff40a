// Decodes the packets of one audio stream in stretches on several threads. Each stretch is decoded by a
// decoder of its own that first sees the packets before it again that its first packets lean on (the bit
// reservoir and overlap of lossy codecs; for MPEG audio as far back as the frames' own data reaches,
// MpegReservoir.h) and drops what they give, so the stretches join into exactly the samples a decoder
// going through the file in one piece gives. Each stretch also builds its own blocks, so the block
// summaries are made in parallel too.
#pragma once

#include "audio/AudioDocument.h"
#include "audio/AudioError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

struct AVCodec;
struct AVCodecParameters;
struct AVFormatContext;

// How a file is split; the defaults suit the machine and the file.
struct TDecodeSplit {
    // Starts a decoding thread; empty for a plain std::thread. Tests put one here that fails as a limit on
    // threads or memory makes the system refuse one.
    using TThreadStarter = std::function<std::thread(const std::function<void()>&)>;

    TDecodeSplit() = default;
    TDecodeSplit(int workers, std::int64_t chunkFrames, TThreadStarter startThread = {})
        : Workers(workers), ChunkFrames(chunkFrames), StartThread(std::move(startThread)) {}

    int Workers = 0;              // decoding threads; 0 for one a core
    std::int64_t ChunkFrames = 0; // frames a stretch aims at; 0 to choose by the file's length
    TThreadStarter StartThread;
};

struct TChunkSource {
    std::string Path;
    AVFormatContext* Format = nullptr; // positioned at the first packet
    int StreamIndex = -1;
    const AVCodec* Codec = nullptr;
    int OutChannels = 2;
    std::int64_t ExpectedFrames = 0; // an estimate, for the size of the stretches and progress
    bool EndsByGranule = false;      // the reader's cut at the end is left out (GranuleLength.h)
    std::int64_t StartCut = 0;       // frames to cut at the start where the first packet carries no cut
};

// Raised by DecodeInChunks when the stream's sample rate changes midway (MP3 files joined one after
// another): its parts must be resampled in turn, which stretches decoded apart cannot do, so the caller
// decodes the file in one piece instead.
class ERateChangesMidway : public EAudioError {
public:
    using EAudioError::EAudioError;
};

// Raised by DecodeInChunks, before it has read anything, when the system lets no decoding thread be
// started (a limit on threads or memory): the caller decodes the file in one piece on its own thread.
class ENoDecodingThread : public EAudioError {
public:
    using EAudioError::EAudioError;
};

// Whether stretches of this codec's packets decode apart into exactly the samples of the whole.
bool CanDecodeInChunks(const AVCodecParameters& codec);

// Decodes every remaining packet of the stream into blocks of `store`; `errors` counts the packets the
// codec refused. Progress is reported on the calling thread.
TSampleSequence DecodeInChunks(const TChunkSource& source, const std::shared_ptr<TBlockStore>& store,
                               const TDecodeSplit& split, const TProgressFunc& progress, int& errors);
