// The program's start: the main window in its start-up order (placement, caption, settings, recent
// lists, shortcut and favourites files), the splash picture and its fade, damaged files at start.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/IniFileAccess.h"
#include "source/ProgramEnvironment.h"
#include "source/ProgramStart.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/ShortcutFile.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "source/splash/SplashForm.h"
#include "source/splash/SplashPicture.h"
#include "tests/support/FileSizeLimit.h"
#include "ui/bars/BarItem.h"

#include "ui/ribbon/ribbon/Ribbon.h"
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace app_test {

TEST(SplashPictureTest, FadeTakesEightyFiveStepsEndingExactlyAtFullStrength) {
    const std::vector<int> steps = FadeSteps();
    ASSERT_EQ(steps.size(), 85u);
    EXPECT_EQ((std::vector<int>(steps.begin(), steps.begin() + 6)),
              (std::vector<int>{8, 16, 24, 32, 39, 46}));
    EXPECT_EQ((std::vector<int>(steps.end() - 3, steps.end())), (std::vector<int>{253, 254, 255}));
}

TEST(SplashPictureTest, PremultiplicationScalesColoursByAlphaAndKeepsAlpha) {
    auto table = std::make_unique<TPremultiplyTable>();
    FillPremultiplyTable(*table);
    struct TCase {
        std::array<std::uint8_t, 4> In, Out; // B, G, R, A
    };
    const TCase cases[] = {
        {{255, 128, 7, 0}, {0, 0, 0, 0}},         // fully clear becomes black
        {{255, 128, 7, 255}, {255, 128, 7, 255}}, // opaque keeps its colour
        {{255, 100, 0, 128}, {128, 50, 0, 128}},  // (a * c) div 255
        {{1, 254, 200, 254}, {0, 253, 199, 254}},
    };
    for (const TCase& c : cases) {
        std::array<std::uint8_t, 4> pixel = c.In;
        PremultiplyRow(pixel.data(), 1, *table);
        EXPECT_EQ(pixel, c.Out);
    }
    for (int a = 0; a < 256; a += 17)
        for (int v = 0; v < 256; v += 13)
            EXPECT_EQ((*table)[a][v], (*table)[v][a]);
}

TEST_F(AppTest, FirstStartPlacesTheWindowWritesItsFilesAndShowsTheVersionInTheCaption) {
    StartApp();
    // 900 x 560 centred on the 1920 x 1080 screen's work area, which its 40-pixel task bar ends at 1040.
    EXPECT_EQ(MainForm->Left(), (1920 - 900) / 2);
    EXPECT_EQ(MainForm->Top(), (1040 - 560) / 2);
    EXPECT_EQ(MainForm->Width(), 900);
    EXPECT_EQ(MainForm->Height(), 560);
    EXPECT_EQ(MainForm->Caption(), "OLVA Audio Editor 2.5");
    EXPECT_EQ(Application()->Title(), "OLVA Audio Editor");
    EXPECT_EQ(GlobalVars().DataFolder, DataFolder);
    for (const char* file : {"system201201.dat", "Favorite201201.dat", "Shortcut201201.dat"})
        EXPECT_TRUE(FileExists(DataFolder + file)) << file;
    EXPECT_FALSE(MainForm->DocumentOpen);
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 11);
    // The undo history and large documents go to the user's cache folder, made for the user alone: not
    // into the configuration, which is backed up and synced.
    const std::string cache = Root->Path() + "home/.cache/OLVA/";
    EXPECT_EQ(MainForm->AudioEditor->TempDirectory(), cache);
    struct stat info {};
    ASSERT_EQ(::stat(cache.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(MainForm->AudioEditor->TypeBorder(), 4);
    EXPECT_TRUE(MainForm->ActionWorkplaceBlackWhite->Checked());
    EXPECT_TRUE(MainForm->PanelEffects->Visible());
    EXPECT_FALSE(MainForm->PanelFavorites->Visible());
    // The default width, widened as far as the effects' group captions need to read whole.
    EXPECT_GE(MainForm->PanelCommandBar->Width(), 210);
    EXPECT_LE(MainForm->PanelCommandBar->Width(), 240);
    EXPECT_EQ(MainForm->ActionOpenFile->ShortCut(), TextToShortCut("Ctrl+O"));

    CloseMainWindow();
    MainForm = nullptr;
    // The close keeps the placement (height stored 23 pixels larger), the recent list and the settings.
    EXPECT_EQ(ReadSettingInteger("FormPos", "height", 0, DataFolder + "system201201.dat"), 560 + 23);
    EXPECT_EQ(ReadSettingInteger("FormPos", "x", 0, DataFolder + "system201201.dat"), 510);
    EXPECT_TRUE(FileExists(DataFolder + RecentFilesFileName));
}

// The ribbon's paints, sent (a repaint done at once) or taken from the queue, while this lives.
class TRibbonPaints {
public:
    explicit TRibbonPaints(TWinControl* ARibbon) {
        Ribbon = ARibbon;
        Count = 0;
        FSent = SetWindowsHookEx(WH_CALLWNDPROC, &Sent, nullptr, GetCurrentThreadId());
        FTaken = SetWindowsHookEx(WH_GETMESSAGE, &Taken, nullptr, GetCurrentThreadId());
    }
    ~TRibbonPaints() {
        UnhookWindowsHookEx(FSent);
        UnhookWindowsHookEx(FTaken);
    }
    TRibbonPaints(const TRibbonPaints&) = delete;
    TRibbonPaints& operator=(const TRibbonPaints&) = delete;
    static inline TWinControl* Ribbon = nullptr;
    static inline int Count = 0;

private:
    static bool IsRibbon(HWND AWnd) { return Ribbon->HandleAllocated() && AWnd == Ribbon->Handle(); }
    static LRESULT Sent(int Code, WPARAM W, LPARAM L) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(L);
        if (Code >= 0 && sent->message == WM_PAINT && IsRibbon(sent->hwnd)) ++Count;
        return CallNextHookEx(nullptr, Code, W, L);
    }
    static LRESULT Taken(int Code, WPARAM W, LPARAM L) {
        const auto* taken = reinterpret_cast<const MSG*>(L);
        if (Code >= 0 && W == PM_REMOVE && taken->message == WM_PAINT && IsRibbon(taken->hwnd)) ++Count;
        return CallNextHookEx(nullptr, Code, W, L);
    }
    HHOOK FSent = nullptr;
    HHOOK FTaken = nullptr;
};

TEST_F(AppTest, TheMainWindowShowsItsCommandsSettledFromItsFirstPaintAndPaintsItsRibbonOnce) {
    SetProgramEnvironment({ProgramFolder, {}});
    MainForm = StartProgram();
    auto& bars = dynamic_cast<TRibbonWindowBars&>(MainForm->Bars());
    TRibbonPaints paints(bars.RibbonControl());
    MainForm->Show();
    // No document: nothing to undo, cut or play, from before the first paint on.
    for (TAction* action :
         {MainForm->ActionUndo, MainForm->ActionRedo, MainForm->ActionCut, MainForm->ActionPlay})
        EXPECT_FALSE(action->Enabled()) << action->Name();
    EXPECT_FALSE(bars.ItemsOf("Bar.Effect").front()->Enabled());
    EXPECT_TRUE(MainForm->ActionOpenFile->Enabled());
    Pump();
    EXPECT_EQ(TRibbonPaints::Count, 1);
    ASSERT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("first-paint")));
}

