#include "audio/ChunkedDecode.h"

#include "audio/AudioError.h"
#include "audio/EndCutCheck.h"
#include "audio/FrameConverter.h"
#include "audio/GranuleLength.h"
#include "audio/MpegReservoir.h"
#include "audio/ProgressPace.h"
#include "audio/effects/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace chunked_detail {

// Packets a stretch's decoder sees before the stretch, or -1 where stretches cannot be decoded apart.
// Frames of plain samples, FLAC and ALAC stand alone. MPEG audio frames lean on a number of frames before
// them that only the frames tell (MpegReservoir.h): kMpegWarmUp stands for that. A Vorbis packet overlaps the
// one before it, whose own first output the decoder drops. A WMA frame overlaps the one before and may
// begin in the packet before; but at low bit rates WMA fills the high bands with noise from a generator
// whose state goes back to the start of the stream, so only the rates that code without noise are split.
// None of these codecs holds output back except at the end of the stream.
// The WMA decoder leaves out noise filling from a bit rate per sample of about 0.61 (stereo counting 1.6
// times) at 44.1 kHz and above, and of about 1.16 at 22.05 kHz; these limits have a margin.
constexpr int kMpegWarmUp = -2;

bool WmaCodesWithoutNoise(const AVCodecParameters& codec) {
    const int channels = codec.ch_layout.nb_channels;
    if (codec.bit_rate <= 0 || codec.sample_rate <= 0 || channels <= 0) return false;
    double perSample = double(codec.bit_rate) / (double(channels) * codec.sample_rate);
    if (channels == 2) perSample *= 1.6;
    if (codec.sample_rate >= 44100) return perSample >= 0.65;
    if (codec.sample_rate >= 22050) return perSample >= 1.25;
    return false;
}

int WarmUpPackets(const AVCodecParameters& codec) {
    switch (codec.codec_id) {
    case AV_CODEC_ID_FLAC:
    case AV_CODEC_ID_ALAC:
        return 0;
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_MP2:
        return kMpegWarmUp;
    case AV_CODEC_ID_VORBIS:
        return 2;
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
        return WmaCodesWithoutNoise(codec) ? 4 : -1;
    default:
        break;
    }
    // Plain samples (the PCM family, which comes first among the audio codecs) stand alone.
    return codec.codec_id >= AV_CODEC_ID_FIRST_AUDIO && codec.codec_id < AV_CODEC_ID_ADPCM_IMA_QT ? 0 : -1;
}

struct TPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using TPacket = std::unique_ptr<AVPacket, TPacketFree>;

// A packet of a stretch. Its bytes are in the stretch's one buffer: a buffer a packet, taken on the
// reading thread and given back on a decoding one, cost a tenth of the processor time of a whole MP3's
// decode in the memory allocator (its locks and its heap shrinking and growing again). A packet with
// side data (the decoder's skip and end cuts) is kept whole, for what only a packet carries.
struct TChunkPacket {
    std::size_t Offset = 0;
    int Size = 0;
    std::int64_t Pts = AV_NOPTS_VALUE, Dts = AV_NOPTS_VALUE, Duration = 0;
    int Flags = 0;
    TPacket Whole;
};

struct TChunk {
    std::size_t Index = 0;
    std::vector<TChunkPacket> Packets; // the warm-up packets first
    std::vector<std::uint8_t> Bytes;   // the packets' data, one after another
    std::size_t WarmUp = 0;            // how many of them there are
    bool Last = false;

