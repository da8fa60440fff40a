// The key tips of the main window's commands: one or two characters that follow each command's caption,
// made so that the tips shown together (a tab with its groups, a drop-down menu, the application menu)
// differ and none begins another, which lets every tip be typed whole without a number added to it.
//
// A command shown at several places (a toolbar on two tabs, a command in a menu and in a group) has one
// tip that fits every place. A command that wants a first letter no other command of its places wants
// takes that letter alone; commands that share a first letter take it with a second letter from their
// captions ("SE" Select, "ST" Stop).
#pragma once

#include <string>
#include <vector>

struct TKeyTipCommand {
    std::string Caption; // '&' marks are ignored
    std::string Fixed;   // a tip chosen by hand, kept as it is; empty to make one
};

// Places: for each place, the indexes of the commands shown there. Answers one tip per command (the
// fixed ones as given), in upper case.
std::vector<std::string> AssignKeyTips(const std::vector<TKeyTipCommand>& Commands,
                                       const std::vector<std::vector<int>>& Places);

// The tip of a collapsed group: "Z" and a letter of its caption, unique among Taken.
std::string CollapsedGroupKeyTip(const std::string& Caption, const std::vector<std::string>& Taken);
