// The keyboard shortcut editor in the running program: a key pressed alone is given to the command as
// pressed and then runs it from the main window, and Redo's row lists the keys Redo answers.
#include "platform/vcl/Action.h"
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ListView.h"
#include "platform/win/WinKeys.h"
#include "skin/framed/FrHotKeyEdit.h"
#include "source/ShortcutCommands.h"
#include "source/favorites/ShortcutForm.h"
#include "source/mainform/MainForm.h"

#include <gtest/gtest.h>

namespace app_test {

class AppShortcutKeysTest : public AppTest {};

TEST_F(AppShortcutKeysTest, AKeyPressedAloneIsGivenAsPressedAndRunsTheCommand) {
    StartApp();
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ThenChooseFile(wav);
    Command(MainForm->ActionOpenFile);
    ASSERT_TRUE(MainForm->DocumentOpen);
    const int selectAll = ShortcutCommandIndex("ActionSelectAll");
    const int redo = ShortcutCommandIndex("ActionRedo");
    const int rewind = ShortcutCommandIndex("ActionRewind");
    const auto editor = [this] { return dynamic_cast<TFormShortCut*>(ActiveForm()); };
    const auto shown = [&](int Row) {
        return editor()->ShortCutListView->Items()->Item(Row)->SubItems()->Strings(0);
    };
    Then([&] {
        ASSERT_NE(editor(), nullptr);
        // The program's own plain keys are listed as they are, and so are the keys Redo answers.
        EXPECT_EQ(shown(rewind), "F7");
        EXPECT_EQ(shown(redo), "Ctrl+Y, Shift+Ctrl+Z");
        // Every name and every row's keys show whole.
        TListView* list = editor()->ShortCutListView;
        TBitmap probe(1, 1);
        probe.Canvas()->Font()->Assign(list->Font());
        for (int i = 0; i < list->Items()->Count(); ++i) {
            TListItem* row = list->Items()->Item(i);
            EXPECT_LT(probe.Canvas()->TextWidth(row->Caption()), list->Columns()->Items(0)->Width() - 8)
                << row->Caption();
            EXPECT_LT(probe.Canvas()->TextWidth(shown(i)), list->Columns()->Items(1)->Width() - 8)
                << shown(i);
        }
        editor()->ShortCutListView->SetSelected(editor()->ShortCutListView->Items()->Item(selectAll));
        editor()->HotKey->SetFocus();
    });
    ThenKey(VK_F2);
    Then([&] {
        EXPECT_EQ(editor()->HotKey->HotKey(), TShortCut(VK_F2));
        EXPECT_EQ(shown(selectAll), "F2");
    });
    ThenPicture("shortcut-editor-plain-key");
    Then([&] { editor()->ButtonOK->Click(); });
    BarCommand("&Keyboard Shortcuts");
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_EQ(MainForm->ActionSelectAll->ShortCut(), TShortCut(VK_F2));
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    position.SetSelection(0);
    MainForm->AudioEditor->SetFocus();
    Key(VK_F2);
    EXPECT_EQ(position.GetSelectionStart(), 0);
    EXPECT_EQ(position.GetSelectionEnd(), position.GetLength());
}

} // namespace app_test
