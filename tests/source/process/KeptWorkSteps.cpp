/*
 * Drives the real program through an X display with typed keys and clicks, and judges it by its
 * windows, their pictures and the files it leaves on the disk. The edit steps take the state as it
 * stands before the keys and then wait for it to differ, so the earlier state must be read first.
 * The readers of the kept list start from the folders found in the user's state folder and look
 * again at each call, which lets them serve as conditions to poll. The recording half rests on one
 * formula for the input's samples, used both to make the feed and to check what came back.
 */
#include "tests/source/process/KeptWorkSteps.h"

#include "audio/KeptEditsFiles.h"
#include "platform/rtl/FileUtils.h"
#include "tests/audio/KeptEditsTestSteps.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramWindows.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

testing::AssertionResult DoubleTheDocument(pid_t Program, const std::string& Display,
                                           const std::string& Window, std::string& Shown, bool Managed,
                                           const std::function<bool()>& Made) {
    // Taken once, ahead of the first try, so that a later try is still compared with the window as
    // it was before any key.
    const std::string before = PictureOf(Display, Window);
    // Keys that reach the window while it is still disabled by the step before (the last moments of a
    // save's progress) are dropped, as they are for a user: typed again once the program has stood idle
    // with the document unchanged for a while.
    constexpr int Tries = 3;
    constexpr int IdleMs = 8000;
    testing::AssertionResult shown = testing::AssertionFailure();
    for (int attempt = 0; attempt < Tries; ++attempt) {
        testing::AssertionResult typed = PressKeys(Display, Window, "ctrl+a ctrl+c ctrl+v", Managed);
        if (!typed) return typed;
        shown = AwaitNewPicture(Program, Display, Window, before, "the edit to show", Shown, IdleMs);
        // A new picture may be Select All's alone, the paste still to come (or dropped): where the program
        // says more than its picture, that is waited for too.
        if (shown && Made) {
            shown = AwaitProgress(Program, "the edit to be made", Made, {}, IdleMs);
            // No earlier picture is passed here: the paste may already be in the picture found
            // above, and waiting for one unlike it could wait for a change that has come.
            if (shown)
                shown = AwaitNewPicture(Program, Display, Window, {}, "the edit to show", Shown, IdleMs);
        }
        // Only a failure with WorkDone holding leads to another try; any other failure goes back
        // to the caller at once.
        if (shown || !WorkDone(Program)) return shown;
    }
    return shown;
}

testing::AssertionResult DoubleTheDocument(const TProgramUser& User, pid_t Program,
                                           const std::string& Display, const std::string& Window,
                                           std::string& Shown, bool Managed) {
    // A list left by an earlier edit would satisfy this at once, so it tells of the paste only
    // where the user had no kept list before.
    return DoubleTheDocument(Program, Display, Window, Shown, Managed,
                             [&User] { return KeptEditsOf(User).has_value(); });
}

std::string LeaveKeptEdits(const TProgramUser& User, TKeptEditsList List, const std::vector<float>& Samples,
                           std::size_t Blocks) {
    std::filesystem::create_directories(User.State());
    // Replaces the folder's mode, leaving group and others no access.
    std::filesystem::permissions(User.State(), std::filesystem::perms::owner_all);
    std::string folder = AddKeptEditsFolderName(User.State());
    // mkdtemp writes the unique ending into the string itself, so `folder` names the new folder
    // afterwards. On failure the caller gets an empty path.
    if (::mkdtemp(folder.data()) == nullptr) return {};
    folder += "/";
    std::ofstream(folder + KeptEditsLockName).close();
    // Comes before the list is written out, since the list's text has to name these blocks.
    if (!Samples.empty()) kept_edits_test_steps::WriteKeptBlocks(folder, List, Samples, Blocks);
    std::ofstream(folder + KeptEditsListName, std::ios::binary) << KeptEditsListText(List);
    return folder;
}

std::vector<std::string> KeptEditsFolders(const TProgramUser& User) {
    std::vector<std::string> folders;
    // With the error code a state folder that does not exist yet gives no entries instead of an
    // exception.
    std::error_code error;
    // rfind at position 0 tests the start alone: ".edits-a1" is taken, "my.edits-a1" is not.
    for (const auto& entry : std::filesystem::directory_iterator(User.State(), error))
        if (entry.path().filename().string().rfind(".edits-", 0) == 0)
            folders.push_back(entry.path().string());
    return folders;
}

