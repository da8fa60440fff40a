/*
 * Turns editor markers into list records and keeps their texts current. Samples are stored for
 * exact places, while times are kept only as ready-made text, so a visible change is found by
 * comparing the new text with the old one. The marker's number ties the record to the editor and
 * goes out as the last sub-item.
 */
#include "source/markers/MarkerRecords.h"

#include "platform/rtl/FileNames.h"
#include "source/TimeText.h"

#include <algorithm>
#include <cstdint>

// Negative times show as zero; the upper limit of 2147483647 ms is about 24.8 days.
std::string MarkerTimeText(std::int64_t Ms) {
    // Time texts count milliseconds in an int; a longer time shows as the longest one.
    return FormatTime(static_cast<int>(std::clamp<std::int64_t>(Ms, 0, INT32_MAX)));
}

std::vector<std::string> TRegion::SubItemTexts() const {
    return {RangeText, FileName, std::to_string(Index)};
}

std::unique_ptr<TMarkerRecord> TRegion::Clone() const {
    return std::make_unique<TRegion>(*this);
}

bool TRegion::FollowMarker(std::int64_t Position, std::int64_t Length, std::int64_t StartMs,
                           std::int64_t EndMs) {
    const std::string range = MarkerTimeText(StartMs) + "-" + MarkerTimeText(EndMs);
    // Only the text decides the answer: a move too small to alter it still updates the samples but
    // returns false.
    const bool changed = range != RangeText;
    StartSample = Position;
    EndSample = Position + Length;
    RangeText = range;
    return changed;
}

std::vector<std::string> TBookmark::SubItemTexts() const {
    return {PositionText, std::to_string(Index)};
}

std::unique_ptr<TMarkerRecord> TBookmark::Clone() const {
    return std::make_unique<TBookmark>(*this);
}

bool TBookmark::FollowMarker(std::int64_t APosition, std::int64_t, std::int64_t StartMs, std::int64_t) {
    const std::string text = MarkerTimeText(StartMs);
    const bool changed = text != PositionText;
    Position = APosition;
    PositionText = text;
    return changed;
}

TRegion MakeRegionRecord(const std::string& Name, std::int64_t Position, std::int64_t Length, int Number,
                         const std::string& DocumentPath, std::int64_t StartMs, std::int64_t EndMs) {
    TRegion region;
    region.Name = Name;
    region.Index = Number;
    region.StartSample = Position;
    // The end is the first sample after the region: position 1000 with length 500 gives 1500.
    region.EndSample = Position + Length;
    region.FileName = ExtractFileName(DocumentPath);
    region.RangeText = MarkerTimeText(StartMs) + "-" + MarkerTimeText(EndMs);
    return region;
}

TBookmark MakeBookmarkRecord(const std::string& Name, std::int64_t Position, int Number, std::int64_t Ms) {
    TBookmark bookmark;
    bookmark.Name = Name;
    bookmark.Index = Number;
    bookmark.Position = Position;
    bookmark.PositionText = MarkerTimeText(Ms);
    return bookmark;
}
