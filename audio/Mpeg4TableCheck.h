// The MPEG-4 (QuickTime) reader sizes its tables of samples, chunks and times by the counts a file's boxes
// state, before it reads them: a damaged or crafted file of a few kilobytes that states a table of 4 GB
// makes it ask for that much memory. Such a file is refused before the reader sees it: every table's count
// is held against the bytes its box holds, and a sample size against the file's.
#pragma once

#include <string>

// Why the MPEG-4 file at `path` is refused: a table that states more entries than its box holds, or more
// samples of a fixed size than the file holds; empty where every table fits, and for another kind of file.
std::string Mpeg4TablesRefusal(const std::string& path);
