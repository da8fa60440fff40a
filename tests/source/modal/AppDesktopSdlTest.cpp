// The program's windows as the desktop sees them, on real SDL2 windows under an X server with a window
// manager (the ctest olva_app_desktop_xvfb_wm runs these under xvfb-run with openbox): a file dropped from
// another program while a dialog is up, the waveform's right-click menu over a selection, the names task
// bars and pagers read, Escape in the dialogs that take keys, and the marker lists as tool windows of the
// main window. Pointer, keys and drops come from outside the program (xdotool, a drag of the desktop's
// drag-and-drop protocol), so they travel the way a person's do; what the manager did is read back from
// the server. Skipped without a display or a manager.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "audio/views/AudioEditorSurface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "skin/framed/FrHotKeyEdit.h"
#include "source/ShortcutCommands.h"
#include "source/favorites/FavoriteForm.h"
#include "source/favorites/ShortcutForm.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/popupmenus/PopupMenu.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app_test {

class AppDesktopSdlTest : public AppRealWindowTest {
protected:
    // Up to this long for what the server, the manager and the program do under load.
    static constexpr int Deadline = 20000;

    // The screen as the X server shows it, below build/test-output/app/desktop.
    void Picture(const std::string& AName) {
        Until([] { return false; }, 300);
        x_probe::Run("import -window root " + PicturePath("desktop/sdl-" + AName));
    }
    std::int64_t SelectionLength() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        return position.GetSelectionEnd() - position.GetSelectionStart();
    }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    static TCustomForm* FormNamed(const std::string& AName) {
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (Screen()->Forms(i)->Name() == AName) return Screen()->Forms(i);
        return nullptr;
    }
    static RECT Bounds(TCustomForm* AForm) {
        RECT r{};
        GetWindowRect(AForm->Handle(), &r);
        return r;
    }
    // A point of the waveform at the fraction AX of its width, on the screen.
    POINT Waveform(double AX) {
        TControl* wave = MainForm->AudioEditor;
        return wave->ClientToScreen(POINT{int(wave->Width() * AX), wave->Height() / 2});
    }
    // A point of the waveform that the dialog does not cover.
    POINT WaveformBeside(TCustomForm* ADialog) {
        const RECT dialog = Bounds(ADialog);
        for (double x : {0.97, 0.03, 0.5}) {
            const POINT p = Waveform(x);
            if (!PtInRect(&dialog, p)) return p;
        }
        ADD_FAILURE() << "the dialog covers the waveform";
        return POINT{};
    }
    static std::string At(POINT P) { return std::to_string(P.x) + " " + std::to_string(P.y); }
    void OpenATone(const std::string& AName, double ASeconds) {
        const std::string wav = Documents + AName;
        WriteSound(wav, TestPiece(22050, 2, ASeconds), 22050, 2, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        ASSERT_TRUE(Until([&] { return MainForm->FileName == wav; }));
    }
    // The message box that comes next is noted and answered with the key AKey (as xdotool names it); until
    // it is up (the dialog before it may still be closing) the step waits its turn again.
    void ThenAnswerBox(const std::string& AKey) {
        Then([this, AKey] {
            if (MessageBoxText(ActiveForm()).empty()) {
                ThenAnswerBoxFirst(AKey);
                return;
            }
            BoxTexts.push_back(MessageBoxText(ActiveForm()));
            Key(AKey);
        });
    }
    void ThenAnswerBoxFirst(const std::string& AKey) {
        ThenAnswerBox(AKey);
        Steps.push_front(std::move(Steps.back()));
        Steps.pop_back();
    }
    // The drag ended and what it brought has gone through the program's queues: the host's drop event
    // and the message it makes, if any.
    static bool DropHandled(const x_probe::TFileDrag& ADrag) {
        if (!ADrag.Done()) return false;
        SDL_PumpEvents();
        MSG msg{};
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_DROPFILE, SDL_DROPCOMPLETE) == 0 &&
               !PeekMessage(&msg, nullptr, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE);
    }
};

