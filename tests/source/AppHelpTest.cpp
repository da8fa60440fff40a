// The main window's help and web commands, the Help tab's and Tools tab's buttons without an action, and
// the About box. Nothing is started for real: the starts and help requests are recorded.
#include "AppTestSupport.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Picture.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/ShellOpen.h"
#include "source/help/AboutForm.h"
#include "source/help/CompanionPrograms.h"
#include "source/help/HelpViewer.h"
#include "source/mainform/MainForm.h"

#include <cstdlib>
#include <filesystem>

namespace app_test {

// Runs the help, web, companion-program and About commands with recorders in place of real starts.
// Two override members append every program start to Starts and every help address to
// HelpAddresses, so a test issues commands and then compares the two lists, which keep the order
// of the calls. The About box is handled by steps queued with Then, ThenKey and ThenPicture; they
// have to be queued before the command that opens the box, because they run while it is up.
class AppHelpTest : public AppTest {
protected:
    struct TStart {
        std::string Program;
        std::vector<std::string> Arguments;
        friend bool operator==(const TStart&, const TStart&) = default;
        // Prints a start like a command line, so a failed comparison of two lists can be read:
        // {"xdg-open", {"a"}} prints as "xdg-open a".
        friend std::ostream& operator<<(std::ostream& out, const TStart& s) {
            out << s.Program;
            for (const std::string& a : s.Arguments)
                out << " " << a;
            return out;
        }
    };
    // A web page is expected as one start of xdg-open with the address as its sole argument, so
    // the tests need to name just the address.
    TStart Opened(const std::string& Address) const { return {"xdg-open", {Address}}; }

