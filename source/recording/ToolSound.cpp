#include "source/recording/ToolSound.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/recording/EditorHost.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace tool_sound_detail {
constexpr std::array<int, 12> DocumentRates{6000,  8000,  11025, 12000, 16000, 22050,
                                            24000, 32000, 44100, 48000, 88200, 96000};

// The folder, made when missing so that only this user may enter it. One that is not a folder of this
// user (another user's, or a link someone put in a shared temporary folder) is passed over for a new
// folder of this user's own beside it; the system's temporary folder when even that cannot be made.
std::string OwnFolder(const std::string& folder) {
    const std::string bare = ExcludeTrailingPathDelimiter(folder);
    ForceDirectories(ExtractFileDir(bare));
    ::mkdir(bare.c_str(), 0700);
    struct stat info {};
    if (::lstat(bare.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
        return folder;
    std::string pattern = bare + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) return pattern + "/";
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

std::string PrepareToolSoundFile(const std::string& Name) {
    // Never beside the program: without a folder of the settings the system's temporary folder serves.
    std::string folder = GlobalVars().TempFolder;
    if (folder.empty()) folder = GetTempFolder();
    folder = tool_sound_detail::OwnFolder(AddTrailingBackslash(folder));
    const std::string path = folder + Name;
    DeleteFile(path);
    return path;
}

bool InsertToolSoundFile(IEditorHost& Host, bool HadDocument, const TToolSoundFormat& Format,
                         const std::string& Path) {
    if (!HadDocument && !Host.NewAudioFile(Format.SampleRate, Format.Channels)) return false;
    Host.InsertFileAtCursor(Path);
    return true;
}

TToolSoundFileRemover::~TToolSoundFileRemover() {
    if (!FPath.empty()) DeleteFile(FPath);
}
