// The menu keys on a main menu: Alt alone enters navigation and its key-up is consumed, Alt held shows
// the key tips on the fake clock, Alt+letter clicks a unique accelerator and only selects a shared one,
// F10 only when the manager uses it and without modifiers; a mouse-down ends navigation.
#include "BarNavigationFixture.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/navigation/BarMenuKeys.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/painting/BarFlatPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

using namespace navigation_test;
using bar_standins::TStandInToolbar;
using TPicture = bars_test::BarPaintingTest::TPicture;

namespace {

class MainMenuKeysTest : public BarNavigationTest {};

TEST_F(MainMenuKeysTest, AltAloneEntersNavigationOnTheMainMenuAndItsKeyUpIsConsumed) {
    TStandInToolbar* menu = MainMenu({"&File", "&Edit", "&View"}, false);
    // The key-down is not consumed but is remembered; the key-up that follows enters navigation
    // because of it.
    EXPECT_FALSE(ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, false)) << "the key-down goes on";
    EXPECT_TRUE(ovBarNavigationMenuKeyUp(manager, VK_MENU, {}));
    EXPECT_TRUE(controller->NavigationMode());
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(controller->AreKeyTipsShown()) << "no key-tip windows without a container that has them";
    // Entering navigation does not yet select File, so the first Right lands on it and the second
    // moves on to Edit.
    controller->ProcessKey(VK_RIGHT, {});
    EXPECT_EQ(SelectedCaption(), "&File");
    controller->ProcessKey(VK_RIGHT, {});
    EXPECT_EQ(SelectedCaption(), "&Edit");

    controller->MouseDown();
    EXPECT_FALSE(controller->NavigationMode());
    EXPECT_EQ(menu->SelectedControl(), nullptr) << "a mouse-down ends navigation";

    // Alt with another key between its down and up is no menu key.
    ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, false);
    // Shift going down breaks the Alt press, so the key-up of Alt is neither consumed nor enters
    // navigation.
    ovBarNavigationMenuKeyDown(manager, VK_SHIFT, {ssAlt, ssShift}, false);
    EXPECT_FALSE(ovBarNavigationMenuKeyUp(manager, VK_MENU, {}));
    EXPECT_FALSE(controller->NavigationMode());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MainMenuKeysTest, AltHeldShowsTheKeyTipsAndTypingOneRunsItsItem) {
    MainMenu({"&File", "&Edit", "&View"}, true);
    ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, false);
    ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, true);
    // The wait is 500 ms on the fake clock: nothing shows at 499, and the one further millisecond
    // brings all the key tips, in the order of the links.
    Run(499);
    EXPECT_TRUE(windows.Shown().empty());
    Run(1);
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F", "E", "V"}));
    // Releasing Alt after the key tips came leaves them up.
    ovBarNavigationMenuKeyUp(manager, VK_MENU, {});
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F", "E", "V"}));
    // Asked first because a key belongs in ProcessKey when the controller claims it; a plain E is
    // claimed here since key tips are up.
    ASSERT_TRUE(controller->IsKeyForNavigation('E', {}));
    controller->ProcessKey('E', {});
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Edit"}));
    EXPECT_FALSE(controller->AreKeyTipsShown());
    EXPECT_TRUE(windows.Shown().empty());
}

TEST_F(MainMenuKeysTest, AltReleasedEarlyShowsTheKeyTipsAtOnce) {
    MainMenu({"&File", "&Edit"}, true);
    ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, false);
    // Well short of the 500 ms wait, so it is the release that brings the key tips.
    Run(100);
    EXPECT_TRUE(ovBarNavigationMenuKeyUp(manager, VK_MENU, {}));
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F", "E"}));
    // Takes the clock past the moment at which the interrupted wait would have ended.
    Run(1000);
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F", "E"})) << "the old wait shows nothing twice";
}

