// The welcome window as the user meets it after start or through its command: each of its choices
// leads to its command, the recent files, their "Clear", the tutorials, the start-up check box and the
// links' look under the mouse.
#include "AppTestSupport.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Picture.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/help/HelpViewer.h"
#include "source/mainform/MainForm.h"
#include "source/welcome/LinkLabel.h"
#include "source/welcome/WelcomeStartForm.h"
#include "tests/support/LiveScreenDensity.h"
#include "tests/support/ScreenDensityScope.h"

#include <algorithm>
#include <filesystem>

namespace app_test {

class AppWelcomeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The program's own banner, as the build draws it beside the program.
        const std::filesystem::path art =
            std::filesystem::path(OLVA_TEST_OUT_DIR).parent_path() / "source" / "welcome.png";
        ASSERT_TRUE(std::filesystem::exists(art)) << art;
        std::filesystem::copy_file(art, ProgramFolder + "welcome.png");
        // And the banners drawn for the denser screens beside it.
        for (int dpi : picture_density::Drawn)
            if (dpi != picture_density::DesignDpi)
                std::filesystem::copy_file(art.parent_path() / picture_density::NameAt("welcome.png", dpi),
                                           ProgramFolder + picture_density::NameAt("welcome.png", dpi));
        std::filesystem::create_directories(DataFolder);
    }

    TWelcomeStartForm* Welcome() const { return dynamic_cast<TWelcomeStartForm*>(ActiveForm()); }

    // A step that clicks a control of the welcome window chosen when it runs.
    void ThenClick(std::function<TControl*(TWelcomeStartForm&)> Control) {
        Then([this, Control] {
            ASSERT_NE(Welcome(), nullptr) << "no welcome window";
            ClickOn(Control(*Welcome()));
        });
    }

    void WriteRecentFiles(const std::vector<std::string>& Paths) {
        WriteRecentFilesFile(DataFolder + RecentFilesFileName, Paths);
    }
};

TEST_F(AppWelcomeTest, AfterStartItGreetsWithThePictureAndTheRecentFilesAndCloseChoosesNothing) {
    const std::string a = Documents + "first.wav", b = Documents + "second.mp3";
    WriteRecentFiles({a, b});
    CloseWelcomeWindow = false;
    Then([this, a, b] {
        TWelcomeStartForm* welcome = Welcome();
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->Caption(), "Welcome to OLVA Audio Editor!");
        EXPECT_EQ(welcome->ImageMain->Picture()->Width(), 600);
        EXPECT_TRUE(welcome->lab1->Visible());
        EXPECT_EQ(welcome->lab1->Caption(), "first.wav");
        EXPECT_EQ(welcome->lab1->Hint(), a);
        EXPECT_EQ(welcome->lab2->Caption(), "second.mp3");
        EXPECT_EQ(welcome->lab2->Hint(), b);
        EXPECT_FALSE(welcome->lab3->Visible());
        EXPECT_TRUE(welcome->labClear->Visible());
        EXPECT_TRUE(welcome->CheckBoxShowAtStart->Checked());
        // Centred on the main window.
        EXPECT_EQ(welcome->Left(), MainForm->Left() + (MainForm->Width() - welcome->Width()) / 2);
        EXPECT_EQ(welcome->Top(), MainForm->Top() + (MainForm->Height() - welcome->Height()) / 2);
    });
    ThenPicture("welcome-window");
    ThenClick([](TWelcomeStartForm& w) { return w.ButtonClose; });
    StartApp();
    EXPECT_TRUE(Steps.empty());
    EXPECT_FALSE(MainForm->DocumentOpen);
    EXPECT_TRUE(GlobalVars().ShowStartDialog);
}

