// The desktop's announcement of its density, made on the test's X server as a desktop makes it: the X
// resources' "Xft.dpi" (loaded with xrdb), or a settings manager (xsettingsd) holding "Xft/DPI". Ended with
// the object: the resources are removed, the manager ended by its process id.
#pragma once

#include <memory>
#include <string>

enum class TDensityAnnouncement { Resources, SettingsManager };

class TDesktopDensitySource {
public:
    virtual ~TDesktopDensitySource() = default;
    // Announces Dpi instead; false when the tool could not be run.
    virtual bool Announce(int Dpi) = 0;
    // The program's own reader of the announcement sees Dpi (it is 96 for what no reader can take), up to
    // ten seconds; whether it came.
    bool SeenAs(int Dpi) const;

    // Null, with the reason in Missing, when the tool is not installed or there is no X server.
    static std::unique_ptr<TDesktopDensitySource> Make(TDensityAnnouncement Kind, int Dpi,
                                                       std::string& Missing);
};

std::string DensityAnnouncementName(TDensityAnnouncement Kind);
