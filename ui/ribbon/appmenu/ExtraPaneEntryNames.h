// How the application menu's recent documents are named in its pane: a file by its name without folder and
// extension; files that would read alike are told apart by what differs, their extensions first, then
// the fewest folders nearest the name that tell them apart ("sf1 (Strings)", "sf1 (Winds)").
#pragma once

#include <string>
#include <vector>

// One name per path, in the paths' order (a name that is all extension, ".profile", keeps it).
std::vector<std::string> ovDistinctEntryNames(const std::vector<std::string>& APaths);
