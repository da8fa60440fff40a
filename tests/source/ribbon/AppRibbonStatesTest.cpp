// How the ribbon's buttons look once their command is done: a button whose command ran (opened a
// window, changed the document) shows nothing of the click once the pointer is elsewhere, whatever
// the window did with the pointer meanwhile; a button whose command keeps a mark shows it.
#include "audio/AudioEditor2.h"
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"

#include <functional>

namespace app_test {

class AppRibbonStatesTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    // Every button that looks pressed or selected on a bar now.
    std::vector<std::string> HighlightedButtons() {
        std::vector<std::string> highlighted;
        TovBarManager* manager = Bars().BarManager();
        for (int i = 0; i < manager->ItemCount(); ++i) {
            TovBarItem* item = manager->Items(i);
            auto* button = dynamic_cast<TovBarButton*>(item);
            if (button != nullptr && button->Down() && !IsMarked(button)) highlighted.push_back(item->Name());
            for (int l = 0; l < item->LinkCount(); ++l)
                if (TovBarItemControl* control = item->Links(l)->Control();
                    control != nullptr && (control->IsSelected() || control->Pressed()))
                    highlighted.push_back(item->Name() + " (selected)");
        }
        return highlighted;
    }
    // A button down for a mark its command keeps: an action's check mark, or a window's choice.
    static bool IsMarked(TovBarButton* Button) {
        if (auto* action = dynamic_cast<TCustomAction*>(Button->Action())) return action->Checked();
        return Button->Action() == nullptr;
    }
    void OpenPiece() {
        WriteSound(Documents + "piece.wav", TestPiece(22050, 2, 1.0), 22050, 2, 1);
        ThenChooseFile(Documents + "piece.wav");
        Command(MainForm->ActionOpenFile);
        ASSERT_TRUE(MainForm->DocumentOpen);
    }
    // The pointer goes over the window that came up and rests there, then the window is cancelled.
    void ThenRestOverTheWindowAndCancel() {
        Then([this] {
            MoveTo(ActiveForm());
            Pump();
            Advance(100);
        });
        ThenKey(VK_ESCAPE);
    }
};

TEST_F(AppRibbonStatesTest, AButtonWhoseCommandOpenedAWindowShowsNothingOfTheClickAfterwards) {
    StartApp();
    OpenPiece();
    struct TRoad {
        const char* What;
        std::function<void()> Run;
    };
    const std::vector<TRoad> roads{
        {"Normalize", [this] { Command(MainForm->ActionNormalize); }},
        {"Reverb", [this] { Command(MainForm->ActionReverb); }},
        {"Pitch Change", [this] { Command(MainForm->ActionPitchChange); }},
        {"Select Specified Time", [this] { Command(MainForm->ActionSelectSpecifiedTime); }},
        {"Keyboard Shortcuts", [this] { BarCommand("&Keyboard Shortcuts"); }},
        {"Open", [this] { Command(MainForm->ActionOpenFile); }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.What);
        ThenRestOverTheWindowAndCancel();
        road.Run();
        EXPECT_TRUE(Unanswered.empty());
        // The pointer leaves the ribbon for the waveform.
        MoveTo(MainForm->AudioEditor);
        Pump();
        Advance(100);
        EXPECT_EQ(HighlightedButtons(), std::vector<std::string>{});
    }
    // Commands that change the document and leave their button disabled.
    Command(MainForm->ActionReverse);
    Command(MainForm->ActionUndo);
    Command(MainForm->ActionRedo);
    MoveTo(MainForm->AudioEditor);
    Pump();
    Advance(100);
    EXPECT_EQ(HighlightedButtons(), std::vector<std::string>{});
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/after-commands")));
}

} // namespace app_test
