/*
 * Drives a ribbon demo form with injected keys and reads back which key tips stand on the screen.
 * A test makes its form with MakeDemo once SetUp has made the library, sends keys that are pumped
 * through one by one, and then asks for the shown tips or saves a cut of the composed screen. Tips
 * are read afresh from the root helper's windows at each question, so an answer holds only until
 * the next input. TearDown takes things down in the reverse order, form before library.
 */
#include "RibbonKeyboardTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"

#include <algorithm>
#include <filesystem>

using namespace ribbon_demo;

namespace ribbon_keys_test {

TRibbonDemoOptions KeysTestOptions() {
    TRibbonDemoOptions options;
    // The form calls this while it is built, so the ribbon it gets is a TKeysTestRibbon from the
    // start.
    options.MakeRibbon = [](TComponent* AForm) -> TovCustomRibbon* {
        return TovCustomRibbon::New<TKeysTestRibbon>(AForm);
    };
    return options;
}

void RibbonKeyboardTest::SetUp() {
    library = std::make_unique<TRibbonDemoLibrary>();
}

void RibbonKeyboardTest::TearDown() {
    // Keyboard handling ends while the form's helpers still exist, because the controller is
    // reached apart from the form and may be holding one of them. A test that made no form skips
    // this.
    if (demo) BarNavigationController()->EndKeyboardHandling();
    demo.reset();
    library.reset();
}

void RibbonKeyboardTest::MakeDemo(const TRibbonDemoOptions& AOptions) {
    demo = std::make_unique<TRibbonDemoForm>(AOptions);
    // Keys go to the active window's side of the program, so a form that has a window is made
    // active; one not shown yet is left without.
    if (demo->Form()->HandleAllocated()) SetActiveWindow(demo->Form()->Handle());
    demo->Pump();
}

TovBarNavigationController* RibbonKeyboardTest::Controller() const {
    return BarNavigationController();
}

TovBarAccessibilityHelper* RibbonKeyboardTest::RootHelper() const {
    return ovRibbonAccessibilityHelper(Ribbon());
}

TovBarAccessibilityHelper* RibbonKeyboardTest::Selected() const {
    return Controller()->GetSelectedObject();
}

TovBarAccessibilityHelper* RibbonKeyboardTest::TabHelper(int AIndex) const {
    return ovRibbonTabHelper(demo->Tab(AIndex));
}

void RibbonKeyboardTest::Key(WORD AKey) {
    olva::win::InjectKey(AKey, true);
    olva::win::InjectKey(AKey, false);
    demo->Pump();
}

void RibbonKeyboardTest::AltTap() {
    Key(VK_MENU);
}

void RibbonKeyboardTest::Type(const std::string& AText) {
    // Letter key codes are those of the capitals, so h becomes 7 + 65 = 72, the code of H. Other
    // characters pass unchanged, which suits digits.
    for (char c : AText)
        Key(static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
}

std::vector<TShownKeyTip> RibbonKeyboardTest::ShownTips() const {
    std::vector<TShownKeyTip> result;
    auto* root = dynamic_cast<TovRibbonAccessibilityHelper*>(RootHelper());
    TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
    for (int i = 0; windows != nullptr && i < windows->Count(); ++i) {
        TovRibbonKeyTipWindow* window = windows->Window(i);
        // Tips that are listed but have no visible window are left out, so the result can be
        // shorter than Count.
        if (!window->HandleAllocated() || !IsWindowVisible(window->Handle())) continue;
        RECT R{};
        GetWindowRect(window->Handle(), &R);
        result.push_back({window->Caption(), R, window->Enabled()});
    }
    return result;
}

std::vector<std::string> RibbonKeyboardTest::ShownLabels() const {
    std::vector<std::string> result;
    for (const TShownKeyTip& tip : ShownTips())
        result.push_back(tip.Caption);
    return result;
}

TShownKeyTip RibbonKeyboardTest::Tip(const std::string& ALabel) const {
    for (const TShownKeyTip& tip : ShownTips())
        if (tip.Caption == ALabel) return tip;
    ADD_FAILURE() << "no key tip " << ALabel << " on screen";
    return {};
}

std::string RibbonKeyboardTest::SaveScreenPicture(const std::string& ARelativePath, const TRect& R) {
    demo->Pump();
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    if (!screen) return {};
    // Cut to the screen so that no row is read outside it: on a screen 1024 wide, -10 to 1200
    // becomes 0 to 1024. If nothing is left, the answer is an empty path, as for a failed save.
    const int left = std::max<int>(R.left, 0), top = std::max<int>(R.top, 0);
    const int right = std::min<int>(R.right, screen->Width()),
              bottom = std::min<int>(R.bottom, screen->Height());
    if (right <= left || bottom <= top) return {};
    TSurface cut(right - left, bottom - top);
    for (int y = 0; y < cut.Height(); ++y)
        std::copy(screen->Row(top + y) + left, screen->Row(top + y) + right, cut.Row(y));
    const std::filesystem::path path = std::filesystem::path(OLVA_TEST_OUT_DIR) / ARelativePath;
    std::filesystem::create_directories(path.parent_path());
    return SaveSurfaceToPng(cut, path.string()) ? path.string() : std::string();
}

TRect RibbonKeyboardTest::RibbonScreenArea(int AExtra, int AWidth) const {
    RECT form{}, ribbon{};
    GetWindowRect(demo->Form()->Handle(), &form);
    GetWindowRect(Ribbon()->Handle(), &ribbon);
    // AWidth caps the width and never widens it: a form from 60 to 760 with 500 ends at 560. Zero
    // or less takes the whole form.
    const int right = AWidth > 0 ? std::min<int>(form.right, form.left + AWidth) : form.right;
    return TRect{form.left, form.top, right, ribbon.bottom + AExtra};
}

void RibbonKeyboardTest::Advance(unsigned AMilliseconds) {
    library->Clock()->Advance(AMilliseconds);
    demo->Pump();
}

} // namespace ribbon_keys_test