    // Takes the packet's data (a copy; `packet` is left as it was).
    void Add(const AVPacket& packet) {
        TChunkPacket& added = Packets.emplace_back();
        if (packet.side_data_elems > 0) {
            added.Whole.reset(av_packet_clone(&packet));
            if (!added.Whole) throw std::bad_alloc();
            return;
        }
        added.Offset = Bytes.size();
        added.Size = packet.size;
        added.Pts = packet.pts;
        added.Dts = packet.dts;
        added.Duration = packet.duration;
        added.Flags = packet.flags;
        Bytes.insert(Bytes.end(), packet.data, packet.data + packet.size);
    }
    void Add(const TChunk& from, const TChunkPacket& packet) {
        if (packet.Whole) {
            Add(*packet.Whole);
            return;
        }
        TChunkPacket& added = Packets.emplace_back();
        added = {Bytes.size(), packet.Size, packet.Pts, packet.Dts, packet.Duration, packet.Flags, nullptr};
        Bytes.insert(Bytes.end(), from.Bytes.begin() + std::ptrdiff_t(packet.Offset),
                     from.Bytes.begin() + std::ptrdiff_t(packet.Offset) + packet.Size);
    }
    // The bytes of packet `i`.
    const std::uint8_t* Data(std::size_t i) const {
        const TChunkPacket& packet = Packets[i];
        return packet.Whole ? packet.Whole->data : Bytes.data() + packet.Offset;
    }
    int Size(std::size_t i) const {
        const TChunkPacket& packet = Packets[i];
        return packet.Whole ? packet.Whole->size : packet.Size;
    }
    // Points `into` at packet `i`: at the stretch's own bytes, which the decoder copies as it takes them.
    const AVPacket* Refer(std::size_t i, AVPacket& into) const {
        const TChunkPacket& packet = Packets[i];
        if (packet.Whole) return packet.Whole.get();
        // An empty packet still has data to point at: one without is the end of the stream to a decoder.
        static std::uint8_t nothing[AV_INPUT_BUFFER_PADDING_SIZE] = {};
        into.data = packet.Size > 0 ? const_cast<std::uint8_t*>(Bytes.data() + packet.Offset) : nothing;
        into.size = packet.Size;
        into.pts = packet.Pts;
        into.dts = packet.Dts;
        into.duration = packet.Duration;
        into.flags = packet.Flags;
        return &into;
    }
};

// One decoder, reused from stretch to stretch of a thread.
class TChunkDecoder {
public:
    TChunkDecoder(const TChunkSource& source, const AVCodecParameters& params)
        : FPath(source.Path), FRate(params.sample_rate) {
        FCodec = avcodec_alloc_context3(source.Codec);
        FFrame = av_frame_alloc();
        FPacket = av_packet_alloc();
        if (!FCodec || !FFrame || !FPacket) throw std::bad_alloc();
        if (avcodec_parameters_to_context(FCodec, &params) < 0 ||
            avcodec_open2(FCodec, source.Codec, nullptr) < 0)
            throw EAudioError("Cannot open \"" + FPath + "\": the decoder cannot start");
        FConverter = std::make_unique<TFrameConverter>(*FCodec, source.OutChannels, FPath.c_str());
    }
    ~TChunkDecoder() {
        FConverter.reset();
        av_frame_free(&FFrame);
        av_packet_free(&FPacket);
        avcodec_free_context(&FCodec);
    }

    // Stops between packets once `stopped` is set (the decode failed or was cancelled): the stretch's
    // samples are not wanted then, and a stretch takes long on a busy machine.
    TSampleSequence Decode(TChunk& chunk, const std::shared_ptr<TBlockStore>& store,
                           std::atomic<std::int64_t>& decoded, std::atomic<int>& errors,
                           const std::atomic<bool>& stopped) {
        if (FUsed) avcodec_flush_buffers(FCodec);
        FUsed = true;
        TSequenceBuilder builder(store, FConverter->OutChannels());
        // Frames that come out after a packet went in belong to that packet: these codecs hold nothing
        // back, so what a warm-up packet gives is dropped exactly.
        for (std::size_t i = 0; i < chunk.Packets.size() && !stopped.load(); ++i) {
            const bool keep = i >= chunk.WarmUp;
            if (avcodec_send_packet(FCodec, chunk.Refer(i, *FPacket)) < 0 && keep) ++errors;
            chunk.Packets[i].Whole.reset();
            Receive(builder, keep, decoded, errors);
        }
        if (chunk.Last) {
            avcodec_send_packet(FCodec, nullptr);
            Receive(builder, true, decoded, errors);
        }
        return builder.Finish();
    }

private:
    void Receive(TSequenceBuilder& builder, bool keep, std::atomic<std::int64_t>& decoded,
                 std::atomic<int>& errors) {
        while (true) {
            int rc = avcodec_receive_frame(FCodec, FFrame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) {
                if (keep) ++errors;
                return;
            }
            if (FFrame->nb_samples > 0 && FFrame->sample_rate != FRate)
                throw ERateChangesMidway("Cannot decode \"" + FPath +
                                         "\" in stretches: its sample rate changes");
            if (keep && FFrame->nb_samples > 0) {
                builder.AppendPlanarWith(
                    FFrame->nb_samples, [&](float* const* planes) { FConverter->ToPlanar(*FFrame, planes); });
                decoded += FFrame->nb_samples;
            }
            av_frame_unref(FFrame);
        }
    }

