// Host windows for popups, made ahead while the program waits. Making a host window asks the display
// server a dozen questions (its attributes, an input context, the focus) that each wait for the answer;
// a menu opened by its key shows its own window and a key tip on every item at once, a dozen popups whose
// making the user would wait for. A spare made earlier is only placed (one answer waited for) and shown.
// Spares are never shown before they are taken, so no event of an earlier window reaches a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace olva::win {

// The flags of every popup's host window: borderless, above the others, out of the task bar, never
// focused by the manager, and not shown until asked.
std::uint32_t PopupHostFlags();

class TSparePopupHosts {
public:
    TSparePopupHosts() = default;
    ~TSparePopupHosts() { Clear(); }
    TSparePopupHosts(const TSparePopupHosts&) = delete;
    TSparePopupHosts& operator=(const TSparePopupHosts&) = delete;

    // How many spares to keep; none are made before `DelayMs` after `Now`.
    void Keep(std::size_t Count, std::uint64_t Now);
    std::size_t Count() const { return FSpares.size(); }
    // A spare placed at (X, Y) with the size given, to be shown; null when none is ready. The next
    // spares are made `DelayMs` after the last one taken, once what the popups are for has settled.
    SDL_Window* Take(int X, int Y, int Width, int Height, std::uint64_t Now);
    // Makes one missing spare once the delay is over: the time to come back (when more are missing) or
    // 0 (none missing).
    std::uint64_t MakeOneWhenDue(std::uint64_t Now);
    // One of the spares, left where it is (to ask what the server makes of popups); null when none.
    SDL_Window* Any() const { return FSpares.empty() ? nullptr : FSpares.back(); }
    // Whether a host event is about one of the spares.
    bool About(const SDL_Event& Event) const;
    // Destroys the spares (before the host's video goes).
    void Clear();

    // Long enough for a menu and its key tips to be done before the next spares are made.
    static constexpr std::uint64_t DelayMs = 1000;

private:
    std::vector<SDL_Window*> FSpares;
    std::size_t FWanted = 0;
    std::uint64_t FDueAt = 0;
};

} // namespace olva::win
