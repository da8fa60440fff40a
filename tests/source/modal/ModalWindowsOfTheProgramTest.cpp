// Every modal window and message box of the program, reached as a user reaches it, holds the program
// while it is up: the main window takes no input (a click on its waveform or on a ribbon tab changes
// nothing and leaves the modal window active), its shortcuts and key tips do nothing, and boxes shown
// from inside a dialog hold that dialog too. Each is then closed as the window manager's close does (or
// by the key a box without a close answers to), and the program takes input again.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/batch/BatchConverterForm.h"
#include "source/dialogs/OptionsForm.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "source/recording/RecordControlForm.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

// Drives the program through tables of roads, each an opening command plus the ordered list of
// windows it must bring up. Walk queues one step per expected window before it runs the command.
// Each step then takes the active form, compares its caption, has ExpectHoldsTheProgram try input
// on the main window, and leaves the window in the way the table says. The captions met gather in
// Shown across the roads of a test, and at the end the test compares them with the captions of its
// table. StartApp must come before a table is built, because the tables read the actions out of
// MainForm.
class ModalWindowsOfTheProgramTest : public AppTest {
protected:
    // One window of a road: its caption, and what the user does in it once it was shown to hold the
    // program (nothing: it is closed by the manager's close; else a key, or a step that opens the next).
    struct TWindowStep {
        // Compared exactly with the caption of the active form, trailing spaces included, as in
        // "Recording Timer " and "About ".
        std::string Caption;
        // Zero means no key. It is looked at only when Then is empty, so a step that sets both
        // runs Then alone.
        int CloseKey = 0;
        // Receives the modal window just checked. It has to close that window or bring up the next
        // one in the list, as Walk does nothing more to the window after calling it.
        std::function<void(TCustomForm*)> Then{};
    };
    // Windows lists appearances, not distinct windows: a dialog that becomes active again when its
    // child closes needs another entry, and that entry is usually the one that closes it.
    // Normalize with its message box therefore takes three entries: Normalize, the box, Normalize.
    struct TRoad {
        std::string Name;
        std::function<void()> Open;
        std::vector<TWindowStep> Windows;
    };

