// Character offsets into UTF-8 text, as the accessibility interfaces count them.
#pragma once

#include <cstddef>
#include <string>

namespace olva::atk_export {

std::size_t Utf8Length(const std::string& AText);
// The characters [AStart, AEnd); an end of -1 (or past the text) is the text's end.
std::string Utf8Range(const std::string& AText, int AStart, int AEnd);
// The word (a run of characters that are no spaces, with the spaces after it) around the offset.
void Utf8WordAround(const std::string& AText, int AOffset, int& AStart, int& AEnd);
// The line around the offset (lines end at a line feed, which belongs to the line it ends).
void Utf8LineAround(const std::string& AText, int AOffset, int& AStart, int& AEnd);

} // namespace olva::atk_export
