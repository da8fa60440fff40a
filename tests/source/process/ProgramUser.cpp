/*
 * Sets up a user's folders for a test and builds the environment in which a program started as a
 * process sees only them. The constructor makes the temporary and document folders; settings,
 * documents and the lists of what was left behind all work on paths below the same root. Settings
 * go under the home that Environment() hands over, so both must agree on where it is.
 */
#include "tests/source/process/ProgramUser.h"

#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/ProgramProcess.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

TProgramUser::TProgramUser(const std::string& Name) : FRoot(Name) {
    fs::create_directories(Temp());
    fs::create_directories(Documents());
}

std::string TProgramUser::Spare() const {
    return Temp() + "/olva-" + std::to_string(::geteuid()) + "/";
}

std::string TProgramUser::LogText() const {
    return ReadFileBytes(Log()).value_or("");
}

std::vector<std::string>
TProgramUser::Environment(const std::string& Display,
                          const std::map<std::string, std::optional<std::string>>& More) const {
    std::map<std::string, std::optional<std::string>> changes{{"HOME", Home()},
                                                              {"TMPDIR", Temp()},
                                                              {"DISPLAY", Display},
                                                              {"WAYLAND_DISPLAY", std::nullopt},
                                                              {"SDL_VIDEODRIVER", std::nullopt},
                                                              {"SDL_AUDIODRIVER", "dummy"},
                                                              {"OLVA_TEST_WAV_RIFF_LIMIT", std::nullopt}};
    // A user's session may name none of the XDG folders: the program finds its own below the home.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // "XDG_DATA_HOME=/x" becomes the name XDG_DATA_HOME mapped to nothing, which
        // EnvironmentWith leaves out.
        if (entry.rfind("XDG_", 0) == 0) changes[entry.substr(0, entry.find('='))] = std::nullopt;
    }
    if (Display.empty()) changes["DISPLAY"] = std::nullopt;
    // Merged last, so that a caller's entry wins over each default above, DISPLAY and the XDG
    // names included.
    for (const auto& [name, value] : More)
        changes[name] = value;
    return EnvironmentWith(changes);
}

std::string TProgramUser::WriteDocument(const std::string& Name, const std::vector<float>& Samples,
                                        int Rate) const {
    app_test::WriteSound(Documents() + Name, Samples, Rate, 2, 1);
    return Documents() + Name;
}

void TProgramUser::RecordsWithoutAsking() const {
    // The stream below creates the file but not its folders. An earlier settings file is replaced
    // whole.
    fs::create_directories(Home() + "/.config/OLVA");
    std::ofstream(Home() + "/.config/OLVA/system201201.dat")
        << "[SYSTEM]\r\nOP_PromptNewFile=0\r\nOP_DefSample=48000\r\nOP_DefChannel=2\r\nShowStartDialog=0\r\n";
}

std::vector<std::string> TProgramUser::KeptIn(const std::string& Folder) {
    // Names starting with a dot are left out, unlike in TempEntries(); a folder that cannot be
    // opened gives an empty list.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Folder, error))
        if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> TProgramUser::TempEntries() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Temp(), error))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<float> Tone(double Seconds, int Rate) {
    // Two values per frame, left and right the same because i / 2 gives both one frame number:
    // half a second at 48000 makes 24000 frames, 48000 values. The step is fixed per frame, so the
    // pitch follows the rate, about 479 Hz at 48000.
    std::vector<float> tone(std::size_t(Rate * Seconds) * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(double(i / 2) * 0.0627));
    return tone;
}
