// The PNG codec side by side with libpng at its default settings, in one run, on the pictures users save:
// flat pictures (white, transparent, black), the program's own icon sheets and screenshots, drawn art, a
// screen-like picture, and photographs (a noisy one and camera-like ones). For each: the codec's file at
// its defaults (filters and coding left to the encoder) against libpng's, the time to encode the same
// pixels, and the time to decode libpng's file, with the machine's load beside each. Runs alternate
// between the two so that a machine whose speed drifts hurts both alike; times are medians, ratios are the
// medians of the run-by-run ratios. Every file written must decode to the picture, by libpng and by the
// codec.
//   olva_bench_png [runs] [name]     (default 5 runs; only the pictures whose name holds [name])
#include "BenchPictures.h"
#include "LibpngReference.h"

#include "bench/common/InProcessTiming.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/MemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using in_process::Median;
using in_process::Milliseconds;

// Times of one task and of the reference, run by run.
struct Timing {
    std::vector<double> Ours, Reference;
    void Add(double ours, double reference) {
        Ours.push_back(ours);
        Reference.push_back(reference);
    }
    double Ratio() const {
        std::vector<double> r;
        for (std::size_t i = 0; i < Ours.size(); ++i)
            r.push_back(Ours[i] / Reference[i]);
        return Median(r);
    }
};

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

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

TResult Bench(const TBenchPicture& source, int runs) {
    const std::string reference =
        libpng_reference::EncodeRgba(source.Rgba, source.Width, source.Height, source.Channels);
    TPngPicture picture; // the codec's image of the same pixels, loaded from libpng's file
    {
        TStringStream s(reference);
        picture.LoadFromStream(&s);
    }
    std::string ours;
    Timing encode, decode;
    for (int run = 0; run < runs; ++run) {
        auto encodeLib = [&] {
            return Milliseconds([&] {
                libpng_reference::EncodeRgba(source.Rgba, source.Width, source.Height, source.Channels);
            });
        };
        auto encodeOurs = [&] { return Milliseconds([&] { ours = Save(picture); }); };
        auto decodeLib = [&] {
            return Milliseconds([&] {
                int w = 0, h = 0;
                libpng_reference::DecodeRgba(reference, w, h);
            });
        };
        auto decodeOurs = [&] {
            return Milliseconds([&] {
                TPngPicture p;
                TStringStream s(reference);
                p.LoadFromStream(&s);
            });
        };
        // Each goes first every other run: what runs right after the other finds colder caches.
        if (run % 2) {
            const double o = encodeOurs(), l = encodeLib();
            encode.Add(o, l);
            const double od = decodeOurs(), ld = decodeLib();
            decode.Add(od, ld);
        } else {
            const double l = encodeLib(), o = encodeOurs();
            encode.Add(o, l);
            const double ld = decodeLib(), od = decodeOurs();
            decode.Add(od, ld);
        }
    }
    TResult result;
    result.Same = LibpngAgrees(ours, source) && CodecAgrees(ours, source);
    result.Size = double(ours.size()) / double(reference.size());
    result.Encode = encode.Ratio();
    result.Decode = decode.Ratio();
    std::printf("%-22s %5dx%-5d %-4s %9zu %9zu %6.3f | %8.1f %8.1f %5.2f | %8.1f %8.1f %5.2f | %5s %s\n",
                source.Name.c_str(), source.Width, source.Height, source.Channels == 4 ? "RGBA" : "RGB",
                ours.size(), reference.size(), result.Size, Median(encode.Ours), Median(encode.Reference),
                result.Encode, Median(decode.Ours), Median(decode.Reference), result.Decode,
                LoadAverage().c_str(), result.Same ? "" : "PIXELS DIFFER");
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";
    using namespace bench_pictures;
    const std::vector<std::function<TBenchPicture()>> pictures = {
        [] { return Plain("white", 1024, 1024, 4, 255, 255); },
        [] { return Plain("transparent", 2048, 2048, 4, 0, 0); },
        [] { return Plain("black", 2048, 2048, 3, 0, 255); },
        [] { return Plain("white", 700, 700, 4, 255, 255); },
        [] { return FromFile("icon-family-16"); },
        [] { return FromFile("icon-family-32"); },
        [] { return FromFile("screenshot-home"); },
        [] { return FromFile("screenshot-frequency-view"); },
        [] { return FromFile("screenshot-frequency-dark"); },
        [] { return FromFile("screenshot-frequency-light"); },
        [] { return Screen(2048, 2048); },
        [] { return Flat(2048, 2048); },
        [] { return Photo(2048, 2048); },
        [] { return Natural(2048, 2048); },
        [] { return Soft(2048, 2048); },
    };
    std::printf("%d runs; medians. size: the codec's file at its defaults against libpng's; encode: the same "
                "pixels; decode: libpng's file.\n",
                runs);
    std::printf("%-22s %-11s %-4s %9s %9s %6s | %8s %8s %5s | %8s %8s %5s | %5s\n", "picture", "size", "kind",
                "codec B", "libpng B", "ratio", "codec ms", "lib ms", "ratio", "codec ms", "lib ms", "ratio",
                "load");
    bool same = true;
    double worstSize = 0, worstEncode = 0, worstDecode = 0;
    for (const auto& make : pictures) {
        const TBenchPicture picture = make();
        if (picture.Name.find(only) == std::string::npos) continue;
        if (picture.Rgba.empty()) {
            std::printf("%s: missing\n", picture.Name.c_str());
            same = false;
            continue;
        }
        const TResult r = Bench(picture, runs);
        same = same && r.Same;
        worstSize = std::max(worstSize, r.Size);
        worstEncode = std::max(worstEncode, r.Encode);
        worstDecode = std::max(worstDecode, r.Decode);
    }
    std::printf("largest ratios: size %.3f, encode %.2f, decode %.2f; pixels agree: %s\n", worstSize,
                worstEncode, worstDecode, same ? "yes" : "NO");
    return same ? 0 : 1;
}
