// Fixture of the application menu's tests: the menu tests' form with real menu windows on the headless
// screen, the ribbon unit started, an application menu owned by the form whose windows draw with the bar
// tests' skin (or any painter a test gives), commands that count their clicks, and recent documents.
#pragma once

#include "tests/ui/bars/menus/MenusTestSupport.h"
#include "tests/ui/bars/skin/TestSkinPainter.h"

#include <memory>
#include <string>
#include <vector>

class TovBarApplicationMenuControl;
class TovBarCustomApplicationMenu;
class TovBarExtraPaneControl;
class TovBarItemControl;
class TovBarSkinnedPainter;
class TovSilverRibbon2010Skin;
namespace ribbon_skin_test {
class TRibbonTestSkin;
}

namespace appmenu_test {

// The menu tests' windows, and the real toolbar window for a toolbar in a real dock (the pane's).
class AppMenuWindowFactory : public menus_test::MenuWindowFactory {
public:
    IovBarControl* CreateToolbarControl(TovBar* ABar) override;
};

class AppMenuTest : public menus_test::MenusTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The menu as the main window sets it up: "Recent Files", ratio 2.0, no shortcuts.
    TovBarCustomApplicationMenu* MakeMenu();
    // Adds documents (full paths) in order, the first newest.
    void AddDocuments(const std::vector<std::string>& APaths);
    // A command button for the bottom row.
    void AddButton(const std::string& ACaption, int* AClicks = nullptr, int AWidth = 0);
    // Opens the menu at the point and runs AScript from its loop once its windows exist; returns when
    // the menu closed (the script must close it).
    void OpenAt(int X, int Y, std::function<void()> AScript);
    // The open menu's window and its pane.
    TovBarApplicationMenuControl* Window() const;
    TovBarExtraPaneControl* Pane() const;
    // The captions of the pane's entries, top to bottom.
    std::vector<std::string> EntryCaptions() const;
    TovBarItemControl* Entry(int AIndex) const;
    // Screen centre of a control of the menu or the pane.
    TPoint CentreOf(TovBarItemControl* AControl) const;
    TRect ScreenRectOf(TovBarItemControl* AControl) const;
    // The selected control across the menu's groups, by caption ("" when none).
    std::string Current() const;
    // The windows draw with the main window's skin, Silver 2010, from now on.
    void UseSilver2010();
    // Pictures under build/test-output/ribbon/appmenu.
    void SaveMenuPicture(const std::string& AName);

    TovBarCustomApplicationMenu* menu = nullptr;
    // The painter the menu's windows draw with (the test skin unless a test sets another).
    TovBarPainter* menuPainter = nullptr;
    std::unique_ptr<skin_test::TTestSkinPainter> skinPainter;
    std::unique_ptr<TovSilverRibbon2010Skin> silver;
    std::unique_ptr<ribbon_skin_test::TRibbonTestSkin> silverSkin;
    std::unique_ptr<TovBarSkinnedPainter> silverPainter;
    std::vector<TovBarCloseUpReason> closeReasons;
    std::vector<int> clickedDocuments;
    AppMenuWindowFactory appMenuFactory;
};

} // namespace appmenu_test
