#include "platform/win/SparePopupHosts.h"

#include "platform/win/SdlHostX11.h"

#include <SDL.h>

namespace olva::win {

std::uint32_t PopupHostFlags() {
    return SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR |
           SDL_WINDOW_ALWAYS_ON_TOP;
}

void TSparePopupHosts::Keep(std::size_t Count, std::uint64_t Now) {
    FWanted = Count;
    FDueAt = Now + DelayMs;
    while (FSpares.size() > FWanted) {
        SDL_DestroyWindow(FSpares.back());
        FSpares.pop_back();
    }
}

SDL_Window* TSparePopupHosts::Take(int X, int Y, int Width, int Height, std::uint64_t Now) {
    if (FSpares.empty()) return nullptr;
    SDL_Window* spare = FSpares.back();
    FSpares.pop_back();
    FDueAt = Now + DelayMs;
    // Placed on the server in one request; SDL learns the place and size from the configure event, which
    // it reads now, before anything (its surface first) depends on them.
    if (HostPlaceUnshown(spare, X, Y, Width, Height)) SDL_PumpEvents();
    int x, y, width, height;
    SDL_GetWindowPosition(spare, &x, &y);
    SDL_GetWindowSize(spare, &width, &height);
    if (x != X || y != Y) SDL_SetWindowPosition(spare, X, Y);
    if (width != Width || height != Height) SDL_SetWindowSize(spare, Width, Height);
    return spare;
}

std::uint64_t TSparePopupHosts::MakeOneWhenDue(std::uint64_t Now) {
    if (FSpares.size() >= FWanted) return 0;
    if (Now < FDueAt) return FDueAt;
    if (SDL_Window* spare = SDL_CreateWindow("", 0, 0, 1, 1, PopupHostFlags()))
        FSpares.push_back(spare);
    else
        FWanted = FSpares.size(); // the host makes no more windows: no use asking again and again
    return FSpares.size() < FWanted ? Now : 0;
}

bool TSparePopupHosts::About(const SDL_Event& Event) const {
    for (SDL_Window* spare : FSpares)
        if (HostEventIsAbout(Event, spare)) return true;
    return false;
}

void TSparePopupHosts::Clear() {
    for (SDL_Window* spare : FSpares)
        SDL_DestroyWindow(spare);
    FSpares.clear();
}

} // namespace olva::win
