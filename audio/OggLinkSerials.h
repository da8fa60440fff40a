// Songs chained in one Ogg file are told apart by the format's own library by their serial numbers only:
// a chain whose songs share one (`cat a.ogg a.ogg`) was read as its first song alone, and a later song in
// another rate or with other channels could not be read at all. The pages of a song whose serial number
// an earlier song used get a number of their own, with their checksum made again, as the library reads
// the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A page given another serial number: the bytes it gets at its offsets 14 (the serial number) and 22
// (the checksum).
struct TOggPagePatch {
    std::int64_t At = 0; // where the page begins in the file
    std::uint32_t Serial = 0;
    std::uint32_t Checksum = 0;
};

// The pages of the Ogg file at `path` to give other serial numbers, in the order of the file; none for a
// file whose songs each have numbers of their own. Pages whose checksum fails are left as they are.
std::vector<TOggPagePatch> RenumberRepeatedSerials(const std::string& path);

// Writes what the patches change into `bytes`, which hold the file's bytes from `from` on.
void ApplyOggPagePatches(const std::vector<TOggPagePatch>& patches, std::int64_t from, char* bytes,
                         std::size_t count);
