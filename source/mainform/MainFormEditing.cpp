// The editing commands: undo and redo, the clipboard, the selection commands, trim, silence, the
// insertions, mixing and repeat loop, with the small dialogs some of them show (source/editing).
#include "audio/AudioClipboard.h"
#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrlsText.h"
#include "skin/controls/SkinPanel.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/dialogs/DialogSupport.h"
#include "source/editing/NumberDialogs.h"
#include "source/editing/PasteMixForm.h"
#include "source/editing/SelectTimeForm.h"
#include "source/effects/EffectCommands.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainForm.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace main_form_editing_detail {

enum TInsertPlace { InsertAtBegin, InsertAtCurrent, InsertAtEnd };

// Frames of a file's length at the document's rate (the mix converts the file to that rate).
std::int64_t FramesAtRate(std::int64_t Frames, int FileRate, int DocumentRate) {
    if (FileRate <= 0 || FileRate == DocumentRate) return Frames;
    return (Frames * DocumentRate + FileRate - 1) / FileRate;
}

} // namespace main_form_editing_detail

void TMainForm::BindEditingCommands() {
    using namespace main_form_editing_detail;
    // Every command but Exit stops playback first.
    auto bind = [this](TAction* Action, std::function<void()> Work) {
        Action->SetOnExecute(TNotifyEvent(
            [this, work = std::move(Work)](TObject*) {
                StopIfBusy();
                work();
            },
            Action));
    };
    AudioEditor->OnHistoryDropped = [this](int Steps) { ShowHistoryNotice(Steps); };
    bind(ActionUndo, [this] { AudioEditor->Undo(); });
    bind(ActionRedo, [this] { AudioEditor->Redo(); });
    auto fillClipboard = [this] {
        ClipboardFilled = true;
        ClipboardLength =
            AudioEditor->Position().GetSelectionEnd() - AudioEditor->Position().GetSelectionStart();
    };
    bind(ActionCut, [this, fillClipboard] {
        fillClipboard();
        AudioEditor->Cut();
        SetModified(true);
        PlayAfterEdit();
    });
    bind(ActionCopy, [this, fillClipboard] {
        fillClipboard();
        AudioEditor->Copy();
    });
    bind(ActionPaste, [this] {
        RunEditorOperation([this] { AudioEditor->Paste(); });
        SetModified(true);
        PlayAfterEdit();
    });
    bind(ActionDelete, [this] {
        AudioEditor->DeleteSelection();
        SetModified(true);
        PlayAfterEdit();
    });
    bind(ActionSelectAll, [this] { SelectRange(0, AudioEditor->Position().GetLength()); });
    bind(ActionSelectToStart, [this] { SelectToStart(); });
    bind(ActionSelectToEnd, [this] { SelectToEnd(); });
    bind(ActionSelectSpecifiedTime, [this] { SelectSpecifiedTime(); });
    bind(ActionTrim, [this] { Trim(); });
    bind(ActionTrimStart, [this] {
        SelectToStart();
        AudioEditor->DeleteSelection();
        SetModified(true);
    });
    bind(ActionTrimEnd, [this] {
        SelectToEnd();
        AudioEditor->DeleteSelection();
        SetModified(true);
    });
    bind(ActionSilenceSelect, [this] {
        AudioEditor->Transform().Silence();
        SetModified(true);
    });
    bind(ActionInsertSilenceBegin, [this] { InsertSilenceAt(InsertAtBegin); });
    bind(ActionInsertSilenceCurrent, [this] { InsertSilenceAt(InsertAtCurrent); });
    bind(ActionInsertSilenceEnd, [this] { InsertSilenceAt(InsertAtEnd); });
    bind(ActionInsertFileBegin, [this] { InsertFileAt(InsertAtBegin); });
    bind(ActionInsertFileCurrent, [this] { InsertFileAt(InsertAtCurrent); });
    bind(ActionInsertFileEnd, [this] { InsertFileAt(InsertAtEnd); });
    bind(ActionMixFile, [this] { MixCommand(true); });
    bind(ActionPasteMix, [this] { MixCommand(false); });
    bind(ActionRepeatLoop, [this] { RepeatLoop(); });
}

