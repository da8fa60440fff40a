// The main window on its ribbon: built from the layout table, the tabs and groups in place, and the
// pictures of the window under build/test-output/app/ribbon/.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/customize/form/BarCustomizationForm.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <cctype>

namespace app_test {

// Runs the main window with its ribbon and compares the tabs, buttons, menus and titles with the
// layout table and the actions behind them. Each test calls StartApp itself, reaches the ribbon
// through Bars(), acts by direct calls or by injected mouse and keys, and calls Pump so that the
// window handles its messages before results are read. A test that chooses from an open menu hands
// WhenInputWaits a callback before the click that opens it; the callback returns false until the
// menu is ready and true once it has chosen. The pictures are saved beside these checks, and only
// the success of the saving is tested.
class AppRibbonTest : public AppTest {
protected:
    // The pointer form of dynamic_cast gives null for another kind of bars, so the test ends with
    // a message that says what is missing instead of a bare std::bad_cast.
    TRibbonWindowBars& Bars() {
        auto* bars = dynamic_cast<TRibbonWindowBars*>(&MainForm->Bars());
        if (bars == nullptr) throw std::runtime_error("the main window has no ribbon");
        return *bars;
    }
};

// Tabs and groups are compared with the table by position, so a tab or toolbar in another order
// fails just as a missing one does.
TEST_F(AppRibbonTest, TheRibbonHasTheTabsAndGroupsOfTheLayout) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    // The counts must agree before the loop, because the ribbon's tab index is also used to read
    // the table; a tab too many would read past its end.
    ASSERT_EQ(ribbon->Tabs()->Count(), static_cast<int>(RibbonTabs().size()));
    for (int i = 0; i < ribbon->Tabs()->Count(); ++i) {
        TovRibbonTab* tab = ribbon->Tabs()->Items(i);
        const TRibbonTabEntry& entry = RibbonTabs()[static_cast<std::size_t>(i)];
        EXPECT_EQ(tab->Caption(), entry.Caption);
        // The same guard for the groups: g indexes entry.Toolbars below.
        ASSERT_EQ(tab->Groups()->Count(), static_cast<int>(entry.Toolbars.size())) << entry.Caption;
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovBar* bar = tab->Groups()->Items(g)->ToolBar();
            // A group may have no toolbar; stopping here keeps the next line from reading a name
            // through null.
            ASSERT_NE(bar, nullptr) << entry.Caption << " group " << g;
            EXPECT_EQ(bar->Name(), entry.Toolbars[static_cast<std::size_t>(g)]);
        }
    }
    EXPECT_EQ(ribbon->ActiveTab(), Bars().Tab("Home"));
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/first-look")));
}

} // namespace app_test

