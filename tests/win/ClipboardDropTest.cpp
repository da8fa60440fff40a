/*
 * Puts data on the clipboard under several formats and reads it back, as another window, as a host
 * program and as a late reader, then drops files on a window and follows the message to its
 * receiver. Direct writes need OpenClipboard first and EmptyClipboard next, while SetClipboardText
 * is called without either. Host traffic passes through three callbacks that the test supplies,
 * and a source object produces its bytes only when read. The fixture's rec counts messages and
 * lets a test watch one window's traffic.
 */
#include "WinTestSupport.h"

#include "platform/win/Clipboard.h"
#include "platform/win/DroppedFiles.h"

using namespace win_test;

namespace {

class ClipboardDropTest : public WinTest {};

TEST_F(ClipboardDropTest, TextAndAPrivateFormatRoundTrip) {
    HWND a = MakeTop(0, 0, 100, 100, WS_POPUP);
    HWND b = MakeTop(0, 0, 100, 100, WS_POPUP);
    // Registering a name twice gives the same id, and ids from 0xC000 up keep registered formats
    // apart from predefined ones such as CF_TEXT.
    const UINT samples = RegisterClipboardFormat("OLVA Samples");
    EXPECT_EQ(RegisterClipboardFormat("OLVA Samples"), samples);
    EXPECT_GE(samples, 0xC000u);
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_FALSE(OpenClipboard(b));                                // one opener at a time
    EXPECT_FALSE(olva::win::SetClipboardBytes(CF_TEXT, {'x', 0})); // not emptied by this opener
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_TRUE(olva::win::SetClipboardBytes(samples, {1, 2, 3}));
    // The text is UTF-8 with a closing zero: 0xC3 0xA9 is U+00E9. Read as CF_UNICODETEXT it
    // becomes 16-bit units, low byte first, so these four bytes turn into the six checked below.
    EXPECT_TRUE(olva::win::SetClipboardBytes(CF_TEXT, {'h', 0xC3, 0xA9, 0}));
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), a);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(olva::win::GetClipboardText(), std::optional<std::string>("h\xC3\xA9"));
    ASSERT_TRUE(OpenClipboard(b));
    auto wide = olva::win::GetClipboardBytes(CF_UNICODETEXT);
    ASSERT_TRUE(wide);
    EXPECT_EQ(*wide, (std::vector<BYTE>{'h', 0, 0xE9, 0, 0, 0}));
    EXPECT_EQ(olva::win::GetClipboardBytes(samples),
              std::optional<std::vector<BYTE>>(std::vector<BYTE>{1, 2, 3}));
    // Enumeration starts from 0 and goes on from the format last returned: first the two formats
    // in the order they were put, then the one derived from the text.
    EXPECT_EQ(EnumClipboardFormats(0), samples);
    EXPECT_EQ(EnumClipboardFormats(samples), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), CF_UNICODETEXT);
    rec.Clear();
    EmptyClipboard(); // the old owner hears it lost the clipboard
    EXPECT_EQ(rec.Count(a, WM_DESTROYCLIPBOARD), 1);
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(samples));
}

TEST_F(ClipboardDropTest, HostClipboardTextGoesBothWays) {
    // The callbacks capture host by reference, so assigning it later changes what is offered and
    // fetched without connecting again; when it is empty, no format is offered and the fetch
    // fails.
    std::string host = "from host";
    std::vector<UINT> published;
    olva::win::ClipboardHost connection;
    connection.publish = [&](const std::vector<UINT>& Formats) { published = Formats; };
    connection.offered = [&] { return host.empty() ? std::vector<UINT>{} : std::vector<UINT>{CF_TEXT}; };
    connection.fetch = [&](UINT Format, const olva::win::TClipboardSink& Sink) {
        return Format == CF_TEXT && !host.empty() &&
               Sink(reinterpret_cast<const BYTE*>(host.data()), host.size());
    };
    olva::win::SetClipboardHost(connection);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(olva::win::GetClipboardText(), std::optional<std::string>("from host"));
    EXPECT_FALSE(olva::win::ClipboardHeldByThisProgram());
    ASSERT_TRUE(olva::win::SetClipboardText(nullptr, "ours"));
    EXPECT_EQ(published, std::vector<UINT>{CF_TEXT});
    EXPECT_TRUE(olva::win::ClipboardHeldByThisProgram());
    // What the host offers the desktop is the text put there, read as the host reads it.
    std::shared_ptr<olva::win::IClipboardSource> offered = olva::win::OwnClipboardSource(CF_TEXT);
    ASSERT_TRUE(offered);
    // Read returns how many bytes it delivered, so the string is cut to that; the expected length
    // of 5 counts the zero that ends the text.
    std::string text(std::size_t(offered->Size()), '\0');
    text.resize(offered->Read(0, reinterpret_cast<BYTE*>(text.data()), text.size()));
    EXPECT_EQ(text, std::string("ours", 5));
    EXPECT_EQ(olva::win::GetClipboardText(), std::optional<std::string>("ours"));
    // Another program copies: its text is what a paste reads, and the program's own is gone.
    const DWORD before = GetClipboardSequenceNumber();
    host = "another program's";
    olva::win::ClipboardChangedElsewhere();
    EXPECT_NE(GetClipboardSequenceNumber(), before);
    EXPECT_FALSE(olva::win::OwnClipboardSource(CF_TEXT));
    EXPECT_EQ(olva::win::GetClipboardText(), std::optional<std::string>("another program's"));
    // It ends and takes its text along: nothing is left to paste.
    host.clear();
    olva::win::ClipboardChangedElsewhere();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(olva::win::GetClipboardText(), std::nullopt);
    // The callbacks refer to locals of this test, so an empty connection replaces them before
    // those locals are gone.
    olva::win::SetClipboardHost({});
}

