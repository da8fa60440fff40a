// The main window's frame: its action list and keys, the screen-density step, the progress window of the
// effects processor, the message hook and the welcome window's choices.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "audio/effects/AudioTransform2.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/framed/FrProgressBar.h"
#include "source/GlobalVars.h"
#include "source/ProgressForm.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/WelcomeWindow.h"

#include <filesystem>

namespace app_test {

// Starts the program and checks the main window's frame through its public members. Several tests
// take the place of another component: they call the handlers that the effects processor or the
// message loop would call and read how the window answers. What the program reads at its start,
// such as the shortcut file, has to be on disk before StartApp. Answers to dialogs and message
// boxes are queued before the call that brings them up.
TEST_F(AppTest, TheActionListHoldsEveryCommandInShortcutOrderWithItsBuiltInKey) {
    StartApp();
    const std::vector<TShortcutCommand>& commands = ShortcutCommands();
    ASSERT_EQ(MainForm->ActionList->ActionCount(), static_cast<int>(commands.size()));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        auto* action = dynamic_cast<TAction*>(MainForm->ActionList->Actions(static_cast<int>(i)));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->Name(), commands[i].Name);
        EXPECT_EQ(action->ShortCut(), TextToShortCut(commands[i].DefaultShortcut)) << commands[i].Name;
        EXPECT_FALSE(action->Caption().empty()) << commands[i].Name;
    }
    EXPECT_EQ(MainForm->ActionUndo->Caption(), "&Undo");
    EXPECT_EQ(MainForm->ActionHelp->Hint(), "Displays the manual. ");
    EXPECT_EQ(MainForm->ActionSaveAs->Caption(), "Save File &As...");
}

TEST_F(AppTest, KeysFromTheShortcutFileReplaceTheBuiltInOnes) {
    std::filesystem::create_directories(DataFolder);
    // The file takes one text for each command in table order, so the list begins as the built-in
    // keys and two entries are then changed by name.
    std::vector<std::string> texts;
    for (const TShortcutCommand& command : ShortcutCommands())
        texts.push_back(command.DefaultShortcut);
    texts[static_cast<std::size_t>(ShortcutCommandIndex("ActionOpenFile"))] = "Ctrl+K";
    // An empty text means that the command has no key; it does not bring back the built-in one, as
    // the check for scNone shows.
    texts[static_cast<std::size_t>(ShortcutCommandIndex("ActionNewFile"))] = "";
    WriteShortcutFile(DataFolder + "Shortcut201201.dat", texts);
    StartApp();
    EXPECT_EQ(MainForm->ActionOpenFile->ShortCut(), TextToShortCut("Ctrl+K"));
    EXPECT_EQ(MainForm->ActionNewFile->ShortCut(), scNone);
    // Shows that the new key also works when pressed: Ctrl+K has to bring up the Open dialog,
    // which Escape then closes.
    Then([this] { EXPECT_EQ(ActiveForm()->Caption(), "Open"); });
    ThenKey(VK_ESCAPE);
    Key('K', {VK_CONTROL});
}

TEST_F(AppTest, TheDensityStepTakesControlsBackToTheirDesignSizes) {
    StartApp();
    MainForm->ScaleControlsForDpi(96);
    const int bottomWidth = MainForm->PanelBottom->Width();
    // At 96 pixels per inch nothing moves but what the step lays out itself.
    EXPECT_EQ(MainForm->ButtonPlay->Width(), 22);
    // The zoom buttons run leftwards from the panel's right edge, inside its two-pixel frame.
    EXPECT_NEAR(MainForm->ButtonVerticalZoomOut->Left() + 22, bottomWidth - 2, 1);
    // The two buttons are five places apart in a row of 22-pixel buttons, so their left edges
    // differ by 110.
    EXPECT_EQ(MainForm->ButtonZoomIn->Left(), MainForm->ButtonVerticalZoomOut->Left() - 5 * 22);
    EXPECT_EQ(MainForm->PanelPlay->Left(), MainForm->PanelSelectionTitle->Left() + 56);
    EXPECT_EQ(MainForm->ButtonHideCommandBar->Left(),
              MainForm->PanelCommandBar->Width() - MainForm->ButtonHideCommandBar->Width() - 5);
    // What a loader scaled for 120 pixels per inch comes back: left 125 becomes 100.
    MainForm->ButtonEffects->SetBounds(125, 20, 110, 30);
    // The position is scaled, 250 * 96 / 120 = 200, but the size is not: 30 would become 24, while
    // this button is set to its fixed 22 by 22.
    MainForm->ButtonRecord->SetBounds(250, 10, 30, 30);
    MainForm->PanelSelectionTitle->SetLeft(300);
    MainForm->ScaleControlsForDpi(120);
    EXPECT_EQ(MainForm->ButtonEffects->Left(), 100);
    EXPECT_EQ(MainForm->ButtonEffects->Top(), 16);
    EXPECT_EQ(MainForm->ButtonEffects->Width(), 88);
    EXPECT_EQ(MainForm->ButtonEffects->Height(), 24);
    EXPECT_EQ(MainForm->ButtonRecord->Left(), 200);
    EXPECT_EQ(MainForm->ButtonRecord->Width(), 22);
    EXPECT_EQ(MainForm->ButtonRecord->Height(), 22);
    EXPECT_EQ(MainForm->PanelSelectionTitle->Left(), 240);
    // The test did not move this panel; the step places it 56 to the right of the selection title,
    // whose 300 has become 240.
    EXPECT_EQ(MainForm->PanelPlay->Left(), 296);
}