// A file dragged from another program onto the waveform while Normalize or the Open dialog is up opens
// nothing behind the dialog, and the main window still takes no input: Ctrl+A and Delete leave the sound
// as it was. Once the dialog is closed the same drop opens the file.
TEST_F(AppDesktopSdlTest, DroppingAFileWhileADialogIsUpOpensNothingBehindIt) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone("tone.wav", 1.0));
    const std::string tone = MainForm->FileName;
    const std::int64_t length = Length();
    const std::string other = Documents + "other.wav";
    WriteSound(other, TestPiece(22050, 2, 0.4), 22050, 2, 1);
    const struct {
        const char* Name;
        TAction* Command;
    } cases[] = {{"normalize", MainForm->ActionNormalize}, {"open", MainForm->ActionOpenFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool dropped = false;
        Then([&] {
            TCustomForm* dialog = ActiveForm();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(
                Until([&] { return HostOf(dialog) != nullptr && XActive() == XWindow(dialog); }, Deadline));
            {
                x_probe::TFileDrag drag(other, WaveformBeside(dialog));
                EXPECT_TRUE(Until([&] { return DropHandled(drag); }, Deadline)) << "the drop never ended";
                dropped = drag.Delivered();
            }
            Key("ctrl+a");
            Key("Delete");
            Picture(std::string(c.Name) + "-after-a-drop-ctrl-a-and-delete");
            EXPECT_EQ(MainForm->FileName, tone) << "the file was opened behind the dialog";
            EXPECT_EQ(Length(), length) << "the sound changed under the dialog";
            EXPECT_FALSE(IsWindowEnabled(MainForm->Handle()))
                << "the main window takes input under the dialog";
            EXPECT_EQ(ActiveForm(), dialog);
            EXPECT_TRUE(Until([&] { return XActive() == XWindow(dialog); }, Deadline))
                << "the dialog went back";
            Key("Escape");
        });
        Command(c.Command);
        EXPECT_TRUE(dropped) << "the drag never reached the program";
        EXPECT_EQ(MainForm->FileName, tone);
        EXPECT_EQ(Length(), length);
        EXPECT_TRUE(Until(
            [&] { return IsWindowEnabled(MainForm->Handle()) && XActive() == XWindow(MainForm); }, Deadline))
            << "the main window takes input again once the dialog closed";
    }
    // No dialog up: the drop opens the file.
    x_probe::TFileDrag drag(other, Waveform(0.5));
    EXPECT_TRUE(Until([&] { return MainForm->FileName == other; }, Deadline))
        << "the drop did not open the file";
    EXPECT_TRUE(IsWindowEnabled(MainForm->Handle()));
}

// A file dragged from a file manager whose path is 300 bytes long opens, as the same path does from the
// command line; a WavPack file dragged there is refused in the words every other road uses.
TEST_F(AppDesktopSdlTest, AThreeHundredBytePathDroppedOpensAndAWavPackDroppedIsSaid) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone("tone.wav", 0.5));
    std::string folder = Documents;
    while (folder.size() < 280)
        folder += "a folder with a long name/";
    std::filesystem::create_directories(folder);
    const std::string deep = folder + "a tone in a deep folder.wav";
    ASSERT_GE(deep.size(), 300u);
    WriteSound(deep, TestPiece(22050, 2, 0.7), 22050, 2, 1);
    {
        x_probe::TFileDrag drag(deep, Waveform(0.5));
        EXPECT_TRUE(Until([&] { return MainForm->FileName == deep; }, Deadline))
            << "the drop of a 300-byte path opened nothing";
    }
    const std::string wavPack = Documents + "music.wv";
    std::filesystem::copy_file(deep, wavPack);
    ThenAnswerBox("Return");
    {
        x_probe::TFileDrag drag(wavPack, Waveform(0.5));
        EXPECT_TRUE(Until([&] { return !BoxTexts.empty(); }, Deadline))
            << "the drop of a WavPack file said nothing";
    }
    EXPECT_EQ(BoxTexts,
              std::vector<std::string>{"Cannot open \"" + wavPack + "\": the format is not supported."});
    EXPECT_EQ(MainForm->FileName, deep);
}

