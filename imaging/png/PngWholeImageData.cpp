#include "imaging/png/PngWholeImageData.h"

#include "imaging/png/PngTypes.h"
#include "platform/gdi/PngReaderLimits.h"
#include "platform/rtl/Stream.h"

#include <libdeflate.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace png_whole_image_data {

namespace {

struct TDecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Whether the stream holds a chunk's Length data bytes and its CRC after its position: a chunk's length
// is only a claim, and no buffer is sized from it before the bytes are known to be there.
bool HoldsChunkData(TStream* Stream, std::int64_t Length) {
    return Length >= 0 && Length <= 0x7FFFFFFF && Length + 4 <= Stream->Size() - Stream->Position();
}

// Appends Length data bytes of the chunk at the stream's position and checks its CRC; false when the
// file ends early or the CRC does not match.
bool ReadChunkData(TStream* Stream, std::uint32_t Length, std::vector<std::uint8_t>& Packed) {
    if (!HoldsChunkData(Stream, Length)) return false;
    const std::size_t at = Packed.size();
    Packed.resize(at + Length);
    if (Stream->Read(Packed.data() + at, Length) != std::int64_t(Length)) return false;
    std::uint8_t stored[4];
    if (Stream->Read(stored, 4) != 4) return false;
    const std::uint32_t crc = libdeflate_crc32(PngCrcStart("IDAT"), Packed.data() + at, Length);
    return png_bytes::ReadBE32(stored) == crc;
}

bool Gather(TStream* Stream, int FirstSize, std::vector<std::uint8_t>& Packed) {
    if (FirstSize < 0 || !ReadChunkData(Stream, std::uint32_t(FirstSize), Packed)) return false;
    for (;;) {
        const std::int64_t next = Stream->Position();
        std::uint8_t head[8];
        if (Stream->Read(head, 8) != 8) return false; // a sound file goes on to its end chunk
        const std::uint32_t length = png_bytes::ReadBE32(head);
        if (std::memcmp(head + 4, "IDAT", 4) != 0) {
            Stream->SetPosition(next);
            return true;
        }
        if (!ReadChunkData(Stream, length, Packed)) return false;
    }
}

} // namespace

namespace {
constexpr std::size_t LargeRows = std::size_t(1) << 20;

// The last large block of rows (up to KeptRows bytes), kept for the next picture this thread reads: a
// fresh block costs a page fault for every page it has, which took most of the time of reading a
// screenshot (as much as ten times the inflation itself). The heap keeps freed blocks of that size for
// reuse in the same way.
constexpr std::size_t KeptRows = std::size_t(32) << 20;
struct TSpareRows {
    std::uint8_t* Block = nullptr;
    std::size_t Size = 0;
    void Release() {
        if (Block) ::munmap(Block, Size);
        Block = nullptr;
        Size = 0;
    }
    ~TSpareRows() { Release(); }
};
thread_local TSpareRows Spare;

// Uninitialised: every byte is written by the inflation. A large block is the spare one when it fits (and
// is not more than twice the size asked for), else mapped with its pages made at once, which costs a
// fraction of taking them one fault at a time.
TRows AllocateRows(std::size_t Size) {
    if (Size < LargeRows) return TRows(static_cast<std::uint8_t*>(std::malloc(Size)), TFreeRows{0});
    if (Spare.Block && Spare.Size >= Size && Spare.Size / 2 <= Size) {
        TRows rows(Spare.Block, TFreeRows{Spare.Size});
        Spare.Block = nullptr;
        Spare.Size = 0;
        return rows;
    }
    void* rows =
        ::mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (rows == MAP_FAILED) return TRows(nullptr, TFreeRows{0});
    return TRows(static_cast<std::uint8_t*>(rows), TFreeRows{Size});
}
} // namespace

void TFreeRows::operator()(std::uint8_t* Rows) const {
    if (Mapped == 0) {
        std::free(Rows);
        return;
    }
    if (Mapped > KeptRows) {
        ::munmap(Rows, Mapped);
        return;
    }
    Spare.Release();
    Spare.Block = Rows;
    Spare.Size = Mapped;
}

bool Inflate(TStream* Stream, int FirstSize, std::int64_t FilteredBytes, TRows& Out) {
    if (FilteredBytes <= 0 || FilteredBytes > MaxFilteredBytes) return false;
    // A first chunk that claims more than the file holds is left to the streaming reader, which reports
    // the file cut short after reading the rows that are there.
    if (!HoldsChunkData(Stream, FirstSize)) return false;
    const std::int64_t start = Stream->Position();
    try {
        // The image data as read from the file, a thread's block kept from one picture to the next (up to
        // KeptRows bytes) for the same reason as the rows': fresh pages cost more than inflating them.
        thread_local std::vector<std::uint8_t> kept;
        std::vector<std::uint8_t> packed;
        packed.swap(kept);
        packed.clear();
        struct TKeep {
            std::vector<std::uint8_t>& From;
            std::vector<std::uint8_t>& To;
            ~TKeep() {
                if (From.capacity() <= KeptRows) From.swap(To);
            }
        } keep{packed, kept};
        // Room for all the image data the file holds (never more than its bytes), so that gathering the
        // chunks neither moves nor grows the block.
        packed.reserve(
            std::size_t(std::max<std::int64_t>(FirstSize, png_limits::ImageDataPresent(Stream, start - 8))));
        const std::unique_ptr<libdeflate_decompressor, TDecompressorFree> decompressor(
            libdeflate_alloc_decompressor());
        if (decompressor && Gather(Stream, FirstSize, packed)) {
            Out = AllocateRows(std::size_t(FilteredBytes));
            if (!Out) throw std::bad_alloc();
            std::size_t in = 0, out = 0;
            // The whole of the data must be one zlib stream that gives exactly the filtered rows.
            if (libdeflate_zlib_decompress_ex(decompressor.get(), packed.data(), packed.size(), Out.get(),
                                              std::size_t(FilteredBytes), &in, &out) == LIBDEFLATE_SUCCESS &&
                in == packed.size() && out == std::size_t(FilteredBytes))
                return true;
        }
    } catch (const std::bad_alloc&) {
    }
    Out.reset();
    Stream->SetPosition(start);
    return false;
}

} // namespace png_whole_image_data
