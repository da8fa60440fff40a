// The list that makes a document from what the edits kept for the next start hold (EditJournal.h): the
// stretches of its sound in order, each from a block written to the samples file or from the file the
// document was read from, with the rate, the channels and a note of the caller's own. Written as a whole
// file that replaces the one before (so a process ended in the middle of the write leaves that one whole)
// and closed by a hash of all it says, so a damaged list is never taken for a document.
#pragma once

#include "audio/FileFingerprint.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The longest note a list carries: a document's details (whose own file holds no more than a megabyte) and
// a path. The writer keeps to it and the reader takes no list past it, before it takes the note.
inline constexpr std::size_t LongestKeptEditsNote = 2 << 20;

struct TKeptSlice {
    // Frames of the file the document was read from (from `From` of its decoded sound), or of a block.
    bool FromOrigin = false;
    // The block: where it lies in the samples file, its frames and the hash of its bytes (planar floats).
    std::int64_t Offset = 0;
    std::int64_t BlockFrames = 0;
    std::uint64_t BlockHash = 0;
    // The first frame taken (of the block, or of the file's sound), how many, and the gain they carry.
    std::int64_t From = 0;
    std::int64_t Frames = 0;
    float Gain = 1.0f;
    // Of a stretch of the file: the hash of the samples the file must hold there (KeptOriginCheck.h), by
    // which the next start knows the file whatever became of its time, place or name. Lists of earlier
    // versions carry none, and their file is known by its fingerprint instead.
    std::optional<std::uint64_t> SamplesHash;
};

struct TKeptEditsList {
    int SampleRate = 0;
    int Channels = 0;
    std::optional<TFileFingerprint> Origin; // the file the stretches FromOrigin come from
    std::string Note;                       // what the caller keeps with the sound (its format, tags ...)
    std::vector<TKeptSlice> Slices;

    std::int64_t Frames() const;
    // Whether the list makes the file it came from as it is, all `OriginFrames` of it and nothing else.
    bool WholeOrigin(std::int64_t OriginFrames) const;
};

std::string KeptEditsListText(const TKeptEditsList& List);
// The list a text says; nothing when it is not one whole (cut short, changed, of another kind).
std::optional<TKeptEditsList> ParseKeptEditsList(const std::string& Text);
