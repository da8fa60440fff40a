// Edits kept on the disk as they are made, tried as a user meets an end the program cannot catch: the real
// program as a process on an X server of the test's own with a window manager, driven by xdotool, for a
// user whose home nothing has made yet. A 30-s document pasted twice over and made half as loud, then
// killed with SIGKILL or crashed by SIGSEGV once its edits are on the disk: the next start offers it and
// opens it, sample for sample; killed while it writes a later edit (a test hook stops its writer
// part-way), the next start offers the edit before. Pictures are left in build/test-output/app/killed-edits/.
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <csignal>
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
        TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()),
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

} // namespace killed_edits_process_test
