// What a screen reader is told of the standard controls, read from their elements as the accessibility
// module reads them: roles, names (a field named by the label whose key reaches it), states, values, text,
// actions run from the queue as the keys run them, the chosen items of lists; and the changes the program
// tells as it goes idle, to an export that writes down what it hears: the focus moving with Tab, a list's
// selection, a watched element's news said through the application's notification, held back by its
// throttle until its time, and an element's end.
#include "StdCtrlsTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/TrackBar.h"
#include "platform/vcl/accessibility/AccessibleEvents.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/FormElements.h"
#include "platform/vcl/accessibility/StandardElements.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace accessible_elements_test {

using namespace olva::a11y;
using stdctrls_test::StdCtrlsTest;

// Writes down what the program tells, one line a call.
class TWrittenExport : public IAccessibleExport {
public:
    std::vector<std::string> Heard;
    bool Start(TAccessibleElement*) override { return true; }
    void Stop() override {}
    void PrepareWait(std::vector<pollfd>&, int&) override {}
    void Dispatch(const pollfd*, std::size_t) override {}
    void ElementGone(TAccessibleElement* AElement) override { Heard.push_back("gone " + Said(AElement)); }
    void FocusMoved(TAccessibleElement* AElement) override { Heard.push_back("focus " + Said(AElement)); }
    void StateChanged(TAccessibleElement* AElement, TStates AState, bool AOn) override {
        if (AState == stShowing) Heard.push_back(std::string(AOn ? "shown " : "hidden ") + Said(AElement));
    }
    void NameChanged(TAccessibleElement* AElement) override { Heard.push_back("name " + Said(AElement)); }
    void DescriptionChanged(TAccessibleElement*) override {}
    void ValueChanged(TAccessibleElement* AElement) override { Heard.push_back("value " + Said(AElement)); }
    void SelectionChanged(TAccessibleElement* AElement) override {
        Heard.push_back("selection " + Said(AElement));
    }
    void TextChanged(TAccessibleElement* AElement, int AStart, const std::string& ARemoved,
                     const std::string& AInserted) override {
        Heard.push_back("text " + Said(AElement) + " at " + std::to_string(AStart) + " -'" + ARemoved +
                        "' +'" + AInserted + "'");
    }
    void CaretMoved(TAccessibleElement* AElement, int AOffset) override {
        Heard.push_back("caret " + Said(AElement) + " " + std::to_string(AOffset));
    }
    void ChildAdded(TAccessibleElement*, int, TAccessibleElement*) override {}
    void ChildRemoved(TAccessibleElement*, int, TAccessibleElement*) override {}
    void WindowShown(TAccessibleElement*) override {}
    void WindowHidden(TAccessibleElement*) override {}
    void WindowActivated(TAccessibleElement*, bool) override {}
    bool KeyStroke(const TKeyStroke&) override { return false; }
    // What was heard since the last look, and nothing of it after.
    std::vector<std::string> Take() { return std::exchange(Heard, {}); }

private:
    // An element that is going answers nothing more: its pointer is all there is to say.
    static std::string Said(TAccessibleElement* AElement) {
        return AElement == GoingElement ? "(going)" : AElement->Name();
    }

public:
    static inline TAccessibleElement* GoingElement = nullptr;
};

class AccessibleElementsTest : public StdCtrlsTest {
protected:
    void TearDown() override {
        ForgetControlElements();
        StdCtrlsTest::TearDown();
    }
    template <class T> T* Add(int ATop, const std::string& ACaption = {}) {
        auto* control = new T(form);
        control->SetBounds(100, ATop, 120, 22);
        if (!ACaption.empty()) control->SetCaption(ACaption);
        control->SetParent(form);
        return control;
    }
    TLabel* AddLabel(int ATop, const std::string& ACaption, TWinControl* AFor) {
        auto* label = Add<TLabel>(ATop, ACaption);
        label->SetBounds(10, ATop + 2, 80, 16);
        label->SetFocusControl(AFor);
        return label;
    }
};