TEST_F(MainMenuKeysTest, AltLetterClicksAUniqueAcceleratorAndOnlySelectsASharedOne) {
    // The accelerator is the letter after the ampersand, not the first one: "F&ormat" answers to
    // O, so F is shared by File and Find.
    TStandInToolbar* menu = MainMenu({"&File", "F&ormat", "&Edit", "&Find"}, false);
    EXPECT_TRUE(ovBarNavigationMenuAccel(manager, 'E', {ssAlt}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Edit"}));
    clicks.clear();
    EXPECT_TRUE(ovBarNavigationMenuAccel(manager, 'F', {ssAlt}));
    EXPECT_TRUE(clicks.empty()) << "two items share F";
    // Of the items that share the letter, the first in link order is selected, here File at index
    // 0.
    EXPECT_EQ(menu->SelectedControl(), menu->Links()->Items(0)->Control());
    // False tells the caller that the key was not used, in contrast to the shared letter, which is
    // consumed although nothing is clicked.
    EXPECT_FALSE(ovBarNavigationMenuAccel(manager, 'Q', {ssAlt})) << "no item has Q";
    EXPECT_FALSE(ovBarNavigationMenuAccel(manager, 'E', {})) << "only with Alt";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MainMenuKeysTest, F10IsTheMenuKeyOnlyWhenTheManagerSaysSoAndWithoutModifiers) {
    MainMenu({"&File", "&Edit"}, false);
    const struct {
        bool UseF10;
        TShiftState Shift;
        bool Enters;
    } cases[] = {{true, {}, true}, {false, {}, false}, {true, {ssShift}, false}, {true, {ssCtrl}, false}};
    for (const auto& c : cases) {
        manager->UseF10ForMenu = c.UseF10;
        ovBarNavigationMenuKeyDown(manager, VK_F10, c.Shift, false);
        EXPECT_EQ(ovBarNavigationMenuKeyUp(manager, VK_F10, c.Shift), c.Enters);
        EXPECT_EQ(controller->NavigationMode(), c.Enters);
        // Ends the navigation that the first case enters; otherwise the next case, which expects
        // none, would find it still on.
        controller->EndKeyboardHandling();
    }
}

TEST_F(MainMenuKeysTest, InNavigationModeOnlyTheSelectedItemLooksSelected) {
    // The flat look draws a selected toolbar item; the painter base draws none.
    painter = std::make_unique<TovBarFlatPainter>();
    TStandInToolbar* menu = MainMenu({"&File", "&Edit", "&View", "&Help"}, false);
    const TRect client = menu->GetClientRect();
    auto paint = [&] {
        TPicture picture = Picture(uiWidthOfRect(client), uiHeightOfRect(client));
        menu->PaintTo(picture.Canvas.get());
        return picture;
    };
    ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, false);
    ovBarNavigationMenuKeyUp(manager, VK_MENU, {});
    // The keyboard is in use from here on: the mnemonics are underlined before and after.
    const TPicture before = paint();
    controller->ProcessKey(VK_RIGHT, {});
    ASSERT_EQ(SelectedCaption(), "&File");
    const TPicture after = paint();
    // Written for looking at; no expectation reads the picture.
    SaveSurfaceToPng(*GdiGetBitmapSurface(after.Bitmap->Handle()),
                     OutputPath("navigation-main-menu-first-item.png"));

    const TRect file = menu->Links()->Items(0)->Control()->GetBoundsRect();
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            // Both pictures have the size of the client area, so equal coordinates mean the same
            // spot on the menu.
            if (before.At(x, y) == after.At(x, y)) continue;
            const bool inside = x >= file.left && x < file.right && y >= file.top && y < file.bottom;
            ++(inside ? changedInside : changedOutside);
        }
    // Asks for more changed pixels than one row across the item holds, so a single line, such as
    // an underline, would not be enough to pass.
    EXPECT_GT(changedInside, uiWidthOfRect(file)) << "the first item is drawn selected";
    EXPECT_EQ(changedOutside, 0) << "nothing else changes";
}

TEST_F(MainMenuKeysTest, MnemonicsAreUnderlinedOnlyWhileTheKeyboardIsInUse) {
    TStandInToolbar* menu = MainMenu({"&File", "&Edit", "&View"}, true);
    const TRect client = menu->GetClientRect();
    auto paint = [&] {
        TPicture picture = Picture(uiWidthOfRect(client), uiHeightOfRect(client));
        menu->PaintTo(picture.Canvas.get());
        return picture;
    };
    // The rows in which two pictures differ.
    auto changedRows = [&](const TPicture& A, const TPicture& B) {
        std::vector<int> rows;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (A.At(x, y) != B.At(x, y)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    // Taken before any key is pressed, as the picture without underlines that the later ones are
    // measured against.
    const TPicture idle = paint();
    // Alt held: the underlines show, one line under the captions and nothing else.
    ovBarNavigationMenuKeyDown(manager, VK_MENU, {ssAlt}, false);
    ASSERT_TRUE(controller->KeyboardCuesShown());
    const TPicture held = paint();
    SaveSurfaceToPng(*GdiGetBitmapSurface(held.Bitmap->Handle()),
                     OutputPath("navigation-mnemonics-alt-held.png"));
    const std::vector<int> rows = changedRows(idle, held);
    // An assertion that stops the test, since rows[0] is read below and needs to exist.
    ASSERT_EQ(rows.size(), 1u) << "the underline is one row";
    int underlined = 0;
    for (int x = 0; x < client.right; ++x)
        underlined += idle.At(x, rows[0]) != held.At(x, rows[0]);
    // 12 changed pixels in the row at the least, which is 4 for each of F, E and V.
    EXPECT_GE(underlined, 3 * 4) << "three captions, each letter's width";
    // The key tips up: still underlined.
    Run(500);
    // The key tips are already up, so this release does not take them down, and the keyboard still
    // counts as in use.
    ovBarNavigationMenuKeyUp(manager, VK_MENU, {});
    EXPECT_TRUE(changedRows(held, paint()).empty());
    // The mouse takes over: the underlines go.
    controller->MouseDown();
    EXPECT_FALSE(controller->KeyboardCuesShown());
    // Compared with the idle picture, so the menu has to return pixel for pixel to how it looked
    // before Alt, with no selection left behind.
    EXPECT_TRUE(changedRows(idle, paint()).empty());
}

} // namespace
