/*
 * Answers most questions about the desktop by asking the window system at the moment of the call,
 * and keeps what the system does not hold: the order of the forms, the active and focused
 * pointers, the program's cursors and a cached list of font names. Forms and controls report their
 * own state here, and their pointers are not owned, so each must be withdrawn before its object
 * dies. Monitor lookups go through MonitorCount, which first brings the monitor objects up to
 * date. The three system fonts are owned and refilled in place, at construction and whenever the
 * density follower calls.
 */
#include "platform/vcl/Screen.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Cursors.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace screen_detail {
TScreen* Instance = nullptr;

// Several cursor numbers share one system shape: crHSplit, for one, gets the west-east arrows and
// crVSplit the north-south ones. A number without a case, crDefault included, falls to the arrow.
const char* SystemCursorName(TCursor Cursor) {
    switch (Cursor) {
    case crArrow:
        return IDC_ARROW;
    case crCross:
        return IDC_CROSS;
    case crIBeam:
        return IDC_IBEAM;
    case crSizeNESW:
        return IDC_SIZENESW;
    case crSizeNS:
        return IDC_SIZENS;
    case crSizeNWSE:
        return IDC_SIZENWSE;
    case crSizeWE:
        return IDC_SIZEWE;
    case crUpArrow:
        return IDC_UPARROW;
    case crHourGlass:
    case crSQLWait:
        return IDC_WAIT;
    case crDrag:
    case crMultiDrag:
    case crHSplit:
        return IDC_SIZEWE;
    case crVSplit:
        return IDC_SIZENS;
    case crNoDrop:
    case crNo:
        return IDC_NO;
    case crAppStart:
        return IDC_APPSTARTING;
    case crHelp:
        return IDC_HELP;
    case crHandPoint:
        return IDC_HAND;
    case crSizeAll:
        return IDC_SIZEALL;
    default:
        return IDC_ARROW;
    }
}

// Fills an existing font instead of making a new one, so pointers handed out by HintFont, MenuFont
// and IconFont outlive a refresh. An empty face name or a zero height leaves the font's present
// value.
void FontFromLogFont(TFont* Font, const LOGFONT& Log) {
    if (Log.lfFaceName[0] != '\0') Font->SetName(Log.lfFaceName);
    // The desktop's fonts are given in the pixels of the screen's density now: a font that copies one
    // knows the density its height is for (its size in points, what scales it).
    Font->SetPixelsPerInch(olva::win::ScreenDensity());
    if (Log.lfHeight != 0) Font->SetHeight(Log.lfHeight);
    TFontStyles style;
    // The style knows only bold or not bold: a weight of 600 comes out regular, 700 and above
    // bold.
    if (Log.lfWeight >= 700) style.Include(fsBold);
    if (Log.lfItalic) style.Include(fsItalic);
    Font->SetStyle(style);
}

// Gives an empty rectangle when the system does not know the handle, so a width or height derived
// from it is 0. The system requires cbSize to be set before the call.
RECT RectOfMonitor(HMONITOR Handle, bool Work) {
    MONITORINFO info;
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfo(Handle, &info)) return RECT{0, 0, 0, 0};
    return Work ? info.rcWork : info.rcMonitor;
}
} // namespace screen_detail

int TMonitor::PixelsPerInch() const {
    return GdiPixelsPerInch();
}

int TScreen::PixelsPerInch() const {
    return GdiPixelsPerInch();
}

TScreen* Screen() {
    return screen_detail::Instance;
}

void SetScreenInstance(TScreen* Value) {
    screen_detail::Instance = Value;
}

// ---- TMonitor

RECT TMonitor::BoundsRect() const {
    return screen_detail::RectOfMonitor(FHandle, false);
}

RECT TMonitor::WorkareaRect() const {
    return screen_detail::RectOfMonitor(FHandle, true);
}

