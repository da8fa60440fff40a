/*
 * Implements the program's clipboard and joins it to the desktop's through a host. One shared
 * State record holds the formats, and heldHere decides where reads go: to the program's own
 * sources while it is true or no host is connected, otherwise to the host. Writing needs the order
 * open, empty, put, close, and the close is what publishes the new formats. Text is stored only as
 * UTF-8 under CF_TEXT; CF_UNICODETEXT is derived from it whenever it is listed or read.
 */
#include "platform/win/Clipboard.h"

#include "platform/rtl/Utf8.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace olva::win {

namespace clipboard_detail {

// Bytes put on the clipboard as they are.
class TBytesSource : public IClipboardSource {
public:
    explicit TBytesSource(std::vector<BYTE> Bytes) : FBytes(std::move(Bytes)) {}
    std::uint64_t Size() override { return FBytes.size(); }
    std::size_t Read(std::uint64_t Offset, BYTE* Buffer, std::size_t Count) override {
        // Checked first, so that the subtraction below cannot wrap and the 64-bit offset fits
        // size_t.
        if (Offset >= FBytes.size()) return 0;
        const std::size_t n = std::min<std::size_t>(Count, FBytes.size() - std::size_t(Offset));
        std::memcpy(Buffer, FBytes.data() + Offset, n);
        return n;
    }

private:
    std::vector<BYTE> FBytes;
};

struct State {
    bool open = false;
    // The window given to OpenClipboard, possibly null; EmptyClipboard makes it the owner. It
    // keeps its value after the close, so it counts only while open is true.
    HWND opener = nullptr;
    // Cleared by each open and set by EmptyClipboard, so data can be put only by an opener that
    // has emptied the clipboard first.
    bool emptiedByOpener = false;
    // The contents were emptied or added to since the open; CloseClipboard publishes only then.
    bool changed = false;
    HWND owner = nullptr;
    // What the clipboard holds is this program's own: no host, or no other program took it since this
    // one last emptied it. Otherwise it holds what the host offers.
    bool heldHere = true;
    DWORD sequence = 1;
    // Shared, so a reader that has already taken a source can finish with it after the clipboard
    // is emptied or the format replaced.
    std::vector<std::pair<UINT, std::shared_ptr<IClipboardSource>>> formats; // in the order they were set
    std::map<std::string, UINT> registered;
    ClipboardHost host;
};
State& Clip() {
    static State s;
    return s;
}

bool HostConnected() {
    // The offered callback alone marks a host as connected. Such a host must supply fetch as well,
    // since reads call it directly; publish may be left out.
    return static_cast<bool>(Clip().host.offered);
}

bool HeldHere() {
    return Clip().heldHere || !HostConnected();
}

std::shared_ptr<IClipboardSource> Find(UINT format) {
    for (auto& [f, source] : Clip().formats)
        if (f == format) return source;
    return nullptr;
}

// The formats the clipboard holds now, in order, without the UTF-16 offer.
std::vector<UINT> HeldFormats() {
    std::vector<UINT> list;
    if (HeldHere()) {
        for (auto& [f, source] : Clip().formats)
            list.push_back(f);
    } else {
        list = Clip().host.offered();
    }
    return list;
}

bool Holds(UINT format) {
    // The UTF-16 form is not in the list of held formats, so it is there exactly when CF_TEXT is.
    if (format == CF_UNICODETEXT) format = CF_TEXT;
    const std::vector<UINT> held = HeldFormats();
    return std::find(held.begin(), held.end(), format) != held.end();
}

// Passes a source on in pieces of at most 64 KB: 150,000 bytes go as 65,536, 65,536 and 18,928
// when each read is filled.
bool ReadAll(IClipboardSource& Source, const TClipboardSink& Sink) {
    constexpr std::size_t Piece = 64 * 1024;
    std::vector<BYTE> buffer(Piece);
    const std::uint64_t size = Source.Size();
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t n =
            Source.Read(at, buffer.data(), std::size_t(std::min<std::uint64_t>(Piece, size - at)));
        // A read of 0 before the end is a failure; going on would ask for the same offset forever.
        if (n == 0 || !Sink(buffer.data(), n)) return false;
        at += n;
    }
    return true;
}

// A format's bytes wherever they are, whole.
std::optional<std::vector<BYTE>> Collect(UINT format) {
    std::vector<BYTE> bytes;
    const TClipboardSink sink = [&bytes](const BYTE* Data, std::size_t Count) {
        bytes.insert(bytes.end(), Data, Data + Count);
        return true;
    };
    if (HeldHere()) {
        std::shared_ptr<IClipboardSource> source = Find(format);
        if (!source || !ReadAll(*source, sink)) return std::nullopt;
    } else if (!Holds(format) || !Clip().host.fetch(format, sink)) {
        return std::nullopt;
    }
    // Text from another program comes without the terminating zero this program's text carries.
    if (format == CF_TEXT && (bytes.empty() || bytes.back() != 0)) bytes.push_back(0);
    return bytes;
}

