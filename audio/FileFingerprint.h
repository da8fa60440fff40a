// What tells a file from what it was when a document was read from it: its size, the time it last
// changed and a hash of pieces spread over its length. Edits kept for the next start name the file the
// document came from instead of writing its unchanged samples again, and are rebuilt from it only where it
// still matches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TFileFingerprint {
    std::string Path;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0; // the time of the last change, in nanoseconds
    std::uint64_t Hash = 0;      // of the size and of up to 16 pieces of 64 KB spread over the file
    // The file itself as the system knows it: a file put in its place under the same name is another.
    std::uint64_t Device = 0, Inode = 0;

    // The fingerprint of `path` now; nothing when it cannot be read.
    static std::optional<TFileFingerprint> Take(const std::string& path);
    // Whether the file is still the one fingerprinted and unchanged, as far as the system's own figures
    // tell (no byte is read): for a check while it is open in the editor.
    bool Unchanged() const;
    // Whether the file under the path has the same size, time and hash (its bytes are read): for a check
    // after a restart, which may give the same file another identity.
    bool Matches() const;
};
