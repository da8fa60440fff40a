// The general reader's input from a file, with a few bytes of its header read as given rather than as
// stored: a size a stopped writer left at 0, which the reader refuses, read as the size the file holds;
// or the file from a place on, its samples alone read as plain samples; or the file up to a place, where
// a chunk that states more than the file holds begins. The file itself is never written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVIOContext;

class TPatchedFileInput {
public:
    // A place in the file and the bytes read there.
    struct TPatch {
        std::int64_t At = 0;
        std::string Bytes;
    };
    // A size as AIFF and Sun/NeXT headers state it (32 bits, big-endian), and as Wave64 does (64 bits,
    // little-endian).
    static TPatch Be32(std::int64_t at, std::uint32_t value);
    static TPatch Le64(std::int64_t at, std::uint64_t value);
    // Reads `path` from its byte `origin` on (the reader's 0) up to its byte `end` (the file's end when
    // negative) with `patches` in place of the bytes stored there. Raises EAudioError when the file
    // cannot be opened.
    TPatchedFileInput(const std::string& path, std::vector<TPatch> patches, std::int64_t origin = 0,
                      std::int64_t end = -1);
    ~TPatchedFileInput();
    TPatchedFileInput(const TPatchedFileInput&) = delete;
    TPatchedFileInput& operator=(const TPatchedFileInput&) = delete;

    // For AVFormatContext::pb, before the reader opens it; it stays this object's.
    AVIOContext* Context() const { return FContext; }

private:
    static int Read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

    int FFile = -1;
    std::int64_t FOrigin = 0, FSize = 0, FPosition = 0; // the size and place as the reader sees them
    std::vector<TPatch> FPatches;
    AVIOContext* FContext = nullptr;
};
