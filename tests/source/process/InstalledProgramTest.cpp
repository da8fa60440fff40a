// The program installed as a desktop application, tried as a user and a packager meet it: the build installed
// into a prefix of the test's own holds the program, its data, a desktop entry and AppStream metainfo their
// validators accept, and the icon at every size of the theme; the installation moved to another place runs
// with the source and build trees hidden and reaches its main window, its windows carrying the program's
// class and icon for the task bar. Installed into the user's own prefix, a sound opened the desktop's way
// (xdg-open, gio open) starts the program with it, and a second one opened meanwhile starts another copy in
// a window of its own (the program holds one document). The picture of that window is the screenshot the
// metainfo names (build/test-output/app/installed/main-window.png). The Debian package holds the same files
// under /usr and names the packages of the libraries the program needs.
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/ApplicationIcon.h"
#include "source/FileNameHelpers.h"
#include "tests/source/TestFolder.h"
#include "tests/source/process/Installation.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace installed_program_test {

namespace fs = std::filesystem;

constexpr int ThemeSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
// The extensions the program opens (its open dialog's list).
const std::vector<std::string> OpenedExtensions{".wav",  ".mp3", ".mp2",  ".mpga", ".wma",  ".ogg", ".cda",
                                                ".vox",  ".raw", ".g721", ".g723", ".g726", ".aif", ".aiff",
                                                ".aifc", ".mpc", ".flac", ".opus", ".oga",  ".m4a", ".mp4",
                                                ".aac",  ".au",  ".snd",  ".w64",  ".caf"};

// The types `file` gives the files the program opens where shared-mime-info has no type of that name (as
// xdg-open uses them on a desktop of no known kind): an ADTS AAC file and a Wave64 file.
const std::set<std::string> TypesOnlyFileGives{"audio/x-hx-aac-adts", "audio/x-w64"};

std::string ReadText(const std::string& Path) {
    return ReadFileBytes(Path).value_or("");
}

// The program's id: the desktop entry's name without ".desktop".
std::string IdOf(const std::string& Entry) {
    return fs::path(Entry).stem().string();
}

// A few seconds of a phrase that swells and fades, so that its waveform shows as a sound does.
std::vector<float> Phrase(double Seconds, int Rate = 44100) {
    std::vector<float> samples(std::size_t(Seconds * Rate) * 2);
    for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
        const double t = double(frame) / Rate;
        const double note = std::fmod(t, 0.5) / 0.5;
        const double level = 0.8 * std::sin(std::numbers::pi * t / Seconds) * (1 - 0.7 * note);
        const double tone =
            std::sin(2 * std::numbers::pi * 220 * t) + 0.3 * std::sin(2 * std::numbers::pi * 660 * t);
        samples[2 * frame] = samples[2 * frame + 1] = float(level * tone / 1.3);
    }
    return samples;
}

// The file types shared-mime-info gives a file name ending in `Extension`, by its globs.
std::set<std::string> TypesGlobbing(const std::string& Extension) {
    std::set<std::string> types;
    std::istringstream lines(ReadText("/usr/share/mime/globs2"));
    for (std::string line; std::getline(lines, line);) {
        // weight:type:glob
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (line.empty() || line[0] == '#' || second == std::string::npos) continue;
        if (line.substr(second + 1) == "*" + Extension)
            types.insert(line.substr(first + 1, second - first - 1));
    }
    return types;
}

// The canonical shared-mime-info type of `Type`: the type an alias stands for, or `Type` itself.
std::string Unaliased(const std::string& Type) {
    std::istringstream lines(ReadText("/usr/share/mime/aliases"));
    for (std::string alias, type; lines >> alias >> type;)
        if (alias == Type) return type;
    return Type;
}