TEST_F(AccessibleElementsTest, ControlsHaveTheirRolesNamesStatesAndKeys) {
    auto* save = Add<TButton>(10, "&Save");
    save->SetDefault(true);
    auto* check = Add<TCheckBox>(40, "Add &silence");
    check->SetChecked(true);
    auto* name = Add<TEdit>(70);
    name->SetText("take one.wav");
    TLabel* nameLabel = AddLabel(70, "File &name:", name);
    auto* level = Add<TTrackBar>(100);
    AddLabel(100, "Level", nullptr);
    level->SetMin(-20);
    level->SetMax(20);
    level->SetPosition(-6);
    auto* hidden = Add<TButton>(130, "Hidden");
    hidden->SetVisible(false);
    ShowForm();
    name->SetFocus();

    struct TCase {
        TControl* Control;
        TRole Role;
        std::string Name;
        TStates On, Off;
        std::string Keys;
    };
    const TCase cases[] = {
        {save, TRole::PushButton, "Save", stEnabled | stShowing | stFocusable | stDefault, stChecked,
         "Alt+S"},
        {check, TRole::CheckBox, "Add silence", stChecked | stCheckable | stShowing, stFocused, "Alt+S"},
        {name, TRole::Entry, "File name", stFocused | stEditable | stSingleLine, stReadOnly, ""},
        {nameLabel, TRole::Label, "File name:", stShowing, stFocusable, ""},
        {level, TRole::Slider, "Level", stFocusable | stHorizontal, stVertical, ""},
        {hidden, TRole::PushButton, "Hidden", 0, stShowing | stVisible, "Alt+"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAccessibleElement* element = ElementOfControl(c.Control);
        EXPECT_EQ(element->Role(), c.Role);
        EXPECT_EQ(element->Name(), c.Name);
        EXPECT_EQ(element->States() & c.On, c.On);
        EXPECT_EQ(element->States() & c.Off, 0u);
        EXPECT_EQ(element->Parent(), ElementOfControl(form));
        if (IAccessibleActions* actions = element->Actions(); actions && c.Keys != "Alt+") {
            EXPECT_EQ(actions->ActionKeys(0), c.Keys);
        }
    }
    // The field and its label point at each other; the field's text is what was typed.
    EXPECT_EQ(ElementOfControl(name)->LabelledBy(), ElementOfControl(nameLabel));
    EXPECT_EQ(ElementOfControl(nameLabel)->LabelFor(), ElementOfControl(name));
    ASSERT_NE(ElementOfControl(name)->Text(), nullptr);
    EXPECT_EQ(ElementOfControl(name)->Text()->Content(), "take one.wav");
    // The hidden button is no child of the form's.
    const auto& children = ElementOfControl(form)->Children();
    EXPECT_EQ(std::count(children.begin(), children.end(), ElementOfControl(hidden)), 0);
    EXPECT_EQ(std::count(children.begin(), children.end(), ElementOfControl(save)), 1);
}

TEST_F(AccessibleElementsTest, MarksDrawnAsCaptionsAndPanelsAroundOneGroupAreNamedInWords) {
    auto* close = Add<TButton>(10, "x");
    close->SetHint("Show/Hide Command List");
    auto* dotsWithHint = Add<TButton>(40, "...");
    dotsWithHint->SetHint("Choose the folder|Opens the folder chooser");
    auto* dotsAlone = Add<TButton>(70, "...");
    auto* words = Add<TCheckBox>(100, "&X-fade");
    // A panel around one named group, around an unnamed one, and around several parts.
    auto* aroundGroup = Add<TPanel>(130);
    aroundGroup->SetCaption("");
    auto* group = new TGroupBox(form);
    group->SetCaption("Play Options");
    group->SetParent(aroundGroup);
    auto* aroundUnnamed = Add<TPanel>(160);
    aroundUnnamed->SetCaption("");
    (new TGroupBox(form))->SetParent(aroundUnnamed);
    auto* layout = Add<TPanel>(190);
    layout->SetCaption("");
    auto* first = new TGroupBox(form);
    first->SetCaption("Left");
    first->SetParent(layout);
    (new TButton(form))->SetParent(layout);
    ShowForm();

    struct TCase {
        TControl* Control;
        std::string Name;
    };
    const TCase cases[] = {
        {close, "Close"},  {dotsWithHint, "Choose the folder"}, {dotsAlone, "..."},
        {words, "X-fade"}, {aroundGroup, "Play Options"},       {aroundUnnamed, ""},
        {layout, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ElementOfControl(c.Control)->Name(), c.Name);
    }
    // The hint that the name does not say stays the description.
    EXPECT_EQ(ElementOfControl(close)->Description(), "Show/Hide Command List");
    EXPECT_EQ(ElementOfControl(dotsWithHint)->Description(), "");
}

TEST_F(AccessibleElementsTest, ActionsAndValuesRunFromTheQueueAsTheKeysRunThem) {
    auto* button = Add<TButton>(10, "&Go");
    int clicks = 0;
    button->OnClick = TNotifyEvent([&](TObject*) { ++clicks; }, button);
    auto* check = Add<TCheckBox>(40, "Loop");
    auto* level = Add<TTrackBar>(70);
    level->SetMax(10);
    ShowForm();

    ASSERT_TRUE(ElementOfControl(button)->Actions()->DoAction(0));
    ASSERT_TRUE(ElementOfControl(check)->Actions()->DoAction(0));
    IAccessibleValue* value = ElementOfControl(level)->Value();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Maximum(), 10);
    EXPECT_TRUE(value->SetCurrent(7.4));
    EXPECT_FALSE(value->SetCurrent(11)) << "beyond the range";
    // Nothing ran inside the calls: a reader's call returns before the work starts.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(level->Position(), 0);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(level->Position(), 7);
    // A disabled button is not pressed.
    button->SetEnabled(false);
    EXPECT_FALSE(ElementOfControl(button)->Actions()->DoAction(0));
}

