// Where the samples of a sound file with a header are, as far as the header can be believed. A writer
// that is stopped before it goes back to its header leaves a size of 0 for the samples; one that goes on
// past what the header's sizes can state leaves sizes that wrapped round; a file cut short states more
// than it holds. Where the stated size cannot be right, the samples are the rest of the file, and the user
// is told that the length was read from the file's end; where it can, it is taken as it stands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

struct TSoundDataExtent {
    bool Found = false;       // a file of the form with a chunk of samples
    std::int64_t Start = 0;   // the first byte of the samples
    std::int64_t Bytes = 0;   // the bytes of samples as read
    bool ToFileEnd = false;   // the stated size cannot be right: the samples run to the end of the file
    std::int64_t SizeAt = -1; // where the chunk of samples states its size
    std::string Note;         // what the user is told where the stated size was not taken; else empty
    // Where a chunk after the samples begins that states more than the file holds: a killed writer's end,
    // so a reader is given the file up to there and never asks for room for what the chunk states; -1
    // where every chunk fits.
    std::int64_t ReadableEnd = -1;
    // Why the file is refused before any reader is given its header (a chunk before the samples that
    // states more than the file holds); else empty.
    std::string Refusal;
};

// The note's words for a size of 0 that a stopped writer left, and what every note ends with.
namespace sound_data_extent {
inline constexpr const char* NoLength =
    "The file's header does not give the length of its sound (the program "
    "that wrote it was stopped before it could).";
inline constexpr const char* ReadToEnd = " The sound was read to the end of the file.";
// The note's words for a file that holds less sound than its header states.
inline constexpr const char* CutShort = "The file is shorter than its header says (it was cut short).";
} // namespace sound_data_extent

namespace sound_data_extent {

// The largest size a header's 32-bit field states: all ones. A test may lower it (OLVA_TEST_WAV_RIFF_LIMIT,
// in bytes) to see what gigabytes do with kilobytes: files written take a 64-bit form past it, and a file
// read that is larger than it may have sizes that wrapped round.
std::int64_t LargestStatedSize();

// Whether a file larger than its header's 32-bit sizes can state has sizes that wrapped round: one of the
// ends they give (the samples' end, the whole form's), taken round the limit, comes out at the file's true
// size.
bool WrappedRound(std::int64_t fileSize, std::initializer_list<std::int64_t> statedEnds);

// A sound file opened to read its header: its size, and bytes read at a place.
class THeaderFile {
public:
    explicit THeaderFile(const std::string& path);
    // False when the file cannot be opened or its size read.
    bool Opened() const { return FSize >= 0; }
    std::int64_t Size() const { return FSize; }
    // Whether all `count` bytes at `at` were read.
    bool Read(std::int64_t at, unsigned char* bytes, std::size_t count) const;

private:
    struct TClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, TClose> FFile;
    std::int64_t FSize = -1;
};

// A 32-bit size as AIFF and Sun/NeXT headers state it (big-endian).
std::int64_t Be32(const unsigned char* bytes);
// A size of `count` bytes as WAVE and Wave64 headers state it (little-endian).
std::uint64_t Le(const unsigned char* bytes, int count);

// How a form lays out the heads of its chunks: a name, then a size that counts the body alone or the head
// too, the chunks padded to a multiple of Align bytes.
struct TChunkLayout {
    int NameBytes;
    int SizeBytes;
    bool BigEndian;
    bool SizeCountsHead;
    int Align;
};
inline constexpr TChunkLayout RiffChunks{4, 4, false, false, 2}, AiffChunks{4, 4, true, false, 2},
    Wave64Chunks{16, 8, false, true, 8};

// Where the first chunk from `at` on begins that states more than the file holds; -1 where every chunk
// fits (or the chunks cannot be told apart from other bytes any more).
std::int64_t ChunkPastTheEnd(const THeaderFile& file, std::int64_t at, const TChunkLayout& layout);

// The words of a refusal of a file whose header states a chunk larger than the file.
inline constexpr const char* ChunkLargerThanFile =
    "a part of its header states more than the file holds (the file is damaged)";

} // namespace sound_data_extent