// The desktop entry offers the program for exactly the shared-mime-info types of the files it opens (by
// their names or by the names they had), and for the types `file` gives the files it can make of them.
void ExpectTheTypesOfTheFilesItOpens(const std::vector<std::string>& Types, const TProgramUser& User) {
    if (!fs::exists("/usr/share/mime/globs2")) GTEST_SKIP() << "shared-mime-info is not installed";
    for (const std::string& type : Types) {
        const std::string canonical = Unaliased(type);
        if (TypesOnlyFileGives.count(type) != 0) continue; // checked with the files made below
        EXPECT_TRUE(fs::exists("/usr/share/mime/" + canonical + ".xml"))
            << type << " is no shared-mime-info type";
        bool opened = false;
        for (const std::string& extension : OpenedExtensions)
            opened = opened || TypesGlobbing(extension).count(canonical) != 0;
        EXPECT_TRUE(opened) << type << " names files the program does not open";
    }
    for (const std::string& extension : OpenedExtensions) {
        ASSERT_TRUE(IsSupportedAudioExt(extension)) << extension;
        std::set<std::string> audio;
        for (const std::string& type : TypesGlobbing(extension))
            if (type.rfind("audio/", 0) == 0) audio.insert(type);
        if (audio.empty()) continue; // no sound type of its own (.vox, .raw, .g72x, .cda)
        bool offered = false;
        for (const std::string& type : Types)
            offered = offered || audio.count(type) != 0;
        EXPECT_TRUE(offered) << "no type of the " << extension << " files is offered";
    }
    // The files the program writes and those of the other kinds it opens, as `file` types them (as xdg-open
    // does on a desktop of no known kind).
    if (CommandPath("file").empty() || CommandPath("sox").empty()) return;
    const std::string wav = User.WriteDocument("typed.wav", Phrase(1));
    std::vector<std::string> made{wav};
    std::string said;
    for (const auto& [tool, arguments] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"lame", {"--quiet", wav, User.Documents() + "typed.mp3"}},
             {"oggenc", {"-Q", "-o", User.Documents() + "typed.ogg", wav}},
             {"sox", {wav, User.Documents() + "typed.aiff"}},
             {"sox", {wav, User.Documents() + "typed.au"}},
             {"sox", {wav, User.Documents() + "typed.w64"}},
             {"flac", {"--silent", wav, "-o", User.Documents() + "typed.flac"}},
             {"opusenc", {"--quiet", wav, User.Documents() + "typed.opus"}},
             {"ffmpeg", {"-v", "error", "-i", wav, "-c:a", "aac", User.Documents() + "typed.m4a"}},
             {"ffmpeg",
              {"-v", "error", "-i", wav, "-c:a", "aac", "-f", "adts", User.Documents() + "typed.aac"}}}) {
        if (CommandPath(tool).empty()) continue;
        ASSERT_TRUE(RunToEnd(tool, arguments, User.Environment(""), said)) << said;
        made.push_back(arguments.back());
    }
    std::set<std::string> typed;
    for (const std::string& file : made) {
        ASSERT_TRUE(RunToEnd("file", {"--brief", "--mime-type", file}, User.Environment(""), said)) << said;
        const std::string type = said.substr(0, said.find('\n'));
        EXPECT_NE(std::find(Types.begin(), Types.end(), type), Types.end()) << file << " is typed " << type;
        typed.insert(type);
    }
    for (const std::string& type : TypesOnlyFileGives)
        EXPECT_EQ(typed.count(type), 1u) << "no file made is typed " << type;
}

void ExpectTheIcon(const std::string& Share, const std::string& Id) {
    for (int size : ThemeSizes) {
        SCOPED_TRACE(size);
        const std::string file = Share + "/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/" + Id + ".png";
        const std::string bytes = ReadText(file);
        std::shared_ptr<TSurface> icon;
        ASSERT_EQ(png_reader::ReadPng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                      std::int64_t(size) * size, icon),
                  png_reader::TPngReadResult::Ok)
            << file;
        ASSERT_EQ(icon->Width(), size);
        ASSERT_EQ(icon->Height(), size);
        // Transparent corners, an opaque tile, and not blank: the light bars on the blue.
        EXPECT_LT(icon->Pixel(0, 0) >> 24, 8u);
        EXPECT_LT(icon->Pixel(size - 1, size - 1) >> 24, 8u);
        EXPECT_EQ(icon->Pixel(size / 2, size / 2) >> 24, 255u);
        std::set<std::uint32_t> colours;
        int light = 0, blue = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint32_t p = icon->Pixel(x, y);
                colours.insert(p);
                const int r = (p >> 16) & 0xFF, b = p & 0xFF;
                if ((p >> 24) == 255 && r > 200) ++light;
                if ((p >> 24) == 255 && b > r + 80) ++blue;
            }
        EXPECT_GT(colours.size(), 8u);
        EXPECT_GT(light, size * size / 20);
        EXPECT_GT(blue, size * size / 3);
        // The pictures windows carry are these very pictures.
        if (size <= 128) {
            const std::shared_ptr<TSurface> carried = olva::win::ApplicationIconPicture(size);
            ASSERT_TRUE(carried);
            bool same = carried->Width() == size;
            for (int y = 0; same && y < size; ++y)
                for (int x = 0; same && x < size; ++x)
                    same = carried->Pixel(x, y) == icon->Pixel(x, y);
            EXPECT_TRUE(same) << "the window's icon differs from the theme's";
        }
    }
    const std::string svg = ReadText(Share + "/icons/hicolor/scalable/apps/" + Id + ".svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(svg.find("linearGradient"), std::string::npos);
}

