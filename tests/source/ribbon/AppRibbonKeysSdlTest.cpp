// The ribbon from the keyboard on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox): what a user types after Alt, as xdotool
// types it. Skipped without a display or a manager.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

class AppRibbonKeysSdlTest : public AppRealWindowTest {
protected:
    void TearDown() override {
        if (MainForm != nullptr) BarNavigationController()->EndKeyboardHandling();
        AppRealWindowTest::TearDown();
    }
    // The waits pump the bare queue: keys go to the focused window, as the program's loop sends them.
    void PumpQueue() override { olva::win::PumpMessages(); }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    // The screen as the X server shows it, below build/test-output/app/ribbon.
    void Picture(const std::string& AName) {
        Quiet();
        x_probe::Run("import -window root " + PicturePath("ribbon/sdl-" + AName));
    }
    // The key tips the program shows now.
    std::vector<std::string> ShownTips() {
        std::vector<std::string> tips;
        auto* root =
            dynamic_cast<TovRibbonAccessibilityHelper*>(ovRibbonAccessibilityHelper(Bars().RibbonControl()));
        TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
        for (int i = 0; windows != nullptr && i < windows->Count(); ++i) {
            TovRibbonKeyTipWindow* window = windows->Window(i);
            if (window->HandleAllocated() && IsWindowVisible(window->Handle()))
                tips.push_back(window->Caption());
        }
        std::sort(tips.begin(), tips.end());
        return tips;
    }
    // The key tips the X server shows now (a window the program hid may still be mapped there).
    int TipsOnTheServer() {
        int shown = 0;
        auto* root =
            dynamic_cast<TovRibbonAccessibilityHelper*>(ovRibbonAccessibilityHelper(Bars().RibbonControl()));
        TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
        for (int i = 0; windows != nullptr && i < windows->Count(); ++i) {
            TovRibbonKeyTipWindow* window = windows->Window(i);
            if (!window->HandleAllocated()) continue;
            SDL_Window* host = presenter.HostOf(window->Handle());
            if (host != nullptr && x_probe::Viewable(host)) ++shown;
        }
        return shown;
    }
    bool Shows(const std::string& ATip) {
        const std::vector<std::string> tips = ShownTips();
        return std::find(tips.begin(), tips.end(), ATip) != tips.end();
    }
    void CloseOverTheKeyTipsAndAnswerN(const std::string& AClose);
    // The middle of a ribbon tab, and of the application button, on the screen.
    POINT TabPoint(const std::string& ACaption) {
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i)
            if (tabs->GetTab(i)->Tab() == Bars().Tab(ACaption))
                return Middle(ribbon, tabs->GetTab(i)->Bounds);
        ADD_FAILURE() << "no tab " << ACaption;
        return POINT{};
    }
    POINT ApplicationButtonPoint() {
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        return Middle(ribbon, ovRibbonViewInfo(ribbon)->ApplicationButtonViewInfo()->Bounds);
    }
    static POINT Middle(TControl* AControl, const TRect& ARect) {
        return AControl->ClientToScreen(
            POINT{(ARect.left + ARect.right) / 2, (ARect.top + ARect.bottom) / 2});
    }
    TovBarSubItem* RecentMenu() {
        for (TovBarItem* item : Bars().ItemsOf("Menu.RecentFiles"))
            if (auto* sub = dynamic_cast<TovBarSubItem*>(item)) return sub;
        return nullptr;
    }
    // Files the recent list names, written before the program starts.
    std::vector<std::string> WriteRecentFiles(int ACount) {
        std::vector<std::string> files;
        for (int i = 0; i < ACount; ++i) {
            files.push_back(Documents + "recent" + std::to_string(i) + ".wav");
            WriteSound(files.back(), TestPiece(22050, 2, 0.3), 22050, 2, 1);
        }
        std::filesystem::create_directories(DataFolder);
        WriteRecentFilesFile(DataFolder + RecentFilesFileName, files);
        return files;
    }
};

