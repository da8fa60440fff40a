// What the main window does with the editor's events: the position labels of the bottom panel, the two
// scroll bars that show and move the selection's ends, the selection fields typed over the labels, the
// level meters during playback, the double click and the right-click menus.
#include "audio/AudioEditor2.h"
#include "audio/views/AudioEditorSurface.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ScrollBar.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/framed/FrProgressBar.h"
#include "source/ProgramEnvironment.h"
#include "source/TimeText.h"
#include "source/dialogs/DialogSupport.h"
#include "source/editing/SelectionTimes.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MarkerListWindows.h"
#include "source/mainform/ViewZoom.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace main_form_events_detail {

// Keeps the main window and the editor in step in both directions. The handlers attached by
// BindEditorEvents bring the editor's changes to EditorPositionChanged and ShowViewOnBar, which
// write labels and bars; ScrollBarChange, ScrollBarViewChange and ApplySelectionField send the
// user's choices back as a selection or a zoom. As either direction can set off the other, flags
// held by the form tell a handler that a change is the program's own. The selection bars hold
// shares of the file's length on a scale from 0 to ScrollRange, not sample numbers.
constexpr int ScrollRange = 65535;

// FormatTime is given an int, so the milliseconds are narrowed here: up to 2,147,483,647, about
// 24.8 days, they pass unchanged.
std::string TimeText(std::int64_t Ms) {
    return FormatTime(static_cast<int>(Ms));
}

// Clears a flag on the way out of a handler, also when the handler fails.
struct TFlagGuard {
    // A reference to the form's own member, so the guard has to end before the form does.
    bool& Flag;
    explicit TFlagGuard(bool& F) : Flag(F) { Flag = true; }
    // Writes false rather than the earlier value: a second guard on the same flag, nested in the
    // first, would clear it too early for the outer one.
    ~TFlagGuard() { Flag = false; }
};

} // namespace main_form_events_detail

