#include "audio/EffectStream.h"

#include "audio/effects/AudioEffect.h"
#include "audio/effects/EffectMath.h"
#include "audio/effects/ParallelFor.h"

#include <algorithm>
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

// Both stages of a two-stage effect over a round's blocks, read already: each channel's first stage
// through the blocks in order on a thread of its own, and as soon as every channel of a block has been
// through it, the block's second stage and summary on the other threads, while the first stage goes on
// with the next blocks.
void TrackThenApply(std::vector<TPiece>& pieces, int channels, effects::TAudioEffect& effect,
                    std::vector<TSampleBuffer>& trails, const std::function<void(TPiece&)>& finish) {
    std::mutex lock;
    std::condition_variable tracked;
    std::vector<int> channelsDone(pieces.size(), 0);
    std::size_t nextToApply = 0;
    bool failed = false;
    auto trail = [&](std::size_t i, int c) {
        return trails[i].Data() + std::size_t(c) * std::size_t(pieces[i].Frames);
    };
    const std::size_t trackers = std::size_t(channels);
    const std::size_t workers = effects::WorkerCount();
    const std::size_t appliers = workers > trackers ? workers - trackers : 1;
    // Tasks are taken in order, so the first stage's are always running before any task waits for them.
    effects::ParallelEach(trackers + appliers, true, [&](std::size_t task) {
        if (task < trackers) {
            const int c = int(task);
            try {
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    effect.TrackOneChannel(c, pieces[i].Channel(c), std::size_t(pieces[i].Frames),
                                           trail(i, c));
                    std::lock_guard guard(lock);
                    if (++channelsDone[i] == channels) tracked.notify_all();
                }
            } catch (...) {
                {
                    std::lock_guard guard(lock);
                    failed = true;
                }
                tracked.notify_all();
                throw;
            }
            return;
        }
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock guard(lock);
                tracked.wait(guard, [&] {
                    return failed || nextToApply == pieces.size() || channelsDone[nextToApply] == channels;
                });
                if (failed || nextToApply == pieces.size()) return;
                i = nextToApply++;
            }
            for (int c = 0; c < channels; ++c)
                effect.ApplyOneChannel(c, pieces[i].Channel(c), trail(i, c), std::size_t(pieces[i].Frames));
            finish(pieces[i]);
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
            // Read on all cores, then both stages at once (TrackThenApply).
            effects::ParallelEach(pieces.size(), true, [&](std::size_t i) {
                pieces[i].Samples = TSampleBuffer(std::size_t(channels * pieces[i].Frames));
                for (int c = 0; c < channels; ++c)
                    read(pieces[i], c);
            });
            TrackThenApply(pieces, channels, effect, trails, finish);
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
