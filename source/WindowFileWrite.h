// Files a window's command writes go through the settings writer's thread while the window waits
// there: right after long edits the disk first takes the undo history moved past the file cache,
// seconds on a virtual machine, and the window stays painted (taking no input) instead of freezing.
#pragma once

#include <functional>

class TWinControl;

// Runs `write` (which must touch only what it holds: lists copied from the window) after the settings
// writes asked for before it and returns when it has ended, with `window` disabled and the wait cursor
// shown meanwhile; what `write` raised is raised here, for the window to say at once.
void WriteFilesWithWindowPainted(TWinControl& window, std::function<void()> write);
