// The program with a document open and the two long commands a user may stop while the progress window
// shows: opening another file, and mixing another file into the whole document. The tests that stop them (by
// Cancel, by a termination signal) check that the document is left as it was.
#pragma once

#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "audio/effects/AudioTransform2.h"
#include "source/mainform/MainForm.h"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

class CancellableCommandTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        First = Documents + "first.wav";
        Second = Documents + "second.wav";
        WriteSound(First, TestPiece(22050, 2, 2.0), 22050, 2, 1);
        WriteSound(Second, TestPiece(44100, 1, 3.0), 44100, 1, 1);
    }

    struct Case {
        const char* Name;
        std::function<void()> Command;
    };
    // The work lasts: each step it reports takes two seconds on the program's clock, so that the progress
    // window, which shows only for work that lasts, comes up. Call once the program started.
    void WorkLasts() {
        const auto editorBlock = MainForm->AudioEditor->OnBlockOperation;
        MainForm->AudioEditor->OnBlockOperation = [this, editorBlock](int Percent) {
            Clock->Advance(StepMs);
            editorBlock(Percent);
        };
        const TAudioTransform2::TTransformBlockEvent transformBlock =
            MainForm->AudioTransform->OnTransformBlock;
        MainForm->AudioTransform->OnTransformBlock = TAudioTransform2::TTransformBlockEvent(
            [this, transformBlock](TObject* Sender, int Percent) {
                Clock->Advance(StepMs);
                transformBlock(Sender, Percent);
            },
            this);
    }
    static constexpr int StepMs = 2000;

    // The commands, run on the document open now (First).
    std::vector<Case> LongCommands() {
        TAudioEditor2* editor = MainForm->AudioEditor;
        return {
            {"open another file", [this] { MainForm->OpenAudioFile(Second); }},
            // An edit that reports its work in steps at this size (an effect on a document this short
            // is done in one step, too quick for the window).
            {"another file mixed into the whole document",
             [this, editor] {
                 editor->Position().SetSelection(-1);
                 editor->Position().SetSelectionStart(0);
                 editor->Position().SetSelectionEnd(editor->Position().GetLength());
                 editor->MixFile(Second, 100.0f, 100.0f);
             }},
        };
    }

    // What a stopped command must leave as it was.
    struct DocumentState {
        std::vector<float> Samples;
        bool Undoable = false;
    };
    DocumentState StateOfTheDocument() const {
        TAudioEditor2& editor = *MainForm->AudioEditor;
        return {editor.Document().ReadInterleaved(0, editor.Document().Length()), editor.UndoAvailable()};
    }
    void ExpectTheDocumentAsBefore(const DocumentState& Before) const {
        TAudioEditor2& editor = *MainForm->AudioEditor;
        EXPECT_EQ(MainForm->FileName, First);
        EXPECT_EQ(editor.FileInfo().GetSampleRate(), 22050);
        EXPECT_EQ(editor.Document().ReadInterleaved(0, editor.Document().Length()), Before.Samples);
        EXPECT_EQ(editor.UndoAvailable(), Before.Undoable);
    }

    std::string First, Second;
};

} // namespace app_test
