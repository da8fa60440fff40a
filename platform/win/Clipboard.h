// The clipboard: one per session, opened by one window at a time. Data are byte blocks per format, or
// sources that make a format's bytes when they are asked for (a long sound need never be held whole);
// text is kept as UTF-8 (CF_TEXT, the code page being UTF-8) and offered as UTF-16 (CF_UNICODETEXT) too.
//
// A presenter connects the desktop's clipboard as the host: what this program puts on the clipboard is
// offered to every program of the desktop, and once another program takes the clipboard, what it offers
// is what this program reads.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
constexpr UINT WM_CLIPBOARDUPDATE = 0x031D;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
UINT RegisterClipboardFormat(const char* name);
int GetClipboardFormatName(UINT format, char* buffer, int maxCount);
// Changes with every change of the clipboard's contents, by this program or another.
DWORD GetClipboardSequenceNumber();

namespace olva::win {

// A format's bytes made on demand, piece by piece.
class IClipboardSource {
public:
    virtual ~IClipboardSource() = default;
    // All its bytes.
    virtual std::uint64_t Size() = 0;
    // Copies up to Count bytes from Offset to Buffer: the bytes copied, 0 past the end or when they
    // cannot be made.
    virtual std::size_t Read(std::uint64_t Offset, BYTE* Buffer, std::size_t Count) = 0;
};

// Receives a format's bytes piece by piece; false stops the reading.
using TClipboardSink = std::function<bool(const BYTE* Data, std::size_t Count)>;

// The clipboard must be open (and, to put data, emptied by this opener): false otherwise.
bool SetClipboardBytes(UINT format, std::vector<BYTE> data);
bool SetClipboardSource(UINT format, std::shared_ptr<IClipboardSource> source);
std::optional<std::vector<BYTE>> GetClipboardBytes(UINT format);
// A format's bytes into Sink as they come (from another program, as its transfer arrives); the
// clipboard must be open. False when the clipboard does not hold the format, its transfer failed or
// Sink stopped it.
bool ReadClipboardData(UINT format, const TClipboardSink& sink);
// Text helpers that open and close the clipboard themselves; the owner may be null.
bool SetClipboardText(HWND owner, const std::string& utf8);
std::optional<std::string> GetClipboardText();
// The name a format was registered with; empty for the standard formats.
std::string ClipboardFormatName(UINT format);
// Whether what the clipboard holds was put there by this program (no other program has taken it since).
bool ClipboardHeldByThisProgram();

// The desktop's clipboard, as a presenter connects it.
struct ClipboardHost {
    // This program took the clipboard with these formats (none: it emptied it); the host offers them to
    // the desktop and reads them with OwnClipboardSource when another program asks.
    std::function<void(const std::vector<UINT>& formats)> publish;
    // The formats another program offers now; none when no other program holds the clipboard.
    std::function<std::vector<UINT>()> offered;
    // Another program's data of a format, into Sink as it arrives; false when it could not be had.
    std::function<bool(UINT format, const TClipboardSink& sink)> fetch;
};
void SetClipboardHost(ClipboardHost host);
// The host's news: another program took the desktop's clipboard, or the one that held it let it go.
// What this program had put there is no longer on it.
void ClipboardChangedElsewhere();
// For the host: the data of a format this program put on the clipboard, held for as long as the caller
// needs it (a later change of the clipboard does not change it); null when it holds no such format.
std::shared_ptr<IClipboardSource> OwnClipboardSource(UINT format);

} // namespace olva::win