    std::string FPath;
    int FRate; // of the stream, which every frame must keep
    AVCodecContext* FCodec = nullptr;
    AVFrame* FFrame = nullptr;
    AVPacket* FPacket = nullptr; // points at a stretch's bytes; owns none
    std::unique_ptr<TFrameConverter> FConverter;
    bool FUsed = false;
};

// The stretches between the reading thread and the decoding threads, and their results.
class TChunkQueue {
public:
    explicit TChunkQueue(std::size_t capacity) : FCapacity(capacity) {}

    // False when decoding has failed and nothing more is wanted.
    bool Push(TChunk&& chunk, const std::function<void()>& whileWaiting) {
        std::unique_lock lock(FMutex);
        while (FWaiting.size() >= FCapacity && !FFailure) {
            FChanged.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
        if (FFailure) return false;
        FWaiting.push_back(std::move(chunk));
        ++FPushed;
        FChanged.notify_all();
        return true;
    }
    // A packet buffer a decoded stretch gave back, for the next stretch read (empty, with room).
    std::vector<std::uint8_t> TakeBytes() {
        std::lock_guard lock(FMutex);
        if (FSpareBytes.empty()) return {};
        std::vector<std::uint8_t> bytes = std::move(FSpareBytes.back());
        FSpareBytes.pop_back();
        return bytes;
    }
    void Close() {
        std::lock_guard lock(FMutex);
        FClosed = true;
        FChanged.notify_all();
    }
    std::optional<TChunk> Pop() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return !FWaiting.empty() || FClosed || FFailure; });
        if (FWaiting.empty() || FFailure) return std::nullopt;
        TChunk chunk = std::move(FWaiting.front());
        FWaiting.pop_front();
        FChanged.notify_all();
        return chunk;
    }
    void Done(std::size_t index, TSampleSequence&& result, std::vector<std::uint8_t>&& bytes) {
        std::lock_guard lock(FMutex);
        bytes.clear();
        FSpareBytes.push_back(std::move(bytes));
        if (FResults.size() <= index) FResults.resize(index + 1);
        FResults[index] = std::move(result);
        ++FDone;
        FChanged.notify_all();
    }
    void Fail(std::exception_ptr failure) {
        std::lock_guard lock(FMutex);
        if (!FFailure) FFailure = failure;
        FStopped = true;
        FChanged.notify_all();
    }
    // Set once a stretch failed or the decode was stopped: nothing more is wanted.
    const std::atomic<bool>& Stopped() const { return FStopped; }
    // Waits until every pushed stretch is decoded (or one failed), calling whileWaiting now and then.
    void WaitAll(const std::function<void()>& whileWaiting) {
        std::unique_lock lock(FMutex);
        while (FDone < FPushed && !FFailure) {
            FChanged.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
    std::exception_ptr Failure() {
        std::lock_guard lock(FMutex);
        return FFailure;
    }
    std::vector<std::optional<TSampleSequence>>& Results() { return FResults; }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TChunk> FWaiting;
    std::size_t FCapacity;
    std::size_t FPushed = 0, FDone = 0;
    bool FClosed = false;
    std::exception_ptr FFailure;
    std::atomic<bool> FStopped{false};
    std::vector<std::optional<TSampleSequence>> FResults;
    std::vector<std::vector<std::uint8_t>> FSpareBytes;
};

// Frames a packet holds, as far as the container tells.
std::int64_t PacketFrames(const AVPacket& packet, const AVStream& stream) {
    if (packet.duration > 0)
        return av_rescale_q(packet.duration, stream.time_base, AVRational{1, stream.codecpar->sample_rate});
    if (int frames = av_get_audio_frame_duration2(stream.codecpar, packet.size); frames > 0) return frames;
    return stream.codecpar->frame_size > 0 ? stream.codecpar->frame_size : 1152;
}

// The packets a stretch that starts with `first` must be given first: from which packet of the stretch
// before it (`before`) on; nothing where that stretch does not reach back far enough for it.
std::optional<std::size_t> WarmUpFrom(const TChunk& before, const AVPacket& first, int warmUp) {
    const std::size_t count = before.Packets.size();
    if (warmUp != kMpegWarmUp) return count - std::min(count, std::size_t(warmUp));
    // The reservoir spans about 40 of the smallest frames at most; a walk that goes on further meets
    // frames that hold none of it (Layer II frames, damage) and is given up, for a packet further on:
    // walking the whole stretch again at every packet would take time growing with its square.
    constexpr std::size_t mostFrames = 64;
    TMpegWarmUp walk(MpegFrameReservoir(first.data, std::size_t(std::max(first.size, 0))));
    for (std::size_t i = count; i-- > 0 && count - i <= mostFrames;)
        if (walk.Back(MpegFrameReservoir(before.Data(i), std::size_t(before.Size(i))))) return i;
    // Going back to the stream's start, the decoder starts where the decode of the whole stream does.
    if (before.Index == 0 && count <= mostFrames) return 0;
    return std::nullopt;
}

// A copy of a stream's codec parameters.
class TCodecParameters {
public:
    explicit TCodecParameters(const AVCodecParameters& from) : FParams(avcodec_parameters_alloc()) {
        if (!FParams || avcodec_parameters_copy(FParams, &from) < 0) {
            avcodec_parameters_free(&FParams);
            throw std::bad_alloc();
        }
    }
    ~TCodecParameters() { avcodec_parameters_free(&FParams); }
    TCodecParameters(const TCodecParameters&) = delete;
    TCodecParameters& operator=(const TCodecParameters&) = delete;
    const AVCodecParameters& Get() const { return *FParams; }

private:
    AVCodecParameters* FParams;
};

// Starts up to `count` threads running `work` into `threads`, as many as the system lets be started (a
// limit on threads or memory): those that started do the work, more slowly.
void StartWorkers(std::vector<std::thread>& threads, int count, const TDecodeSplit::TThreadStarter& starter,
                  const std::function<void()>& work) {
    threads.reserve(std::size_t(std::max(count, 0)));
    for (int w = 0; w < count; ++w) {
        try {
            threads.push_back(starter ? starter(work) : std::thread(work));
        } catch (const std::system_error&) {
            return;
        } catch (const std::bad_alloc&) {
            return;
        }
    }
}

} // namespace chunked_detail

