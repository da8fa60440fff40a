/*
 * Streams the callback's samples block by block into a growing WAV file, inside a child process
 * that signals once the last is written.
 */
#include "GrowingWavWriter.h"

#include "audio/AudioFile2.h"
#include "tests/support/KilledMidway.h"

#include <gtest/gtest.h>

#include <algorithm>

void WriteGrowingAndKill(const std::string& Path, int Rate, int Channels, std::int64_t WrittenFrames,
                         double HeaderSeconds, const TFramesOf& Frames) {
    ASSERT_TRUE(KillWhenItSays([&](const std::function<void()>& WroteAll) {
        TAudioFile2 file;
        file.SetWAV(Rate, Channels, 16);
        file.SetInputFormat(Rate, Channels);
        file.CreateGrowing(Path, HeaderSeconds);
        // 14000 frames at 8000 Hz make 17 blocks of 800 and a last one of 400.
        for (std::int64_t at = 0; at < WrittenFrames; at += Rate / 10)
            file.Write(Frames(at, std::min<std::int64_t>(Rate / 10, WrittenFrames - at)));
        // Said while the file is still in scope, before its destructor can run.
        WroteAll();
    })) << "the child ended before it had written everything";
}
