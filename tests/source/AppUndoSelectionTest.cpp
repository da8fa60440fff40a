// Undo and Redo give back the selection that was in force at the edit, wherever the user has moved it
// since: Undo the one the edit was made on, Redo that one again as the edit leaves it (a cut leaves the
// cursor where the cut range began).
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "source/mainform/MainForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace app_test {

class AppUndoSelectionTest : public AppTest {
protected:
    void Select(std::int64_t Start, std::int64_t End) {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(Start);
        position.SetSelectionEnd(End);
    }
    // The selection as "start..end" (one number for a cursor without a selection).
    std::string Selection() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
        return end > start ? std::to_string(start) + ".." + std::to_string(end) : std::to_string(start);
    }
};

TEST_F(AppUndoSelectionTest, UndoAndRedoGiveBackTheSelectionOfTheEdit) {
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    StartApp();
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    struct TCase {
        const char* What;
        TAction* TMainForm::*Action;
        const char* AfterRedo;
    };
    for (const TCase& c :
         {TCase{"Reverse", &TMainForm::ActionReverse, "2205..6615"},
          TCase{"Fade In", &TMainForm::ActionFadeIn, "2205..6615"},
          TCase{"Cut", &TMainForm::ActionCut, "2205"}, TCase{"Delete", &TMainForm::ActionDelete, "2205"}}) {
        SCOPED_TRACE(c.What);
        Select(2205, 6615);
        Command(MainForm->*c.Action);
        // The user clicks elsewhere, then undoes.
        Select(15000, 15000);
        Command(MainForm->ActionUndo);
        EXPECT_EQ(Selection(), "2205..6615");
        Select(100, 200);
        Command(MainForm->ActionRedo);
        EXPECT_EQ(Selection(), c.AfterRedo);
        Command(MainForm->ActionUndo);
        EXPECT_EQ(Selection(), "2205..6615");
    }
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
