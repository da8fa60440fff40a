#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace app_test {

namespace {

// The windows the manager manages that are not this program's (another program's, or one of the
// manager's own, which names no program): their lines of `wmctrl -lp`.
std::vector<std::string> OtherProgramsWindows() {
    std::vector<std::string> others;
    FILE* list = popen("wmctrl -lp 2>/dev/null", "r");
    if (!list) return others;
    const std::string own = std::to_string(getpid());
    char line[1024];
    while (std::fgets(line, sizeof line, list)) {
        std::istringstream fields(line);
        std::string id, desktop, pid;
        fields >> id >> desktop >> pid;
        if (!id.empty() && pid != own) others.push_back(line);
    }
    pclose(list);
    return others;
}

} // namespace

void AppRealWindowTest::SetUp() {
    AppTest::SetUp();
    Running = real_window::StartOrSkip(presenter);
}

void AppRealWindowTest::TearDown() {
    AppTest::TearDown();
    presenter.Stop();
}

bool AppRealWindowTest::StartManaged() {
    StartApp();
    return real_window::AwaitWindowManager([&] { return HostOf(MainForm); }, Tick());
}

bool AppRealWindowTest::Start() {
    if (!Running || !StartManaged()) return false;
    // No other program's window is about: the manager hands the focus to such a window when one of ours
    // closes, and then keeps it from the dialog the program opens next (a dialog whose own windows do
    // not hold the focus), so that a test's keys would go astray.
    std::vector<std::string> others;
    EXPECT_TRUE(Until([&] { return (others = OtherProgramsWindows()).empty(); }))
        << "another program's window is on the desktop: " << (others.empty() ? "" : others.front());
    return MainWindowHoldsTheFocus();
}

bool AppRealWindowTest::MainWindowHoldsTheFocus() {
    return Until([&] {
        return x_probe::ActiveWindow(HostOf(MainForm)) == x_probe::XWindowOf(HostOf(MainForm)) &&
               GetActiveWindow() == MainForm->Handle();
    });
}

void AppRealWindowTest::PumpQueue() {
    Application()->ProcessMessages();
}

real_window::TTick AppRealWindowTest::Tick() {
    return [this] { Clock->Advance(10); };
}

bool AppRealWindowTest::Until(const std::function<bool()>& ADone, int ATimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
    for (;;) {
        PumpQueue();
        if (ADone()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Clock->Advance(10);
    }
}

void AppRealWindowTest::LetProgramTimePass(int AMs) {
    for (int passed = 0; passed < AMs; passed += 10) {
        PumpQueue();
        Clock->Advance(10);
    }
    Quiet();
}

bool AppRealWindowTest::Quiet() {
    if (MainForm != nullptr && HostOf(MainForm) != nullptr) x_probe::RootPosition(HostOf(MainForm));
    return Until([&] {
        MSG message{};
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
               !PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) && !presenter.PicturesPending();
    });
}

void AppRealWindowTest::Tool(const std::string& AArguments) {
    ASSERT_TRUE(x_probe::Run("xdotool " + AArguments)) << AArguments;
    Quiet();
    // A person's next step comes a moment later by the program's clock too (a key tip or a hint shows
    // after its delay).
    LetProgramTimePass(150);
}

void AppRealWindowTest::Key(const std::string& AName) {
    Tool("key " + AName);
}

SDL_Window* AppRealWindowTest::HostOf(TCustomForm* AForm) {
    return AForm != nullptr ? presenter.HostOf(AForm->Handle()) : nullptr;
}

double AppRealWindowTest::ShownShare(const std::string& AScreenPath, const TSurface& AOwn, POINT AWindow) {
    std::ifstream file(AScreenPath, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::shared_ptr<TSurface> screen;
    if (bytes.empty() ||
        png_reader::ReadPng(bytes.data(), bytes.size(), 1 << 24, screen) != png_reader::TPngReadResult::Ok)
        return 0.0;
    int same = 0, all = 0;
    for (int y = 8; y < AOwn.Height() - 8; y += 23)
        for (int x = 8; x < AOwn.Width() - 8; x += 29) {
            const int sx = AWindow.x + x, sy = AWindow.y + y;
            if (sx < 0 || sy < 0 || sx >= screen->Width() || sy >= screen->Height()) continue;
            ++all;
            same += (screen->Pixel(sx, sy) & 0xFFFFFF) == (AOwn.Pixel(x, y) & 0xFFFFFF);
        }
    return all > 0 ? double(same) / all : 0.0;
}

double AppRealWindowTest::AwaitShownWhole(const std::string& AScreenPath, TCustomForm* AForm) {
    double share = 0.0;
    Until(
        [&] {
            if (!x_probe::Run("import -window root " + AScreenPath)) return false;
            // The window's own coordinates on the screen (a maximized window's frame lies off it).
            RECT window{};
            GetWindowRect(AForm->Handle(), &window);
            share = ShownShare(AScreenPath, *olva::win::WindowImage(AForm->Handle()),
                               POINT{window.left, window.top});
            return share > 0.97;
        },
        20000);
    return share;
}

void AppRealWindowTest::ClickAtScreen(POINT APoint) {
    Tool("mousemove " + std::to_string(APoint.x) + " " + std::to_string(APoint.y));
    Tool("click 1");
}

unsigned long AppRealWindowTest::XWindow(TCustomForm* AForm) {
    return x_probe::XWindowOf(HostOf(AForm));
}

unsigned long AppRealWindowTest::XActive() {
    return x_probe::ActiveWindow(HostOf(MainForm));
}

std::int64_t AppRealWindowTest::Length() {
    return MainForm->AudioEditor->Position().GetLength();
}

} // namespace app_test