// Every file of an installation, by its path below the prefix.
std::set<std::string> FilesBelow(const std::string& Prefix) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Prefix))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), Prefix).string());
    return files;
}

TEST(InstalledProgramTest, InstallsAsADesktopApplicationThatRunsMovedWithTheTreesHidden) {
    TProgramUser user("installed-program");
    const std::string staged = user.Root() + "staged", moved = user.Root() + "moved";
    std::string output;
    ASSERT_TRUE(InstallInto(staged, user.Environment(""), output));
    // A prefix the desktop does not read keeps no cache of the desktop's.
    EXPECT_NE(output.find("The desktop does not read"), std::string::npos) << output;
    const std::string entry = TheDesktopEntry(staged + "/share");
    ASSERT_FALSE(entry.empty()) << output;
    const std::string id = IdOf(entry);
    const std::set<std::string> files = FilesBelow(staged);
    for (const std::string& file : std::vector<std::string>{
             "bin/olva", "share/olva/OLVA.dll", "share/olva/splash.png", "share/olva/welcome.png",
             "share/olva/olva-help/welcometoapp.htm", "share/olva/olva-help/style.css",
             "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
             "share/icons/hicolor/scalable/apps/" + id + ".svg"})
        EXPECT_EQ(files.count(file), 1u) << file;
    EXPECT_EQ(files.count("share/applications/mimeinfo.cache"), 0u);
    // Nothing installed names the trees it was built in (but a sanitized build's programs, whose checks
    // name the source files they guard), the prefix aside, which the desktop entry names and this test put
    // below the build folder.
    for (const std::string& file : files) {
        std::string text = ReadText(staged + "/" + file);
        for (std::size_t at; (at = text.find(staged)) != std::string::npos;)
            text.erase(at, staged.size());
        if (AddressSanitizedBuild && text.rfind("\x7f"
                                                "ELF",
                                                0) == 0)
            continue;
        EXPECT_EQ(text.find(SourceFolder()), std::string::npos) << file;
        EXPECT_EQ(text.find(BuildFolder()), std::string::npos) << file;
    }

    // The desktop entry and the metainfo, as their validators and the desktop read them.
    if (CommandPath("desktop-file-validate").empty() || CommandPath("appstreamcli").empty())
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
    std::string said;
    EXPECT_TRUE(RunToEnd("desktop-file-validate", {entry}, user.Environment(""), said)) << said;
    EXPECT_EQ(said, "");
    const std::string metainfo = staged + "/share/metainfo/" + id + ".metainfo.xml";
    EXPECT_TRUE(RunToEnd("appstreamcli", {"validate", "--no-net", metainfo}, user.Environment(""), said))
        << said;
    const std::map<std::string, std::string> keys = DesktopEntryKeys(entry);
    // The program by its installed path: the desktop starts it whether or not its folder is on the PATH.
    EXPECT_EQ(keys.at("Exec"), staged + "/bin/olva %f");
    EXPECT_EQ(keys.at("TryExec"), staged + "/bin/olva");
    EXPECT_EQ(keys.at("Icon"), id);
    EXPECT_EQ(keys.at("StartupWMClass"), id);
    EXPECT_EQ(keys.at("Name"), "OLVA Audio Editor");
    EXPECT_EQ(ListItems(keys.at("Categories")),
              (std::vector<std::string>{"AudioVideo", "Audio", "AudioVideoEditing"}));
    const std::vector<std::string> types = ListItems(keys.at("MimeType"));
    EXPECT_GE(types.size(), 8u);
    const std::string info = ReadText(metainfo);
    std::set<std::string> provided;
    const std::regex mediatype("<mediatype>([^<]+)</mediatype>");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), mediatype); it != std::sregex_iterator();
         ++it)
        provided.insert((*it)[1].str());
    EXPECT_EQ(provided, std::set<std::string>(types.begin(), types.end()));
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(info.find("<id>" + id + "</id>"), std::string::npos);
    // The release is the version the program shows.
    std::smatch version;
    const std::string versionFile = ReadText(staged + "/share/olva/OLVA.dll");
    ASSERT_TRUE(std::regex_search(versionFile, version, std::regex("Version=([0-9.]+)")));
    EXPECT_NE(info.find("<release version=\"" + version[1].str() + "\""), std::string::npos);
    EXPECT_NE(info.find("/main-window.png</image>"), std::string::npos);
    ExpectTheTypesOfTheFilesItOpens(types, user);
    ExpectTheIcon(staged + "/share", id);

    // Moved elsewhere as a whole, with the trees it was built from out of sight, it starts as on a first
    // start: the main window titled with the version its data folder holds, the welcome window over it.
    fs::copy(staged, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(staged);
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    bool hidden = false;
    const std::vector<std::string> command = WithTreesHidden({moved + "/bin/olva"}, user.Root(), hidden);
    if (!hidden) std::cout << "The trees stay in sight: this system lets no user make a mount namespace.\n";
    if (hidden) {
        // What the build lays beside its own program, and the sources of it, are out of the program's sight.
        const std::vector<std::string> probe = WithTreesHidden(
            {"/bin/sh", "-c", "test ! -e \"$1\" && test ! -e \"$2\" && test -x \"$3\"", "probe",
             BuildFolder() + "/source/OLVA.dll", SourceFolder() + "/assets/help", moved + "/bin/olva"},
            user.Root(), hidden);
        EXPECT_TRUE(RunToEnd(probe.front(), {probe.begin() + 1, probe.end()}, user.Environment(""), said))
            << said;
    }
    TProgramProcess program(command.front(), {command.begin() + 1, command.end()},
                            WithSanitizerListsIn(user.Environment(display.Name()), user.Root()), user.Log());
    std::string main, welcome;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor " + version[1].str() + "$",
                            "the main window to show", main))
        << user.LogText();
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^Welcome to OLVA Audio Editor!$",
                            "the welcome window to show", welcome))
        << user.LogText();
    EXPECT_TRUE(
        KeepStillPicture(program.Id(), display.Name(), "root", PicturePath("installed", "first-start")));
    // Task bars match the window with the desktop entry by its class, and show its icon at every size.
    for (const std::string& window : {main, welcome}) {
        const std::string properties = display.Run("xprop -id " + window + " WM_CLASS _NET_WM_ICON");
        EXPECT_NE(properties.find("WM_CLASS(STRING) = \"olva\", \"" + id + "\""), std::string::npos)
            << properties;
        for (int size : {16, 24, 32, 48, 64, 128})
            EXPECT_NE(properties.find("Icon (" + std::to_string(size) + " x " + std::to_string(size) + ")"),
                      std::string::npos)
                << size;
    }
    // Ended from outside with nothing to keep, it ends in order, as the signal's end.
    ::kill(program.Id(), SIGTERM);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status << "\n"
                                                                           << user.LogText();
}