// The first folder with a readable list decides, even when its text does not parse; later folders
// are not tried then. Directory order is unspecified, so the answer is definite only while one
// folder holds a list.
std::optional<TKeptEditsList> KeptEditsOf(const TProgramUser& User) {
    for (const std::string& folder : KeptEditsFolders(User))
        if (const std::optional<std::string> text = ReadFileBytes(folder + "/" + KeptEditsListName))
            return ParseKeptEditsList(*text);
    return std::nullopt;
}

std::string KeptEditsListText(const TProgramUser& User) {
    for (const std::string& folder : KeptEditsFolders(User))
        if (const std::optional<std::string> text = ReadFileBytes(folder + "/" + KeptEditsListName))
            return *text;
    return {};
}

testing::AssertionResult PressKeysAndAwaitKept(const TProgramUser& User, pid_t Program,
                                               const std::string& Display, const std::string& Window,
                                               const std::string& Keys, const std::string& Step,
                                               const std::function<bool(const TKeptEditsList&)>& Kept) {
    // Read before the keys go out: a list written quickly would otherwise count as the old one,
    // and the wait would never see a change.
    const std::string before = KeptEditsListText(User);
    if (testing::AssertionResult pressed = PressKeys(Display, Window, Keys); !pressed) return pressed;
    return AwaitProgress(Program, Step, [&] {
        // A list that is gone or does not parse reaches `Kept` as an empty one, so a step may also
        // wait for the list to go. A condition that needs slices must refuse the empty list
        // itself, as AllSamplesNew does.
        const std::optional<TKeptEditsList> list = KeptEditsOf(User);
        return KeptEditsListText(User) != before && (list ? Kept(*list) : Kept(TKeptEditsList{}));
    });
}

bool SomeSamplesLevelled(const TKeptEditsList& List) {
    for (const TKeptSlice& slice : List.Slices)
        if (slice.Gain != 1.0f) return true;
    return false;
}

bool AllSamplesNew(const TKeptEditsList& List) {
    for (const TKeptSlice& slice : List.Slices)
        if (slice.FromOrigin || slice.Gain != 1.0f) return false;
    // An empty list is refused, as the loop alone would pass it.
    return !List.Slices.empty();
}

void ExpectTheNextStartOpensIt(const TProgramUser& User, const std::string& Display, const std::string& Named,
                               const std::string& Picture,
                               const std::map<std::string, std::optional<std::string>>& More,
                               const std::string& KeptFolder) {
    // Started with no file to open, so the document awaited below has to come from the offer.
    TProgramProcess next(ProgramExecutable(), {}, User.Environment(Display, More), User.Log());
    std::string box;
    ASSERT_TRUE(AwaitWindow(next.Id(), Display, "^OLVA Audio Editor$", "the offer of what was kept", box))
        << User.LogText();
    // The screen once it has stood still: the start's splash picture stays a second after its fade.
    if (!Picture.empty()) {
        EXPECT_TRUE(KeepStillPicture(next.Id(), Display, "root", Picture));
    }
    ASSERT_TRUE(PressKeys(Display, box, "Return"));
    std::string document;
    EXPECT_TRUE(AwaitWindow(next.Id(), Display, Named + " - \\[.*\\] - OLVA Audio Editor",
                            "a document named after " + Named, document))
        << User.LogText();
    // Counted while the program still runs with the document open and unsaved.
    EXPECT_EQ(TProgramUser::KeptIn(KeptFolder.empty() ? User.State() : KeptFolder).size(), 1u)
        << "the kept file went before its document was saved";
}

float LeftAt(std::int64_t Frame) {
    // Frame 0 gives -24000/32768, frame 24000 gives 0 and frame 47999 gives 23999/32768; frame
    // 48000 starts over. Dividing by a power of two keeps each value exact in a float, which the
    // comparisons with != in FramesUnlikeTheInput need.
    return float(int(Frame % InputRate) - InputRate / 2) / 32768.0f;
}

std::vector<float> OneSecondOfInput() {
    std::vector<float> input;
    for (std::int64_t f = 0; f < InputRate; ++f) {
        input.push_back(LeftAt(f));
        // The right channel is the left one negated, so swapped or mixed channels show up as wrong
        // frames.
        input.push_back(-LeftAt(f));
    }
    return input;
}

