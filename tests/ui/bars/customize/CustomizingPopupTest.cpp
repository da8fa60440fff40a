// The customizing popup on the headless screen: a right click on a link of a customized menu window opens
// it; the entries follow the bar's kind and the item (paint styles of buttons on toolbars only, never the
// designer's layout entries); clicks act on the link; a blank name is refused with its text.
#include "tests/ui/bars/controls/BarWindowTestSupport.h"
#include "tests/ui/bars/menus/MenusTestSupport.h"

#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/customize/BarCustomizingPopup.h"
#include "ui/bars/customize/BarDesignController.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using bars_test::TWindowedMenu;

// Drives the customizing popup from inside its own message loop. The opening call returns only
// once the popup has closed, so a test first hands a script to WhenOpen, then opens the popup by
// RightClick or through the controller, and checks the results afterwards. The controller's
// OnCustomizingPopup hook posts the first poll, and PollOpen posts itself again until the popup
// has its window, then runs the script. Scripts write into locals of the test, which outlive the
// opening call.
class CustomizingPopupTest : public menus_test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        form->Show();
        olva::win::PumpMessages();
    }
    void TearDown() override {
        // The handler captures this fixture, so one that never fired must not stay on the
        // controller after the test.
        BarDesignController()->OnCustomizingPopup = nullptr;
        // The menu was built with the inherited manager and painter, so it goes before the base
        // fixture takes those down.
        menu.reset();
        MenusTest::TearDown();
    }
    // A customized menu window with the captions at the screen point.
    void OpenMenu(int X, int Y, const std::vector<std::string>& ACaptions) {
        menu = std::make_unique<TWindowedMenu>(manager);
        menu->SetPainter(painter.get());
        for (const std::string& caption : ACaptions)
            menu->Add(Command(caption));
        menu->Layout(120);
        const TRect client = menu->GetClientRect();
        // The size comes from the client rectangle, which is read after Layout: at (200, 100) a
        // client area of 120 by 60 gives the bounds 200, 100, 320, 160.
        menu->SetBounds(TRect{X, Y, X + client.right, Y + client.bottom});
        menu->HandleNeeded();
        menu->Show();
        manager->SetIsCustomizing(true);
        olva::win::PumpMessages();
    }
    // The control's bounds are relative to the menu window, while the mouse helpers take screen
    // points. Bounds of 0..120 by 20..40 have their centre at (60, 30), which becomes (260, 130)
    // when the client area starts at (200, 100).
    TPoint LinkCentre(int AIndex) const {
        const TRect r = menu->ItemLinks()->Items(AIndex)->Control()->GetBoundsRect();
        TPoint p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(menu->Handle(), &p);
        return p;
    }
    // The captions of the open customizing popup's entries, with their state.
    static std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        // Without an open popup the list is empty, so a comparison with the expected entries fails
        // instead of crashing.
        if (popup == nullptr) return entries;
        for (int i = 0; i < popup->ItemLinks()->Count(); ++i) {
            TovBarItem* item = popup->ItemLinks()->Items(i)->Item();
            std::string entry = item->Caption();
            // Only buttons can be down; other entries, such as the name field, get at most the
            // disabled mark.
            if (auto* button = dynamic_cast<TovBarButton*>(item); button && button->Down())
                entry += " [down]";
            if (!item->GetEnabled()) entry += " [disabled]";
            entries.push_back(entry);
        }
        return entries;
    }
    // Runs AScript from the popup's loop once its window is open.
    void WhenOpen(std::function<void()> AScript) {
        // The count starts again for each script, so an earlier wait does not shorten this one.
        FWaits = 0;
        FWhenOpen = std::move(AScript);
        BarDesignController()->OnCustomizingPopup = [this](TovBarCustomizingPopup*) {
            BarDesignController()->OnCustomizingPopup = nullptr;
            PostScript([this] { PollOpen(); });
        };
    }
    // Runs the script in the turn that first finds the popup's control, since EntryCentre and the
    // window picture need it. It gives up after 200 polls; the script then never runs and the
    // test's own expectations fail.
    void PollOpen() {
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        if (popup != nullptr && popup->GetSubMenuControl() != nullptr) {
            FWhenOpen();
            return;
        }
        if (++FWaits < 200) PostScript([this] { PollOpen(); });
    }
    // A right click on the link: the popup opens on the press and the release follows from its loop.
    void RightClick(const TPoint& P, std::function<void()> AScript) {
        // The script is set before the press, because the popup opens while the press is being
        // handled.
        WhenOpen([this, P, AScript] {
            Release(P.x, P.y, true);
            // Posted and not called, so that the release is already under way when AScript starts.
            PostScript(AScript);
        });
        MoveMouse(P.x, P.y);
        Press(P.x, P.y, true);
        // The press is dispatched here, and the popup's loop runs inside this call.
        olva::win::PumpMessages();
    }
    // Valid only while the popup is open, hence only from a script: neither the popup nor its
    // control is checked for null.
    TPoint EntryCentre(const std::string& ACaption) {
        return ItemCentre(BarDesignController()->CustomizingPopup()->GetSubMenuControl(), ACaption);
    }

    std::unique_ptr<TWindowedMenu> menu;

