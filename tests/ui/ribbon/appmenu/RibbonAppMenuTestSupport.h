// Fixture of the ribbon's application menu and popup menus: the demo form (Silver 2010) with the main
// window's application menu behind its application button (a column of commands, "Recent Files" with its
// documents, the Options and Exit buttons), a script runner for what happens while a menu's own loop runs,
// and pictures of the screen under build/test-output/ribbon/appmenu.
#pragma once

#include "../demo/RibbonDemoForm.h"

#include "platform/rtl/WinTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TovBarApplicationMenu;
class TovBarButton;

namespace ribbon_appmenu_test {

inline TPoint CentreOf(const TRect& R) {
    return TPoint{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
}

class RibbonAppMenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The menu as the main window has it, bound to the ribbon's application button.
    void MakeMenu(int ADocuments = 8);
    TovBarButton* Command(const std::string& ACaption);
    // Runs AScript once the current menu loop takes messages again.
    void PostScript(std::function<void()> AScript);
    void Key(WORD AKey);
    void MoveTo(const TPoint& P);
    void ClickAt(const TPoint& P, bool ARight = false);
    // The screen part R (grown by 8 pixels) as a picture.
    void SaveScreenPicture(const std::string& AName, const TRect& R);
    TRect WindowRect(HWND AWnd) const;

    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
    TovBarApplicationMenu* menu = nullptr;
    std::vector<std::string> clicks;
    std::vector<int> documentClicks;

private:
    static LRESULT ScriptWindowProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);
    HWND FScriptWindow = nullptr;
    std::vector<std::function<void()>> FScripts;
};

} // namespace ribbon_appmenu_test
