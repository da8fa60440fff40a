// The welcome window shown after start: what the user chose in it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCustomForm;

struct TWelcomeChoice {
    bool Accepted = false; // closed with OK
    // The pick: 1 New, 2 Record, 3 Open, 4 CD track, 5 Text to speech, 6 the file in RecentFile.
    int Code = 0;
    std::string RecentFile;
};

// Shows the welcome window modally, centred on `Owner`, with the program's recent files (newest first);
// its "Clear" link runs `ClearRecentList`.
TWelcomeChoice RunWelcomeWindow(TCustomForm& Owner, std::vector<std::string> RecentFiles,
                                std::function<void()> ClearRecentList);
