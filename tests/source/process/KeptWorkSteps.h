// The steps the kept-work tests of the real program share: a document edited and left unsaved, the next
// start's offer of what was kept opened, and a recording of an input whose every frame can be told from
// the others, started from the main window and read back from its file.
#pragma once

#include "audio/KeptEditsList.h"
#include "tests/source/process/ProgramUser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Select All, Copy and Paste in the document's window, which pastes its sound at its start: it is twice as
// long now, and not saved. Done once the window's picture shows it and has settled (in `Shown`).
// `Made`, when given, says the paste was made (the window's picture alone may show Select All's change).
testing::AssertionResult DoubleTheDocument(pid_t Program, const std::string& Display,
                                           const std::string& Window, std::string& Shown, bool Managed = true,
                                           const std::function<bool()>& Made = {});

// The same for `User`, whose state folder takes the edits as they are made: done once their list is there.
testing::AssertionResult DoubleTheDocument(const TProgramUser& User, pid_t Program,
                                           const std::string& Display, const std::string& Window,
                                           std::string& Shown, bool Managed = true);

// A folder of kept edits in the user's state folder as a killed program leaves it: `List`, and `Samples`
// (mono) as its samples file in `Blocks` blocks of one size that the list names one after another, when
// given. Its path, ending with "/".
std::string LeaveKeptEdits(const TProgramUser& User, TKeptEditsList List,
                           const std::vector<float>& Samples = {}, std::size_t Blocks = 1);

// The folders the program keeps edits in as they are made (one a document) in the user's state folder.
std::vector<std::string> KeptEditsFolders(const TProgramUser& User);

// The list of the edits the program keeps for the next start in the user's state folder as they are made,
// when one is there whole.
std::optional<TKeptEditsList> KeptEditsOf(const TProgramUser& User);

// The text of that list as it is on the disk now; empty while there is none.
std::string KeptEditsListText(const TProgramUser& User);

// Types `Keys` into the document's `Window` and waits while `Program` works for the list of the edits it
// keeps to change on the disk and `Kept` to hold for the new one (`Step`, as in "the effect to be kept on
// the disk"): a key pressed while an edit runs is not taken, so each change is awaited before the next key.
testing::AssertionResult PressKeysAndAwaitKept(const TProgramUser& User, pid_t Program,
                                               const std::string& Display, const std::string& Window,
                                               const std::string& Keys, const std::string& Step,
                                               const std::function<bool(const TKeptEditsList&)>& Kept);

// Whether some samples of a kept document are a level of others (Half Volume over them).
bool SomeSamplesLevelled(const TKeptEditsList& List);
// Whether every sample of a kept document is new: none named from the opened file, none a level of others.
bool AllSamplesNew(const TKeptEditsList& List);

// The next start offers what was kept (its screen left at `Picture`, when given), and Open, the default,
// opens it: a document whose title starts with `Named` (a pattern), the kept file staying in `KeptFolder`
// (the state folder when empty) while the document is not saved.
void ExpectTheNextStartOpensIt(const TProgramUser& User, const std::string& Display, const std::string& Named,
                               const std::string& Picture = {},
                               const std::map<std::string, std::optional<std::string>>& More = {},
                               const std::string& KeptFolder = {});

// The recorded input: 48 kHz stereo every sample of which a 16-bit file holds exactly, each frame of a
// second unlike the others, so that where a recording started in it can be read off its first frame.
constexpr int InputRate = 48000;
float LeftAt(std::int64_t Frame);
std::vector<float> OneSecondOfInput();
// The program's sound device for `User`, recording what the pipe `Feed` gives (SDL's disk driver).
std::map<std::string, std::optional<std::string>> RecordingDevice(const TProgramUser& User,
                                                                  const std::string& Feed);
// The recording window opened from the main window (F5) and its Record button clicked.
void StartRecording(pid_t Program, const std::string& Display);
// The frames of `Samples` (interleaved stereo) unlike the input from where their first frame lies in it.
std::int64_t FramesUnlikeTheInput(const std::vector<float>& Samples);

// The form of a WAV file's header ("RIFF", "RF64") and the bytes of samples it states; 0 bytes while it
// states none.
struct TWavHeader {
    std::string Form;
    std::uint64_t DataBytes = 0;
};
TWavHeader WavHeaderOf(const std::string& Path);
