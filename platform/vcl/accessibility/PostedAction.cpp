#include "platform/vcl/accessibility/PostedAction.h"

#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"

#include <memory>

namespace olva::a11y {

namespace {

constexpr UINT WM_RUN_POSTED_ACTION = WM_APP + 0x3A11;
constexpr const char* PostedActionClass = "OlvaPostedAction";

LRESULT PostedActionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_RUN_POSTED_ACTION) return DefWindowProc(hwnd, message, wParam, lParam);
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
    (*work)();
    return 0;
}

// A message-only window of the window's thread that runs the posted work.
HWND ActionWindow() {
    static HWND window = nullptr;
    if (window && IsWindow(window)) return window;
    // The window system's reset (between tests) forgets every class: asked of it, never remembered here.
    WNDCLASS existing{};
    if (!GetClassInfo(nullptr, PostedActionClass, &existing)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = PostedActionProc;
        wc.lpszClassName = PostedActionClass;
        RegisterClass(&wc);
    }
    window = CreateWindowEx(0, PostedActionClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    return window;
}

} // namespace

bool PostAction(std::function<void()> AWork) {
    HWND window = ActionWindow();
    if (!window) return false;
    auto* work = new std::function<void()>(std::move(AWork));
    if (PostMessage(window, WM_RUN_POSTED_ACTION, 0, reinterpret_cast<LPARAM>(work))) return true;
    delete work;
    return false;
}

} // namespace olva::a11y
