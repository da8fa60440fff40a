/*
 * A tree of keys is held in memory, loaded once from a text file and written back whole when
 * something has changed. Acquire gives all users of one file name the same store; each public
 * operation then takes the store's lock, walks from FTop along the path parts and hands out
 * copies, never pointers into the tree. Parse and SerializeKey are two halves of one line format
 * and must be changed together. A file that cannot be read leaves an empty tree and a notice, and
 * its content is kept from being overwritten.
 */
#include "platform/rtl/RegistryStore.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFileText.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <utility>

namespace registry_store {

const char* const RootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                 "HKEY_CURRENT_CONFIG"};
// Parse compares this exactly, so changing the text makes existing files count as damaged.
const std::string_view FileHeader = "OLVA registry 1";

// Control characters, line breaks among them, would split a line, and '%' and '"' are the format's
// own marks. Bytes from 0x80 up pass unchanged; the unsigned parameter keeps them from comparing
// as negative and so below 0x20.
bool MustEscape(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '%' || c == '"';
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The text a"b is written as "a%22b" and 50% as "50%25"; Quoted reverses this.
        if (MustEscape(static_cast<unsigned char>(text[i]))) {
            out += '%';
            out += ini_text::BytesToHex(text.substr(i, 1));
        } else {
            out += text[i];
        }
    }
    out += '"';
}

// Reads one line's items from left to right; every read fails on text that is not exactly as written.
class LineReader {
public:
    explicit LineReader(std::string_view line) : FRest(line) {}

    bool Literal(char c) {
        if (FRest.empty() || FRest.front() != c) return false;
        FRest.remove_prefix(1);
        return true;
    }
    // On failure part of the line is already consumed and text may be half filled, so the caller
    // has to give up on the line.
    bool Quoted(std::string& text) {
        text.clear();
        if (!Literal('"')) return false;
        while (!FRest.empty() && FRest.front() != '"') {
            char c = FRest.front();
            if (c == '%') {
                // When '%' is the last character, substr(1, 2) is empty rather than out of range,
                // and the test below refuses a result that is not exactly one byte.
                std::optional<std::string> byte = ini_text::HexToBytes(FRest.substr(1, 2));
                if (!byte || byte->size() != 1) return false;
                text += *byte;
                FRest.remove_prefix(3);
            } else {
                text += c;
                FRest.remove_prefix(1);
            }
        }
        return Literal('"');
    }
    bool Integer(std::int32_t& value) {
        // from_chars takes a leading minus but no plus sign or blanks, and reports overflow as an
        // error: -5 is read, 2147483648 is refused.
        auto [end, error] = std::from_chars(FRest.data(), FRest.data() + FRest.size(), value);
        if (error != std::errc() || end == FRest.data()) return false;
        FRest.remove_prefix(static_cast<std::size_t>(end - FRest.data()));
        return true;
    }
    // The rest of the line as hexadecimal bytes.
    bool Hex(std::string& bytes) {
        std::optional<std::string> decoded = ini_text::HexToBytes(FRest);
        if (!decoded) return false;
        bytes = std::move(*decoded);
        FRest = {};
        return true;
    }
    bool AtEnd() const { return FRest.empty(); }

private:
    std::string_view FRest;
};

// "A\B\C" as its parts; nothing when a part is empty.
std::optional<RegistryPath> SplitStoredPath(std::string_view text) {
    RegistryPath path;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\\', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Empty text, a leading or trailing '\' and a doubled '\' all end here.
        if (part.empty()) return std::nullopt;
        path.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return path;
}

std::mutex& NoticesLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

void AddNotice(const std::string& notice) {
    std::lock_guard guard(NoticesLock());
    std::vector<std::string>& notices = Notices();
    // A text already waiting is not added twice; once taken, it can be reported again.
    if (std::find(notices.begin(), notices.end(), notice) == notices.end()) notices.push_back(notice);
}

