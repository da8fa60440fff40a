// The general reader's input from a file, with a few bytes of its header read as given rather than as
// stored: a size a stopped writer left at 0, which the reader refuses, read as the size the file holds;
// or the file from a place on, its samples alone read as plain samples. The file itself is never written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct AVIOContext;

class TPatchedFileInput {
public:
    // A place in the file and the 32-bit value (big-endian, as AIFF states its sizes) read there.
    using TPatch = std::pair<std::int64_t, std::uint32_t>;
    // Reads `path` from its byte `origin` on (the reader's 0) with `patches` in place of the bytes stored
    // there. Raises EAudioError when the file cannot be opened.
    TPatchedFileInput(const std::string& path, std::vector<TPatch> patches, std::int64_t origin = 0);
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