// Alt, T shows the Effect tab's key tips and underlines: every underlined letter is its command's key tip,
// so that "m" (once underlined in "Compressor", where it opened Mix Stereo Channels) runs the command that
// shows "m" underlined, and nothing where no command does.
TEST_F(AppRibbonKeysSdlTest, AltTThenMRunsOnlyTheCommandThatShowsMUnderlined) {
    if (!Start()) return;
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    MainForm->ActionSelectAll->Execute();
    // As wide as the screen: the tab shows as many of its commands as it can.
    MainForm->SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), 700);
    Quiet();
    Key("alt");
    Key("t");
    // The tabs' key tips give way to the Effect tab's commands'.
    ASSERT_TRUE(Until([&] { return !ShownTips().empty() && !Shows("H"); }))
        << ::testing::PrintToString(ShownTips());
    Picture("alt-t-underlines");
    // What each command of the tab shows underlined, against its key tip.
    std::string underlinedM, tippedM;
    int underlined = 0;
    // The commands the active tab (Effect) shows, as its groups lay them out.
    TovRibbonTab* tab = Bars().RibbonControl()->ActiveTab();
    ASSERT_NE(tab, nullptr);
    for (int g = 0; g < tab->Groups()->Count(); ++g) {
        TovBarItemLinks* links = tab->Groups()->Items(g)->ToolBar()->ItemLinks();
        for (int i = 0; links != nullptr && i < links->Count(); ++i) {
            TovBarItemControl* control = links->Items(i)->Control();
            // Only what shows now: a collapsed group's commands show once it opens.
            if (control == nullptr || !Shows(control->Item()->KeyTip)) continue;
            std::string drawn = control->GetDrawnCaption();
            if (control->Item()->KeyTip == "M" && Shows("M")) tippedM = RemoveAccelChars(drawn);
            const int at = FindAccelCharPos(drawn, false);
            if (at == 0) continue;
            ++underlined;
            const char letter = char(std::toupper(static_cast<unsigned char>(drawn[std::size_t(at - 1)])));
            EXPECT_EQ(std::string(1, letter), control->Item()->KeyTip)
                << drawn << ": its underlined letter is not its key tip";
            if (letter == 'M') underlinedM = RemoveAccelChars(drawn);
        }
    }
    EXPECT_GT(underlined, 0) << "no command shows its key";
    EXPECT_EQ(underlinedM, tippedM) << "m is underlined in one command and runs another";

    std::string opened;
    WhenInputWaits([&] {
        TCustomForm* dialog = ActiveForm();
        if (dialog == nullptr || dialog == MainForm) return false;
        opened = dialog->Caption();
        dialog->SetModalResult(mrCancel);
        return true;
    });
    Key("m");
    if (tippedM.empty()) {
        // No command shows "m": the key runs nothing.
        ASSERT_TRUE(Quiet());
        EXPECT_EQ(opened, "") << "m ran a command that shows no m";
        InputSteps.clear();
    } else {
        EXPECT_TRUE(Until([&] { return !opened.empty(); })) << "m opened nothing";
        EXPECT_EQ(tippedM.rfind(opened, 0), 0u) << "m opened " << opened << ", not " << tippedM;
    }
}

// The Recent Files drop-down by keys alone: Alt, L, R opens it with its entries' numbers as key tips, a
// number opens its file; opened again, Down moves onto the entries and Enter opens the one chosen.
TEST_F(AppRibbonKeysSdlTest, AltLRThenANumberOrDownAndEnterOpensARecentFile) {
    const std::vector<std::string> files = WriteRecentFiles(3);
    if (!Start()) return;
    ASSERT_NE(RecentMenu(), nullptr);
    Key("alt");
    Key("l");
    Key("r");
    ASSERT_TRUE(Until([&] { return Shows("1") && Shows("2") && Shows("3"); }))
        << "the drop-down shows no numbers to type: " << ::testing::PrintToString(ShownTips());
    Picture("recent-files-by-keys");
    Key("2");
    EXPECT_TRUE(Until([&] { return MainForm->FileName == files[1]; })) << "2 opened " << MainForm->FileName;
    // Opening put that file on top: the list reads recent1, recent0, recent2.
    Key("alt");
    Key("l");
    Key("r");
    ASSERT_TRUE(Until([&] { return Shows("3"); }));
    Key("Down");
    Key("Down");
    Key("Return");
    EXPECT_TRUE(Until([&] { return MainForm->FileName == files[0]; }))
        << "Down, Down, Enter opened " << MainForm->FileName;
    EXPECT_TRUE(ShownTips().empty());
    // The keyboard is the window's again: a control of it has the keys (the open held the window, which
    // took them), and the next Alt shows the key tips.
    ASSERT_TRUE(MainWindowHoldsTheFocus());
    EXPECT_TRUE(Until([&] { return GetFocus() != nullptr; })) << "no control has the keys after the open";
    Key("alt");
    EXPECT_TRUE(Until([&] { return Shows("F") && Shows("H"); }))
        << "Alt after the open shows no key tips: " << ::testing::PrintToString(ShownTips());
    Picture("alt-after-a-recent-file-by-keys");
    Key("Escape");
    EXPECT_TRUE(Until([&] { return ShownTips().empty(); }));
}