private:
    std::function<void()> FWhenOpen;
    // Polls made for the current script; PollOpen compares it with its limit.
    int FWaits = 0;
};

TEST_F(CustomizingPopupTest, ARightClickOnAMenuLinkOffersTheMenuEntriesAndDeleteRemovesIt) {
    OpenMenu(200, 100, {"Cut", "Copy", "Paste"});
    std::vector<std::string> entries;
    RightClick(LinkCentre(1), [&] {
        entries = Entries();
        const TPoint del = EntryCentre("&Delete");
        MoveMouse(del.x, del.y);
        ClickAt(del.x, del.y);
    });
    // A button offers paint styles at run time, but a menu forbids them.
    const std::vector<std::string> expected{"&Reset", "&Delete", "&Name:", "Begin a &Group"};
    EXPECT_EQ(expected, entries);
    // Copy, the link that was clicked, is gone and Paste has moved from index 2 to 1. The count is
    // asserted first because the next line reads index 1.
    ASSERT_EQ(2, menu->ItemLinks()->Count());
    EXPECT_EQ("Paste", menu->ItemLinks()->Items(1)->Item()->Caption());
    EXPECT_EQ(nullptr, BarDesignController()->CustomizingPopup());
}

TEST_F(CustomizingPopupTest, OnAToolbarPaintStylesAreOfferedAndTheFirstLinkCannotBeginAGroup) {
    OpenMenu(200, 100, {"Open", "Save"});
    bar_standins::TStandInToolbar* toolbar = Toolbar();
    toolbar->Add(Command("Undo"));
    toolbar->Add(Command("Redo"));
    TovBarItemLink* undo = toolbar->ItemLinks()->Items(0);
    TovBarItemLink* redo = toolbar->ItemLinks()->Items(1);
    // The toolbar got its links after OpenMenu had switched customizing on, so the mode is entered
    // afresh with them in place.
    manager->SetIsCustomizing(false);
    manager->SetIsCustomizing(true);

    std::vector<std::string> first, second;
    PlaceCursor(400, 40);
    WhenOpen([&] {
        first = Entries();
        SaveScreenPart(WindowBounds(BarDesignController()->CustomizingPopup()->GetSubMenuControl()),
                       "customizing_popup_toolbar.png");
        Key(VK_ESCAPE);
    });
    // Returns after the script's Escape has closed the popup, so the list can be compared straight
    // away.
    EXPECT_TRUE(BarDesignController()->ShowLinkCustomizingPopup(toolbar, undo));
    const std::vector<std::string> expected{"&Reset",
                                            "&Delete",
                                            "&Name:",
                                            "Defa&ult style [down]",
                                            "&Text Only (Always)",
                                            "Text &Only (in Menus)",
                                            "Image &and Text",
                                            "Begin a &Group [disabled]"};
    // Undo is link 0 with nothing before it to be separated from, so its group entry is disabled.
    // Its style is still the default one, which is therefore the entry marked as down.
    EXPECT_EQ(expected, first);

    WhenOpen([&] {
        second = Entries();
        const TPoint textOnly = EntryCentre("&Text Only (Always)");
        MoveMouse(textOnly.x, textOnly.y);
        ClickAt(textOnly.x, textOnly.y);
    });
    EXPECT_TRUE(BarDesignController()->ShowLinkCustomizingPopup(toolbar, redo));
    // Guards the read of index 7 below.
    ASSERT_EQ(8u, second.size());
    EXPECT_EQ("Begin a &Group", second[7]) << "enabled for the second link";
    EXPECT_EQ(psCaption, redo->EffectivePaintStyle());
    // The style belongs to the link that was clicked; its neighbour keeps the standard one.
    EXPECT_EQ(psStandard, undo->EffectivePaintStyle());

    PlaceCursor(400, 40);
    WhenOpen([&] {
        second = Entries();
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        // Entry 7 is the group entry, clicked through its item without the mouse. The Escape that
        // follows does not take the change back.
        popup->ItemLinks()->Items(7)->Item()->Click();
        Key(VK_ESCAPE);
    });
    EXPECT_TRUE(BarDesignController()->ShowLinkCustomizingPopup(toolbar, redo));
    // The style chosen in the previous popup shows as down when a new one opens for the same link.
    EXPECT_EQ("&Text Only (Always) [down]", second[4]);
    EXPECT_TRUE(redo->BeginGroup());
}

