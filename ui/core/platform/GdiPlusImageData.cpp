/*
 * Keeps the encoded bytes or raw pixels of an image that is not decoded yet and copies them
 * between images. The memory stream remembers which allocator gave its block, because the block
 * must go back to the same one. Realloc changes only the block and its capacity; its callers then
 * set the size and position.
 */
#include "ui/core/platform/GdiPlusImageData.h"

#include "platform/rtl/Exceptions.h"
#include "ui/core/platform/GdiPlusApi.h"

#include <algorithm>
#include <cstring>

// ---- TovGPMemoryStream

namespace gdiplus_image_data_detail {
// Capacity is rounded up to whole blocks and grows by half of itself at least, so that writing a stream
// piece by piece copies each byte a bounded number of times, however large it grows.
constexpr std::int64_t CapacityBlock = 0x2000;
// At a capacity of 8192, a write that needs 8193 bytes wants 12288 (half more) and gets 16384, two
// whole blocks.
std::int64_t GrownCapacity(std::int64_t Current, std::int64_t Needed) {
    const std::int64_t wanted = std::max(Needed, Current + Current / 2);
    return (wanted + CapacityBlock - 1) / CapacityBlock * CapacityBlock;
}
} // namespace gdiplus_image_data_detail

TovGPMemoryStream::~TovGPMemoryStream() {
    ovGpFreeMemory(FMemory, FFromInterface);
}

void TovGPMemoryStream::Realloc(std::int64_t ACapacity) {
    if (ACapacity == FCapacity) return;
    if (ACapacity == 0) {
        ovGpFreeMemory(FMemory, FFromInterface);
        FMemory = nullptr;
        FCapacity = 0;
        return;
    }
    bool fromInterface = false;
    auto* memory =
        static_cast<unsigned char*>(ovGpAllocMemory(static_cast<std::size_t>(ACapacity), fromInterface));
    // Thrown while the old block is still in place, so a failed allocation leaves the contents,
    // size and position as they were.
    if (memory == nullptr) throw EStreamError("Out of memory while expanding memory stream");
    if (FMemory != nullptr)
        std::memcpy(memory, FMemory, static_cast<std::size_t>(std::min(FSize, ACapacity)));
    // Must use the old flag, before the next lines replace it: the two blocks may come from
    // different allocators.
    ovGpFreeMemory(FMemory, FFromInterface);
    FMemory = memory;
    FFromInterface = fromInterface;
    FCapacity = ACapacity;
}

std::int64_t TovGPMemoryStream::Read(void* Buffer, std::int64_t Count) {
    if (Count <= 0 || FPosition >= FSize) return 0;
    const std::int64_t n = std::min(Count, FSize - FPosition);
    std::memcpy(Buffer, FMemory + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TovGPMemoryStream::Write(const void* Buffer, std::int64_t Count) {
    if (Count <= 0) return 0;
    const std::int64_t end = FPosition + Count;
    if (end > FCapacity) Realloc(gdiplus_image_data_detail::GrownCapacity(FCapacity, end));
    // A position past the end leaves a gap that must not show stale memory: with size 10 and
    // position 15, bytes 10 to 14 become zero before the new bytes go in.
    if (FPosition > FSize) std::memset(FMemory + FSize, 0, static_cast<std::size_t>(FPosition - FSize));
    std::memcpy(FMemory + FPosition, Buffer, static_cast<std::size_t>(Count));
    FPosition = end;
    FSize = std::max(FSize, end);
    return Count;
}

std::int64_t TovGPMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
    FPosition = SeekTarget(Offset, Origin, FPosition, FSize);
    return FPosition;
}

void TovGPMemoryStream::SetSize(std::int64_t NewSize) {
    if (NewSize < 0) throw EStreamError("Invalid stream size");
    // Runs before FSize changes, since Realloc copies by the old size; when shrinking it copies no
    // more than NewSize bytes.
    Realloc(NewSize);
    if (NewSize > FSize) std::memset(FMemory + FSize, 0, static_cast<std::size_t>(NewSize - FSize));
    FSize = NewSize;
    if (FPosition > NewSize) FPosition = NewSize;
}

void TovGPMemoryStream::Clear() {
    Realloc(0);
    FSize = 0;
    FPosition = 0;
}

// ---- TovGPStreamAdapter

HRESULT TovGPStreamAdapter::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    if (pstatstg == nullptr) return S_OK;
    try {
        *pstatstg = STATSTG{};
        return TStreamAdapter::Stat(pstatstg, grfStatFlag);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// ---- TovGPImageDataHelper

bool TovGPImageDataHelper::IsBitmapStream(TStream* AStream) {
    unsigned char header[14];
    std::int64_t read = 0;
    // One Read may return fewer bytes than asked, so reading goes on until 14 are in or the stream
    // ends.
    while (read < 14) {
        const std::int64_t n = AStream->Read(header + read, 14 - read);
        if (n <= 0) break;
        read += n;
    }
    // Steps back by the number really read, which is below 14 for a short stream.
    AStream->Seek(-read, soCurrent);
    return read == 14 && header[0] == 'B' && header[1] == 'M';
}

// ---- TovGPImageData

void TovGPImageData::Clear() {
    Bits.clear();
    Bits.shrink_to_fit();
    BitsSize = TSize{};
    NewSize = TSize{};
    Data.reset();
}

void TovGPImageData::Assign(const TovGPImageData& ASource) {
    if (&ASource == this) return;
    Bits = ASource.Bits;
    BitsSize = ASource.BitsSize;
    NewSize = ASource.NewSize;
    Data = ovGpCopyToMemoryStream(ASource.Data.get());
}

// An empty source still yields a stream, not null, so image data holding it does not count as
// Empty.
std::unique_ptr<TovGPMemoryStream> ovGpCopyToMemoryStream(TStream* AStream) {
    if (AStream == nullptr) return nullptr;
    auto copy = std::make_unique<TovGPMemoryStream>();
    const std::int64_t position = AStream->Position();
    copy->SetSize(AStream->Size()); // room for all of it at once
    copy->SetPosition(0);
    copy->CopyFrom(AStream, 0); // all of it, from the start
    AStream->SetPosition(position);
    copy->SetPosition(0);
    return copy;
}