std::string Megabytes(std::uintmax_t bytes) {
    // Rounds up, so that a file just over a limit never shows the same figure as the limit:
    // 1048576 bytes give 1 and 1048577 give 2.
    return std::to_string((bytes + (1u << 20) - 1) >> 20);
}

// Moves a store file too large to read aside, never over another file: the name it now has, or nothing.
std::optional<std::string> MoveAside(const std::string& fileName) {
    for (int n = 1; n <= 9; ++n) {
        // The names tried end in ".too-large", then ".too-large-2" up to ".too-large-9".
        const std::string aside = fileName + ".too-large" + (n > 1 ? "-" + std::to_string(n) : "");
        if (RenameFile(fileName, aside)) return aside;
        // If the file itself has gone, no other target name can help.
        if (!FileExists(fileName)) return std::nullopt;
    }
    return std::nullopt;
}

std::mutex& SharedStoresLock() {
    static std::mutex lock;
    return lock;
}

// Weak pointers let a store be destroyed with its last user; the table only finds those still
// alive.
std::map<std::string, std::weak_ptr<RegistryStore>>& SharedStores() {
    static std::map<std::string, std::weak_ptr<RegistryStore>> stores;
    return stores;
}

} // namespace registry_store

// One '\' at either end is dropped, so "\Software\" gives the root and Software. An empty key or a
// lone '\' names the starting key itself, and "A\\B" gives nothing.
std::optional<RegistryPath> ResolveRegistryPath(std::string_view rootName, const RegistryPath* openKey,
                                                std::string_view key) {
    const bool absolute = !key.empty() && key.front() == '\\';
    RegistryPath path = (absolute || !openKey) ? RegistryPath{std::string(rootName)} : *openKey;
    if (absolute) key.remove_prefix(1);
    if (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    if (key.empty()) return path;
    std::optional<RegistryPath> below = registry_store::SplitStoredPath(key);
    if (!below) return std::nullopt;
    path.insert(path.end(), below->begin(), below->end());
    return path;
}

// "Software" and "SOFTWARE" are therefore one key, which keeps the spelling it was created with.
// The same order decides how KeyNames lists keys and how the file is laid out.
bool RegistryStore::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return CompareText(a, b) < 0;
}

std::shared_ptr<RegistryStore> RegistryStore::Acquire(const std::string& fileName) {
    // Held while the store is built and loaded, so two threads cannot each load the same file into
    // a store of their own.
    std::lock_guard guard(registry_store::SharedStoresLock());
    auto& stores = registry_store::SharedStores();
    // Indexing adds an empty entry for a new name. The clean-up below removes it as expired, which
    // is why the store is entered only after that loop.
    if (auto live = stores[fileName].lock()) return live;
    auto store = std::make_shared<RegistryStore>(fileName);
    // Forget stores nobody uses any more, so that the table does not grow with every test folder.
    for (auto it = stores.begin(); it != stores.end();)
        it = it->second.expired() ? stores.erase(it) : std::next(it);
    stores[fileName] = store;
    return store;
}

RegistryStore::RegistryStore(std::string fileName) : FFileName(std::move(fileName)) {
    // The roots exist before loading, so paths to them resolve even when there is no file.
    for (const char* root : registry_store::RootNames)
        FTop.SubKeys[root] = std::make_unique<Key>();
    Load();
}

bool RegistryStore::IsRootName(std::string_view name) {
    return std::any_of(std::begin(registry_store::RootNames), std::end(registry_store::RootNames),
                       [&](const char* root) { return SameText(root, name); });
}

// The caller must hold FLock: the mutex is not recursive, so Find cannot take it, and the pointer
// is good only while it is held. An empty path finds nothing rather than FTop.
const RegistryStore::Key* RegistryStore::Find(const RegistryPath& path) const {
    if (path.empty()) return nullptr;
    const Key* key = &FTop;
    for (const std::string& name : path) {
        auto it = key->SubKeys.find(name);
        if (it == key->SubKeys.end()) return nullptr;
        key = it->second.get();
    }
    return key;
}

