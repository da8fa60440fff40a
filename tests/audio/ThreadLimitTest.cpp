// A machine that lets the program start fewer threads than it asks for (a limit on processes or on memory
// for their stacks): a file still opens, with every sample of one decoder going through the whole of it,
// on the threads that could be started, or on the caller's own when none could (a refused thread after
// the first ended the process); work spread over the cores is still done.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/effects/ParallelFor.h"
#include "tests/support/ProcessLimit.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

namespace thread_limit_test {

using namespace audio_test_files;

// A 12-second stereo MP3 of chords, which stretches of 4,000 frames split into over a hundred.
std::string Mp3File() {
    const std::string path = Scratch("threads.mp3");
    if (std::filesystem::exists(path)) return path;
    TAudioEditor2 editor;
    editor.New(44100, 2);
    std::vector<float> sound = Sine(44100, 2, 12.0, 330.0, 0.4f);
    const std::vector<float> upper = Sine(44100, 2, 12.0, 1250.0, 0.2f);
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] += upper[i];
    editor.PutSamples(sound);
    editor.FileFormat().SetMP3CBR(44100, 64, 2);
    editor.Save(path, 0, 2);
    return path;
}

std::vector<float> Sequential(const std::string& path) {
    TAudioDecoder decoder(path);
    std::vector<float> all, block(4096 * std::size_t(decoder.Channels()));
    while (std::int64_t n = decoder.Read(block.data(), 4096))
        all.insert(all.end(), block.begin(), block.begin() + n * decoder.Channels());
    return all;
}

std::vector<float> Interleaved(const TSampleSequence& sequence) {
    std::vector<float> v(std::size_t(sequence.Frames() * sequence.Channels()));
    sequence.ReadInterleaved(0, sequence.Frames(), v.data());
    return v;
}

// Of four decoding threads asked for, the system lets `allowed` start and refuses the rest as a limit
// on processes does.
TEST(DecodeThreads, ASystemThatRefusesThreadsStillGivesTheWholeFile) {
    const std::string path = Mp3File();
    const std::vector<float> whole = Sequential(path);
    ASSERT_GT(whole.size(), std::size_t(11 * 44100 * 2));
    for (int allowed : {0, 1, 3}) {
        SCOPED_TRACE("threads allowed: " + std::to_string(allowed));
        int started = 0, refused = 0;
        TDecodeSplit split{4, 4000, [&](const std::function<void()>& work) {
                               if (started == allowed) {
                                   ++refused;
                                   throw std::system_error(EAGAIN, std::generic_category(),
                                                           "no more threads");
                               }
                               ++started;
                               return std::thread(work);
                           }};
        TAudioDecoder decoder(path);
        int progressCalls = 0;
        TSampleSequence parts;
        ASSERT_NO_THROW(parts = decoder.ReadAll(
                            MakeMemoryBlockStore(), [&](int) { ++progressCalls; }, split));
        EXPECT_EQ(refused, 1) << "the threads after the first refused one are not asked for";
        EXPECT_EQ(started, allowed);
        EXPECT_GT(progressCalls, 0);
        EXPECT_TRUE(Interleaved(parts) == whole) << "the samples differ from the whole file's decode";
        // Where threads started, the file was split among them; with none it was read in one piece.
        EXPECT_EQ(parts.Slices().size() > 20u, allowed > 0);
    }
}

// The same where the system itself refuses: the file opens through the editor as the main window opens
// it.
TEST(DecodeThreads, AnOpenUnderAProcessLimitOpensTheFile) {
    const std::string path = Mp3File();
    const std::vector<float> whole = Sequential(path);
    const std::string opened = process_limit::OpenForChild(path);
    const int status = process_limit::Run([&] {
        TAudioEditor2 editor;
        editor.Open(opened);
        return Interleaved(editor.Document().Samples()) == whole ? 0 : 1;
    });
    EXPECT_DONE_UNDER_PROCESS_LIMIT(status);
}

// Work spread over the cores is done on the caller's thread when no other can be started.
TEST(ParallelWork, UnderAProcessLimitTheCallerDoesAllOfIt) {
    const int status = process_limit::Run([] {
        std::vector<std::atomic<int>> done(1000);
        effects::ParallelFor(done.size(), 10, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                ++done[i];
        });
        for (const std::atomic<int>& d : done)
            if (d.load() != 1) return 1;
        return 0;
    });
    EXPECT_DONE_UNDER_PROCESS_LIMIT(status);
}

} // namespace thread_limit_test