// Needs the editor and the controls to exist already, as it attaches handlers to them and ends up
// touching the view bar.
void TMainForm::BindEditorEvents() {
    using namespace main_form_events_detail;
    AudioEditor->OnChangePosition = [this] { EditorPositionChanged(); };
    // While playing, the start label shows the moving play position though the selection stays
    // put; the next RefreshPositionLabels writes the selection's start there again.
    AudioEditor->OnChangePlayPosition = [this] {
        TAudioEditor2Position& position = AudioEditor->Position();
        LabelStart->SetCaption(TimeText(position.SamplesToMs(position.GetPosition())));
        RefreshFrequencyAnalysis();
    };
    // Levels are narrowed to 16 bits on their way to the bars, so they have to lie within -32768
    // to 32767 to arrive unchanged.
    AudioEditor->OnMeter = [this](int Left, int Right) {
        LeftBar->SetPercent(static_cast<std::int16_t>(Left));
        RightBar->SetPercent(static_cast<std::int16_t>(Right));
    };
    AudioEditor->OnLoudness = [this](double Lufs) { ShowLoudness(Lufs); };
    // The meters would otherwise stand at their last level. Silence is minus infinity on the
    // loudness scale, where 0 would be very loud.
    AudioEditor->OnEndPlay = [this] {
        LeftBar->SetPercent(0);
        RightBar->SetPercent(0);
        ShowLoudness(-std::numeric_limits<double>::infinity());
    };
    AudioEditor->OnDblClick = TNotifyEvent([this](TObject*) { ActionSelectAll->Execute(); }, AudioEditor);
    AudioEditor->OnDragOver = TDragOverEvent(
        [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; }, AudioEditor);
    AudioEditor->OnMouseUp = TMouseEvent(
        [this](TObject*, TMouseButton Button, TShiftState, int, int) {
            if (Button == mbRight) EditorMouseUp(Button);
        },
        AudioEditor);
    AudioEditor->OnScaleXClick = [this] {
        Bars().PopupMenus().PopupFromCursorPos(TMainPopupMenu::HorizontalScale);
    };
    AudioEditor->OnScaleYClick = [this] {
        Bars().PopupMenus().PopupFromCursorPos(TMainPopupMenu::VerticalScale);
    };

    // One handler serves both bars: it reads both positions, so it need not know which one moved.
    for (TScrollBar* bar : {ScrollBarStart, ScrollBarEnd})
        bar->OnChange = TNotifyEvent([this](TObject*) { ScrollBarChange(); }, bar);
    ScrollBarView->OnChange = TNotifyEvent([this](TObject*) { ScrollBarViewChange(); }, ScrollBarView);
    // The view can change while the selection stays, as when zooming, so the view bar follows
    // redraws and not just position changes.
    AudioEditor->OnRedraw = [this] { ShowViewOnBar(); };
    // Gives the bar its range and state at once, before a first redraw and also when no document
    // is open.
    ShowViewOnBar();

    const std::pair<TLabel*, TEdit*> fields[] = {
        {LabelStart, EditStart}, {LabelEnd, EditEnd}, {LabelSelLength, EditLength}};
    for (const auto& [label, edit] : fields) {
        // The pointers are copied into the handlers by name, because label and edit refer to the
        // local array, which is gone when this method returns.
        label->OnClick = TNotifyEvent(
            [this, label = label, edit = edit](TObject*) { OpenSelectionField(edit, label); }, label);
        // The selection is noted on entry because ApplySelectionField works from these times: a
        // typed value changes them, and a refused one falls back to them.
        edit->OnEnter = TNotifyEvent(
            [this, edit = edit](TObject*) {
                TAudioEditor2Position& position = AudioEditor->Position();
                FRememberedStart = position.SamplesToMs(position.GetSelectionStart());
                FRememberedEnd = position.SamplesToMs(position.GetSelectionEnd());
                edit->SelectAll();
            },
            edit);
        edit->OnKeyPress = TKeyPressEvent(
            [this, edit = edit](TObject*, TKeyChar& Key) {
                if (Key != U'\r') return;
                // A zeroed key goes no further, so the edit control does not handle Enter itself.
                Key = 0;
                ApplySelectionField(edit, false);
            },
            edit);
        edit->OnExit = TNotifyEvent([this, edit = edit](TObject*) { ApplySelectionField(edit, true); }, edit);
    }
    // A click on the file length or on the panel itself puts the focus on Play.
    auto focusPlay = TNotifyEvent(
        [this](TObject*) {
            if (ButtonPlay->Enabled() && ButtonPlay->CanFocus()) ButtonPlay->SetFocus();
        },
        this);
    // Labels take no focus when clicked. Moving it to Play makes an open selection field lose it,
    // and its OnExit then applies or refuses what was typed.
    LabelFileLength->OnClick = focusPlay;
    PanelBottom->OnClick = focusPlay;
    PanelSelectionTitle->OnClick = focusPlay;
    PanelViewTitle->OnClick = focusPlay;
}

// Reads the position without asking whether there is a document; EditorPositionChanged checks that
// before calling.
void TMainForm::RefreshPositionLabels() {
    using namespace main_form_events_detail;
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
    LabelStart->SetCaption(TimeText(position.SamplesToMs(start)));
    LabelEnd->SetCaption(TimeText(position.SamplesToMs(end)));
    // The length is a distance, while the sample label below keeps the sign: start 100 and end 40
    // give the time of 60 samples here and "-60" there.
    LabelSelLength->SetCaption(TimeText(position.SamplesToMs(std::llabs(start - end))));
    LabelFileLength->SetCaption(TimeText(position.SamplesToMs(position.GetLength())));
    LabelSeletionSample->SetCaption(std::to_string(end - start));
}

