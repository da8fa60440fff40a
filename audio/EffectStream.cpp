#include "audio/EffectStream.h"

#include "audio/effects/AudioEffect.h"
#include "audio/effects/EffectMath.h"
#include "audio/effects/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace effect_stream_detail {
// Blocks handled in one round: enough to keep every core busy, with progress between rounds.
constexpr std::int64_t BlocksPerRound = 16;

// One new block being made: its samples, channel after channel, and where it comes from and goes.
struct TPiece {
    TSampleBuffer Samples;
    std::int64_t From = 0; // first source frame
    std::int64_t At = 0;   // its place in the result
    std::int64_t Frames = 0;
    std::shared_ptr<const TSampleBlock> Block;

    float* Channel(int c) { return Samples.Data() + c * Frames; }
};

// Reading and both stages of a two-stage effect over a round's blocks, at once: one thread takes the
// first stage through the blocks in order, every channel of a block in one call; the others read the
// blocks ahead of it and, as soon as a block is through the first stage, give it its second stage and
// summary, while the first stage goes on with the next blocks. The first stage never waits for a
// block nobody reads: it reads a block itself when it comes to one not yet taken.
void ReadTrackApply(std::vector<TPiece>& pieces, int channels, effects::TAudioEffect& effect,
                    std::vector<TSampleBuffer>& trails, const std::function<void(TPiece&, int)>& read,
                    const std::function<void(TPiece&)>& finish) {
    const std::size_t count = pieces.size();
    // The first stage's thread holds the lock as little as it can and wakes one thread a block: woken
    // threads that only queue for the lock would take its processor from it, and every block waits on
    // it.
    std::mutex lock;
    std::condition_variable readyToTrack, readyToApply;
    std::vector<std::atomic<bool>> readDone(count);
    std::atomic<std::size_t> tracked{0};
    std::atomic<bool> failed{false};
    std::size_t nextToRead = 0, nextToApply = 0; // under the lock
    auto wake = [&](std::condition_variable& waiting, bool everyone) {
        { std::lock_guard guard(lock); } // a thread between its test and its wait has begun to wait
        if (everyone)
            waiting.notify_all();
        else
            waiting.notify_one();
    };
    auto readPiece = [&](std::size_t i) {
        pieces[i].Samples = TSampleBuffer(std::size_t(channels * pieces[i].Frames));
        for (int c = 0; c < channels; ++c)
            read(pieces[i], c);
        readDone[i].store(true);
        wake(readyToTrack, false);
    };
    auto trackPiece = [&](std::size_t i) {
        std::vector<const float*> planes(std::size_t(channels), nullptr);
        std::vector<float*> trail(std::size_t(channels), nullptr);
        for (int c = 0; c < channels; ++c) {
            planes[std::size_t(c)] = pieces[i].Channel(c);
            trail[std::size_t(c)] = trails[i].Data() + std::size_t(c) * std::size_t(pieces[i].Frames);
        }
        effect.TrackChannels(planes.data(), std::size_t(pieces[i].Frames), trail.data());
    };
    auto applyPiece = [&](std::size_t i) {
        for (int c = 0; c < channels; ++c)
            effect.ApplyOneChannel(c, pieces[i].Channel(c),
                                   trails[i].Data() + std::size_t(c) * std::size_t(pieces[i].Frames),
                                   std::size_t(pieces[i].Frames));
        finish(pieces[i]);
    };
    auto firstStage = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            bool mine = false;
            {
                std::unique_lock guard(lock);
                mine = nextToRead == i;
                if (mine)
                    ++nextToRead;
                else
                    readyToTrack.wait(guard, [&] { return failed.load() || readDone[i].load(); });
            }
            if (failed) return;
            if (mine) readPiece(i);
            trackPiece(i);
            tracked.store(i + 1);
            wake(readyToApply, i + 1 == count);
        }
    };
    auto readAheadAndApply = [&] {
        for (;;) {
            std::size_t i = 0;
            bool reading = false, last = false;
            {
                std::unique_lock guard(lock);
                readyToApply.wait(guard, [&] {
                    return failed.load() || nextToRead < count || nextToApply < tracked.load() ||
                           nextToApply == count;
                });
                if (failed || nextToApply == count) return;
                reading = nextToRead < count;
                i = reading ? nextToRead++ : nextToApply++;
                last = !reading && nextToApply == count;
            }
            if (last) wake(readyToApply, true); // the others have nothing left to wait for
            if (reading)
                readPiece(i);
            else
                applyPiece(i);
        }
    };
    const std::size_t tasks = std::max<std::size_t>(2, effects::WorkerCount());
    // Tasks are taken in order: the first stage's is always running before any task waits for it.
    effects::ParallelEach(tasks, true, [&](std::size_t task) {
        try {
            if (task == 0)
                firstStage();
            else
                readAheadAndApply();
        } catch (...) {
            failed = true;
            wake(readyToTrack, true);
            wake(readyToApply, true);
            throw;
        }
    });
}

} // namespace effect_stream_detail