TEST_F(AccessibleElementsTest, AListsRowsAreItsChildrenChosenThroughItsSelection) {
    auto* list = Add<TListBox>(10);
    list->SetBounds(100, 10, 120, 80);
    for (const char* item : {"Amplify", "Echo", "Reverb"})
        list->Items()->Add(item);
    AddLabel(10, "&Effects:", list);
    ShowForm();
    TAccessibleElement* element = ElementOfControl(list);
    EXPECT_EQ(element->Role(), TRole::List);
    EXPECT_EQ(element->Name(), "Effects");
    ASSERT_EQ(element->ChildCount(), 3);
    EXPECT_EQ(element->Child(1)->Name(), "Echo");
    EXPECT_EQ(element->Child(1)->Role(), TRole::ListItem);
    ASSERT_NE(element->Selection(), nullptr);
    EXPECT_TRUE(element->Selection()->SelectChild(2));
    Pump();
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(element->Selection()->IsChildSelected(2));
    EXPECT_TRUE(element->Child(2)->States() & stSelected);
    EXPECT_FALSE(element->Child(0)->States() & stSelected);
    // With the keyboard in the list, its current row is the one object focused, not the list as well.
    list->SetFocus();
    Pump();
    EXPECT_TRUE(element->Child(2)->States() & stFocused);
    EXPECT_FALSE(element->States() & stFocused);
}

TEST_F(AccessibleElementsTest, AMessageBoxIsAnAlertWhoseTextIsALabel) {
    std::unique_ptr<TCustomForm> box(
        CreateMessageBoxForm("Do you want to save the changes?", "OLVA Audio Editor", MB_YESNOCANCEL));
    box->Show();
    Pump();
    TAccessibleElement* element = ElementOfControl(box.get());
    EXPECT_EQ(element->Role(), TRole::Alert);
    EXPECT_EQ(element->Name(), "OLVA Audio Editor");
    // The text is the label inside, said once: not again as the box's description.
    EXPECT_EQ(element->Description(), "");
    const auto& children = element->Children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0]->Role(), TRole::Label);
    EXPECT_EQ(children[0]->Name(), "Do you want to save the changes?");
    std::vector<std::string> buttons;
    for (std::size_t i = 1; i < children.size(); ++i)
        buttons.push_back(children[i]->Name());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    const auto top = TopLevelElements();
    EXPECT_NE(std::find(top.begin(), top.end(), element), top.end());
}