std::map<std::string, std::optional<std::string>> RecordingDevice(const TProgramUser& User,
                                                                  const std::string& Feed) {
    // The delay is in milliseconds a buffer: 1 takes the place of the pace of real time. What the
    // program plays goes to a file under the user's root.
    return {{"SDL_AUDIODRIVER", "disk"},
            {"SDL_DISKAUDIOFILEIN", Feed},
            {"SDL_DISKAUDIOFILE", User.Root() + "played.raw"},
            {"SDL_DISKAUDIODELAY", "1"}};
}

void StartRecording(pid_t Program, const std::string& Display) {
    std::string main;
    ASSERT_TRUE(AwaitWindow(Program, Display, "^OLVA Audio Editor ", "the main window", main));
    ASSERT_TRUE(PressKeys(Display, main, "F5"));
    std::string recording;
    ASSERT_TRUE(AwaitWindow(Program, Display, "^Recording$", "the recording window", recording));
    // Its Record button, at its place in the window's client area (640 x 360, below the caption).
    std::istringstream geometry(
        CommandOutput("DISPLAY=" + Display + " xdotool getwindowgeometry --shell " + recording));
    std::map<std::string, int> values;
    for (std::string line; std::getline(geometry, line);)
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
    // The frame is taken to be equally wide at the left, right and bottom, the rest of the height
    // being the caption. A window of 648 x 388 gives a border of 4 and a client top of 24, so the
    // click lands at 74, 209.
    const int border = (values["WIDTH"] - 640) / 2;
    const int clientTop = values["HEIGHT"] - 360 - border;
    bool ok = false;
    // --sync holds the click back until the window is active. Success means that xdotool ran, not
    // that recording has begun.
    CommandOutput("DISPLAY=" + Display + " xdotool windowactivate --sync " + recording +
                      " mousemove --window " + recording + " " + std::to_string(border + 70) + " " +
                      std::to_string(clientTop + 185) + " click 1",
                  &ok);
    ASSERT_TRUE(ok) << "xdotool could not click Record";
}

std::int64_t FramesUnlikeTheInput(const std::vector<float>& Samples) {
    // Too few samples for one frame count as no wrong frames, so a caller has to check the length
    // separately.
    if (Samples.size() < 2) return 0;
    // LeftAt turned round: a first left sample of -23900/32768 gives start 100. Frames past the
    // end of the second wrap inside LeftAt.
    const std::int64_t start = std::int64_t(std::lround(Samples[0] * 32768.0f)) + InputRate / 2;
    std::int64_t wrong = 0;
    for (std::size_t i = 0; i < Samples.size() / 2; ++i)
        if (Samples[2 * i] != LeftAt(start + std::int64_t(i)) ||
            Samples[2 * i + 1] != -LeftAt(start + std::int64_t(i)))
            ++wrong;
    return wrong;
}

namespace {

// Goes from the highest byte down: bytes 0x10 0x27 give 0x27 * 256 + 0x10 = 10000. The cast keeps
// bytes from 0x80 up from being sign-extended. The caller makes sure that `Count` bytes lie at
// `At`.
std::uint64_t LittleEndian(const std::string& Bytes, std::size_t At, int Count) {
    std::uint64_t value = 0;
    for (int i = Count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(Bytes[At + std::size_t(i)]);
    return value;
}

} // namespace

TWavHeader WavHeaderOf(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::string head(512, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // Cut to what was really read, so the size checks below also cover a short or missing file;
    // under 12 bytes the form stays empty.
    head.resize(std::size_t(in.gcount()));
    if (head.size() < 12) return {};
    TWavHeader header{head.substr(0, 4), 0};
    // RF64: the first chunk, "ds64", holds the sizes; RIFF: the data chunk's own.
    if (header.Form == "RF64" && head.size() >= 44 && head.substr(12, 4) == "ds64") {
        // The chunk's name and size take bytes 12 to 19 and the 64-bit RIFF size 20 to 27, so the
        // data size starts at 28.
        header.DataBytes = LittleEndian(head, 28, 8);
        return header;
    }
    // Steps over each chunk by its 8-byte head and stated size: a 16-byte "fmt " at 12 leads to
    // 36, where "data" has its size at 40. A data chunk whose head lies beyond the 512 bytes read
    // leaves 0.
    for (std::size_t at = 12; at + 8 <= head.size(); at += 8 + LittleEndian(head, at + 4, 4)) {
        if (head.substr(at, 4) == "data") {
            header.DataBytes = LittleEndian(head, at + 4, 4);
            break;
        }
    }
    return header;
}