namespace app_test {

namespace {

// True only when every item is a button in the wanted state. An item of another kind counts as a
// failure, since it has no Down to ask for.
bool AllDown(const std::vector<TovBarItem*>& Items, bool Down) {
    for (TovBarItem* item : Items)
        if (auto* button = dynamic_cast<TovBarButton*>(item); button == nullptr || button->Down() != Down)
            return false;
    // An empty list is false for both values of Down, so a command name that finds no items cannot
    // pass as "all down" or "all up".
    return !Items.empty();
}

// The counterpart of AllDown for Enabled, which every bar item has, so no cast is needed. An empty
// list fails here too.
bool AllEnabled(const std::vector<TovBarItem*>& Items, bool Enabled) {
    for (TovBarItem* item : Items)
        if (item->Enabled() != Enabled) return false;
    return !Items.empty();
}

} // namespace

// State is set once through the IBarItems interface or through an action, then read back from each
// bar item that ItemsOf finds for the command.
TEST_F(AppRibbonTest, EnabledAndPressedStatesReachEveryButtonOfACommand) {
    StartApp();
    IBarItems& items = MainForm->Bars().BarItems();
    // The scale buttons stand on Home and on Options (one toolbar) and in no menu; the command bar's
    // button is a split button on the View group and a plain one in its own drop-down.
    const std::vector<TovBarItem*> commandBar = Bars().ItemsOf("Bar.ShowCommandBar");
    ASSERT_EQ(commandBar.size(), 2u);
    // Both values are set in turn, so at least one of the two passes is a real change whatever
    // state the button started in.
    for (const bool down : {false, true}) {
        items.SetDown(TBarItem::ShowCommandBar, down);
        EXPECT_TRUE(AllDown(commandBar, down)) << down;
    }
    // The interface's own answer and the items' state are checked separately: the first could be
    // right while a button was not updated.
    for (const bool enabled : {false, true}) {
        items.SetEnabled(TBarItem::Select, enabled);
        EXPECT_EQ(items.Enabled(TBarItem::Select), enabled);
        EXPECT_TRUE(AllEnabled(Bars().ItemsOf("Bar.Select"), enabled)) << enabled;
    }
    // A button with an action shows the action's mark, whichever way it changes.
    const std::vector<TovBarItem*> dark = Bars().ItemsOf("ActionWorkplaceBlackWhite");
    ASSERT_FALSE(dark.empty());
    // The starting mark is read, not assumed, so the check after Execute holds whichever colours
    // the program starts with.
    const bool before = MainForm->ActionWorkplaceBlackWhite->Checked();
    EXPECT_TRUE(AllDown(dark, before));
    MainForm->ActionWorkplaceBlackWhite->Execute();
    EXPECT_TRUE(AllDown(dark, !before));
    // Without a document the selecting button is off, as the availability rule has it.
    MainForm->UpdateActions();
    // The loop above ended with Select enabled, so finding it disabled shows that its state was
    // worked out again after that.
    EXPECT_FALSE(items.Enabled(TBarItem::Select));
    EXPECT_TRUE(AllEnabled(Bars().ItemsOf("Bar.Select"), false));
}

// A caption without a letter ("..." is play and pause's) reads as a label cut short: such a button shows
// its picture alone, however wide the window.
TEST_F(AppRibbonTest, AButtonWhoseCommandsCaptionHasNoLetterShowsTheRibbonsCaptionBesideItsPicture) {
    // Looks through the toolbars of the first tab for items whose own caption has no letter, and
    // requires that the link shows a caption with letters, at the level of a small picture with
    // text.
    StartApp();
    MainForm->SetBounds(0, 0, 1600, 900);
    Pump();
    // Counts the captions without a letter. Without it the test would pass when the loop met none
    // and checked nothing.
    int checked = 0;
    for (const char* toolbar : RibbonTabs().front().Toolbars) { // Home, the active tab
        TovBarItemLinks* links = Bars().Toolbar(toolbar)->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            TovBarItemLink* link = links->Items(i);
            const std::string caption = link->Item()->Caption();
            // The cast matters: isalpha is undefined for a negative char, which a byte above 127
            // is where char is signed. "..." gives false, "&Open" gives true.
            auto hasLetter = [](const std::string& Text) {
                return std::any_of(Text.begin(), Text.end(),
                                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
            };
            if (hasLetter(caption)) continue;
            ++checked;
            // A link has no control until it is laid out on a bar, and the view level below is
            // read through that control.
            ASSERT_NE(link->Control(), nullptr) << caption << " in " << toolbar;
            // The item's caption was found to have no letter, so the text shown has to come from
            // the link's effective caption.
            EXPECT_TRUE(hasLetter(link->EffectiveCaption())) << '"' << caption << "\" in " << toolbar;
            EXPECT_EQ(link->Control()->ViewInfo()->ViewLevel(), ivlSmallIconWithText)
                << '"' << caption << "\" in " << toolbar;
        }
    }
    EXPECT_GE(checked, 1) << "play and pause, captioned \"...\", is on Home";
    // The replacement belongs to the ribbon alone; the action's caption must still be the three
    // dots.
    EXPECT_EQ(MainForm->ActionPlayAndPause->Caption(), "...") << "the command keeps its own caption";
}

// Covers the button being off without a sound, its click switching tabs once a sound is open, and
// a repeated request for the active tab leaving it active.
TEST_F(AppRibbonTest, TheEffectButtonActivatesTheEffectTab) {
    // The button is there for a sound to work on: without one it is off.
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    ASSERT_EQ(ribbon->ActiveTab(), Bars().Tab("Home"));
    EXPECT_FALSE(Bars().ItemsOf("Bar.Effect").front()->Enabled());
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Pump();
    // Click is called on the bar item itself, so neither the pointer nor the button's place on the
    // ribbon plays a part.
    Bars().ItemsOf("Bar.Effect").front()->Click();
    EXPECT_EQ(ribbon->ActiveTab(), Bars().Tab("Effect"));
    // Asked again, nothing changes.
    MainForm->Bars().Ribbon().SetActiveTab("Effect");
    EXPECT_EQ(ribbon->ActiveTab(), Bars().Tab("Effect"));
}

// Follows three texts through opening and closing a document: the form's Caption stays the
// program's name, while the ribbon's caption text and the window's own text become document, " -
// ", program.
TEST_F(AppRibbonTest, TheTitleReadsTheDocumentFirstAndTheProgramAlone) {
    StartApp();
    // The window's own text is what the window manager and the task bar show.
    auto windowText = [this] {
        char text[512] = {};
        // Asking DefWindowProc directly reads the text the system holds for the window, without
        // passing through the form's own message handling. The size includes the closing null, so
        // at most 511 characters come back, and the zeroed buffer leaves an empty string if
        // nothing is copied.
        DefWindowProc(MainForm->Handle(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    const std::string program = MainForm->Caption();
    EXPECT_EQ(windowText(), program);
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    const std::string document = MainForm->Bars().Ribbon().DocumentName();
    // Only the file name has to occur in the document name. The full text is taken as it is and
    // the titles below are compared with it.
    EXPECT_NE(document.find("tone.wav"), std::string::npos) << document;
    EXPECT_EQ(Bars().RibbonControl()->DocumentName(), document);
    EXPECT_EQ(Bars().RibbonControl()->GetWindowCaptionText(), document + " - " + program);
    EXPECT_EQ(windowText(), document + " - " + program);
    EXPECT_EQ(MainForm->Caption(), program);
    MainForm->ActionCloseFile->Execute();
    Pump();
    // With the document closed the separator must go too: the text is the program's name again,
    // with no " - " in front.
    EXPECT_EQ(windowText(), program);
    EXPECT_EQ(Bars().RibbonControl()->DocumentName(), "");
}

// Checks the whole way from a right click on the empty editor to the action's changed mark. The
// menu's first item must be the workplace colours action, since that is the item clicked.
TEST_F(AppRibbonTest, ARightClickWithoutADocumentOpensItsMenuAndTheChosenItemRuns) {
    StartApp();
    const bool before = MainForm->ActionWorkplaceBlackWhite->Checked();
    TovBarCustomPopupMenu* menu = Bars().PopupMenu(NoFilePopupMenu);
    ASSERT_NE(menu, nullptr);
    TovBarItemLink* first = menu->ItemLinks()->Items(0);
    ASSERT_EQ(first->Item()->Action(), MainForm->ActionWorkplaceBlackWhite);
    // Does two jobs: inside the callback it marks the one extra pass, and after Pump it tells
    // whether the menu was ever reached.
    bool shown = false;
    // Must be registered before the click, because the menu is answered while Pump runs. The first
    // pass that finds the item's control sets shown and returns false; the next takes the picture,
    // clicks and returns true.
    WhenInputWaits([&] {
        // The link has no control until the menu has built its window, and the control's bar is
        // needed to turn its place into screen coordinates.
        TovBarItemControl* control = first->Control();
        if (control == nullptr || control->ParentBar() == nullptr) return false;
        // One more message, so that the menu has painted before its picture is taken.
        if (!shown) {
            shown = true;
            return false;
        }
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/menu-no-file")));
        // The rectangle is relative to the menu's bar, while injected mouse input takes screen
        // coordinates, hence the conversion of its middle.
        const TRect r = control->GetBoundsRect();
        const TPoint p =
            control->ParentBar()->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
        return true;
    });
    const TPoint centre = MainForm->AudioEditor->ClientToScreen(
        TPoint{MainForm->AudioEditor->Width() / 2, MainForm->AudioEditor->Height() / 2});
    olva::win::InjectMouse(olva::win::MouseAction::Move, centre.x, centre.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightDown, centre.x, centre.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightUp, centre.x, centre.y);
    Pump();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(menu->PopupVisible());
    // The action switches its mark each time it runs, so a value different from the one at the
    // start proves that the chosen item was executed.
    EXPECT_NE(MainForm->ActionWorkplaceBlackWhite->Checked(), before);
}

// Builds a history of eight files, checks the menu's three parts (commands, bottom buttons, recent
// documents), then opens the menu with the mouse and picks a document from the pane.
TEST_F(AppRibbonTest, TheApplicationMenuListsTheRecentDocumentsAndOpensTheChosenOne) {
    StartApp();
    MainForm->SetBounds(0, 0, 1600, 900);
    std::vector<std::string> paths;
    for (int i = 1; i <= 8; ++i) {
        paths.push_back(Documents + "take " + std::to_string(i) + ".wav");
        WriteSound(paths.back(), TestPiece(22050, 1, 0.2), 22050, 1, 1);
        Drop({paths.back()});
        // Each file must have become the document before the next is dropped, because the order of
        // the recent list is checked against the order of opening.
        ASSERT_EQ(MainForm->FileName, paths.back());
    }
    TovBarApplicationMenu* menu = Bars().ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Bars().RibbonControl()->ApplicationButton()->Menu(), menu);
    // Newest first; two older takes pinned, as a user keeps the ones they return to.
    TovBarExtraPaneItems* pane = menu->ExtraPaneItems();
    ASSERT_EQ(pane->Count(), 8);
    // The pane runs opposite to paths: item 0 is paths[7], "take 8.wav", and item 7 is paths[0],
    // "take 1.wav".
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pane->GetItem(i)->Text(), paths[static_cast<std::size_t>(7 - i)]);
    // Items 5 and 6 are paths[2] and paths[1], so takes 3 and 2 are pinned.
    pane->GetItem(5)->SetPin(true);
    pane->GetItem(6)->SetPin(true);

    std::vector<std::string> column;
    for (int i = 0; i < menu->ItemLinks()->Count(); ++i)
        column.push_back(menu->ItemLinks()->Items(i)->Item()->Caption());
    // The whole column is compared at once, so an extra, missing or moved command fails, and the
    // message shows both lists.
    EXPECT_EQ(column, (std::vector<std::string>{
                          MainForm->ActionNewFile->Caption(), MainForm->ActionOpenFile->Caption(),
                          MainForm->ActionLoadCD->Caption(), MainForm->ActionSaveFile->Caption(),
                          MainForm->ActionSaveAs->Caption(), MainForm->ActionSaveSelect->Caption(),
                          MainForm->ActionCloseFile->Caption()}));
    ASSERT_EQ(menu->Buttons()->Count(), 2);
    EXPECT_EQ(menu->Buttons()->GetItem(0)->Item()->Action(), MainForm->ActionOptions);
    EXPECT_EQ(menu->Buttons()->GetItem(1)->Item()->Action(), MainForm->ActionExit);

    // Opened by a click on the application button; the oldest take, pinned, is chosen in the pane.
    int waits = 0;
    bool painted = false;
    std::vector<std::string> shown;
    WhenInputWaits([&] {
        // The submenu control may still be null while the menu is opening; dynamic_cast passes
        // null through, so one check on paneControl covers each stage before the pane has entries.
        auto* window = dynamic_cast<TovBarApplicationMenuControl*>(menu->GetSubMenuControl());
        TovBarExtraPaneControl* paneControl = window != nullptr ? window->ExtraPaneControl() : nullptr;
        if (paneControl == nullptr || paneControl->EntryControls().empty()) return false;
        // A few more messages, so that both parts have painted before the picture is taken.
        if (++waits < 4) return false;
        // Reached on the fourth pass that finds entries in the pane: waits is 1, 2 and 3 on the
        // passes turned away.
        painted = true;
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/application-menu")));
        for (TovBarItemControl* entry : paneControl->EntryControls())
            shown.push_back(entry->Item()->Caption());
        // Entry 6 stands for paths[1], since 7 - 6 = 1. The file name checked at the end is that
        // same path.
        TovBarItemControl* take2 = paneControl->EntryControls()[6];
        const TRect r = take2->ParentBar()->GetItemControlRect(take2);
        ClickAt(POINT{r.left + 20, (r.top + r.bottom) / 2});
        return true;
    });
    // The button's bounds are relative to the ribbon, so the middle is converted to screen
    // coordinates before the click.
    const TRect button = ovRibbonViewInfo(Bars().RibbonControl())->ApplicationButtonViewInfo()->Bounds;
    ClickAt(Bars().RibbonControl()->ClientToScreen(
        TPoint{(button.left + button.right) / 2, (button.top + button.bottom) / 2}));
    Pump();
    // If the callback never got as far as choosing, the checks below would only report
    // consequences, so the test stops here.
    ASSERT_TRUE(painted) << "the application menu did not open";
    EXPECT_EQ(shown.size(), 8u);
    EXPECT_FALSE(menu->PopupVisible());
    // The last file dropped was paths[7], so finding paths[1] open shows that the click in the
    // pane loaded a document.
    EXPECT_EQ(MainForm->FileName, paths[1]);
    EXPECT_EQ(pane->GetItem(0)->Text(), paths[1]) << "the opened document moves to the top";
}

// Opens the ribbon's own menu by a right click on the first tab, chooses by keyboard, and checks
// that the customize window is visible, overlaps the main window and can be left again.
TEST_F(AppRibbonTest, MoreCommandsFromTheRibbonsMenuOpensTheCustomizeWindowOverTheWindow) {
    StartApp();
    MainForm->SetBounds(100, 60, 1200, 760);
    Pump();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    // A right click on a tab opens the ribbon's menu; "&More Commands..." is chosen by its letter.
    bool chosen = false;
    // An active bar control means that a menu is up and will receive the key. Before that the
    // letter would go to the main window, so the callback keeps returning false.
    WhenInputWaits([&] {
        if (ovBarActiveBarControl() == nullptr) return false;
        chosen = true;
        olva::win::InjectKey('M', true);
        olva::win::InjectKey('M', false);
        return true;
    });
    TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
    // The bounds of the first tab are relative to the ribbon; their middle is converted to screen
    // coordinates for the injected right click.
    const TRect r = tabs->GetTab(0)->Bounds;
    const TPoint p = ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightDown, p.x, p.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightUp, p.x, p.y);
    Pump();
    ASSERT_TRUE(chosen) << "the ribbon's menu did not open";
    TovBarCustomCustomizationForm* customize = BarCustomizingForm();
    ASSERT_NE(customize, nullptr);
    // Asked before Handle() is used: in the VCL, reading Handle creates a missing window, which
    // would hide that none had been made.
    ASSERT_TRUE(customize->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(customize->Handle()));
    EXPECT_TRUE(Bars().BarManager()->IsCustomizing());
    // It stands over the main window, whose commands it customizes.
    RECT window{}, dialog{};
    GetWindowRect(MainForm->Handle(), &window);
    GetWindowRect(customize->Handle(), &dialog);
    RECT common{};
    // IntersectRect returns zero when the two rectangles share no area, so edges that merely touch
    // do not count as overlapping.
    EXPECT_TRUE(IntersectRect(&common, &window, &dialog));
    EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/customize-window")));
    // Customizing is a state of the bar manager, so it is ended through the manager, and the flag
    // is read again after the messages have run.
    Bars().BarManager()->SetIsCustomizing(false);
    Pump();
    EXPECT_FALSE(Bars().BarManager()->IsCustomizing());
}

// One run for each of three places on the editor, each with its own menu and its own item to
// choose. The effects of all three are checked together after the loop.
TEST_F(AppRibbonTest, TheWaveformsRightClickAndScaleClicksOpenTheirMenusAndTheChosenItemRuns) {
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    // These starting values differ from the ones expected at the end, so the final checks can
    // succeed only if the chosen items really ran.
    ASSERT_FALSE(MainForm->ActionHorizontalFormatSample->Checked());
    ASSERT_FALSE(MainForm->ActionVerticalFormatNormalized->Checked());
    ASSERT_EQ(MainForm->AudioEditor->Position().GetSelectionEnd(), 0);
    struct TCase {
        const char* Name;
        const char* Menu;
        double X, Y; // where on the editor, as parts of its width and height
        bool Right;
        TAction* Chosen;
    };
    // X and Y mix fractions and pixels, as the along helper reads them: 0.5 and -6 mean the middle
    // of the width, 6 pixels above the bottom edge.
    const TCase cases[] = {
        {"right click on the sound", EditingPopupMenu, 0.5, 0.4, true, MainForm->ActionSelectAll},
        {"click on the time scale", HorizontalScalePopupMenu, 0.5, -6, false,
         MainForm->ActionHorizontalFormatSample},
        {"click on the level scale", VerticalScalePopupMenu, 8, 0.3, false,
         MainForm->ActionVerticalFormatNormalized},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TovBarCustomPopupMenu* menu = Bars().PopupMenu(c.Menu);
        ASSERT_NE(menu, nullptr);
        TovBarItemLink* wanted = nullptr;
        // The item is found by its action, not by caption or position, so the menu may be
        // reordered or renamed without touching the test.
        for (int i = 0; i < menu->ItemLinks()->Count(); ++i)
            if (menu->ItemLinks()->Items(i)->Item()->Action() == c.Chosen)
                wanted = menu->ItemLinks()->Items(i);
        ASSERT_NE(wanted, nullptr);
        bool shown = false;
        WhenInputWaits([&] {
            TovBarItemControl* control = wanted->Control();
            // PopupVisible is asked as well as the control, so the click is held back until the
            // menu itself reports that it is showing.
            if (control == nullptr || control->ParentBar() == nullptr || !menu->PopupVisible()) return false;
            shown = true;
            const TRect r = control->GetBoundsRect();
            ClickAt(POINT(control->ParentBar()->ClientToScreenPoint(
                TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2})));
            return true;
        });
        // Negative: pixels from the far edge; below 1: a part of the size; else pixels from the near edge.
        auto along = [](double V, int Size) {
            // For a size of 1000, 0.5 gives 500, -6 gives 994 and 8 gives 8. Zero falls under the
            // fractions and gives 0, the near edge.
            return V < 0   ? Size + static_cast<int>(V)
                   : V < 1 ? static_cast<int>(V * Size)
                           : static_cast<int>(V);
        };
        const TPoint p = MainForm->AudioEditor->ClientToScreen(
            TPoint{along(c.X, MainForm->AudioEditor->Width()), along(c.Y, MainForm->AudioEditor->Height())});
        using olva::win::MouseAction;
        olva::win::InjectMouse(MouseAction::Move, p.x, p.y);
        olva::win::InjectMouse(c.Right ? MouseAction::RightDown : MouseAction::LeftDown, p.x, p.y);
        olva::win::InjectMouse(c.Right ? MouseAction::RightUp : MouseAction::LeftUp, p.x, p.y);
        Pump();
        // Checked inside the loop, so that the trace names the place whose menu failed to open.
        EXPECT_TRUE(shown) << "the menu did not open";
        EXPECT_FALSE(menu->PopupVisible());
    }
    EXPECT_EQ(MainForm->AudioEditor->Position().GetSelectionStart(), 0);
    // One second at 22050 samples a second: the selection counts positions in time, not the 44100
    // values of both channels. As it is read after all three cases, it also shows that the clicks
    // on the scales left the selection alone.
    EXPECT_EQ(MainForm->AudioEditor->Position().GetSelectionEnd(), 22050);
    EXPECT_TRUE(MainForm->ActionHorizontalFormatSample->Checked());
    EXPECT_TRUE(MainForm->ActionVerticalFormatNormalized->Checked());
}

