// A name in the temporary folder that one copy of the program holds while it makes a file there (a
// recording, synthesized speech) or offers one back. Several copies of the program share the folder: a
// copy that finds a name held by another live copy takes the next one ("Recording (2).wav" ...) and
// never deletes or truncates the file the other copy is making.
//
// The hold is an advisory lock (flock) on a hidden companion file ".<name>.lock" beside the file, not
// on the file itself, which the recorder deletes and makes anew; the system lets the lock go with the
// process however it ends, so a crashed copy leaves no name held.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TToolSoundFile {
public:
    // What becomes of a file found under a name no live copy holds (left by a copy that is gone).
    enum class TLeftFile {
        Delete,   // a passing file: the name is taken, the file deleted
        PassOver, // the user's work (a recording a crash cut short): it stays, and the next name is taken
    };
    // Holds `Name` in `Folder` (ending with "/"), or the first of "<stem> (2)<ext>", "<stem> (3)<ext>"
    // ... that no live copy holds (and, with PassOver, under which no file was left). Raises
    // std::runtime_error when no name can be held (a folder that cannot be written).
    static TToolSoundFile Claim(const std::string& Folder, const std::string& Name,
                                TLeftFile LeftFile = TLeftFile::Delete);
    // Holds exactly the file `Path`; nothing when another live copy holds it. Where no lock can be made
    // (a folder that is not writable) the result holds nothing but stands for the file all the same.
    static std::optional<TToolSoundFile> Hold(const std::string& Path);

    TToolSoundFile(TToolSoundFile&& Other) noexcept;
    TToolSoundFile& operator=(TToolSoundFile&& Other) noexcept;
    TToolSoundFile(const TToolSoundFile&) = delete;
    TToolSoundFile& operator=(const TToolSoundFile&) = delete;
    ~TToolSoundFile(); // lets the name go (the file itself stays as it is)

    const std::string& Path() const { return FPath; }

private:
    TToolSoundFile(std::string Path, int Lock) : FPath(std::move(Path)), FLock(Lock) {}
    void Release();

    std::string FPath;
    int FLock = -1;
};

// A hidden file that goes with the file `Path`: ".<name><Extension>" beside it, or, for a name too long to
// take that, its start and a hash of the whole (FNV-1a, the same in every copy of the program).
std::string HiddenCompanionPath(const std::string& Path, const std::string& Extension);

// The names the lock files in `Folder` stand for: "<name>" of each ".<name>.lock" (for a name too long to
// take that, the start and hash HiddenCompanionPath gave it), whether a live copy holds it or not.
std::vector<std::string> LockedNames(const std::string& Folder);

// Removes from `Folder` the empty lock files (".<name>.lock") that copies of the program killed while
// they held a name left behind; a lock a live copy holds stays. How many went.
int RemoveAbandonedLocks(const std::string& Folder);
