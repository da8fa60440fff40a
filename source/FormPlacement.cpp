#include "source/FormPlacement.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "source/GlobalVars.h"
#include "source/IniFileAccess.h"
#include "source/SettingsFile.h"

#include <algorithm>

namespace form_placement_detail {

std::string PlacementFile(const std::string& path) {
    return Trim(path).empty() ? SettingsFilePath() : path;
}

// A tool window's place in the record, in stored pixels, fitted on the screen.
void FitToolWindow(int& left, int& top, int& width, int& height, const TRect& screen) {
    const TFormPlacement fitted =
        StoredPlacement(FitOnScreen(ScreenPlacement({left, top, width, height, false}), screen));
    left = fitted.Left, top = fitted.Top, width = fitted.Width, height = fitted.Height;
}

// Whether the placement lies wholly inside `area`.
bool LiesWithin(const TFormPlacement& window, const TRect& area) {
    return window.Left >= area.left && window.Top >= area.top && window.Left + window.Width <= area.right &&
           window.Top + window.Height <= area.bottom;
}

// How much of `other` the placement covers, in pixels.
long long CoveredArea(const TFormPlacement& window, const TRect& other) {
    const long long width =
        std::min(window.Left + window.Width, int(other.right)) - std::max(window.Left, int(other.left));
    const long long height =
        std::min(window.Top + window.Height, int(other.bottom)) - std::max(window.Top, int(other.top));
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace form_placement_detail

// Stored places and sizes are in the pixels of a 96-dpi screen, so that they keep their meaning when the
// screen's density changes between runs.
int ScreenPixels(int Stored) {
    return GdiAtScreenDensity(Stored);
}
int StoredPixels(int OnScreen) {
    return MulDiv(OnScreen, 96, GdiPixelsPerInch());
}

TFormPlacement StoredPlacement(const TFormPlacement& OnScreen) {
    return {StoredPixels(OnScreen.Left), StoredPixels(OnScreen.Top), StoredPixels(OnScreen.Width),
            StoredPixels(OnScreen.Height), OnScreen.Maximized};
}

TFormPlacement ScreenPlacement(const TFormPlacement& Stored) {
    return {ScreenPixels(Stored.Left), ScreenPixels(Stored.Top), ScreenPixels(Stored.Width),
            ScreenPixels(Stored.Height), Stored.Maximized};
}

TFormPlacement FitOnScreen(TFormPlacement window, const TRect& screen) {
    const int screenWidth = screen.right - screen.left;
    const int screenHeight = screen.bottom - screen.top;
    window.Width = std::min(window.Width, screenWidth);
    window.Height = std::min(window.Height, screenHeight);
    if (window.Left + window.Width > screen.right) window.Left = screen.right - window.Width;
    if (window.Top + window.Height > screen.bottom) window.Top = screen.bottom - window.Height;
    window.Left = std::max(window.Left, static_cast<int>(screen.left));
    window.Top = std::max(window.Top, static_cast<int>(screen.top));
    return window;
}

TFormPlacement PlaceToolWindow(const TFormPlacement& window, const TRect& owner, const TRect& workArea,
                               const TRect* beside, TToolWindowNook nook) {
    using form_placement_detail::CoveredArea;
    using form_placement_detail::LiesWithin;
    const bool screenKnown = workArea.right > workArea.left && workArea.bottom > workArea.top;
    // Onto the main window, then onto the screen: a main window that went (partly) off the screen leaves
    // the window beside the part that shows.
    const auto fit = [&](const TFormPlacement& place) {
        const TFormPlacement onOwner = FitOnScreen(place, owner);
        return screenKnown ? FitOnScreen(onOwner, workArea) : onOwner;
    };
    // The remembered place where it lies on the main window; else the window's nook there.
    TFormPlacement start = window;
    if (!LiesWithin(window, owner)) {
        const int ownerWidth = owner.right - owner.left, ownerHeight = owner.bottom - owner.top;
        if (nook == TToolWindowNook::Middle) {
            start.Left = owner.left + (ownerWidth - window.Width) / 2;
            start.Top = owner.top + (ownerHeight - window.Height) / 2;
        } else {
            start = FitOnScreen(window, owner);
            // Come down from above the main window, the window would stand on its caption and ribbon:
            // it goes to the main window's bottom instead.
            if (window.Top < owner.top) start.Top = owner.bottom - start.Height;
        }
    }
    const TFormPlacement fitted = screenKnown ? FitOnScreen(start, workArea) : start;
    if (beside == nullptr || CoveredArea(fitted, *beside) == 0) return fitted;
    const TFormPlacement candidates[] = {
        {fitted.Left, int(beside->top) - fitted.Height, fitted.Width, fitted.Height, false},
        {fitted.Left, int(beside->bottom), fitted.Width, fitted.Height, false},
        {int(beside->left) - fitted.Width, fitted.Top, fitted.Width, fitted.Height, false},
        {int(beside->right), fitted.Top, fitted.Width, fitted.Height, false}};
    TFormPlacement best = fitted;
    long long least = CoveredArea(fitted, *beside);
    // On the main window where there is room beside the other one, else anywhere on the screen (little
    // of the main window shows).
    for (const bool onOwner : {true, false})
        for (const TFormPlacement& candidate : candidates) {
            const TFormPlacement placed = onOwner       ? fit(candidate)
                                          : screenKnown ? FitOnScreen(candidate, workArea)
                                                        : candidate;
            const long long covered = CoveredArea(placed, *beside);
            if (covered == 0) return placed;
            if (covered < least) best = placed, least = covered;
        }
    return best;
}

TFormPlacement FollowMainWindow(const TFormPlacement& window, const TRect& ownerBefore, const TRect& ownerNow,
                                const TRect& workArea, TToolWindowNook nook) {
    const bool sized = ownerNow.right - ownerNow.left != ownerBefore.right - ownerBefore.left ||
                       ownerNow.bottom - ownerNow.top != ownerBefore.bottom - ownerBefore.top;
    if (sized) return PlaceToolWindow(window, ownerNow, workArea, nullptr, nook);
    TFormPlacement moved = window;
    moved.Left += ownerNow.left - ownerBefore.left;
    moved.Top += ownerNow.top - ownerBefore.top;
    const bool screenKnown = workArea.right > workArea.left && workArea.bottom > workArea.top;
    return screenKnown ? FitOnScreen(moved, workArea) : moved;
}

void RestoreFormPlacement(const std::string& section, TFormPlacement& window, const TRect& screen,
                          const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = OpenIniForReading(form_placement_detail::PlacementFile(path));
    TFormPlacement stored = window;
    stored.Maximized = ini->ReadBool(section, "maximized", false);
    stored.Left = ScreenPixels(ini->ReadInteger(section, "x", StoredPixels(window.Left)));
    stored.Top = ScreenPixels(ini->ReadInteger(section, "y", StoredPixels(window.Top)));
    // The height is stored with the extra pixels added on saving; taking them off again keeps the
    // window from growing on every start.
    const int height = ini->ReadInteger(section, "height", StoredPixels(window.Height) + StoredHeightExtra) -
                       StoredHeightExtra;
    const int width = ini->ReadInteger(section, "width", StoredPixels(window.Width));
    stored.Width = width > 0 ? ScreenPixels(width) : window.Width;
    stored.Height = height > 0 ? ScreenPixels(height) : window.Height;
    window = FitOnScreen(stored, screen);
}

void SaveFormPlacement(const std::string& section, const TFormPlacement& window, const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = OpenSettingsForWriting(form_placement_detail::PlacementFile(path));
    ini->WriteInteger(section, "x", StoredPixels(window.Left));
    ini->WriteInteger(section, "y", StoredPixels(window.Top));
    ini->WriteInteger(section, "height", StoredPixels(window.Height) + StoredHeightExtra);
    ini->WriteInteger(section, "width", StoredPixels(window.Width));
    ini->WriteBool(section, "maximized", window.Maximized);
    WriteIniFile(*ini);
}

void KeepToolWindowsOnScreen(TGlobalVars& v, const TRect& screen) {
    using form_placement_detail::FitToolWindow;
    FitToolWindow(v.RegionFormLeft, v.RegionFormTop, v.RegionFormWidth, v.RegionFormHeight, screen);
    FitToolWindow(v.BookmarkFormLeft, v.BookmarkFormTop, v.BookmarkFormWidth, v.BookmarkFormHeight, screen);
    FitToolWindow(v.FreAnalysisFormLeft, v.FreAnalysisFormTop, v.FreAnalysisFormWidth,
                  v.FreAnalysisFormHeight, screen);
}

TFormPlacement ApplyFirstStartPlacement(TGlobalVars& v, const TRect& screen) {
    TFormPlacement main{0, 0, ScreenPixels(900), ScreenPixels(560), false};
    main.Left = screen.left + (screen.right - screen.left - main.Width) / 2;
    main.Top = screen.top + (screen.bottom - screen.top - main.Height) / 2;
    main = FitOnScreen(main, screen);
    // The tool windows' sizes in the record are stored pixels; their places are worked out on the screen.
    const TFormPlacement region =
        ScreenPlacement({v.RegionFormLeft, v.RegionFormTop, v.RegionFormWidth, v.RegionFormHeight, false});
    const TFormPlacement bookmarks = ScreenPlacement(
        {v.BookmarkFormLeft, v.BookmarkFormTop, v.BookmarkFormWidth, v.BookmarkFormHeight, false});
    const TFormPlacement analysis = ScreenPlacement({v.FreAnalysisFormLeft, v.FreAnalysisFormTop,
                                                     v.FreAnalysisFormWidth, v.FreAnalysisFormHeight, false});
    v.RegionFormLeft = StoredPixels(main.Left + main.Width - region.Width);
    v.RegionFormTop = StoredPixels(main.Top + main.Height - region.Height);
    v.BookmarkFormLeft = StoredPixels(main.Left + main.Width - bookmarks.Width);
    v.BookmarkFormTop = StoredPixels(main.Top + main.Height - bookmarks.Height);
    // The frequency analysis window, which stays on top, opens over the middle of the main window, not
    // over the screen's corner where it would hide the main window's caption and menu.
    v.FreAnalysisFormLeft = StoredPixels(main.Left + (main.Width - analysis.Width) / 2);
    v.FreAnalysisFormTop = StoredPixels(main.Top + (main.Height - analysis.Height) / 2);
    form_placement_detail::FitToolWindow(v.FreAnalysisFormLeft, v.FreAnalysisFormTop, v.FreAnalysisFormWidth,
                                         v.FreAnalysisFormHeight, screen);
    return main;
}
