// The five row filters of the format computed for the writer, and its two rules for picking one.
#include "imaging/png/PngRowFilters.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Each filter works on the bytes From .. To of a row, so that a row can be filtered a piece at a time.
// The loops keep the first pixel (which has no left neighbour) apart, so that the rest runs without a
// branch per byte and the compiler can work on many bytes at once.
void FilterSub(const std::uint8_t* raw, std::uint8_t* out, int from, int to, int offset) {
    const int head = std::min(to, std::max(from, offset));
    if (from < head) std::memcpy(out + from, raw + from, std::size_t(head - from));
    for (int x = head; x < to; ++x)
        out[x] = std::uint8_t(raw[x] - raw[x - offset]);
}

void FilterUp(const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out, int from, int to) {
    for (int x = from; x < to; ++x)
        out[x] = std::uint8_t(raw[x] - prior[x]);
}

void FilterAverage(const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out, int from, int to,
                   int offset) {
    const int head = std::min(to, std::max(from, offset));
    for (int x = from; x < head; ++x)
        out[x] = std::uint8_t(raw[x] - (prior[x] >> 1));
    for (int x = head; x < to; ++x)
        out[x] = std::uint8_t(raw[x] - ((raw[x - offset] + prior[x]) >> 1));
}

void FilterPaeth(const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out, int from, int to,
                 int offset) {
    const int head = std::min(to, std::max(from, offset));
    for (int x = from; x < head; ++x) // left and upper-left are 0: the predictor is the byte above
        out[x] = std::uint8_t(raw[x] - prior[x]);
    for (int x = head; x < to; ++x) {
        const int a = raw[x - offset], b = prior[x], c = prior[x - offset];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        const int predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        out[x] = std::uint8_t(raw[x] - predictor);
    }
}

void FilterSpan(int filter, const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* out, int from,
                int to, int offset) {
    switch (filter) {
    case rfSub:
        return FilterSub(raw, out, from, to, offset);
    case rfUp:
        return FilterUp(raw, prior, out, from, to);
    case rfAverage:
        return FilterAverage(raw, prior, out, from, to, offset);
    case rfPaeth:
        return FilterPaeth(raw, prior, out, from, to, offset);
    default:
        return;
    }
}

// The sum of the bytes From .. To read as signed differences (0xFF is -1, 0x80 is -128).
std::uint32_t SignedMagnitudes(const std::uint8_t* b, int from, int to) {
    std::uint32_t sum = 0;
    for (int x = from; x < to; ++x)
        sum += std::uint32_t(std::abs(int(std::int8_t(b[x]))));
    return sum;
}

// Rows are filtered and summed in pieces of this many bytes, so that a filter that has lost is given up
// early.
constexpr int Piece = 512;

// The repetition score: positions whose byte equals one of the two bytes before it.
int RepetitionScore(const std::uint8_t* b, int size) {
    int score = 0;
    for (int j = 2; j < size; ++j)
        if (b[j] == b[j - 1] || b[j] == b[j - 2]) ++score;
    return score;
}

} // namespace

TPngRowFilters::TPngRowFilters(TPngFilterSet Set, TPngFilterChoice Choice, int MaxRow, int Offset)
    : FSet(Set), FChoice(Choice), FOffset(Offset) {
    FRaw.assign(std::size_t(MaxRow) + 1, 0);
    for (int f = 0; f < 5; ++f)
        if (f == 0 || (FSet & (1 << f))) FBuffers[std::size_t(f)].assign(std::size_t(MaxRow) + 1, 0);
}

void TPngRowFilters::StartPass() {
    std::fill(FBuffers[0].begin(), FBuffers[0].end(), 0);
}

int TPngRowFilters::FilterRow(int Size) {
    const int chosen =
        FChoice == TPngFilterChoice::MinimumSum ? FilterByMinimumSum(Size) : FilterByRepetition(Size);
    // The raw row becomes filter 0's bytes and the row above the next one; the old row above is
    // overwritten by the next packed row.
    std::swap(FRaw, FBuffers[0]);
    return chosen;
}

int TPngRowFilters::FilterRowByEvery(int Size) {
    FilterEvery(Size);
    const int chosen =
        FChoice == TPngFilterChoice::MinimumSum ? ChooseByMinimumSum(Size) : ChooseByRepetition(Size);
    std::swap(FRaw, FBuffers[0]);
    return chosen;
}

void TPngRowFilters::FilterEvery(int Size) {
    for (int f = rfSub; f <= rfPaeth; ++f)
        if (FSet & (1 << f))
            FilterSpan(f, FRaw.data(), FBuffers[0].data(), FBuffers[std::size_t(f)].data(), 0, Size, FOffset);
}

int TPngRowFilters::FilterByRepetition(int Size) {
    FilterEvery(Size);
    return ChooseByRepetition(Size);
}

int TPngRowFilters::FilterByMinimumSum(int Size) {
    // The filters in turn, each given up as soon as its sum passes the best so far; a sum of 0 cannot be
    // beaten. Only the chosen filter's bytes need be whole.
    const std::uint8_t* raw = FRaw.data();
    const std::uint8_t* prior = FBuffers[0].data();
    int best = -1;
    std::uint32_t bestSum = 0;
    for (int f = 0; f < 5 && !(best >= 0 && bestSum == 0); ++f) {
        if (!(FSet & (1 << f))) continue;
        std::uint8_t* out = f == 0 ? nullptr : FBuffers[std::size_t(f)].data();
        std::uint32_t sum = 0;
        for (int at = 0; at < Size && (best < 0 || sum < bestSum); at += Piece) {
            const int end = std::min(Size, at + Piece);
            if (out) FilterSpan(f, raw, prior, out, at, end, FOffset);
            sum += SignedMagnitudes(out ? out : raw, at, end);
        }
        if (best < 0 || sum < bestSum) {
            bestSum = sum;
            best = f;
        }
    }
    return best < 0 ? 0 : best;
}

int TPngRowFilters::ChooseByRepetition(int Size) const {
    if (FSet == 0 || FSet == PngFilterBit(rfNone)) return 0;
    int best = -1, bestScore = 0;
    for (int f = 0; f < 5; ++f) {
        if (!(FSet & (1 << f))) continue;
        if (FSet == (1 << f)) return f;
        const std::uint8_t* bytes = f == 0 ? FRaw.data() : FBuffers[std::size_t(f)].data();
        const int score = Size < 3 ? 0 : RepetitionScore(bytes, Size);
        if (score > bestScore) {
            bestScore = score;
            best = f;
        }
    }
    return best < 0 ? 0 : best;
}

int TPngRowFilters::ChooseByMinimumSum(int Size) const {
    int best = -1;
    std::uint32_t bestSum = 0;
    for (int f = 0; f < 5 && !(best >= 0 && bestSum == 0); ++f) {
        if (!(FSet & (1 << f))) continue;
        const std::uint32_t sum =
            SignedMagnitudes(f == 0 ? FRaw.data() : FBuffers[std::size_t(f)].data(), 0, Size);
        if (best < 0 || sum < bestSum) {
            bestSum = sum;
            best = f;
        }
    }
    return best < 0 ? 0 : best;
}
