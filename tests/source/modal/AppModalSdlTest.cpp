// The program's modal windows on real SDL2 windows under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox): while one is up the rest of the program takes
// no input and a click on it brings the modal one forward, the modal one stays above every other window
// of the program, and a click on a window that was not the focused one acts at once. Pointer and keys
// come from xdotool, so they travel the way a person's do; what the manager did is read back from the
// server. Skipped without a display or a manager.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/win/XServerProbe.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <string>

namespace app_test {

class AppModalSdlTest : public AppRealWindowTest {
protected:
    void TearDown() override {
        x_probe::OtherClientWindow(RECT{});
        AppRealWindowTest::TearDown();
    }
    // The screen as the X server shows it, below build/test-output/app/modal.
    void Picture(const std::string& AName) {
        Quiet();
        x_probe::Run("import -window root " + PicturePath("modal/sdl-" + AName));
    }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    static TCustomForm* FormNamed(const std::string& AName) {
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (Screen()->Forms(i)->Name() == AName) return Screen()->Forms(i);
        return nullptr;
    }
    static int FormsNamed(const std::string& AName) {
        int count = 0;
        for (int i = 0; i < Screen()->FormCount(); ++i)
            count += Screen()->Forms(i)->Name() == AName ? 1 : 0;
        return count;
    }
    // A point of the waveform that no window of the program covers but the main window.
    POINT WaveformBeside(TCustomForm* ADialog) {
        RECT dialog{};
        GetWindowRect(ADialog->Handle(), &dialog);
        TControl* wave = MainForm->AudioEditor;
        for (int x : {wave->Width() - 20, 20}) {
            const POINT p = wave->ClientToScreen(POINT{x, wave->Height() / 2});
            if (!PtInRect(&dialog, p)) return p;
        }
        ADD_FAILURE() << "the dialog covers the waveform";
        return POINT{};
    }
    // The middle of a ribbon tab on the screen.
    POINT TabPoint(const std::string& ACaption) {
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i)
            if (tabs->GetTab(i)->Tab() == Bars().Tab(ACaption)) {
                const TRect r = tabs->GetTab(i)->Bounds;
                const TPoint p =
                    ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                return POINT{p.x, p.y};
            }
        ADD_FAILURE() << "no tab " << ACaption;
        return POINT{};
    }
    // A second of tone, open and settled.
    void OpenATone() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        Quiet();
    }
    // What a modal window that is up must show: it is the active window for the program and for the
    // manager, a modal dialog of the window it was opened from, above it and above the main window.
    void ExpectHoldsTheProgram(TCustomForm* AModal, TCustomForm* AOpenedFrom, const std::string& AWhen) {
        SCOPED_TRACE(AWhen);
        ASSERT_NE(AModal, nullptr);
        EXPECT_TRUE(Until([&] { return XActive() == XWindow(AModal); }))
            << "the manager's active window is " << XActive() << ", not the modal one " << XWindow(AModal);
        EXPECT_EQ(GetActiveWindow(), AModal->Handle());
        EXPECT_EQ(x_probe::TransientFor(HostOf(AModal)), XWindow(AOpenedFrom));
        EXPECT_TRUE(x_probe::HasState(HostOf(AModal), "_NET_WM_STATE_MODAL"));
        EXPECT_TRUE(x_probe::ShowsAbove(HostOf(AModal), HostOf(MainForm)));
        EXPECT_TRUE(x_probe::ShowsAbove(HostOf(AModal), HostOf(AOpenedFrom)));
        EXPECT_FALSE(IsWindowEnabled(MainForm->Handle()));
    }
};

// Normalize is up: a click on the waveform beside it, Ctrl+A and Delete leave the sound as it was, and
// the dialog stays in front and active; it closes by Escape, and the program takes input again.
TEST_F(AppModalSdlTest, AnEffectDialogHoldsTheProgramUntilItCloses) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    const std::int64_t length = Length();
    TCustomForm* dialog = nullptr;
    Then([&] {
        dialog = ActiveForm();
        ExpectHoldsTheProgram(dialog, MainForm, "shown");
        ClickAtScreen(WaveformBeside(dialog));
        Key("ctrl+a");
        Key("Delete");
        Picture("normalize-after-a-click-on-the-waveform");
        ExpectHoldsTheProgram(dialog, MainForm, "after a click on the waveform, Ctrl+A and Delete");
        EXPECT_EQ(Length(), length) << "the sound changed under the dialog";
        Key("Escape");
    });
    Command(MainForm->ActionNormalize);
    EXPECT_EQ(Length(), length);
    EXPECT_TRUE(Until([&] { return XActive() == XWindow(MainForm); })) << "the main window is active again";
    EXPECT_EQ(GetActiveWindow(), MainForm->Handle());
    EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
    // And it takes keys again: Ctrl+A selects the whole sound.
    Key("ctrl+a");
    EXPECT_TRUE(Until([&] {
        return MainForm->AudioEditor->Position().GetSelectionEnd() -
                   MainForm->AudioEditor->Position().GetSelectionStart() ==
               length;
    }));
}