// A right click on a selection made with the mouse opens the waveform's menu, with Cut, Copy and Delete
// available, and leaves the selection as it was; a right click while the left button still drags a
// selection that changed only selects.
TEST_F(AppDesktopSdlTest, ARightClickOnASelectionOpensTheMenuToCutCopyOrDeleteIt) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone("tone.wav", 2.0));
    TovBarCustomPopupMenu* menu = Bars().PopupMenu(EditingPopupMenu);
    ASSERT_NE(menu, nullptr);
    Tool("mousemove " + At(Waveform(0.3)) + " mousedown 1");
    Tool("mousemove " + At(Waveform(0.5)));
    Tool("mousemove " + At(Waveform(0.7)) + " mouseup 1");
    ASSERT_TRUE(Until([&] { return SelectionLength() > Length() / 4; }, Deadline)) << SelectionLength();
    const std::int64_t selected = SelectionLength();

    // What the menu offers, read while it is up; then it is closed as a user does.
    struct {
        bool Shown = false;
        int Cut = -1, Copy = -1, Delete = -1; // -1 absent, else enabled
    } seen;
    auto readMenu = [&] {
        if (!menu->PopupVisible()) return false;
        seen.Shown = true;
        for (int i = 0; i < menu->ItemLinks()->Count(); ++i) {
            TovBarItem* item = menu->ItemLinks()->Items(i)->Item();
            if (item->Action() == MainForm->ActionCut) seen.Cut = item->Enabled() ? 1 : 0;
            if (item->Action() == MainForm->ActionCopy) seen.Copy = item->Enabled() ? 1 : 0;
            if (item->Action() == MainForm->ActionDelete) seen.Delete = item->Enabled() ? 1 : 0;
        }
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    };
    WhenInputWaits(readMenu);
    Tool("mousemove " + At(Waveform(0.5)) + " click 3");
    EXPECT_TRUE(Until([&] { return seen.Shown && !menu->PopupVisible(); }, Deadline))
        << "no menu came for a right click on the selection";
    EXPECT_EQ(seen.Cut, 1);
    EXPECT_EQ(seen.Copy, 1);
    EXPECT_EQ(seen.Delete, 1);
    EXPECT_EQ(SelectionLength(), selected) << "the right click changed the selection";

    // A right click that ends a drag which changed the selection: no menu.
    seen = {};
    InputSteps.clear();
    WhenInputWaits(readMenu);
    TAudioEditorSurface* surface = MainForm->AudioEditor->Surface();
    Tool("mousemove " + At(Waveform(0.2)) + " mousedown 1");
    Tool("mousemove " + At(Waveform(0.4)));
    ASSERT_TRUE(Until([&] { return surface->MouseSelectionChangedLength(); }, Deadline));
    Tool("click 3");
    Tool("mouseup 1");
    EXPECT_TRUE(Until([&] { return !surface->MouseSelectionChangedLength(); }, Deadline));
    EXPECT_FALSE(seen.Shown) << "the right click that ended the drag opened the menu";
    InputSteps.clear();
    EXPECT_NE(SelectionLength(), selected);
}

