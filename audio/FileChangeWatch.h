// The system's notice of a change to one file: another program writing it or changing its times, the file
// moved or deleted, another put in its place under its name, the disk it is on going. A thread of its own
// waits for the notice and says so; nothing runs while nothing changes, where looking at the file every
// second would wake the processor as often for as long as the file is watched.
#pragma once

#include <functional>
#include <string>
#include <thread>

class TFileChangeWatch {
public:
    // Watches the file `Path`: `Changed` is called on the watch's thread after notices that may mean a
    // change (a change may bring several, and a notice no change at all: the caller looks at the file).
    TFileChangeWatch(const std::string& Path, std::function<void()> Changed);
    // A call under way ends first, and none comes after.
    ~TFileChangeWatch();
    TFileChangeWatch(const TFileChangeWatch&) = delete;
    TFileChangeWatch& operator=(const TFileChangeWatch&) = delete;

    // False where the system gives no such notice for the file (none could be asked for, or the file is on
    // a network or user-space file system, which another machine or the file system's own program may
    // change without one): the caller looks at the file itself then.
    bool Watching() const { return FThread.joinable(); }

private:
    void Run();
    // Whether the notices in `Buffer` may mean a change of the file.
    bool MayHaveChanged(const char* Buffer, long Bytes) const;

    int FNotices = -1; // the system's notices
    int FStop = -1;    // says the watch ends
    int FFile = -1, FFolder = -1;
    std::string FName; // of the file in its folder
    std::function<void()> FChanged;
    std::thread FThread;
};
