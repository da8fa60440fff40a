/*
 * Holds a stream's bytes in one growing block, with a read and write position shared by all
 * operations. When growth leaves much spare room, a warmer touches the memory ahead of the
 * content, and writes tell it how far the content has come. The warmer works on the block's own
 * addresses, so it must be stopped before the block moves or is freed. For that reason the methods
 * that need more room go through Reserve before they resize, and never let the vector reallocate
 * by itself.
 */
#include "platform/rtl/MemoryStream.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/PageWarmer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

// Room this large is warmed ahead of the content (below it the thread costs more than the faults it
// spares), at most this far ahead: what is made present and not yet filled stays within the stretch.
constexpr std::size_t WarmedRoom = std::size_t(8) << 20;
constexpr std::size_t WarmedAhead = std::size_t(16) << 20;

} // namespace

TMemoryStream::TMemoryStream() = default;

TMemoryStream::~TMemoryStream() {
    StopWarming(); // before the block goes
}

void TMemoryStream::Reserve(std::size_t Bytes) {
    // Reserving may move the content to a new block and free the old one, which the warmer may
    // still be touching. WarmRoom starts it again on the new block.
    StopWarming();
    FData.reserve(Bytes);
    WarmRoom();
}

void TMemoryStream::StopWarming() {
    if (FWarmer) FWarmer->Stop();
}

void TMemoryStream::Grow(std::int64_t Needed) {
    // At least doubling keeps many small appends from copying the content each time: at capacity
    // 100, a need of 101 reserves 200, while a need of 500 reserves 500.
    Reserve(std::max(static_cast<std::size_t>(Needed), 2 * FData.capacity()));
}

void TMemoryStream::WarmRoom() {
    const std::size_t room = FData.capacity() - FData.size();
    // Returning here leaves the warmer stopped, as Reserve has just stopped it. 8 MiB filled of 16
    // MiB is just enough room to warm.
    if (room < WarmedRoom) return;
    if (!FWarmer) FWarmer = std::make_unique<TPageWarmer>();
    FWarmer->Start(FData.data() + FData.size(), room, WarmedAhead);
}

void TMemoryStream::NoteFilled() {
    if (FWarmer) FWarmer->Advance(FData.data() + FData.size());
}

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
    const std::int64_t size = Size();
    if (Count <= 0 || FPosition >= size) return 0;
    // Cut to what is left: at position 8 of 10 bytes, a request for 5 reads 2.
    const std::int64_t n = std::min(Count, size - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count) {
    if (Count <= 0) return 0;
    const std::int64_t end = FPosition + Count;
    if (FPosition == Size()) {
        // Appending: the bytes go straight in, with no zeros written first.
        const auto* bytes = static_cast<const unsigned char*>(Buffer);
        // Growing first means the insert finds its room and does not reallocate under a running
        // warmer.
        if (end > Capacity()) Grow(end);
        FData.insert(FData.end(), bytes, bytes + Count);
        FPosition = end;
        NoteFilled();
        return Count;
    }
    // An overwrite that runs past the end extends the content first: 5 bytes at position 8 of 10
    // make the size 13. If the position lies beyond the end, the gap is left as zeros.
    if (end > Size()) {
        if (end > Capacity()) Grow(end);
        FData.resize(static_cast<std::size_t>(end), 0);
    }
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<std::size_t>(Count));
    FPosition = end;
    NoteFilled();
    return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
    FPosition = SeekTarget(Offset, Origin, FPosition, Size());
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
    if (NewSize < 0) throw EStreamError("Invalid stream size");
    if (NewSize > Capacity()) Grow(NewSize);
    // Shrinking keeps the capacity; growing adds zeros. The position is then pulled back if it
    // lies past the new end.
    FData.resize(static_cast<std::size_t>(NewSize), 0);
    NoteFilled();
    if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::SetCapacity(std::int64_t NewCapacity) {
    if (NewCapacity > Capacity()) Reserve(static_cast<std::size_t>(NewCapacity));
}

// Lets the caller fill the room directly. The pointer holds only until the block moves, so nothing
// may grow the stream before FinishAppend. The position stays at the start of the append until
// then.
void* TMemoryStream::BeginAppend(std::int64_t Count) {
    if (FPosition != Size() || Count < 0) throw EStreamError("Invalid stream operation");
    const std::int64_t end = FPosition + Count;
    if (end > Capacity()) Grow(end);
    FAppendStart = FPosition;
    FData.resize(static_cast<std::size_t>(end));
    return FData.data() + FAppendStart;
}

void TMemoryStream::FinishAppend(std::int64_t Filled) {
    if (FAppendStart < 0 || Filled < 0 || FAppendStart + Filled > Size())
        throw EStreamError("Invalid stream operation");
    // The caller may have filled less than it asked for: from size 100, BeginAppend(50) makes 150,
    // and FinishAppend(20) leaves 120. The start of -1 makes a second finish throw.
    FPosition = FAppendStart + Filled;
    FAppendStart = -1;
    FData.resize(static_cast<std::size_t>(FPosition));
    NoteFilled();
}

void TMemoryStream::Clear() {
    StopWarming();
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
    Stream->SetPosition(0);
    const std::int64_t count = Stream->Size();
    decltype(FData) data(static_cast<std::size_t>(count));
    Stream->ReadBuffer(data.data(), count); // the old content stays if this fails
    // After the swap the old block belongs to `data` and is freed on return, so the warmer must
    // let go of it first.
    StopWarming();
    FData.swap(data);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&file);
}

void TMemoryStream::SaveToStream(TStream* Stream) {
    // Writes the whole content whatever the position is, and does not move it.
    if (!FData.empty()) Stream->WriteBuffer(FData.data(), Size());
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
    // Cleared so that the message does not report an older error; EIO stands in when the failed
    // write sets none.
    errno = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(FData.data()), FData.size());
    if (!WriteFileAtomically(FileName, bytes))
        throw EFCreateError("Cannot create file \"" + FileName + "\". " +
                            std::strerror(errno != 0 ? errno : EIO));
}

TStringStream::TStringStream(const std::string& AString) {
    WriteString(AString);
    // Back to the start, so the first read returns the initial text; a write made before any read
    // overwrites it from there.
    SetPosition(0);
}

std::string TStringStream::DataString() const {
    return std::string(FData.begin(), FData.end());
}

std::string TStringStream::ReadString(std::int64_t Count) {
    // Kept at 0 or more because clamp needs its upper bound not to be below the lower one. With 5
    // bytes left, a Count of 8 gives 5 and a negative one gives an empty string.
    const std::int64_t left = std::max<std::int64_t>(0, Size() - Position());
    std::string result(static_cast<std::size_t>(std::clamp<std::int64_t>(Count, 0, left)), '\0');
    result.resize(static_cast<std::size_t>(Read(result.data(), static_cast<std::int64_t>(result.size()))));
    return result;
}

void TStringStream::WriteString(const std::string& AString) {
    WriteBuffer(AString.data(), static_cast<std::int64_t>(AString.size()));
}
