// TDesktopDensity: the screen density the desktop announces, read from the X server on a connection of
// its own: "Xft/DPI" from the running XSETTINGS manager (the owner of the selection "_XSETTINGS_S<screen>",
// its property "_XSETTINGS_SETTINGS"), else "Xft.dpi" from the root window's X resources
// (RESOURCE_MANAGER), else 96; kept within 96..288 (DensitySettings.h). Watched, it tells of every change:
// the manager's settings changing, a manager starting (its MANAGER message on the root) or going away,
// and the resources being loaded anew. Without an X server (Wayland, tests) the density is 96 and nothing
// changes.
#pragma once

#include "platform/win/LoopSources.h"

#include <functional>
#include <memory>

namespace olva::win {

class TDesktopDensity : public ILoopSource {
public:
    // Connects to the display DISPLAY names; without one every answer is 96.
    TDesktopDensity();
    ~TDesktopDensity() override;
    TDesktopDensity(const TDesktopDensity&) = delete;
    TDesktopDensity& operator=(const TDesktopDensity&) = delete;

    // Whether an X server answered.
    bool Connected() const;
    // The density as last read (96 before any reading).
    int Dpi() const { return FDpi; }
    // Asks the server now.
    int Read();
    // From now on the message loop serves the connection: Changed runs on the window's thread with the new
    // density each time the announced one changes. An empty function stops the watching.
    void Watch(std::function<void(int)> Changed);

    void PrepareWait(std::vector<pollfd>& Descriptors, int& TimeoutMs, bool AboutToSleep) override;
    void Dispatch(const pollfd* Descriptors, std::size_t Count) override;

private:
    struct TConnection;
    // Listens on the manager's window (as it is now) and on the root.
    void SelectEvents();
    // Reads every event waiting; true when one of them may have changed the density.
    bool TakeEvents();

    std::unique_ptr<TConnection> F;
    int FDpi = 96;
    std::function<void(int)> FChanged;
    bool FWatching = false;
};

} // namespace olva::win