TEST_F(AppWelcomeTest, EachChoiceRunsItsCommand) {
    StartApp();
    CloseWelcomeWindow = false;
    struct TChoice {
        const char* Link;
        TAction* TMainForm::*Command;
    };
    const TChoice choices[] = {
        {"LabelNewFile", &TMainForm::ActionNewFile},
        {"LabelNewRecording", &TMainForm::ActionRecord},
        {"LabelMore", &TMainForm::ActionOpenFile},
        {"LabelLoadFromCD", &TMainForm::ActionLoadCD},
        {"LabelTextToSpeech", &TMainForm::ActionTextToSpeech},
    };
    std::vector<std::string> ran;
    for (const TChoice& choice : choices)
        (MainForm->*choice.Command)
            ->SetOnExecute(TNotifyEvent(
                [&ran, action = MainForm->*choice.Command](TObject*) { ran.push_back(action->Name()); },
                nullptr));
    for (const TChoice& choice : choices) {
        ran.clear();
        ThenClick([&choice](TWelcomeStartForm& w) {
            return dynamic_cast<TControl*>(w.FindComponent(choice.Link));
        });
        Command(MainForm->ActionWelcomeWindow);
        EXPECT_EQ(ran, std::vector<std::string>{(MainForm->*choice.Command)->Name()}) << choice.Link;
        EXPECT_EQ(ActiveForm(), MainForm) << choice.Link;
    }
}

TEST_F(AppWelcomeTest, ARecentFileOpensAndAMissingOneIsSaidAndLeavesBothRecentLists) {
    const std::string here = Documents + "here.wav", gone = Documents + "gone.wav";
    WriteSound(here, TestPiece(8000, 1, 0.2), 8000, 1, 1);
    WriteSound(gone, TestPiece(8000, 1, 0.2), 8000, 1, 1);
    WriteRecentFiles({gone, here});
    StartApp();
    ASSERT_EQ(MainForm->Bars().MRUFiles().Items(), (std::vector<std::string>{gone, here}));
    std::filesystem::remove(gone);
    CloseWelcomeWindow = false;
    ThenClick([](TWelcomeStartForm& w) { return w.lab2; });
    Command(MainForm->ActionWelcomeWindow);
    EXPECT_EQ(MainForm->FileName, here);

    // The window lists the recent files as this session left them: the file just opened first.
    Then([this, here, gone] {
        ASSERT_NE(Welcome(), nullptr);
        EXPECT_EQ(Welcome()->lab1->Hint(), here);
        EXPECT_EQ(Welcome()->lab2->Hint(), gone);
        EXPECT_FALSE(Welcome()->lab3->Visible());
    });
    ThenClick([](TWelcomeStartForm& w) { return w.lab2; });
    ThenReadBox();
    ThenKey(VK_RETURN);
    Command(MainForm->ActionWelcomeWindow);
    EXPECT_EQ(BoxTexts, std::vector<std::string>{"\"" + gone + "\" was not found."});
    EXPECT_EQ(MainForm->FileName, here);
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(), std::vector<std::string>{here});
    EXPECT_EQ(MainForm->Bars().Ribbon().GetExtraPaneItems().IndexOfText(gone), -1);
    // The welcome window does not come back by itself.
    EXPECT_EQ(ActiveForm(), MainForm);
}

