// The plugin helper, olva-plugin-host: the only process that loads plugins. "scan" answers Scan messages
// with the effects of each bundle or library; "run" runs one effect over the samples in the shared memory
// it is given. A plugin that crashes or hangs takes this process, which the program sees end or stall.
#include "audio/plugins/PluginProtocol.h"
#include "audio/plugins/host/LadspaLibrary.h"
#include "audio/plugins/host/Lv2World.h"
#include "audio/plugins/host/PluginRunner.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plugins;

namespace {

constexpr int Socket = 3, SharedMemory = 4;

int Scan() {
    TLv2World world(true);
    // Reading every bundle's manifest is the helper's start, not any one file's time.
    if (!SendMessage(Socket, TMessageKind::Ready, "")) return 0;
    TMessage message;
    while (ReceiveMessage(Socket, -1, message) == TReceiveResult::Message) {
        if (message.Kind != TMessageKind::Scan) return 2;
        std::vector<TPluginDescription> found;
        std::string problem;
        try {
            TWireReader request(message.Payload);
            const std::uint32_t format = request.U32();
            const std::string path = request.Text();
            found = format == std::uint32_t(TPluginFormat::Lv2) ? world.ScanBundle(path)
                                                                : ScanLadspaLibrary(path);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        TWireWriter reply;
        reply.Text(problem);
        reply.U32(std::uint32_t(found.size()));
        for (const TPluginDescription& d : found)
            reply.Description(d);
        if (!SendMessage(Socket, TMessageKind::ScanResult, reply.Bytes())) return 0;
    }
    return 0;
}

int Run() {
    TMessage message;
    if (ReceiveMessage(Socket, -1, message) != TReceiveResult::Message || message.Kind != TMessageKind::Run)
        return 2;
    try {
        const TRunRequest request = DecodeRunRequest(message.Payload);
        struct stat info {};
        const std::uint64_t bytes =
            std::uint64_t(request.Channels) * std::uint64_t(request.Frames) * sizeof(float);
        if (request.Channels == 0 || request.Frames <= 0 || ::fstat(SharedMemory, &info) != 0 ||
            std::uint64_t(info.st_size) < bytes)
            throw std::runtime_error("The samples to run the plugin over are not there.");
        // The program's pages mapped at once, not faulted in one by one.
        void* mapped =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, SharedMemory, 0);
        if (mapped == MAP_FAILED)
            throw std::runtime_error("The samples cannot be mapped: " + std::string(std::strerror(errno)));
        std::vector<float*> channels;
        for (std::uint32_t c = 0; c < request.Channels; ++c)
            channels.push_back(static_cast<float*>(mapped) + std::size_t(c) * std::size_t(request.Frames));
        std::unique_ptr<TLv2World> world;
        if (request.Plugin.Format == TPluginFormat::Lv2) world = std::make_unique<TLv2World>(false);
        const TInstanceFactory instances = [&] {
            return world ? world->Instantiate(request.Plugin, request.SampleRate, TPluginRunner::BlockFrames)
                         : InstantiateLadspa(request.Plugin, request.SampleRate, TPluginRunner::BlockFrames);
        };
        TPluginRunner runner(request.Channels, instances, request.Settings);
        // Progress goes out a few times a second: it is the watchdog's sign of life as much as the bar's.
        auto last = std::chrono::steady_clock::now();
        const std::int64_t latency = runner.Run(channels.data(), request.Frames, [&](std::int64_t done) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last < std::chrono::milliseconds(50)) return;
            last = now;
            TWireWriter progress;
            progress.I64(done);
            if (!SendMessage(Socket, TMessageKind::Progress, progress.Bytes()))
                std::_Exit(0); // the program has gone
        });
        ::msync(mapped, bytes, MS_SYNC);
        TWireWriter done;
        done.I64(latency);
        SendMessage(Socket, TMessageKind::Done, done.Bytes());
    } catch (const std::exception& e) {
        SendMessage(Socket, TMessageKind::Failed, e.what());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The helper never outlives the program that asked it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "scan") return Scan();
    if (mode == "run") return Run();
    return 2;
}