TEST_F(AppTest, StoredSettingsShapeTheWindowAndAMissingVersionFileLeavesTheTitle) {
    std::filesystem::remove(ProgramFolder + VersionFileName);
    std::filesystem::create_directories(DataFolder);
    Root->Write("config/OLVA/system201201.dat",
                "[SYSTEM]\r\nCommandBarWidth=260\r\nEffectPanelOnFront=0\r\nOP_UseDefFolder=0\r\n"
                "OP_WorkingFolder=/tmp/olva-work/\r\nBlackWhite=0\r\nShowCommandBar=0\r\nMemoryLimitMB=64\r\n"
                "HistoryLimitMB=512\r\n"
                "[FormPos]\r\nx=40\r\ny=30\r\nwidth=760\r\nheight=523\r\n");
    StartApp();
    EXPECT_EQ(MainForm->Caption(), "OLVA Audio Editor ");
    EXPECT_EQ(MainForm->Left(), 40);
    EXPECT_EQ(MainForm->Top(), 30);
    EXPECT_EQ(MainForm->Width(), 760);
    EXPECT_EQ(MainForm->Height(), 500);
    EXPECT_EQ(MainForm->PanelCommandBar->Width(), 260);
    EXPECT_FALSE(MainForm->PanelCommandBar->Visible());
    EXPECT_FALSE(MainForm->ActionWorkplaceBlackWhite->Checked());
    EXPECT_TRUE(MainForm->PanelFavorites->Visible());
    // The working folder is the default one until a document is opened or made.
    EXPECT_EQ(MainForm->AudioEditor->TempDirectory(), Root->Path() + "home/.cache/OLVA/");
    // Documents above the stored size in memory go to the working folder.
    EXPECT_EQ(MainForm->AudioEditor->MemoryLimit(), std::int64_t(64) << 20);
    // The undo history keeps within the stored size there.
    EXPECT_EQ(MainForm->AudioEditor->HistoryLimit(), std::int64_t(512) << 20);
}