// Data made when asked for: a reader gets it piece by piece, and a host gets what was put even after the
// clipboard changed.
TEST_F(ClipboardDropTest, ASourcesBytesAreReadInPiecesAndOutliveTheClipboardsNextChange) {
    // Stores nothing: the byte at offset o is o % 251. No power of two is a multiple of 251, so a
    // piece taken from an offset wrong by one would show other values.
    struct TCounting : olva::win::IClipboardSource {
        std::uint64_t Size() override { return 300000; }
        std::size_t Read(std::uint64_t Offset, BYTE* Buffer, std::size_t Count) override {
            // Offset is capped at the size before the subtraction, which is unsigned and would
            // wrap. A read of 100 bytes at 299990 gives 10, and one at 300000 or beyond gives 0.
            const std::size_t n =
                std::size_t(std::min<std::uint64_t>(Count, Size() - std::min(Size(), Offset)));
            for (std::size_t i = 0; i < n; ++i)
                Buffer[i] = BYTE((Offset + i) % 251);
            return n;
        }
    };
    const UINT sound = RegisterClipboardFormat("application/x-test-sound");
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(olva::win::SetClipboardSource(sound, std::make_shared<TCounting>()));
    CloseClipboard();
    // This shared reference keeps the source alive once the clipboard has been given other data.
    std::shared_ptr<olva::win::IClipboardSource> kept = olva::win::OwnClipboardSource(sound);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(OpenClipboard(nullptr));
    std::vector<BYTE> read;
    int pieces = 0;
    EXPECT_TRUE(olva::win::ReadClipboardData(sound, [&](const BYTE* Data, std::size_t Count) {
        ++pieces;
        read.insert(read.end(), Data, Data + Count);
        return true;
    }));
    CloseClipboard();
    EXPECT_GT(pieces, 1);
    ASSERT_EQ(read.size(), 300000u);
    for (std::size_t i = 0; i < read.size(); i += 997)
        EXPECT_EQ(read[i], BYTE(i % 251)) << i;
    ASSERT_TRUE(olva::win::SetClipboardText(nullptr, "next"));
    EXPECT_FALSE(IsClipboardFormatAvailable(sound));
    BYTE byte = 0;
    EXPECT_EQ(kept->Read(1000, &byte, 1), 1u);
    EXPECT_EQ(byte, BYTE(1000 % 251));
}

TEST_F(ClipboardDropTest, DroppedFilesReachTheAcceptingAncestor) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND child = MakeChild(top, 10, 10, 100, 100);
    // This point lies 20, 20 inside the client area of top, where the child covers 10 to 110, so
    // the drop lands on the child.
    POINT onChild{kFrame + 20, kFrame + kCaption + 20};
    EXPECT_FALSE(olva::win::InjectDropFiles(onChild, {"/tmp/a.wav"}));
    DragAcceptFiles(top, TRUE);
    ASSERT_TRUE(olva::win::InjectDropFiles(onChild, {"/tmp/a.wav", "/tmp/b c.mp3"}));
    HDROP drop = nullptr;
    // Installed after the drop was injected, the handler still sees it, because WM_DROPFILES waits
    // in the queue until Pump.
    rec.handlers[top] = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DROPFILES) drop = reinterpret_cast<HDROP>(w);
        return std::nullopt;
    };
    Pump();
    ASSERT_TRUE(drop);
    EXPECT_EQ(rec.Count(child, WM_DROPFILES), 0);
    // Index 0xFFFFFFFF asks for the number of files, and a null buffer for a name's length without
    // its terminator.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 12u);
    char name[8];
    EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), 7u); // cut to the buffer, terminated
    EXPECT_STREQ(name, "/tmp/b ");
    POINT p;
    EXPECT_TRUE(DragQueryPoint(drop, &p));
    EXPECT_EQ(p, (POINT{20, 20}));
    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

} // namespace
