// Edits kept on the disk as they are made, tried as a user meets an end the program cannot catch: the real
// program as a process on an X server of the test's own with a window manager, driven by xdotool, for a
// user whose home nothing has made yet. A 30-s document pasted twice over and made half as loud, then
// killed with SIGKILL or crashed by SIGSEGV once its edits are on the disk: the next start offers it and
// opens it, sample for sample; killed while it writes a later edit (a test hook stops its writer
// part-way), the next start offers the edit before; saved, closed or ended normally, it leaves nothing
// behind. Pictures are left in build/test-output/app/killed-edits/.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace killed_edits_process_test {

std::string PicturePath(const std::string& Name) {
    return ::PicturePath("killed-edits", Name);
}

constexpr double Seconds = 30;

// The document three times over at half its level: what the edits make of it.
std::vector<float> ThriceAtHalf(const std::vector<float>& Samples) {
    std::vector<float> expected;
    for (int i = 0; i < 3; ++i)
        for (const float v : Samples)
            expected.push_back(v * 0.5f);
    return expected;
}

// Once the program shows the document, Select All, Copy, Paste, Paste (the sound three times over, at its
// start), Select All and the favourite "Half Volume" (Ctrl+H); then waits until the list on the disk says
// so. The document's window in `Window`.
void EditThriceAtHalf(const TProgramUser& User, pid_t Program, const std::string& Display,
                      std::int64_t Frames, std::string& Window) {
    ASSERT_TRUE(AwaitWindow(Program, Display, "piece.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", Window))
        << User.LogText();
    const std::string before = PictureOf(Display, Window);
    ASSERT_TRUE(PressKeys(Display, Window, "ctrl+a ctrl+c ctrl+v ctrl+v ctrl+a ctrl+h"));
    std::string shown;
    ASSERT_TRUE(AwaitNewPicture(Program, Display, Window, before, "the edits to show", shown));
    ASSERT_TRUE(AwaitProgress(Program, "the edits to reach the disk", [&] {
        const std::optional<TKeptEditsList> list = KeptEditsOf(User);
        if (!list || list->Frames() != 3 * Frames) return false;
        for (const TKeptSlice& slice : list->Slices)
            if (slice.Gain != 0.5f) return false;
        return true;
    })) << User.LogText();
}

void ExpectTheOpenedDocumentToBe(const TProgramUser& User, const std::vector<float>& Expected) {
    const std::vector<std::string> kept = User.Kept();
    ASSERT_EQ(kept.size(), 1u) << User.LogText();
    const app_test::TDecoded sound = app_test::ReadSound(User.State() + kept.front());
    ASSERT_EQ(sound.Samples.size(), Expected.size());
    EXPECT_TRUE(sound.Samples == Expected)
        << "the document the next start offers differs from the edited one";
}

TEST(KilledEditsProcessTest, EditsOfAProgramKilledOrCrashedAreOfferedAtTheNextStartSampleForSample) {
    for (const int signal : {SIGKILL, SIGSEGV}) {
        const std::string name = signal == SIGKILL ? "sigkill" : "sigsegv";
        SCOPED_TRACE(name);
        TProgramUser user("killed-edits-" + name);
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        const std::vector<float> tone = Tone(Seconds);
        const std::string document = user.WriteDocument("piece.wav", tone);
        const std::vector<float> original = app_test::ReadSound(document).Samples;
        // The crash ends the program by its signal, as it does in an ordinary build: a sanitizer would
        // otherwise take the signal to report it and end the program with an error of its own.
        const auto crashesBySignal = [](const char* Options) {
            const char* options = std::getenv(Options);
            return (options && *options ? std::string(options) + ":" : std::string()) + "handle_segv=0";
        };
        TProgramProcess program(
            ProgramExecutable(), {document},
            user.Environment(display.Name(), {{"ASAN_OPTIONS", crashesBySignal("ASAN_OPTIONS")},
                                              {"TSAN_OPTIONS", crashesBySignal("TSAN_OPTIONS")}}),
            user.Log());
        std::string window;
        ASSERT_NO_FATAL_FAILURE(
            EditThriceAtHalf(user, program.Id(), display.Name(), std::int64_t(original.size() / 2), window));
        ASSERT_EQ(::kill(program.Id(), signal), 0);
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
        ASSERT_TRUE(WIFSIGNALED(status)) << "it ended by itself, with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(user.Kept().empty()) << "nothing but the kept edits is written as it ends";
        ExpectTheNextStartOpensIt(user, display.Name(), document, PicturePath("offer-" + name));
        ExpectTheOpenedDocumentToBe(user, ThriceAtHalf(original));
    }
}