TEST_F(AppTest, DamagedSettingsAndADamagedSplashPictureStillStartTheProgram) {
    Root->Write("program/splash.png", "\x89PNG\r\n\x1a\nthis is not a picture");
    std::filesystem::create_directories(DataFolder);
    Root->Write(
        "config/OLVA/system201201.dat",
        "\x01\x02 garbage \xff\xfe\r\n[SYSTEM\r\nCommandBarWidth=wide\r\n[SYSTEM]\r\nOP_DefSample=-5\r\n"
        "DefNewFileSampleRate=259\r\nShowStartDialog=2\r\nExportFormat=9\r\n[FormPos]\r\nwidth=99999\r\n");
    Root->Write("config/OLVA/MRUList201201.dat", std::string("\0\0\r\n", 4));
    StartApp();
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->Showing());
    // No splash window stayed behind.
    for (int i = 0; i < Screen()->FormCount(); ++i)
        EXPECT_EQ(dynamic_cast<TFormSplash*>(Screen()->Forms(i)), nullptr);
    const TGlobalVars& vars = GlobalVars();
    EXPECT_EQ(vars.CommandBarWidth, 210);    // not a number: the default
    EXPECT_EQ(vars.OP_DefSample, 44100);     // out of range: the default
    EXPECT_EQ(vars.DefNewFileSampleRate, 3); // the low byte of 259
    EXPECT_TRUE(vars.ShowStartDialog);       // any non-zero number is true
    EXPECT_EQ(vars.ExportFormat, 0);         // no such format: WAV
    EXPECT_EQ(MainForm->Width(), 1920);      // cut to the screen
    EXPECT_EQ(MainForm->Left(), 0);
}

// Settings that cannot be written: the program starts with what it could read, says so once, and
// leaves the files that were there as they were.
class AppUnwritableSettingsTest : public AppTest {
protected:
    void StartAndClose() {
        for (int i = 0; i < 3; ++i)
            Then([this] {
                Boxes.push_back(MessageBoxText(ActiveForm()));
                ActiveForm()->SetModalResult(mrOk);
            });
        StartApp();
        ASSERT_NE(MainForm, nullptr);
        EXPECT_TRUE(MainForm->Showing());
        CloseMainWindow();
        MainForm = nullptr;
        Steps.clear(); // the answers not needed
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find("Unable to write to " + DataFolder), std::string::npos) << Boxes[0];
        EXPECT_NE(Boxes[0].find("Your settings cannot be saved"), std::string::npos) << Boxes[0];
    }
    std::vector<std::string> Boxes;
};

TEST_F(AppUnwritableSettingsTest, AFolderWhereTheFileShouldBe) {
    std::filesystem::create_directories(DataFolder + "system201201.dat");
    StartAndClose();
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder + "system201201.dat"));
}

TEST_F(AppUnwritableSettingsTest, ALinkLoopWhereTheFileShouldBe) {
    std::filesystem::create_directories(DataFolder);
    std::filesystem::create_symlink("system201201.dat", DataFolder + "system201201.dat");
    StartAndClose();
    EXPECT_TRUE(std::filesystem::is_symlink(DataFolder + "system201201.dat"));
}

TEST_F(AppUnwritableSettingsTest, AFullDiskKeepsTheOldFiles) {
    std::filesystem::create_directories(DataFolder);
    const std::string settings = "[SYSTEM]\r\nDefAmplify=40\r\n[FormPos]\r\nx=40\r\ny=30\r\nwidth=700\r\n"
                                 "height=523\r\n[WaveMode]\r\nMode=2\r\n";
    const std::string recent = "/music/one.wav\r\n";
    Root->Write("config/OLVA/system201201.dat", settings);
    Root->Write("config/OLVA/MRUList201201.dat", recent);
    {
        TFileSizeLimit full(0);
        StartAndClose();
    }
    EXPECT_EQ(Root->Read("config/OLVA/system201201.dat"), settings);
    EXPECT_EQ(Root->Read("config/OLVA/MRUList201201.dat"), recent);
    EXPECT_EQ(GlobalVars().DefAmplify, 40); // what could be read was used
}

