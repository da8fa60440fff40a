// The length of a Vorbis stream in Ogg pages is the granule position of its last page. The FFmpeg reader
// of these libraries works the last page's cut out from the packets' sizes and gets it wrong when the
// first page of sound is also the last: a one-second file lost its last 128 frames, a short one gained up
// to a block of silence; and it states no length at all for a stream that ends at granule 0 (an empty
// sound). So the reader's cut is left out, and the last granule position, read from the file, cuts instead.
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;
struct AVPacket;

namespace granule_length {

// The frames the stream of `streamIndex` holds by the last granule position of its pages in the file at
// `path`, when it is the file's one Vorbis stream in Ogg pages; -1 for every other stream, and when no
// page of the stream with a granule position is found in the file's last 128 KB.
std::int64_t StatedFrames(const std::string& path, const AVFormatContext& format, int streamIndex);

// The granule position of the last whole page of the Ogg stream `serial` in `tail` (the end of a file),
// or -1 when there is none; pages whose checksum fails are passed over.
std::int64_t LastGranule(const std::string& tail, std::uint32_t serial);

// Takes the reader's cut at the end out of a packet of such a stream; a cut at the start stays.
void DropEndCut(AVPacket& packet);

} // namespace granule_length
