// Monitors, system metrics, system colours and system parameters of the classic desktop, its sizes at the
// screen's density.
#include "platform/win/Screen.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiStock.h"
#include "platform/rtl/Numerics.h"
#include "platform/win/Painting.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

namespace olva::win {

namespace screen_detail {
std::vector<MonitorConfig> DefaultMonitors() {
    return {MonitorConfig{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
}
// Built on first use. SetMonitors replaces an empty list with the default one, which is what lets
// the callers here use front() without a check.
std::vector<MonitorConfig>& MonitorList() {
    static std::vector<MonitorConfig> list = DefaultMonitors();
    return list;
}
// Values by metric index, which GetSystemMetrics returns just as stored: an override of 20 for a
// scroll bar's width stays 20 at whatever density.
std::map<int, int>& MetricOverrides() {
    static std::map<int, int> map;
    return map;
}
// Filled by both SetSysColorOverride and SetSysColors, so ResetSystemOverrides undoes the two
// alike.
std::map<int, COLORREF>& ColorOverrides() {
    static std::map<int, COLORREF> map;
    return map;
}
// One brush per system colour, made on first request and recoloured in place when the colours change:
// callers keep these handles for the program's life, so a handle got before a change paints in the new
// colour, and switching colour schemes makes no new brushes.
HBRUSH ColorBrushes[COLOR_COUNT] = {};

// GetSysColor indexes this table directly, so the order of the entries must follow the COLOR_
// values.
constexpr COLORREF ClassicColors[COLOR_COUNT] = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // desktop
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3D dark shadow
    RGB(212, 208, 200), // 3D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
    RGB(181, 181, 181), // (unused slot)
    RGB(0, 0, 128),     // hot light
    RGB(166, 202, 240), // gradient active caption
    RGB(192, 192, 192), // gradient inactive caption
    RGB(10, 36, 106),   // menu highlight
    RGB(212, 208, 200), // menu bar
};

// The metrics before BaseMetric scales them. Plain sizes are given unscaled; values taken from the
// monitors are real pixels already, so those cases scale just the caption or frame part
// themselves.
int DesignMetric(int index) {
    const RECT vs = VirtualScreen();
    const MonitorConfig& primary = MonitorList().front();
    const int frameX = 4, frameY = 4;
    switch (index) {
    case SM_CXSCREEN:
        return primary.bounds.right - primary.bounds.left;
    case SM_CYSCREEN:
        return primary.bounds.bottom - primary.bounds.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXFULLSCREEN:
        return primary.work.right - primary.work.left;
    case SM_CYFULLSCREEN:
        // The height left under a caption. With a caption 19 pixels high the default work area
        // gives 1040 - 19 = 1021.
        return primary.work.bottom - primary.work.top - GdiAtScreenDensity(19);
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXFRAME:
        return frameX;
    case SM_CYFRAME:
        return frameY;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXMINSPACING:
        return 160;
    case SM_CYMINSPACING:
        return 24;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return 16;
    case SM_CXSMSIZE:
        return 12;
    case SM_CYSMSIZE:
        return 15;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXMAXTRACK:
        // The virtual screen plus a sizing frame on both sides: 1920 + 2 * 4 = 1928 where the
        // frame is 4 pixels wide.
        return (vs.right - vs.left) + 2 * GdiAtScreenDensity(frameX);
    case SM_CYMAXTRACK:
        return (vs.bottom - vs.top) + 2 * GdiAtScreenDensity(frameY);
    case SM_CXMAXIMIZED:
        // A maximized window hangs its frame over the edges of the work area, so it is larger than
        // that area by two frames each way.
        return primary.work.right - primary.work.left + 2 * GdiAtScreenDensity(frameX);
    case SM_CYMAXIMIZED:
        return primary.work.bottom - primary.work.top + 2 * GdiAtScreenDensity(frameY);
    case SM_NETWORK:
        return 3;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_MOUSEWHEELPRESENT:
        return 1;
    case SM_XVIRTUALSCREEN:
        return vs.left;
    case SM_YVIRTUALSCREEN:
        return vs.top;
    case SM_CXVIRTUALSCREEN:
        return vs.right - vs.left;
    case SM_CYVIRTUALSCREEN:
        return vs.bottom - vs.top;
    case SM_CMONITORS:
        return int(MonitorList().size());
    case SM_SAMEDISPLAYFORMAT:
        return 1;
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return 1;
    default:
        return 0; // no touch, no tablet, no remote session, no right-to-left, padded border 0
    }
}

// The metrics that are sizes on the screen: they grow with its density, as the desktop's own do. Lines
// (borders, edges, dialog frames) stay one and two pixels thick, as the controls' drawing has them.
bool FollowsDensity(int index) {
    // Metrics computed from the monitors must stay out of this list: BaseMetric would scale their
    // pixels, and the frame part inside them a second time. A new size added to DesignMetric has
    // to be listed here to grow with the density.
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYCAPTION:
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
    case SM_CYMENU:
    case SM_CXMIN:
    case SM_CYMIN:
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXMINTRACK:
    case SM_CYMINTRACK:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
    case SM_CXMINSPACING:
    case SM_CYMINSPACING:
    case SM_CXSMICON:
    case SM_CYSMICON:
    case SM_CYSMCAPTION:
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
    case SM_CXMINIMIZED:
    case SM_CYMINIMIZED:
    case SM_CXDRAG:
    case SM_CYDRAG:
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return true;
    default:
        return false;
    }
}

// Knows nothing of overrides; GetSystemMetrics looks those up first and comes here when there is
// none.
int BaseMetric(int index) {
    const int value = DesignMetric(index);
    if (!FollowsDensity(index)) return value;
    return GdiAtScreenDensity(value);
}

// The value of HWND_BROADCAST, with which SendMessage addresses the top-level windows instead of a
// single one.
HWND Broadcast() {
    return reinterpret_cast<HWND>(LONG_PTR(0xFFFF));
}

// A handle is the monitor's place in the list plus 0x30001, so the primary one is 0x30001 and no
// handle is null. GetMonitorInfo reverses this sum. A handle kept across SetMonitors therefore
// names whichever monitor now has that place.
HMONITOR MonitorHandle(std::size_t index) {
    return reinterpret_cast<HMONITOR>(std::uintptr_t(0x30000 + index + 1));
}

// Per axis the distance is 0 between the edges. The right and bottom edges lie outside, hence the
// + 1: x = 1920 is one pixel away from a monitor that ends at 1920. The sum is a long long because
// the square of a distance above 46340 does not fit an int.
long long DistanceSquared(const RECT& r, POINT p) {
    long long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
    long long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// The callback that InstallSysColorBrushResolver gives to GDI. Going through GetSysColor makes it
// answer with the overrides in force at the time of the call.
COLORREF ResolveSysColor(int index) {
    return GetSysColor(index);
}

// Must run after the override table has changed, since it reads the new colours from GetSysColor.
// Empty slots are passed over: GetSysColorBrush makes those later, in the colour then current.
void RecolorSysColorBrushes() {
    for (int index = 0; index < COLOR_COUNT; ++index)
        if (ColorBrushes[index]) gdi_stock::RecolorBrush(ColorBrushes[index], GetSysColor(index));
}

// Every change of the system colours goes through here: brushes first, then the windows hear of it.
void SysColorsChanged() {
    // A window that repaints while handling WM_SYSCOLORCHANGE may use a brush handle it got long
    // ago, so that brush must hold the new colour by then.
    RecolorSysColorBrushes();
    SendMessage(Broadcast(), WM_SYSCOLORCHANGE, 0, 0);
}

// The desktop's fonts are 8-point Tahoma, at their true pixel size on the screen.
LOGFONT ClassicFont(LONG weight = FW_NORMAL) {
    // A point is 1/72 inch, so at 96 dots per inch the height is 8 * 96 / 72, rounded to 11. The
    // minus sign asks for that character height rather than a cell height.
    constexpr int Points = 8;
    LOGFONT lf;
    lf.lfHeight = -MulDiv(Points, GdiPixelsPerInch(), 72);
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, "Tahoma", LF_FACESIZE - 1);
    return lf;
}
} // namespace screen_detail

// Replaces the whole list; an empty one brings back the default monitor. The desktop window is
// resized before the messages go out, so that handlers asking for the screen's size get the new
// one.
void SetMonitors(std::vector<MonitorConfig> monitors) {
    if (monitors.empty()) monitors = screen_detail::DefaultMonitors();
    screen_detail::MonitorList() = std::move(monitors);
    // The desktop covers the bounds of the monitors together, while its client area starts at 0,
    // 0. With a second monitor at -1280..0 beside one at 0..1920, the window spans -1280..1920 and
    // the client 0..3200.
    Window* desktop = Sys().Desktop();
    desktop->rect = VirtualScreen();
    desktop->client =
        RECT{0, 0, desktop->rect.right - desktop->rect.left, desktop->rect.bottom - desktop->rect.top};
    // Top-level windows hear of the new screen, as after a display change on the desktop.
    const RECT& primary = screen_detail::MonitorList().front().bounds;
    // WM_DISPLAYCHANGE carries the bits per pixel in wParam and the primary monitor's width and
    // height in the low and high words of lParam, not the size of the virtual screen.
    SendMessage(screen_detail::Broadcast(), WM_DISPLAYCHANGE, 32,
                MAKELPARAM(WORD(primary.right - primary.left), WORD(primary.bottom - primary.top)));
    SendMessage(screen_detail::Broadcast(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

const std::vector<MonitorConfig>& Monitors() {
    return screen_detail::MonitorList();
}

// The smallest rectangle around the monitors' bounds, gaps between them included. It grows from
// the first monitor rather than from a zero rectangle, which would pull the point 0, 0 into the
// result.
RECT VirtualScreen() {
    RECT r = screen_detail::MonitorList().front().bounds;
    for (const auto& m : screen_detail::MonitorList()) {
        r.left = std::min(r.left, m.bounds.left);
        r.top = std::min(r.top, m.bounds.top);
        r.right = std::max(r.right, m.bounds.right);
        r.bottom = std::max(r.bottom, m.bounds.bottom);
    }
    return r;
}

namespace screen_detail {
// The id is what removal and IsFollowing compare, since std::function objects cannot be compared
// with each other.
struct TDensityFollower {
    int Id;
    std::function<void()> Follow;
};
// Held in a function so that a TScreenDensityFollower with static storage can register during
// start-up. The list is then complete before that object is, and so is destroyed after it, when
// the destructor no longer needs it.
std::vector<TDensityFollower>& DensityFollowers() {
    static std::vector<TDensityFollower> list;
    return list;
}
// A window's rectangle scaled by the density's change, its top-left corner kept.
RECT ScaledFromCorner(const RECT& r, int dpi, int before) {
    // Width and height are scaled, not the edges, so the corner does not drift: 100..300 going
    // from 96 to 144 becomes 100..400.
    return RECT{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, before),
                r.top + MulDiv(r.bottom - r.top, dpi, before)};
}
// The same, then moved and shrunk as far as needed to lie on the work area of the monitor it was on.
RECT ScaledOnWorkArea(const RECT& r, int dpi, int before) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    RECT scaled = ScaledFromCorner(r, dpi, before);
    // The monitor is looked up by the unscaled rectangle, so growth across an edge does not hand
    // the window to the neighbouring monitor.
    if (!GetMonitorInfo(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return scaled;
    const RECT& work = info.rcWork;
    // The size is limited before the position, because std::clamp needs its lower bound not to
    // exceed the upper one. On a work area of 0..1920 a window at 1500, grown from 600 to 900
    // wide, moves to 1920 - 900 = 1020; one grown to 2400 becomes 1920 wide at 0.
    const int width = std::min<int>(scaled.right - scaled.left, work.right - work.left);
    const int height = std::min<int>(scaled.bottom - scaled.top, work.bottom - work.top);
    const int left = std::clamp<int>(scaled.left, work.left, work.right - width);
    const int top = std::clamp<int>(scaled.top, work.top, work.bottom - height);
    return RECT{left, top, left + width, top + height};
}
// Asks the live list, not the copy SetScreenDensity walks, which is how a follower removed halfway
// through is noticed.
bool IsFollowing(int id) {
    const auto& list = DensityFollowers();
    return std::any_of(list.begin(), list.end(), [id](const TDensityFollower& f) { return f.Id == id; });
}
} // namespace screen_detail

int AddScreenDensityFollower(std::function<void()> follower) {
    // Ids start at 1 and are not reused after a removal. A stale id in the copy held by
    // SetScreenDensity thus cannot match a follower added later.
    static int lastId = 0;
    screen_detail::DensityFollowers().push_back({++lastId, std::move(follower)});
    return lastId;
}

// An unknown or already removed id leaves the list as it is.
void RemoveScreenDensityFollower(int id) {
    auto& list = screen_detail::DensityFollowers();
    std::erase_if(list, [id](const screen_detail::TDensityFollower& f) { return f.Id == id; });
}

TScreenDensityFollower::TScreenDensityFollower(std::function<void()> follower)
    : FId(AddScreenDensityFollower(std::move(follower))) {}

// Ends the registration with the object, so a callback that refers to its owner is not called once
// the owner is gone. Copying is deleted because two objects would otherwise remove the same id.
TScreenDensityFollower::~TScreenDensityFollower() {
    RemoveScreenDensityFollower(FId);
}

// Works in a fixed order: the new density in GDI, the followers, WM_DPICHANGED window by window,
// the settings broadcast, then repainting. Each step may ask for metrics or for what followers
// cache, so the earlier steps must be complete.
void SetScreenDensity(int dpi) {
    if (dpi <= 0) dpi = 96;
    const int before = GdiPixelsPerInch();
    // Setting the present density again sends nothing, and the normal bounds of minimized and
    // maximized windows are not scaled.
    if (dpi == before) return;
    // From here on GetSystemMetrics and ClassicFont answer for the new density; the old one
    // survives in before, which the scaling below needs for its ratio.
    GdiSetPixelsPerInch(dpi);
    // A follower may add or remove followers: each runs from a copy of the list, and one that an earlier
    // follower removed (its object gone with it) is passed over.
    const std::vector<screen_detail::TDensityFollower> followers = screen_detail::DensityFollowers();
    // A follower added during this loop is not in the copy and is not called for this change.
    for (const auto& follower : followers)
        if (follower.Follow && screen_detail::IsFollowing(follower.Id)) follower.Follow();
    // Each top-level window is offered its size at the new density, its top-left corner where it was; a
    // maximized one the place it takes maximized now, a minimized one the place it has.
    std::vector<HWND> windows;
    // The handles are gathered before a message is sent, because a WM_DPICHANGED handler may
    // create or destroy windows. That is also why both loops below ask IsWindow first.
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (!IsWindow(window)) continue;
        RECT r;
        GetWindowRect(window, &r);
        // Scaled by the new density over the old: from 96 to 120 a window of 800 x 600 is offered
        // 1000 x 750.
        RECT suggested = screen_detail::ScaledFromCorner(r, dpi, before);
        if (Window* w = Sys().Find(window); w != nullptr && (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
            // The window manager holds its size; the bounds it returns to grow with the change instead.
            w->normalRect = screen_detail::ScaledOnWorkArea(w->normalRect, dpi, before);
            // Programs commonly apply the suggested rectangle as it comes. It therefore has to
            // match the window's present state, or a maximized window would leave its place and a
            // minimized one would be moved.
            if (w->style & WS_MAXIMIZE)
                suggested = MaximizedRect(w);
            else
                suggested = r;
        }
        // Both words of wParam hold the density, one for each axis. lParam points to a local, so
        // the rectangle is good just for the duration of the call.
        SendMessage(window, WM_DPICHANGED, MAKEWPARAM(WORD(dpi), WORD(dpi)),
                    reinterpret_cast<LPARAM>(&suggested));
    }
    SendMessage(screen_detail::Broadcast(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    // Repainting waits until the windows have heard of the change and had the chance to resize,
    // and covers frames and children, whose sizes come from the metrics.
    for (HWND window : windows)
        if (IsWindow(window))
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

int ScreenDensity() {
    return GdiPixelsPerInch();
}

// The override is stored before the broadcast, so a handler of WM_SETTINGCHANGE already reads the
// new value. The index is not checked: one that DesignMetric does not know is answered from the
// table too.
void SetSystemMetricOverride(int index, int value) {
    screen_detail::MetricOverrides()[index] = value;
    SendMessage(screen_detail::Broadcast(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
}

// Windows learn of the colour by WM_SYSCOLORCHANGE; unlike SetSysColors, this does not invalidate
// them itself.
void SetSysColorOverride(int index, COLORREF color) {
    screen_detail::ColorOverrides()[index] = color;
    screen_detail::SysColorsChanged();
}
// The tables are cleared first, since recolouring reads them. The colours go back without a
// WM_SYSCOLORCHANGE; the windows are told by the messages of SetMonitors, which comes last so that
// their handlers find the defaults restored.
void ResetSystemOverrides() {
    screen_detail::MetricOverrides().clear();
    screen_detail::ColorOverrides().clear();
    screen_detail::RecolorSysColorBrushes();
    SetMonitors({});
}

void InstallSysColorBrushResolver() {
    GdiSetSysColorFunction(&screen_detail::ResolveSysColor);
}

} // namespace olva::win

using namespace olva::win;

// An override wins over the computed value, also for metrics that otherwise come from the
// monitors, such as SM_CXSCREEN.
int GetSystemMetrics(int index) {
    auto& overrides = screen_detail::MetricOverrides();
    if (auto it = overrides.find(index); it != overrides.end()) return it->second;
    return screen_detail::BaseMetric(index);
}

// An index out of range gives 0, which a caller cannot tell from a real black.
DWORD GetSysColor(int index) {
    if (index < 0 || index >= COLOR_COUNT) return 0;
    auto& overrides = screen_detail::ColorOverrides();
    if (auto it = overrides.find(index); it != overrides.end()) return it->second;
    return screen_detail::ClassicColors[index];
}

// A count of 0 needs no arrays and succeeds, still announcing a change and repainting. An element
// out of range is skipped while the others take effect.
BOOL SetSysColors(int count, const INT* elements, const COLORREF* values) {
    if (count < 0 || (count > 0 && (elements == nullptr || values == nullptr))) return FALSE;
    // The mask keeps the three colour bytes of a COLORREF and drops the high byte.
    for (int i = 0; i < count; ++i)
        if (elements[i] >= 0 && elements[i] < COLOR_COUNT)
            screen_detail::ColorOverrides()[elements[i]] = values[i] & 0xFFFFFF;
    screen_detail::SysColorsChanged();
    // Follows the message, so windows that renew cached colours on WM_SYSCOLORCHANGE have done so
    // before they are asked to paint.
    EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
    return TRUE;
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= COLOR_COUNT) return nullptr;
    // The brushes live for the program's life; DeleteObject leaves them alone.
    HBRUSH& brush = screen_detail::ColorBrushes[index];
    // The brush has to be of the recolourable kind, because RecolorSysColorBrushes later changes
    // it in place under the same handle.
    if (!brush) brush = gdi_stock::MakeRecolorableBrush(GetSysColor(index));
    return brush;
}

// A monitor that contains the point wins whatever the flags say; they matter for a point outside
// the monitors, where MONITOR_DEFAULTTONULL ends in the null at the bottom.
HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
    const auto& list = screen_detail::MonitorList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (PtInRect(&list[i].bounds, pt)) return screen_detail::MonitorHandle(i);
    if (flags == MONITOR_DEFAULTTOPRIMARY) return screen_detail::MonitorHandle(0);
    if (flags == MONITOR_DEFAULTTONEAREST) {
        std::size_t best = 0;
        long long bestDistance = LLONG_MAX;
        // Distances are to the full bounds, not the work areas. The strict comparison keeps the
        // earlier monitor on a tie, so the primary one is preferred.
        for (std::size_t i = 0; i < list.size(); ++i) {
            long long d = screen_detail::DistanceSquared(list[i].bounds, pt);
            if (d < bestDistance) bestDistance = d, best = i;
        }
        return screen_detail::MonitorHandle(best);
    }
    return nullptr;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    if (!rect) return nullptr;
    const auto& list = screen_detail::MonitorList();
    long long bestArea = 0;
    HMONITOR best = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        RECT x;
        if (IntersectRect(&x, rect, &list[i].bounds)) {
            long long area = (long long)(x.right - x.left) * (x.bottom - x.top);
            if (area > bestArea) bestArea = area, best = screen_detail::MonitorHandle(i);
        }
    }
    if (best) return best;
    POINT centre{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
    return MonitorFromPoint(centre, flags);
}

// An unknown window has no position to measure from, so MONITOR_DEFAULTTONEAREST gives the primary
// monitor just as MONITOR_DEFAULTTOPRIMARY does.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    Window* w = Sys().Find(hwnd);
    if (!w) return flags == MONITOR_DEFAULTTONULL ? nullptr : screen_detail::MonitorHandle(0);
    RECT r = WindowRectOnScreen(w);
    // A minimized window is judged by the bounds it will return to, not by where its minimized
    // form sits.
    if (IsIconic(hwnd)) r = TopLevelOf(w)->normalRect;
    return MonitorFromRect(&r, flags);
}

// Accepts the handles MonitorHandle makes for the present list: with two monitors these are
// 0x30001 and 0x30002, and others give FALSE.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    const auto& list = screen_detail::MonitorList();
    std::uintptr_t v = reinterpret_cast<std::uintptr_t>(monitor);
    if (!info || v <= 0x30000 || v > 0x30000 + list.size()) return FALSE;
    std::size_t i = v - 0x30001;
    info->rcMonitor = list[i].bounds;
    info->rcWork = list[i].work;
    info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
    // cbSize is how the caller says which structure it passed. The device name is written just
    // when there is room for the extended one, and its number counts from 1.
    if (info->cbSize >= sizeof(MONITORINFOEX)) {
        auto* ex = static_cast<MONITORINFOEX*>(info);
        std::snprintf(ex->szDevice, sizeof ex->szDevice, "\\\\.\\DISPLAY%zu", i + 1);
    }
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
    if (!proc) return FALSE;
    // A copy, because the callback may call SetMonitors and replace the list during the walk.
    const auto list = screen_detail::MonitorList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        RECT r = list[i].bounds;
        // With a clip rectangle the callback gets the overlapping part instead of the full bounds,
        // and monitors outside it are skipped. IntersectRect allows r as both source and target.
        if (clip && !IntersectRect(&r, &r, clip)) continue;
        // The callback stops the walk by returning FALSE, and that FALSE is also the result. It
        // gets a null device context, as the one passed in is not used.
        if (!proc(screen_detail::MonitorHandle(i), nullptr, &r, data)) return FALSE;
    }
    return TRUE;
}

// Answers queries; an action without a case, or a null data pointer, gives FALSE. The param
// argument is not consulted, so the type behind data must fit the action, and structures state
// their size in cbSize.
BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT) {
    switch (action) {
    case SPI_GETWORKAREA:
        if (!data) return FALSE;
        *static_cast<RECT*>(data) = screen_detail::MonitorList().front().work;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICS*>(data);
        // The fields below are written without further checks, so the caller's structure must be
        // at least this large.
        if (!ncm || ncm->cbSize < sizeof(NONCLIENTMETRICS)) return FALSE;
        ncm->iBorderWidth = 1;
        // Read through GetSystemMetrics, so overrides and density show here too. The fonts follow
        // the density alone.
        ncm->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        ncm->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        ncm->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        ncm->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
        ncm->lfCaptionFont = screen_detail::ClassicFont(FW_BOLD);
        ncm->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
        ncm->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
        ncm->lfSmCaptionFont = screen_detail::ClassicFont(FW_BOLD);
        ncm->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
        ncm->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
        ncm->lfMenuFont = screen_detail::ClassicFont();
        ncm->lfStatusFont = screen_detail::ClassicFont();
        ncm->lfMessageFont = screen_detail::ClassicFont();
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (!data) return FALSE;
        *static_cast<LOGFONT*>(data) = screen_detail::ClassicFont();
        return TRUE;
    case SPI_GETANIMATION: {
        auto* ai = static_cast<ANIMATIONINFO*>(data);
        if (!ai || ai->cbSize < sizeof(ANIMATIONINFO)) return FALSE;
        // Zero says that minimizing and restoring are not animated.
        ai->iMinAnimate = 0;
        return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETDROPSHADOW:
    case SPI_GETKEYBOARDCUES:
    case SPI_GETFLATMENU:
    case SPI_GETGRADIENTCAPTIONS:
    case SPI_GETMENUANIMATION:
    case SPI_GETMENUFADE:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETTOOLTIPFADE:
    case SPI_GETCOMBOBOXANIMATION:
    case SPI_GETLISTBOXSMOOTHSCROLLING:
    case SPI_GETHOTTRACKING:
    case SPI_GETSELECTIONFADE:
    case SPI_GETCURSORSHADOW:
    case SPI_GETCLIENTAREAANIMATION:
    case SPI_GETFONTSMOOTHING:
    case SPI_GETHIGHCONTRAST:
    case SPI_GETSCREENREADER:
    case SPI_GETKEYBOARDPREF:
    case SPI_GETUIEFFECTS: {
        if (!data) return FALSE;
        // The classic desktop: full-window dragging, drop shadows, cues and effects on; the flat menu
        // look and screen readers off.
        BOOL value = TRUE;
        if (action == SPI_GETFLATMENU || action == SPI_GETHIGHCONTRAST || action == SPI_GETSCREENREADER ||
            action == SPI_GETKEYBOARDPREF || action == SPI_GETKEYBOARDCUES)
            value = FALSE;
        *static_cast<BOOL*>(data) = value;
        return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
        if (!data) return FALSE;
        *static_cast<UINT*>(data) = 3;
        return TRUE;
    case SPI_GETMENUSHOWDELAY:
        if (!data) return FALSE;
        *static_cast<int*>(data) = 400;
        return TRUE;
    case SPI_GETMOUSEHOVERTIME:
        if (!data) return FALSE;
        *static_cast<UINT*>(data) = 400;
        return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
        if (!data) return FALSE;
        *static_cast<UINT*>(data) = 4;
        return TRUE;
    case SPI_GETKEYBOARDDELAY:
        if (!data) return FALSE;
        *static_cast<int*>(data) = 1;
        return TRUE;
    case SPI_GETKEYBOARDSPEED:
        if (!data) return FALSE;
        *static_cast<DWORD*>(data) = 31;
        return TRUE;
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT:
        if (!data) return FALSE;
        *static_cast<UINT*>(data) = UINT(GetSystemMetrics(SM_CXFOCUSBORDER));
        return TRUE;
    case SPI_GETBEEP:
        if (!data) return FALSE;
        *static_cast<BOOL*>(data) = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}
