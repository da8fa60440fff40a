/*
 * Builds the accessibility elements through which a screen reader reads the waveform, the
 * transport, the picture buttons, the level meters and the recording status.
 * RegisterMainWindowElements hands over two makers, each of which takes a control and returns an
 * element for it, or null when the control is none of its own. The waveform and transport elements
 * ask the editor for its state anew on each call. Their News compares that state with what was
 * told last and returns an empty string when there is nothing to say.
 */
#include "source/mainform/MainWindowElements.h"

#include "audio/AudioEditor2.h"
#include "audio/views/AudioEditorSurface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/StandardElements.h"
#include "platform/vcl/accessibility/ToldState.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinElements.h"
#include "skin/framed/FrProgressBar.h"
#include "source/TimeText.h"
#include "source/mainform/MainForm.h"
#include "source/recording/RecordControlForm.h"

#include <cstdlib>

using namespace olva::a11y;

namespace {

std::string TimeOf(TAudioEditor2Position& APosition, std::int64_t ASamples) {
    return FormatTime(static_cast<int>(APosition.SamplesToMs(ASamples)));
}

// Where the waveform's selection, cursor and end are.
struct TWavePlaces {
    bool Open = false;
    // Positions in samples; equal Start and End stand for no selection.
    std::int64_t Start = 0, End = 0, Cursor = 0, Length = 0;
    bool operator==(const TWavePlaces&) const = default;
};

// Presents the waveform as one line of read-only text made up from the editor's positions. Content
// gives the whole account on request, while News gives only the parts that differ from the last
// telling; both take their words from the same helpers, so the phrasing stays alike.
class TWaveformElement : public TControlElement, public IAccessibleText {
public:
    TWaveformElement(TAudioEditorSurface* ASurface, TAudioEditor2* AEditor)
        : TControlElement(ASurface, TRole::Text), FEditor(AEditor) {}
    std::string Name() override { return FEditor->TypeView() == 1 ? "Spectrum" : "Waveform"; }
    TStates States() override {
        return CommonStates() | stFocusable | stReadOnly | stSingleLine |
               (FEditor->Focused() ? stFocused : 0);
    }
    IAccessibleText* Text() override { return this; }
    std::string Content() override {
        const TWavePlaces places = Places();
        if (!places.Open) return "No sound is open.";
        return SelectionWords(places) + " " + CursorWords(places) + " " + LengthWords(places);
    }
    int CaretOffset() override { return 0; }

    bool WatchedForChanges() override { return true; }
    // A drag of the selection is told as it settles, not at each step.
    int ThrottleMs() override { return 500; }
    std::string News() override {
        const TWavePlaces now = Places();
        TWavePlaces before;
        // `before` receives the places told last, which the lines below compare field by field.
        // Opening a sound therefore reads out the full content, and closing it gives one sentence
        // instead of a row of zero times.
        if (!FTold.Changed(now, before)) return {};
        if (!now.Open) return "No sound is open.";
        if (!before.Open) return Content();
        std::string news;
        auto add = [&news](const std::string& AWords) { news += (news.empty() ? "" : " ") + AWords; };
        if (now.Start != before.Start || now.End != before.End) add(SelectionWords(now));
        // The cursor is told only while nothing is selected. If a selection from 1000 to 5000
        // collapses to 3000 and the cursor moves there, the news is "No selection." followed by
        // the cursor's time; if the cursor moves while 1000 to 5000 stays selected, the news is
        // empty.
        if (now.Cursor != before.Cursor && now.Start == now.End) add(CursorWords(now));
        if (now.Length != before.Length) add(LengthWords(now));
        return news;
    }

private:
    TWavePlaces Places() {
        // Without a document the editor's position is not asked. The default value has Open false
        // and zero positions, so two looks at a closed editor compare equal and nothing is
        // announced twice.
        if (!FEditor->HasDocument()) return {};
        TAudioEditor2Position& position = FEditor->Position();
        return {true, position.GetSelectionStart(), position.GetSelectionEnd(), position.GetCursor(),
                position.GetLength()};
    }
    std::string SelectionWords(const TWavePlaces& APlaces) {
        TAudioEditor2Position& position = FEditor->Position();
        if (APlaces.Start == APlaces.End) return "No selection.";
        // Start and end are spoken in the order the editor gives them; the absolute difference
        // keeps the length positive even when the end lies before the start.
        return "Selection " + TimeOf(position, APlaces.Start) + " to " + TimeOf(position, APlaces.End) +
               ", length " + TimeOf(position, std::llabs(APlaces.End - APlaces.Start)) + ".";
    }
    std::string CursorWords(const TWavePlaces& APlaces) {
        return "Cursor " + TimeOf(FEditor->Position(), APlaces.Cursor) + ".";
    }
    std::string LengthWords(const TWavePlaces& APlaces) {
        return "Sound length " + TimeOf(FEditor->Position(), APlaces.Length) + ".";
    }