// The application menu's recent documents by keys alone: Alt, F shows each listed document's number as
// its key tip, and typing a number opens that file as a click on it does, closing the menu. The menu runs
// a loop of its own, which the test's waits do not pump: the keys are played inside it, each once the
// program shows what the key before it brought, and a step that never comes fails naming it.
TEST_F(AppRibbonKeysSdlTest, AltFThenANumberOpensThatRecentDocument) {
    const std::vector<std::string> files = WriteRecentFiles(3);
    if (!Start()) return;
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    std::vector<std::string> seen;
    real_window::TLoopScript script(
        MainForm->Handle(),
        {{"", nullptr, "xdotool key alt"},
         {"the ribbon's key tips after Alt", [&] { return Shows("F"); }, "xdotool key f"},
         {"the documents' numbers among the application menu's key tips after Alt, F",
          [&] {
              seen = ShownTips();
              // On the server too, for the picture.
              return ribbon->IsApplicationMenuShown() && Shows("1") && Shows("2") && Shows("3") &&
                     TipsOnTheServer() == int(seen.size()) && !presenter.PicturesPending();
          },
          "import -window root " + PicturePath("ribbon/sdl-application-menu-numbers")},
         {"", nullptr, "xdotool key 2"},
         {"2 to open the second document and close the menu",
          [&] { return MainForm->FileName == files[1] && !ribbon->IsApplicationMenuShown(); }, ""}},
        "xdotool key Escape Escape Escape");
    ASSERT_TRUE(Until([&] { return script.Finished(); }, 20000 * int(script.Steps())));
    EXPECT_EQ(script.Stuck(), "") << "the program never came to it; the key tips shown: "
                                  << ::testing::PrintToString(seen);
    EXPECT_EQ(MainForm->FileName, files[1]);
    EXPECT_FALSE(ribbon->IsApplicationMenuShown());
    EXPECT_TRUE(Until([&] { return ShownTips().empty(); })) << ::testing::PrintToString(ShownTips());
}

// Alt+F, Escape, Escape typed quickly, over and over, in the Black 2007 look: every time the application
// menu and every key tip are gone afterwards, in the program and on the server.
TEST_F(AppRibbonKeysSdlTest, AQuickAltFEscapeEscapeLeavesNoKeyTipsOnTheScreen) {
    RibbonLook = TRibbonLook{0, "Black"};
    if (!Start()) return;
    // The manager's own unmanaged windows (xfwm4 keeps one shown) are there before as after.
    ASSERT_TRUE(Quiet());
    const int managers = x_probe::ShownUnmanagedWindows();
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(x_probe::Run("xdotool key --delay 0 alt+f Escape Escape"));
        ASSERT_TRUE(Quiet());
        const bool gone = Until([&] {
            return ShownTips().empty() && TipsOnTheServer() == 0 &&
                   x_probe::ShownUnmanagedWindows() == managers &&
                   !BarNavigationController()->AreKeyTipsShown() &&
                   !BarNavigationController()->IsWaitingForKeyTips();
        });
        if (!gone) Picture("alt-f-escape-escape-left-key-tips");
        ASSERT_TRUE(gone) << "key tips stayed: " << ::testing::PrintToString(ShownTips()) << ", "
                          << TipsOnTheServer() << " of them and "
                          << x_probe::ShownUnmanagedWindows() - managers << " popups on the server";
        ASSERT_EQ(ActiveForm(), MainForm) << "a window stayed open";
    }
}

// The Effect tab's key tips show (Alt, T) on a changed sound when the window is closed (AClose: "manager"
// for the manager's close, else the keys that close it): the save question comes up with the key tips
// gone, and "n" there answers No — the window closes without saving and without opening Normalize ("n"
// on the Effect tab) behind it.
void AppRibbonKeysSdlTest::CloseOverTheKeyTipsAndAnswerN(const std::string& AClose) {
    if (!Start()) return;
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    const auto written = std::filesystem::last_write_time(wav);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    MainForm->ActionSelectAll->Execute();
    MainForm->ActionReverse->Execute();
    ASSERT_TRUE(MainForm->Modified());
    Quiet();
    Key("alt");
    Key("t");
    ASSERT_TRUE(Until([&] { return Shows("N") && !Shows("H"); }))
        << "Alt, T shows no Effect key tips: " << ::testing::PrintToString(ShownTips());
    std::vector<std::string> seen;
    Then([&] {
        TCustomForm* box = ActiveForm();
        ASSERT_NE(box, nullptr);
        seen.push_back(MessageBoxText(box));
        EXPECT_TRUE(Until([&] { return ShownTips().empty() && TipsOnTheServer() == 0; }))
            << "key tips stayed behind the question: " << ::testing::PrintToString(ShownTips());
        EXPECT_TRUE(Until([&] { return XActive() == XWindow(box); })) << "the question holds no focus";
        Picture("save-question-over-the-key-tips-" + AClose);
        // The question's own loop takes the key: the waits here pump the bare queue.
        EXPECT_TRUE(x_probe::Run("xdotool key n"));
    });
    // What comes up after the answer (a window behind the question) is noted and closed.
    Then([&] {
        TCustomForm* form = ActiveForm();
        seen.push_back("opened: " + (form != nullptr ? form->Caption() : std::string("?")));
        if (form != nullptr) form->SetModalResult(mrCancel);
    });
    // Sent without waiting for a quiet queue: the quit the close leaves there stays.
    ASSERT_TRUE(x_probe::Run(AClose == "manager" ? "wmctrl -i -c " + std::to_string(XWindow(MainForm))
                                                 : "xdotool key " + AClose));
    // The main window closes (the bare queue takes the quit that follows).
    EXPECT_TRUE(Until([&] { return !MainForm->Showing(); })) << "n did not close the window";
    EXPECT_EQ(std::filesystem::last_write_time(wav), written) << "the sound was saved";
    ASSERT_FALSE(seen.empty()) << "no question came up";
    EXPECT_EQ(seen[0], "Do you want to save the changes you made to \"" + wav + "\"?");
    EXPECT_EQ(seen.size(), 1u) << seen.back();
    EXPECT_EQ(Steps.size(), 1u);
    Steps.clear();
    MainForm = nullptr;
}