RegistryStore::Key* RegistryStore::Find(const RegistryPath& path) {
    return const_cast<Key*>(std::as_const(*this).Find(path));
}

bool RegistryStore::KeyExists(const RegistryPath& path) const {
    std::lock_guard guard(FLock);
    return Find(path) != nullptr;
}

bool RegistryStore::CreateKey(const RegistryPath& path) {
    std::lock_guard guard(FLock);
    // The whole path is checked before anything is added, so a refused path leaves no stray
    // parents behind.
    if (path.empty() || !IsRootName(path.front())) return false;
    if (std::any_of(path.begin(), path.end(), [](const std::string& name) { return name.empty(); }))
        return false;
    Key* key = &FTop;
    for (const std::string& name : path) {
        // Indexing inserts a null pointer for a new name, and it must be filled at once because
        // the other walks dereference it unchecked. An existing path changes nothing and does not
        // mark the store modified.
        auto& slot = key->SubKeys[name];
        if (!slot) {
            slot = std::make_unique<Key>();
            FModified = true;
        }
        key = slot.get();
    }
    return true;
}

bool RegistryStore::DeleteKey(const RegistryPath& path) {
    std::lock_guard guard(FLock);
    // Root keys cannot be deleted, and an empty path has no last part to split off below.
    if (path.size() < 2) return false;
    Key* parent = Find(RegistryPath(path.begin(), path.end() - 1));
    if (!parent || parent->SubKeys.erase(path.back()) == 0) return false;
    FModified = true;
    return true;
}

std::vector<std::string> RegistryStore::KeyNames(const RegistryPath& path) const {
    std::lock_guard guard(FLock);
    std::vector<std::string> names;
    if (const Key* key = Find(path))
        for (const auto& [name, subKey] : key->SubKeys)
            names.push_back(name);
    return names;
}

std::vector<std::string> RegistryStore::ValueNames(const RegistryPath& path) const {
    std::lock_guard guard(FLock);
    std::vector<std::string> names;
    if (const Key* key = Find(path))
        for (const auto& [name, value] : key->Values)
            names.push_back(name);
    return names;
}

// Values are searched one by one because they are kept in order of creation. A missing key and a
// missing value give the same empty result.
std::optional<RegistryValue> RegistryStore::GetValue(const RegistryPath& path, std::string_view name) const {
    std::lock_guard guard(FLock);
    const Key* key = Find(path);
    if (!key) return std::nullopt;
    for (const auto& [valueName, value] : key->Values)
        if (SameText(valueName, name)) return value;
    return std::nullopt;
}

bool RegistryStore::SetValue(const RegistryPath& path, std::string_view name, RegistryValue value) {
    std::lock_guard guard(FLock);
    Key* key = Find(path);
    if (!key) return false;
    // Set even when the new value equals the old one, so rewriting a value still causes a save.
    FModified = true;
    for (auto& [valueName, existing] : key->Values) {
        if (SameText(valueName, name)) {
            // Only the value is replaced; the entry keeps its place and the spelling of its name.
            existing = std::move(value);
            return true;
        }
    }
    key->Values.emplace_back(std::string(name), std::move(value));
    return true;
}

bool RegistryStore::DeleteValue(const RegistryPath& path, std::string_view name) {
    std::lock_guard guard(FLock);
    Key* key = Find(path);
    if (!key) return false;
    auto it = std::find_if(key->Values.begin(), key->Values.end(),
                           [&](const auto& entry) { return SameText(entry.first, name); });
    if (it == key->Values.end()) return false;
    key->Values.erase(it);
    FModified = true;
    return true;
}

bool RegistryStore::Modified() const {
    std::lock_guard guard(FLock);
    return FModified;
}

