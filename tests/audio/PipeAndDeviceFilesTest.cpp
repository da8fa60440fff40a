// A pipe or a device named as a sound file is refused in words before anything reads it: a pipe would keep
// the reader waiting for a writer that may never come, and a device may give without end.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace special_files_test {

using namespace audio_test_files;

// A short WAV file's bytes, which a writer at the pipe's other end hands to every reader that opens it.
std::string ShortWave() {
    const std::string path = Scratch("special-files-source.wav");
    if (!RunTool("sox -n -r 8000 -c 1 -b 16 '" + path + "' synth 0.1 sine 440")) return {};
    return ReadBytes(path);
}

// Hands `bytes` to every reader that opens the pipe at `path`, until it ends; so a reader that opens it
// again and again is never kept waiting.
class TPipeWriter {
public:
    TPipeWriter(std::string path, std::string bytes)
        : FPath(std::move(path)), FBytes(std::move(bytes)), FOldPipe(std::signal(SIGPIPE, SIG_IGN)),
          FThread([this] { Run(); }) {}
    ~TPipeWriter() {
        FStop = true;
        // A reader's open that writes nothing lets the writer's waiting open return.
        const int unblock = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK);
        FThread.join();
        if (unblock >= 0) ::close(unblock);
        std::signal(SIGPIPE, FOldPipe);
    }

private:
    void Run() {
        while (!FStop) {
            const int fd = ::open(FPath.c_str(), O_WRONLY);
            if (fd < 0) return;
            for (std::size_t at = 0; !FStop && at < FBytes.size();) {
                const ssize_t n = ::write(fd, FBytes.data() + at, FBytes.size() - at);
                if (n <= 0) break;
                at += std::size_t(n);
            }
            ::close(fd);
        }
    }

    std::string FPath, FBytes;
    void (*FOldPipe)(int);
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

TEST(SpecialFiles, APipeOrADeviceIsRefusedInWords) {
    const std::string wave = ShortWave();
    if (wave.empty()) GTEST_SKIP() << "needs sox";
    const std::string pipe = Scratch("special-files.wav");
    ::unlink(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const TPipeWriter writer(pipe, wave);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        try {
            TAudioDecoder decoder(path);
            ADD_FAILURE() << "opened with " << decoder.LengthFrames() << " frames";
        } catch (const EAudioError& error) {
            EXPECT_NE(std::string(error.what()).find("it is a pipe or a device, not a file"),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace special_files_test