// A bars' layout file that cannot be written (a pipe or a device where it should be) is said in a box at the
// close, as the other settings files are, and what is there stays as it was.
class AppUnsavedLayoutTest : public AppTest {
protected:
    void StartAndCloseOver(bool Device) {
        std::filesystem::create_directories(DataFolder);
        const std::string layout = DataFolder + "registry.dat";
        ASSERT_EQ(Device ? ::mknod(layout.c_str(), S_IFCHR | 0600, ::makedev(1, 3))
                         : ::mkfifo(layout.c_str(), 0600),
                  0);
        std::vector<std::string> boxes;
        for (int i = 0; i < 3; ++i)
            Then([&] {
                boxes.push_back(MessageBoxText(ActiveForm()));
                ActiveForm()->SetModalResult(mrOk);
            });
        StartApp();
        CloseMainWindow();
        MainForm = nullptr;
        Steps.clear(); // the answers not needed
        ASSERT_EQ(boxes.size(), 1u) << "the layout's failure was not said";
        EXPECT_NE(boxes[0].find(layout), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("Your settings cannot be saved"), std::string::npos) << boxes[0];
        struct stat info {};
        ASSERT_EQ(::lstat(layout.c_str(), &info), 0);
        EXPECT_TRUE(Device ? S_ISCHR(info.st_mode) : S_ISFIFO(info.st_mode)) << "replaced";
    }
};

TEST_F(AppUnsavedLayoutTest, APipeWhereTheFileShouldBe) {
    StartAndCloseOver(false);
}

TEST_F(AppUnsavedLayoutTest, ADeviceWhereTheFileShouldBe) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can make a device";
    StartAndCloseOver(true);
}

// Closing hides the main window before the settings are written: each write waits until the disk holds
// it, seconds after long edits or on a busy disk. A write that fails then says so over no window of ours.
TEST_F(AppTest, TheWindowIsGoneBeforeTheSettingsAreWrittenAtClose) {
    StartApp();
    ASSERT_NE(MainForm, nullptr);
    ASSERT_TRUE(MainForm->Showing());
    std::filesystem::remove(DataFolder + SettingsFileName);
    std::filesystem::create_directories(DataFolder + SettingsFileName);
    TMainForm* form = MainForm;
    std::optional<bool> showingAtTheWrite;
    Then([&] {
        showingAtTheWrite = form->Showing();
        ActiveForm()->SetModalResult(mrOk);
    });
    CloseMainWindow();
    MainForm = nullptr;
    ASSERT_TRUE(showingAtTheWrite.has_value()) << "no settings write failed at close";
    EXPECT_FALSE(*showingAtTheWrite) << "the window was still shown while the settings were written";
}

// Closing lets the document go before the settings are written: its memory and temporary disk space
// come back while the writes wait for the disk, not seconds later with the process's end.
TEST_F(AppTest, TheDocumentGoesBeforeTheSettingsAreWrittenAtClose) {
    StartApp();
    ASSERT_NE(MainForm, nullptr);
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 2.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    ASSERT_TRUE(MainForm->AudioEditor->HasDocument());
    std::filesystem::remove(DataFolder + SettingsFileName);
    std::filesystem::create_directories(DataFolder + SettingsFileName);
    TMainForm* form = MainForm;
    std::optional<bool> documentAtTheWrite;
    Then([&] {
        documentAtTheWrite = form->AudioEditor->HasDocument();
        ActiveForm()->SetModalResult(mrOk);
    });
    CloseMainWindow();
    MainForm = nullptr;
    ASSERT_TRUE(documentAtTheWrite.has_value()) << "no settings write failed at close";
    EXPECT_FALSE(*documentAtTheWrite) << "the document was still held while the settings were written";
}

