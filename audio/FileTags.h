// One tag layer for every sound file format the program reads or writes: FLAC (Vorbis comments and
// PICTURE blocks), Ogg Vorbis and Opus (Vorbis comments with their pictures), MP4/M4A (ilst atoms, covr),
// MP3 (ID3 version 2, and 1 where the file has it), WAV (LIST INFO and an id3 chunk), AIFF (ID3) and WMA.
// The tags' texts are UTF-8 whatever the file stores them in.
#pragma once

#include "audio/AudioTags.h"

#include <cstddef>
#include <string>

namespace file_tags {
// The largest cover picture taken from a file or written into one.
constexpr std::size_t LargestPicture = std::size_t(16) << 20;
// The largest tag area read: a cover at its largest with room for the texts. A file whose tags claim
// more is refused before anything is read of them.
constexpr std::size_t LargestTag = std::size_t(32) << 20;
} // namespace file_tags

// The tags `path` carries. Reads only the file's tag areas; a cover larger than LargestPicture is left
// out (with a word of it in `note`, where given). Raises EAudioError, in words, for a file that is not a
// regular one (a FIFO or a device is refused without being opened), one whose format carries no tags
// the layer knows, or one whose tag area is larger than LargestTag.
TAudioTags ReadFileTags(const std::string& path, std::string* note = nullptr);

// Writes `tags` into the complete file `path`, in place of the fields the tags name (title, artist,
// album, album artist, date, genre, track and disc with their counts, comment; the file's pictures give
// way to the front cover); whatever else the file's tags hold (an encoder's name, a stated length) stays. The
// file is rewritten where it is: give it a writer's temporary file before it replaces the user's file, never
// the user's file itself. The sound data is left byte for byte as it was. Raises EAudioError when the file
// cannot take the tags.
void WriteFileTags(const std::string& path, const TAudioTags& tags);

// Writes into the complete file `path` the tags beyond those every writer of the program writes itself
// (TAudioTags::HasMoreThanBasics), where there are any: WriteFileTags into the temporary file of a save
// or a tag copy before it takes the target's place. A WAV file in the 64-bit form (past 4 GB), which has
// no place for them, keeps the INFO list its writer gave it.
void WriteTagsBeyondBasics(const std::string& path, const TAudioTags& tags);

// The tags a file was opened with: those its format's tag layer reads, each field the layer leaves empty
// taken from `decoded` (what the decoder found), so that a file the layer cannot read keeps those.
TAudioTags TagsAtOpen(const std::string& path, const TAudioTags& decoded);
