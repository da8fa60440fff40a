/*
 * Builds a demo form with a ribbon, hangs an application menu on its button and lets a test act
 * while that menu's own message loop holds the calling thread. A test calls MakeMenu first, queues
 * a lambda with PostScript and then opens the menu; the loop dispatches the posted message to an
 * unseen window, whose procedure runs the lambda. Commands and document entries record their
 * clicks in two vectors, which the test compares once the menu has closed. Keys and mouse moves
 * are pumped as soon as they are injected, while clicks are left for the running loop.
 */
#include "RibbonAppMenuTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"

#include "tests/support/TestWindowClass.h"

#include <filesystem>

namespace ribbon_appmenu_test {

namespace {
constexpr const char* ScriptWindowClass = "RibbonAppMenuTestScripts";
constexpr UINT RunScriptMessage = WM_APP + 2;

const char* const DocumentPaths[] = {
    "/home/user/Recordings/Interview take 3.wav",
    "/home/user/Music/Drums & bass loop.mp3",
    "/home/user/Podcasts/Episode 12 - The long road to the sea, unedited master.wav",
    "/home/user/Music/Morning birds.ogg",
    "/home/user/Recordings/Voice memo.wav",
    "/home/user/Music/Piano sketch.wav",
    "/home/user/Samples/Snare.wav",
    "/home/user/Recordings/Choir rehearsal.wma",
    "/home/user/Recordings/Field recording 9.wav",
    "/home/user/Recordings/Field recording 10.wav",
};
} // namespace

void RibbonAppMenuTest::SetUp() {
    // Made before the form and released after it in TearDown, so the form does not outlive it.
    library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>();
    ribbon_demo::TRibbonDemoOptions options;
    options.Width = 1000;
    demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
}

void RibbonAppMenuTest::TearDown() {
    // Goes first, so that no script is delivered while the form and the menu it would use are
    // being destroyed.
    if (FScriptWindow != nullptr) ::DestroyWindow(FScriptWindow);
    demo.reset();
    library.reset();
}

TovBarButton* RibbonAppMenuTest::Command(const std::string& ACaption) {
    auto* button = new TovBarButton(demo->Form());
    button->SetCaption(ACaption);
    // The caption is captured by value with its accelerator mark, so a click on Save records
    // "&Save".
    button->SetOnClick(TNotifyEvent([this, ACaption](TObject*) { clicks.push_back(ACaption); }, button));
    return button;
}

void RibbonAppMenuTest::MakeMenu(int ADocuments) {
    menu = new TovBarApplicationMenu(demo->Form());
    menu->ExtraPane()->SetHeader("Recent Files");
    menu->ExtraPane()->SetWidthRatio(2.0);
    menu->ItemOptions()->SetShowShortCuts(false);
    for (const char* caption : {"&New", "&Open...", "&Record...", "&Save", "Save &As...", "&Close"})
        menu->ItemLinks()->AddItem(Command(caption));
    menu->Buttons()->Add()->SetItem(Command("Opt&ions"));
    menu->Buttons()->Add()->SetItem(Command("E&xit"));
    // Both limits apply: the default of 8 takes the first eight paths, and a request for 20 stops
    // at the ten in the table.
    for (int i = 0; i < ADocuments && i < static_cast<int>(std::size(DocumentPaths)); ++i)
        menu->ExtraPaneItems()->Add()->SetText(DocumentPaths[i]);
    menu->ExtraPane()->OnItemClick =
        TovBarExtraPaneNotifyEvent([this](TObject*, int AIndex) { documentClicks.push_back(AIndex); }, this);
    demo->Ribbon()->ApplicationButton()->SetMenu(menu);
}

LRESULT RibbonAppMenuTest::ScriptWindowProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    // Still null for the messages sent during CreateWindowEx, because PostScript stores the
    // pointer after the window exists; those go to DefWindowProc.
    auto* self = reinterpret_cast<RibbonAppMenuTest*>(GetWindowLongPtr(AWnd, GWLP_USERDATA));
    if (self != nullptr && AMsg == RunScriptMessage) {
        // A copy: the script may post others.
        std::function<void()> script = self->FScripts[AWParam];
        script();
        return 0;
    }
    return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
}

void RibbonAppMenuTest::PostScript(std::function<void()> AScript) {
    if (FScriptWindow == nullptr) {
        EnsureTestWindowClass(ScriptWindowClass, &RibbonAppMenuTest::ScriptWindowProc);
        FScriptWindow = CreateWindowEx(0, ScriptWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, nullptr);
        SetWindowLongPtr(FScriptWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Entries are appended and not removed, so the index in a message already posted keeps its
    // meaning when a script posts another.
    FScripts.push_back(std::move(AScript));
    PostMessage(FScriptWindow, RunScriptMessage, FScripts.size() - 1, 0);
}

void RibbonAppMenuTest::Key(WORD AKey) {
    olva::win::InjectKey(AKey, true);
    olva::win::InjectKey(AKey, false);
    olva::win::PumpMessages();
}

void RibbonAppMenuTest::MoveTo(const TPoint& P) {
    olva::win::InjectMouse(olva::win::MouseAction::Move, P.x, P.y);
    olva::win::PumpMessages();
}

// Does not pump: a script that clicks returns first, and the menu loop then handles the press and
// release itself.
void RibbonAppMenuTest::ClickAt(const TPoint& P, bool ARight) {
    using olva::win::MouseAction;
    olva::win::InjectMouse(MouseAction::Move, P.x, P.y);
    olva::win::InjectMouse(ARight ? MouseAction::RightDown : MouseAction::LeftDown, P.x, P.y);
    olva::win::InjectMouse(ARight ? MouseAction::RightUp : MouseAction::LeftUp, P.x, P.y);
}

// A null window gives a rectangle of zeros.
TRect RibbonAppMenuTest::WindowRect(HWND AWnd) const {
    RECT r{};
    if (AWnd != nullptr) ::GetWindowRect(AWnd, &r);
    return r;
}

void RibbonAppMenuTest::SaveScreenPicture(const std::string& AName, const TRect& R) {
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    // A failed assertion returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(screen != nullptr);
    const RECT origin = olva::win::VirtualScreen();
    RECT wanted{R.left - 8, R.top - 8, R.right + 8, R.bottom + 8};
    RECT area{};
    ::IntersectRect(&area, &wanted, &origin);
    TSurface part(area.right - area.left, area.bottom - area.top);
    // Subtracting the origin turns screen coordinates into surface ones: on a virtual screen
    // starting at x = -1920, the pixel at -1900 is read from column 20. The clipping above keeps
    // these reads on the screen.
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            part.SetPixel(x, y, screen->Pixel(area.left + x - origin.left, area.top + y - origin.top));
    const std::filesystem::path path =
        std::filesystem::path(OLVA_TEST_OUT_DIR) / "ribbon" / "appmenu" / AName;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(SaveSurfaceToPng(part, path.string())) << path;
}

} // namespace ribbon_appmenu_test