// Settings files far larger than settings can be: the start parses none of them, says so for each, and
// moves each aside whole; the program starts as on a first start with fresh files.
TEST_F(AppTest, SettingsFilesFarTooLargeAreMovedAsideWithAMessageAndTheProgramStartsAnew) {
    struct File {
        const char* Name;
        const char* Said;
    };
    const File files[] = {{SettingsFileName, "The settings file \""},
                          {ShortcutFileName, "The shortcut file \""},
                          {FavoritesFileName, "The favorites file \""},
                          {RecentFilesFileName, "The recent files list \""}};
    std::filesystem::create_directories(DataFolder);
    for (const File& file : files) {
        const std::string path =
            Root->Write("config/OLVA/" + std::string(file.Name), "[SYSTEM]\r\nDefAmplify=40\r\n");
        std::filesystem::resize_file(path, 3u << 20);
    }
    std::vector<std::string> boxes;
    for (int i = 0; i < 4; ++i)
        Then([&] {
            boxes.push_back(MessageBoxText(ActiveForm()));
            ActiveForm()->SetModalResult(mrOk);
        });
    StartApp();
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i].find(files[i].Said), 0u) << boxes[i];
        EXPECT_NE(boxes[i].find(files[i].Name + std::string("\" is 3.0 MB")), std::string::npos) << boxes[i];
        EXPECT_EQ(std::filesystem::file_size(DataFolder + files[i].Name + ".too-large"), 3u << 20)
            << files[i].Name;
    }
    EXPECT_EQ(GlobalVars().DefAmplify, 25); // the large file was not read
    for (const char* name : {SettingsFileName, ShortcutFileName, FavoritesFileName})
        EXPECT_LT(std::filesystem::file_size(DataFolder + name), MaxIniFileBytes) << name;
    EXPECT_EQ(MainForm->FavoriteListBox->Items()->Count(), int(DefaultFavorites().size()));
    EXPECT_TRUE(MainForm->Bars().MRUFiles().Items().empty());
}

// The bars' layout store far larger than a store can be (a 20 GB sparse file, which read whole would end
// the start) or damaged: the start reads neither, says so, and loses nothing — the large one moved aside
// whole, the damaged one kept as it is until it is kept aside at the next save of the layout.
class AppLayoutStoreTest : public AppTest {
protected:
    void StartWithTheStore(std::uintmax_t Size, const std::string& Said, const std::string& KeptAs) {
        const std::string store = DataFolder + "registry.dat";
        const std::string content = "OLVA registry 1\nK \"HKEY_NOWHERE\"\n";
        std::filesystem::create_directories(DataFolder);
        Root->Write("config/OLVA/registry.dat", content);
        if (Size != 0) std::filesystem::resize_file(store, Size);
        std::vector<std::string> boxes;
        Then([&] {
            boxes.push_back(MessageBoxText(ActiveForm()));
            ActiveForm()->SetModalResult(mrOk);
        });
        StartApp();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("The layout file \"" + store + Said, 0), 0u) << boxes[0];
        EXPECT_TRUE(MainForm->Showing());
        ASSERT_TRUE(std::filesystem::exists(store + KeptAs));
        EXPECT_EQ(std::filesystem::file_size(store + KeptAs), Size != 0 ? Size : content.size());
    }
};

TEST_F(AppLayoutStoreTest, FarTooLargeItIsSaidAndMovedAsideWhole) {
    StartWithTheStore(std::uintmax_t(20) << 30, "\" is 20480 MB, far more than it can hold", ".too-large");
}

TEST_F(AppLayoutStoreTest, DamagedItIsSaidAndKept) {
    StartWithTheStore(0, "\" is damaged and was not read", "");
}

// Junk in the favourites file and the recent-files list and the temporary files of writes that a killed
// program cut short: the start keeps the good favourites and paths, writes both files clean, and removes
// the leftovers.
TEST_F(AppTest, JunkFavoritesARecentListOfJunkAndCutWritesAreCleanedAtStart) {
    std::filesystem::create_directories(DataFolder);
    const std::string favorite =
        "[Big Echo]\r\nShortCut=Ctrl+E\r\nEffect=500,50,70\r\nFlag=Echo\r\nShowDialog=0\r\n";
    Root->Write("config/OLVA/" + std::string(FavoritesFileName),
                "\x8F\x01junk\xFE\r\n" + favorite + "\x01\x02=\r\n[\xFF\xFE]\r\nFlag=Echo\r\nnot a key\r\n" +
                    "[Radio]\r\nShortCut=\r\nEffect=2000\r\nFlag=High Pass\r\nShowDialog=1\r\n");
    Root->Write("config/OLVA/" + std::string(RecentFilesFileName),
                "junk\r\n/music/a.wav\n\x01\x02\r\n/music/b.wav\r\n");
    const std::string cutShort =
        Root->Write("config/OLVA/.registry.dat.tmp-a1B2c3", std::string(56 * 1024, 'r'));
    const std::string cutEarly = Root->Write("config/OLVA/.system201201.dat.tmp-Q9w8E7", "[SYSTEM]\r\n");
    StartApp();
    ASSERT_NE(MainForm, nullptr);
    std::vector<std::string> listed;
    for (int i = 0; i < MainForm->FavoriteListBox->Items()->Count(); ++i)
        listed.push_back(MainForm->FavoriteListBox->Items()->Strings(i));
    EXPECT_EQ(listed, (std::vector<std::string>{"Big Echo (Ctrl+E)", "Radio"}));
    EXPECT_EQ(Root->Read("config/OLVA/" + std::string(FavoritesFileName)),
              favorite + "[Radio]\r\nShortCut=\r\nEffect=2000\r\nFlag=High Pass\r\nShowDialog=1\r\n");
    EXPECT_EQ(Root->Read("config/OLVA/" + std::string(RecentFilesFileName)),
              "/music/a.wav\r\n/music/b.wav\r\n");
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(),
              (std::vector<std::string>{"/music/a.wav", "/music/b.wav"}));
    EXPECT_FALSE(std::filesystem::exists(cutShort));
    EXPECT_FALSE(std::filesystem::exists(cutEarly));
}