    // The cast is to a reference, so bars of another type end the test with std::bad_cast instead
    // of giving a null to check.
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    static int FormsNamed(const std::string& Name) {
        int count = 0;
        for (int i = 0; i < Screen()->FormCount(); ++i)
            count += Screen()->Forms(i)->Name() == Name ? 1 : 0;
        return count;
    }
    // A point of the main window's waveform, or of its status bar, that the modal window leaves free.
    POINT FreePointOfTheMainWindow(TCustomForm* Modal) {
        // Both the modal's rectangle and the candidate points are in screen coordinates, so they
        // can be compared directly. Up to nine points are tried, the right edge first, then the
        // left, then the middle, each at half height, near the top and near the bottom. When the
        // modal covers them all, a point near the bottom left corner of the main window is used
        // instead.
        RECT modal{};
        GetWindowRect(Modal->Handle(), &modal);
        TControl* wave = MainForm->AudioEditor;
        for (int x : {wave->Width() - 8, 8, wave->Width() / 2})
            for (int y : {wave->Height() / 2, 8, wave->Height() - 8}) {
                const POINT p = wave->ClientToScreen(POINT{x, y});
                if (!PtInRect(&modal, p)) return p;
            }
        RECT main{};
        GetWindowRect(MainForm->Handle(), &main);
        return POINT{main.left + 12, main.bottom - 8};
    }
    // The middle of the first ribbon tab that is not the active one.
    POINT OtherTabPoint() {
        // Tab bounds are relative to the ribbon, so the middle is worked out there and then
        // converted to the screen. A tab spanning 60 to 120 across and 0 to 24 down gives the
        // point 90, 12 before conversion. With no inactive tab the result is the screen origin.
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i)
            if (tabs->GetTab(i)->Tab() != ribbon->ActiveTab()) {
                const TRect r = tabs->GetTab(i)->Bounds;
                const TPoint p =
                    ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                return POINT{p.x, p.y};
            }
        return POINT{};
    }
    // Presses the keys in the order given and releases them in reverse, so a modifier listed first
    // is down for the whole of the other key's stroke: Control down, B down, B up, Control up. A
    // single key is simply pressed and released.
    static void Chord(std::initializer_list<int> Keys) {
        for (int vk : Keys)
            olva::win::InjectKey(vk, true);
        for (auto it = std::rbegin(Keys); it != std::rend(Keys); ++it)
            olva::win::InjectKey(*it, false);
    }

    // What a modal window that is up holds: the main window takes no click, no shortcut and no key tip,
    // and the modal window stays the active one.
    void ExpectHoldsTheProgram(TCustomForm* Modal) {
        // A fatal failure here returns from this method only. The checks below are non-fatal, so
        // after a failed one Walk still goes on to leave the window.
        ASSERT_NE(Modal, nullptr);
        EXPECT_TRUE(Modal->FormState().Contains(fsModal));
        EXPECT_FALSE(IsWindowEnabled(MainForm->Handle()));
        // This is a reference to the live position object, so the reads after the input see any
        // change, while the values copied on the next lines keep the state from before it.
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        const std::int64_t length = position.GetLength(), start = position.GetSelectionStart(),
                           end = position.GetSelectionEnd(), cursor = position.GetPosition();
        const int markers = MainForm->AudioEditor->Markers().Count();
        // The count is compared with its earlier value and not with zero, so a form of this name
        // that already exists, perhaps the modal window itself, does not count as a failure.
        const int nameDialogs = FormsNamed("AddRegionOrBookmarkForm");
        TovRibbonTab* tab = Bars().RibbonControl()->ActiveTab();
        const POINT free = FreePointOfTheMainWindow(Modal);
        ClickAt(free);
        // A drag of 40 pixels to the left, in addition to the plain click: on a waveform that took
        // input it could change the selection, which is compared below along with the cursor.
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, free.x, free.y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, free.x - 40, free.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, free.x - 40, free.y);
        ClickAt(OtherTabPoint());
        Chord({VK_CONTROL, 'B'});
        Chord({VK_CONTROL, 'R'});
        // Alt pressed and released by itself is the usual way to call up key tips; the navigation
        // controller is asked about them below.
        Chord({VK_MENU});
        // Messages are pumped before anything is compared, so that a reaction to the input has had
        // its chance to show.
        Pump();
        EXPECT_EQ(ActiveForm(), Modal);
        EXPECT_EQ(GetActiveWindow(), Modal->Handle());
        EXPECT_EQ(position.GetLength(), length);
        EXPECT_EQ(position.GetSelectionStart(), start);
        EXPECT_EQ(position.GetSelectionEnd(), end);
        EXPECT_EQ(position.GetPosition(), cursor);
        EXPECT_EQ(MainForm->AudioEditor->Markers().Count(), markers);
        EXPECT_EQ(FormsNamed("AddRegionOrBookmarkForm"), nameDialogs) << "a shortcut of the main window ran";
        EXPECT_EQ(Bars().RibbonControl()->ActiveTab(), tab) << "a click on the ribbon switched the tab";
        EXPECT_FALSE(BarNavigationController()->IsWaitingForKeyTips() ||
                     BarNavigationController()->AreKeyTipsShown())
            << "the main window's key tips came up";
        // Asked a second time because the clicks and keys in between could have enabled the main
        // window again.
        EXPECT_FALSE(IsWindowEnabled(MainForm->Handle()));
    }

    // Runs the road: each window that comes up is checked and then left as its step says.
    void Walk(const TRoad& Road) {
        SCOPED_TRACE(Road.Name);
        // The steps are queued before the command runs, since a modal window can keep the command
        // from returning until it is closed, and only a queued step can then reach it. Each lambda
        // holds its own copy of the window entry.
        for (const TWindowStep& window : Road.Windows)
            Then([this, window] {
                TCustomForm* modal = ActiveForm();
                const std::string caption = modal != nullptr ? modal->Caption() : "(none)";
                // Recorded before the comparison, so that a wrong caption, or "(none)" when no
                // form is active, also appears in the list printed at the end of the test.
                Shown.push_back(caption);
                EXPECT_EQ(caption, window.Caption);
                if (modal == nullptr) return;
                ExpectHoldsTheProgram(modal);
                if (window.Then)
                    window.Then(modal);
                else if (window.CloseKey != 0)
                    Chord({window.CloseKey});
                else
                    // As the window manager's close: the host's close request.
                    PostMessage(modal->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            });
        Road.Open();
        Pump();
        EXPECT_TRUE(Steps.empty()) << Steps.size() << " of the road's windows did not come up";
        // Steps left over from a failed road are dropped, or they would run against the windows of
        // the next road and report failures that are not its own.
        Steps.clear();
        TCustomForm* active = ActiveForm();
        // The message reads the caption without a null check of its own: it is evaluated only on
        // failure, and the check can fail only when there is an active form.
        EXPECT_FALSE(active != nullptr && active->FormState().Contains(fsModal))
            << "a modal window is still up: " << active->Caption();
        EXPECT_TRUE(IsWindowEnabled(MainForm->Handle())) << "the main window takes no input after the road";
    }

    // Contains a fatal assertion, which leaves only this helper, so a caller has to wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void OpenADocument() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 2.0), 22050, 2, 1);
        ASSERT_TRUE(MainForm->OpenAudioFile(wav));
        Pump();
        // A part selected, so that the commands on the selection open their windows.
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(4410);
        position.SetSelectionEnd(22050);
        Pump();
    }

    // Puts each caption on its own indented line, starting with a line break so that the list
    // begins below the failure message. An empty list gives an empty string.
    static std::string Joined(const std::vector<std::string>& Captions) {
        std::string all;
        for (const std::string& caption : Captions)
            all += "\n  " + caption;
        return all;
    }

    // Grows over all the roads of one test and is not cleared by Walk. Each test begins with an
    // empty list, because the framework builds a new fixture object for it.
    std::vector<std::string> Shown;
};

