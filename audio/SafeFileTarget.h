// A file written aside and put in its target's place only once it is complete, so a failed or abandoned
// write never damages an existing file, and a process killed while writing leaves nothing behind.
//
// Where the file system allows it the new file has no name at all while it is written (it vanishes
// with the process however that ends) and gets the target's name in one step at the end. Elsewhere it
// is a hidden file beside the target (".<name>.olva-XXXXXX"), locked while its writer lives; such files
// whose writer has gone are removed by the next write into the same folder.
//
// A target that is a symbolic link is written through: the file the link names (followed link after
// link; for a dangling link, the file it leads to) gets the new contents, the link stays a link, and the
// new file is made in that file's folder. A link that another user put in a shared sticky folder (as
// /tmp) is refused, as the system's own path walk refuses it.
#pragma once

#include <string>

class TSafeFileTarget {
public:
    enum class TKind {
        Unnamed, // no name until committed where the file system allows it, else Hidden
        Hidden,  // a hidden file beside the target from the start
    };
    // Raises EAudioError when the target cannot be written (a missing or read-only folder, a read-only
    // existing file).
    explicit TSafeFileTarget(const std::string& target, TKind kind = TKind::Unnamed);
    ~TSafeFileTarget(); // drops the new file unless committed
    TSafeFileTarget(const TSafeFileTarget&) = delete;
    TSafeFileTarget& operator=(const TSafeFileTarget&) = delete;

    // A path that opens the new file (for writers that take a path); it may name no entry of the folder.
    const std::string& TemporaryPath() const { return FTemporary; }
    const std::string& TargetPath() const { return FTarget; }
    // The file that gets the new contents: the target with its symbolic links followed.
    const std::string& FilePath() const { return FFile; }
    bool Unnamed() const { return FUnnamed; }
    // Flushes the new file to disk and puts it in the target's place.
    void Commit();

private:
    [[noreturn]] void Fail(int error) const;
    [[noreturn]] void FailInFolder(const std::string& why) const;
    bool OpenUnnamed(const std::string& folder, unsigned mode);
    void OpenHidden(const std::string& folder, const std::string& name, unsigned mode);
    // Gives the unnamed file the target's name, over an existing target in one step.
    void LinkIntoPlace();

    std::string FTarget, FFile, FTemporary, FFolder, FName;
    int FHandle = -1; // open, and locked when hidden, until the object goes
    bool FUnnamed = false;
    bool FCommitted = false;
};
