// The SDL2 presenter: every visible top-level window becomes a borderless host window that shows the
// window's image; the frame is ours. Where a window manager runs, it moves and sizes windows from our
// caption and borders (the host's own, smooth drag) and minimizes them; without one our own loops do and
// a minimized window stays a caption on the screen. Popups (owned, tool, topmost or no-activate windows)
// are host popups that never take the focus. Host input enters the window system as injected input; host
// focus becomes activation. A window's picture goes to the host when it changed and is complete (no
// window of its tree waits for its paint): a window shows its first whole picture, not the parts painted
// so far, and a change that repaints many parts reaches the screen at once. The message loop sleeps until
// the host, a timer or a watched descriptor has something. Per-window opacity is used where
// the host supports it, and window regions shape the host where the server has the shape extension;
// per-pixel alpha is reported unavailable. Where a window manager runs it also maximizes and restores
// windows both ways, and keeps owned windows (dialogs) above the window they were opened from; a dialog
// shown while its owner takes no input is modal for the manager too. Host popups of windows waiting
// behind a modal window stay below it. Focus the manager gives to a window that takes no input brings the
// modal window forward instead, and a click on an inactive host both activates it and acts.
#pragma once

#include "platform/win/DesktopDensity.h"
#include "platform/win/HostCloseRequests.h"
#include "platform/win/Presenter.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlInputMethod.h"
#include "platform/win/SdlKeys.h"
#include "platform/win/SparePopupHosts.h"
#include "platform/win/X11Clipboard.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
struct _SDL_iconv_t;
union SDL_Event;

namespace olva::win {

class TSdlPresenter : public IPresenter {
public:
    TSdlPresenter();
    ~TSdlPresenter() override;
    TSdlPresenter(const TSdlPresenter&) = delete;
    TSdlPresenter& operator=(const TSdlPresenter&) = delete;

    // Starts SDL's video subsystem and hooks the presenter into the message loop. False (with the
    // reason in LastError) when there is no usable display. A driver that shows nothing (SDL's off-screen
    // and dummy drivers) is refused unless SDL_VIDEODRIVER names it, as tests do: a program on it would
    // run invisibly.
    bool Start();
    bool Running() const { return FStarted; }
    void Stop();
    const std::string& LastError() const { return FLastError; }
    // The program's id on the desktop (its desktop entry's name), which every host window made from now on
    // carries as its class, with the program's icon (HostSetIdentity), so that task bars match the windows
    // with the entry. Without one the hosts keep SDL's class and carry the icon alone.
    void SetApplicationId(const std::string& id);
    // Answers as a host without window shapes does (tests of the callers' fall-back on a server that has
    // them): top-level windows get no region.
    void DisableShapes() { FShapesWork = false; }

    void WindowChanged(HWND topLevel) override;
    void WindowDestroyed(HWND topLevel) override;
    void WindowBroughtForward(HWND topLevel) override;
    void WindowEnabled(HWND topLevel, bool enabled) override;
    bool SupportsWindowAlpha() const override { return FOpacityWorks; }
    bool SupportsWindowShapes() const override { return FShapesWork; }
    // Held, the host's text input (its input method) stops; let go, it starts again.
    void TextInputHeld(bool held) override;
    void CancelComposition() override;
    bool SupportsPerPixelAlpha() const override { return false; }

    // Host events into window-system input (and, every PresentIntervalMs once the loop has been busy that
    // long since it last slept, the changed pictures out; a window's first picture as soon as it is
    // complete). Called from the message loop on its own.
    void Poll();
    // Before the message loop sleeps: the changed pictures out, and what ends the sleep.
    HostWait PrepareWait();
    // Connects the desktop's clipboard (see FClipboard).
    void StartClipboard();
    // Shows every host window's picture that changed since it was last shown.
    void PresentChanged();
    // One host event, as Poll would handle it (scripted host events in tests).
    void HandleEvent(const SDL_Event& event);

