// What a screen reader is told of one thing on the screen: a window, a control, an item of a list, a ribbon
// command. The program's side of the desktop's accessibility export: plain C++ with no library of the
// desktop's, so that the module that speaks to the accessibility bus (loaded only when one runs) reaches the
// program through these virtual calls alone.
//
// Elements are owned by the program (the registry of controls, or the element they are parts of); the
// module keeps a pointer only until the element says it goes, through the export's ElementGone. Every call
// is made on the window's thread.
#pragma once

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace olva::a11y {

enum class TRole : std::uint8_t {
    Unknown,
    Application,
    Frame,
    Dialog,
    Alert,
    Panel,
    Filler,
    Label,
    PushButton,
    ToggleButton,
    CheckBox,
    RadioButton,
    Entry,
    PasswordText,
    ComboBox,
    List,
    ListItem,
    Table,
    TableRow,
    Tree,
    TreeItem,
    Slider,
    SpinButton,
    PageTabList,
    PageTab,
    MenuBar,
    Menu,
    MenuItem,
    CheckMenuItem,
    ToolBar,
    ScrollBar,
    ProgressBar,
    LevelBar,
    Separator,
    StatusBar,
    Text,
    ToolTip,
    SplitButton,
    Grouping,
    Window,
    Notification,
    Heading, // the title over a part of a window (the application menu's "Recent Files")
};

// States, one bit each.
using TStates = std::uint32_t;
constexpr TStates stFocused = 1u << 0;
constexpr TStates stFocusable = 1u << 1;
constexpr TStates stEnabled = 1u << 2; // sensitive and enabled
constexpr TStates stChecked = 1u << 3;
constexpr TStates stCheckable = 1u << 4;
constexpr TStates stSelected = 1u << 5;
constexpr TStates stSelectable = 1u << 6;
constexpr TStates stExpanded = 1u << 7;
constexpr TStates stExpandable = 1u << 8;
constexpr TStates stShowing = 1u << 9;
constexpr TStates stVisible = 1u << 10;
constexpr TStates stModal = 1u << 11;
constexpr TStates stEditable = 1u << 12;
constexpr TStates stActive = 1u << 13;
constexpr TStates stPressed = 1u << 14;
constexpr TStates stMultiLine = 1u << 15;
constexpr TStates stSingleLine = 1u << 16;
constexpr TStates stIndeterminate = 1u << 17;
constexpr TStates stDefault = 1u << 18;
constexpr TStates stHasPopup = 1u << 19;
constexpr TStates stMultiSelectable = 1u << 20;
constexpr TStates stReadOnly = 1u << 21;
constexpr TStates stHorizontal = 1u << 22;
constexpr TStates stVertical = 1u << 23;
constexpr TStates stResizable = 1u << 24;

// A rectangle on the screen.
struct TScreenBounds {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TScreenBounds&) const = default;
};

// A number the user sets or reads (a slider, a spin field, a meter).
class IAccessibleValue {
public:
    virtual ~IAccessibleValue() = default;
    virtual double Minimum() = 0;
    virtual double Maximum() = 0;
    virtual double Current() = 0;
    virtual double Step() { return 0; }
    // The value as the control shows it ("-6.0 dB"); empty when the number says it.
    virtual std::string ValueText() { return {}; }
    // False when the value cannot be set (a meter) or is refused.
    virtual bool SetCurrent(double AValue) { return false; }
};

// A text: offsets count characters (code points), not bytes.
class IAccessibleText {
public:
    virtual ~IAccessibleText() = default;
    virtual std::string Content() = 0;
    virtual int CaretOffset() { return -1; }
    // The selected characters [Start, End); false when nothing is selected.
    virtual bool Selection(int& AStart, int& AEnd) { return false; }
    virtual bool SetCaretOffset(int AOffset) { return false; }
    virtual bool SetSelection(int AStart, int AEnd) { return false; }
    // Editing, for fields the user types into: each edit is made as the user's own keys and commands make
    // it (through the field's limits, kept for its undo), after the call returns, from the queue; false
    // where it is refused (a read-only field, offsets outside the text).
    virtual bool Editable() { return false; }
    // [AStart, AEnd) replaced by AText: setting the whole text, inserting (an empty stretch) and deleting
    // (an empty text) alike.
    virtual bool ReplaceText(int AStart, int AEnd, const std::string& AText) { return false; }
    virtual bool CopyText(int AStart, int AEnd) { return false; }
    virtual bool CutText(int AStart, int AEnd) { return false; }
    virtual bool PasteText(int AOffset) { return false; }
};

// What an element can be made to do, as its keys do it.
class IAccessibleActions {
public:
    virtual ~IAccessibleActions() = default;
    virtual int ActionCount() = 0;
    // "press", "activate", "click", "toggle", "select", "expand or contract".
    virtual std::string ActionName(int AIndex) = 0;
    // The keys that do it ("Alt+N", "Ctrl+S", the key tip "H, P"); empty without.
    virtual std::string ActionKeys(int AIndex) { return {}; }
    // Asks for the action; it runs after the call returns, on the window's thread, through its queue.
    virtual bool DoAction(int AIndex) = 0;
};

// The chosen children of a list, a tree or a row of tabs.
class IAccessibleSelection {
public:
    virtual ~IAccessibleSelection() = default;
    virtual bool IsChildSelected(int AIndex) = 0;
    virtual bool SelectChild(int AIndex) = 0;
    virtual bool DeselectChild(int AIndex) { return false; }
};

class TAccessibleElement {
public:
    TAccessibleElement();
    TAccessibleElement(const TAccessibleElement&) = delete;
    TAccessibleElement& operator=(const TAccessibleElement&) = delete;
    // Tells the export the element goes.
    virtual ~TAccessibleElement();