TEST(DesktopOpenTest, ASoundOpenedTheDesktopsWayStartsTheProgramAndASecondOneAnotherCopy) {
    if (CommandPath("xdg-open").empty() || CommandPath("xdg-mime").empty() || CommandPath("gio").empty())
        GTEST_SKIP() << "xdg-utils or gio (libglib2.0-bin) is not installed";
    TProgramUser user("desktop-open");
    const std::string song = user.WriteDocument("song.wav", Phrase(4));
    const std::string second = user.WriteDocument("second take.wav", Phrase(2));
    // The user's own prefix, where `make install` puts it: the desktop reads it, so the install brings the
    // file types' cache there up to date.
    const std::string prefix = user.Home() + "/.local";
    std::string output;
    ASSERT_TRUE(InstallInto(prefix, user.Environment(""), output));
    const std::string entry = TheDesktopEntry(prefix + "/share");
    ASSERT_FALSE(entry.empty());
    const std::string id = IdOf(entry), desktopFile = id + ".desktop";
    if (!CommandPath("update-desktop-database").empty()) {
        EXPECT_NE(ReadText(prefix + "/share/applications/mimeinfo.cache").find("audio/x-wav=" + desktopFile),
                  std::string::npos)
            << output;
    }
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    // The user's session: the installed program on the PATH, as ~/.local/bin is.
    const char* path = std::getenv("PATH");
    const std::vector<std::string> session = user.Environment(
        display.Name(), {{"PATH", prefix + "/bin:" + std::string(path ? path : "/usr/bin:/bin")}});
    std::string said;
    ASSERT_TRUE(RunToEnd("xdg-mime", {"default", desktopFile, "audio/x-wav"}, session, said)) << said;
    ASSERT_TRUE(RunToEnd("xdg-mime", {"query", "default", "audio/x-wav"}, session, said)) << said;
    EXPECT_EQ(said, desktopFile + "\n");

    const std::string program = prefix + "/bin/olva";
    const TProgramsEndWithTheTest programsEnd(program);
    TProgramProcess opener(CommandPath("xdg-open"), {song}, session, user.Log());
    std::vector<pid_t> running;
    ASSERT_TRUE(AwaitProgress(opener.Id(), "xdg-open to start the program", [&] {
        running = ProcessesOf(program);
        return !running.empty();
    })) << user.LogText();
    const pid_t first = running.front();
    std::string main;
    ASSERT_TRUE(AwaitWindow(first, display.Name(), "/song\\.wav - \\[.*\\] - OLVA Audio Editor",
                            "the sound to show", main))
        << user.LogText();
    // The screenshot the metainfo names.
    EXPECT_TRUE(KeepStillPicture(first, display.Name(), main, PicturePath("installed", "main-window")));

    // A second sound opened meanwhile: another copy of the program holds it, in a window of its own.
    ASSERT_TRUE(RunToEnd("gio", {"open", second}, session, said)) << said;
    pid_t other = 0;
    ASSERT_TRUE(AwaitProgress(first, "gio to start a second copy", [&] {
        for (pid_t process : ProcessesOf(program))
            if (process != first) other = process;
        return other != 0;
    })) << user.LogText();
    std::string otherWindow;
    ASSERT_TRUE(AwaitWindow(other, display.Name(), "/second take\\.wav - \\[.*\\] - OLVA Audio Editor",
                            "the second sound to show", otherWindow))
        << user.LogText();
    EXPECT_NE(otherWindow, main);
    EXPECT_EQ(WindowsNamed(display.Name(), "/song\\.wav - \\[.*\\] - OLVA Audio Editor"),
              std::vector<std::string>{main});
    EXPECT_TRUE(EndProcess(other, "the second copy to end"));
    EXPECT_TRUE(EndProcess(first, "the first copy to end"));
    int status = 0;
    EXPECT_TRUE(opener.AwaitEndWhileWorking(status, "xdg-open to end"));

    // Uninstalled from the list of what was installed, it leaves nothing of its own and the desktop no longer
    // offers it; a file the user put in the program's data folder stays, with the folder.
    const std::set<std::string> installed = FilesBelow(prefix);
    std::ofstream manifest(user.Root() + "manifest.txt");
    for (const std::string& file : installed)
        if (file != "share/applications/mimeinfo.cache") manifest << prefix << "/" << file << "\n";
    manifest.close();
    std::ofstream(prefix + "/share/olva/olva-help/mine.htm") << "<p>notes</p>";
    ASSERT_TRUE(RunToEnd(
        "cmake",
        {"-DOLVA_MANIFEST=" + user.Root() + "manifest.txt", "-P", SourceFolder() + "/cmake/Uninstall.cmake"},
        user.Environment(""), output));
    std::set<std::string> left = FilesBelow(prefix);
    left.erase("share/applications/mimeinfo.cache"); // the desktop's, brought up to date
    EXPECT_EQ(left, std::set<std::string>{"share/olva/olva-help/mine.htm"});
    EXPECT_EQ(ReadText(prefix + "/share/applications/mimeinfo.cache").find(desktopFile), std::string::npos);
    fs::remove(prefix + "/share/olva/olva-help/mine.htm");
    ASSERT_TRUE(RunToEnd(
        "cmake",
        {"-DOLVA_MANIFEST=" + user.Root() + "manifest.txt", "-P", SourceFolder() + "/cmake/Uninstall.cmake"},
        user.Environment(""), output));
    EXPECT_FALSE(fs::exists(prefix + "/share/olva")) << output;
}

