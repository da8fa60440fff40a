// A memory stream given large room: the content grows into it as ever, and the pages ahead of the
// content are made present a bounded stretch ahead of it, never the whole room.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemoryStream.h"

#include "PagePresence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using page_presence::Eventually;
using page_presence::FaultsDuring;
using page_presence::FaultsTellWarmth;
using page_presence::PresentBytes;

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;

std::vector<unsigned char> Pattern(std::int64_t Bytes, unsigned Seed) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(Bytes));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>((i * 131 + Seed) % 251);
    return bytes;
}

bool Holds(const TMemoryStream& Stream, std::int64_t At, const std::vector<unsigned char>& Bytes) {
    const auto* memory = static_cast<const unsigned char*>(Stream.Memory());
    return std::equal(Bytes.begin(), Bytes.end(), memory + At);
}

} // namespace

TEST(MemoryStreamRoom, RoomIsMadePresentAStretchAheadOfTheContentOnly) {
    if (!page_presence::SystemMakesPagesPresent())
        GTEST_SKIP() << "this system cannot make pages present ahead of use";
    TMemoryStream stream;
    stream.SetCapacity(256 * MiB);
    ASSERT_EQ(stream.Size(), 0);
    const auto first = Pattern(3 * MiB, 1);
    stream.WriteBuffer(first.data(), 3 * MiB);
    const void* block = stream.Memory();
    const auto room = [&] {
        return PresentBytes(stream.Memory(), static_cast<std::size_t>(stream.Capacity()));
    };
    // Present: the content and a stretch ahead of it, far short of the 256 MiB of room.
    ASSERT_TRUE(Eventually([&] { return room() >= static_cast<std::size_t>(3 * MiB + 8 * MiB); }));
    EXPECT_LE(room(), static_cast<std::size_t>(3 * MiB + 16 * MiB + 8192));

    // The writer finds the stretch present: 8 MiB written cold would take 2048 faults.
    const auto second = Pattern(8 * MiB, 2);
    const long faults = FaultsDuring([&] { stream.WriteBuffer(second.data(), 8 * MiB); });
    if (FaultsTellWarmth) {
        EXPECT_LT(faults, 64);
    }
    EXPECT_EQ(stream.Memory(), block); // the room was taken once
    EXPECT_EQ(stream.Size(), 11 * MiB);
    EXPECT_TRUE(Holds(stream, 0, first));
    EXPECT_TRUE(Holds(stream, 3 * MiB, second));
}

// Every change of the stream's block while its room is warmed keeps the content whole.
TEST(MemoryStreamRoom, ContentSurvivesGrowingShrinkingAndClearingWhileWarmed) {
    TMemoryStream stream;
    stream.SetCapacity(24 * MiB);
    const auto head = Pattern(5 * MiB, 3);
    stream.WriteBuffer(head.data(), 5 * MiB);
    // Past the room: a new block, warmed in turn, holding what was there.
    const auto tail = Pattern(40 * MiB, 4);
    stream.WriteBuffer(tail.data(), 40 * MiB);
    EXPECT_EQ(stream.Size(), 45 * MiB);
    EXPECT_TRUE(Holds(stream, 0, head));
    EXPECT_TRUE(Holds(stream, 5 * MiB, tail));
    // Grown by size alone: the new bytes read as zeros.
    stream.SetSize(130 * MiB);
    const auto* memory = static_cast<const unsigned char*>(stream.Memory());
    EXPECT_TRUE(std::all_of(memory + 45 * MiB, memory + 130 * MiB, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(Holds(stream, 5 * MiB, tail));
    // Written in the middle and past the end after a seek beyond it.
    stream.SetPosition(200 * MiB);
    stream.WriteBuffer("end", 3);
    EXPECT_EQ(stream.Size(), 200 * MiB + 3);
    memory = static_cast<const unsigned char*>(stream.Memory());
    EXPECT_TRUE(std::all_of(memory + 130 * MiB, memory + 200 * MiB, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(Holds(stream, 0, head));
    stream.SetSize(2 * MiB);
    EXPECT_EQ(stream.Position(), 2 * MiB);
    stream.SetCapacity(64 * MiB);
    EXPECT_TRUE(
        std::equal(head.begin(), head.begin() + 2 * MiB, static_cast<const unsigned char*>(stream.Memory())));
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Capacity(), 0);
    // Loaded from another stream while room was warmed: the content is the other stream's.
    stream.SetCapacity(32 * MiB);
    TMemoryStream other;
    other.WriteBuffer(tail.data(), 12 * MiB);
    stream.LoadFromStream(&other);
    EXPECT_EQ(stream.Size(), 12 * MiB);
    EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 12 * MiB,
                           static_cast<const unsigned char*>(stream.Memory())));
}

// Room filled in place: only what was filled stays, the position follows it, and every road that
// shows new bytes as zeros still does so over room that was filled and given back.
TEST(MemoryStreamRoom, RoomFilledInPlaceKeepsWhatWasFilled) {
    TStringStream stream("head");
    stream.SetPosition(4);
    auto* room = static_cast<char*>(stream.BeginAppend(16));
    EXPECT_EQ(stream.Size(), 20);
    std::memset(room, 'X', 16);
    std::memcpy(room, "body", 4);
    stream.FinishAppend(4);
    EXPECT_EQ(stream.DataString(), "headbody");
    EXPECT_EQ(stream.Position(), 8);
    // The 12 bytes given back held X: growing over them shows zeros.
    stream.SetSize(14);
    EXPECT_EQ(stream.DataString(), std::string("headbody\0\0\0\0\0\0", 14));
    stream.SetPosition(14);
    stream.BeginAppend(8);
    std::memset(static_cast<char*>(stream.Memory()) + 14, 'Y', 8);
    stream.FinishAppend(0);
    EXPECT_EQ(stream.Size(), 14);
    stream.SetPosition(18);
    stream.WriteString("!");
    EXPECT_EQ(stream.DataString(), std::string("headbody\0\0\0\0\0\0\0\0\0\0!", 19));
    // Room is given only at the end, and what is kept is what it had.
    stream.SetPosition(3);
    EXPECT_THROW(stream.BeginAppend(4), EStreamError);
    stream.SetPosition(stream.Size());
    stream.BeginAppend(2);
    EXPECT_THROW(stream.FinishAppend(3), EStreamError);
}
