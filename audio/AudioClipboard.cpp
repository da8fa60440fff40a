#include "audio/AudioClipboard.h"

#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/ClipWaveSource.h"
#include "platform/win/Clipboard.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>

namespace audio_clipboard {

namespace {

// The names a sound goes by on the clipboard: ours first (exact samples), then the desktop's for WAV.
constexpr const char* OwnSoundName = "application/x-olva-sound";
constexpr const char* WaveNames[] = {"audio/x-wav", "audio/wav"};

struct TSlot {
    std::optional<TAudioClip> Own;
    DWORD OwnSequence = 0; // the clipboard's sequence number once the clip was on it; 0 when never
    // Another program's sound as last read, while the clipboard still holds it.
    std::optional<TAudioClip> Other;
    DWORD OtherSequence = 0;
};

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

TSlot& Slot() {
    static TSlot slot;
    return slot;
}

// The clipboard for the length of a scope.
class TOpenClipboard {
public:
    TOpenClipboard() : FOpen(OpenClipboard(nullptr) != FALSE) {}
    ~TOpenClipboard() {
        if (FOpen) CloseClipboard();
    }
    bool Open() const { return FOpen; }

private:
    bool FOpen;
};

// A file of the temporary folder the received sound is written to, gone with this object.
class TReceivedFile {
public:
    TReceivedFile() {
        FPath = DefaultTempDirectory() + "/olva-clipboard-XXXXXX.wav";
        FFd = ::mkstemps(FPath.data(), 4);
        if (FFd < 0) FPath.clear();
    }
    ~TReceivedFile() {
        if (FFd >= 0) ::close(FFd);
        if (!FPath.empty()) ::unlink(FPath.c_str());
    }
    TReceivedFile(const TReceivedFile&) = delete;
    TReceivedFile& operator=(const TReceivedFile&) = delete;
    bool Ready() const { return FFd >= 0; }
    const std::string& Path() const { return FPath; }
    bool Write(const BYTE* Data, std::size_t Count) {
        while (Count > 0) {
            const ssize_t n = ::write(FFd, Data, Count);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            Data += n;
            Count -= std::size_t(n);
        }
        return true;
    }
    bool Close() {
        const bool ok = ::close(FFd) == 0;
        FFd = -1;
        return ok;
    }

private:
    std::string FPath;
    int FFd = -1;
};

bool HoldsOwn(const TSlot& Slot) {
    return Slot.Own && Slot.OwnSequence != 0 && Slot.OwnSequence == GetClipboardSequenceNumber() &&
           olva::win::ClipboardHeldByThisProgram();
}

// The format another program's sound is offered in, best first; 0 for none.
UINT OtherSoundFormat() {
    if (olva::win::ClipboardHeldByThisProgram()) return 0;
    if (const UINT own = RegisterClipboardFormat(OwnSoundName); IsClipboardFormatAvailable(own)) return own;
    for (const char* name : WaveNames)
        if (const UINT format = RegisterClipboardFormat(name); IsClipboardFormatAvailable(format))
            return format;
    return 0;
}

// Reads another program's sound from the clipboard, through a file of the temporary folder.
std::optional<TAudioClip> ReadOtherSound() {
    TOpenClipboard clipboard;
    const UINT format = clipboard.Open() ? OtherSoundFormat() : 0;
    if (format == 0) return std::nullopt;
    TReceivedFile file;
    if (!file.Ready())
        throw EAudioError("The sound on the clipboard cannot be read: no file can be made in " +
                          DefaultTempDirectory() + ".");
    bool written = true;
    const bool received = olva::win::ReadClipboardData(format, [&](const BYTE* Data, std::size_t Count) {
        written = file.Write(Data, Count);
        return written;
    });
    if (!written || !file.Close())
        throw EAudioError("The sound on the clipboard cannot be read: the disk holding " +
                          DefaultTempDirectory() + " is full.");
    if (!received)
        throw EAudioError("The sound on the clipboard cannot be read: the program that put it there did not "
                          "hand it over whole (it may have ended).");
    TLoadOptions options;
    TLoadedAudio loaded = LoadAudioFile(file.Path(), options);
    return TAudioClip{std::move(loaded.Samples), loaded.SampleRate};
}

} // namespace

void Set(TAudioClip clip) {
    std::lock_guard lock(Lock());
    TSlot& slot = Slot();
    slot.Own = std::move(clip);
    slot.OwnSequence = 0;
    // On the desktop's clipboard as well; a clipboard another window holds open keeps the clip here only.
    TOpenClipboard clipboard;
    if (!clipboard.Open() || !EmptyClipboard()) return;
    if (auto exact = MakeClipWaveSource(*slot.Own, TClipWaveSamples::Float32))
        olva::win::SetClipboardSource(RegisterClipboardFormat(OwnSoundName), exact);
    if (auto wave = MakeClipWaveSource(*slot.Own, TClipWaveSamples::Pcm16))
        for (const char* name : WaveNames)
            olva::win::SetClipboardSource(RegisterClipboardFormat(name), wave);
    slot.OwnSequence = GetClipboardSequenceNumber();
}

std::optional<TAudioClip> Get() {
    std::lock_guard lock(Lock());
    TSlot& slot = Slot();
    if (HoldsOwn(slot)) return slot.Own;
    // The process's clip when the clipboard was never connected to it (it could not be opened).
    if (slot.Own && slot.OwnSequence == 0) return slot.Own;
    const DWORD sequence = GetClipboardSequenceNumber();
    if (slot.Other && slot.OtherSequence == sequence) return slot.Other;
    slot.Other = ReadOtherSound();
    slot.OtherSequence = sequence;
    return slot.Other;
}

void Clear() {
    std::lock_guard lock(Lock());
    Slot() = TSlot{};
}

bool HoldsOwnClip() {
    std::lock_guard lock(Lock());
    const TSlot& slot = Slot();
    return HoldsOwn(slot) || (slot.Own && slot.OwnSequence == 0);
}

bool OffersOtherSound() {
    std::lock_guard lock(Lock());
    return !HoldsOwn(Slot()) && OtherSoundFormat() != 0;
}

} // namespace audio_clipboard