TEST(KilledEditsProcessTest, AProgramKilledWhileItWritesAnEditOffersTheEditBefore) {
    TProgramUser user("killed-edits-mid-write");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string document = user.WriteDocument("piece.wav", Tone(Seconds));
    const std::vector<float> original = app_test::ReadSound(document).Samples;
    // The writer stops part-way through the first list of new samples, half its blocks written.
    TProgramProcess program(ProgramExecutable(), {document},
                            user.Environment(display.Name(), {{"OLVA_TEST_EDITS_WRITER_STOP", "1"}}),
                            user.Log());
    std::string window;
    ASSERT_NO_FATAL_FAILURE(
        EditThriceAtHalf(user, program.Id(), display.Name(), std::int64_t(original.size() / 2), window));
    // The favourite "Many Echoes" (Ctrl+3) over all of it: new samples, which the writer begins to write.
    const std::string before = PictureOf(display.Name(), window);
    ASSERT_TRUE(PressKeys(display.Name(), window, "ctrl+3"));
    std::string shown;
    ASSERT_TRUE(AwaitNewPicture(program.Id(), display.Name(), window, before, "the echo to show", shown));
    ASSERT_TRUE(AwaitProgress(program.Id(), "the writer to stop part-way", [&] {
        return user.LogText().find("stopped part-way") != std::string::npos;
    })) << user.LogText();
    ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the killed program to end"));
    ExpectTheNextStartOpensIt(user, display.Name(), document, PicturePath("offer-mid-write"));
    ExpectTheOpenedDocumentToBe(user, ThriceAtHalf(original));
}

// Once the save ended in the program: its format's window gone and the document's window standing still
// (its Save button greyed), left in the picture `Picture`. Keys typed before may reach the window the
// system is giving the focus back from, and be lost.
testing::AssertionResult AwaitSaveEnded(pid_t Program, const std::string& Display, const std::string& Window,
                                        const std::string& Picture) {
    testing::AssertionResult gone = AwaitProgress(Program, "the format's window to go", [&] {
        return WindowsNamed(Display, "^Wave File Setup$").empty();
    });
    if (!gone) return gone;
    return KeepStillPicture(Program, Display, Window, PicturePath(Picture), 700);
}

