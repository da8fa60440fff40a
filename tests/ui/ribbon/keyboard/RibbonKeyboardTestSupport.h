// The fixture of the ribbon's keyboard tests: the demo form with a ribbon whose minimized groups show in
// a popup double, the real key path (keys injected into the window system and pumped through the bars'
// keyboard hook), and readers for the key-tip windows on screen.
#pragma once

#include "../demo/RibbonDemoForm.h"
#include "../head/RibbonHeadTestSupport.h"

#include "platform/rtl/WinTypes.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TovBarAccessibilityHelper;
class TovBarNavigationController;
class TovRibbonKeyTipWindow;
class TovRibbonTab;

namespace ribbon_keys_test {

// The demo's ribbon, with the popup double for a minimized ribbon's groups.
class TKeysTestRibbon : public TovRibbon {
protected:
    friend class TovCustomRibbon;
    explicit TKeysTestRibbon(TComponent* AOwner) : TovRibbon(AOwner) {}
    IovRibbonTabGroupsPopup* CreateTabGroupsPopupWindow() override {
        return new ribbon_head_test::TPopupDouble;
    }
};

ribbon_demo::TRibbonDemoOptions KeysTestOptions();

// One key tip on screen: its label and its window's rectangle.
struct TShownKeyTip {
    std::string Caption;
    TRect Bounds;
    bool Enabled;
};

class RibbonKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void MakeDemo(const ribbon_demo::TRibbonDemoOptions& AOptions = KeysTestOptions());
    TovCustomRibbon* Ribbon() const { return demo->Ribbon(); }
    TovBarNavigationController* Controller() const;
    TovBarAccessibilityHelper* RootHelper() const;
    TovBarAccessibilityHelper* Selected() const;
    TovBarAccessibilityHelper* TabHelper(int AIndex) const;

    // A key pressed and released through the window system, then pumped.
    void Key(WORD AKey);
    // Alt pressed and released alone.
    void AltTap();
    // Letters typed one after the other.
    void Type(const std::string& AText);
    // The key tips on screen, in the order they were added.
    std::vector<TShownKeyTip> ShownTips() const;
    std::vector<std::string> ShownLabels() const;
    // The shown key tip with that label (fails the test when there is none).
    TShownKeyTip Tip(const std::string& ALabel) const;
    // The screen as it shows (the form with the key tips over it) cut to the screen rectangle R, as a PNG
    // below build/test-output; answers the file written, empty when it failed.
    std::string SaveScreenPicture(const std::string& ARelativePath, const TRect& R);
    // The form's top part: the ribbon and AExtra pixels below it, at most AWidth wide.
    TRect RibbonScreenArea(int AExtra, int AWidth = 0) const;
    // Moves the fake clock and runs what came due.
    void Advance(unsigned AMilliseconds);

    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
};

} // namespace ribbon_keys_test
