#include "source/cd/CdTrackCopy.h"

#include "platform/rtl/Paths.h"
#include "source/GlobalVars.h"
#include "source/cd/HeldTempEntries.h"
#include "source/recording/ToolSound.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cd_track_copy_detail {

constexpr const char* Prefix = "olva-cd-track-";
constexpr const char* Suffix = ".wav";
constexpr const char* Mask = "olva-cd-track-??????.wav";
// The track's file while it is read, renamed to the copy's name once complete (CDRipper.h).
constexpr const char* PartSuffix = ".part";

void RemoveCopyFiles(const std::string& Path) {
    ::unlink(Path.c_str());
    ::unlink((Path + PartSuffix).c_str());
}

void RemoveLeftCopiesIn(const std::string& Folder) {
    RemoveEntriesOfGoneCopies(Folder, Mask, THeldEntryKind::File, RemoveCopyFiles);
}

} // namespace cd_track_copy_detail

TCdTrackCopy::TCdTrackCopy(TToolSoundFile Held)
    : FHeld(std::move(Held)),
      FRemoveOnDisplayLoss([path = FHeld.Path()] { cd_track_copy_detail::RemoveCopyFiles(path); }) {}

TCdTrackCopy::~TCdTrackCopy() {
    // Removed before the name is let go: no other copy sees it unheld.
    cd_track_copy_detail::RemoveCopyFiles(FHeld.Path());
}

std::shared_ptr<TCdTrackCopy> TCdTrackCopy::Make() {
    using namespace cd_track_copy_detail;
    std::string folder;
    try {
        folder = ToolSoundFolder();
    } catch (const std::exception&) {
        return nullptr;
    }
    std::optional<TToolSoundFile> held = HoldNewEntry(folder, Prefix, Suffix, [](const std::string& Path) {
        const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return errno;
        ::close(fd);
        return 0;
    });
    if (!held) return nullptr;
    return std::shared_ptr<TCdTrackCopy>(new TCdTrackCopy(std::move(*held)));
}

void RemoveLeftCdTrackCopies() {
    using namespace cd_track_copy_detail;
    // The tools' folder as it stands: a start that finds none makes none.
    RemoveLeftCopiesIn(GlobalVars().TempFolder);
    RemoveLeftCopiesIn(GetTempFolder());
}