std::vector<std::string> TakeRegistryStoreNotices() {
    std::lock_guard guard(registry_store::NoticesLock());
    std::vector<std::string> notices;
    // Swapping empties the shared list under the lock, so each waiting notice is handed out once.
    notices.swap(registry_store::Notices());
    return notices;
}

// Runs from the constructor, before another thread can reach the store, so neither this nor Parse
// takes FLock.
void RegistryStore::Load() {
    std::optional<std::string> bytes = ReadFileBytes(FFileName, MaxRegistryStoreBytes);
    // errno must be tested right after the read, before another call can change it.
    if (!bytes && errno == EFBIG) {
        // Built before the move, because the size is asked for under the file's present name.
        const std::string told = "The layout file \"" + FFileName + "\" is " +
                                 registry_store::Megabytes(static_cast<std::uintmax_t>(FileSize(FFileName))) +
                                 " MB, far more than it can hold (at most " +
                                 registry_store::Megabytes(MaxRegistryStoreBytes) + " MB), and was not read";
        if (const std::optional<std::string> aside = registry_store::MoveAside(FFileName)) {
            registry_store::AddNotice(told + ". It is kept as \"" + *aside +
                                      "\"; the bars start with their designed layout.");
        } else {
            // Set only when the file is still in place; Save then refuses to write until it is
            // gone. After a successful move the name is free and saving works as usual.
            FHeldFile = FileExists(FFileName);
            registry_store::AddNotice(told + "; the bars start with their designed layout, and it is not "
                                             "saved to while that file is there.");
        }
        return;
    }
    // A missing, otherwise unreadable or empty file simply means an empty registry, without a
    // notice.
    if (!bytes || bytes->empty()) return;
    if (!Parse(*bytes)) {
        // Parse may have added keys before it met the bad line, so every root is emptied again.
        for (auto& [name, root] : FTop.SubKeys)
            root = std::make_unique<Key>();
        // The original bytes wait in memory for Save. The store is not marked modified, so without
        // a later change the damaged file stays as it is.
        FDamagedContent = std::move(*bytes);
        registry_store::AddNotice("The layout file \"" + FFileName +
                                  "\" is damaged and was not read. It is kept as \"" + FFileName +
                                  ".bad\" once the layout is saved again; the bars start with their designed "
                                  "layout.");
    }
}

