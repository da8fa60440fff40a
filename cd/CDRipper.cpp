/*
 * Rips one audio track to a WAV file through the paranoia reader of libcdio. RipCDTrack gets the
 * track's frame range from the table of contents, opens the drive and publishes a TRipContext
 * through CurrentRip, where the library's callbacks find it. The library asks for frames counted
 * from the track's start; ReadAudioFrames shifts them to disc addresses and reads them from the
 * drive. Each corrected frame goes to TWavTarget, whose file gets its final name only in Commit.
 * The context must be in place before frames are read and must outlive the reader.
 */
#include "cd/CDRipper.h"

#include "cd/CDDevice.h"
#include "platform/rtl/FileUtils.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cd_ripper_detail {

// A data track of a second session starts this many frames after the last audio track's end.
constexpr std::int32_t SessionGapFrames = 11400;
// How often a frame that cannot be read is tried again before the rip fails.
constexpr int MaxRetries = 5;

// Reads audio frames of one drive: READ CD through the pass-through, or the control call once the
// pass-through has been refused.
class TDriveAudioReader {
public:
    explicit TDriveAudioReader(std::unique_ptr<ICDDevice> Device) : FDevice(std::move(Device)) {}

    // Only a refused permission switches to the control call, and the same request is then
    // repeated there. The switch lasts for the life of this object, so later reads don't try the
    // pass-through again. Other errors go straight back to the caller, since they concern the disc
    // or drive and not the road to it.
    TCDStatus Read(std::int32_t Lba, int Frames, std::uint8_t* Buffer) {
        if (!FUseIoctl) {
            // Address and length are big-endian: address 70000 is 0x00011170 and goes out as 00 01
            // 11 70. The length is counted in frames and has three bytes.
            const std::uint8_t cdb[12] = {scsi::ReadCd,
                                          0x04, // expected sector type: CD-DA
                                          std::uint8_t(Lba >> 24),
                                          std::uint8_t(Lba >> 16),
                                          std::uint8_t(Lba >> 8),
                                          std::uint8_t(Lba),
                                          std::uint8_t(Frames >> 16),
                                          std::uint8_t(Frames >> 8),
                                          std::uint8_t(Frames),
                                          0x10, // user data only
                                          0,
                                          0};
            const TCDStatus status = FDevice->PassThrough(cdb, sizeof cdb, Buffer, Frames * AudioFrameBytes,
                                                          scsi::ReadCdTimeoutMs);
            if (status != TCDStatus::PermissionDenied) return status;
            FUseIoctl = true;
        }
        return FDevice->IoctlReadAudio(Lba, Frames, Buffer);
    }

private:
    std::unique_ptr<ICDDevice> FDevice;
    bool FUseIoctl = false;
};

// What the reader's callbacks work on: one rip on this thread at a time.
struct TRipContext {
    TDriveAudioReader* Reader = nullptr;
    std::int32_t FirstLba = 0;
    std::int32_t FrameCount = 0;
    TCDStatus LastError = TCDStatus::Ok;
    bool Skipped = false;   // the reader gave up on a frame
    bool Abandoned = false; // the disc or the drive went away: no use retrying
    // Kept between calls so that repeated seeks can reuse its memory.
    std::vector<std::uint8_t> Scratch;
};
// The library's callbacks take no argument for user data, so they reach their rip through this
// pointer. Being per thread, it lets rips on different threads run without mixing their state.
thread_local TRipContext* CurrentRip = nullptr;

// Stands in for the drive's own read function and keeps its contract: the result is the number of
// frames delivered, possibly fewer than asked, or -1 on failure.
long ReadAudioFrames(cdrom_drive_t*, void* Buffer, lsn_t Begin, long Frames) {
    TRipContext& rip = *CurrentRip;
    if (rip.Abandoned) return -1;
    if (Begin < 0 || Begin >= rip.FrameCount) return -1;
    // The reader may ask past the end of the track. With 1000 frames, a request for 27 at frame
    // 990 is cut to 10, and one at frame 1000 has already failed above, so the next track is never
    // read.
    Frames = std::min<long>(Frames, rip.FrameCount - Begin);
    std::uint8_t* target = static_cast<std::uint8_t*>(Buffer);
    if (target == nullptr) { // the reader only wants the drive to seek there
        rip.Scratch.resize(static_cast<std::size_t>(Frames) * AudioFrameBytes);
        target = rip.Scratch.data();
    }
    const TCDStatus status = rip.Reader->Read(rip.FirstLba + Begin, static_cast<int>(Frames), target);
    if (status == TCDStatus::Ok) return Frames;
    rip.LastError = status;
    // From here on each request fails at once, which spares the user a series of timeouts on a
    // drive that has nothing to read.
    if (status == TCDStatus::NoMedium || status == TCDStatus::NoDevice) rip.Abandoned = true;
    return -1;
}

