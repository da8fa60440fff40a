// Decodes a whole sound file into a sequence of blocks, choosing memory or the temporary folder by size.
#pragma once

#include "audio/AudioDocument.h"
#include "audio/AudioTags.h"
#include "audio/ChunkedDecode.h"
#include "audio/HistoryMemory.h"

#include <functional>
#include <string>

struct TLoadedAudio {
    TSampleSequence Samples;
    int SampleRate = 0;
    std::shared_ptr<TBlockStore> Store;
    TAudioTags Tags;
    std::string Description;
    int SourceChannels = 0; // as the file stores them; more than two are folded into stereo
    std::string LengthNote; // TAudioDecoder::LengthNote
};

struct TLoadOptions {
    std::string TempDirectory; // where large documents and the undo history are kept
    // Larger documents go to the file store; a document kept in memory keeps its undo history there
    // while the process's samples stay within it (see TBlockStore::HistoryMemoryBudget).
    std::int64_t MemoryLimitBytes = 512ll << 20;
    std::shared_ptr<TBlockStore> Store; // when set, used whatever the size
    // What the memory store reads of the memory the program may use (the system's figures unless given).
    std::function<TMachineMemory()> Machine;
    TDecodeSplit Split; // how the decoding is spread over threads
};

// The temporary folder when the editor names none: $TMPDIR, else /tmp.
std::string DefaultTempDirectory();

// Raises EAudioError with a clear message when the file cannot be decoded.
TLoadedAudio LoadAudioFile(const std::string& path, const TLoadOptions& options,
                           const TProgressFunc& progress = {});