bool TMonitor::Primary() const {
    MONITORINFO info;
    info.cbSize = sizeof(info);
    return ::GetMonitorInfo(FHandle, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

int TMonitor::Width() const {
    RECT r = BoundsRect();
    return r.right - r.left;
}

int TMonitor::Height() const {
    RECT r = BoundsRect();
    return r.bottom - r.top;
}

// ---- TScreen

TScreen::TScreen() {
    FHintFont = std::make_unique<TFont>();
    FMenuFont = std::make_unique<TFont>();
    FIconFont = std::make_unique<TFont>();
    ResetFonts();
    // Comes last because its callback refills the three fonts, which must exist by then.
    FDensityFollower = std::make_unique<olva::win::TScreenDensityFollower>([this] { ResetFonts(); });
}

// Defined here, where the types the header only declares are complete; the unique_ptr members need
// that to delete them.
TScreen::~TScreen() = default;

void TScreen::ResetFonts() {
    NONCLIENTMETRICS metrics;
    metrics.cbSize = sizeof(metrics);
    // A failed query leaves the fonts it would have filled as they were. The icon font has a query
    // of its own, so one can fail without the other.
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        screen_detail::FontFromLogFont(FHintFont.get(), metrics.lfStatusFont);
        screen_detail::FontFromLogFont(FMenuFont.get(), metrics.lfMenuFont);
    }
    LOGFONT icon;
    if (::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0))
        screen_detail::FontFromLogFont(FIconFont.get(), icon);
    // A LOGFONT carries no colour, so the colours are set separately, whether or not the queries
    // worked.
    FHintFont->SetColor(clInfoText);
    FMenuFont->SetColor(clMenuText);
}