TEST_F(AppRibbonKeysSdlTest, TheSaveQuestionOverTheKeyTipsTakesNAsNoAfterTheManagersClose) {
    CloseOverTheKeyTipsAndAnswerN("manager");
}

TEST_F(AppRibbonKeysSdlTest, TheSaveQuestionOverTheKeyTipsTakesNAsNoAfterAltF4) {
    CloseOverTheKeyTipsAndAnswerN("alt+F4");
}

// An effect applied by a double click in the side panel's effect list, with a dialog (Normalize, answered
// by Enter) or without one (Apply Reverse): the first click on a ribbon tab then switches to it, Alt shows
// the key tips, and the first click on the application button opens its menu.
TEST_F(AppRibbonKeysSdlTest, AfterADoubleClickInTheEffectListTheFirstClickActsAndAltShowsTheKeyTips) {
    if (!Start()) return;
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    TCustomTreeView* list = MainForm->TreeViewEffects;
    ASSERT_TRUE(list->Showing()) << "the side panel's effect list is hidden";
    const struct {
        const char* Node;
        const char* Tab; // a tab other than the one shown
        bool Dialog;
        const char* Picture;
    } cases[] = {{"Apply Reverse", "Bookmark", false, "reverse"},
                 {"Normalize", "Options", true, "normalize"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Node);
        MainForm->ActionSelectAll->Execute();
        TTreeNode* node = nullptr;
        for (TTreeNode* n = list->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (n->Text() == c.Node) node = n;
        ASSERT_NE(node, nullptr);
        if (node->Parent() != nullptr) node->Parent()->Expand(false);
        ASSERT_TRUE(Quiet());
        const std::uint64_t steps = MainForm->AudioEditor->HistoryState();
        int dialogs = 0;
        if (c.Dialog)
            Then([&] {
                ++dialogs;
                // The dialog's own loop takes the key: the waits here pump the bare queue.
                EXPECT_TRUE(x_probe::Run("xdotool key Return"));
            });
        const RECT r = list->NodeRect(node, true);
        const POINT p = list->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Tool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y));
        Tool("click --repeat 2 --delay 60 1");
        ASSERT_TRUE(Until([&] { return MainForm->AudioEditor->HistoryState() != steps; }))
            << "the double click applied nothing";
        EXPECT_EQ(dialogs, c.Dialog ? 1 : 0);
        ASSERT_TRUE(Quiet());
        ClickAtScreen(TabPoint(c.Tab));
        EXPECT_TRUE(Until([&] { return Bars().RibbonControl()->ActiveTab() == Bars().Tab(c.Tab); }))
            << "the first click on the " << c.Tab << " tab did nothing";
        Key("alt");
        EXPECT_TRUE(Until([&] { return !ShownTips().empty(); })) << "Alt shows no key tips";
        Key("Escape");
        EXPECT_TRUE(Until([&] { return ShownTips().empty(); }));
        // The menu runs a loop of its own: it is seen and closed from there.
        TovBarApplicationMenu* menu = Bars().ApplicationMenu();
        bool opened = false;
        WhenInputWaits([&] {
            if (!menu->PopupVisible()) return false;
            opened = true;
            x_probe::Run("import -window root " +
                         PicturePath(std::string("ribbon/sdl-menu-after-a-double-click-on-") + c.Picture));
            EXPECT_TRUE(x_probe::Run("xdotool key Escape"));
            return true;
        });
        ClickAtScreen(ApplicationButtonPoint());
        EXPECT_TRUE(Until([&] { return opened && !menu->PopupVisible(); }))
            << "the first click on the application button did nothing";
        InputSteps.clear();
        BarNavigationController()->EndKeyboardHandling();
    }
}

} // namespace app_test