    // Not owned: the editor has to outlive the element, since nearly every answer goes through
    // this pointer.
    TAudioEditor2* FEditor;
    TToldState<TWavePlaces> FTold;
};

// Any state other than 1 and 5 reads as stopped, including 0, the value the transport element
// starts from.
std::string PlayStateWords(int AState) {
    switch (AState) {
    case 1:
        return "Playing";
    case 5:
        return "Paused";
    default:
        return "Stopped";
    }
}

// The panel of the transport buttons: its state as its description, announced as it changes.
class TTransportElement : public TControlElement {
public:
    TTransportElement(TControl* APanel, TAudioEditor2* AEditor)
        : TControlElement(APanel, TRole::ToolBar), FEditor(AEditor) {}
    std::string Name() override { return "Transport"; }
    std::string Description() override { return PlayStateWords(State()); }
    bool WatchedForChanges() override { return true; }
    std::string News() override {
        const int state = State();
        return FTold.Changed(state) ? PlayStateWords(state) : std::string();
    }

private:
    // An editor operation (2) leaves the transport as it was.
    int State() {
        // States other than 1, 2 and 5 are folded into 0, so a change between two of them is not
        // announced as "Stopped" again. State 2 returns the remembered value: the sequence 1, 2, 1
        // yields 1 each time and stays silent, while 1, 2, 0 announces only "Stopped". Description
        // and News both come through here and share that memory.
        const int state = FEditor->PlayState();
        if (state != 2) FLastState = state == 1 || state == 5 ? state : 0;
        return FLastState;
    }
    TAudioEditor2* FEditor;
    int FLastState = 0;
    TToldState<int> FTold;
};

// A picture button of the main window named by the command it runs.
std::unique_ptr<TAccessibleElement> CommandButtonElement(TControl* AButton, TAction* AAction) {
    std::unique_ptr<TAccessibleElement> element = MakeSkinElement(AButton);
    // An element of another type, or none at all, is returned as it came, without the command's
    // name. The caption is read when the name function runs, not here, so the action must live as
    // long as the element.
    if (auto* control = dynamic_cast<TControlElement*>(element.get()))
        control->GiveName([AAction] { return WithoutAccelerator(AAction->Caption()); });
    return element;
}

std::unique_ptr<TAccessibleElement> MakeMainWindowElement(TControl* AControl) {
    // The surface is recognised by its type and its parent, before the form is looked at, so this
    // works for an editor outside the main form too. A surface with some other parent falls
    // through to the checks below.
    if (auto* surface = dynamic_cast<TAudioEditorSurface*>(AControl))
        if (auto* editor = dynamic_cast<TAudioEditor2*>(surface->Parent()))
            return std::make_unique<TWaveformElement>(surface, editor);
    auto* form = dynamic_cast<TMainForm*>(GetParentForm(AControl));
    // Until the form has its editor, the buttons and meters get no element here either, not just
    // the transport.
    if (!form || !form->AudioEditor) return nullptr;
    if (AControl == form->PanelBottom)
        return std::make_unique<TTransportElement>(AControl, form->AudioEditor);
    // Pairs each button with the action whose caption names it. A new picture button needs a row
    // here to be named by its command; a row whose action is null is passed over, and the control
    // ends at the final null.
    const std::pair<TControl*, TAction*> commands[] = {
        {form->ButtonStart, form->ActionStart},
        {form->ButtonRewind, form->ActionRewind},
        {form->ButtonStop, form->ActionStop},
        {form->ButtonPlay, form->ActionPlay},
        {form->ButtonPlayLooped, form->ActionLoopPlay},
        {form->ButtonPlayToEnd, form->ActionPlayToEnd},
        {form->ButtonPause, form->ActionPause},
        {form->ButtonForword, form->ActionForword},
        {form->ButtonEnd, form->ActionEnd},
        {form->ButtonRecord, form->ActionRecord},
        {form->ButtonVerticalZoomOut, form->ActionVerticalZoomOut},
        {form->ButtonVerticalZoomIn, form->ActionVerticalZoomIn},
        {form->ButtonZoomFull, form->ActionZoomFull},
        {form->ButtonZoomToSelection, form->ActionZoomToSelection},
        {form->ButtonZoomOut, form->ActionZoomOut},
        {form->ButtonZoomIn, form->ActionZoomIn},
    };
    for (const auto& [button, action] : commands)
        if (AControl == button && action) return CommandButtonElement(button, action);
    // The meters run no command that could name them, so they carry fixed words.
    const std::pair<TControl*, const char*> meters[] = {{form->LeftBar, "Left level"},
                                                        {form->RightBar, "Right level"}};
    for (const auto& [meter, name] : meters)
        if (AControl == meter)
            if (std::unique_ptr<TAccessibleElement> element = MakeSkinElement(AControl)) {
                static_cast<TControlElement*>(element.get())->GiveName([name = std::string(name)] {
                    return name;
                });
                return element;
            }
    return nullptr;
}

// The recording window's state ("[ Recording ]") said in words as it changes.
std::unique_ptr<TAccessibleElement> MakeRecordingElement(TControl* AControl) {
    auto* form = dynamic_cast<TRecordControlForm*>(GetParentForm(AControl));
    if (!form || AControl != form->LabelLabelStatus) return nullptr;
    return MakeStatusLabelElement(form->LabelLabelStatus, [](const std::string& ACaption) {
        std::string words;
        // Dropping the brackets turns "[ Recording ]" into " Recording " with its outer spaces;
        // the trim then finds first 1 and last 9 and keeps nine characters, "Recording". A caption
        // of nothing but brackets and spaces gives an empty string.
        for (char c : ACaption)
            if (c != '[' && c != ']') words += c;
        const auto first = words.find_first_not_of(' '), last = words.find_last_not_of(' ');
        return first == std::string::npos ? std::string() : words.substr(first, last - first + 1);
    });
}

} // namespace

void RegisterMainWindowElements() {
    static bool registered = false;
    if (registered) return;
    // Later calls return early, so each maker is registered a single time however many windows ask
    // for it.
    registered = true;
    RegisterElementMaker(MakeMainWindowElement);
    RegisterElementMaker(MakeRecordingElement);
}
