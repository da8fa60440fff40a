// The PNG codec side by side with libpng at its default settings, in one process, on the pictures users
// save: flat pictures (white, transparent, black), the program's own icon sheets and screenshots, drawn
// art, a screen-like picture, and photographs (a noisy one and camera-like ones). For each: the codec's
// file at its defaults (filters and coding left to the encoder) against libpng's, the time to encode the
// same pixels, and the time to decode libpng's file. The two sides alternate within every round (see
// PairedTiming.h); each side's median and minimum are printed, the ratio of the medians and the interval
// that ratio is known to, with the machine's load beside each picture. Every file written must decode to
// the picture, by libpng and by the codec.
// With --files, other programs' PNG files as they stand (make_picture_set.sh makes a set): each is read by
// the codec and saved at its defaults against libpng writing its stored rows again in the same form at its
// defaults; decoding times both on libpng's file, the codec to its picture and libpng to 8-bit RGB(A).
//   olva_bench_png [--busy N] [--pin] [--calibrate] [rounds] [name]
//   olva_bench_png [--busy N] [--pin] [rounds] --files FILE...
//     --busy N      keep N cores busy while timing
//     --pin         hold each round on one core (both sides on the same one)
//     --calibrate   also time libpng's decoding against itself and against itself with 5 % more work:
//                   the bench must find 1.00 and 1.05 within its intervals
//     --profile W   only the codec's own W (encode or decode), the rounds' worth of calls, for a profiler
//     rounds        default 15; name: only the pictures whose name holds it
#include "BenchPictures.h"
#include "LibpngReference.h"
#include "PairedTiming.h"

#include "bench/common/BusyCores.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/MemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

