// A user of the real program as at a first start, or after a reboot: a home nothing has made yet, an empty
// temporary folder, no XDG_* variables, a folder of documents, and the program's output kept in a log.
#pragma once

#include "tests/source/TestFolder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class TProgramUser {
public:
    explicit TProgramUser(const std::string& Name);

    std::string Root() const { return FRoot.Path(); }
    std::string Home() const { return FRoot.Path() + "home"; }
    std::string Temp() const { return FRoot.Path() + "tmp"; }
    std::string Documents() const { return FRoot.Path() + "documents/"; }
    // Where the program keeps work for the next start, and its second place under the temporary folder.
    std::string State() const { return Home() + "/.local/state/OLVA/"; }
    std::string Spare() const;
    std::string Log() const { return FRoot.Path() + "program.log"; }
    // What the program wrote so far, for a failure's words.
    std::string LogText() const;

    // The program's environment for this user on `Display` (":<number>"; empty for none), with `More`
    // besides: a name mapped to nothing is removed.
    std::vector<std::string>
    Environment(const std::string& Display,
                const std::map<std::string, std::optional<std::string>>& More = {}) const;

    // A 16-bit stereo document of `Samples` (interleaved) in the documents folder; its path.
    std::string WriteDocument(const std::string& Name, const std::vector<float>& Samples,
                              int Rate = 44100) const;
    // Settings that record in 48 kHz stereo without asking and start without the welcome window.
    void RecordsWithoutAsking() const;

    // The sounds kept in `Folder` for the next start, by name (the hidden files of a write aside).
    static std::vector<std::string> KeptIn(const std::string& Folder);
    std::vector<std::string> Kept() const { return KeptIn(State()); }
    std::vector<std::string> TempEntries() const;

private:
    TTestFolder FRoot;
};

// `Seconds` of a tone in stereo at `Rate`, interleaved.
std::vector<float> Tone(double Seconds, int Rate = 44100);