bool CanDecodeInChunks(const AVCodecParameters& codec) {
    return chunked_detail::WarmUpPackets(codec) != -1;
}

TSampleSequence DecodeInChunks(const TChunkSource& source, const std::shared_ptr<TBlockStore>& store,
                               const TDecodeSplit& split, const TProgressFunc& progress, int& errors) {
    using namespace chunked_detail;
    const AVStream& stream = *source.Format->streams[source.StreamIndex];
    const int warmUp = WarmUpPackets(*stream.codecpar);
    if (warmUp == -1) throw EAudioError("Cannot open \"" + source.Path + "\": the codec cannot be split");
    // The decoders start from the stream's parameters as they are now: reading on goes on changing them
    // where the stream changes (MPEG audio frames of another layer after the first ones), and a decoder
    // that started from what was half changed refused to start.
    const TCodecParameters params(*stream.codecpar);
    const int cores = int(effects::WorkerCount());
    const int wanted = split.Workers > 0 ? split.Workers : cores;
    // Stretches small enough that every thread gets several (the last ones then finish together), large
    // enough that the warm-up packets cost little.
    std::int64_t chunkFrames = split.ChunkFrames;
    if (chunkFrames <= 0)
        chunkFrames =
            std::clamp<std::int64_t>(source.ExpectedFrames / (std::int64_t(wanted) * 4),
                                     TSampleBlock::PreferredFrames, 8 * TSampleBlock::PreferredFrames);
    const int workers = int(std::clamp<std::int64_t>(source.ExpectedFrames / chunkFrames + 1, 1, wanted));

    // A stretch waiting for each thread: the reading thread is far quicker than the decoders, and what
    // waits is memory in use.
    TChunkQueue queue{std::size_t(workers)};
    std::atomic<std::int64_t> decoded{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    // The progress handler may end the decode by throwing (the user's Cancel): the workers then stop
    // after the stretch in hand and are joined before the exception leaves.
    struct TWorkersJoined {
        TChunkQueue& Queue;
        std::vector<std::thread>& Threads;
        ~TWorkersJoined() {
            if (std::uncaught_exceptions() > 0) Queue.Fail(std::make_exception_ptr(EAudioError("stopped")));
            for (std::thread& thread : Threads)
                if (thread.joinable()) thread.join();
        }
    } joined{queue, threads};
    StartWorkers(threads, workers, split.StartThread, [&] {
        try {
            TChunkDecoder decoder(source, params.Get());
            while (std::optional<TChunk> chunk = queue.Pop()) {
                TSampleSequence part = decoder.Decode(*chunk, store, decoded, refused, queue.Stopped());
                queue.Done(chunk->Index, std::move(part), std::move(chunk->Bytes));
            }
        } catch (...) {
            queue.Fail(std::current_exception());
        }
    });
    if (threads.empty())
        throw ENoDecodingThread("Cannot decode \"" + source.Path +
                                "\" in stretches: no thread can be started");
    TProgressPace pace(progress);
    auto report = [&] {
        if (source.ExpectedFrames <= 0) return;
        pace.Report(int(std::min<std::int64_t>(99, decoded.load() * 100 / source.ExpectedFrames)));
    };

    // This thread reads the packets and hands them out a stretch at a time.
    TChunk chunk;
    std::int64_t chunkSoFar = 0;
    // The next stretch starts with the last packets of the one before (from its packet `from` on), for
    // its warm-up.
    auto startChunk = [&](std::size_t index, const TChunk& before, std::size_t from) {
        TChunk next;
        next.Index = index;
        next.Bytes = queue.TakeBytes();
        // Room for as much as the stretch before took: growing by copies faults in fresh pages each time.
        next.Bytes.reserve(before.Bytes.size() + before.Bytes.size() / 4);
        for (std::size_t i = from; i < before.Packets.size(); ++i)
            next.Add(before, before.Packets[i]);
        next.WarmUp = next.Packets.size();
        chunkSoFar = 0;
        return next;
    };
    // The first event comes before any work, whatever the workers do: a short file's decode may be done
    // before this thread ever waits.
    report();
    chunk = startChunk(0, TChunk{}, 0);
    bool ok = true;
    TPacket packet(av_packet_alloc());
    TEndCutCheck endCuts;
    TStartCutCarry startCuts(source.StartCut);
    auto take = [&] {
        const std::int64_t frames = PacketFrames(*packet, stream);
        startCuts.Apply(*packet, frames);
        // A stretch long enough ends before this packet where the one that starts with it can be given
        // all it leans on from the packets at hand.
        if (chunkSoFar >= chunkFrames)
            if (const std::optional<std::size_t> from = WarmUpFrom(chunk, *packet, warmUp)) {
                TChunk next = startChunk(chunk.Index + 1, chunk, *from);
                ok = queue.Push(std::move(chunk), report);
                chunk = std::move(next);
                // Workers that keep up never let the queue fill: the progress (and a Cancel) is heard
                // here too, not only while this thread waits for room.
                if (ok) report();
            }
        chunkSoFar += frames;
        chunk.Add(*packet);
        av_packet_unref(packet.get());
    };
    bool read = true;
    while (ok && read) {
        read = av_read_frame(source.Format, packet.get()) >= 0;
        if (!read) {
            endCuts.Finish();
        } else if (packet->stream_index != source.StreamIndex) {
            av_packet_unref(packet.get());
            continue;
        } else {
            if (source.EndsByGranule) granule_length::DropEndCut(*packet);
            endCuts.Push(*packet);
        }
        while (ok && endCuts.Pop(*packet))
            take();
    }
    if (ok) {
        chunk.Last = true;
        queue.Push(std::move(chunk), report);
    }
    queue.Close();
    queue.WaitAll(report);
    for (std::thread& thread : threads)
        thread.join();
    if (std::exception_ptr failure = queue.Failure()) std::rethrow_exception(failure);
    errors += refused.load();
    TSequenceBuilder whole(store, source.OutChannels);
    for (std::optional<TSampleSequence>& part : queue.Results())
        if (part) whole.AppendSequence(*part);
    return whole.Finish();
}
