/*
 * Hands the jobs of a batch to a set of worker threads and collects their results for the thread
 * that started them. Start launches the workers, and each one draws job indices from the shared
 * counter FNext until the list or the run ends. Progress passes through one atomic per job,
 * finished results through a queue under FLock.
 */
#include "source/batch/BatchRunner.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/FailureText.h"

#include <algorithm>
#include <string>
#include <system_error>

unsigned BatchWorkerCount(std::size_t Files, const std::vector<TBatchCommand>& Commands) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // A normalize holds its file's samples until the end: two such files at a time bound the memory.
    const bool holdsWholeFiles = std::any_of(Commands.begin(), Commands.end(), [](const TBatchCommand& c) {
        return c.Kind == TBatchCommandKind::Normalize || c.Kind == TBatchCommandKind::LoudnessNormalize;
    });
    if (holdsWholeFiles) cores = std::min(cores, 2u);
    // With 8 cores and 5 files this gives 5, with a normalize in the list 2, and with no files
    // still 1.
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(cores, Files)));
}

// The worker count and the percent array are computed from the members, since the parameters are
// moved from by then; this relies on FJobs and FCommands being declared before them.
TBatchRunner::TBatchRunner(const TGlobalVars& Settings, std::vector<TBatchCommand> Commands,
                           std::vector<TBatchJob> Jobs, unsigned Workers)
    : FSettings(Settings), FCommands(std::move(Commands)), FJobs(std::move(Jobs)),
      FWorkers(Workers > 0 ? Workers : BatchWorkerCount(FJobs.size(), FCommands)),
      FPercent(new std::atomic<int>[FJobs.size() + 1]) {
    for (std::size_t i = 0; i < FJobs.size(); ++i)
        FPercent[i] = -1;
}

TBatchRunner::~TBatchRunner() {
    FStop = true;
    for (std::thread& thread : FThreads)
        if (thread.joinable()) thread.join();
}

void TBatchRunner::Start() {
    FStarted = true;
    // Set to the full count before any thread runs, so that a worker ending early cannot bring it
    // to zero while others are still being started.
    FActive = FWorkers;
    FThreads.reserve(FWorkers);
    // As many workers as the system lets be started (a limit on threads or memory may refuse some): the
    // files are then converted by fewer at a time.
    for (unsigned i = 0; i < FWorkers; ++i)
        try {
            FThreads.emplace_back([this] { Work(); });
        } catch (const std::system_error& error) {
            // With 8 wanted and the fourth refused (i = 3), 5 are taken off and 3 remain; FWorkers
            // must still hold the old count here.
            FActive -= FWorkers - i;
            FWorkers = i;
            if (i == 0)
                throw Exception(std::string("The batch cannot start: no thread can be started (") +
                                error.what() + ").");
            break;
        }
}

void TBatchRunner::Work() {
    TBatchFileConverter converter(FSettings, FCommands, FNames, FAllowClipping);
    for (;;) {
        if (FStop) break;
        // The atomic increment gives each index to one worker only.
        const std::size_t job = FNext++;
        if (job >= FJobs.size()) break;
        FPercent[job] = 0;
        TBatchFileResult result;
        try {
            result = converter.Convert(FJobs[job].Source, FJobs[job].OutputFolder, FStop,
                                       [this, job](int percent) { FPercent[job] = percent; });
        } catch (const std::exception& e) {
            // The outcome keeps its default, Failed.
            result.Message = "An error occurred while processing file \"" + FJobs[job].Source +
                             "\":\r\n\r\n" + FailureText(e);
        }
        FPercent[job] = -1;
        const std::lock_guard<std::mutex> lock(FLock);
        FFinished.push_back({job, std::move(result)});
    }
    // Counted down after the worker's last result is queued, so once Done answers true
    // TakeFinished misses nothing.
    --FActive;
}

std::vector<TBatchRunner::TFinished> TBatchRunner::TakeFinished() {
    const std::lock_guard<std::mutex> lock(FLock);
    std::vector<TFinished> finished;
    finished.swap(FFinished);
    return finished;
}

bool TBatchRunner::Current(std::size_t& Job, int& Percent) const {
    for (std::size_t i = 0; i < FJobs.size(); ++i) {
        const int percent = FPercent[i];
        if (percent >= 0) {
            Job = i;
            Percent = percent;
            return true;
        }
    }
    return false;
}
