// The rates a sound file is written at. What is read back to be written again (a kept edits' list) takes
// the same range, so that nothing is accepted that the writer then refuses.
#pragma once

inline constexpr int LowestFileRate = 1000;
inline constexpr int HighestFileRate = 768000;