void TMainForm::PlayAfterEdit() {
    if (GlobalVars().OP_PlayAfterEdit) ActionPlay->Execute();
}

void TMainForm::SelectRange(std::int64_t Start, std::int64_t End) {
    TAudioEditor2Position& position = AudioEditor->Position();
    position.SetSelection(-1);
    position.SetSelectionStart(Start);
    position.SetSelectionEnd(End);
}

void TMainForm::SelectToStart() {
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t end = position.GetSelectionEnd(), start = position.GetSelectionStart();
    const std::int64_t cursor = position.GetPosition();
    SelectRange(0, cursor + (end - start));
}

void TMainForm::SelectToEnd() {
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t end = position.GetSelectionEnd(), start = position.GetSelectionStart();
    const std::int64_t cursor = position.GetPosition();
    SelectRange(cursor + (end - start), position.GetLength());
}

void TMainForm::SelectSpecifiedTime() {
    TAudioEditor2Position& position = AudioEditor->Position();
    std::unique_ptr<TSelectSpecifiedTimeForm> dialog(TCustomForm::New<TSelectSpecifiedTimeForm>(this));
    CenterOnOwner(*dialog, *this);
    dialog->SetTimes(position.SamplesToMs(position.GetSelectionStart()),
                     position.SamplesToMs(position.GetSelectionEnd()),
                     position.SamplesToMs(position.GetLength()));
    ChosenSelectionStart = dialog->Times().Start;
    ChosenSelectionEnd = dialog->Times().End;
    if (dialog->ShowModal() != mrOk) return;
    ChosenSelectionStart = dialog->Times().Start;
    ChosenSelectionEnd = dialog->Times().End;
    dialog.reset();
    SelectRange(position.MsToSamples(ChosenSelectionStart), position.MsToSamples(ChosenSelectionEnd));
}

void TMainForm::Trim() {
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t end = position.GetSelectionEnd(), start = position.GetSelectionStart();
    if (end == start) {
        Application()->MessageBox("You must select an audio part before this operstion.", ApplicationTitle,
                                  MB_OK | MB_ICONERROR);
        return;
    }
    AudioEditor->BeginGroup();
    struct TGroupEnd {
        TAudioEditor2* Editor;
        ~TGroupEnd() { Editor->EndGroup(); }
    } groupEnd{AudioEditor};
    // What follows the selection goes first, then what comes before it: the kept sound never moves
    // through memory, and bookmarks and regions in it stay with their sound.
    const std::int64_t length = position.GetLength();
    if (end < length) {
        SelectRange(end, length);
        AudioEditor->DeleteSelection();
    }
    if (start > 0) {
        SelectRange(0, start);
        AudioEditor->DeleteSelection();
    }
    SetModified(true);
}

void TMainForm::InsertSilenceAt(int Where) {
    using namespace main_form_editing_detail;
    TGlobalVars& vars = GlobalVars();
    std::unique_ptr<TInsertSilenceForm> dialog(TCustomForm::New<TInsertSilenceForm>(this));
    CenterOnOwner(*dialog, *this);
    dialog->EditTime->SetText(std::to_string(vars.InsertSilenceTime));
    if (dialog->ShowModal() != mrOk) return;
    vars.InsertSilenceTime = StrToInt(dialog->EditTime->Text());
    dialog.reset();
    if (vars.InsertSilenceTime == 0) return;
    TAudioEditor2Position& position = AudioEditor->Position();
    position.SetSelection(0);
    if (Where == InsertAtBegin) position.SetCursor(0);
    if (Where == InsertAtEnd) position.SetCursor(position.GetLength());
    AudioEditor->Transform().InsertSilence(vars.InsertSilenceTime);
    SetModified(true);
    PlayAfterEdit();
}

void TMainForm::InsertFileAt(int Where) {
    using namespace main_form_editing_detail;
    std::string path;
    if (!ChooseAudioFile(path)) return;
    TAudioEditor2Position& position = AudioEditor->Position();
    position.SetSelection(0);
    if (Where == InsertAtBegin) position.SetCursor(0);
    if (Where == InsertAtEnd) position.SetCursor(position.GetLength());
    InsertFileAtCursor(path);
    GlobalVars().LastOpenDir = IncludeTrailingPathDelimiter(ExtractFilePath(path));
    PlayAfterEdit();
}

