#include "source/recording/ToolSound.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/recording/EditorHost.h"
#include "source/recording/InterruptedRecordings.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tool_sound_detail {
constexpr std::array<int, 12> DocumentRates{6000,  8000,  11025, 12000, 16000, 22050,
                                            24000, 32000, 44100, 48000, 88200, 96000};

// The replacement folders made during this run (see OwnFolder), removed as the program ends.
std::vector<std::string>& ReplacementFolders() {
    static std::vector<std::string> folders;
    return folders;
}

// Whether `bare` is a folder of this user's that only this user may enter, made so when it is ours but
// open to others (a folder made by hand, or by another program with a looser mask).
bool PrivateFolderOfOurs(const std::string& bare) {
    struct stat info {};
    if (::lstat(bare.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(bare.c_str(), 0700) == 0;
}

// The folder, made when missing so that only this user may enter it. One that is not a folder of this
// user (another user's, or a link someone put in a shared temporary folder) is passed over for a new
// folder of this user's own beside it; the system's temporary folder when even that cannot be made.
std::string OwnFolder(const std::string& folder) {
    const std::string bare = ExcludeTrailingPathDelimiter(folder);
    ForceDirectories(ExtractFileDir(bare));
    ::mkdir(bare.c_str(), 0700);
    if (PrivateFolderOfOurs(bare)) return folder;
    // One replacement for the whole run, not one a command.
    for (const std::string& made : ReplacementFolders())
        if (made.compare(0, bare.size() + 1, bare + "-") == 0 && PrivateFolderOfOurs(made)) return made + "/";
    std::string pattern = bare + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        ReplacementFolders().push_back(pattern);
        return pattern + "/";
    }
    return AddTrailingBackslash(GetTempFolder());
}

} // namespace tool_sound_detail

TToolSoundFormat DocumentSoundFormat(TAudioEditor2& Editor) {
    using namespace tool_sound_detail;
    const int rate = Editor.FileInfo().GetSampleRate();
    const int channels = Editor.FileInfo().GetChannels();
    TToolSoundFormat format;
    if (std::find(DocumentRates.begin(), DocumentRates.end(), rate) != DocumentRates.end())
        format.SampleRate = rate;
    if (channels == 1 || channels == 2) format.Channels = channels;
    return format;
}

std::optional<TToolSoundFormat> ChooseToolSoundFormat(IEditorHost& Host) {
    if (Host.DocumentOpen()) return DocumentSoundFormat(Host.Editor());
    const TGlobalVars& settings = GlobalVars();
    TToolSoundFormat format{settings.OP_DefSample, settings.OP_DefChannel};
    if (settings.OP_PromptNewFile && !Host.PromptNewFileFormat(format.SampleRate, format.Channels))
        return std::nullopt;
    return format;
}

std::string ToolSoundFolder() {
    // Never beside the program: without a folder of the settings the system's temporary folder serves.
    std::string folder = GlobalVars().TempFolder;
    if (folder.empty()) folder = GetTempFolder();
    return tool_sound_detail::OwnFolder(AddTrailingBackslash(folder));
}

TToolSoundFile ClaimToolSoundFile(const std::string& Name) {
    return TToolSoundFile::Claim(ToolSoundFolder(), Name);
}

bool InsertToolSoundFile(IEditorHost& Host, bool HadDocument, const TToolSoundFormat& Format,
                         const std::string& Path) {
    if (!HadDocument && !Host.NewAudioFile(Format.SampleRate, Format.Channels)) return false;
    Host.InsertFileAtCursor(Path);
    return true;
}

void RemoveReplacementToolFolders() {
    using namespace tool_sound_detail;
    for (const std::string& folder : ReplacementFolders()) {
        // What a command left there goes with it; a recording set aside for the next start keeps the
        // folder, where that start looks for it.
        if (!InterruptedRecordingsIn(folder + "/").empty()) continue;
        for (const TFoundFile& file : FindFiles(folder, "*", faAnyFile & ~faDirectory))
            DeleteFile(folder + "/" + file.Name);
        RemoveDir(folder);
    }
    ReplacementFolders().clear();
}

TToolSoundFileRemover::~TToolSoundFileRemover() {
    if (!FPath.empty()) DeleteFile(FPath);
}
