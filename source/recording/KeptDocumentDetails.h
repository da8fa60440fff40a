// What a kept document's sound file cannot say of the document: the file it came from, how that file
// stores its sound and the tags it carries. Kept beside the sound file in a hidden file of its own, so
// that the document opened again saves as the file it came from would have; a kept sound file without
// it (details that could not be written, or a copy of an older version) is still offered, as a document
// without them.
#pragma once

#include "audio/AudioTags.h"

#include <optional>
#include <string>

struct TKeptDocumentDetails {
    std::string DocumentPath; // the file the changes came from, or the name of a document without one
    int BitsPerSample = 16;   // the sample size that file stores (16 for compressed formats)
    int FileChannels = 0;     // the channels it stores (0 for a new document)
    TAudioTags Tags;
    // How that file stores its sound, as the window's title says it; empty when not known (details kept by
    // an older version).
    std::string Description;
    // The codec that file stores its sound with (as TDocumentFormat names it: "flac", "opus", "aac",
    // "alac"; empty for the others) and its bit rate (bits per second; 0 when not known), so that a save
    // keeps its quality. Empty and 0 in details kept by an older version.
    std::string Codec;
    int BitRate = 0;
    // The rate an Opus file's header says its sound had before coding (TDocumentFormat); 0 for others.
    int OriginalRate = 0;
};

// The details as the text their file holds, and back (nothing when it is not all there).
std::string KeptDetailsText(const TKeptDocumentDetails& Details);
std::optional<TKeptDocumentDetails> KeptDetailsFromText(const std::string& Text);

// The hidden file beside the kept sound file `KeptFile` that holds its details.
std::string KeptDetailsFile(const std::string& KeptFile);
// Writes the details of `KeptFile` whole or not at all; false (errno set) when they could not be.
bool WriteKeptDetails(const std::string& KeptFile, const TKeptDocumentDetails& Details);
// The details kept with `KeptFile`; nothing when there are none, or they cannot be read.
std::optional<TKeptDocumentDetails> ReadKeptDetails(const std::string& KeptFile);
// Deletes the kept sound file with its details; true when the sound file is gone.
bool DeleteKeptFile(const std::string& KeptFile);
