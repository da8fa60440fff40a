#include "source/recording/ToolSound.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "source/Drives.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/PrivateFolder.h"
#include "source/recording/EditorHost.h"
#include "source/recording/InterruptedRecordings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tool_sound_detail {
constexpr std::array<int, 12> DocumentRates{6000,  8000,  11025, 12000, 16000, 22050,
                                            24000, 32000, 44100, 48000, 88200, 96000};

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
    const std::string own = PrivateFolder(folder);
    return own.empty() ? AddTrailingBackslash(GetTempFolder()) : own;
}

std::string KeptWorkFolder() {
    std::string folder = GlobalVars().StateFolder;
    if (folder.empty()) folder = GetUserStateFolder();
    const std::string own = PrivateFolder(folder);
    // Never a shared folder instead: what is kept there is the user's work, for the user alone.
    if (own.empty())
        throw std::runtime_error("The folder \"" + ExcludeTrailingPathDelimiter(folder) +
                                 "\" cannot be made: " + std::strerror(errno) + ".");
    return own;
}

std::vector<TSpareKeptWorkFolder> SpareKeptWorkFolders() {
    std::string temp = GlobalVars().TempFolder;
    if (temp.empty()) temp = TempFolderPath();
    std::string lasting = GlobalVars().LastingTempFolder;
    if (lasting.empty()) lasting = LastingTempFolderPath();
    // A temporary folder that is the lasting one (TMPDIR=/var/tmp) keeps what it holds across restarts.
    std::vector<TSpareKeptWorkFolder> folders{
        {temp, temp == lasting ? TKeptWorkLasts::AcrossRestarts : TKeptWorkLasts::UntilRestart}};
    if (lasting != temp) folders.push_back({lasting, TKeptWorkLasts::AcrossRestarts});
    // The last resort: the logout that ends the program often empties it as well.
    if (const std::string runtime = GetUserRuntimeFolder(); !runtime.empty())
        folders.push_back({runtime + "/", TKeptWorkLasts::UntilLogout});
    return folders;
}

TToolSoundFile ClaimToolSoundFile(const std::string& Name) {
    return TToolSoundFile::Claim(ToolSoundFolder(), Name, TToolSoundFile::TLeftFile::Delete);
}

TToolSoundFile ClaimRecordingFile(const std::string& Name) {
    return TToolSoundFile::Claim(KeptWorkFolder(), Name, TToolSoundFile::TLeftFile::PassOver);
}

bool InsertToolSoundFile(IEditorHost& Host, bool HadDocument, const TToolSoundFormat& Format,
                         const std::string& Path) {
    if (!HadDocument && !Host.NewAudioFile(Format.SampleRate, Format.Channels)) return false;
    Host.InsertFileAtCursor(Path);
    return true;
}

void RemoveReplacementToolFolders() {
    // What a command left there goes with it; a folder that holds work set aside for the next start stays,
    // where that start looks for it.
    RemoveReplacementPrivateFolders(
        [](const std::string& Folder) { return !InterruptedRecordingsIn(Folder).empty(); });
}

TToolSoundFileRemover::~TToolSoundFileRemover() {
    if (!FPath.empty()) DeleteFile(FPath);
}
