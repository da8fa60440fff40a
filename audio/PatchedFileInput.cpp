/*
 * Serves a window of a file to libavformat through a custom I/O context, laying replacement bytes
 * over what it reads. The constructor fixes the window and hands Read and Seek to the context with
 * this object as their opaque pointer. Both share FPosition, which counts from the window's start,
 * while patch places count from the file's start.
 */
#include "audio/PatchedFileInput.h"

#include "audio/AudioError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

TPatchedFileInput::TPatch TPatchedFileInput::Be32(std::int64_t at, std::uint32_t value) {
    TPatch patch{at, std::string(4, '\0')};
    // The highest byte goes first: 0x01020304 is stored as 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        patch.Bytes[std::size_t(i)] = char(value >> (24 - 8 * i));
    return patch;
}

TPatchedFileInput::TPatch TPatchedFileInput::Le64(std::int64_t at, std::uint64_t value) {
    TPatch patch{at, std::string(8, '\0')};
    for (int i = 0; i < 8; ++i)
        patch.Bytes[std::size_t(i)] = char(value >> (8 * i));
    return patch;
}

TPatchedFileInput::TPatchedFileInput(const std::string& path, std::vector<TPatch> patches,
                                     std::int64_t origin, std::int64_t end)
    : FOrigin(origin), FPatches(std::move(patches)) {
    FFile = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (FFile < 0 || ::fstat(FFile, &info) != 0)
        throw EAudioError("Cannot open \"" + path + "\": " + std::strerror(errno));
    // An end past the file is cut to its size: with origin 100, end 1000 and 600 bytes stored, the
    // reader sees 500.
    const std::int64_t stored = end >= 0 ? std::min<std::int64_t>(end, info.st_size) : info.st_size;
    FSize = std::max<std::int64_t>(0, stored - FOrigin);
    constexpr int bufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (buffer) FContext = avio_alloc_context(buffer, bufferSize, 0, this, Read, nullptr, Seek);
    if (!FContext) {
        // The destructor does not run when a constructor throws, so both are released here;
        // av_free accepts null.
        av_free(buffer);
        ::close(FFile);
        throw EAudioError("Cannot open \"" + path + "\": out of memory");
    }
}

TPatchedFileInput::~TPatchedFileInput() {
    // Freeing the context leaves its buffer, and libavformat may have replaced the one allocated
    // here, so the context's current pointer is freed first.
    if (FContext) av_freep(&FContext->buffer);
    avio_context_free(&FContext);
    if (FFile >= 0) ::close(FFile);
}

int TPatchedFileInput::Read(void* opaque, std::uint8_t* buffer, int size) {
    auto& self = *static_cast<TPatchedFileInput*>(opaque);
    const std::int64_t left = self.FSize - self.FPosition;
    if (left <= 0) return AVERROR_EOF;
    const std::size_t wanted = std::size_t(std::min<std::int64_t>(size, left));
    const ssize_t n = ::pread(self.FFile, buffer, wanted, self.FOrigin + self.FPosition);
    if (n < 0) return AVERROR(errno);
    if (n == 0) return AVERROR_EOF;
    // The bytes given in place of the stored ones, where this read covers them.
    for (const TPatch& patch : self.FPatches)
        for (std::size_t i = 0; i < patch.Bytes.size(); ++i) {
            // A patch may straddle two reads: for one at 4 with four bytes, a read from file byte
            // 6 takes its last two, at places 0 and 1.
            const std::int64_t place = patch.At + std::int64_t(i) - (self.FOrigin + self.FPosition);
            if (place >= 0 && place < n) buffer[place] = static_cast<std::uint8_t>(patch.Bytes[i]);
        }
    // Moved only after patching, which needs the place where this read began.
    self.FPosition += n;
    return int(n);
}

std::int64_t TPatchedFileInput::Seek(void* opaque, std::int64_t offset, int whence) {
    auto& self = *static_cast<TPatchedFileInput*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    // A question about the size, which leaves the position alone.
    case AVSEEK_SIZE:
        return self.FSize;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += self.FPosition;
        break;
    case SEEK_END:
        offset += self.FSize;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0) return AVERROR(EINVAL);
    // A place past the end is accepted; the next Read there reports the end of file.
    return self.FPosition = offset;
}