void TMainForm::EditorPositionChanged() {
    using namespace main_form_events_detail;
    {
        // Setting the bars below fires their OnChange; with this flag up ScrollBarChange ignores
        // it, instead of selecting again from rounded bar positions. The inner block lowers the
        // flag before the frequency analysis is refreshed.
        TFlagGuard updating(FPositionUpdating);
        if (AudioEditor->HasDocument()) {
            TAudioEditor2Position& position = AudioEditor->Position();
            const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
            RefreshPositionLabels();
            const std::int64_t length = position.GetLength();
            // A negative FShownLength means there is no earlier length to compare with, so the
            // view is left alone.
            if (FShownLength >= 0 && length != FShownLength) {
                // After a change of length the view shows the document, or the zoom where it still can.
                const TViewRange view = ViewAfterLengthChange(
                    {position.GetViewStart(), position.GetViewEnd()}, FShownLength, length);
                if (view != TViewRange{position.GetViewStart(), position.GetViewEnd()})
                    AudioEditor->ZoomToRange(view.Start, view.End);
            }
            FShownLength = length;
            // An edit, undo or redo moved the markers: the lists show where they are now.
            if (FMarkerListWindows != nullptr && AudioEditor->ContentSerial() != FMarkersFollowed) {
                // Stored before the lists are told, so a position event raised while they update
                // does not start the same update again.
                FMarkersFollowed = AudioEditor->ContentSerial();
                FMarkerListWindows->FollowMarkers();
            }
            ShowViewOnBar();
            // While the user drags a selection bar its thumb is not written back, as rounding
            // could shift it under the mouse. An empty document has no shares to show and would
            // divide by zero.
            if (!FScrollUpdating && length != 0) {
                // The share of the length on the bar's scale: start 11025 of 44100 is 0.25, times
                // 65535 is 16383.75, so the bar goes to 16384.
                ScrollBarStart->SetPosition(
                    static_cast<int>(Round(double(start) / double(length) * ScrollRange)));
                ScrollBarEnd->SetPosition(
                    static_cast<int>(Round(double(end) / double(length) * ScrollRange)));
            }
        }
    }
    // Runs without a document too, so the analysis also learns that there is nothing left to show.
    RefreshFrequencyAnalysis();
}

void TMainForm::ScrollBarChange() {
    using namespace main_form_events_detail;
    if (FPositionUpdating || !AudioEditor->HasDocument()) return;
    TFlagGuard updating(FScrollUpdating);
    const double length = static_cast<double>(AudioEditor->Position().GetLength());
    // The reverse of EditorPositionChanged's sum: 16384 of 65535 in 44100 samples is 11025.17, so
    // 11025. In a longer file a step is coarser: with 6,553,500 samples each one moves the end by
    // 100.
    const std::int64_t a = Round(length * ScrollBarStart->Position() / ScrollRange);
    const std::int64_t b = Round(length * ScrollBarEnd->Position() / ScrollRange);
    // The thumbs can pass each other. With the start bar at 40000 and the end bar at 30000 the
    // lower value still goes first to SelectRange.
    if (b < a)
        SelectRange(b, a);
    else
        SelectRange(a, b);
}

void TMainForm::ShowViewOnBar() {
    using namespace main_form_events_detail;
    // A redraw can arrive while the window is being taken down, when the bar must not be touched.
    if (ComponentState().Contains(csDestroying) || ScrollBarView == nullptr) return;
    TFlagGuard updating(FViewBarUpdating);
    // Without a document the bar is shown with TViewBar's default values.
    TViewBar bar;
    if (AudioEditor->HasDocument()) {
        TAudioEditor2Position& position = AudioEditor->Position();
        bar = ViewBarFor({position.GetViewStart(), position.GetViewEnd()}, position.GetLength());
    }
    // The range comes before page size and position, which have to fit in it. Positions count from
    // 0, hence the last one is ViewBarRange - 1.
    ScrollBarView->SetParams(0, 0, ViewBarRange - 1);
    ScrollBarView->SetPageSize(bar.PageSize);
    ScrollBarView->SetPosition(bar.Position);
    // A page step moves nine tenths of the view, so a tenth stays in sight: a page of 1000 gives
    // steps of 900 and 100. A page of 1 would give 0 for both, and the minimum of 1 keeps the bar
    // moving.
    ScrollBarView->SetLargeChange(std::max(1, bar.PageSize * 9 / 10));
    ScrollBarView->SetSmallChange(std::max(1, bar.PageSize / 10));
    // A page as large as the range shows the whole file, which leaves nothing to scroll.
    ScrollBarView->SetEnabled(bar.PageSize < ViewBarRange);
}

void TMainForm::ScrollBarViewChange() {
    // Changes made by ShowViewOnBar itself end here, or showing the view would zoom to it again.
    if (FViewBarUpdating || !AudioEditor->HasDocument()) return;
    TAudioEditor2Position& position = AudioEditor->Position();
    const TViewRange view = ViewAtBar(ScrollBarView->Position(),
                                      {position.GetViewStart(), position.GetViewEnd()}, position.GetLength());
    AudioEditor->ZoomToRange(view.Start, view.End);
}