// A meter-like element that tells its level at most once 500 ms.
class TThrottledElement : public TControlElement {
public:
    TThrottledElement(TControl* AControl, int& ALevel) : TControlElement(AControl), FLevel(ALevel) {}
    bool WatchedForChanges() override { return true; }
    int ThrottleMs() override { return 500; }
    std::string News() override {
        const bool changed = FTold != FLevel;
        FTold = FLevel;
        return changed ? "level " + std::to_string(FLevel) : std::string();
    }

private:
    int& FLevel;
    int FTold = 0;
};

TEST_F(AccessibleElementsTest, ChangesAreToldAsTheProgramGoesIdle) {
    auto* first = Add<TEdit>(10);
    AddLabel(10, "&First:", first);
    auto* second = Add<TEdit>(40);
    AddLabel(40, "&Second:", second);
    auto* list = Add<TListBox>(70);
    for (const char* item : {"One", "Two"})
        list->Items()->Add(item);
    auto* state = Add<TLabel>(100, "[ Ready ]");
    auto* meter = Add<TLabel>(130, "meter");
    int level = 0;
    const int maker = RegisterElementMaker(
        [state, meter, &level](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
            if (AControl == meter) return std::make_unique<TThrottledElement>(meter, level);
            if (AControl != state) return nullptr;
            return MakeStatusLabelElement(state, [](const std::string& ACaption) { return ACaption; });
        });
    struct TMakerTakenBack {
        int Id;
        ~TMakerTakenBack() { UnregisterElementMaker(Id); }
    } takenBack{maker};
    ShowForm();
    first->SetFocus();
    TWrittenExport heard;
    SetElementExport(&heard);
    TAccessibleEvents events(heard);
    events.Refresh(1000);
    const auto start = heard.Take();
    EXPECT_NE(std::find(start.begin(), start.end(), "focus First"), start.end());

    Key(VK_TAB);
    events.Refresh(1100);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"focus Second"}));

    list->SetFocus();
    events.Refresh(1200);
    list->SetItemIndex(1);
    events.Refresh(1300);
    const auto chosen = heard.Take();
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "selection "), chosen.end());
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "focus Two"), chosen.end());

    // The watched label's news: said through the application's notification, at once.
    state->SetCaption("[ Recording ]");
    events.Refresh(1400);
    const auto recording = heard.Take();
    ASSERT_GE(recording.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(recording.end() - 2, recording.end()),
              (std::vector<std::string>{"name [ Recording ]", "shown [ Recording ]"}));
    EXPECT_EQ(AnnouncementElement()->Role(), TRole::Notification);
    EXPECT_TRUE(AnnouncementElement()->States() & stShowing);
    // The label's own name changes too; the notification's words follow it.
    state->SetCaption("[ Paused ]");
    events.Refresh(1500);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"name [ Paused ]", "hidden [ Recording ]",
                                                      "name [ Paused ]", "shown [ Paused ]"}));

    // A throttled element tells a change at once, the next one once its time has come.
    level = 1;
    events.Refresh(2000);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"hidden [ Paused ]", "name level 1", "shown level 1"}));
    level = 2;
    events.Refresh(2100);
    EXPECT_TRUE(heard.Take().empty());
    EXPECT_EQ(events.NextDueMs(), 2500u);
    level = 3;
    events.Refresh(2500);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"hidden level 1", "name level 3", "shown level 3"}));

    // An element goes with its control.
    TWrittenExport::GoingElement = ElementOfControl(second);
    delete second;
    const auto gone = heard.Take();
    EXPECT_NE(std::find(gone.begin(), gone.end(), "gone (going)"), gone.end());
    TWrittenExport::GoingElement = nullptr;
    SetElementExport(nullptr);
}