// The recent files are the session's: a file opened a moment ago is listed, as the application menu
// lists it. The window lays itself out to what it lists: "More..." follows the last file, the tutorials
// follow it, the foot follows them, and the window ends there; no empty band is left.
TEST_F(AppWelcomeTest, TheSessionsRecentFilesAreListedAndTheWindowFitsThem) {
    StartApp();
    std::vector<std::string> opened;
    int heightWithout = 0;
    CloseWelcomeWindow = false;
    for (int count = 0; count <= 4; ++count) {
        Then([this, count, &opened, &heightWithout] {
            TWelcomeStartForm* w = Welcome();
            ASSERT_NE(w, nullptr);
            const int shown = std::min(count, 3);
            TLinkLabel* const labels[] = {w->lab1, w->lab2, w->lab3};
            int bottom = w->LabelRecentFiles->Top() + w->LabelRecentFiles->Height();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(labels[i]->Visible(), i < shown) << count << " files, label " << i;
                if (i >= shown) continue;
                // Newest first: the last file opened on top.
                EXPECT_EQ(labels[i]->Hint(), opened[opened.size() - 1 - std::size_t(i)]) << count;
                EXPECT_GE(labels[i]->Top(), bottom) << count << " files, label " << i;
                EXPECT_LE(labels[i]->Top() - bottom, 8) << count << " files, label " << i;
                bottom = labels[i]->Top() + labels[i]->Height();
            }
            EXPECT_EQ(w->labClear->Visible(), shown > 0);
            EXPECT_EQ(w->labClear->Top(), w->LabelMore->Top());
            EXPECT_GE(w->LabelMore->Top(), bottom);
            EXPECT_LE(w->LabelMore->Top() - bottom, 10) << count << " files: a band above More...";
            bottom = w->LabelMore->Top() + w->LabelMore->Height();
            EXPECT_GT(w->LabelTutorial->Top(), bottom);
            EXPECT_LE(w->LabelTutorial->Top() - bottom, 24) << count << " files";
            for (TLinkLabel* tutorial : w->LabelTutorials) {
                EXPECT_GE(tutorial->Top(), w->LabelTutorial->Top() + w->LabelTutorial->Height());
                bottom = tutorial->Top() + tutorial->Height();
            }
            // The foot below the lower column, the window ending below the foot.
            EXPECT_GE(w->ButtonClose->Top(), bottom + 8);
            EXPECT_LE(w->ButtonClose->Top(), bottom + 30);
            EXPECT_EQ(w->CheckBoxShowAtStart->Top() + w->CheckBoxShowAtStart->Height() / 2,
                      w->ButtonClose->Top() + w->ButtonClose->Height() / 2);
            EXPECT_GE(w->ClientHeight() - (w->ButtonClose->Top() + w->ButtonClose->Height()), 8);
            EXPECT_LE(w->ClientHeight() - (w->ButtonClose->Top() + w->ButtonClose->Height()), 16);
            if (count == 0) heightWithout = w->ClientHeight();
            if (count >= 3) {
                EXPECT_EQ(w->ClientHeight(), heightWithout + 3 * 20 + 4);
            }
            if (count == 1) {
                EXPECT_TRUE(olva::win::SaveWindowPng(w->Handle(), PicturePath("welcome-one-file")));
            }
        });
        ThenKey(VK_ESCAPE);
        Command(MainForm->ActionWelcomeWindow);
        const std::string file = Documents + "take" + std::to_string(count + 1) + ".wav";
        WriteSound(file, TestPiece(8000, 1, 0.2), 8000, 1, 1);
        Drop({file});
        opened.push_back(file);
        EXPECT_EQ(MainForm->Bars().Ribbon().GetExtraPaneItems().IndexOfText(file), 0);
    }
    EXPECT_TRUE(Unanswered.empty());
}