// Gives little-endian UTF-16 as bytes with a terminating zero, from the text up to its first zero.
std::vector<BYTE> Utf16From(const std::vector<BYTE>& utf8) {
    std::string_view text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    if (auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
    std::vector<BYTE> out;
    auto put = [&](char16_t u) {
        out.push_back(BYTE(u & 0xFF));
        out.push_back(BYTE(u >> 8));
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = Utf8Next(text, pos);
        if (cp >= 0x10000) {
            // A code point beyond 16 bits becomes a surrogate pair: U+1F600 less 0x10000 is
            // 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
            cp -= 0x10000;
            put(char16_t(0xD800 + (cp >> 10)));
            put(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            put(char16_t(cp));
        }
    }
    put(0);
    return out;
}

bool Put(UINT format, std::shared_ptr<IClipboardSource> source) {
    auto& c = Clip();
    // Format 0 is refused because EnumClipboardFormats uses 0 for both its start and its end.
    if (!c.open || !c.emptiedByOpener || format == 0 || !source) return false;
    if (format == CF_UNICODETEXT) return false; // offered from CF_TEXT; put text as UTF-8
    bool replaced = false;
    // Setting a format again replaces its source in place, so it keeps its position in the
    // enumeration.
    for (auto& [f, existing] : c.formats)
        if (f == format) {
            existing = source;
            replaced = true;
        }
    if (!replaced) c.formats.emplace_back(format, std::move(source));
    c.changed = true;
    ++c.sequence;
    return true;
}

} // namespace clipboard_detail

bool SetClipboardBytes(UINT format, std::vector<BYTE> data) {
    return clipboard_detail::Put(format, std::make_shared<clipboard_detail::TBytesSource>(std::move(data)));
}

bool SetClipboardSource(UINT format, std::shared_ptr<IClipboardSource> source) {
    return clipboard_detail::Put(format, std::move(source));
}

std::optional<std::vector<BYTE>> GetClipboardBytes(UINT format) {
    if (!clipboard_detail::Clip().open) return std::nullopt;
    if (format == CF_UNICODETEXT) {
        std::optional<std::vector<BYTE>> text = clipboard_detail::Collect(CF_TEXT);
        if (!text) return std::nullopt;
        return clipboard_detail::Utf16From(*text);
    }
    return clipboard_detail::Collect(format);
}

bool ReadClipboardData(UINT format, const TClipboardSink& sink) {
    using namespace clipboard_detail;
    if (!Clip().open || !sink) return false;
    if (format == CF_UNICODETEXT) {
        // The conversion needs the whole text, so the UTF-16 form reaches the sink in a single
        // piece, however long it is.
        std::optional<std::vector<BYTE>> wide = GetClipboardBytes(format);
        return wide && sink(wide->data(), wide->size());
    }
    if (HeldHere()) {
        std::shared_ptr<IClipboardSource> source = Find(format);
        return source && ReadAll(*source, sink);
    }
    return Holds(format) && Clip().host.fetch(format, sink);
}

bool SetClipboardText(HWND owner, const std::string& utf8) {
    if (!OpenClipboard(owner)) return false;
    std::vector<BYTE> bytes(utf8.begin(), utf8.end());
    bytes.push_back(0);
    bool ok = EmptyClipboard() && SetClipboardBytes(CF_TEXT, std::move(bytes));
    // Closed even when a step failed, or every later OpenClipboard would be refused.
    CloseClipboard();
    return ok;
}

std::optional<std::string> GetClipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    auto bytes = GetClipboardBytes(CF_TEXT);
    CloseClipboard();
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // Cuts the terminator that the stored bytes carry, with whatever follows the first zero.
    if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    return text;
}

std::string ClipboardFormatName(UINT format) {
    for (auto& [name, f] : clipboard_detail::Clip().registered)
        if (f == format) return name;
    return {};
}

bool ClipboardHeldByThisProgram() {
    return clipboard_detail::HeldHere();
}

void SetClipboardHost(ClipboardHost host) {
    auto& c = clipboard_detail::Clip();
    // Read before host is moved from, after which its callbacks can no longer be tested.
    const bool connecting = static_cast<bool>(host.offered);
    c.host = std::move(host);
    // A desktop joined holds what its programs put there; what this program holds (nothing, at the
    // start) goes to it at the next change. Without one, the program's own clipboard is all there is.
    c.heldHere = !connecting;
    if (connecting) c.formats.clear();
    ++c.sequence;
}