// The library reports a skip when it gives up on verifying a stretch and passes on what it has.
// The flag lets RipCDTrack reject that frame although samples were returned.
void ReaderCallback(long, paranoia_cb_mode_t Mode) {
    if (Mode == PARANOIA_CB_SKIP) CurrentRip->Skipped = true;
}

// The error-correcting reader works on a disc it opens itself. It is given a stand-in: a cue sheet of
// one audio track of the right length over an empty (sparse) image, and its frame reads are sent to
// the real drive instead.
class TReaderDisc {
public:
    // Each early return leaves FParanoia null, which is how the caller learns of a failure. The
    // destructor then releases whatever had been set up by that point.
    TReaderDisc(const std::string& Folder, std::int32_t Frames) {
        FCue = Folder + "/track.cue";
        FBin = Folder + "/track.bin";
        if (std::FILE* bin = std::fopen(FBin.c_str(), "wb")) {
            std::fclose(bin);
            // Extending the file by truncation gives it the track's length without writing data.
            // The library derives the track's length from the image size, so it must match the
            // frame count.
            if (::truncate(FBin.c_str(), static_cast<off_t>(Frames) * AudioFrameBytes) != 0) return;
        } else {
            return;
        }
        const std::string cue = "FILE \"track.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
        if (!WriteFileAtomically(FCue, cue)) return;
        cdio_loglevel_default = CDIO_LOG_ERROR;
        FCdio = cdio_open_cue(FCue.c_str());
        if (FCdio == nullptr) return;
        FDrive = cdio_cddap_identify_cdio(FCdio, CDDA_MESSAGE_FORGETIT, nullptr);
        if (FDrive == nullptr || cdio_cddap_open(FDrive) != 0) return;
        // Set before the paranoia reader exists, so the frames it fetches come from
        // ReadAudioFrames and not from the empty image.
        FDrive->read_audio = ReadAudioFrames;
        FParanoia = cdio_paranoia_init(FDrive);
        if (FParanoia == nullptr) return;
        // The full mode includes the never-skip bit, and the exclusive-or clears it. With that bit
        // left on, the reader would keep trying a bad frame and the retry limit would not end the
        // attempt.
        cdio_paranoia_modeset(FParanoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    }
    // Released in the reverse order of creation, since each object uses the one before it. The
    // drive is closed without freeing the CdIo_t, which is destroyed separately here; the other
    // closing call would free it twice.
    ~TReaderDisc() {
        if (FParanoia != nullptr) cdio_paranoia_free(FParanoia);
        if (FDrive != nullptr) cdio_cddap_close_no_free_cdio(FDrive);
        if (FCdio != nullptr) cdio_destroy(FCdio);
        DeleteFile(FCue);
        DeleteFile(FBin);
    }
    TReaderDisc(const TReaderDisc&) = delete;
    TReaderDisc& operator=(const TReaderDisc&) = delete;

    cdrom_paranoia_t* Paranoia() const { return FParanoia; }

private:
    std::string FCue, FBin;
    CdIo_t* FCdio = nullptr;
    cdrom_drive_t* FDrive = nullptr;
    cdrom_paranoia_t* FParanoia = nullptr;
};

// A 16-bit stereo 44100 Hz WAV file of a known number of frames, written under a temporary name and
// renamed into place once complete.
class TWavTarget {
public:
    // The frame count is known beforehand, so the header is written with its final sizes and never
    // patched. Exactly that many frames must follow, or the header would be wrong.
    TWavTarget(const std::string& Path, std::int32_t Frames) : FPath(Path), FPart(Path + ".part") {
        FFile = std::fopen(FPart.c_str(), "wb");
        if (FFile == nullptr) return;
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(Frames) * AudioFrameBytes;
        std::uint8_t header[44];
        std::memcpy(header, "RIFF", 4);
        // The RIFF size leaves out the first 8 bytes of the file. One second is 75 frames or
        // 176400 bytes of samples, so this field holds 176436 and the file has 176444 bytes.
        Put32(header + 4, 36 + dataBytes);
        std::memcpy(header + 8, "WAVEfmt ", 8);
        Put32(header + 16, 16);
        Put16(header + 20, 1); // PCM
        Put16(header + 22, 2);
        Put32(header + 24, 44100);
        Put32(header + 28, 44100 * 4);
        Put16(header + 32, 4);
        Put16(header + 34, 16);
        std::memcpy(header + 36, "data", 4);
        Put32(header + 40, dataBytes);
        FOk = std::fwrite(header, 1, sizeof header, FFile) == sizeof header;
    }
    ~TWavTarget() {
        if (FFile != nullptr) std::fclose(FFile);
        // A rip that fails or is left early removes its partial file, and a file already at the
        // final path stays untouched.
        if (!FCommitted) DeleteFile(FPart);
    }
    TWavTarget(const TWavTarget&) = delete;
    TWavTarget& operator=(const TWavTarget&) = delete;

