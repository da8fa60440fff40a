// A favourite of an effect that can raise the level (an echo, a channel mix) asks before a result that
// would pass full scale, with the words and the peak of its effect's own command: No leaves the document
// as it was (with its dialog shown, No goes back to the dialog), Yes applies it.
#include "audio/AudioEditor2.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/effects/EffectForm.h"
#include "source/mainform/MainForm.h"
#include "tests/source/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app_test {

class FavoritePeaksTest : public AppTest {
protected:
    std::vector<float> Document() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        const std::int64_t length = position.GetLength();
        position.SetSelection(-1);
        position.SetSelectionStart(0);
        position.SetSelectionEnd(length);
        return MainForm->AudioEditor->GetSamples(length);
    }
    void SelectMiddle() {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(2205);
        position.SetSelectionEnd(19845);
    }
};

TEST_F(FavoritePeaksTest, AFavouriteThatWouldClipNamesThePeakAsItsEffectsCommandDoes) {
    std::vector<float> loud = TestPiece(22050, 2, 1.0); // peak 0.75
    for (float& s : loud)
        s *= 1.2f;
    const std::string wav = Documents + "loud.wav";
    WriteSound(wav, loud, 22050, 2, 1);
    SaveFavorites(DataFolder + FavoritesFileName,
                  {{"Echoes", "Ctrl+1", "200,70,40", "Echo", false},
                   {"Both sides", "Ctrl+2", "100,100,100,100", "Mix Stereo", true},
                   {"Inverted", "Ctrl+3", "", "Invert", false}});
    StartApp();
    ThenChooseFile(wav);
    Command(MainForm->ActionOpenFile);
    ASSERT_TRUE(MainForm->DocumentOpen);
    const std::vector<float> source = Document();
    const struct {
        char Key;
        bool Dialog;
    } cases[] = {{'1', false}, {'2', true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Ctrl+") + c.Key);
        BoxTexts.clear();
        SelectMiddle();
        bool backInTheDialog = false;
        if (c.Dialog) ThenKey(VK_RETURN);
        ThenReadBox();
        ThenKey('N');
        if (c.Dialog) {
            Then([&] { backInTheDialog = dynamic_cast<TEffectForm*>(ActiveForm()) != nullptr; });
            ThenKey(VK_ESCAPE);
        }
        Key(c.Key, {VK_CONTROL});
        EXPECT_TRUE(Unanswered.empty());
        ASSERT_EQ(BoxTexts.size(), 1u);
        EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
        EXPECT_TRUE(BoxTexts[0].ends_with("Choose No to change the settings.")) << BoxTexts[0];
        EXPECT_EQ(backInTheDialog, c.Dialog);
        EXPECT_EQ(Document(), source);
        EXPECT_FALSE(MainForm->Modified());
        // Yes applies it.
        BoxTexts.clear();
        SelectMiddle();
        if (c.Dialog) ThenKey(VK_RETURN);
        ThenReadBox();
        ThenKey('Y');
        Key(c.Key, {VK_CONTROL});
        EXPECT_EQ(BoxTexts.size(), 1u);
        EXPECT_NE(Document(), source);
        EXPECT_TRUE(MainForm->Modified());
        MainForm->AudioEditor->Undo();
        MainForm->SetModified(false);
        EXPECT_EQ(Document(), source);
    }
    // Inverting keeps the peak: it asks nothing, even on a sound this loud.
    BoxTexts.clear();
    SelectMiddle();
    Key('3', {VK_CONTROL});
    EXPECT_TRUE(BoxTexts.empty());
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_NE(Document(), source);
}

} // namespace app_test