// One bad line fails the whole text, and what was read up to then stays in the tree for Load to
// discard. A '\r' before the line break is dropped, so files with either kind of line ending are
// read.
bool RegistryStore::Parse(std::string_view text) {
    std::size_t lineEnd = text.find('\n');
    std::string_view header = text.substr(0, lineEnd);
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    if (header != registry_store::FileHeader) return false;
    // Value lines belong to the latest K line; a value before the first one is an error.
    Key* current = nullptr;
    while (lineEnd != std::string_view::npos) {
        // lineEnd counts from the start of the remaining text, so it is found anew after each cut.
        text.remove_prefix(lineEnd + 1);
        lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        // The type letter is skipped here and examined below, since all line types go on with a
        // blank and a quoted name.
        registry_store::LineReader reader(line.substr(1));
        std::string name;
        if (!reader.Literal(' ') || !reader.Quoted(name)) return false;
        if (line.front() == 'K') {
            std::optional<RegistryPath> path = registry_store::SplitStoredPath(name);
            if (!reader.AtEnd() || !path || !IsRootName(path->front())) return false;
            current = &FTop;
            // Missing parents are added on the way, without setting FModified, as loading is no
            // change to save.
            for (const std::string& part : *path) {
                auto& slot = current->SubKeys[part];
                if (!slot) slot = std::make_unique<Key>();
                current = slot.get();
            }
            continue;
        }
        if (!current || !reader.Literal(' ')) return false;
        RegistryValue value;
        switch (line.front()) {
        case 'S':
            value.Kind = RegistryValueKind::String;
            if (!reader.Quoted(value.Bytes)) return false;
            break;
        case 'D':
            value.Kind = RegistryValueKind::Integer;
            if (!reader.Integer(value.Integer)) return false;
            break;
        case 'B':
            value.Kind = RegistryValueKind::Binary;
            if (!reader.Hex(value.Bytes)) return false;
            break;
        default:
            return false;
        }
        if (!reader.AtEnd()) return false;
        current->Values.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

// A key Software holding the integer Size 12 becomes the line K "HKEY_CURRENT_USER\Software"
// followed by D "Size" 12. The caller passes the full path, as each K line stands on its own.
void RegistryStore::SerializeKey(const Key& key, const std::string& path, std::string& out) {
    // A root key is implied by the paths below it; it needs its own line only to hold values.
    const bool isRoot = path.find('\\') == std::string::npos;
    // A key below a root gets its line even when empty, or it would be lost on the next load.
    if (!isRoot || !key.Values.empty()) {
        out += "K ";
        registry_store::AppendQuoted(out, path);
        out += '\n';
    }
    // Values have to come before the sub-keys, whose K lines would otherwise claim them when read
    // back.
    for (const auto& [name, value] : key.Values) {
        switch (value.Kind) {
        case RegistryValueKind::String:
            out += "S ";
            registry_store::AppendQuoted(out, name);
            out += ' ';
            registry_store::AppendQuoted(out, value.Bytes);
            break;
        case RegistryValueKind::Integer:
            out += "D ";
            registry_store::AppendQuoted(out, name);
            out += ' ';
            out += std::to_string(value.Integer);
            break;
        case RegistryValueKind::Binary:
            out += "B ";
            registry_store::AppendQuoted(out, name);
            out += ' ';
            out += ini_text::BytesToHex(value.Bytes);
            break;
        }
        out += '\n';
    }
    for (const auto& [name, subKey] : key.SubKeys)
        SerializeKey(*subKey, path + "\\" + name, out);
}

// Takes no lock of its own; Save calls it with FLock already held.
std::string RegistryStore::Serialize() const {
    std::string out(registry_store::FileHeader);
    out += '\n';
    for (const auto& [name, root] : FTop.SubKeys)
        SerializeKey(*root, name, out);
    return out;
}

void RegistryStore::Save() {
    // Held through the writing, so no change can slip in between Serialize and the clearing of
    // FModified and be left unsaved.
    std::lock_guard guard(FLock);
    if (!FModified) return;
    auto fail = [&](const std::string& what) {
        throw ERegistryException("Unable to save the registry store " + what + ini_text::LastErrorReason());
    };
    // Cleared so that an error left over from earlier work is not still there when a failure is
    // described.
    errno = 0;
    const std::string folder = ExtractFileDir(FFileName);
    // A file name without a folder part needs no folder.
    if (!folder.empty() && !ForceDirectories(folder))
        throw ERegistryException("Unable to save the registry store " + FFileName +
                                 ": cannot create the folder " + folder);
    if (FHeldFile) {
        // Looked at again on each save, so saving resumes as soon as the file has been moved away.
        if (FileExists(FFileName))
            throw ERegistryException("Unable to save the registry store " + FFileName +
                                     ": the file there is too large to be read, and is not written over");
        FHeldFile = false; // the user moved it away meanwhile
    }
    if (FDamagedContent) {
        // The damaged content is put aside before the main file is replaced. If that fails, the
        // exception leaves the original in place and the bytes in memory for another try; after
        // success they are dropped, so later saves do not repeat it.
        if (!WriteFileAtomically(FFileName + ".bad", *FDamagedContent)) fail(FFileName + ".bad");
        FDamagedContent.reset();
    }
    if (!WriteFileAtomically(FFileName, Serialize())) fail(FFileName);
    // Reached only after a successful write, so a failed save stays pending and the next one tries
    // again.
    FModified = false;
}