// "Enter Bookmark Name" is up: a click on the waveform and Ctrl+B again open no second name dialog and
// no error; a message box from inside a dialog (nested) holds the program in the same way, and closing
// it gives the dialog back.
TEST_F(AppModalSdlTest, NoSecondBookmarkDialogAndANestedBoxHoldsTheDialogToo) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    Then([&] {
        TCustomForm* dialog = ActiveForm();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), "Enter Bookmark Name");
        ExpectHoldsTheProgram(dialog, MainForm, "shown");
        ClickAtScreen(WaveformBeside(dialog));
        Key("ctrl+b");
        Key("ctrl+b");
        EXPECT_EQ(FormsNamed("AddRegionOrBookmarkForm"), 1);
        EXPECT_EQ(ActiveForm(), dialog) << "a box or another window came up";
        Key("Escape");
    });
    Key("ctrl+b");
    EXPECT_EQ(FormsNamed("AddRegionOrBookmarkForm"), 0);

    // A peak of 600 % is refused in a box over Normalize.
    TCustomForm* dialog = nullptr;
    Then([&] {
        dialog = ActiveForm();
        ASSERT_NE(dialog, nullptr);
        Key("ctrl+a");
        Tool("type 600");
        Key("Return");
    });
    Then([&] {
        TCustomForm* box = ActiveForm();
        ASSERT_NE(box, dialog);
        EXPECT_EQ(MessageBoxText(box), "Normailze Peak Level must be less than 500%. Please try again.");
        ExpectHoldsTheProgram(box, dialog, "the box shown");
        EXPECT_FALSE(IsWindowEnabled(dialog->Handle()));
        ClickAtScreen(WaveformBeside(dialog));
        RECT r{};
        GetWindowRect(dialog->Handle(), &r);
        ClickAtScreen(POINT{r.left + 12, r.bottom - 12});
        Picture("normalize-box-after-clicks-on-the-main-window-and-the-dialog");
        ExpectHoldsTheProgram(box, dialog, "after clicks on the main window and the dialog");
        Key("Escape");
    });
    // The box closed: the dialog takes input again and is the active window.
    Then([&] {
        EXPECT_EQ(ActiveForm(), dialog);
        EXPECT_TRUE(IsWindowEnabled(dialog->Handle()));
        EXPECT_TRUE(Until([&] { return XActive() == XWindow(dialog); })) << "the dialog is active again";
        EXPECT_FALSE(IsWindowEnabled(MainForm->Handle()));
        Key("Escape");
    });
    Command(MainForm->ActionNormalize);
}

// A box or a dialog that comes up while the Bookmark List is open stays above the list and the main
// window, also after clicks on both; the list comes back above the main window afterwards.
TEST_F(AppModalSdlTest, AModalWindowStaysAboveTheBookmarkList) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    Command(MainForm->ActionOpenBookmarkList);
    TCustomForm* list = FormNamed("BookmarkForm");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Until([&] { return list->Showing() && HostOf(list) != nullptr; }));
    const struct {
        const char* Name;
        TAction* Command;
    } cases[] = {{"no-cd-drive-box", MainForm->ActionLoadCD},
                 {"text-to-speech", MainForm->ActionTextToSpeech},
                 {"noise-reduction", MainForm->ActionNoiseReduction}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list lies over the place where the modal window comes up, as a user may have left it.
        Then([&] {
            TCustomForm* modal = ActiveForm();
            ASSERT_NE(modal, nullptr);
            ASSERT_NE(modal, list);
            RECT r{};
            GetWindowRect(modal->Handle(), &r);
            ExpectHoldsTheProgram(modal, MainForm, "shown");
            EXPECT_TRUE(x_probe::ShowsAbove(HostOf(modal), HostOf(list))) << "the list covers it";
            // A click on the ribbon, then on the list.
            ClickAtScreen(TabPoint("File"));
            RECT l{};
            GetWindowRect(list->Handle(), &l);
            ClickAtScreen(POINT{(l.left + l.right) / 2, (l.top + l.bottom) / 2});
            Picture(std::string(c.Name) + "-over-the-bookmark-list");
            ExpectHoldsTheProgram(modal, MainForm, "after clicks on the ribbon and the list");
            EXPECT_TRUE(x_probe::ShowsAbove(HostOf(modal), HostOf(list))) << "the list covers it";
            // And it stays in sight, above the main window, also after a click on the modal window.
            EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(HostOf(list), HostOf(MainForm)); }))
                << "the list went under the main window";
            ClickAtScreen(POINT{r.left + 8, r.bottom - 8});
            EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(HostOf(list), HostOf(MainForm)); }))
                << "the list went under the main window after a click on the modal one";
            EXPECT_TRUE(x_probe::ShowsAbove(HostOf(modal), HostOf(list))) << "the list covers it";
            Key("Escape");
        });
        // The list over the dialog's place: the middle of the main window.
        RECT m{};
        GetWindowRect(MainForm->Handle(), &m);
        list->SetBounds((m.left + m.right) / 2 - 150, (m.top + m.bottom) / 2 - 120, 300, 240);
        // The server shows the list where the program has it before the command runs.
        EXPECT_TRUE(Until([&] {
            RECT placed{};
            GetWindowRect(list->Handle(), &placed);
            const POINT shown = x_probe::RootPosition(HostOf(list));
            return shown.x == placed.left && shown.y == placed.top;
        }));
        Quiet();
        Command(c.Command);
        EXPECT_TRUE(Until(
            [&] { return IsWindowEnabled(list->Handle()) && GetActiveWindow() == MainForm->Handle(); }));
        EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(HostOf(list), HostOf(MainForm)); }))
            << "the list is above the main window again";
    }
}