    // The lists are declared before the overrides whose lambdas write to them; members are
    // destroyed in reverse order, so the lists outlive the overrides.
    std::vector<TStart> Starts;
    std::vector<std::string> HelpAddresses;
    TProgramStartOverride Recorder{
        [this](const std::string& Program, const std::vector<std::string>& Arguments) {
            Starts.push_back({Program, Arguments});
        }};
    // Command and Data are checked here, for every request a test causes; a mismatch fails the
    // test but the address is still recorded.
    THelpViewerOverride Viewer{[this](HWND, const std::string& Address, UINT Command, DWORD_PTR Data) {
        EXPECT_EQ(Command, 0u);
        EXPECT_EQ(Data, 0u);
        HelpAddresses.push_back(Address);
        return 1;
    }};
};

TEST_F(AppHelpTest, TheHelpAndWebCommandsShowTheManualAndTheProgramsPages) {
    StartApp();
    const TGlobalVars& vars = GlobalVars();
    Command(MainForm->ActionHelp);
    Key(VK_F1);
    // Has to stop the test on a wrong count, since the loop below would pass over an empty list
    // without checking anything.
    ASSERT_EQ(HelpAddresses.size(), 2u);
    for (const std::string& address : HelpAddresses)
        EXPECT_TRUE(address.ends_with("olva_app_tests.chm::/welcometoapp.htm")) << address;
    Command(MainForm->ActionProductPage);
    Command(MainForm->ActionTechnicalSupport);
    Command(MainForm->ActionCompanyHomepage);
    BarCommand("Upgrade to Latest Version");
    // Comparing the whole list checks order and count too, and shows that the two help requests
    // above started no program.
    EXPECT_EQ(Starts, (std::vector<TStart>{Opened(vars.ProductWebPage), Opened(vars.SupportWebPage),
                                           Opened(vars.CompanyWebPage), Opened(vars.UpgradeWebPage)}));
}

TEST_F(AppHelpTest, TheHelpTabsNumberedButtonsOpenTheSourcePageAndFiveManualPages) {
    StartApp();
    for (const char* button :
         {"1. How to change audio source", "2. Record Quick Tour", "3. Importing Audio Tracks from CDs",
          "4. Basic Audio Editing", "5. Connecting Your Stereo Equipment", "6. Bookmarks and Regions"})
        BarCommand(button);
    EXPECT_EQ(Starts, std::vector<TStart>{Opened(GlobalVars().SupportWebPage + "recording-source/")});
    // In the order of buttons 2 to 6, because page i is compared with the i-th recorded address
    // below.
    const char* pages[] = {"recordquicktour", "importingaudiotracksfromcd", "basicaudioediting",
                           "connectingyourstereoequipment", "bookmarksandregions"};
    ASSERT_EQ(HelpAddresses.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(HelpAddresses[i].ends_with(std::string(".chm::/") + pages[i] + ".htm"))
            << HelpAddresses[i];
}

TEST_F(AppHelpTest, ACompanionProgramStartsFromTheProgramsFolderOrItsPageOpensWhenItIsMissing) {
    StartApp();
    const std::vector<TCompanionProgram>& programs = CompanionPrograms();
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_STREQ(programs[0].Caption, "Audio Converter");
    EXPECT_STREQ(programs[1].Caption, "CD Burner");
    BarCommand("Audio Converter");
    // The file appears after the program has started, so the folder has to be looked at when the
    // button is pressed. Its content does not matter, as the start is recorded and not run.
    const std::string installed = Root->Write(std::string("program/") + programs[1].FileName, "#!/bin/sh\n");
    BarCommand("CD Burner");
    // The missing program gives its web page; the present one gives its own path without
    // arguments.
    EXPECT_EQ(Starts, (std::vector<TStart>{Opened(GlobalVars().CompanyWebPage + programs[0].Page),
                                           TStart{installed, {}}}));
}

// Measures the gap between the button's bottom edge and the foot of the page. With a page 200 high
// and a button at 160 that is 25 high, the gap is 15 and passes; under 4 the button crowds the
// edge, over 20 the page is too tall.
void ButtonBottomFits(TFormAbout& About) {
    const int room =
        About.TabSheetUpdate->ClientHeight() - (About.ButtonUpdates->Top() + About.ButtonUpdates->Height());
    EXPECT_GE(room, 4);
    EXPECT_LE(room, 20);
}

TEST_F(AppHelpTest, TheAboutBoxShowsTheVersionAndItsUpdatesButtonTheUpgradePage) {
    StartApp();
    Then([this] {
        // The cast gives null when another form is in front; the assertion then ends this step
        // before the pointer is used.
        auto* about = dynamic_cast<TFormAbout*>(ActiveForm());
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->Caption(), "About ");
        EXPECT_EQ(about->LabelTitle->Caption(), "OLVA Audio Editor version: 2.5");
        EXPECT_EQ(about->LabelProductVersion->Caption(), "OLVA Audio Editor 2.5");
        EXPECT_EQ(about->PageControl->ActivePage(), about->TabSheetAbout);
        EXPECT_EQ(about->Left(), MainForm->Left() + (MainForm->Width() - about->Width()) / 2);
        // The picture on the "About" page with the title line under it, the two centred on the page as
        // one block: no wide empty band around them, and the box no wider than the pages need.
        EXPECT_EQ(about->ImageLogo->Parent(), about->TabSheetAbout);
        const TControl* logo = about->ImageLogo;
        const TControl* title = about->LabelTitle;
        const int page = about->TabSheetAbout->ClientWidth(),
                  pageHeight = about->TabSheetAbout->ClientHeight();
        EXPECT_GT(title->Top(), logo->Top() + logo->Height());
        // Halving whole pixels can shift a centre by one, hence the tolerance: a picture 48 wide
        // at 126 has its centre at 150, as has a page 301 wide.
        EXPECT_LE(std::abs((logo->Left() + logo->Width() / 2) - page / 2), 1);
        EXPECT_LE(std::abs((title->Left() + title->Width() / 2) - page / 2), 1);
        const int above = logo->Top(), below = pageHeight - (title->Top() + title->Height());
        EXPECT_LE(std::abs(above - below), 1);
        EXPECT_LE(above, pageHeight / 3) << "the empty band above and below the block is bounded";
        EXPECT_LE(page - title->Width(), page / 2) << "the title spans half the page or more";
        EXPECT_LE(about->PageControl->Left(), 10) << "no empty column beside the pages";
        // The pages are as tall as the "Update" page needs: its last control ends near their foot.
        ButtonBottomFits(*about);
    });
    ThenPicture("about-box");
    // The updates button sits on the second page, so the page has to be turned before the click
    // step, and after the picture of the first page.
    Then([this] { dynamic_cast<TFormAbout*>(ActiveForm())->PageControl->SetActivePageIndex(1); });
    ThenPicture("about-box-update");
    Then([this] { ClickOn(dynamic_cast<TFormAbout*>(ActiveForm())->ButtonUpdates); });
    Then([this] { EXPECT_EQ(Starts, std::vector<TStart>{Opened(GlobalVars().UpgradeWebPage)}); });
    ThenKey(VK_ESCAPE); // "&OK" closes the box from the keyboard too
    Command(MainForm->ActionAbout);
    EXPECT_EQ(ActiveForm(), MainForm);
}

TEST_F(AppHelpTest, WithoutTheVersionFileTheAboutBoxShowsAnEmptyVersion) {
    // Removed before the start, so the program does not find the file at any time in its run.
    std::filesystem::remove(ProgramFolder + VersionFileName);
    StartApp();
    Then([this] {
        EXPECT_EQ(dynamic_cast<TFormAbout*>(ActiveForm())->LabelTitle->Caption(),
                  "OLVA Audio Editor version: ");
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionAbout);
}

// The picture on the "About" page is as large on the screen at every density: 48 pixels at 96 dpi, drawn
// anew at the box's density (not stretched), with the title under it, as the box opens at the density
// and as the density changes while it is up.
TEST_F(AppHelpTest, TheAboutPictureGrowsWithTheDensity) {
    // The destructor puts the density back however the test ends, a failed assertion included, so
    // later tests in the process do not begin at another density.
    struct TDesktopDensityBack {
        ~TDesktopDensityBack() { olva::win::SetScreenDensity(96); }
    } back;
    StartApp();
    const auto expectPictureAt = [this](int Dpi) {
        auto* about = dynamic_cast<TFormAbout*>(ActiveForm());
        ASSERT_NE(about, nullptr);
        const int side = MulDiv(48, Dpi, 96);
        EXPECT_EQ(about->ImageLogo->Width(), side);
        EXPECT_EQ(about->ImageLogo->Height(), side);
        // The bitmap is measured as well as the control: a 48-pixel bitmap stretched to the right
        // size would pass the two checks above and fail here. At 144 dpi both have to be 72.
        EXPECT_EQ(about->ImageLogo->Picture()->Bitmap()->Width(), side);
        EXPECT_EQ(about->ImageLogo->Picture()->Bitmap()->Height(), side);
        EXPECT_GT(about->LabelTitle->Top(), about->ImageLogo->Top() + side);
    };
    for (const int dpi : {96, 192, 288}) {
        SCOPED_TRACE(dpi);
        olva::win::SetScreenDensity(dpi);
        Then([&] { expectPictureAt(dpi); });
        ThenKey(VK_ESCAPE);
        MainForm->ActionAbout->Execute();
    }
    // The box opens at 288 dpi, left from the loop's last round, and goes to 144 while it is up;
    // Pump lets the change arrive before the sizes are read.
    Then([&] {
        olva::win::SetScreenDensity(144);
        Pump();
        expectPictureAt(144);
    });
    ThenKey(VK_ESCAPE);
    MainForm->ActionAbout->Execute();
}

} // namespace app_test