TEST_F(ModalWindowsOfTheProgramTest, EveryWindowOfTheDocumentsCommandsHoldsTheProgram) {
    // An input line to record from, wherever the test runs.
    Environment.Set("SDL_AUDIODRIVER", "dummy");
    // Comes after the audio driver is set, so the program starts with that setting in place, and
    // before the table, which reads MainForm.
    StartApp();
    ASSERT_NO_FATAL_FAILURE(OpenADocument());
    // The action is looked up while the table is built, but it runs only when Walk calls Open.
    auto command = [this](TAction* Action) { return [this, Action] { Command(Action); }; };
    auto bar = [this](const char* Caption) { return [this, Caption] { BarCommand(Caption); }; };
    // One document serves all these roads in turn, so a road should leave it open and fit for the
    // next; a new road that changes it can upset those after it.
    const TRoad roads[] = {
        {"Amplify", command(MainForm->ActionAmplify), {{"Amplify"}}},
        {"Normalize, and its box",
         command(MainForm->ActionNormalize),
         {{"Normalize", 0,
           [this](TCustomForm*) {
               // Control+A selects the text in the field so that 600 replaces it instead of being
               // added to it. The entries that follow expect a message box on confirming, and then
               // the same dialog again.
               Chord({VK_CONTROL, 'A'});
               olva::win::InjectText("600");
               Chord({VK_RETURN});
           }},
          {"OLVA Audio Editor"},
          {"Normalize"}}},
        {"Dynamic Range Compressor",
         command(MainForm->ActionDynamicRangeCompressor),
         {{"Dynamic Range Compressor"}}},
        {"Envelope", command(MainForm->ActionEnvelope), {{"Envelope"}}},
        {"Cross Fade", command(MainForm->ActionCrossFade), {{"Cross Fade"}}},
        {"Echo", command(MainForm->ActionEcho), {{"Echo"}}},
        {"Reverb", command(MainForm->ActionReverb), {{"Reverb"}}},
        {"Chorus", command(MainForm->ActionChorus), {{"Chorus"}}},
        {"Flanger", command(MainForm->ActionFlanger), {{"Flanger"}}},
        {"Phaser", command(MainForm->ActionPhaser), {{"Phaser"}}},
        {"Vibrato", bar("Vibrato"), {{"Vibrato"}}},
        {"Speed Change", command(MainForm->ActionSpeedChange), {{"Speed Change"}}},
        {"Pitch Change", command(MainForm->ActionPitchChange), {{"Pitch Change"}}},
        {"Equalizer", command(MainForm->ActionEqualizer), {{"Equalizer"}}},
        {"High Pass", command(MainForm->ActionHighPass), {{"High-Pass Filter"}}},
        {"Low Pass", bar("Low Pass"), {{"LowPass Filter"}}},
        {"Band Pass", bar("Band Pass"), {{"BandPass Filter"}}},
        {"Notch Filter", bar("Notch Filter"), {{"Notch Filter"}}},
        {"Low Shelf", bar("Low Shelf"), {{"LowShelf Filter"}}},
        {"High Shelf", bar("High Shelf"), {{"HighShelf Filter"}}},
        {"Peak EQ", bar("Peak EQ"), {{"PeakEQ Filter"}}},
        {"Mix Stereo Channels", command(MainForm->ActionMixStereo), {{"Mix Stereo Channels"}}},
        {"Noise Reduction", command(MainForm->ActionNoiseReduction), {{"Noise Reduction"}}},
        {"Set Selection", command(MainForm->ActionSelectSpecifiedTime), {{"Set Selection"}}},
        {"Insert Silence", command(MainForm->ActionInsertSilenceCurrent), {{"Insert Silence"}}},
        {"Insert File", command(MainForm->ActionInsertFileCurrent), {{"Open"}}},
        {"Mix File", command(MainForm->ActionMixFile), {{"Open"}}},
        {"Paste Mix",
         [this] {
             // The copy runs within the same Open, so the paste has the selected part of the
             // document to work on and does not depend on an earlier road.
             Command(MainForm->ActionCopy);
             Command(MainForm->ActionPasteMix);
         },
         {{"Paste Mix"}}},
        {"Save Selection As", command(MainForm->ActionSaveSelect), {{"Save As"}}},
        {"Save As, and the format dialog",
         command(MainForm->ActionSaveAs),
         {{"Save As", 0,
           [this](TCustomForm*) {
               Chord({VK_MENU, 'N'});
               olva::win::InjectText(Documents + "copy.wav");
               Chord({VK_RETURN});
           }},
          {"Wave File Setup"}}},
        {"Convert Sample Rate", command(MainForm->ActionConvertSampleRate), {{"Convert Sample Rate"}}},
        {"Edit Audio Tags, and its box",
         command(MainForm->ActionEditID3),
         {{"Edit Audio Tags", 0,
           [this](TCustomForm* Dialog) {
               // The year is set to text that is not a number, and Return then confirms the
               // dialog. The list expects a message box in answer and the dialog still there
               // afterwards.
               if (auto* year = dynamic_cast<TEdit*>(Dialog->FindComponent("EditYear")))
                   year->SetText("19x9");
               Chord({VK_RETURN});
           }},
          {"OLVA Audio Editor"},
          {"Edit Audio Tags"}}},
        {"Set Bookmark", command(MainForm->ActionSetBookmark), {{"Enter Bookmark Name"}}},
        {"Add Region", command(MainForm->ActionAddRegion), {{"Enter Region Name"}}},
        {"Record, and the recording window's dialogs",
         command(MainForm->ActionRecord),
         {{"Recording", 0,
           [](TCustomForm* Window) {
               dynamic_cast<TRecordControlForm*>(Window)->ActionTimerRecord->Execute();
           }},
          {"Recording Timer "},
          {"Recording", 0,
           [](TCustomForm* Window) {
               // Runs at the second appearance of the recording window, after the timer dialog has
               // closed. The third appearance has no step of its own and is closed by the posted
               // close request.
               dynamic_cast<TRecordControlForm*>(Window)->ActionRWSSettings->Execute();
           }},
          {"Recording without silence"},
          {"Recording"}}},
        {"Text To Speech", command(MainForm->ActionTextToSpeech), {{"Synthesize Speech"}}},
        {"Close File, modified",
         [this] {
             // The flag is set just before the command so that closing the file brings up a box;
             // that box is answered with Escape, not a close request.
             MainForm->SetModified(true);
             Command(MainForm->ActionCloseFile);
         },
         {{"OLVA Audio Editor", 0, [](TCustomForm*) { Chord({VK_ESCAPE}); }}}},
    };
    for (const TRoad& road : roads)
        Walk(road);
    // Takes back the modified flag that the last road set, so that it does not outlive the roads.
    MainForm->SetModified(false);
    std::vector<std::string> expected;
    for (const TRoad& road : roads)
        for (const TWindowStep& window : road.Windows)
            expected.push_back(window.Caption);
    // The lists must agree in order and in number, so a window that came up twice, too late or not
    // at all shows here, with everything that was met printed below.
    EXPECT_EQ(Shown, expected) << Joined(Shown);
}

