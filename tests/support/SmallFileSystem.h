// A file system of a few hundred kilobytes for one scope, so that a test can fill a disk for real: a
// memory file system of the given size mounted on a new folder, where this process may mount one (as
// root with the right to); elsewhere Mounted() is false and the test falls back to a file-size limit
// (FileSizeLimit.h), which makes writes fail the same way part-way.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

class TSmallFileSystem {
public:
    TSmallFileSystem(std::string folder, std::size_t bytes) : FFolder(std::move(folder)) {
        if (::mkdir(FFolder.c_str(), 0700) != 0) return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        FMounted = ::mount("tmpfs", FFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                           options.c_str()) == 0;
    }
    ~TSmallFileSystem() {
        if (FMounted) ::umount2(FFolder.c_str(), MNT_DETACH);
        ::rmdir(FFolder.c_str());
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    bool Mounted() const { return FMounted; }
    // From now on the file system takes no writes at all, whoever writes (a disk mounted read-only).
    bool MakeReadOnly() {
        return FMounted && ::mount("tmpfs", FFolder.c_str(), "tmpfs",
                                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    }
    const std::string& Folder() const { return FFolder; }

private:
    std::string FFolder;
    bool FMounted = false;
};