TEST_F(AppTest, SplashFadesInOverTheScreenThenClosesAfterASecondOrOnAKey) {
    WriteSplashPicture(ProgramFolder + "big.png", 120, 60);
    for (bool byKey : {false, true}) {
        auto* splash = TCustomForm::New<TFormSplash>(Application());
        std::vector<int> alphas;
        splash->OnFadeStep = [&](int Alpha) { alphas.push_back(Alpha); };
        splash->ShowSplash(ProgramFolder + "big.png");
        EXPECT_EQ(alphas, FadeSteps());
        EXPECT_EQ(splash->ClientWidth(), 120);
        EXPECT_EQ(splash->ClientHeight(), 60);
        EXPECT_TRUE(splash->PerPixelAlpha());
        EXPECT_TRUE(splash->Showing());
        EXPECT_EQ(splash->FormStyle(), fsStayOnTop);
        EXPECT_NE(GetWindowLong(splash->Handle(), GWL_EXSTYLE) & LONG(WS_EX_LAYERED), 0);
        const HWND window = splash->Handle();
        // Its picture is premultiplied: the half-transparent white edge shows as mid grey over black.
        std::shared_ptr<TSurface> image = olva::win::WindowImage(window);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Pixel(60, 30), 0xFF3060C0u);
        EXPECT_EQ(image->Pixel(60, 0), 0x80808080u);
        EXPECT_EQ(image->Pixel(0, 0), 0x00000000u);
        if (byKey) {
            Application()->ProcessMessages();
            olva::win::InjectKey('A', true);
            olva::win::InjectKey('A', false);
            Pump();
        } else {
            Advance(900);
            EXPECT_TRUE(IsWindow(window));
            Advance(200);
        }
        Pump();
        EXPECT_FALSE(IsWindow(window)) << (byKey ? "key" : "timer");
    }
}

TEST_F(AppTest, OnePixelSplashPictureStillFadesAllTheWay) {
    WriteSplashPicture(ProgramFolder + "dot.png", 1, 1);
    auto* splash = TCustomForm::New<TFormSplash>(Application());
    int steps = 0;
    splash->OnFadeStep = [&](int) { ++steps; };
    splash->ShowSplash(ProgramFolder + "dot.png");
    EXPECT_EQ(steps, 85);
    EXPECT_EQ(splash->ClientWidth(), 1);
    EXPECT_EQ(splash->ClientHeight(), 1);
    splash->Close();
    Pump();
}

} // namespace app_test

namespace app_test {

// View options are written on a thread of their own; one the disk refuses is still said to the user, by
// the close at the latest (whose own writes succeed here).
TEST_F(AppTest, AViewOptionThatCannotBeWrittenIsSaid) {
    StartApp();
    ASSERT_NE(MainForm, nullptr);
    std::filesystem::remove(DataFolder + SettingsFileName);
    std::filesystem::create_directories(DataFolder + SettingsFileName);
    std::vector<std::string> boxes;
    for (int i = 0; i < 3; ++i)
        Then([&] {
            boxes.push_back(MessageBoxText(ActiveForm()));
            ActiveForm()->SetModalResult(mrOk);
        });
    Command(MainForm->ActionWorkplaceBlackWhite);
    WaitForSettingWrites();
    std::filesystem::remove(DataFolder + SettingsFileName);
    CloseMainWindow();
    MainForm = nullptr;
    Steps.clear(); // the answers not needed
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to write to " + DataFolder + SettingsFileName), std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("Your settings cannot be saved"), std::string::npos) << boxes[0];
}

} // namespace app_test