// The bytes `Program` has had written to the disk so far (the system's count).
std::int64_t DiskWrittenBy(pid_t Program) {
    std::ifstream io("/proc/" + std::to_string(Program) + "/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value)
        if (name == "write_bytes:") return value;
    return -1;
}

// A saved document leaves nothing for the next start, even to a kill right after the save, and the first
// edit after the save writes only what it makes new (here: nothing, a paste of its own sound), whichever
// way the save went: a file that holds the document exactly (doubled, in the 16 bits it came in) is named
// for its samples; one that does not (at half its level) leaves the document's blocks where its edits are
// kept. Killed after that edit, the program's next start offers the document, sample for sample.
TEST(KilledEditsProcessTest, AfterASaveTheNextEditWritesOnlyWhatItMakesNew) {
    struct TRoad {
        const char* Name;
        const char* Keys; // the edit before the save
        std::function<std::vector<float>(const std::vector<float>&)> Edited;
    };
    const auto twice = [](const std::vector<float>& Samples) {
        std::vector<float> doubled = Samples;
        doubled.insert(doubled.end(), Samples.begin(), Samples.end());
        return doubled;
    };
    const std::vector<TRoad> roads{
        {"whole-steps", "ctrl+a ctrl+c ctrl+v", twice},
        {"half-steps", "ctrl+a ctrl+h",
         [](std::vector<float> Samples) {
             for (float& v : Samples)
                 v *= 0.5f;
             return Samples;
         }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        TProgramUser user(std::string("saved-edits-") + road.Name);
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        const std::string document = user.WriteDocument("piece.wav", Tone(10));
        // What the edit writes is measured: the copy of the file's samples that follows it is held back.
        const auto environment = user.Environment(display.Name(), {{"OLVA_TEST_KEPT_COPY_HOLD", "1"}});
        // The program opens the document, makes the road's edit, saves it over its file as it proposes,
        // and has the list of its kept edits gone; the document as the program holds it is returned.
        const auto editAndSave = [&](const TProgramProcess& program, std::string& window) {
            const std::vector<float> edited = road.Edited(app_test::ReadSound(document).Samples);
            EXPECT_TRUE(AwaitWindow(program.Id(), display.Name(), "piece.wav - \\[.*\\] - OLVA Audio Editor",
                                    "the document to show", window))
                << user.LogText();
            std::string shown;
            const std::string before = PictureOf(display.Name(), window);
            EXPECT_TRUE(PressKeys(display.Name(), window, road.Keys));
            EXPECT_TRUE(
                AwaitNewPicture(program.Id(), display.Name(), window, before, "the edit to show", shown));
            EXPECT_TRUE(AwaitProgress(program.Id(), "the edit to reach the disk", [&] {
                const std::optional<TKeptEditsList> list = KeptEditsOf(user);
                return list && list->Frames() * 2 == std::int64_t(edited.size());
            })) << user.LogText();
            const auto written = std::filesystem::last_write_time(document);
            std::string setup;
            EXPECT_TRUE(PressKeys(display.Name(), window, "ctrl+s"));
            EXPECT_TRUE(AwaitWindow(program.Id(), display.Name(), "^Wave File Setup$",
                                    "the format to save in", setup));
            EXPECT_TRUE(PressKeys(display.Name(), setup, "Return"));
            EXPECT_TRUE(AwaitProgress(program.Id(), "the save", [&] {
                return std::filesystem::last_write_time(document) != written && !KeptEditsOf(user);
            })) << user.LogText();
            EXPECT_TRUE(
                AwaitSaveEnded(program.Id(), display.Name(), window, std::string("saved-") + road.Name));
            return edited;
        };
        {
            TProgramProcess program(ProgramExecutable(), {document}, environment, user.Log());
            std::string window;
            editAndSave(program, window);
            ASSERT_FALSE(HasFailure());
            ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
            int status = 0;
            ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the killed program to end"));
            // The next start offers only kept lists and kept files.
            EXPECT_FALSE(KeptEditsOf(user)) << "a list was left for a saved document";
            EXPECT_EQ(user.Kept(), std::vector<std::string>{});
        }
        TProgramProcess program(ProgramExecutable(), {document}, environment, user.Log());
        std::string window;
        const std::vector<float> saved = editAndSave(program, window);
        ASSERT_FALSE(HasFailure());
        // Blocks the file does not hold are in the kept edits' samples before the next edit.
        const std::int64_t documentBytes = std::int64_t(saved.size() * sizeof(float));
        ASSERT_TRUE(AwaitProgress(program.Id(), "the document's blocks to be kept", [&] {
            for (const std::string& folder : KeptEditsFolders(user)) {
                std::error_code error;
                if (std::int64_t(std::filesystem::file_size(folder + "/samples", error)) >= documentBytes)
                    return true;
            }
            return std::string(road.Name) == "whole-steps";
        }));
        const std::int64_t before = DiskWrittenBy(program.Id());
        std::string shown;
        ASSERT_TRUE(DoubleTheDocument(user, program.Id(), display.Name(), window, shown));
        ASSERT_TRUE(AwaitProgress(program.Id(), "the edit after the save to reach the disk", [&] {
            const std::optional<TKeptEditsList> list = KeptEditsOf(user);
            return list && list->Frames() == std::int64_t(saved.size());
        })) << user.LogText();
        // The list, and no sample: a tenth of the document would be a part of it written again.
        EXPECT_LT(DiskWrittenBy(program.Id()) - before, documentBytes / 10);
        ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the killed program to end"));
        ExpectTheNextStartOpensIt(user, display.Name(), document);
        ExpectTheOpenedDocumentToBe(user, twice(saved));
    }
}

// What the program keeps of a document's edits in the state folder goes once nothing is left to keep:
// when the document is saved (its file holds it), closed, and as the program ends normally, the user
// having declined to save it each time.
TEST(KilledEditsProcessTest, TheStateFolderIsGivenBackOnSaveCloseAndExit) {
    TProgramUser user("kept-edits-given-back");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::string document = user.WriteDocument("piece.wav", Tone(Seconds));
    const auto editAndAwaitItKept = [&](pid_t program, const std::string& window) {
        std::string shown;
        ASSERT_TRUE(DoubleTheDocument(user, program, display.Name(), window, shown));
        ASSERT_TRUE(AwaitProgress(program, "the edit to reach the disk", [&] {
            return KeptEditsOf(user).has_value();
        })) << user.LogText();
    };
    const auto awaitNoneLeft = [&](pid_t program, const std::string& step) {
        return AwaitProgress(program, step, [&] { return KeptEditsFolders(user).empty(); });
    };
    // Keys one after another, each once the program shows what the one before opened: a slow build takes
    // a key tip's key before the menu it belongs to is open, and passes it over.
    const auto typeInTurn = [&](pid_t program, const std::string& window,
                                const std::vector<std::string>& keys) {
        std::string shown = PictureOf(display.Name(), "root");
        ASSERT_TRUE(PressKeys(display.Name(), window, keys.front()));
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const std::string before = shown;
            ASSERT_TRUE(AwaitNewPicture(program, display.Name(), "root", before,
                                        "the program to take " + keys[i - 1], shown));
            bool typed = false;
            display.Run("xdotool key " + keys[i], &typed);
            ASSERT_TRUE(typed);
        }
    };
    const auto declineToSave = [&](pid_t program, const std::string& window,
                                   const std::vector<std::string>& keys) {
        ASSERT_NO_FATAL_FAILURE(typeInTurn(program, window, keys));
        std::string question;
        ASSERT_TRUE(
            AwaitWindow(program, display.Name(), "^OLVA Audio Editor$", "the question to save", question));
        ASSERT_TRUE(PressKeys(display.Name(), question, "alt+n"));
    };
    {
        TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()),
                                user.Log());
        std::string window, setup;
        ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "piece.wav - \\[.*\\] - OLVA Audio Editor",
                                "the document to show", window))
            << user.LogText();
        ASSERT_NO_FATAL_FAILURE(editAndAwaitItKept(program.Id(), window));
        ASSERT_TRUE(PressKeys(display.Name(), window, "ctrl+s"));
        ASSERT_TRUE(
            AwaitWindow(program.Id(), display.Name(), "^Wave File Setup$", "the format to save in", setup));
        ASSERT_TRUE(PressKeys(display.Name(), setup, "Return"));
        EXPECT_TRUE(awaitNoneLeft(program.Id(), "the kept edits to go after the save")) << user.LogText();
        ASSERT_TRUE(AwaitSaveEnded(program.Id(), display.Name(), window, "given-back-saved"));

        ASSERT_NO_FATAL_FAILURE(editAndAwaitItKept(program.Id(), window));
        // Close File: the File tab's key tip, then the command's.
        ASSERT_NO_FATAL_FAILURE(declineToSave(program.Id(), window, {"alt", "l", "c"}));
        EXPECT_TRUE(awaitNoneLeft(program.Id(), "the kept edits to go with the closed document"))
            << user.LogText();
        ASSERT_TRUE(PressKeys(display.Name(), window, "alt+F4"));
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
    }
    TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "piece.wav - \\[.*\\] - OLVA Audio Editor",
                            "the saved document to show", window))
        << user.LogText();
    ASSERT_NO_FATAL_FAILURE(editAndAwaitItKept(program.Id(), window));
    ASSERT_NO_FATAL_FAILURE(declineToSave(program.Id(), window, {"alt+F4"}));
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << user.LogText();
    EXPECT_EQ(KeptEditsFolders(user), std::vector<std::string>{}) << "left as the program ended";
    EXPECT_EQ(user.Kept(), std::vector<std::string>{});
}

} // namespace killed_edits_process_test
