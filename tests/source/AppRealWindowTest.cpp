#include "tests/source/AppRealWindowTest.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/win/XServerProbe.h"

#include <chrono>
#include <thread>

namespace app_test {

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

void AppRealWindowTest::Settle(int AMs) {
    Until([] { return false; }, AMs);
}

void AppRealWindowTest::Tool(const std::string& AArguments) {
    ASSERT_TRUE(x_probe::Run("xdotool " + AArguments)) << AArguments;
    Settle(150);
}

void AppRealWindowTest::Key(const std::string& AName) {
    Tool("key " + AName);
}

SDL_Window* AppRealWindowTest::HostOf(TCustomForm* AForm) {
    return AForm != nullptr ? presenter.HostOf(AForm->Handle()) : nullptr;
}

} // namespace app_test