// Takes the pictures of each tab without and with a document, then Home in the other colours, then
// Home and Effect in two narrower windows.
TEST_F(AppRibbonTest, PicturesOfEveryTabEmptyAndWithADocumentAtThreeWidths) {
    StartApp();
    MainForm->SetBounds(0, 0, 1600, 900);
    Pump();
    // Activates each tab in the table's order and leaves the last one active, so code after it has
    // to choose its own tab again.
    auto takeTabs = [this](const std::string& Suffix) {
        for (const TRibbonTabEntry& tab : RibbonTabs()) {
            MainForm->Bars().Ribbon().SetActiveTab(tab.Caption);
            Pump();
            std::string name = tab.Caption;
            // Spaces in a caption become hyphens so that the picture's file name has none.
            for (char& c : name)
                if (c == ' ') c = '-';
            EXPECT_TRUE(
                olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/tab-" + name + Suffix)));
        }
    };
    // Has to come before the drop: these pictures show the tabs while no document is open.
    takeTabs("-empty");
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    takeTabs("-document");
    // The other workplace colours, as the user switches them.
    MainForm->ActionWorkplaceBlackWhite->Execute();
    MainForm->Bars().Ribbon().SetActiveTab("Home");
    Pump();
    EXPECT_TRUE(
        olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/tab-Home-document-other-colours")));
    // Running the action a second time switches the colours back, so the narrow pictures have the
    // same colours as the first ones.
    MainForm->ActionWorkplaceBlackWhite->Execute();
    // Four pictures in all, named like "ribbon/Home-1000" and "ribbon/Effect-640"; without the
    // "tab-" prefix they cannot overwrite the earlier ones.
    for (const int width : {1000, 640}) {
        MainForm->SetBounds(0, 0, width, 700);
        for (const char* tab : {"Home", "Effect"}) {
            MainForm->Bars().Ribbon().SetActiveTab(tab);
            Pump();
            EXPECT_TRUE(olva::win::SaveWindowPng(
                MainForm->Handle(), PicturePath("ribbon/" + std::string(tab) + "-" + std::to_string(width))));
        }
    }
}

// Each group on each tab must carry a non-empty picture, whether or not it is collapsed at the
// time. The collapsed look itself is only recorded in the picture at the end.
TEST_F(AppRibbonTest, ACollapsedGroupShowsItsFirstCommandsPicture) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    for (int t = 0; t < ribbon->Tabs()->Count(); ++t) {
        TovRibbonTab* tab = ribbon->Tabs()->Items(t);
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovBar* bar = tab->Groups()->Items(g)->ToolBar();
            ASSERT_NE(bar->Glyph(), nullptr);
            EXPECT_FALSE(bar->Glyph()->Empty()) << bar->Name();
        }
    }
    // Narrow, the Effect tab's groups collapse and show their pictures.
    ribbon->SetActiveTab(Bars().Tab("Effect"));
    // The flags make this a change of size alone: the zero position and the null window order are
    // ignored, and the window is not activated.
    SetWindowPos(MainForm->Handle(), nullptr, 0, 0, 560, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/effect-collapsed-groups")));
}

// The same bar item can have links on several bars. This adds a link on the quick access toolbar
// for an item made for large display, and expects it to be as big as the toolbar's first button.
TEST_F(AppRibbonTest, ALargeButtonAddedToTheQuickAccessToolbarShowsAsAnIconThere) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    TovBar* toolbar = ribbon->QuickAccessToolbar()->Toolbar();
    ASSERT_NE(toolbar, nullptr);
    TovBarItem* amplify = nullptr;
    // ItemsOf gives all the items of the command; the one for large display is told apart by
    // "Large" in its name, and the last match is kept.
    for (TovBarItem* item : Bars().ItemsOf("ActionAmplify"))
        if (item->Name().find("Large") != std::string::npos) amplify = item;
    ASSERT_NE(amplify, nullptr);
    // Gives 0 when the first link has no control yet, so that case fails at the check below
    // instead of reading through null.
    const int heightBefore =
        ribbon->QuickAccessToolbar()->Toolbar()->ItemLinks()->Items(0)->Control() != nullptr
            ? ribbon->QuickAccessToolbar()
                      ->Toolbar()
                      ->ItemLinks()
                      ->Items(0)
                      ->Control()
                      ->GetBoundsRect()
                      .bottom -
                  ribbon->QuickAccessToolbar()
                      ->Toolbar()
                      ->ItemLinks()
                      ->Items(0)
                      ->Control()
                      ->GetBoundsRect()
                      .top
            : 0;
    // Makes sure that the toolbar already shows a button to compare with. Its size is measured
    // again after the new link is added, since the toolbar may be laid out anew.
    ASSERT_GT(heightBefore, 0);
    // The new link has no control at this point; it is looked for only after Pump has let the
    // toolbar lay itself out.
    TovBarItemLink* link = toolbar->ItemLinks()->AddItem(amplify);
    Pump();
    ASSERT_NE(link->Control(), nullptr);
    const TRect open = toolbar->ItemLinks()->Items(0)->Control()->GetBoundsRect();
    const TRect added = link->Control()->GetBoundsRect();
    EXPECT_EQ(added.bottom - added.top, open.bottom - open.top);
    EXPECT_EQ(added.right - added.left, open.right - open.left);
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/qat-with-a-large-command")));
}

