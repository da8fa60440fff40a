// Some writers begin an Ogg Vorbis stream, write its first page of sound, and then start the stream over
// in the same file: the three headers again, on a page with a negative granule position, and the sound
// from its beginning. Read as it stands, the first stretch of sound plays twice and the end comes short.
// The stream is read as the writer meant it: its headers, then everything from the page that starts it
// over.
#pragma once

#include <cstdint>
#include <string>

struct TOggRestart {
    std::int64_t HeadersEnd = 0; // where the first page of sound begins
    std::int64_t RestartAt = 0;  // where the page that starts the stream over begins
    bool Found() const { return RestartAt > HeadersEnd; }
};

// Looks through the first pages of the Ogg Vorbis file; not Found() when the stream does not start over
// there (the file is read as it stands).
TOggRestart FindOggRestart(const std::string& path);