// The names task bars, pagers and window lists read: the desktop conventions' names in UTF-8, and the
// legacy name in Latin-1 where the document's name fits it, else as compound text, all reading
// "<document> - <program>"; a dialog's names too.
TEST_F(AppDesktopSdlTest, TheTitleOfADocumentWithAnAccentedNameReadsRightInEveryName) {
    if (!Start()) return;
    const struct {
        const char* File;
        const char* LegacyType;
    } cases[] = {{"M\xC3\xA9lodie f\xC3\xBCr Caf\xC3\xA9.wav", "STRING"},
                 {"M\xC3\xA9lodie f\xC3\xBCr \xCE\xA9mega.wav", "COMPOUND_TEXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        ASSERT_NO_FATAL_FAILURE(OpenATone(c.File, 0.3));
        std::string title;
        ASSERT_TRUE(Until(
            [&] {
                char text[512] = {};
                DefWindowProc(MainForm->Handle(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
                title = text;
                return title.find(c.File) != std::string::npos;
            },
            Deadline))
            << title;
        SDL_Window* host = HostOf(MainForm);
        EXPECT_TRUE(
            Until([&] { return x_probe::TextProperty(host, "_NET_WM_NAME").Text == title; }, Deadline))
            << x_probe::TextProperty(host, "_NET_WM_NAME").Text;
        for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
            const x_probe::TTextProperty read = x_probe::TextProperty(host, name);
            EXPECT_EQ(read.Type, "UTF8_STRING") << name;
            EXPECT_EQ(read.Text, title) << name;
        }
        for (const char* name : {"WM_NAME", "WM_ICON_NAME"}) {
            const x_probe::TTextProperty read = x_probe::TextProperty(host, name);
            EXPECT_EQ(read.Type, c.LegacyType) << name;
            EXPECT_EQ(read.Text, title) << name;
        }
    }
    // A dialog's names, ASCII alike in both.
    Then([&] {
        TCustomForm* dialog = ActiveForm();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Until([&] { return HostOf(dialog) != nullptr; }, Deadline));
        EXPECT_TRUE(
            Until([&] { return x_probe::TextProperty(HostOf(dialog), "WM_NAME").Text == dialog->Caption(); },
                  Deadline));
        EXPECT_EQ(x_probe::TextProperty(HostOf(dialog), "WM_NAME").Type, "STRING");
        EXPECT_EQ(x_probe::TextProperty(HostOf(dialog), "_NET_WM_NAME").Text, dialog->Caption());
        Key("Escape");
    });
    Command(MainForm->ActionNormalize);
}

// Escape closes the Favorites editor, and the Keyboard Shortcuts dialog also when pressed in its key
// field: no key is recorded and nothing is written.
TEST_F(AppDesktopSdlTest, EscapeClosesFavoritesAndKeyboardShortcutsEvenInTheKeyField) {
    if (!Start()) return;
    const int row = ShortcutCommandIndex("ActionSelectAll");
    const std::string before = ShortCutToText(MainForm->ActionSelectAll->ShortCut());
    struct TCase {
        const char* Name;
        std::function<void()> Open;
        bool InKeyField;
    };
    const TCase cases[] = {
        {"favorites", [&] { MainForm->EditFavorites(); }, false},
        {"favorites, in the key field", [&] { MainForm->EditFavorites(); }, true},
        {"keyboard shortcuts, in the key field", [&] { MainForm->EditShortcuts(); }, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool closed = false;
        std::string recorded = before;
        Then([&] {
            TCustomForm* dialog = ActiveForm();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(
                Until([&] { return HostOf(dialog) != nullptr && XActive() == XWindow(dialog); }, Deadline));
            if (c.InKeyField) {
                auto* field = dynamic_cast<TFrHotKeyEdit*>(dialog->FindComponent("HotKey"));
                ASSERT_NE(field, nullptr);
                if (auto* shortcuts = dynamic_cast<TFormShortCut*>(dialog))
                    shortcuts->ShortCutListView->SetSelected(shortcuts->ShortCutListView->Items()->Item(row));
                if (auto* favorites = dynamic_cast<TFavoriteForm*>(dialog)) {
                    // The favourites' key field takes keys while a favourite is edited: New.
                    ClickAtScreen(favorites->NewButton->ClientToScreen(
                        POINT{favorites->NewButton->Width() / 2, favorites->NewButton->Height() / 2}));
                    ASSERT_TRUE(Until([&] { return field->CanFocus(); }, Deadline));
                }
                field->SetFocus();
                ASSERT_TRUE(Until([&] { return field->Focused(); }, Deadline));
            }
            Key("Escape");
            closed = Until([&] { return dialog->ModalResult() != mrNone; }, Deadline);
            if (auto* shortcuts = dynamic_cast<TFormShortCut*>(dialog))
                recorded = shortcuts->RowTexts()[std::size_t(row)];
            if (!closed) dialog->SetModalResult(mrCancel);
            // The favourite being edited is asked about (once this step is over: the waits above run
            // the script's next steps): No leaves it unsaved.
            if (c.InKeyField && dynamic_cast<TFavoriteForm*>(dialog) != nullptr) ThenAnswerBox("n");
        });
        c.Open();
        EXPECT_TRUE(closed) << "Escape did not close the dialog";
        EXPECT_EQ(recorded, before) << "Escape was taken as a key";
        EXPECT_EQ(ShortCutToText(MainForm->ActionSelectAll->ShortCut()), before);
        EXPECT_EQ(ShortCutToText(MainForm->ActionStop->ShortCut()), "Esc");
    }
    // The one question was the edit's: no key was offered to the favourite (Esc would have been asked
    // about, as Stop's).
    EXPECT_EQ(BoxTexts,
              std::vector<std::string>{"You are currently editing the \"Untitled\". Do you want to save "
                                       "your changes before continuing?"});
}

// The Bookmark List is a tool window of the main window, managed by the window manager: it opens on the
// main window, stays above it, moves with it, goes when it is minimized and comes back when it is
// restored; a dialog and a box from that dialog come above it.
TEST_F(AppDesktopSdlTest, TheBookmarkListIsAToolWindowThatGoesWhereTheMainWindowGoes) {
    if (!Start()) return;
    ASSERT_NO_FATAL_FAILURE(OpenATone("tone.wav", 1.0));
    Command(MainForm->ActionOpenBookmarkList);
    TCustomForm* list = FormNamed("BookmarkForm");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(
        Until([&] { return list->Showing() && HostOf(list) && x_probe::Viewable(HostOf(list)); }, Deadline));
    SDL_Window* host = HostOf(list);
    EXPECT_FALSE(x_probe::IsOverrideRedirect(host)) << "a popup the manager does not manage";
    EXPECT_EQ(x_probe::TransientFor(host), XWindow(MainForm));
    EXPECT_TRUE(x_probe::HasWindowType(host, "_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_FALSE(x_probe::HasState(host, "_NET_WM_STATE_ABOVE"));
    const RECT main = Bounds(MainForm), placed = Bounds(list);
    EXPECT_TRUE(placed.left >= main.left && placed.top >= main.top && placed.right <= main.right &&
                placed.bottom <= main.bottom)
        << "the list opened off the main window";
    EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(host, HostOf(MainForm)); }, Deadline));
    Picture("bookmark-list-opened");

    // The manager moves the main window: the list goes along, on the server too.
    const std::string mainId = std::to_string(XWindow(MainForm));
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + mainId + " -e 0," + std::to_string(main.left + 60) + "," +
                             std::to_string(main.top + 40) + ",-1,-1"));
    EXPECT_TRUE(Until([&] { return Bounds(MainForm).left != main.left || Bounds(MainForm).top != main.top; },
                      Deadline));
    EXPECT_TRUE(Until(
        [&] {
            const RECT m = Bounds(MainForm), l = Bounds(list);
            const POINT onServer = x_probe::RootPosition(host);
            return l.left - placed.left == m.left - main.left && l.top - placed.top == m.top - main.top &&
                   onServer.x == l.left && onServer.y == l.top;
        },
        Deadline))
        << "the list stayed where it was";
    Picture("bookmark-list-moved-with-the-main-window");

    // Minimized with the main window, from its caption's button; restored with it from the manager.
    PostMessage(MainForm->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(Until([&] { return IsIconic(MainForm->Handle()) != 0; }, Deadline));
    EXPECT_TRUE(Until([&] { return !x_probe::Viewable(host); }, Deadline))
        << "the list stayed on the desktop";
    Picture("bookmark-list-main-window-minimized");
    ASSERT_TRUE(x_probe::Run("wmctrl -i -a " + mainId));
    EXPECT_TRUE(Until([&] { return !IsIconic(MainForm->Handle()); }, Deadline));
    EXPECT_TRUE(Until([&] { return x_probe::Viewable(host) && IsWindowVisible(list->Handle()); }, Deadline))
        << "the list did not come back with the main window";
    EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(host, HostOf(MainForm)); }, Deadline));

    // The list over the middle of the main window, where Normalize comes up: the dialog and the box it
    // brings are above it.
    const RECT m = Bounds(MainForm);
    list->SetBounds((m.left + m.right) / 2 - 200, (m.top + m.bottom) / 2 - 150, 400, 300);
    TCustomForm* dialog = nullptr;
    Then([&] {
        dialog = ActiveForm();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(
            Until([&] { return HostOf(dialog) && x_probe::ShowsAbove(HostOf(dialog), host); }, Deadline))
            << "the list covers the dialog";
        Key("ctrl+a");
        Tool("type 600");
        Key("Return");
    });
    Then([&] {
        TCustomForm* box = ActiveForm();
        ASSERT_NE(box, dialog);
        EXPECT_TRUE(Until(
            [&] {
                return HostOf(box) && x_probe::ShowsAbove(HostOf(box), host) &&
                       x_probe::ShowsAbove(HostOf(box), HostOf(dialog));
            },
            Deadline))
            << "the list or the dialog covers the box";
        Picture("bookmark-list-under-a-box-from-normalize");
        Key("Escape");
    });
    Then([&] { Key("Escape"); });
    Command(MainForm->ActionNormalize);
    EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(host, HostOf(MainForm)); }, Deadline));
}

} // namespace app_test