void TMainForm::OpenSelectionField(TEdit* Edit, TLabel* Label) {
    using namespace main_form_events_detail;
    if (!DocumentOpen) return;
    TAudioEditor2Position& position = AudioEditor->Position();
    const std::int64_t start = position.SamplesToMs(position.GetSelectionStart());
    const std::int64_t end = position.SamplesToMs(position.GetSelectionEnd());
    // The length is taken from the two times in milliseconds, the unit in which
    // ApplySelectionField works it out again.
    const std::int64_t value = Edit == EditStart ? start : Edit == EditEnd ? end : end - start;
    Edit->SetText(TimeText(value));
    TControl* panel = Label->Parent();
    // The field is placed beside the panel, not inside it, so the label's offset within the panel
    // is added to the panel's own.
    Edit->SetBounds(panel->Left() + Label->Left(), panel->Top(), Edit->Width(), panel->Height());
    Edit->BringToFront();
    Edit->Show();
    // Comes last: a hidden control cannot take the focus, and OnEnter selects the text, which must
    // be in place by then.
    Edit->SetFocus();
}

void TMainForm::ApplySelectionField(TEdit* Edit, bool Leaving) {
    using namespace main_form_events_detail;
    // Hiding a field that has the focus can call this again through OnExit. By then it is
    // invisible, and the value is not applied twice.
    if (!Edit->Visible()) return;
    TAudioEditor2Position& position = AudioEditor->Position();
    const TSelectionTimes remembered{FRememberedStart, FRememberedEnd};
    const TSelectionField field = Edit == EditStart ? TSelectionField::Start
                                  : Edit == EditEnd ? TSelectionField::End
                                                    : TSelectionField::Length;
    const int value = ParseTimeText(Edit->Text());
    // What is no time, or a time past the end, is not taken on the quiet: after Enter the field stays
    // open with the text selected; a field left is closed again showing the selection as it was.
    const std::string problem =
        TypedTimeProblem(field, Edit->Text(), remembered, position.SamplesToMs(position.GetLength()));
    if (!problem.empty() && !Leaving) {
        RefuseField(Edit, problem);
        return;
    }
    if (!problem.empty()) {
        // The field gets back the time from when it was entered, so the refused text is not left
        // in it.
        const std::int64_t shown = field == TSelectionField::Start ? remembered.Start
                                   : field == TSelectionField::End ? remembered.End
                                                                   : remembered.End - remembered.Start;
        Edit->SetText(TimeText(shown));
        // Hidden before the box opens, because the box takes the focus and the OnExit that follows
        // must find the field closed.
        Edit->Hide();
        Application()->MessageBox(problem, ApplicationTitle, MB_OK | MB_ICONERROR);
        return;
    }
    {
        const TSelectionTimes times =
            ApplyTypedTime(field, value, remembered, position.SamplesToMs(position.GetLength()));
        const std::int64_t shown = field == TSelectionField::Start ? times.Start
                                   : field == TSelectionField::End ? times.End
                                                                   : times.End - times.Start;
        // Shows the time ApplyTypedTime arrived at, which need not be the one typed.
        Edit->SetText(TimeText(shown));
        SelectRange(position.MsToSamples(times.Start), position.MsToSamples(times.End));
        // Equal times span nothing, so for them the selection's length is set to 0 after
        // SelectRange.
        if (times.Start == times.End) position.SetSelection(0);
    }
    Edit->Hide();
}

// The handler in BindEditorEvents passes on right clicks alone, so the button is not looked at
// here.
void TMainForm::EditorMouseUp(int) {
    // Without a document the window offers the ways to get one.
    if (!DocumentOpen) {
        Bars().PopupMenus().PopupFromCursorPos(TMainPopupMenu::NoFile);
        return;
    }
    // A right click that ends a drag of the mouse which changed the selection's length only selects;
    // every other one opens the menu, over a selection (to cut, copy or delete it) as well.
    const TAudioEditorSurface* surface = AudioEditor->Surface();
    if (surface != nullptr && surface->MouseSelectionChangedLength()) return;
    Bars().PopupMenus().PopupFromCursorPos(TMainPopupMenu::Editing);
}
