#include "source/recording/InterruptedRecordings.h"

#include "audio/AudioDecoder.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Utf8.h"
#include "source/FileNameHelpers.h"
#include "source/recording/KeptDocumentDetails.h"
#include "source/recording/ToolSoundFile.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace interrupted_recordings_detail {

constexpr const char* SetAsideName = "Interrupted Recording.wav";
constexpr const char* SetAsideMask = "Interrupted Recording*.wav";
// A recording under the name it is made under ("Recording.wav", "Recording (2).wav" ...): found when the
// copy that made it is gone (a crash, an out-of-memory kill) without completing it.
constexpr const char* RecordingMask = "Recording*.wav";
constexpr const char* KeptPrefix = "Unsaved Changes to ";
constexpr const char* KeptExtension = ".wav";
constexpr const char* KeptMask = "Unsaved Changes to *.wav";
// The longest name the system takes, less a "(nnn)" the unique name may add.
constexpr std::size_t LongestKeptName = 255 - 5;

bool FolderOfOurs(const std::string& Folder) {
    struct stat info {};
    return ::lstat(ExcludeTrailingPathDelimiter(Folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// A file of this user's own: in a folder others may write to (made open by hand), a file another user put
// there is no work of this user's.
bool FileOfOurs(const std::string& Path) {
    struct stat info {};
    return ::lstat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace interrupted_recordings_detail

std::string SetInterruptedRecordingAside(const std::string& File) {
    using namespace interrupted_recordings_detail;
    const std::string folder = ExtractFilePath(File);
    // A name taken meanwhile (another instance of the program) is no reason to give up: the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string aside = UniqueFileName(SetAsideName, folder);
        if (RenameFile(File, aside)) return aside;
        if (!FileExists(File)) break;
    }
    return File;
}

std::string KeptDocumentFileName(const std::string& DocumentName) {
    using namespace interrupted_recordings_detail;
    // The kept file has an extension of its own: "song.wav" is kept as "... song.wav", not "song.wav.wav".
    std::string name = StripExtension(DocumentName);
    if (name.empty()) name = DocumentName;
    const std::size_t room =
        LongestKeptName - std::string(KeptPrefix).size() - std::string(KeptExtension).size();
    return KeptPrefix + std::string(Utf8Prefix(name, room)) + KeptExtension;
}

std::string KeptDocumentName(const std::string& File) {
    using namespace interrupted_recordings_detail;
    const std::string name = ExtractFileName(File), prefix = KeptPrefix, extension = KeptExtension;
    if (name.size() < prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::string document = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    // "(n)" the unique name added (right after the name) is not part of the document's name; " (n)" after a
    // space is, as a copy of a file is often named.
    const std::size_t open = document.rfind('(');
    if (open != std::string::npos && open > 0 && document[open - 1] != ' ' && document.back() == ')' &&
        open + 2 < document.size() &&
        document.find_first_not_of("0123456789", open + 1) == document.size() - 1)
        document.resize(open);
    return document;
}

std::string KeptDocumentPath(const std::string& File) {
    if (KeptDocumentName(File).empty()) return {};
    try {
        return TAudioDecoder(File).Tags().Comment;
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> InterruptedRecordingsIn(const std::string& Folder) {
    using namespace interrupted_recordings_detail;
    std::vector<std::string> found;
    if (!FolderOfOurs(Folder)) return found;
    for (const char* mask : {SetAsideMask, RecordingMask, KeptMask})
        for (const TFoundFile& file : FindFiles(Folder, mask, faAnyFile & ~faDirectory))
            if ((file.Attr & faSymLink) == 0 && FileOfOurs(AddTrailingBackslash(Folder) + file.Name))
                found.push_back(AddTrailingBackslash(Folder) + file.Name);
    return found;
}

std::vector<std::string> KeptWorkFoldersFor(const std::string& Folder) {
    using namespace interrupted_recordings_detail;
    if (Folder.empty()) return {};
    const std::string bare = ExcludeTrailingPathDelimiter(Folder);
    std::vector<std::string> folders;
    if (FolderOfOurs(bare)) folders.push_back(bare + "/");
    const std::string parent = ExtractFilePath(bare);
    const std::string replacements = ExtractFileName(bare) + "-??????";
    for (const TFoundFile& folder : FindFiles(parent, replacements, faDirectory))
        if ((folder.Attr & faDirectory) != 0 && (folder.Attr & faSymLink) == 0 &&
            FolderOfOurs(parent + folder.Name))
            folders.push_back(parent + folder.Name + "/");
    return folders;
}

std::vector<std::string> FindInterruptedRecordings(const std::string& TempFolder) {
    std::vector<std::string> found;
    for (const std::string& folder : KeptWorkFoldersFor(TempFolder))
        for (std::string& file : InterruptedRecordingsIn(folder))
            found.push_back(std::move(file));
    return found;
}

void SweepKeptWorkFolder(const std::string& Folder) {
    using namespace interrupted_recordings_detail;
    if (!FolderOfOurs(Folder)) return;
    const std::string folder = AddTrailingBackslash(Folder);
    RemoveAbandonedLocks(folder);
    // The details of a keep that was killed while it wrote them: their write holds its file locked.
    const std::string detailsStart = std::string(".") + KeptPrefix;
    RemoveAbandonedTemporaryFiles(folder, [&](std::string_view written) {
        return written.substr(0, detailsStart.size()) == detailsStart;
    });
    // Details whose sound file is not there: a keep killed after writing them (they land first), or a
    // process ended between deleting the sound and them. A keep under way holds its name by a lock, which
    // a dead copy's no longer is (RemoveAbandonedLocks took those): their details stay.
    std::vector<std::string> wanted;
    for (const TFoundFile& file : FindFiles(folder, KeptMask, faAnyFile & ~faDirectory))
        wanted.push_back(KeptDetailsFile(folder + file.Name));
    // (A long name's lock stands for its start and hash, which its details carry as well.)
    for (const std::string& held : LockedNames(folder))
        wanted.push_back(KeptDetailsFile(folder + held));
    for (const TFoundFile& file :
         FindFiles(folder, std::string(".") + KeptPrefix + "*.details", faAnyFile & ~faDirectory)) {
        const std::string path = folder + file.Name;
        if (FileOfOurs(path) && std::find(wanted.begin(), wanted.end(), path) == wanted.end())
            DeleteFile(path);
    }
}