TCustomForm* TScreen::Forms(int Index) const {
    if (Index < 0 || Index >= FormCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FForms[static_cast<std::size_t>(Index)];
}

void TScreen::AddForm(TCustomForm* Form) {
    if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

// Drops the pointers to the form without firing the change events. The active control is asked for
// its parent form, so it must still be alive here; one that dies earlier has to go through
// ControlDestroyed first.
void TScreen::RemoveForm(TCustomForm* Form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    if (FActiveForm == Form) FActiveForm = nullptr;
    if (FFocusedForm == Form) FFocusedForm = nullptr;
    if (FActiveControl != nullptr && FActiveControl->GetParentForm() == Form) FActiveControl = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* Form) {
    auto it = std::find(FForms.begin(), FForms.end(), Form);
    // Brings the form to the front and keeps the order of the others: activating C in A, B, C
    // gives C, A, B. This runs before the early return, so a form that is already active still
    // moves to the front. Null or an unlisted form moves nothing.
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
    if (FActiveForm == Form) return;
    FActiveForm = Form;
    // Null clears the active form but leaves the focused one as it was.
    if (Form != nullptr) FFocusedForm = Form;
    OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    FActiveControl = Control;
    OnActiveControlChange(this);
}

void TScreen::ControlDestroyed(TWinControl* Control) {
    if (FActiveControl == Control) FActiveControl = nullptr;
}

void TScreen::SetCursor(TCursor Value) {
    // Each call with another cursor than crDefault counts, even a repeated one, and a single
    // crDefault sets the count back: three calls with crHourGlass give 3, then one crDefault gives
    // 0.
    if (Value == crDefault)
        FCursorCount = 0;
    else
        ++FCursorCount;
    if (FCursor == Value) return;
    FCursor = Value;
    UpdateCursor();
}

void TScreen::UpdateCursor() {
    if (FCursor != crDefault) {
        ::SetCursor(Cursors(FCursor));
        return;
    }
    // Back to the default: the window under the mouse chooses again.
    POINT p;
    ::GetCursorPos(&p);
    HWND window = ::WindowFromPoint(p);
    // The message has the window choose its cursor as if the mouse had just moved over its client
    // area; otherwise the old shape could stay until the next real movement.
    if (window != nullptr)
        ::SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    else
        ::SetCursor(Cursors(crArrow));
}

HCURSOR TScreen::Cursors(TCursor Index) const {
    // Null is a meaningful answer: given to ::SetCursor, it hides the cursor.
    if (Index == crNone) return nullptr;
    // Registered cursors are looked up first, so a program can replace a system shape under its
    // own number.
    auto it = FCursors.find(Index);
    if (it != FCursors.end()) return it->second;
    return ::LoadCursor(nullptr, screen_detail::SystemCursorName(Index));
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
    if (Handle == nullptr)
        FCursors.erase(Index);
    else
        FCursors[Index] = Handle;
}

TStringList* TScreen::Fonts() {
    // Built on the first call and then kept, so fonts installed later do not appear.
    if (FFonts != nullptr) return FFonts.get();
    FFonts = std::make_unique<TStringList>();
    // Duplicates are dropped only in a sorted list, and two fontconfig entries may share their
    // first family name; both settings must precede the first Add.
    FFonts->SetSorted(true);
    FFonts->SetDuplicates(dupIgnore);
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            // The name belongs to the set's pattern, so it has to be used before FcFontSetDestroy
            // frees it.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
                family != nullptr)
                FFonts->Add(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return FFonts.get();
}

// SM_CXSCREEN and SM_CYSCREEN measure the primary monitor only.
int TScreen::Width() const {
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return ::GetSystemMetrics(SM_CYSCREEN);
}

RECT TScreen::DesktopRect() const {
    return olva::win::VirtualScreen();
}

int TScreen::DesktopLeft() const {
    return DesktopRect().left;
}

int TScreen::DesktopTop() const {
    return DesktopRect().top;
}

int TScreen::DesktopWidth() const {
    RECT r = DesktopRect();
    return r.right - r.left;
}

int TScreen::DesktopHeight() const {
    RECT r = DesktopRect();
    return r.bottom - r.top;
}

RECT TScreen::WorkAreaRect() const {
    RECT r{0, 0, 0, 0};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

int TScreen::WorkAreaWidth() const {
    RECT r = WorkAreaRect();
    return r.right - r.left;
}

int TScreen::WorkAreaHeight() const {
    RECT r = WorkAreaRect();
    return r.bottom - r.top;
}

namespace screen_detail {
// Data carries the address of the caller's vector; TRUE lets the enumeration go on to the next
// monitor.
BOOL CollectMonitor(HMONITOR Handle, HDC, RECT*, LPARAM Data) {
    reinterpret_cast<std::vector<HMONITOR>*>(Data)->push_back(Handle);
    return TRUE;
}
} // namespace screen_detail

// Enumerates anew on every call and updates FMonitors on the way; the lookups below call it for
// that effect too. A TMonitor pointer stays valid only while its monitor is present and keeps its
// place in the order.
int TScreen::MonitorCount() {
    std::vector<HMONITOR> handles;
    ::EnumDisplayMonitors(nullptr, nullptr, screen_detail::CollectMonitor,
                          reinterpret_cast<LPARAM>(&handles));
    // Monitors keep their objects while they exist; the list follows the window system's order.
    std::vector<std::unique_ptr<TMonitor>> list;
    for (HMONITOR h : handles) {
        // Objects already moved into the new list leave null behind, hence the test of m before
        // its handle is read.
        auto it = std::find_if(FMonitors.begin(), FMonitors.end(),
                               [h](const auto& m) { return m && m->Handle() == h; });
        if (it != FMonitors.end())
            list.push_back(std::move(*it));
        else
            list.push_back(std::make_unique<TMonitor>(h, 0));
    }
    // The number is fixed at construction, so a monitor whose place differs gets a new object.
    // With two monitors on the first call, both are made with 0 and the second is replaced by one
    // numbered 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->MonitorNum() != static_cast<int>(i))
            list[i] = std::make_unique<TMonitor>(list[i]->Handle(), static_cast<int>(i));
    FMonitors = std::move(list);
    return static_cast<int>(FMonitors.size());
}

TMonitor* TScreen::Monitors(int Index) {
    // The list is refreshed within this test, so the index is checked against the monitors present
    // now.
    if (Index < 0 || Index >= MonitorCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FMonitors[static_cast<std::size_t>(Index)].get();
}

TMonitor* TScreen::MonitorOf(HMONITOR Handle) {
    // With mdNull the system answers null when no monitor matches, and that is passed on.
    if (Handle == nullptr) return nullptr;
    const int count = MonitorCount();
    for (int i = 0; i < count; ++i)
        if (FMonitors[static_cast<std::size_t>(i)]->Handle() == Handle)
            return FMonitors[static_cast<std::size_t>(i)].get();
    return nullptr;
}

TMonitor* TScreen::PrimaryMonitor() {
    const int count = MonitorCount();
    for (int i = 0; i < count; ++i)
        if (FMonitors[static_cast<std::size_t>(i)]->Primary())
            return FMonitors[static_cast<std::size_t>(i)].get();
    // If no monitor reports itself primary, the first one stands in; null means there are none.
    return count > 0 ? FMonitors[0].get() : nullptr;
}

namespace screen_detail {
DWORD MonitorFlags(TMonitorDefaultTo Default) {
    return Default == mdNull      ? MONITOR_DEFAULTTONULL
           : Default == mdPrimary ? MONITOR_DEFAULTTOPRIMARY
                                  : MONITOR_DEFAULTTONEAREST;
}
} // namespace screen_detail

TMonitor* TScreen::MonitorFromPoint(POINT P, TMonitorDefaultTo Default) {
    return MonitorOf(::MonitorFromPoint(P, screen_detail::MonitorFlags(Default)));
}

TMonitor* TScreen::MonitorFromRect(const RECT& R, TMonitorDefaultTo Default) {
    return MonitorOf(::MonitorFromRect(&R, screen_detail::MonitorFlags(Default)));
}

TMonitor* TScreen::MonitorFromWindow(HWND Handle, TMonitorDefaultTo Default) {
    return MonitorOf(::MonitorFromWindow(Handle, screen_detail::MonitorFlags(Default)));
}