// A combo box the user types into is read as a field: the focus goes to its edit part, named as the box
// is, and the box and the part both give the text with its caret, edited as typing edits it; one
// character typed is told as that character inserted at the caret, where the focus is.
TEST_F(AccessibleElementsTest, AComboBoxTypedIntoIsReadAndEditedAsAField) {
    auto* preset = Add<TComboBox>(10);
    for (const char* item : {"Default", "Loud"})
        preset->Items()->Add(item);
    preset->SetItemIndex(0);
    AddLabel(10, "&Preset:", preset);
    ShowForm();
    preset->SetFocus();
    TWrittenExport heard;
    SetElementExport(&heard);
    TAccessibleEvents events(heard);
    events.Refresh(1000);
    const auto start = heard.Take();
    EXPECT_NE(std::find(start.begin(), start.end(), "focus Preset"), start.end());

    TAccessibleElement* box = ElementOfControl(preset);
    ASSERT_NE(preset->EditControl(), nullptr);
    TAccessibleElement* part = ElementOfControl(preset->EditControl());
    EXPECT_EQ(box->Role(), TRole::ComboBox);
    EXPECT_EQ(part->Role(), TRole::Entry);
    EXPECT_EQ(part->Name(), "Preset");
    EXPECT_EQ(part->LabelledBy(), box->LabelledBy());
    EXPECT_TRUE(part->States() & stFocused);
    EXPECT_TRUE(box->States() & stEditable);
    for (TAccessibleElement* element : {box, part}) {
        SCOPED_TRACE(element->Role() == TRole::ComboBox ? "the box" : "its edit part");
        IAccessibleText* text = element->Text();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Content(), "Default");
        EXPECT_TRUE(text->Editable());
        ASSERT_TRUE(text->SetCaretOffset(7));
        EXPECT_EQ(text->CaretOffset(), 7);
    }

    events.Refresh(1100);
    heard.Take();
    Type("s");
    events.Refresh(1200);
    const auto typed = heard.Take();
    EXPECT_NE(std::find(typed.begin(), typed.end(), "text Preset at 7 -'' +'s'"), typed.end());
    EXPECT_NE(std::find(typed.begin(), typed.end(), "caret Preset 8"), typed.end());
    for (const std::string& line : typed)
        EXPECT_EQ(line.find("text Preset at 0"), std::string::npos) << "the whole text told again: " << line;

    // The box's editable text edits as the keys do, from the queue.
    ASSERT_TRUE(box->Text()->ReplaceText(0, 8, "Loud"));
    EXPECT_EQ(preset->Text(), "Defaults");
    Pump();
    EXPECT_EQ(preset->Text(), "Loud");
    EXPECT_FALSE(box->Text()->ReplaceText(0, 9, "x")) << "beyond the text";
    preset->SetEnabled(false);
    EXPECT_FALSE(box->Text()->ReplaceText(0, 4, "x")) << "a disabled box";
    // A box the user only chooses in has its chosen item's text, and nothing to edit.
    TWrittenExport::GoingElement = part;
    preset->SetStyle(csDropDownList);
    TWrittenExport::GoingElement = nullptr;
    EXPECT_EQ(box->Text()->Content(), "Loud");
    EXPECT_FALSE(box->Text()->Editable());
    EXPECT_FALSE(box->States() & stEditable);
    SetElementExport(nullptr);
}

// Turning the pages (Ctrl+Tab) is told as the chosen tab taking the focus: from a field on the page that
// goes, and again while the row of tabs keeps the keyboard; the row itself never says it is focused.
TEST_F(AccessibleElementsTest, ATurnedPageIsToldAsItsTabFocused) {
    auto* pages = Add<TPageControl>(10);
    pages->SetBounds(10, 10, 300, 200);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"General", "Levels"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    auto* field = new TEdit(form);
    field->SetParent(sheets[0]);
    field->SetBounds(10, 10, 100, 22);
    ShowForm();
    field->SetFocus();
    TWrittenExport heard;
    SetElementExport(&heard);
    TAccessibleEvents events(heard);
    events.Refresh(1000);
    heard.Take();
    pages->SetActivePage(sheets[1]);
    events.Refresh(1100);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"focus Levels"}));
    EXPECT_FALSE(ElementOfControl(pages)->States() & stFocused);
    EXPECT_TRUE(ElementOfControl(sheets[1])->States() & stFocused);
    pages->SetActivePage(sheets[0]);
    events.Refresh(1200);
    const auto back = heard.Take();
    EXPECT_NE(std::find(back.begin(), back.end(), "focus General"), back.end());
    SetElementExport(nullptr);
}

} // namespace accessible_elements_test
