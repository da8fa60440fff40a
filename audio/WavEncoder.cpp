// RIFF WAVE writer: 8-bit unsigned, 16- and 24-bit signed integer or 32-bit float samples, with the
// tags in a LIST INFO chunk before the data: readers take a data chunk of size 0 for one a streaming
// writer left open and read on to the end of the file, so nothing may follow an empty one. Integer
// samples use the reader's scale, 2^(bits-1) to full scale, so an untouched file saves back bit for bit;
// +1.0 and beyond clip to the largest value. Float samples keep levels beyond full scale, which they can
// hold. Samples go straight to the file, so that after a write the disk had no room for, the whole
// frames that reached it can still make a complete file (a recording keeps what was recorded).
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/WavSamples.h"
#include "audio/effects/ParallelFor.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace wav_encoder_detail {

class TWavEncoder final : public TAudioEncoder {
public:
    TWavEncoder(const TEncoderTarget& target, int rate, int channels, int bits, const TAudioTags& tags)
        : FTarget(target), FChannels(channels), FBits(bits), FTags(tags) {
        FHandle = ::open(target.Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0) Fail();
        // Header with the sizes left open; Finish fills them in.
        bool isFloat = bits == 32;
        PutText("RIFF");
        Put32(0);
        PutText("WAVE");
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
        effects::ParallelFor(n, 1 << 17, [&](std::size_t from, std::size_t to) {
            Convert(in + from, FBytes.data() + from * std::size_t(FBits / 8), to - from);
        });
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

    // n samples to the file's sample format.
    void Convert(const float* in, std::uint8_t* out, std::size_t n) const {
        wav_samples::ToWavBytes(in, out, n, FBits);
    }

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
    // The header's sizes for a file of `end` bytes, written in their places: they take no new room.
    void FillInSizes(std::int64_t end) { PutSizes(FDataBytes, end); }
    // The sizes of a file of `end` bytes whose samples take `dataBytes`.
    void PutSizes(std::int64_t dataBytes, std::int64_t end) {
        if (end > 0xFFFFFFFFLL) ThrowWriteError(FTarget, "a WAV file cannot hold more than 4 GB");
        PutAt(4, std::uint32_t(end - 8));
        PutAt(FDataSizePos, std::uint32_t(dataBytes));
        const std::int64_t frameBytes = std::int64_t(FChannels) * (FBits / 8);
        if (FFactPos > 0) PutAt(FFactPos, std::uint32_t(dataBytes / frameBytes));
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
        const std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                   std::uint8_t(v >> 24)};
        if (::pwrite(FHandle, b, 4, off_t(at)) != 4) Fail();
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
    std::vector<std::uint8_t> FHeader; // until it is written
    std::int64_t FDataSizePos = 0, FFactPos = 0, FDataStart = 0;
    std::int64_t FDataBytes = 0;   // of samples that reached the file
    std::int64_t FWrittenBack = 0; // bytes of samples the system was asked to write out
    std::vector<std::uint8_t> FBytes;
};

} // namespace wav_encoder_detail

std::unique_ptr<TAudioEncoder> MakeWavEncoder(const TEncoderTarget& target, int sampleRate, int channels,
                                              int bits, const TAudioTags& tags) {
    return std::make_unique<wav_encoder_detail::TWavEncoder>(target, sampleRate, channels, bits, tags);
}
