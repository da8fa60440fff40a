// The screen the window system shows on: its monitors and work areas, its density (dots per inch), and the
// tables of system metrics and colours of a classic desktop, the metrics' sizes grown with the density;
// tests may override each of them.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinMetrics.h"

#include <functional>
#include <vector>

namespace olva::win {

struct MonitorConfig {
    RECT bounds;
    RECT work;
};

// The first monitor is the primary one; top-level windows get WM_DISPLAYCHANGE and WM_SETTINGCHANGE
// (SPI_SETWORKAREA), as overrides send WM_SETTINGCHANGE and WM_SYSCOLORCHANGE. by default one 1920 x 1080
// monitor whose work area leaves 40 pixels for a task bar at the bottom.
void SetMonitors(std::vector<MonitorConfig> monitors);
const std::vector<MonitorConfig>& Monitors();
RECT VirtualScreen();

// The screen's density, 96 at first (the desktop's own, DesktopDensity.h, once the presenter starts): what
// the DCs' LOGPIXELSX and LOGPIXELSY answer, the size of the metrics and the desktop's fonts. A change
// reaches every top-level window as WM_DPICHANGED (its size suggested grown by the change, its place
// kept; a maximized window's its maximized rectangle at the new density, a minimized one's where it is,
// and the normal bounds both return to grown by the change), then as WM_SETTINGCHANGE
// (SPI_SETNONCLIENTMETRICS); the frames are drawn again. 0 or less: 96.
void SetScreenDensity(int dpi);
int ScreenDensity();
// What the libraries keep of the density besides the windows (their cached scale, cursors, pictures) is
// brought up to date by followers, run in the order they were added once the density has changed and
// before the windows hear of it; one removed by a follower before it while they run is not run. The id
// removes the follower.
int AddScreenDensityFollower(std::function<void()> follower);
void RemoveScreenDensityFollower(int id);
// A follower for as long as this object lives.
class TScreenDensityFollower {
public:
    explicit TScreenDensityFollower(std::function<void()> follower);
    ~TScreenDensityFollower();
    TScreenDensityFollower(const TScreenDensityFollower&) = delete;
    TScreenDensityFollower& operator=(const TScreenDensityFollower&) = delete;

private:
    int FId = 0;
};

void SetSystemMetricOverride(int index, int value);
void SetSysColorOverride(int index, COLORREF color);
// Metrics, colours and monitors back to their defaults; the density stays (SetScreenDensity changes it).
void ResetSystemOverrides();

// How many times MessageBeep was called (there is no sound behind it; Sound.h).
int BeepCount();

} // namespace olva::win

// Non-client metrics as SystemParametersInfo (SPI_GETNONCLIENTMETRICS) fills them: 340 bytes.
struct NONCLIENTMETRICS {
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONT lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONT lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
};
using NONCLIENTMETRICSA = NONCLIENTMETRICS;

struct ANIMATIONINFO {
    UINT cbSize = sizeof(ANIMATIONINFO);
    int iMinAnimate = 0;
};

BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);
