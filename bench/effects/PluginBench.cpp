// The plugin host's costs, in one run: a stretch of stereo sound (an hour by default) through an installed
// plugin in the helper process, in this process (the same runner, no helper: what the helper costs) and by
// lilv's own lv2apply over a 32-bit float WAV file of the same sound; then the first scan of every installed
// plugin and a refresh from its cache, as a start after it makes.
//
//   olva_bench_plugins [seconds] [plugin URI]
#include "audio/plugins/PluginCatalog.h"
#include "audio/plugins/PluginRun.h"
#include "audio/plugins/host/Lv2World.h"
#include "audio/plugins/host/PluginRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace plugins;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string HelperBesideThis() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path() /
            "source" / "olva-plugin-host")
        .string();
}

} // namespace

int main(int argc, char** argv) {
    const double duration = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const std::string uri = argc > 2 ? argv[2] : "http://lsp-plug.in/plugins/lv2/compressor_stereo";
    const std::string helper =
        std::getenv("OLVA_PLUGIN_HOST") ? std::getenv("OLVA_PLUGIN_HOST") : HelperBesideThis();
    const int rate = 44100, channels = 2;
    const std::int64_t frames = std::int64_t(duration * rate);
    // A folder of this run's own: two runs at once must not write each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("olva-plugin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.wav").string(), out = (folder / "out.wav").string();
    std::printf("%.0f s of %d Hz stereo through %s\n", duration, rate, uri.c_str());

    // The same sound for all three: made by sox as a float WAV, read back raw.
    const std::string make = "sox -n -r 44100 -c 2 -b 32 -e floating-point '" + in + "' synth " +
                             std::to_string(duration) + " square 220 square 330 gain -6 && sox '" + in +
                             "' -t f32 '" + (folder / "in.raw").string() + "'";
    if (std::system(make.c_str()) != 0) return 1;
    std::vector<float> interleaved(std::size_t(frames) * channels);
    {
        std::FILE* raw = std::fopen((folder / "in.raw").string().c_str(), "rb");
        if (!raw ||
            std::fread(interleaved.data(), sizeof(float), interleaved.size(), raw) != interleaved.size())
            return 1;
        std::fclose(raw);
        std::filesystem::remove(folder / "in.raw");
    }
    TPluginDescription plugin;
    plugin.Reference = uri;
    plugin.Name = uri;

    auto start = std::chrono::steady_clock::now();
    {
        TPluginRun run(helper, plugin, {}, rate, channels, frames);
        for (int c = 0; c < channels; ++c)
            for (std::int64_t i = 0; i < frames; ++i)
                run.Channel(c)[i] = interleaved[std::size_t(i * channels + c)];
        run.Execute(nullptr);
    }
    const double inHelper = Seconds(start);
    std::printf("in the helper (shared memory, copy in, check out): %.2f s\n", inHelper);

    start = std::chrono::steady_clock::now();
    {
        std::vector<std::vector<float>> planes(channels, std::vector<float>(std::size_t(frames)));
        for (int c = 0; c < channels; ++c)
            for (std::int64_t i = 0; i < frames; ++i)
                planes[std::size_t(c)][std::size_t(i)] = interleaved[std::size_t(i * channels + c)];
        TLv2World world(false);
        TPluginRunner runner(channels,
                             [&] { return world.Instantiate(plugin, rate, TPluginRunner::BlockFrames); }, {});
        std::vector<float*> pointers{planes[0].data(), planes[1].data()};
        runner.Run(pointers.data(), frames, nullptr);
    }
    const double inProcess = Seconds(start);
    std::printf("in this process (the same runner, no helper):     %.2f s\n", inProcess);

    start = std::chrono::steady_clock::now();
    const std::string apply = "lv2apply -i '" + in + "' -o '" + out + "' '" + uri + "' >/dev/null 2>&1";
    const int applied = std::system(apply.c_str());
    const double byLv2apply = Seconds(start);
    std::printf("lv2apply (file to file):                          %.2f s%s\n", byLv2apply,
                applied == 0 ? "" : " (failed)");
    std::printf("helper / lv2apply: %.2fx; helper / own process: %.2fx\n", inHelper / byLv2apply,
                inHelper / inProcess);
    std::filesystem::remove(in);
    std::filesystem::remove(out);

    const std::string cache = (folder / "plugins.cache").string();
    std::filesystem::remove(cache);
    TPluginCatalog catalog(helper, cache, TPluginFolders::FromEnvironment());
    start = std::chrono::steady_clock::now();
    catalog.Refresh(nullptr);
    const double firstScan = Seconds(start);
    std::size_t effects = 0, problems = 0;
    for (const TPluginDescription& effect : catalog.Effects())
        ++effects, problems += !effect.Problem.empty();
    std::printf("first scan: %zu files, %zu effects (%zu the host cannot run): %.2f s\n",
                catalog.Files().size(), effects, problems, firstScan);
    for (const TPluginFile& file : catalog.Files())
        if (!file.Problem.empty()) std::printf("  %s: %s\n", file.Path.c_str(), file.Problem.c_str());
    TPluginCatalog again(helper, cache, TPluginFolders::FromEnvironment());
    start = std::chrono::steady_clock::now();
    again.Refresh(nullptr);
    std::printf("a start after it (from the cache, %zu looked at): %.3f s\n", again.Looked(), Seconds(start));
    std::filesystem::remove_all(folder);
    return 0;
}