TEST(DebianPackageTest, HoldsTheInstallationUnderUsrAndNamesTheLibrariesItNeeds) {
    for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"})
        if (CommandPath(tool).empty()) GTEST_SKIP() << tool << " is not installed (dpkg-dev, cmake)";
    TTestFolder folder("debian-package");
    std::string output;
    ASSERT_TRUE(RunToEnd("cpack",
                         {"-G", "DEB", "--config", BuildFolder() + "/CPackConfig.cmake", "-B", folder.Path()},
                         EnvironmentWith({}), output));
    std::string package;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".deb") package = entry.path().string();
    ASSERT_FALSE(package.empty()) << output;
    std::string fields, contents;
    ASSERT_TRUE(RunToEnd("dpkg-deb", {"--field", package}, EnvironmentWith({}), fields));
    ASSERT_TRUE(RunToEnd("dpkg-deb", {"--contents", package}, EnvironmentWith({}), contents));
    // What the package holds and needs, for a reader of the test's output.
    const fs::path listed = fs::path(OLVA_TEST_OUT_DIR) / "app" / "package";
    fs::create_directories(listed);
    std::ofstream(listed / "fields.txt") << fields;
    std::ofstream(listed / "contents.txt") << contents;
    std::cout << fields;
    auto field = [&](const std::string& Name) {
        std::smatch match;
        return std::regex_search(fields, match, std::regex("(^|\n)" + Name + ": ([^\n]*)")) ? match[2].str()
                                                                                            : std::string();
    };
    EXPECT_EQ(field("Package"), "olva");
    EXPECT_EQ(field("Section"), "sound");
    EXPECT_NE(field("Maintainer"), "");
    EXPECT_NE(field("Description"), "");
    EXPECT_EQ(field("Recommends"), "xdg-utils");
    // The libraries linked, and those opened when a file is first read.
    const std::string depends = field("Depends");
    for (const char* library : {"libc6", "libsdl2-2.0-0", "libx11-6", "libfreetype6", "libmp3lame0",
                                "libespeak-ng1", "libavcodec", "libavformat", "libavutil", "libswresample"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    std::smatch entry;
    ASSERT_TRUE(
        std::regex_search(contents, entry, std::regex(" \\./usr/share/applications/([^/\n]+)\\.desktop\n")));
    const std::string id = entry[1].str();
    for (const std::string& file : std::vector<std::string>{
             "./usr/bin/olva", "./usr/share/olva/OLVA.dll", "./usr/share/olva/splash.png",
             "./usr/share/olva/olva-help/welcometoapp.htm", "./usr/share/applications/" + id + ".desktop",
             "./usr/share/metainfo/" + id + ".metainfo.xml",
             "./usr/share/icons/hicolor/16x16/apps/" + id + ".png",
             "./usr/share/icons/hicolor/512x512/apps/" + id + ".png",
             "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg"})
        EXPECT_NE(contents.find(" " + file + "\n"), std::string::npos) << file;
    // The caches are the system's triggers' to make: the package brings none.
    EXPECT_EQ(contents.find("mimeinfo.cache"), std::string::npos);
    EXPECT_EQ(contents.find("icon-theme.cache"), std::string::npos);
}

} // namespace installed_program_test