// The foot stands on the dark page in the page's look: a dark Close button with a light caption and a
// check box whose mark reads on the page.
TEST_F(AppWelcomeTest, TheFootIsDrawnOnTheDarkPage) {
    StartApp();
    CloseWelcomeWindow = false;
    Then([this] {
        TWelcomeStartForm* w = Welcome();
        ASSERT_NE(w, nullptr);
        w->Update();
        const std::shared_ptr<TSurface> image = olva::win::WindowImage(w->Handle());
        RECT frame{};
        GetWindowRect(w->Handle(), &frame);
        auto at = [&](TControl* Control, int X, int Y) {
            const POINT p = Control->ClientToScreen(POINT{X, Y});
            return PixelToColorRef(image->Pixel(p.x - frame.left, p.y - frame.top));
        };
        const COLORREF page = ColorToRGB(TWelcomeStartForm::BackgroundColor);
        const COLORREF face = at(w->ButtonClose, 4, w->ButtonClose->Height() - 4);
        EXPECT_LT(flat_look::ContrastRatio(face, page), 1.5) << "the button's face is of the page";
        // Its caption is light on it.
        double strongest = 1;
        for (int y = 4; y < w->ButtonClose->Height() - 4; ++y)
            for (int x = 4; x < w->ButtonClose->Width() - 4; ++x)
                strongest = std::max(strongest, flat_look::ContrastRatio(at(w->ButtonClose, x, y), face));
        EXPECT_GE(strongest, 7.0);
        // The check box's square (checked), away from its tick, stands out from the page.
        const COLORREF mark = at(w->CheckBoxShowAtStart, 10, w->CheckBoxShowAtStart->Height() / 2 + 3);
        EXPECT_GE(flat_look::ContrastRatio(mark, page), 3.0);
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
}

TEST_F(AppWelcomeTest, ClearEmptiesTheRecentFilesAndTheWindowStaysOpen) {
    WriteRecentFiles({Documents + "a.wav", Documents + "b.wav", Documents + "c.wav", Documents + "d.wav"});
    StartApp();
    CloseWelcomeWindow = false;
    Then([this] {
        EXPECT_TRUE(Welcome()->lab3->Visible());
        EXPECT_EQ(Welcome()->lab3->Caption(), "c.wav");
    });
    ThenClick([](TWelcomeStartForm& w) { return w.labClear; });
    Then([this] {
        TWelcomeStartForm* welcome = Welcome();
        ASSERT_NE(welcome, nullptr);
        for (TControl* hidden : {(TControl*)welcome->lab1, (TControl*)welcome->lab2, (TControl*)welcome->lab3,
                                 (TControl*)welcome->labClear})
            EXPECT_FALSE(hidden->Visible());
        EXPECT_TRUE(welcome->LabelMore->Visible());
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
    EXPECT_TRUE(ReadRecentFilesFile(DataFolder + RecentFilesFileName).empty());
    EXPECT_TRUE(std::filesystem::exists(DataFolder + RecentFilesFileName));
    EXPECT_TRUE(MainForm->Bars().MRUFiles().Items().empty());
    EXPECT_EQ(MainForm->Bars().Ribbon().GetExtraPaneItems().Count(), 0);
}

TEST_F(AppWelcomeTest, WithoutRecentFilesOnlyMoreIsOffered) {
    StartApp();
    CloseWelcomeWindow = false;
    Then([this] {
        TWelcomeStartForm* welcome = Welcome();
        EXPECT_FALSE(welcome->lab1->Visible());
        EXPECT_FALSE(welcome->labClear->Visible());
        EXPECT_TRUE(welcome->LabelMore->Visible());
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
}

TEST_F(AppWelcomeTest, UncheckingShowAtStartHoldsEvenWhenTheWindowIsClosed) {
    StartApp();
    CloseWelcomeWindow = false;
    // The link label beside the box toggles it, and the setting follows at once.
    ThenClick([](TWelcomeStartForm& w) { return w.LabelShowAtStart; });
    Then([this] {
        EXPECT_FALSE(Welcome()->CheckBoxShowAtStart->Checked());
        EXPECT_FALSE(GlobalVars().ShowStartDialog);
    });
    ThenClick([](TWelcomeStartForm& w) { return w.ButtonClose; });
    Command(MainForm->ActionWelcomeWindow);
    EXPECT_FALSE(GlobalVars().ShowStartDialog);
    // Kept with the settings at exit, so the next start shows no welcome window.
    CloseMainWindow();
    MainForm = nullptr;
    TGlobalVars stored;
    stored.ShowStartDialog = true;
    ASSERT_TRUE(LoadSettings(stored, DataFolder + SettingsFileName));
    EXPECT_FALSE(stored.ShowStartDialog);
}

TEST_F(AppWelcomeTest, ATutorialOpensItsPageAndTheWindowStays) {
    StartApp();
    CloseWelcomeWindow = false;
    std::vector<std::string> addresses;
    THelpViewerOverride viewer([&](HWND, const std::string& Address, UINT, DWORD_PTR) {
        addresses.push_back(Address);
        return 1;
    });
    for (int i = 0; i < 4; ++i)
        ThenClick([i](TWelcomeStartForm& w) { return w.LabelTutorials[std::size_t(i)]; });
    Then([this] { EXPECT_NE(Welcome(), nullptr); });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
    ASSERT_EQ(addresses.size(), 4u);
    const char* pages[] = {"recordquicktour", "importingaudiotracksfromcd", "basicaudioediting",
                           "connectingyourstereoequipment"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(addresses[std::size_t(i)].ends_with(std::string(".chm::/") + pages[i] + ".htm"))
            << addresses[std::size_t(i)];
}

TEST_F(AppWelcomeTest, ALinkIsUnderlinedAndLightBlueWhileTheMouseIsOverIt) {
    StartApp();
    CloseWelcomeWindow = false;
    Then([this] {
        EXPECT_EQ(Welcome()->LabelNewFile->Cursor(), crHandPoint);
        EXPECT_EQ(Welcome()->LabelNewFile->Font()->Color(), TLinkLabel::NormalColor);
        MoveTo(Welcome()->LabelNewFile);
    });
    Then([this] {
        EXPECT_TRUE(Welcome()->LabelNewFile->Font()->Style().Contains(fsUnderline));
        EXPECT_EQ(Welcome()->LabelNewFile->Font()->Color(), RGB(154, 215, 243));
    });
    ThenPicture("welcome-window-link-under-mouse");
    Then([this] { MoveTo(Welcome()->LabelTutorial); });
    Then([this] {
        EXPECT_FALSE(Welcome()->LabelNewFile->Font()->Style().Contains(fsUnderline));
        EXPECT_EQ(Welcome()->LabelNewFile->Font()->Color(), RGB(255, 255, 255));
        // Still bold: only the underline comes and goes.
        EXPECT_TRUE(Welcome()->LabelNewFile->Font()->Style().Contains(fsBold));
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
}

// On a denser screen the banner is the one drawn for its density (1200 x 200 at 200 %); between two drawn
// densities the next denser one, fitted to the banner; never the 96-dpi one made larger; an open window
// follows a change of the density.
TEST_F(AppWelcomeTest, TheBannerIsTheOneDrawnForTheScreensDensity) {
    struct TCase {
        int Dpi, PictureWidth;
        bool Fitted;
    };
    StartApp();
    for (const TCase& c : {TCase{96, 600, false}, TCase{110, 750, true}, TCase{192, 1200, false}}) {
        SCOPED_TRACE(c.Dpi);
        TScreenDensityScope density(c.Dpi);
        TWelcomeStartForm* welcome =
            TCustomForm::New<TWelcomeStartForm>(nullptr, std::vector<std::string>{}, std::function<void()>{});
        EXPECT_EQ(welcome->ImageMain->Picture()->Width(), c.PictureWidth);
        EXPECT_EQ(welcome->ImageMain->Picture()->Height(), c.PictureWidth / 6);
        EXPECT_EQ(welcome->ImageMain->Stretch(), c.Fitted);
        delete welcome;
    }
    // A window open while the density changes takes the banner drawn for the new one, and back.
    TWelcomeStartForm* welcome =
        TCustomForm::New<TWelcomeStartForm>(nullptr, std::vector<std::string>{}, std::function<void()>{});
    {
        TLiveScreenDensity density(192);
        EXPECT_EQ(welcome->ImageMain->Picture()->Width(), 1200);
        EXPECT_FALSE(welcome->ImageMain->Stretch());
    }
    EXPECT_EQ(welcome->ImageMain->Picture()->Width(), 600);
    delete welcome;
}

TEST_F(AppWelcomeTest, AMissingOrBrokenPictureLeavesTheBannerEmpty) {
    // No banner at all, for any density.
    for (int dpi : picture_density::Drawn)
        std::filesystem::remove(ProgramFolder + picture_density::NameAt("welcome.png", dpi));
    StartApp();
    CloseWelcomeWindow = false;
    Then([this] { EXPECT_EQ(Welcome()->ImageMain->Picture()->Width(), 0); });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
    Root->Write("program/welcome.png", "not a picture");
    Then([this] { EXPECT_EQ(Welcome()->ImageMain->Picture()->Width(), 0); });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionWelcomeWindow);
}

TEST_F(AppWelcomeTest, AStartWithAFileShowsNoWelcome) {
    const std::string wav = Documents + "start.wav";
    WriteSound(wav, TestPiece(8000, 1, 0.2), 8000, 1, 1);
    CloseWelcomeWindow = false;
    StartApp({wav});
    EXPECT_EQ(MainForm->FileName, wav);
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