TEST_F(ModalWindowsOfTheProgramTest, EveryWindowOfTheProgramsCommandsHoldsTheProgram) {
    StartApp();
    auto command = [this](TAction* Action) { return [this, Action] { Command(Action); }; };
    auto bar = [this](const char* Caption) { return [this, Caption] { BarCommand(Caption); }; };
    // No document is opened for this table, so a road added here must work without one.
    const TRoad roads[] = {
        {"New File", command(MainForm->ActionNewFile), {{"New Sample"}}},
        {"Open File", command(MainForm->ActionOpenFile), {{"Open"}}},
        {"Load Audio CD Track(s), no drive", command(MainForm->ActionLoadCD), {{"OLVA Audio Editor"}}},
        {"Batch Converter, and the windows it opens",
         command(MainForm->ActionBatch),
         {{"Batch Converter", 0,
           [](TCustomForm* Batch) { dynamic_cast<TBatchConverterForm*>(Batch)->ActionAddFile->Execute(); }},
          {"Open"},
          {"Batch Converter", 0,
           [](TCustomForm* Batch) { dynamic_cast<TBatchConverterForm*>(Batch)->ActionAddFolder->Execute(); }},
          {"Browse For Folder"},
          {"Batch Converter", 0,
           [](TCustomForm* Batch) {
               // The third child of the batch window. The window itself is listed before each
               // child and once more at the end to be closed, which makes seven entries for this
               // road.
               dynamic_cast<TBatchConverterForm*>(Batch)->ActionAddCommand->Execute();
           }},
          {"Add Command"},
          {"Batch Converter"}}},
        {"Options, its folder browser and its box",
         command(MainForm->ActionOptions),
         {{"Options", 0,
           [](TCustomForm* Options) { dynamic_cast<TOptionsForm*>(Options)->ButtonBrowse->Click(); }},
          {"Browse For Folder"},
          {"Options", 0,
           [](TCustomForm* Options) { dynamic_cast<TOptionsForm*>(Options)->ButtonDeleteRecent->Click(); }},
          {"OLVA Audio Editor"},
          {"Options"}}},
        {"Keyboard Shortcuts", bar("&Keyboard Shortcuts"), {{"Keyboard Shortcuts"}}},
        {"Edit Favorites", bar("Edit Favorites..."), {{"Favorites"}}},
        {"About", command(MainForm->ActionAbout), {{"About "}}},
        {"Welcome", command(MainForm->ActionWelcomeWindow), {{"Welcome to OLVA Audio Editor!"}}},
    };
    // Set before the roads run, because the last one opens the welcome window itself and its step
    // has to find that window still up.
    CloseWelcomeWindow = false;
    for (const TRoad& road : roads)
        Walk(road);
    std::vector<std::string> expected;
    for (const TRoad& road : roads)
        for (const TWindowStep& window : road.Windows)
            expected.push_back(window.Caption);
    EXPECT_EQ(Shown, expected) << Joined(Shown);
}

} // namespace app_test
