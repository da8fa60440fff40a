// Moves a list's selected lines one step as a block. Up: the topmost selected line rises by one (if it
// can) and the rest line up right after it, order kept. Down: the bottom one sinks by one (if it can)
// and the rest line up right before it. Used by the customise dialog's commands, groups and group
// items lists.
#pragma once

#include <functional>
#include <vector>

// The new order (original indexes by new position) of a list whose entries ASelected marks; ADirection
// below 0 moves up, otherwise down. Without a selected entry the order is unchanged.
std::vector<int> ovBarBlockMoveOrder(const std::vector<bool>& ASelected, int ADirection);
// The direction a move action's Tag holds as a signed byte: 255 is up (-1), 1 down.
int ovBarMoveDirectionOfTag(long long ATag);
// Brings a list into AOrder by exchanges: ASwap(i, j), with i < j, exchanges the entries at positions i
// and j. Entries already in place are not touched.
void ovBarApplyOrder(const std::vector<int>& AOrder, const std::function<void(int, int)>& ASwap);
