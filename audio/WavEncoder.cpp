// RIFF WAVE writer: 8-bit unsigned, 16- and 24-bit signed integer or 32-bit float samples, with the
// tags in a LIST INFO chunk before the data: readers take a data chunk of size 0 for one a streaming
// writer left open and read on to the end of the file, so nothing may follow an empty one. Integer
// samples use the reader's scale, 2^(bits-1) to full scale, so an untouched file saves back bit for bit;
// +1.0 and beyond clip to the largest value. Float samples keep levels beyond full scale, which they can
// hold. Samples go straight to the file, so that after a write the disk had no room for, the whole
// frames that reached it can still make a complete file (a recording keeps what was recorded).
//
// A RIFF file's sizes are 32-bit: past 4 GB the file takes the 64-bit form, RF64, whose sizes stand in a
// "ds64" chunk right after the form's head, the 32-bit fields all ones. A file that may grow that far
// (its length unknown, or near the limit) holds room for that chunk from the start as a "JUNK" chunk,
// which every reader passes over, so that the header switches in place: a file that stays smaller is
// plain RIFF, and one whose length is known to stay well within the limit is exactly as it always was.
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/WavSamples.h"
#include "audio/WaveDataExtent.h"
#include "audio/effects/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace wav_encoder_detail {

// The body of a "ds64" chunk without a table: the RIFF size, the data size and the frame count, each 64-bit,
// and the table's length.
constexpr std::uint32_t Ds64Bytes = 28;
// What a 32-bit size field of an RF64 file holds: the size stands in the "ds64" chunk.
constexpr std::uint32_t SizeInDs64 = 0xFFFFFFFF;

class TWavEncoder final : public TAudioEncoder {
public:
    TWavEncoder(const TEncoderTarget& target, int rate, int channels, int bits, const TAudioTags& tags,
                std::int64_t expectedFrames)
        : FTarget(target), FChannels(channels), FBits(bits), FTags(tags), FLimit(RiffSizeLimit()) {
        FHandle = ::open(target.Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0) Fail();
        // Header with the sizes left open; Finish fills them in.
        bool isFloat = bits == 32;
        PutText("RIFF");
        Put32(0);
        PutText("WAVE");
        if (MayPassLimit(expectedFrames)) {
            PutText("JUNK");
            Put32(Ds64Bytes);
            FDs64Pos = std::int64_t(FHeader.size());
            FHeader.resize(FHeader.size() + Ds64Bytes);
        }
        PutText("fmt ");
        Put32(isFloat ? 18 : 16);
        Put16(isFloat ? 3 : 1);
        Put16(channels);
        Put32(rate);
        Put32(rate * channels * (bits / 8));
        Put16(channels * (bits / 8));
        Put16(bits);
        if (isFloat) Put16(0);
        if (isFloat) { // non-PCM data carries a fact chunk with the frame count
            PutText("fact");
            Put32(4);
            FFactPos = std::int64_t(FHeader.size());
            Put32(0);
        }
        WriteInfo();
        PutText("data");
        FDataSizePos = std::int64_t(FHeader.size());
        Put32(0);
        FDataStart = std::int64_t(FHeader.size());
        if (!WriteAll(FHeader.data(), FHeader.size())) Fail();
    }
    ~TWavEncoder() override {
        if (FHandle >= 0) ::close(FHandle);
    }

    void Write(const float* in, std::int64_t frames) override {
        const std::size_t n = std::size_t(frames * FChannels);
        FBytes.resize(n * std::size_t(FBits / 8));
        // Long runs are converted on all cores, each piece on its own.
        std::atomic<bool> inexact{false};
        effects::ParallelFor(n, 1 << 17, [&](std::size_t from, std::size_t to) {
            if (!Convert(in + from, FBytes.data() + from * std::size_t(FBits / 8), to - from))
                inexact.store(true, std::memory_order_relaxed);
        });
        if (inexact) FExact = false;
        std::size_t written = 0;
        const bool whole = WriteAll(FBytes.data(), FBytes.size(), &written);
        const int error = errno;
        FDataBytes += std::int64_t(written); // a part that went before the disk filled counts too
        if (!whole) {
            errno = error;
            Fail();
        }
        StartWriteBack();
    }

    // n samples to the file's sample format; whether each reads back as it was.
    bool Convert(const float* in, std::uint8_t* out, std::size_t n) const {
        return wav_samples::ToWavBytes(in, out, n, FBits);
    }

