#include "GrowingWavWriter.h"

#include "audio/AudioFile2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

void WriteGrowingAndKill(const std::string& Path, int Rate, int Channels, std::int64_t WrittenFrames,
                         double HeaderSeconds, const TFramesOf& Frames) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        try {
            TAudioFile2 file;
            file.SetWAV(Rate, Channels, 16);
            file.SetInputFormat(Rate, Channels);
            file.CreateGrowing(Path, HeaderSeconds);
            for (std::int64_t at = 0; at < WrittenFrames; at += Rate / 10)
                file.Write(Frames(at, std::min<std::int64_t>(Rate / 10, WrittenFrames - at)));
            const char said = 'x';
            (void)!::write(pipeEnds[1], &said, 1);
            for (;;)
                ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    char heard = 0;
    const bool written = ::read(pipeEnds[0], &heard, 1) == 1;
    ::close(pipeEnds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(written) << "the child ended before it had written everything";
}
