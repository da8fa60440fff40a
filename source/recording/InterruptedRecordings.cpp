#include "source/recording/InterruptedRecordings.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "source/FileNameHelpers.h"

#include <sys/stat.h>
#include <unistd.h>

namespace interrupted_recordings_detail {

constexpr const char* SetAsideName = "Interrupted Recording.wav";
constexpr const char* SetAsideMask = "Interrupted Recording*.wav";

bool FolderOfOurs(const std::string& Folder) {
    struct stat info {};
    return ::lstat(ExcludeTrailingPathDelimiter(Folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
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

std::vector<std::string> InterruptedRecordingsIn(const std::string& Folder) {
    using namespace interrupted_recordings_detail;
    std::vector<std::string> found;
    if (!FolderOfOurs(Folder)) return found;
    for (const TFoundFile& file : FindFiles(Folder, SetAsideMask, faAnyFile & ~faDirectory))
        if ((file.Attr & faSymLink) == 0) found.push_back(AddTrailingBackslash(Folder) + file.Name);
    return found;
}

std::vector<std::string> FindInterruptedRecordings(const std::string& TempFolder) {
    if (TempFolder.empty()) return {};
    const std::string bare = ExcludeTrailingPathDelimiter(TempFolder);
    std::vector<std::string> found = InterruptedRecordingsIn(bare + "/");
    const std::string parent = ExtractFilePath(bare);
    const std::string replacements = ExtractFileName(bare) + "-??????";
    for (const TFoundFile& folder : FindFiles(parent, replacements, faDirectory))
        if ((folder.Attr & faDirectory) != 0 && (folder.Attr & faSymLink) == 0)
            for (std::string& file : InterruptedRecordingsIn(parent + folder.Name + "/"))
                found.push_back(std::move(file));
    return found;
}