void TMainForm::MixCommand(bool FromFile) {
    TGlobalVars& vars = GlobalVars();
    std::string path;
    if (FromFile && !ChooseAudioFile(path)) return;

    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t end = position.GetSelectionEnd(), start = position.GetSelectionStart();
    do {
        std::unique_ptr<TPasteMixForm> dialog(TCustomForm::New<TPasteMixForm>(this));
        CenterOnOwner(*dialog, *this);
        if (position.GetLength() == 0) {
            vars.IncreaseSelection = false;
            dialog->RadioButtonIncrease->SetEnabled(false);
        }
        dialog->EditSelectPart->SetText(std::to_string(vars.SelectePartPercent));
        dialog->EditAudioInBuffer->SetText(std::to_string(vars.AudioInBufferPercent));
        dialog->RadioButtonIncrease->SetChecked(vars.IncreaseSelection);
        dialog->RadioButtonInsertSilence->SetChecked(!vars.IncreaseSelection);
        if (dialog->ShowModal() != mrOk) return;
        if (FromFile) vars.LastOpenDir = IncludeTrailingPathDelimiter(ExtractFilePath(path));
        vars.SelectePartPercent = StrToInt(dialog->EditSelectPart->Text());
        vars.AudioInBufferPercent = StrToInt(dialog->EditAudioInBuffer->Text());
        vars.IncreaseSelection = dialog->RadioButtonIncrease->Checked();
    } while (!MixUnlessRefused(FromFile, path, start, end));
    SetModified(true);
    PlayAfterEdit();
}

bool TMainForm::MixUnlessRefused(bool FromFile, const std::string& Path, std::int64_t Start,
                                 std::int64_t End) {
    using namespace main_form_editing_detail;
    const TGlobalVars& vars = GlobalVars();
    TAudioEditor2Position& position = AudioEditor->Position();
    std::int64_t mixed = ClipboardLength;
    // The file is read first, with the progress window up: the room made for it is the sound it holds,
    // which a header may overstate (a killed writer's guess) or only estimate (a compressed stream), and
    // it is read once, not counted and then read again.
    std::optional<TSampleSequence> added;
    if (FromFile) {
        RunEditorOperation(
            [&] {
                BeginEditorOperation();
                added = AudioEditor->ReadFileToMix(Path);
            },
            "Cannot mix \"" + Path + "\" into the document");
        mixed = added->Frames();
    } else if (!audio_clipboard::HoldsOwnClip()) {
        // Another program's sound: its length is known once it is read.
        const std::optional<TAudioClip> clip = audio_clipboard::Get();
        mixed = clip ? FramesAtRate(clip->Samples.Frames(), clip->SampleRate,
                                    AudioEditor->FileInfo().GetSampleRate())
                     : 0;
    }
    // The steps of the silence and the mix must outlive the question: a history limit they pass would
    // otherwise drop them at once, and No could not take them back.
    const TAudioDocument::THistoryHold hold(AudioEditor->Document());
    const bool silenceAdded = !vars.IncreaseSelection && End - Start < mixed;
    // Takes back what this mix did: the mix (where it was made), then the silence made room with.
    const auto takeBack = [&](bool Mixed) {
        if (Mixed) AudioEditor->TakeBack();
        if (silenceAdded) AudioEditor->TakeBack();
        SelectRange(Start, End);
    };
    if (silenceAdded) {
        // Silence after the selection makes it as long as the mixed audio. The silence command counts
        // whole milliseconds: the frames they leave short of a whole millisecond go in as silent
        // samples, so that the silence and the selection end exactly where the mixed audio does.
        const std::int64_t missing = mixed - (End - Start);
        std::int64_t ms = position.SamplesToMs(missing);
        while (ms > 0 && position.MsToSamples(ms) > missing)
            --ms;
        const std::int64_t rest = missing - position.MsToSamples(ms);
        const int channels = AudioEditor->FileInfo().GetChannels();
        position.SetSelection(0);
        position.SetCursor(End);
        AudioEditor->BeginGroup();
        {
            struct TGroupEnd {
                TAudioEditor2* Editor;
                ~TGroupEnd() { Editor->EndGroup(); }
            } groupEnd{AudioEditor};
            if (ms > 0) AudioEditor->Transform().InsertSilence(ms);
            if (rest > 0)
                AudioEditor->PutSamples(std::vector<float>(static_cast<std::size_t>(rest * channels), 0.0f));
        }
        SelectRange(Start, Start + mixed);
    }
    const auto selectionLevel = static_cast<float>(vars.SelectePartPercent);
    const auto addedLevel = static_cast<float>(vars.AudioInBufferPercent);
    try {
        if (FromFile)
            RunEditorOperation(
                [&] {
                    BeginEditorOperation();
                    AudioEditor->MixRead(*added, selectionLevel, addedLevel);
                },
                "Cannot mix \"" + Path + "\" into the document");
        else
            RunEditorOperation([&] { AudioEditor->PasteMix(selectionLevel, addedLevel); });
    } catch (EAbort&) {
        // A cancelled mix leaves the document as it was, without the silence made room with.
        takeBack(false);
        throw;
    }
    // Two sounds at full scale add up past it: the mix, which is the selection now, is asked about as
    // the effects that raise the level ask about their results.
    TEffectCommands* effects = FEffectCommands != nullptr ? FEffectCommands->Road() : nullptr;
    if (effects == nullptr || effects->ConfirmClipping(effects->SelectionPeak(), "the mix volume"))
        return true;
    takeBack(true);
    return false;
}