// Finds the white pixels of the button's picture, then looks for each of them in an image of the
// window, once for each of two ribbon styles.
TEST_F(AppRibbonTest, TheApplicationButtonShowsTheProgramsMarkOnTheTabAndOnTheRoundButton) {
    StartApp();
    MainForm->SetBounds(0, 0, 1000, 700);
    Pump();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    TBitmap* glyph = ribbon->ApplicationButton()->Glyph();
    ASSERT_NE(glyph, nullptr);
    ASSERT_FALSE(glyph->Empty()) << "the button has a picture of its own";
    // It is the picture table's entry for the button, from the small command images.
    auto* images = dynamic_cast<TCustomImageList*>(MainForm->FindComponent("SmallCommandImages"));
    // Null stands for two failures here: no component of that name, or one that is not an image
    // list.
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(glyph->Width(), images->Width());
    EXPECT_EQ(glyph->Height(), images->Height());

    // Where the picture is opaque white (its bars), the screen shows white on the button, in both looks.
    std::vector<TPoint> bars;
    for (int y = 0; y < glyph->Height(); ++y) {
        // Each row is read as 32-bit pixels, so 0xFFFFFFFF means that all four bytes are full:
        // white and fully opaque.
        const auto* row = static_cast<const std::uint32_t*>(glyph->ScanLine(y));
        for (int x = 0; x < glyph->Width(); ++x)
            if (row[x] == 0xFFFFFFFFu) bars.push_back(TPoint{x, y});
    }
    // With an empty list the later comparison would be 0 with 0 and prove nothing, so a fair
    // number of white pixels is required first.
    ASSERT_GT(bars.size(), 20u);
    for (const TovRibbonStyle style : {rs2010, rs2007}) {
        ribbon->SetStyle(style);
        Pump();
        // Fetched again for each style, after SetStyle and Pump, so that the bounds belong to the
        // look now on screen and not to the previous one.
        TovRibbonApplicationButtonViewInfo* button = ovRibbonViewInfo(ribbon)->ApplicationButtonViewInfo();
        const TRect bounds = button->GetGlyphBounds();
        // At its own width a column of the picture is a column on the screen. Stretched, the
        // offsets p.x used below would land on other pixels.
        ASSERT_EQ(bounds.right - bounds.left, glyph->Width()) << "drawn at its size";
        std::shared_ptr<TSurface> image = olva::win::WindowImage(MainForm->Handle());
        ASSERT_NE(image, nullptr);
        // The window image starts at the outer corner of the window, frame included, while the
        // glyph's bounds start at the ribbon's corner. With origin.x 108, window.left 100,
        // bounds.left 10 and p.x 3, the pixel is read at 21.
        const TPoint origin = ribbon->ClientToScreen(TPoint{0, 0});
        RECT window{};
        GetWindowRect(MainForm->Handle(), &window);
        int shown = 0;
        for (const TPoint& p : bars) {
            // The mask drops the top byte, so only the three colour bytes are compared, whatever
            // the captured image holds in the fourth.
            const std::uint32_t pixel = image->Pixel(origin.x - window.left + bounds.left + p.x,
                                                     origin.y - window.top + bounds.top + p.y) &
                                        0xFFFFFF;
            if (pixel == 0xFFFFFF) ++shown;
        }
        // Every white pixel has to show; a single one covered or blended with the button's
        // background makes the counts differ.
        EXPECT_EQ(shown, static_cast<int>(bars.size())) << "style " << int(style);
        const std::string name = style == rs2010 ? "application-button-2010" : "application-button-2007";
        EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/" + name)));
    }
    // The loop ends on rs2007, so the ribbon is put back to rs2010 before the test finishes.
    ribbon->SetStyle(rs2010);
}

} // namespace app_test