    SDL_Window* HostOf(HWND topLevel) const;
    // How many pictures went to the host so far.
    std::uint64_t PresentCount() const { return FPresentCount; }
    // The part of its host the last picture sent (host coordinates): a changed part, or the whole host.
    RECT LastSentArea() const { return FLastSent; }
    // Whether a shown host's window has a changed picture that has not gone to the host yet.
    bool PicturesPending() const;
    // Called with the window each time one of its pictures went to the host, the server showing it (a
    // test looks at the frames as the user sees them).
    void WatchPresents(std::function<void(HWND topLevel)> watch) { FPresentWatch = std::move(watch); }

    // Keeps `count` popup host windows made ahead, while the loop waits (see TSparePopupHosts): a popup
    // shown for the first time takes one instead of having its host made then.
    void KeepSparePopupHosts(std::size_t count);
    std::size_t SparePopupHosts() const { return FSpares.Count(); }
    // Whether popups' pictures go through the shared picture buffer (made with the first spare).
    bool SharesPopupPictures() const { return FPictureBuffer.Ready(); }

    static constexpr int PresentIntervalMs = 15;
    // How long a changed picture may wait for the rest of its window's painting before it goes out as it
    // is (a window that never finishes painting still shows what it has).
    static constexpr int PictureWaitMs = 100;
    // The shared picture buffer's size: a popup of a million pixels (a menu as large as a small screen).
    static constexpr std::size_t PictureBufferBytes = std::size_t(4) << 20;

private:
    struct THost {
        SDL_Window* Window = nullptr;
        bool Shown = false; // a picture was shown since the host window appeared
        // The server exposed the host since it was last shown: what is sent to it shows (before that, a
        // managed window is not mapped yet, and a part sent would be lost), so a part may go alone.
        bool Exposed = false;
        std::uint64_t ShownVersion = 0; // the image version shown
        bool CaretShown = false;        // the caret as last drawn over it
        RECT CaretRect{};
        bool Iconified = false; // minimized to the host's window manager
        // Hidden by the manager along with the window it belongs to (iconified, the window not minimized):
        // it comes back when that window does.
        bool WithOwner = false;
        bool Limited = false;   // the host was told the window's smallest size
        SIZE Least{1, 1};       // the smallest size the host was told
        bool Maximized = false; // the host's manager was told the window is maximized
        bool Refused = false;   // the window refused the manager's maximize; the host goes back
        bool Shaped = false;    // the host is cut to the window's region
        std::vector<RECT> Shape;
        HWND DialogOf = nullptr;     // the window whose host it stays above
        bool Popup = false;          // made a host popup (the manager does not stack it)
        bool Lowered = false;        // a popup put below the window that holds the program
        bool Pictured = false;       // a picture went to the host since it was shown
        std::uint64_t HeldSince = 0; // when a changed picture was first held back for its painting; 0 none
        std::string Title;           // the window text the host's names were last set from
        bool Titled = false;
        int ShownWidth = 0; // the size of the picture last shown
        int ShownHeight = 0;
        const void* ShownTarget = nullptr; // the host's picture buffer it went to, and that buffer's size
        int TargetWidth = 0;
        int TargetHeight = 0;
    };
    // Whether a changed picture goes out now: it is complete, or it waited long enough, or the window was
    // sized since its last picture (then what waits for its paint is painted first, so that no picture
    // shows the old layout at the new size). False too when the host went meanwhile.
    bool PictureReady(HWND hwnd, std::uint64_t now);
    // The top-level windows that have hosts, copied: showing a picture may paint, and painting may make
    // or drop windows.
    std::vector<HWND> HostedWindows() const;
    // The first pictures of hosts shown without one yet, those that are ready.
    void PresentFirstPictures(std::uint64_t now);
    void Present(HWND hwnd, THost& host);
    // Sends a popup's picture through the shared picture buffer: `sent` of the image, the caret inverted
    // over it where it lies. False when the buffer cannot take it.
    bool SendThroughPictureBuffer(const struct Window* w, THost& host, const RECT& area, const RECT& sent,
                                  bool caretShown, const RECT& caret);
    bool NeedsPresent(HWND hwnd, const THost& host) const;
    void SyncSizing(HWND hwnd, THost& host, bool sizable, bool minimized);
    void SyncMinimized(THost& host, bool minimized);
    void SyncMaximized(THost& host, bool maximized);
    void SyncShape(const struct Window* w, THost& host);
    // An owned window's host becomes a dialog of the host of the window it was opened from (modal when
    // its owner takes no input), before the host is mapped.
    void MarkDialog(HWND hwnd, THost& host);
    // Before a host is hidden or goes while it holds the server's keyboard focus, the focus goes to the
    // host of the window the program goes on in (its owner's, else the active one's, else the topmost
    // shown one's): keys typed right after a dialog or a popup closes reach the program, with or without
    // a window manager.
    void PassKeyboardFocusOn(HWND leaving, SDL_Window* leavingHost);
    void HostMinimized(HWND hwnd, THost& host);
    // Whether the window's owner (or its owner's) is minimized, here or on the server.
    bool OwnerHidden(const struct Window* w);
    void HostRestored(HWND hwnd, THost& host);
    void HostMaximized(HWND hwnd, THost& host);
    void HostUnmaximized(HWND hwnd, THost& host);
    // The windows take the places the server has their hosts at (after any configure of a host).
    void FollowHostPlaces();
    // Whether a host event is about a popup's host or a spare one.
    bool AboutPopup(const SDL_Event& e) const;
    // The host popups of windows that take no input (waiting behind a modal window) go below the host of
    // the window that holds the program, which the manager stacks; once they take input again they go
    // back to the top. Done when what it depends on changed since it was last done, or when `now`.
    void StackWaitingPopups(bool now);
    void ShowCurrentCursor();
    POINT PointerOnScreen() const;
    void FollowPointer(); // a move to where the pointer is now, when it moved
    SDL_Cursor* HostCursor(HCURSOR cursor);
    HWND WindowOfHost(unsigned hostId) const;
    THost* HostRecord(HWND hwnd);
    bool FStarted = false;
    bool FOpacityWorks = true;
    bool FShapesWork = false;
    bool FFocusLost = false;
    bool FFocusGained = false;
    bool FPolling = false;
    int FDisplayDescriptor = -1;
    _SDL_iconv_t* FKeyTextConverter = nullptr; // kept open while started (see Start)
    TSdlKeys FKeys;
    // The host's input method: the session's IBus daemon reached by the program's own client, else SDL's.
    TSdlInputMethod FInputMethod;
    std::uint64_t FLastPresent = 0;
    bool FSlept = false; // the loop slept since the last poll: its busy time starts anew
    std::uint64_t FPresentCount = 0;
    RECT FLastSent{};
    TSparePopupHosts FSpares;
    THostCloseRequests FCloseRequests;
    // Popups' pictures go through it once it is made, with the first spare (see THostPictureBuffer).
    THostPictureBuffer FPictureBuffer;
    // The density the desktop announces, which the screen takes at the start and follows while running.
    std::unique_ptr<TDesktopDensity> FDensity;
    bool FPictureBufferTried = false;
    std::function<void(HWND)> FPresentWatch;
    std::map<HWND, THost> FHosts;
    std::vector<std::uintptr_t> FStackingState; // what the popups' stacking was last made for
    std::map<HCURSOR, SDL_Cursor*> FCursors;
    HCURSOR FShownCursor = nullptr;
    bool FCursorHidden = false;
    std::string FLastError;
    // What every host window but a popup carries (made with the first one).
    THostIdentity FIdentity;
    bool FIdentityMade = false;
    // The desktop's clipboard kept by the program on an X server; null elsewhere.
    std::unique_ptr<TX11Clipboard> FClipboard;
    std::string FPublishedText; // the text last put on another host's clipboard
};

} // namespace olva::win