// The Welcome window is up: a click on the main window and Ctrl+O open nothing behind it; Escape closes
// it.
TEST_F(AppModalSdlTest, TheWelcomeWindowHoldsTheProgramAndEscapeClosesIt) {
    if (!Running) return;
    CloseWelcomeWindow = false;
    bool shown = false;
    Then([&] {
        TCustomForm* welcome = ActiveForm();
        ASSERT_NE(welcome, nullptr);
        ASSERT_EQ(welcome->Name(), "WelcomeStartForm");
        shown = true;
        if (!real_window::AwaitWindowManager([&] { return HostOf(welcome); }, Tick())) {
            welcome->SetModalResult(mrCancel);
            return;
        }
        ExpectHoldsTheProgram(welcome, MainForm, "shown");
        RECT r{};
        GetWindowRect(MainForm->Handle(), &r);
        RECT w{};
        GetWindowRect(welcome->Handle(), &w);
        ClickAtScreen(POINT{(r.left + w.left) / 2, (w.top + w.bottom) / 2});
        Key("ctrl+o");
        Picture("welcome-after-a-click-on-the-main-window-and-ctrl-o");
        EXPECT_EQ(ActiveForm(), welcome) << "a window came up behind the Welcome window";
        ExpectHoldsTheProgram(welcome, MainForm, "after a click on the main window and Ctrl+O");
        Key("Escape");
        EXPECT_TRUE(Until([&] { return welcome->ModalResult() != mrNone; })) << "Escape did not close it";
    });
    StartApp();
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormNamed("WelcomeStartForm"), nullptr);
}

// Another program has the focus: the first click on a ribbon tab switches the tab, and the first click
// on the Welcome window's Close closes it.
TEST_F(AppModalSdlTest, TheFirstClickOnAWindowThatWasNotFocusedActs) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone());
    RECT m{};
    GetWindowRect(MainForm->Handle(), &m);
    // Beside the main window, as far as the screen allows, and over none of its tabs.
    const RECT other{m.left + 40, m.bottom - 140, m.left + 240, m.bottom - 40};
    auto focusTheOtherProgram = [&] {
        const unsigned long id = x_probe::OtherClientWindow(other);
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(
            Until([&] { return x_probe::Run("xdotool windowactivate --sync " + std::to_string(id)); }));
        EXPECT_TRUE(Until([&] { return XActive() == id; })) << "the other program never had the focus";
    };
    ASSERT_NO_FATAL_FAILURE(focusTheOtherProgram());
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    const std::string target = ribbon->ActiveTab() == Bars().Tab("File") ? "Edit" : "File";
    ClickAtScreen(TabPoint(target));
    EXPECT_TRUE(Until([&] { return ribbon->ActiveTab() == Bars().Tab(target); }))
        << "the first click on the tab did not switch it";
    EXPECT_TRUE(Until([&] { return XActive() == XWindow(MainForm); }));

    // The Welcome window, with the focus in the other program: its Close closes it on the first click.
    bool closed = false;
    CloseWelcomeWindow = false;
    Then([&] {
        TCustomForm* welcome = ActiveForm();
        ASSERT_NE(welcome, nullptr);
        ASSERT_EQ(welcome->Name(), "WelcomeStartForm");
        ASSERT_TRUE(Until([&] { return XActive() == XWindow(welcome); }));
        focusTheOtherProgram();
        auto* close = dynamic_cast<TControl*>(welcome->FindComponent("ButtonClose"));
        ASSERT_NE(close, nullptr);
        ClickAtScreen(close->ClientToScreen(POINT{close->Width() / 2, close->Height() / 2}));
        closed = Until([&] { return welcome->ModalResult() != mrNone; });
        if (!closed) Key("Escape");
    });
    Command(MainForm->ActionWelcomeWindow);
    EXPECT_TRUE(closed) << "the first click on Close did not close the Welcome window";
}

} // namespace app_test