    bool ReadsBackAsWritten() const override { return FExact; }

    void Finish() override {
        if (FDataBytes & 1) {
            const std::uint8_t pad = 0;
            if (!WriteAll(&pad, 1)) Fail();
        }
        FillInSizes(FDataStart + FDataBytes + (FDataBytes & 1));
        Close();
    }

    void UpdateHeader() override {
        const std::int64_t frameBytes = std::int64_t(FChannels) * (FBits / 8);
        const std::int64_t whole = FDataBytes - FDataBytes % frameBytes;
        PutSizes(whole, FDataStart + whole);
    }

    void FinishWhatWasWritten() override {
        // Whole frames only, and an even count of bytes, so that no pad byte needs room the disk has
        // not got: a frame of an odd size is dropped for it.
        const std::int64_t frameBytes = std::int64_t(FChannels) * (FBits / 8);
        FDataBytes -= FDataBytes % frameBytes;
        if (FDataBytes & 1) FDataBytes -= frameBytes;
        const std::int64_t end = FDataStart + FDataBytes;
        if (::ftruncate(FHandle, end) != 0) Fail();
        FillInSizes(end);
        Close();
    }

private:
    // Whether a file of this many frames (negative: not known) may come near the RIFF limit: the room
    // for the 64-bit sizes is then kept from the start. The header, the pad byte and a sample-rate
    // conversion's rounding stay far inside the margin.
    bool MayPassLimit(std::int64_t frames) const {
        if (frames < 0) return true;
        const std::int64_t frameBytes = std::int64_t(FChannels) * (FBits / 8);
        return frames > (FLimit - FLimit / 64) / frameBytes;
    }
    // The header's sizes for a file of `end` bytes, written in their places: they take no new room.
    void FillInSizes(std::int64_t end) { PutSizes(FDataBytes, end); }
    // The sizes of a file of `end` bytes whose samples take `dataBytes`.
    void PutSizes(std::int64_t dataBytes, std::int64_t end) {
        const std::int64_t frameBytes = std::int64_t(FChannels) * (FBits / 8);
        const std::int64_t frames = dataBytes / frameBytes;
        if (!FWide && end > FLimit) {
            if (FDs64Pos == 0) ThrowWriteError(FTarget, "a WAV file cannot hold more than 4 GB");
            SwitchToWide(dataBytes, end);
            return;
        }
        if (FWide) {
            // One write of 24 bytes within the file's first page: a process killed at any moment leaves
            // the sizes of one update or of the next, never a mix.
            std::uint8_t sizes[24];
            PutLe64(sizes, std::uint64_t(end - 8));
            PutLe64(sizes + 8, std::uint64_t(dataBytes));
            PutLe64(sizes + 16, std::uint64_t(frames));
            PutBytesAt(FDs64Pos, sizes, sizeof sizes);
            return;
        }
        PutAt(4, std::uint32_t(end - 8));
        PutAt(FDataSizePos, std::uint32_t(dataBytes));
        if (FFactPos > 0) PutAt(FFactPos, std::uint32_t(frames));
    }
    // The RIFF header becomes an RF64 one: the reserved chunk takes the 64-bit sizes and its name, the
    // form and the 32-bit sizes say to look there. The whole header goes in one write from the file's
    // start, so that a process killed while it is written leaves either form whole, each of which reads
    // exactly up to its sizes (a header longer than a page, of very long tags, may be cut between its
    // pages: the data chunk's own size then still says as much as the old header did).
    void SwitchToWide(std::int64_t dataBytes, std::int64_t end) {
        std::vector<std::uint8_t> header = FHeader;
        std::memcpy(header.data(), "RF64", 4);
        PutLe32(header.data() + 4, SizeInDs64);
        std::memcpy(header.data() + FDs64Pos - 8, "ds64", 4);
        const std::int64_t frameBytes = std::int64_t(FChannels) * (FBits / 8);
        PutLe64(header.data() + FDs64Pos, std::uint64_t(end - 8));
        PutLe64(header.data() + FDs64Pos + 8, std::uint64_t(dataBytes));
        PutLe64(header.data() + FDs64Pos + 16, std::uint64_t(dataBytes / frameBytes));
        if (FFactPos > 0) PutLe32(header.data() + FFactPos, SizeInDs64);
        PutLe32(header.data() + FDataSizePos, SizeInDs64);
        PutBytesAt(0, header.data(), header.size());
        FWide = true;
    }
    static void PutLe32(std::uint8_t* at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            at[i] = std::uint8_t(v >> (8 * i));
    }
    static void PutLe64(std::uint8_t* at, std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            at[i] = std::uint8_t(v >> (8 * i));
    }
    void Close() {
        const int handle = FHandle;
        FHandle = -1;
        if (::close(handle) != 0) Fail();
    }
    // The save ends by waiting until the file is on the disk. Asking the system to start writing each
    // few megabytes as they come lets the disk work while the rest is converted, so that wait is short.
    void StartWriteBack() {
        constexpr std::int64_t stride = 8 << 20;
        if (FDataBytes - FWrittenBack < stride) return;
        const std::int64_t upTo = FDataBytes / stride * stride;
        sync_file_range(FHandle, FDataStart + FWrittenBack, upTo - FWrittenBack, SYNC_FILE_RANGE_WRITE);
        FWrittenBack = upTo;
    }
    [[noreturn]] void Fail() const { ThrowWriteError(FTarget, errno); }
    // Writes all `size` bytes at the end of the file; false (with errno) when the system took fewer.
    bool WriteAll(const void* data, std::size_t size, std::size_t* written = nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::size_t done = 0;
        bool whole = true;
        while (done < size) {
            const ssize_t n = ::write(FHandle, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = ENOSPC;
                whole = false;
                break;
            }
            done += std::size_t(n);
        }
        if (written) *written = done;
        return whole;
    }
    void PutAt(std::int64_t at, std::uint32_t v) {
        std::uint8_t b[4];
        PutLe32(b, v);
        PutBytesAt(at, b, 4);
    }
    void PutBytesAt(std::int64_t at, const std::uint8_t* bytes, std::size_t size) {
        if (::pwrite(FHandle, bytes, size, off_t(at)) != ssize_t(size)) Fail();
    }
    void PutText(const char* four) { FHeader.insert(FHeader.end(), four, four + 4); }
    void Put16(int v) {
        FHeader.push_back(std::uint8_t(v & 0xFF));
        FHeader.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    void Put32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            FHeader.push_back(std::uint8_t(v >> shift));
    }
    void WriteInfo() {
        std::vector<std::pair<const char*, std::string>> items = {
            {"INAM", FTags.Title}, {"IART", FTags.Artist},  {"IPRD", FTags.Album},
            {"ICRD", FTags.Year},  {"ICMT", FTags.Comment}, {"IGNR", audio_genres::Name(FTags.Genre)}};
        std::uint32_t size = 4;
        for (auto& [id, text] : items)
            if (!text.empty()) size += 8 + std::uint32_t((text.size() + 2) & ~std::size_t(1));
        if (size == 4) return;
        PutText("LIST");
        Put32(size);
        PutText("INFO");
        for (auto& [id, text] : items) {
            if (text.empty()) continue;
            PutText(id);
            Put32(std::uint32_t(text.size() + 1));
            std::string padded = text + '\0';
            if (padded.size() & 1) padded += '\0';
            FHeader.insert(FHeader.end(), padded.begin(), padded.end());
        }
    }

    TEncoderTarget FTarget;
    int FChannels, FBits;
    TAudioTags FTags;
    int FHandle = -1;
    std::vector<std::uint8_t> FHeader; // as first written: the switch to RF64 rewrites it whole
    std::int64_t FDataSizePos = 0, FFactPos = 0, FDataStart = 0;
    std::int64_t FLimit;           // the largest RIFF file
    std::int64_t FDs64Pos = 0;     // the body of the chunk kept for the 64-bit sizes; 0 when none was kept
    bool FWide = false;            // the header is RF64's
    std::int64_t FDataBytes = 0;   // of samples that reached the file
    std::int64_t FWrittenBack = 0; // bytes of samples the system was asked to write out
    std::vector<std::uint8_t> FBytes;
    bool FExact = true; // every sample so far reads back as it was given
};

} // namespace wav_encoder_detail

std::unique_ptr<TAudioEncoder> MakeWavEncoder(const TEncoderTarget& target, int sampleRate, int channels,
                                              int bits, const TAudioTags& tags, std::int64_t expectedFrames) {
    return std::make_unique<wav_encoder_detail::TWavEncoder>(target, sampleRate, channels, bits, tags,
                                                             expectedFrames);
}