TEST_F(AppTest, TheProcessorsProgressShowsTheWindowAndMarksTheTransformBusy) {
    StartApp();
    // The handler is called directly, as the processor would call it with a percentage. The first
    // report marks the transform busy at once but holds the window back.
    MainForm->AudioTransform->OnTransformBlock(nullptr, 0);
    EXPECT_TRUE(MainForm->TransformBusy);
    EXPECT_FALSE(MainForm->FormProgress->Showing()); // not for work that has only begun
    // The window comes with a report made after some time has passed, so both the clock and a
    // second report are needed.
    Advance(600);
    MainForm->AudioTransform->OnTransformBlock(nullptr, 40);
    EXPECT_TRUE(MainForm->TransformBusy);
    EXPECT_TRUE(MainForm->FormProgress->Showing());
    EXPECT_EQ(MainForm->FormProgress->ProgressBar->Percent(), 40);
    EXPECT_EQ(MainForm->FormProgress->Width(), 300);
    // The preview's computation can be cancelled: the window has its Cancel row.
    EXPECT_EQ(MainForm->FormProgress->Height(), TFormProgress::WindowHeight + TFormProgress::CancelRowHeight);
    EXPECT_TRUE(MainForm->FormProgress->ButtonCancel->Visible());
    // Centred over the main window: for a main window at 200 that is 900 wide, the left edge is
    // 200 + (900 - 300) / 2 = 500.
    EXPECT_EQ(MainForm->FormProgress->Left(), MainForm->Left() + (MainForm->Width() - 300) / 2);
    EXPECT_TRUE(MainForm->Enabled()); // the processor's work leaves the window usable
    MainForm->AudioTransform->OnEndTransform(nullptr);
    EXPECT_FALSE(MainForm->TransformBusy);
    EXPECT_FALSE(MainForm->FormProgress->Showing());
    EXPECT_EQ(MainForm->FormProgress->Width(), 0);
}

TEST_F(AppTest, TheHookKeepsDoubleClicksOnTheEditorFrameFromTheEditor) {
    StartApp();
    for (HWND target : {MainForm->AudioEditor->Handle(), MainForm->Handle()}) {
        MSG message{};
        message.hwnd = target;
        message.message = WM_LBUTTONDBLCLK;
        // Starts as false, so for the editor the hook itself has to set it, and for the main
        // window it has to leave it alone.
        bool handled = false;
        Application()->OnMessage(message, handled);
        EXPECT_EQ(handled, target == MainForm->AudioEditor->Handle());
    }
}

TEST_F(AppTest, AWelcomeChoiceOfAMissingRecentFileIsSaidAndLeavesBothLists) {
    const std::string wav = Documents + "here.wav";
    WriteSound(wav, TestPiece(8000, 1, 0.2), 8000, 1, 1);
    StartApp();
    Drop({wav});
    const std::string gone = Documents + "gone.wav";
    // The file is put into the lists but is not written to disk, which makes it the missing recent
    // file.
    MainForm->AddToRecentLists(gone);
    ASSERT_EQ(MainForm->Bars().MRUFiles().Items().front(), gone);
    ThenReadBox();
    ThenKey(VK_RETURN);
    MainForm->CarryOutWelcomeChoice(TWelcomeChoice{true, 6, gone});
    EXPECT_EQ(BoxTexts, std::vector<std::string>{"\"" + gone + "\" was not found."});
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(), std::vector<std::string>{wav});
    EXPECT_EQ(MainForm->Bars().Ribbon().GetExtraPaneItems().IndexOfText(gone), -1);
    // An accepted choice runs its command; a cancelled one nothing.
    MainForm->CarryOutWelcomeChoice(TWelcomeChoice{false, 6, wav});
    // Taken out of the list first: its return below then shows that the accepted choice opened it,
    // where an entry still there would prove nothing.
    MainForm->Bars().MRUFiles().RemoveItem(wav);
    MainForm->CarryOutWelcomeChoice(TWelcomeChoice{true, 6, wav});
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(), std::vector<std::string>{wav});
}

// After the screen's density changed while the program runs, the effects tree's rows are those a start at
// the new density gives them (19 pixels at 96 dpi, kept even), not the 96-dpi rows grown.
TEST_F(AppTest, TheEffectsTreesRowsAfterALiveDensityChangeAreAStartsAtTheDensity) {
    StartApp();
    // Declared before the first assertion that can end the test, so 96 dpi is restored on every
    // way out.
    struct TBackTo96 {
        ~TBackTo96() { olva::win::SetScreenDensity(96); }
    } backTo96;
    ASSERT_EQ(MainForm->TreeViewEffects->Perform(TVM_GETITEMHEIGHT, 0, 0), 18);
    // Goes up, down, up again and back, so a height derived from the previous density's rows would
    // drift away from the expected one.
    for (const int dpi : {192, 144, 288, 96}) {
        SCOPED_TRACE(dpi);
        olva::win::SetScreenDensity(dpi);
        Pump();
        ASSERT_EQ(MainForm->PixelsPerInch(), dpi);
        // Clearing the lowest bit keeps the height even. At 192 dpi this gives 38, at 144 dpi 28.5
        // is rounded to 29 and becomes 28, and at 288 dpi 57 becomes 56; growing the 18-pixel row
        // would give 36, 27 and 54.
        EXPECT_EQ(MainForm->TreeViewEffects->Perform(TVM_GETITEMHEIGHT, 0, 0), MulDiv(19, dpi, 96) & ~1);
    }
}

} // namespace app_test
