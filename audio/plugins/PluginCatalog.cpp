/*
 * Finds LV2 bundles and LADSPA libraries in the configured folders, has a helper process describe
 * them, and keeps the answers in a binary cache file. Refresh reads the cache, lists what is on
 * disk, takes over the entries whose size and time still match, scans the rest and writes the
 * cache if something differs; Rescan scans the whole list without reading the cache. Both replace
 * FFiles first and then hand Scan pointers into it, so FFiles must not be resized or reassigned
 * until Scan returns. One helper serves file after file until one of them fails, and the next file
 * then starts another.
 */
#include "audio/plugins/PluginCatalog.h"

#include "audio/plugins/PluginHelperProcess.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <glob.h>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace plugins {

namespace {

// The last character counts the record's versions: a cache of an earlier one is refused and written anew.
constexpr char CacheMagic[8] = {'O', 'L', 'V', 'A', 'P', 'L', 'G', '2'};

// Empty pieces are dropped, so "/a::/b:" gives "/a" and "/b". At the last piece find returns npos:
// substr then takes all that is left, and the loop's step erases it, which ends the loop.
std::vector<std::string> SplitPath(const char* list) {
    std::vector<std::string> folders;
    std::string rest = list;
    for (std::size_t at; !rest.empty(); rest.erase(0, at == std::string::npos ? rest.size() : at + 1)) {
        at = rest.find(':');
        const std::string folder = rest.substr(0, at);
        if (!folder.empty()) folders.push_back(folder);
    }
    return folders;
}

// Without HOME this is empty, and the user's own folder becomes "/.lv2" or "/.ladspa".
std::string Home() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// The system's multiarch library folders (/usr/lib/x86_64-linux-gnu/<kind>), where distributions put them.
std::vector<std::string> MultiarchFolders(const std::string& kind) {
    std::vector<std::string> found;
    // Zeroed so that globfree has a valid structure to work on even when glob fails or matches
    // nothing; the result is then an empty list.
    glob_t matches{};
    if (::glob(("/usr/lib/*-linux-gnu*/" + kind).c_str(), GLOB_ONLYDIR, nullptr, &matches) == 0)
        for (std::size_t i = 0; i < matches.gl_pathc; ++i)
            found.emplace_back(matches.gl_pathv[i]);
    ::globfree(&matches);
    return found;
}

std::vector<std::string> DefaultFolders(const char* variable, const std::string& own,
                                        const std::string& kind) {
    // A variable that is set and not empty replaces the default folders altogether; one set to an
    // empty text counts as unset.
    if (const char* given = std::getenv(variable); given && *given) return SplitPath(given);
    // The user's folder comes first. Discover keeps the first of several paths that lead to the
    // same file, so this order decides under which path it is listed.
    std::vector<std::string> folders = {Home() + "/" + own};
    for (std::string& folder : MultiarchFolders(kind))
        folders.push_back(std::move(folder));
    folders.push_back("/usr/lib/" + kind);
    folders.push_back("/usr/local/lib/" + kind);
    return folders;
}

// Names starting with a dot are left out, "." and ".." among them. A folder that is missing or
// cannot be opened gives no names and no error, since the default folders need not all exist.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get()))
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    // readdir promises no order; sorting keeps the list, and so the scan and the cache, in the
    // same order from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::int64_t TimeOf(const struct stat& info) {
    // Nanoseconds in one number, so that two writes within the same second still differ: 2 s and 5
    // ns give 2000000005.
    return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// A bundle changes with any of its files (its descriptions, its library): their sizes together and the
// newest time stand for it.
bool StatBundle(const std::string& folder, TPluginFile& file) {
    struct stat info {};
    // A folder counts as a bundle only when it holds a regular manifest.ttl; anything else in an
    // LV2 folder is passed over by Discover.
    if (::stat((folder + "/manifest.ttl").c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    file.Size = 0;
    file.Time = 0;
    for (const std::string& name : Entries(folder)) {
        if (::stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Files of 100 and 300 bytes give a Size of 400, and Time is that of the one written last.
        file.Size += info.st_size;
        file.Time = std::max(file.Time, TimeOf(info));
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The sizes are compared first because the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TPluginFolders TPluginFolders::FromEnvironment() {
    return {DefaultFolders("LV2_PATH", ".lv2", "lv2"), DefaultFolders("LADSPA_PATH", ".ladspa", "ladspa")};
}

std::string DefaultPluginCacheFile() {
    return GetUserCacheFolder() + "/plugins.cache";
}

TPluginCatalog::TPluginCatalog(std::string helperPath, std::string cacheFile, TPluginFolders folders)
    : FHelperPath(std::move(helperPath)), FCacheFile(std::move(cacheFile)), FFolders(std::move(folders)) {}

// Lists LV2 bundles, then LADSPA libraries, with only Format, Path, Size and Time filled in;
// Problem and Plugins come later from the cache or from Scan.
std::vector<TPluginFile> TPluginCatalog::Discover() const {
    std::vector<TPluginFile> found;
    std::map<std::string, bool> seen; // a folder named twice (or linked) is looked at once
    auto add = [&](TPluginFile file) {
        // Resolves links, so that two spellings of one place share a key; where that fails the
        // path itself is the key. The listed Path stays as it was first found, not the resolved
        // one. realpath allocates its result here, hence the free, which accepts null.
        char* real = ::realpath(file.Path.c_str(), nullptr);
        const std::string key = real ? real : file.Path;
        std::free(real);
        if (seen.emplace(key, true).second) found.push_back(std::move(file));
    };
    for (const std::string& folder : FFolders.Lv2)
        for (const std::string& name : Entries(folder)) {
            TPluginFile file;
            file.Format = TPluginFormat::Lv2;
            file.Path = folder + "/" + name;
            if (StatBundle(file.Path, file)) add(std::move(file));
        }
    for (const std::string& folder : FFolders.Ladspa)
        for (const std::string& name : Entries(folder)) {
            if (!EndsWith(name, ".so")) continue;
            TPluginFile file;
            file.Format = TPluginFormat::Ladspa;
            file.Path = folder + "/" + name;
            struct stat info {};
            if (::stat(file.Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
            file.Size = info.st_size;
            file.Time = TimeOf(info);
            add(std::move(file));
        }
    return found;
}

// On failure cached is left empty, which makes Refresh scan everything. A missing cache file is
// the normal first start and sets no problem; other failures set FCacheProblem, which also makes
// Refresh write a new file.
void TPluginCatalog::ReadCache(std::vector<TPluginFile>& cached) {
    cached.clear();
    FCacheProblem.clear();
    // The reason for a failed read is taken from errno below, so a value left by an earlier call
    // must not remain.
    errno = 0;
    const std::optional<std::string> bytes = ReadFileBytes(FCacheFile, std::size_t(MaxCacheBytes));
    if (!bytes) {
        if (errno == EFBIG)
            FCacheProblem =
                "The plugin cache " + FCacheFile + " is larger than any the program writes; it is replaced.";
        else if (errno != ENOENT)
            FCacheProblem = "The plugin cache " + FCacheFile + " cannot be read (" + std::strerror(errno) +
                            "); it is replaced.";
        return;
    }
    try {
        if (bytes->size() < sizeof CacheMagic ||
            bytes->compare(0, sizeof CacheMagic, CacheMagic, sizeof CacheMagic) != 0)
            throw EPluginWireError("it is no plugin cache of this program.");
        TWireReader reader(bytes->data() + sizeof CacheMagic, bytes->size() - sizeof CacheMagic);
        // A file takes at least its kind, an empty path, size, time, an empty problem and a count.
        cached.resize(reader.Count(4 + 4 + 8 + 8 + 4 + 4));
        for (TPluginFile& file : cached) {
            const std::uint32_t format = reader.U32();
            // Checked before the cast, so that no format other than the two known ones gets into
            // the catalog.
            if (format > std::uint32_t(TPluginFormat::Ladspa))
                throw EPluginWireError("it names an unknown kind.");
            file.Format = TPluginFormat(format);
            file.Path = reader.Text();
            file.Size = reader.I64();
            file.Time = reader.I64();
            file.Problem = reader.Text();
            file.Plugins.resize(reader.Count(10 * 4));
            for (TPluginDescription& plugin : file.Plugins)
                plugin = reader.Description();
        }
        // Bytes left over mean that the entries were not read as they were written, so none of
        // them is relied on.
        if (!reader.AtEnd()) throw EPluginWireError("it goes on past its last entry.");
    } catch (const EPluginWireError& e) {
        // The error may come halfway through, when resize has already made entries that are blank
        // or half filled. The whole cache is dropped rather than its readable part kept.
        cached.clear();
        FCacheProblem = "The plugin cache " + FCacheFile + " is damaged (" + e.what() + "); it is replaced.";
    }
}

// The fields go out in exactly the order ReadCache takes them in. A change to one needs the same
// change in the other and a new last character in CacheMagic.
void TPluginCatalog::WriteCache() const {
    TWireWriter writer;
    // Counts only what the loop below writes: with five files of which two are not remembered it
    // must say 3, or the reader would look for entries that are not there.
    writer.U32(std::uint32_t(std::count_if(FFiles.begin(), FFiles.end(),
                                           [](const TPluginFile& file) { return file.Remembered; })));
    for (const TPluginFile& file : FFiles) {
        if (!file.Remembered) continue;
        writer.U32(std::uint32_t(file.Format));
        writer.Text(file.Path);
        writer.I64(file.Size);
        writer.I64(file.Time);
        writer.Text(file.Problem);
        writer.U32(std::uint32_t(file.Plugins.size()));
        for (const TPluginDescription& plugin : file.Plugins)
            writer.Description(plugin);
    }
    const std::size_t slash = FCacheFile.find_last_of('/');
    // A bare file name or one directly under the root has no folder to create.
    if (slash != std::string::npos && slash > 0) ForceDirectories(FCacheFile.substr(0, slash));
    // Not kept is only slower next time: the scan is made again.
    WriteFileAtomically(FCacheFile, std::string(CacheMagic, sizeof CacheMagic) + writer.Bytes());
}

void TPluginCatalog::Refresh(const TProgress& progress) {
    std::vector<TPluginFile> cached;
    ReadCache(cached);
    // Points into cached, which is not resized after this. The format is part of the key, so an
    // entry is never taken over for a file of the other format.
    std::map<std::pair<int, std::string>, TPluginFile*> byPath;
    for (TPluginFile& file : cached)
        byPath[{int(file.Format), file.Path}] = &file;
    FFiles = Discover();
    std::vector<TPluginFile*> changed;
    for (TPluginFile& file : FFiles) {
        const auto at = byPath.find({int(file.Format), file.Path});
        // Any difference counts, not just a newer time, so a file replaced by an older one is
        // scanned again.
        if (at != byPath.end() && at->second->Size == file.Size && at->second->Time == file.Time) {
            // The problem is taken over as well: a plugin that crashed the scan is not tried again
            // while its file stays the same.
            file.Problem = std::move(at->second->Problem);
            file.Plugins = std::move(at->second->Plugins);
        } else {
            changed.push_back(&file);
        }
    }
    Scan(changed, progress);
    // With nothing changed, every file found came from the cache, so a differing count means that
    // cached files have gone: 12 cached and 11 found still leads to a write.
    if (!changed.empty() || cached.size() != FFiles.size() || !FCacheProblem.empty()) WriteCache();
}

void TPluginCatalog::Rescan(const TProgress& progress) {
    // ReadCache is not called here, so a problem left by an earlier Refresh is cleared by hand.
    FCacheProblem.clear();
    FFiles = Discover();
    std::vector<TPluginFile*> all;
    for (TPluginFile& file : FFiles)
        all.push_back(&file);
    Scan(all, progress);
    WriteCache();
}

// Fills Problem and Plugins of each file in place. An exception from progress leaves at once: the
// helper is killed as its pointer is destroyed, and the callers do not reach WriteCache.
void TPluginCatalog::Scan(std::vector<TPluginFile*>& files, const TProgress& progress) {
    FLooked = files.size();
    std::unique_ptr<THelperProcess> helper;
    for (std::size_t i = 0; i < files.size(); ++i) {
        TPluginFile& file = *files[i];
        if (progress) progress(i, files.size(), file.Path);
        file.Plugins.clear();
        file.Problem.clear();
        // Started only when a file needs it, so an empty list starts no process. Its first message
        // must be Ready, awaited under a limit of its own so that the start does not count against
        // the first file's time.
        if (!helper) {
            helper = std::make_unique<THelperProcess>(FHelperPath, "scan");
            TMessage ready;
            const TReceiveResult started = helper->Receive(StartLimitMs, ready);
            if (started != TReceiveResult::Message || ready.Kind != TMessageKind::Ready) {
                // After a timeout the helper is still running, and EndInWords would kill it and
                // report just that, so no reason is added.
                const std::string end = started == TReceiveResult::TimedOut ? "" : helper->EndInWords();
                file.Problem =
                    "The plugin helper did not start" + (end.empty() ? std::string() : ": " + end) + ".";
                // The cause lies with the helper and not with this file. The loop goes on, and the
                // next file tries to start a helper again.
                file.Remembered = false;
                helper.reset();
                continue;
            }
        }
        TWireWriter request;
        request.U32(std::uint32_t(file.Format));
        request.Text(file.Path);
        TMessage reply;
        // A failed send is treated as a closed socket, so that the last branch below reports how
        // the helper ended.
        const TReceiveResult result = helper->Send(TMessageKind::Scan, request.Bytes())
                                          ? helper->Receive(FTimeLimitMs, reply)
                                          : TReceiveResult::Closed;
        if (result == TReceiveResult::Message && reply.Kind == TMessageKind::ScanResult) {
            try {
                TWireReader reader(reply.Payload);
                file.Problem = reader.Text();
                file.Plugins.resize(reader.Count(10 * 4));
                for (TPluginDescription& plugin : file.Plugins)
                    plugin = reader.Description();
                // Skips the reset at the end of the loop: a helper that answered properly is kept
                // for the next file.
                continue;
            } catch (const EPluginWireError& e) {
                // Descriptions read before the error are dropped, so a file never shows part of
                // its plugins.
                file.Plugins.clear();
                file.Problem = std::string("Its description could not be read: ") + e.what();
            }
        } else if (result == TReceiveResult::TimedOut) {
            file.Problem = "It did not answer within " + SecondsInWords(FTimeLimitMs) +
                           " when it was tried, and was stopped.";
        } else {
            // Waits briefly for the helper's own exit and kills it if need be. The words are empty
            // for a clean exit, which is still a failure here because no result came.
            const std::string end = helper->EndInWords();
            file.Problem =
                "It ended the scan when it was tried: " + (end.empty() ? std::string("it exited") : end) +
                ".";
        }
        // The helper that met a bad plugin goes; the next file gets a fresh one.
        helper.reset();
    }
    // The closing call has done equal to total and no path; it is made for an empty list too, as 0
    // of 0.
    if (progress) progress(files.size(), files.size(), "");
}

// Returns copies in the order of FFiles, independent of a later Refresh. A file whose scan failed
// adds nothing, since its Plugins is empty; its reason is found only in Files().
std::vector<TPluginDescription> TPluginCatalog::Effects() const {
    std::vector<TPluginDescription> effects;
    for (const TPluginFile& file : FFiles)
        for (const TPluginDescription& plugin : file.Plugins)
            effects.push_back(plugin);
    return effects;
}

} // namespace plugins
