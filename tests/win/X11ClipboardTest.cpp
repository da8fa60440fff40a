// The desktop's clipboard on an X server, between this program and another client of the server (the
// ctest olva_win_xvfb runs these under xvfb-run): text both ways in the desktop's encodings, data too long
// for one transfer in increments both ways, an owner slow to answer, and a read that ends, rather than waits
// on, when the owner quits in the middle of it. Skipped without an X server.
#include "WinTestSupport.h"

#include "platform/win/Clipboard.h"
#include "platform/win/X11Clipboard.h"
#include "tests/win/XServerProbe.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace win_test;

namespace {

class X11ClipboardTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server";
        Clipboard = std::make_unique<olva::win::TX11Clipboard>();
        if (!Clipboard->Ready()) GTEST_SKIP() << "no X server";
        olva::win::SetClipboardHost(Clipboard->Host());
    }
    void TearDown() override {
        olva::win::SetClipboardHost({});
        Clipboard.reset();
        WinTest::TearDown();
    }
    // Answers the server's requests, as the program's loop does, until Done holds (true) or 20 s passed.
    bool Serve(const std::function<bool()>& Done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            Clipboard->Service();
            if (Done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static std::string Pattern(std::size_t Size) {
        std::string data(Size, '\0');
        for (std::size_t i = 0; i < Size; ++i)
            data[i] = char((i * 7 + i / 4093) % 251);
        return data;
    }
    // What the program reads of a format, whole; nothing when the read failed.
    static std::optional<std::string> ReadFormat(UINT Format) {
        if (!OpenClipboard(nullptr)) return std::nullopt;
        std::string read;
        const bool ok = olva::win::ReadClipboardData(Format, [&](const BYTE* Data, std::size_t Count) {
            read.append(reinterpret_cast<const char*>(Data), Count);
            return true;
        });
        CloseClipboard();
        if (!ok) return std::nullopt;
        return read;
    }
    std::unique_ptr<olva::win::TX11Clipboard> Clipboard;
};

TEST_F(X11ClipboardTest, TextCopiedInAnotherProgramPastesHereAndTextCopiedHerePastesThere) {
    x_probe::TClipboardPeer other;
    const std::string accented = "Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x80\x94 caf\xC3\xA9";
    ASSERT_TRUE(other.Offer("UTF8_STRING", accented));
    EXPECT_TRUE(Serve([] { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }));
    EXPECT_FALSE(olva::win::ClipboardHeldByThisProgram());
    EXPECT_EQ(olva::win::GetClipboardText(), std::optional<std::string>(accented));

    // Ours: the other client reads it as UTF-8, and in the older Latin-1 encoding where it fits.
    ASSERT_TRUE(olva::win::SetClipboardText(nullptr, "Caf\xC3\xA9 au lait"));
    EXPECT_TRUE(Serve([&] { return olva::win::ClipboardHeldByThisProgram(); }));
    const struct {
        const char* Target;
        std::string Expected;
    } reads[] = {{"UTF8_STRING", "Caf\xC3\xA9 au lait"},
                 {"text/plain;charset=utf-8", "Caf\xC3\xA9 au lait"},
                 {"STRING", "Caf\xE9 au lait"}};
    for (const auto& read : reads) {
        SCOPED_TRACE(read.Target);
        other.StartReading(read.Target);
        ASSERT_TRUE(Serve([&] { return other.ReadDone(); }));
        EXPECT_EQ(other.ReadResult(), std::optional<std::string>(read.Expected));
    }
}

TEST_F(X11ClipboardTest, ALongCopyInAnotherProgramArrivesWholeInIncrements) {
    x_probe::TClipboardPeer other;
    const std::string data = Pattern(3 * 1024 * 1024 + 17);
    ASSERT_TRUE(other.Offer("application/x-test-long", data, 100000));
    const UINT format = RegisterClipboardFormat("application/x-test-long");
    ASSERT_TRUE(Serve([&] { return IsClipboardFormatAvailable(format) != FALSE; }));
    const std::optional<std::string> read = ReadFormat(format);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), data.size());
    EXPECT_TRUE(*read == data);
}

TEST_F(X11ClipboardTest, ALongCopyHereArrivesWholeInAnotherProgramInIncrements) {
    const UINT format = RegisterClipboardFormat("application/x-test-long");
    const std::string data = Pattern(5 * 1024 * 1024 + 3);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(olva::win::SetClipboardBytes(format, std::vector<BYTE>(data.begin(), data.end())));
    CloseClipboard();
    x_probe::TClipboardPeer other;
    other.StartReading("application/x-test-long");
    ASSERT_TRUE(Serve([&] { return other.ReadDone(); }));
    ASSERT_TRUE(other.ReadResult().has_value());
    EXPECT_GT(other.PiecesRead(), 1) << "it came in one piece";
    EXPECT_EQ(other.ReadResult()->size(), data.size());
    EXPECT_TRUE(*other.ReadResult() == data);
}

// A program busy right after its copy answers later than this program waits for an answer: its copy is
// still offered here once it answers, without a copy of its own again.
TEST_F(X11ClipboardTest, ACopyInAProgramThatAnswersLateIsOfferedOnceItAnswers) {
    x_probe::TClipboardPeer other;
    other.AnswerLate(std::chrono::seconds(3));
    ASSERT_TRUE(other.Offer("application/x-test-late", "late but whole"));
    const UINT format = RegisterClipboardFormat("application/x-test-late");
    EXPECT_TRUE(Serve([&] { return IsClipboardFormatAvailable(format) != FALSE; }))
        << "the copy of a program that answered late is never offered";
    EXPECT_EQ(ReadFormat(format), std::optional<std::string>("late but whole"));
}

// The other program quits after a few increments: the read fails soon, with what came thrown away, and
// once it is gone nothing is offered any more.
TEST_F(X11ClipboardTest, AnOwnerThatQuitsDuringALongPasteFailsThePasteInsteadOfHangingIt) {
    x_probe::TClipboardPeer other;
    ASSERT_TRUE(other.Offer("application/x-test-long", Pattern(2 * 1024 * 1024), 65536, 3));
    const UINT format = RegisterClipboardFormat("application/x-test-long");
    ASSERT_TRUE(Serve([&] { return IsClipboardFormatAvailable(format) != FALSE; }));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadFormat(format).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_TRUE(Serve([&] { return IsClipboardFormatAvailable(format) == FALSE; }))
        << "the owner that quit is still taken to offer its data";
}

} // namespace
