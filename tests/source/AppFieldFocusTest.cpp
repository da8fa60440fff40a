// A field that takes the focus when its dialog opens (or when the dialog gives it the focus) has its
// value selected, so that what the user types replaces it: the name dialogs, the tag editor, Set
// Selection, the number dialogs, Paste Mix and Mix File, the favourites editor, text to speech.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "audio/devices/TextToAudio2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/favorites/FavoriteForm.h"
#include "source/mainform/MainForm.h"
#include "source/markers/BookmarkForm.h"
#include "source/markers/RegionForm.h"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

class AppFieldFocusTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Wav = Documents + "piece.wav";
        WriteSound(Wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    }
    void StartWithPiece() {
        StartApp();
        Drop({Wav});
        ASSERT_TRUE(MainForm->DocumentOpen);
        Bookmarks = dynamic_cast<TBookmarkForm*>(Application()->FindComponent("BookmarkForm"));
        Regions = dynamic_cast<TRegionForm*>(Application()->FindComponent("RegionForm"));
        ASSERT_NE(Bookmarks, nullptr);
        ASSERT_NE(Regions, nullptr);
    }
    void Select(std::int64_t Start, std::int64_t End) {
        MainForm->AudioEditor->Position().SetSelection(-1);
        MainForm->AudioEditor->Position().SetSelectionStart(Start);
        MainForm->AudioEditor->Position().SetSelectionEnd(End);
    }
    // The field with the focus now.
    static void ReadFocusedField(TFieldSeen& Seen) {
        auto* edit = dynamic_cast<TCustomEdit*>(Screen()->ActiveControl());
        if (edit == nullptr || !edit->Focused()) return;
        Seen = ReadField(*edit);
    }
    // The dialog up next: its focused field is read (after `Before`, run in the dialog), `Typed` is typed
    // into it, and the dialog is closed with Cancel.
    void ThenReadFocusedField(TFieldSeen& Seen, const std::string& Typed, std::function<void()> Before = {}) {
        Then([&Seen, Before] {
            if (Before) Before();
            ReadFocusedField(Seen);
        });
        ThenType(Typed);
        Then([this, &Seen] {
            if (auto* edit = dynamic_cast<TCustomEdit*>(Screen()->ActiveControl()))
                Seen.TypedOver = edit->Text();
            // The favourites editor leaves its edit first, so that closing asks nothing.
            if (auto* favorites = dynamic_cast<TFavoriteForm*>(ActiveForm()))
                favorites->CancelAction->Execute();
            ActiveForm()->SetModalResult(mrCancel);
        });
    }
    std::string Wav;
    TBookmarkForm* Bookmarks = nullptr;
    TRegionForm* Regions = nullptr;
};

TEST_F(AppFieldFocusTest, EveryDialogsFirstFieldOpensWithItsValueSelected) {
    StartWithPiece();
    // A region and a bookmark to rename, a title for the tags and a clipboard for Paste Mix.
    Select(2205, 4410);
    ThenKey(VK_RETURN);
    Command(MainForm->ActionAddRegion);
    ThenKey(VK_RETURN);
    Command(MainForm->ActionSetBookmark);
    Then([this] { dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditTitle"))->SetText("Old Title"); });
    ThenKey(VK_RETURN);
    Command(MainForm->ActionEditID3);
    Select(2205, 4410);
    Command(MainForm->ActionCopy);
    ASSERT_EQ(Regions->ListView->Items()->Count(), 1);
    ASSERT_EQ(Bookmarks->ListView->Items()->Count(), 1);

    struct TCase {
        const char* What;
        const char* Field; // the control that must have the focus
        const char* Typed;
        std::function<void()> Open;
        std::function<void()> InDialog{}; // what the user does in the dialog before typing
        bool AsksForAFileFirst = false;   // Mix File: the file is chosen before its dialog opens
    };
    const auto favorites = [] { return dynamic_cast<TFavoriteForm*>(Screen()->ActiveForm()); };
    const std::vector<TCase> cases{
        {"Set Bookmark", "EditName", "Start", [&] { Command(MainForm->ActionSetBookmark); }},
        {"Add Region", "EditName", "Chorus",
         [&] {
             Select(0, 2205);
             Command(MainForm->ActionAddRegion);
         }},
        {"Rename Region", "EditName", "Verse",
         [&] {
             Regions->ListView->SelectAll();
             Regions->ActionRename->Execute();
         }},
        {"Rename Bookmark", "EditName", "Intro",
         [&] {
             Bookmarks->ListView->SelectAll();
             Bookmarks->ActionRename->Execute();
         }},
        {"Edit Tags", "EditTitle", "Song", [&] { Command(MainForm->ActionEditID3); }},
        {"Set Selection", "EditStart", "0.100", [&] { Command(MainForm->ActionSelectSpecifiedTime); }},
        {"Insert Silence", "EditTime", "5", [&] { Command(MainForm->ActionInsertSilenceCurrent); }},
        {"Repeat Loop", "EditTimes", "3", [&] { Command(MainForm->ActionRepeatLoop); }},
        {"Paste Mix", "EditSelectPart", "50", [&] { Command(MainForm->ActionPasteMix); }},
        {"Mix File", "EditSelectPart", "60", [&] { Command(MainForm->ActionMixFile); }, {}, true},
        {"New Favourite", "NameEdit", "Bright", [&] { MainForm->EditFavorites(); },
         [&] { favorites()->NewAction->Execute(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFieldSeen seen;
        if (c.AsksForAFileFirst) ThenChooseFile(Wav);
        ThenReadFocusedField(seen, c.Typed, c.InDialog);
        c.Open();
        ASSERT_TRUE(seen.Found) << "no field has the focus";
        EXPECT_EQ(seen.Control, c.Field);
        EXPECT_FALSE(seen.Shown.empty());
        EXPECT_TRUE(seen.WholeSelected) << seen.Shown;
        EXPECT_EQ(seen.TypedOver, c.Typed);
    }
    EXPECT_TRUE(Unanswered.empty());
}

// The speech dialog opens with its text field in the focus, so that the user types at once.
TEST_F(AppFieldFocusTest, TextToSpeechOpensWithItsTextInTheFocus) {
    if (TTextToAudio2().GetVoiceCount() <= 0) GTEST_SKIP() << "no speech voices here";
    StartWithPiece();
    TFieldSeen seen;
    ThenReadFocusedField(seen, "Hello");
    Command(MainForm->ActionTextToSpeech);
    ASSERT_TRUE(seen.Found) << "no field has the focus";
    EXPECT_EQ(seen.Control, "MemoInputString");
    EXPECT_EQ(seen.TypedOver, "Hello");
}

} // namespace app_test