TEST_F(CustomizingPopupTest, ABlankNameIsRefusedWithItsTextAndChangesNothing) {
    OpenMenu(200, 100, {"Cut", "Copy"});
    TovBarItemLink* cut = menu->ItemLinks()->Items(0);
    std::string boxText;
    int waits = 0;
    // Looks for the message box among the screen's forms and posts itself again while there is
    // none. It captures itself by reference for that, so it has to be a local that lives through
    // the popup. Return is pressed once a text was found, or on the 51st look in any case, so the
    // wait is bounded.
    std::function<void()> answerBox = [&] {
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (std::string text = MessageBoxText(Screen()->Forms(i)); !text.empty()) boxText = text;
        if (!boxText.empty() || ++waits > 50)
            Key(VK_RETURN);
        else
            PostScript(answerBox);
    };
    const TPoint p = LinkCentre(0);
    RightClick(p, [&] {
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        // The name field is found by its type, which keeps the test independent of its position.
        for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
            if (auto* edit = dynamic_cast<TovBarEdit*>(popup->ItemLinks()->Items(i)->Item())) {
                EXPECT_EQ("Cut", edit->GetText());
                edit->SetText("  ");
            }
        // Posted once the blank text is set, so that it can answer the box from a later turn.
        PostScript(answerBox);
    });
    EXPECT_EQ("A command name cannot be blank. Please enter a name.", boxText);
    EXPECT_EQ("Cut", cut->EffectiveCaption());

    RightClick(p, [&] {
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
            if (auto* edit = dynamic_cast<TovBarEdit*>(popup->ItemLinks()->Items(i)->Item()))
                edit->SetText("Snip");
        // Escape closes the popup but keeps the new name, as the next check shows.
        Key(VK_ESCAPE);
    });
    EXPECT_EQ("Snip", cut->EffectiveCaption());
}

// A component's context menu opened from an item of an open menu (outside customizing): asked to, it opens
// over the open menu, which has the keys again once Escape closed it; else the open menu closes first.
TEST_F(CustomizingPopupTest, AContextMenuOverAnOpenMenuKeepsItOpenOnlyWhenAskedTo) {
    TovBarPopupMenu* popup = MakePopup();
    popup->ItemLinks()->AddItem(Command("Cut"));
    popup->ItemLinks()->AddItem(Command("Copy"));
    for (const bool over : {true, false}) {
        SCOPED_TRACE(over ? "over the open menu" : "instead of the open menu");
        // The start values make a script that never ran visible: contextActive must turn true in
        // both rounds, and openUnder must turn false when the open menu is to close first.
        bool openUnder = true, contextActive = false, openAfter = false, takesKeysAgain = false;
        popup->OnPopup = TNotifyEvent(
            [&](TObject*) {
                // Posted, so that the context menu is opened from the loop of the open menu, when
                // that menu has its control.
                PostScript([&] {
                    TovBarSubMenuControl* root = popup->GetSubMenuControl();
                    ASSERT_NE(root, nullptr);
                    WhenOpen([&] {
                        openUnder = popup->PopupVisible();
                        contextActive = ovBarActiveBarControl() ==
                                        BarDesignController()->CustomizingPopup()->GetSubMenuControl();
                        Key(VK_ESCAPE);
                    });
                    const TPoint at{260, 140};
                    // Blocks until the context menu has closed; the lines after it see the state
                    // that Escape left.
                    EXPECT_TRUE(BarDesignController()->ShowCustomizingPopup(
                        manager, nullptr, root->ItemLinks()->Items(0), root,
                        [this](TovBarItemLinks* ALinks) { ALinks->AddItem(Command("Context entry")); }, &at,
                        over));
                    // The context menu has closed by Escape.
                    openAfter = popup->PopupVisible();
                    // The null check matters: with both menus closed, two null pointers would
                    // compare equal and count as having the keys.
                    takesKeysAgain = ovBarActiveBarControl() != nullptr &&
                                     ovBarActiveBarControl() == popup->GetSubMenuControl();
                    // When the first menu was kept, it needs an Escape of its own before
                    // PopupFromCursorPos can return.
                    if (popup->PopupVisible()) Key(VK_ESCAPE);
                });
            },
            this);
        PlaceCursor(200, 100);
        popup->PopupFromCursorPos();
        EXPECT_EQ(openUnder, over);
        EXPECT_TRUE(contextActive);
        EXPECT_EQ(openAfter, over);
        EXPECT_EQ(takesKeysAgain, over);
        EXPECT_FALSE(popup->PopupVisible());
        EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
        // Both menus were left by Escape, so no command may have been clicked.
        EXPECT_TRUE(clickLog.empty());
    }
}

} // namespace