    virtual TRole Role() = 0;
    virtual std::string Name() = 0;
    virtual std::string Description() { return {}; }
    virtual TStates States() = 0;
    virtual TScreenBounds Bounds() { return {}; }
    virtual TAccessibleElement* Parent() = 0;
    virtual int ChildCount() { return 0; }
    virtual TAccessibleElement* Child(int AIndex) { return nullptr; }
    // The label that names this element (its label with the underlined key), and the element a label names.
    virtual TAccessibleElement* LabelledBy() { return nullptr; }
    virtual TAccessibleElement* LabelFor() { return nullptr; }
    // The element inside this one that has the keyboard (a list's current item); null when this one has it.
    virtual TAccessibleElement* FocusedChild() { return nullptr; }
    // Values, text, actions and selection: null where the element has none.
    virtual IAccessibleValue* Value() { return nullptr; }
    virtual IAccessibleText* Text() { return nullptr; }
    virtual IAccessibleActions* Actions() { return nullptr; }
    virtual IAccessibleSelection* Selection() { return nullptr; }
    // Changes the screen reader should hear of even while the element does not have the keyboard (the
    // waveform's selection and cursor, the transport's state); ThrottleMs keeps a meter from chattering.
    virtual bool WatchedForChanges() { return false; }
    virtual int ThrottleMs() { return 0; }
    // What changed since it was last asked, in the words a screen reader says at once ("Selection
    // 0:00:01.000 to 0:00:02.000"); empty when nothing did, and on the first asking. Asked of watched
    // elements each time the program is idle, at most once a ThrottleMs.
    virtual std::string News() { return {}; }

    // The children as they are now; also remembered, so that a later change of them can be told. Inline,
    // as everything the module calls that is not virtual: the module links nothing of the program's.
    const std::vector<TAccessibleElement*>& Children() {
        FKnownChildren.clear();
        const int count = ChildCount();
        for (int i = 0; i < count; ++i)
            if (TAccessibleElement* child = Child(i)) FKnownChildren.push_back(child);
        FChildrenKnown = true;
        return FKnownChildren;
    }
    // The children last asked for; false when they were never asked for.
    bool ChildrenKnown() const { return FChildrenKnown; }
    const std::vector<TAccessibleElement*>& KnownChildren() const { return FKnownChildren; }
    int IndexInParent() {
        TAccessibleElement* parent = Parent();
        if (!parent) return -1;
        const int count = parent->ChildCount();
        for (int i = 0; i < count; ++i)
            if (parent->Child(i) == this) return i;
        return -1;
    }

private:
    std::vector<TAccessibleElement*> FKnownChildren;
    bool FChildrenKnown = false;
};

// A key the user pressed or let go, as the host read it, before the program acts on it.
struct TKeyStroke {
    bool Pressed = true;
    std::uint32_t Symbol = 0; // the key symbol with the modifiers held
    std::uint32_t Code = 0;   // the host's code of the key
    std::uint32_t State = 0;  // the modifiers held
    std::uint32_t Time = 0;   // the host's time stamp, in milliseconds
    std::string Text;         // the character the symbol stands for; empty for none
    std::string Name;         // the symbol's name ("KP_Enter")
};

// How the desktop's module hears of changes. Implemented by the module; the program calls it.
class IAccessibleExport {
public:
    virtual ~IAccessibleExport() = default;
    // Registers the application on the accessibility bus; false when it could not.
    virtual bool Start(TAccessibleElement* AApplication) = 0;
    virtual void Stop() = 0;
    // The module's event loop, served by the program's (see platform/win/LoopSources.h).
    virtual void PrepareWait(std::vector<pollfd>& ADescriptors, int& ATimeoutMs) = 0;
    virtual void Dispatch(const pollfd* ADescriptors, std::size_t ACount) = 0;

    virtual void ElementGone(TAccessibleElement* AElement) = 0;
    virtual void FocusMoved(TAccessibleElement* AElement) = 0;
    virtual void StateChanged(TAccessibleElement* AElement, TStates AState, bool AOn) = 0;
    virtual void NameChanged(TAccessibleElement* AElement) = 0;
    virtual void DescriptionChanged(TAccessibleElement* AElement) = 0;
    virtual void ValueChanged(TAccessibleElement* AElement) = 0;
    virtual void SelectionChanged(TAccessibleElement* AElement) = 0;
    // The text changed: at character AStart, ARemoved was taken out and AInserted put in (either may be
    // empty).
    virtual void TextChanged(TAccessibleElement* AElement, int AStart, const std::string& ARemoved,
                             const std::string& AInserted) = 0;
    virtual void CaretMoved(TAccessibleElement* AElement, int AOffset) = 0;
    virtual void ChildAdded(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild) = 0;
    virtual void ChildRemoved(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild) = 0;
    // A top-level window was shown, hidden, or took or lost the activation.
    virtual void WindowShown(TAccessibleElement* AWindow) = 0;
    virtual void WindowHidden(TAccessibleElement* AWindow) = 0;
    virtual void WindowActivated(TAccessibleElement* AWindow, bool AActive) = 0;
    // A key, shown to the screen reader before the program acts on it: true when the reader keeps it (one
    // of its own commands), and then it must reach nothing else.
    virtual bool KeyStroke(const TKeyStroke& AKey) = 0;
};

// The module's one entry point (looked up by name once it is loaded).
using TMakeAccessibleExport = IAccessibleExport* (*)();
constexpr const char* MakeAccessibleExportSymbol = "OlvaMakeAccessibleExport";

// The export elements tell of their end (null while nothing is exported). Set by the program's bridge.
void SetElementExport(IAccessibleExport* AExport);
IAccessibleExport* ElementExport();

} // namespace olva::a11y
