// Streams held in memory: TMemoryStream (a growable block of bytes) and TStringStream (the same, seen
// as a string).
#pragma once

#include "platform/rtl/Stream.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

class TPageWarmer;

class TMemoryStream : public TStream {
public:
    TMemoryStream();
    ~TMemoryStream() override;

    std::int64_t Read(void* Buffer, std::int64_t Count) override;
    // Writing past the end extends the stream; a gap left by seeking beyond the end reads as zeros.
    std::int64_t Write(const void* Buffer, std::int64_t Count) override;
    // Raises EStreamError for a position before the start; positions past the end are allowed.
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }
    // New bytes are zeros; a position beyond the new end moves to the end.
    void SetSize(std::int64_t NewSize) override;

    // Room held for the content: writing up to Capacity() bytes moves nothing. Setting it only ever
    // adds room (the size stays), so a writer that knows how much follows saves the copies of growing.
    // Large room is made present a bounded stretch ahead of the end as the content grows into it.
    std::int64_t Capacity() const { return static_cast<std::int64_t>(FData.capacity()); }
    void SetCapacity(std::int64_t NewCapacity);
    // The bytes of the stream (Size() of them); valid until the next change of size.
    void* Memory() { return FData.data(); }
    const void* Memory() const { return FData.data(); }
    void Clear();

    // For a writer that fills the stream in place (a socket receiving straight into it) rather than
    // handing it a copy: with the position at the end, the stream grows by Count bytes of room, left
    // as they are, whose start is returned; FinishAppend then keeps the first Filled of them and moves
    // the position past them. Nothing else may change the stream in between.
    void* BeginAppend(std::int64_t Count);
    void FinishAppend(std::int64_t Filled);

    // Replaces the content with the whole of Stream (from its start) and rewinds.
    void LoadFromStream(TStream* Stream);
    void LoadFromFile(const std::string& FileName);
    // Writes the whole content (whatever the position).
    void SaveToStream(TStream* Stream);
    // Replaces the file only once the new one is completely written (EFCreateError otherwise).
    void SaveToFile(const std::string& FileName);

protected:
    // Bytes a resize adds are left as they are: room filled in place is not written twice, and every
    // road that must show zeros asks for them.
    struct TUnfilledAllocator : std::allocator<unsigned char> {
        template <class U> struct rebind { using other = TUnfilledAllocator; };
        template <class U> void construct(U* At) noexcept { ::new (static_cast<void*>(At)) U; }
        template <class U, class... A> void construct(U* At, A&&... Args) {
            ::new (static_cast<void*>(At)) U(std::forward<A>(Args)...);
        }
    };
    std::vector<unsigned char, TUnfilledAllocator> FData;

private:
    // Every growth of FData's block goes through here, so that the warmer leaves the old block first
    // (Clear and LoadFromStream stop it themselves).
    void Reserve(std::size_t Bytes);
    // Room for Needed bytes, at least doubling it, so appending a byte at a time stays linear.
    void Grow(std::int64_t Needed);
    void WarmRoom();
    void StopWarming();
    void NoteFilled();

    std::int64_t FPosition = 0;
    std::int64_t FAppendStart = -1;       // where the room of BeginAppend begins
    std::unique_ptr<TPageWarmer> FWarmer; // made for the first large room
};

class TStringStream : public TMemoryStream {
public:
    TStringStream() = default;
    explicit TStringStream(const std::string& AString);

    // The whole content as a string.
    std::string DataString() const;
    // Reads up to Count bytes from the position.
    std::string ReadString(std::int64_t Count);
    void WriteString(const std::string& AString);
};