void TMainForm::RepeatLoop() {
    std::unique_ptr<TRepeatLoopForm> dialog(TCustomForm::New<TRepeatLoopForm>(this));
    CenterOnOwner(*dialog, *this);
    if (dialog->ShowModal() != mrOk) return;
    SelectAllIfEmpty();
    const int times = StrToInt(dialog->EditTimes->Text());
    dialog.reset();
    if (times == 0) return;
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t length = position.GetSelectionEnd() - position.GetSelectionStart();
    const std::vector<float> loop = AudioEditor->GetSamples(length);
    AudioEditor->BeginGroup();
    {
        struct TGroupEnd {
            TAudioEditor2* Editor;
            ~TGroupEnd() { Editor->EndGroup(); }
        } groupEnd{AudioEditor};
        for (int i = 0; i < times; ++i) {
            position.SetCursor(position.GetPosition() + length);
            AudioEditor->PutSamples(loop);
        }
    }
    SetModified(true);
    PlayAfterEdit();
}

void TMainForm::ShowHistoryNotice(int Steps) {
    FDroppedSteps += Steps;
    ShowNotice(FDroppedSteps == 1 ? std::string("The undo history reached its limit on the disk: the oldest "
                                                "undo step was dropped.")
                                  : "The undo history reached its limit on the disk: the " +
                                        std::to_string(FDroppedSteps) + " oldest undo steps were dropped.");
}

void TMainForm::ShowNotice(const std::string& Text) {
    PanelNotice->SetCaption(Text);
    LabelNotice->SetCaption(Text);
    // Below the transport panel, where a status line belongs.
    PanelNotice->SetTop(PanelBottom->Top() + PanelBottom->Height());
    FitNotice();
    PanelNotice->SetVisible(true);
}

void TMainForm::FitNotice() {
    // As high as the text wrapped at the line's width (at any window size, the first start's included).
    const int frame = PanelNotice->BorderWidth();
    const int width = std::max(1, PanelNotice->ClientWidth() - 2 * frame);
    const RECT text = StdCtrlsMeasureText(LabelNotice->Font(),
                                          LabelNotice->Caption().empty() ? " " : LabelNotice->Caption(),
                                          RECT{0, 0, width, 0}, LabelNotice->DrawTextFlags());
    const int height = text.bottom - text.top + 2 * frame;
    if (PanelNotice->Height() != height) PanelNotice->SetHeight(height);
}

void TMainForm::HideNotice() {
    FDroppedSteps = 0;
    PanelNotice->SetVisible(false);
}
