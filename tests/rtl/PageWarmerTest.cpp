// Fresh memory made present ahead of a writer: never more than the stretch past what is filled, the
// writer then finds its pages there, and no byte changes.
#include "platform/rtl/PageWarmer.h"

#include "PagePresence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mman.h>

using page_presence::Eventually;
using page_presence::FaultsDuring;
using page_presence::FaultsTellWarmth;
using page_presence::PresentBytes;

namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;

// A range of fresh memory, none of it present yet.
class TFreshRange {
public:
    explicit TFreshRange(std::size_t Bytes) : FBytes(Bytes) {
        FBegin = static_cast<char*>(
            mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (FBegin == MAP_FAILED) FBegin = nullptr;
        // Small pages only, so that what is present is counted in the pages the warmer works in.
        if (FBegin) madvise(FBegin, Bytes, MADV_NOHUGEPAGE);
    }
    ~TFreshRange() {
        if (FBegin) munmap(FBegin, FBytes);
    }
    char* Begin() const { return FBegin; }

private:
    char* FBegin;
    std::size_t FBytes;
};

} // namespace

TEST(PageWarmer, KeepsPagesPresentAStretchAheadOfTheWriterAndNoFurther) {
    constexpr std::size_t length = 64 * MiB, ahead = 4 * MiB;
    TFreshRange range(length);
    ASSERT_NE(range.Begin(), nullptr);
    char* begin = range.Begin();
    if (!page_presence::SystemMakesPagesPresent())
        GTEST_SKIP() << "this system cannot make pages present ahead of use";
    // However long a busy machine keeps the writer from its next step, the warmer waits for it.
    TPageWarmer warmer(std::chrono::hours(1));
    warmer.Start(begin, length, ahead);
    ASSERT_TRUE(Eventually([&] { return PresentBytes(begin, length) >= ahead; }));
    warmer.Stop(); // the thread is still now: what it made present stays as it is
    EXPECT_EQ(PresentBytes(begin, length), ahead);

    // The writer fills 10 MiB (faulting in what lay past the stretch itself); the stretch follows it.
    warmer.Start(begin, length, ahead);
    std::memset(begin, 0x5A, 10 * MiB);
    warmer.Advance(begin + 10 * MiB);
    ASSERT_TRUE(Eventually([&] { return PresentBytes(begin, length) >= 14 * MiB; }));
    warmer.Stop();
    EXPECT_EQ(PresentBytes(begin, length), 14 * MiB);
    // Made present, not written: what the writer put there is as it left it, the rest reads as zeros.
    for (std::size_t at = 0; at < 14 * MiB; at += 4096)
        ASSERT_EQ(begin[at], at < 10 * MiB ? 0x5A : 0) << at;
}

TEST(PageWarmer, TheWriterFindsItsPagesPresentAndItsBytesKept) {
    constexpr std::size_t length = 32 * MiB;
    TFreshRange range(length);
    ASSERT_NE(range.Begin(), nullptr);
    char* begin = range.Begin();
    // The writer's first bytes share a page with the range, which starts after them.
    std::memcpy(begin, "written before", 15);
    if (!page_presence::SystemMakesPagesPresent())
        GTEST_SKIP() << "this system cannot make pages present ahead of use";
    TPageWarmer warmer;
    warmer.Start(begin + 15, length - 15, length);
    // The writer's own first page was there already; the warmer brings in the rest.
    ASSERT_TRUE(Eventually([&] { return PresentBytes(begin, length) == length; }));
    EXPECT_STREQ(begin, "written before");
    const long faults = FaultsDuring([&] { std::memset(begin + 15, 0x33, length - 15); });
    // 32 MiB written cold would be 8192 faults of 4 KiB pages.
    if (FaultsTellWarmth) {
        EXPECT_LT(faults, 64);
    }
    warmer.Advance(begin + length);
    warmer.Stop();
}
