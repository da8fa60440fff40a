// Where the samples of a sound file with a header are, as far as the header can be believed. A writer
// that is stopped before it goes back to its header leaves a size of 0 for the samples; one that goes on
// past what the header's sizes can state leaves sizes that wrapped round; a file cut short states more
// than it holds. Where the stated size cannot be right, the samples are the rest of the file, and the user
// is told that the length was read from the file's end; where it can, it is taken as it stands.
#pragma once

#include <cstdint>
#include <string>

struct TSoundDataExtent {
    bool Found = false;       // a file of the form with a chunk of samples
    std::int64_t Start = 0;   // the first byte of the samples
    std::int64_t Bytes = 0;   // the bytes of samples as read
    bool ToFileEnd = false;   // the stated size cannot be right: the samples run to the end of the file
    std::int64_t SizeAt = -1; // where the chunk of samples states its size
    std::string Note;         // what the user is told where the stated size was not taken; else empty
};

// The note's words for a size of 0 that a stopped writer left, and what every note ends with.
namespace sound_data_extent {
inline constexpr const char* NoLength =
    "The file's header does not give the length of its sound (the program "
    "that wrote it was stopped before it could).";
inline constexpr const char* ReadToEnd = " The sound was read to the end of the file.";
} // namespace sound_data_extent