bool CanStreamApart(const effects::TAudioEffect& effect) {
    return effect.WorksOnChannels();
}

TSampleSequence StreamApart(const TSampleSequence& source, std::int64_t start, std::int64_t total,
                            effects::TAudioEffect& effect, const std::shared_ptr<TBlockStore>& store,
                            const std::function<void(std::int64_t)>& progress) {
    using namespace effect_stream_detail;
    const int channels = source.Channels();
    const std::int64_t blockFrames = TSampleBlock::PreferredFrames;
    const bool backwards = effect.ReadsBackwards();
    TSampleSequence result(channels);
    // What the first stage of a two-stage effect leaves for each block of a round, kept for every round.
    std::vector<TSampleBuffer> trails;
    if (effect.TracksThenApplies())
        for (std::int64_t i = 0; i < BlocksPerRound; ++i)
            trails.emplace_back(std::size_t(channels * blockFrames));
    auto read = [&](TPiece& piece, int c) {
        float* samples = piece.Channel(c);
        source.ReadChannel(c, piece.From, piece.Frames, samples);
        effects::ReplaceNonFinite(samples, std::size_t(piece.Frames));
    };
    for (std::int64_t round = 0; round < total; round += blockFrames * BlocksPerRound) {
        const std::int64_t roundEnd = std::min(total, round + blockFrames * BlocksPerRound);
        std::vector<TPiece> pieces;
        for (std::int64_t at = round; at < roundEnd; at += blockFrames) {
            TPiece piece;
            piece.At = at;
            piece.Frames = std::min(blockFrames, roundEnd - at);
            piece.From = backwards ? start + total - at - piece.Frames : start + at;
            pieces.push_back(std::move(piece));
        }
        auto finish = [&](TPiece& piece) {
            piece.Block = TSampleBlock::Create(*store, std::move(piece.Samples), channels, piece.Frames);
        };
        if (effect.BlocksApart()) {
            effects::ParallelEach(pieces.size(), true, [&](std::size_t i) {
                TPiece& piece = pieces[i];
                piece.Samples = TSampleBuffer(std::size_t(channels * piece.Frames));
                std::vector<float*> planes(std::size_t(channels), nullptr);
                for (int c = 0; c < channels; ++c) {
                    read(piece, c);
                    planes[std::size_t(c)] = piece.Channel(c);
                }
                effect.ProcessChannelsAt(planes.data(), std::size_t(piece.Frames), std::uint64_t(piece.At));
                finish(piece);
            });
        } else if (!effect.ChannelsApart()) {
            // The blocks one after the other through the effect; reading and summarising side by side.
            effects::ParallelEach(pieces.size(), true, [&](std::size_t i) {
                pieces[i].Samples = TSampleBuffer(std::size_t(channels * pieces[i].Frames));
                for (int c = 0; c < channels; ++c)
                    read(pieces[i], c);
            });
            for (TPiece& piece : pieces) {
                std::vector<float*> planes(std::size_t(channels), nullptr);
                for (int c = 0; c < channels; ++c)
                    planes[std::size_t(c)] = piece.Channel(c);
                effect.ProcessChannels(planes.data(), std::size_t(piece.Frames));
            }
            effects::ParallelEach(pieces.size(), true, [&](std::size_t i) { finish(pieces[i]); });
        } else if (effect.TracksThenApplies()) {
            ReadTrackApply(pieces, channels, effect, trails, read, finish);
        } else {
            effects::ParallelEach(pieces.size(), true, [&](std::size_t i) {
                pieces[i].Samples = TSampleBuffer(std::size_t(channels * pieces[i].Frames));
            });
            // Each channel's blocks in order, the channels side by side.
            effects::ParallelEach(std::size_t(channels), true, [&](std::size_t c) {
                for (TPiece& piece : pieces) {
                    read(piece, int(c));
                    effect.ProcessOneChannel(int(c), piece.Channel(int(c)), std::size_t(piece.Frames));
                }
            });
            effects::ParallelEach(pieces.size(), true, [&](std::size_t i) { finish(pieces[i]); });
        }
        for (const TPiece& piece : pieces)
            result.AppendSlice({piece.Block, 0, piece.Frames});
        if (progress) progress(roundEnd);
    }
    return result;
}
