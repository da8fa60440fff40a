// The kept edits of a document opened from a FLAC, Opus or M4A file, as of one opened from an MP3 file: a
// process killed after its edits leaves what makes the document again at the next start, sample for
// sample, both before the copy of the file's samples is made (the list names the file, known by the
// samples it decodes to) and after it (the file gone).
#include "AudioTestFiles.h"
#include "KeptEditsTestSteps.h"

#include "audio/AudioClipboard.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/BackgroundRelease.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "tests/support/KilledMidway.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The thread sanitizer ends a child made by fork of a process with threads as soon as it starts threads.
#if defined(__SANITIZE_THREAD__)
#define OLVA_KEPT_COMPRESSED_FORKED_CHILD 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OLVA_KEPT_COMPRESSED_FORKED_CHILD 0
#endif
#endif
#ifndef OLVA_KEPT_COMPRESSED_FORKED_CHILD
#define OLVA_KEPT_COMPRESSED_FORKED_CHILD 1
#endif

namespace kept_edits_of_compressed_files_test {

using namespace audio_test_files;
using namespace kept_edits_test_steps;
namespace fs = std::filesystem;

std::string Folder(const std::string& Name) {
    const std::string folder = Scratch("kept-compressed/" + Name) + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// An effect over a part and a level over another: the list names the rest of the file.
void Edit(TAudioEditor2& Editor) {
    SelectRange(Editor, 1000, 50000);
    Editor.Transform().Invert();
    SelectRange(Editor, 60000, 120000);
    Editor.Transform().Amplify(50);
}

struct TCompressed {
    const char* Name;
    const char* Tool;
    const char* Make; // "%in" and "%out" stand for the files
};

void PrintTo(const TCompressed& c, std::ostream* os) {
    *os << c.Name;
}

const TCompressed CompressedFiles[] = {
    {"flac", "flac", "flac -s -f %in -o %out.flac"},
    {"opus", "opusenc", "opusenc --quiet %in %out.opus"},
    {"m4a_aac", "ffmpeg", "ffmpeg -nostdin -v error -y -i %in -c:a aac %out.m4a"},
};

class KeptEditsOfCompressedFiles : public ::testing::TestWithParam<TCompressed> {};

TEST_P(KeptEditsOfCompressedFiles, ComeBackAfterAKillBeforeAndAfterTheCopyOfTheFile) {
    if (!OLVA_KEPT_COMPRESSED_FORKED_CHILD)
        GTEST_SKIP() << "the thread sanitizer ends a forked child that starts threads";
    const TCompressed& c = GetParam();
    if (!HaveTool("sox") || !HaveTool(c.Tool)) GTEST_SKIP() << "needs sox and " << c.Tool;
    const std::string files = Folder(std::string(c.Name) + "-files");
    const std::string wav = files + "source.wav";
    ASSERT_TRUE(RunTool("sox -n -r 48000 -c 2 -b 16 '" + wav + "' synth 3 sine 300-900 sine 440 gain -6"));
    std::string command = c.Make;
    const std::string stem = files + "source";
    command.replace(command.find("%in"), 3, "'" + wav + "'");
    command.replace(command.find("%out"), 4, stem);
    ASSERT_TRUE(RunTool(command)) << command;
    const std::string file = stem + command.substr(command.rfind('.'));

    audio_clipboard::Clear();
    std::vector<float> expected;
    {
        TAudioEditor2 editor;
        editor.Open(file);
        Edit(editor);
        expected = All(editor.Document());
    }
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "after the copy" : "before the copy");
        const std::string folder = Folder(std::string(c.Name) + (copied ? "-copied" : "-named"));
        // The child has only the thread that forks it.
        background_release::Wait();
        std::fflush(nullptr);
        const bool killed = KillWhenItSays([&](const std::function<void()>& Say) {
            if (!copied) ::setenv("OLVA_TEST_KEPT_COPY_HOLD", "1", 1);
            TAudioEditor2 editor;
            editor.KeepEditsIn(folder);
            editor.Open(file);
            Edit(editor);
            if (!editor.SettleKeptEdits()) return;
            const TKeptEdits kept = TKeptEdits::Look(editor.KeptEditsFolder());
            // After the copy the list names the file no more: followed as the writer works.
            for (std::optional<TKeptEditsList> list = kept.List(); copied && (!list || list->Origin);
                 list = kept.List())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Say();
        });
        ASSERT_TRUE(killed) << "the child ended before its edits were kept";
        const std::string moved = file + ".away";
        if (copied) fs::rename(file, moved);
        std::vector<TKeptEdits> kept = TKeptEdits::Abandoned(folder);
        ASSERT_EQ(kept.size(), 1u);
        const std::optional<TKeptEditsList> list = kept.front().List();
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->Origin.has_value(), !copied);
        const TSampleSequence samples = kept.front().Load(*list, folder, 1ll << 30);
        std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
        samples.ReadInterleaved(0, samples.Frames(), read.data());
        EXPECT_TRUE(read == expected)
            << read.size() << " samples read back, " << expected.size() << " edited";
        if (copied) fs::rename(moved, file);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KeptEditsOfCompressedFiles, ::testing::ValuesIn(CompressedFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace kept_edits_of_compressed_files_test