void ClipboardChangedElsewhere() {
    auto& c = clipboard_detail::Clip();
    ++c.sequence;
    // The contents changed in either case, so the sequence number has gone up already; only data
    // held here has to be dropped and its owner told.
    if (!c.heldHere) return;
    c.heldHere = false;
    c.formats.clear();
    HWND previous = c.owner;
    // Cleared before the message is sent, because the owner's handler may use the clipboard itself
    // and must find the new state.
    c.owner = nullptr;
    if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
}

std::shared_ptr<IClipboardSource> OwnClipboardSource(UINT format) {
    if (!clipboard_detail::Clip().heldHere) return nullptr;
    return clipboard_detail::Find(format);
}

void ResetClipboard() {
    clipboard_detail::Clip() = clipboard_detail::State{};
}

} // namespace olva::win

using namespace olva::win;

BOOL OpenClipboard(HWND owner) {
    auto& c = clipboard_detail::Clip();
    if (owner && !IsWindow(owner)) return FALSE;
    if (c.open) return FALSE; // someone else has it open
    c.open = true;
    c.opener = owner;
    c.emptiedByOpener = false;
    c.changed = false;
    return TRUE;
}

BOOL CloseClipboard() {
    auto& c = clipboard_detail::Clip();
    if (!c.open) return FALSE;
    // Marked closed before publishing, so code run by the host can open the clipboard again. If
    // another program took over while it was open, heldHere is false and nothing is published.
    c.open = false;
    if (c.changed && c.heldHere && c.host.publish) {
        std::vector<UINT> formats;
        for (auto& [f, source] : c.formats)
            formats.push_back(f);
        auto publish = c.host.publish; // the host may run code that sets another host
        publish(formats);
    }
    c.changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& c = clipboard_detail::Clip();
    if (!c.open) return FALSE;
    // An owner is told of the loss only if its data is still here, so this is read before owner
    // and heldHere are overwritten.
    HWND previous = c.heldHere ? c.owner : nullptr;
    c.formats.clear();
    c.owner = c.opener;
    c.emptiedByOpener = true;
    c.changed = true;
    c.heldHere = true;
    ++c.sequence;
    if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    return TRUE;
}

HWND GetClipboardOwner() {
    if (!clipboard_detail::HeldHere()) return nullptr;
    HWND owner = clipboard_detail::Clip().owner;
    // The owner may have been destroyed since it emptied the clipboard; its data stays, but the
    // handle is not given out.
    return owner && IsWindow(owner) ? owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    auto& c = clipboard_detail::Clip();
    return c.open ? c.opener : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return clipboard_detail::Holds(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
    const std::vector<UINT> held = clipboard_detail::HeldFormats();
    int n = int(held.size());
    if (std::find(held.begin(), held.end(), CF_TEXT) != held.end()) ++n; // the UTF-16 offer
    return n;
}

// Zero starts the enumeration and zero ends it. The list is rebuilt at each call with
// CF_UNICODETEXT right after CF_TEXT, so held formats 1 and 15 come out as 1, 13, 15. A format no
// longer held ends it too.
UINT EnumClipboardFormats(UINT format) {
    auto& c = clipboard_detail::Clip();
    if (!c.open) return 0;
    std::vector<UINT> list;
    for (UINT f : clipboard_detail::HeldFormats()) {
        list.push_back(f);
        if (f == CF_TEXT) list.push_back(CF_UNICODETEXT);
    }
    if (format == 0) return list.empty() ? 0 : list.front();
    auto it = std::find(list.begin(), list.end(), format);
    return (it == list.end() || it + 1 == list.end()) ? 0 : *(it + 1);
}

UINT RegisterClipboardFormat(const char* name) {
    if (!name || !*name) return 0;
    auto& reg = clipboard_detail::Clip().registered;
    // A name already registered keeps its number, since emplace then changes nothing. New names
    // count up from 0xC100, so the third gets 0xC102.
    auto [it, added] = reg.emplace(name, UINT(0xC000 + 0x100 + reg.size()));
    return it->second;
}

int GetClipboardFormatName(UINT format, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    for (auto& [name, f] : clipboard_detail::Clip().registered)
        if (f == format) {
            // One byte is kept for the zero: with maxCount 5, "Rich Text" is stored as "Rich" and
            // 4 is returned.
            int n = std::min<int>(int(name.size()), maxCount - 1);
            std::memcpy(buffer, name.data(), std::size_t(n));
            buffer[n] = 0;
            return n;
        }
    return 0;
}

DWORD GetClipboardSequenceNumber() {
    return clipboard_detail::Clip().sequence;
}
