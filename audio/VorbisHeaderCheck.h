// The format's own library trusts a Vorbis stream's setup header further than it checks it: a damaged one
// whose pages are whole (their checksums right) can make it divide by zero while decoding, which ends the
// program. The general reader's Vorbis decoder checks the headers in full and refuses such a stream; the
// headers of every stream the format's own library is to decode are first shown to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorbis_header_check {

// The first three packets (the headers) of the Ogg stream `serial` in `pages`, bytes of an Ogg file from
// a page that begins the stream; fewer when the bytes hold fewer. Pages whose checksum fails are passed
// over.
std::vector<std::string> HeaderPackets(const std::string& pages, std::uint32_t serial);

// Whether the general reader's Vorbis decoder accepts the three headers.
bool Acceptable(const std::vector<std::string>& headers);

} // namespace vorbis_header_check