    bool Ok() const { return FFile != nullptr && FOk; }
    // After one failed write the later frames are ignored, and Commit reports the failure.
    void Write(const void* Frame) {
        if (Ok()) FOk = std::fwrite(Frame, 1, AudioFrameBytes, FFile) == AudioFrameBytes;
    }
    bool Commit() {
        if (!Ok()) return false;
        // The data is forced to disk before the rename, so that a crash can't leave the final name
        // on an incomplete file.
        const bool flushed = std::fflush(FFile) == 0 && ::fsync(::fileno(FFile)) == 0;
        const bool closed = std::fclose(FFile) == 0;
        // Cleared whether or not closing succeeded, because the stream may not be closed again by
        // the destructor.
        FFile = nullptr;
        FCommitted = flushed && closed && std::rename(FPart.c_str(), FPath.c_str()) == 0;
        return FCommitted;
    }

private:
    static void Put16(std::uint8_t* At, std::uint32_t V) {
        At[0] = std::uint8_t(V);
        At[1] = std::uint8_t(V >> 8);
    }
    // WAV fields are little-endian: 44100 is 0xAC44 and is stored as 44 AC 00 00.
    static void Put32(std::uint8_t* At, std::uint32_t V) {
        Put16(At, V);
        Put16(At + 2, V >> 16);
    }

    std::string FPath, FPart;
    std::FILE* FFile = nullptr;
    bool FOk = false;
    bool FCommitted = false;
};

std::string ReadErrorText(TCDStatus Status) {
    switch (Status) {
    case TCDStatus::NoMedium:
        return "The disc was removed while the track was being read.";
    case TCDStatus::PermissionDenied:
        return "You have no permission to read audio from this drive.";
    case TCDStatus::TimedOut:
        return "The drive did not answer in time while the track was being read.";
    case TCDStatus::NoDevice:
        return "The drive is no longer available.";
    default:
        return "The track could not be read: I/O error.";
    }
}

TCDRipOutcome Fail(TCDRipResult Result, std::string Message) {
    return {Result, std::move(Message)};
}

} // namespace cd_ripper_detail

// A track runs up to the start of the next one, or to the lead-out if it is the last. An index out
// of range or times that leave no frames give an empty range, which callers recognise by a frame
// count of 0.
TCDFrameRange TrackFrames(const TCDTOC& TOC, int TrackIndex) {
    using namespace cd_ripper_detail;
    if (TrackIndex < 0 || TrackIndex >= TOC.TrackCount || TrackIndex >= MaxCDTracks) return {};
    const TCDTrack& track = TOC.Tracks[static_cast<std::size_t>(TrackIndex)];
    const std::int32_t first = MsfToLba(track.Min, track.Sec, track.Frame);
    std::int32_t end;
    if (TrackIndex + 1 < TOC.TrackCount) {
        const TCDTrack& next = TOC.Tracks[static_cast<std::size_t>(TrackIndex + 1)];
        end = MsfToLba(next.Min, next.Sec, next.Frame);
        // With audio starting at 200000 and a data track at 250000, the end moves back to 238600
        // and leaves 38600 frames. When the gap would swallow the whole track, the end stays where
        // it was.
        if (!next.IsAudio && end - SessionGapFrames > first) end -= SessionGapFrames;
    } else {
        end = MsfToLba(TOC.LeadOut.Min, TOC.LeadOut.Sec, TOC.LeadOut.Frame);
    }
    if (first < 0 || end <= first) return {};
    return {first, end - first};
}