namespace {

using busy_cores::LoadAverage;
using paired_timing::TPair;

struct TOptions {
    int Rounds = 15;
    int Busy = 0;
    bool Pin = false;
    bool Calibrate = false;
    std::string Profile;
    std::string Only;
};

std::string Save(TPngPicture& picture) {
    TMemoryStream out;
    picture.SaveToStream(&out);
    return std::string(static_cast<const char*>(out.Memory()), std::size_t(out.Size()));
}

// Whether libpng decodes the file to the picture's pixels, every one of them.
bool LibpngAgrees(const std::string& file, const TBenchPicture& source) {
    int w = 0, h = 0, channels = 0;
    return libpng_reference::DecodeRgba(file, w, h, &channels) == source.Rgba && w == source.Width &&
           h == source.Height && channels == source.Channels;
}

// Whether the codec reads the file back to the picture's pixels.
bool CodecAgrees(const std::string& file, const TBenchPicture& source) {
    TPngPicture p;
    TStringStream s(file);
    p.LoadFromStream(&s);
    if (p.Width() != source.Width || p.Height() != source.Height) return false;
    for (int y = 0; y < source.Height; ++y)
        for (int x = 0; x < source.Width; ++x) {
            const std::uint8_t* q =
                &source.Rgba[(std::size_t(y) * std::size_t(source.Width) + std::size_t(x)) * source.Channels];
            const COLORREF c = p.GetPixel(x, y);
            const int alpha = p.AlphaRow(y) ? p.AlphaRow(y)[x] : 255;
            if (q[0] != GetRValue(c) || q[1] != GetGValue(c) || q[2] != GetBValue(c) ||
                (source.Channels == 4 ? q[3] : 255) != alpha)
                return false;
        }
    return true;
}

struct TResult {
    double Size = 0, Encode = 0, Decode = 0;
    bool Same = false;
};

std::string Figures(const TPair& pair) {
    double low = 0, high = 0;
    pair.RatioInterval(low, high);
    char text[128];
    std::snprintf(text, sizeof text, "%8.2f %8.2f %8.2f %8.2f %5.2f %4.2f-%4.2f", pair.Ours.Median(),
                  pair.Ours.Min(), pair.Reference.Median(), pair.Reference.Min(), pair.Ratio(), low, high);
    return text;
}

TResult Bench(const TBenchPicture& source, const TOptions& options, double spinUnitsPerMs) {
    const std::string reference =
        libpng_reference::EncodeRgba(source.Rgba, source.Width, source.Height, source.Channels);
    TPngPicture picture; // the codec's image of the same pixels, loaded from libpng's file
    {
        TStringStream s(reference);
        picture.LoadFromStream(&s);
    }
    std::string ours = Save(picture);
    const std::function<void()> encodeOurs = [&] { ours = Save(picture); };
    const std::function<void()> encodeLib = [&] {
        libpng_reference::EncodeRgba(source.Rgba, source.Width, source.Height, source.Channels);
    };
    const std::function<void()> decodeOurs = [&] {
        TPngPicture p;
        TStringStream s(reference);
        p.LoadFromStream(&s);
    };
    const std::function<void()> decodeLib = [&] {
        int w = 0, h = 0;
        libpng_reference::DecodeRgba(reference, w, h);
    };
    if (!options.Profile.empty()) {
        const std::function<void()>& work = options.Profile == "encode" ? encodeOurs : decodeOurs;
        const double ms = paired_timing::TimeRepeated(work, options.Rounds);
        std::printf("%-26s %s: %.2f ms a call\n", source.Name.c_str(), options.Profile.c_str(), ms);
        return {1, 1, 1, true};
    }
    const int encodeRepeats = paired_timing::RepeatsFor(encodeOurs, encodeLib);
    const int decodeRepeats = paired_timing::RepeatsFor(decodeOurs, decodeLib);
    // The calibration's extra work: 5 % of libpng's decoding as this machine does it unhurried.
    double libDecodeMs = 1e9;
    for (int i = 0; i < 3; ++i)
        libDecodeMs = std::min(libDecodeMs, paired_timing::TimeRepeated(decodeLib, decodeRepeats));
    const long extra = long(0.05 * libDecodeMs * spinUnitsPerMs);
    const std::function<void()> decodeLibMore = [&] {
        decodeLib();
        paired_timing::Spin(extra);
    };
    TPair encode, decode, same, more;
    const std::string loadBefore = LoadAverage();
    for (int round = 0; round < options.Rounds; ++round) {
        const paired_timing::TCoreHold hold(options.Pin);
        paired_timing::TimeRound(encode, round, encodeRepeats, encodeOurs, encodeLib);
        paired_timing::TimeRound(decode, round, decodeRepeats, decodeOurs, decodeLib);
        if (options.Calibrate) {
            paired_timing::TimeRound(same, round, decodeRepeats, decodeLib, decodeLib);
            paired_timing::TimeRound(more, round, decodeRepeats, decodeLibMore, decodeLib);
        }
    }
    TResult result;
    result.Same = LibpngAgrees(ours, source) && CodecAgrees(ours, source);
    result.Size = double(ours.size()) / double(reference.size());
    result.Encode = encode.Ratio();
    result.Decode = decode.Ratio();
    std::printf("%-26s %4dx%-4d %-4s %8zu %8zu %5.3f | %s | %s | %4s-%-4s %s\n", source.Name.c_str(),
                source.Width, source.Height, source.Channels == 4 ? "RGBA" : "RGB", ours.size(),
                reference.size(), result.Size, Figures(encode).c_str(), Figures(decode).c_str(),
                loadBefore.c_str(), LoadAverage().c_str(), result.Same ? "" : "PIXELS DIFFER");
    if (options.Calibrate)
        std::printf("%-26s libpng decode against itself: %s; with 5 %% more work: %s\n", "",
                    Figures(same).c_str(), Figures(more).c_str());
    std::fflush(stdout);
    return result;
}

// Another program's file: the codec's save of it against libpng's, and the two decodings of libpng's.
TResult BenchFile(const std::string& path, const TOptions& options) {
    TResult result;
    const std::string file = ReadFileBytes(path).value_or("");
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::shared_ptr<libpng_reference::TStoredImage> stored;
    try {
        stored = libpng_reference::ReadStored(file);
    } catch (const std::exception&) {
        std::printf("%s: libpng does not read it\n", name.c_str());
        return result;
    }
    const std::string reference = libpng_reference::WriteStored(*stored);
    TPngPicture picture;
    {
        TStringStream s(file);
        picture.LoadFromStream(&s);
    }
    std::string ours = Save(picture);
    const std::function<void()> encodeOurs = [&] { ours = Save(picture); };
    const std::function<void()> encodeLib = [&] { libpng_reference::WriteStored(*stored); };
    const std::function<void()> decodeOurs = [&] {
        TPngPicture p;
        TStringStream s(reference);
        p.LoadFromStream(&s);
    };
    int w = 0, h = 0, channels = 0;
    const std::function<void()> decodeLib = [&] { libpng_reference::DecodeToRgb(reference, w, h, channels); };
    if (!options.Profile.empty()) {
        const std::function<void()>& work = options.Profile == "encode" ? encodeOurs : decodeOurs;
        const double ms = paired_timing::TimeRepeated(work, options.Rounds);
        std::printf("%-26s %s: %.2f ms a call\n", name.c_str(), options.Profile.c_str(), ms);
        return {1, 1, 1, true};
    }
    const int encodeRepeats = paired_timing::RepeatsFor(encodeOurs, encodeLib);
    const int decodeRepeats = paired_timing::RepeatsFor(decodeOurs, decodeLib);
    TPair encode, decode;
    const std::string loadBefore = LoadAverage();
    for (int round = 0; round < options.Rounds; ++round) {
        const paired_timing::TCoreHold hold(options.Pin);
        paired_timing::TimeRound(encode, round, encodeRepeats, encodeOurs, encodeLib);
        paired_timing::TimeRound(decode, round, decodeRepeats, decodeOurs, decodeLib);
    }
    int ow = 0, oh = 0, oc = 0;
    result.Same = libpng_reference::DecodeToRgb(ours, ow, oh, oc) ==
                  libpng_reference::DecodeToRgb(reference, w, h, channels);
    result.Size = double(ours.size()) / double(reference.size());
    result.Encode = encode.Ratio();
    result.Decode = decode.Ratio();
    static const char* const kinds[] = {"grey", "?", "RGB", "pal", "greyA", "?", "RGBA"};
    char kind[24];
    const libpng_reference::TStoredShape shape = libpng_reference::ShapeOf(*stored);
    std::snprintf(kind, sizeof kind, "%s%d%s", kinds[shape.ColorType & 7], shape.Depth,
                  shape.Interlace ? "i" : "");
    std::printf("%-26s %4ux%-4u %-6s %8zu %8zu %5.3f | %s | %s | %4s-%-4s %s\n", name.c_str(), shape.Width,
                shape.Height, kind, ours.size(), reference.size(), result.Size, Figures(encode).c_str(),
                Figures(decode).c_str(), loadBefore.c_str(), LoadAverage().c_str(),
                result.Same ? "" : "PIXELS DIFFER");
    std::fflush(stdout);
    return result;
}

// A PNG file of the bench's data folder, as libpng reads it (RGB or RGBA).
TBenchPicture FromFile(const std::string& name) {
    const std::string bytes =
        ReadFileBytes(std::string(OLVA_BENCH_PNG_DATA) + "/" + name + ".png").value_or("");
    TBenchPicture pic{name, 0, 0, {}};
    if (bytes.empty()) return pic;
    pic.Rgba = libpng_reference::DecodeRgba(bytes, pic.Width, pic.Height, &pic.Channels);
    return pic;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    std::vector<std::string> rest, files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0 && i + 1 < argc)
            options.Busy = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pin") == 0)
            options.Pin = true;
        else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc)
            options.Profile = argv[++i];
        else if (std::strcmp(argv[i], "--calibrate") == 0)
            options.Calibrate = true;
        else if (std::strcmp(argv[i], "--files") == 0)
            files.assign(argv + i + 1, argv + argc), i = argc;
        else
            rest.push_back(argv[i]);
    }
    if (!rest.empty()) options.Rounds = std::max(3, std::atoi(rest[0].c_str()));
    if (rest.size() > 1) options.Only = rest[1];
    using namespace bench_pictures;
    struct TEntry {
        std::string Name;
        std::function<TBenchPicture()> Make;
    };
    const std::vector<TEntry> pictures = {
        {"white", [] { return Plain("white", 1024, 1024, 4, 255, 255); }},
        {"transparent", [] { return Plain("transparent", 2048, 2048, 4, 0, 0); }},
        {"black", [] { return Plain("black", 2048, 2048, 3, 0, 255); }},
        {"white", [] { return Plain("white", 700, 700, 4, 255, 255); }},
        {"icon-family-16", [] { return FromFile("icon-family-16"); }},
        {"icon-family-32", [] { return FromFile("icon-family-32"); }},
        {"screenshot-home", [] { return FromFile("screenshot-home"); }},
        {"screenshot-frequency-view", [] { return FromFile("screenshot-frequency-view"); }},
        {"screenshot-frequency-dark", [] { return FromFile("screenshot-frequency-dark"); }},
        {"screenshot-frequency-light", [] { return FromFile("screenshot-frequency-light"); }},
        {"screen", [] { return Screen(2048, 2048); }},
        {"flat", [] { return Flat(2048, 2048); }},
        {"photo", [] { return Photo(2048, 2048); }},
        {"natural", [] { return Natural(2048, 2048); }},
        {"soft", [] { return Soft(2048, 2048); }},
    };
    const double spinUnitsPerMs = paired_timing::SpinUnitsPerMs();
    const busy_cores::TBusyCores busy(options.Busy);
    std::printf(
        "%d rounds, %d cores kept busy, rounds %sheld on one core, load %s. size: the codec's file at "
        "its defaults against libpng's; encode: the same pixels; decode: libpng's file. Times in ms a "
        "call: ours median, min; libpng median, min; ratio of the medians and its ~95 %% interval.\n",
        options.Rounds, options.Busy, options.Pin ? "" : "not ", LoadAverage().c_str());
    std::printf("%-26s %-9s %-4s %8s %8s %5s | %-57s | %-57s | %s\n", "picture", "size", "kind", "codec B",
                "libpng B", "ratio", "encode: ours med, min; libpng med, min; ratio; interval",
                "decode: ours med, min; libpng med, min; ratio; interval", "load");
    bool same = true;
    double worstSize = 0, worstEncode = 0, worstDecode = 0;
    for (const std::string& path : files) {
        const TResult r = BenchFile(path, options);
        same = same && r.Same;
        worstSize = std::max(worstSize, r.Size);
        worstEncode = std::max(worstEncode, r.Encode);
        worstDecode = std::max(worstDecode, r.Decode);
    }
    for (const TEntry& entry : pictures) {
        if (!files.empty()) break;
        if (entry.Name.find(options.Only) == std::string::npos) continue;
        const TBenchPicture picture = entry.Make();
        if (picture.Rgba.empty()) {
            std::printf("%s: missing\n", picture.Name.c_str());
            same = false;
            continue;
        }
        const TResult r = Bench(picture, options, spinUnitsPerMs);
        same = same && r.Same;
        worstSize = std::max(worstSize, r.Size);
        worstEncode = std::max(worstEncode, r.Encode);
        worstDecode = std::max(worstDecode, r.Decode);
    }
    std::printf("largest ratios: size %.3f, encode %.2f, decode %.2f; pixels agree: %s; load %s\n", worstSize,
                worstEncode, worstDecode, same ? "yes" : "NO", LoadAverage().c_str());
    return same ? 0 : 1;
}