TCDRipOutcome RipCDTrack(const std::string& DevicePath, const TCDTOC& TOC, int TrackIndex,
                         const std::string& WavPath, const std::string& ScratchFolder,
                         const std::function<void(int Percent)>& Progress) {
    using namespace cd_ripper_detail;
    const TCDFrameRange range = TrackFrames(TOC, TrackIndex);
    // The empty range is tested first, because it also covers a bad index and so guards the array
    // access after it.
    if (range.FrameCount == 0 || !TOC.Tracks[static_cast<std::size_t>(TrackIndex)].IsAudio)
        return Fail(TCDRipResult::NotAudio, "The selected track is not an audio track.");
    TCDStatus status;
    std::unique_ptr<ICDDevice> device = CDDeviceSystem().Open(DevicePath, status);
    if (!device)
        return Fail(status == TCDStatus::PermissionDenied ? TCDRipResult::ReadError : TCDRipResult::NoDevice,
                    status == TCDStatus::PermissionDenied ? ReadErrorText(status)
                                                          : "The drive " + DevicePath + " cannot be opened.");
    // Only a definite answer that no disc is present stops the rip. A drive that cannot tell is
    // tried anyway.
    if (device->MediumStatus() == TCDStatus::NoMedium)
        return Fail(TCDRipResult::NoMedium, "There is no disc in the drive.");

    TDriveAudioReader reader(std::move(device));
    TRipContext rip;
    rip.Reader = &reader;
    rip.FirstLba = range.FirstLba;
    rip.FrameCount = range.FrameCount;
    TRipContext* const outer = std::exchange(CurrentRip, &rip);
    // Declared before the WAV target and the reader disc, so it is destroyed after them, and
    // CurrentRip still points to this rip while the library is being shut down. It also covers
    // every early return.
    struct TRestore {
        TRipContext* Outer;
        ~TRestore() { CurrentRip = Outer; }
    } restore{outer};

    // Never the root folder in its place.
    if (ScratchFolder.empty())
        return Fail(TCDRipResult::WriteError, "The temporary folder cannot be written.");
    TWavTarget wav(WavPath, range.FrameCount);
    if (!wav.Ok()) return Fail(TCDRipResult::WriteError, "The file " + WavPath + " cannot be written.");
    TReaderDisc disc(ScratchFolder, range.FrameCount);
    if (disc.Paranoia() == nullptr)
        return Fail(TCDRipResult::ReadError, "The error-correcting reader could not be started.");

    cdio_paranoia_seek(disc.Paranoia(), 0, SEEK_SET);
    int shown = -1;
    for (std::int32_t frame = 0; frame < range.FrameCount; ++frame) {
        // Returns one corrected frame in a buffer that the library owns and may reuse, so it is
        // written out before the next read.
        const std::int16_t* samples = cdio_paranoia_read_limited(disc.Paranoia(), ReaderCallback, MaxRetries);
        if (samples == nullptr || rip.Skipped || rip.Abandoned)
            return Fail(TCDRipResult::ReadError, ReadErrorText(rip.LastError));
        wav.Write(samples);
        // With 300 frames, the first gives 0 and the third gives 1. Since shown starts at -1, that
        // 0 is reported too, and later calls come only when the number changes. The 100 is
        // reported before Commit, so it doesn't yet mean that the file is in place.
        const int percent = static_cast<int>(std::int64_t(frame + 1) * 100 / range.FrameCount);
        if (percent != shown && Progress) Progress(percent);
        shown = percent;
    }
    if (!wav.Commit()) return Fail(TCDRipResult::WriteError, "The file " + WavPath + " cannot be written.");
    return {};
}
