/*
 * Presents the program's accessible elements to assistive technology as ATK objects. An object is
 * made when an element is first asked for, with a GObject type that carries just the interfaces
 * the element supports, and a table maps elements to objects from then on. ATK's calls arrive at
 * the function tables filled in here, which find the element behind the object and pass the
 * question on. Forgetting an element clears that link, so an object still held by a reader answers
 * as defunct with neutral values. Elements must be forgotten before they are destroyed, because
 * table and objects hold plain pointers.
 */
#include "platform/atk/AtkElementObject.h"

#include "platform/atk/Utf8Offsets.h"

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

namespace olva::atk_export {

using a11y::TAccessibleElement;

namespace {

// The interfaces an element's object implements beyond AtkObject and AtkComponent.
enum TInterfaceBit : unsigned {
    // The values are separate bits because their sum is the key, and part of the name, of the
    // generated type.
    ifValue = 1,
    ifText = 2,
    ifAction = 4,
    ifSelection = 8,
    ifWindow = 16,
    ifEditableText = 32,
};

// Instance memory laid out by GObject, which fills it with zeros and runs no C++ constructor. That
// is why the strings are pointers, made on first use and deleted in Finalize(). Parent must stay
// the first field, since the same address is used as an AtkObject and as this struct.
struct TElementObject {
    AtkObject Parent;
    // Null once the element has been forgotten, so callbacks must test it before use.
    TAccessibleElement* Element;
    // What the last answers handed out point into (ATK lends its callers these strings).
    std::string* Name;
    std::string* Description;
    // Holds action names and key bindings alike, so either answer replaces the one before it.
    std::string* ActionText;
};

struct TElementObjectClass {
    AtkObjectClass Parent;
};

// Owns one reference to each object in it. The key is the element's address, so a stale entry
// could be taken for a new element placed at the same address.
std::unordered_map<TAccessibleElement*, AtkObject*>& Objects() {
    static std::unordered_map<TAccessibleElement*, AtkObject*> objects;
    return objects;
}

// Works for AtkText, AtkAction and the other interface pointers too, because GObject interfaces
// share the address of the instance.
TElementObject* Self(gpointer AObject) {
    return reinterpret_cast<TElementObject*>(AObject);
}
TAccessibleElement* Element(gpointer AObject) {
    return Self(AObject)->Element;
}

// Stores the text in the object and lends out its characters. The pointer holds until the next
// answer written to the same slot or until the object is finalized; the caller must not free it.
const gchar* Keep(std::string*& ASlot, std::string AText) {
    if (!ASlot) ASlot = new std::string;
    *ASlot = std::move(AText);
    return ASlot->c_str();
}

// ---- AtkObject

const gchar* GetName(AtkObject* AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? Keep(Self(AObject)->Name, element->Name()) : nullptr;
}

const gchar* GetDescription(AtkObject* AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? Keep(Self(AObject)->Description, element->Description()) : nullptr;
}

// Returns a borrowed pointer, as ATK expects for a parent, whereas RefChild() hands over a new
// reference.
AtkObject* GetParent(AtkObject* AObject) {
    TAccessibleElement* element = Element(AObject);
    if (!element) return nullptr;
    if (TAccessibleElement* parent = element->Parent()) return ObjectOf(parent);
    return nullptr;
}

gint GetChildCount(AtkObject* AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? gint(element->Children().size()) : 0;
}

// The index is checked against the current children, since a reader may ask with a count that has
// gone stale. The added reference belongs to the caller; the table keeps its own.
AtkObject* RefChild(AtkObject* AObject, gint AIndex) {
    TAccessibleElement* element = Element(AObject);
    if (!element || AIndex < 0) return nullptr;
    const auto& children = element->Children();
    if (std::size_t(AIndex) >= children.size()) return nullptr;
    AtkObject* child = ObjectOf(children[std::size_t(AIndex)]);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? element->IndexInParent() : -1;
}

AtkRole GetRole(AtkObject* AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? AtkRoleOf(element->Role()) : ATK_ROLE_INVALID;
}

// Returns a new set owned by the caller. A forgotten element yields DEFUNCT alone, which tells the
// reader to drop the object.
AtkStateSet* RefStateSet(AtkObject* AObject) {
    AtkStateSet* set = atk_state_set_new();
    TAccessibleElement* element = Element(AObject);
    if (!element) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const a11y::TStates states = element->States();
    // Walks the state word bit by bit; bits without an ATK counterpart come back as
    // ATK_STATE_INVALID and are skipped.
    for (unsigned bit = 0; bit < 32; ++bit) {
        const a11y::TStates state = 1u << bit;
        if (!(states & state)) continue;
        const AtkStateType type = AtkStateOf(state);
        if (type != ATK_STATE_INVALID) atk_state_set_add_state(set, type);
        // ATK has two states for a usable control, ENABLED and SENSITIVE, so the one program state
        // sets both.
        if (state == a11y::stEnabled) atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    }
    return set;
}

// A missing target adds nothing. The relation set takes its own reference, so the one from
// atk_relation_new() is released here.
void AddRelation(AtkRelationSet* ASet, AtkRelationType AType, TAccessibleElement* ATarget) {
    AtkObject* target = ATarget ? ObjectOf(ATarget) : nullptr;
    if (!target) return;
    AtkObject* targets[] = {target};
    AtkRelation* relation = atk_relation_new(targets, 1, AType);
    atk_relation_set_add(ASet, relation);
    g_object_unref(relation);
}

AtkRelationSet* RefRelationSet(AtkObject* AObject) {
    AtkRelationSet* set = atk_relation_set_new();
    if (TAccessibleElement* element = Element(AObject)) {
        AddRelation(set, ATK_RELATION_LABELLED_BY, element->LabelledBy());
        AddRelation(set, ATK_RELATION_LABEL_FOR, element->LabelFor());
    }
    return set;
}

AtkAttributeSet* GetAttributes(AtkObject* AObject) {
    AtkAttributeSet* attributes = nullptr;
    // The caller frees the list together with its strings, so each part is allocated with GLib and
    // not taken from static text.
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup("toolkit");
    attribute->value = g_strdup("OLVA");
    attributes = g_slist_append(attributes, attribute);
    return attributes;
}

void Finalize(GObject* AObject);

// The class above the base type, AtkObject's own, to which Finalize() must pass on. It is fixed
// once and not looked up from the instance: for a generated subtype that lookup would give the
// base type, whose finalize is this same function.
GObjectClass* BaseParentClass = nullptr;

// Runs for the base type. The generated subtypes have no class initializer and inherit these
// entries from the copied class structure.
void ClassInit(gpointer AClass, gpointer) {
    AtkObjectClass* atkClass = ATK_OBJECT_CLASS(AClass);
    BaseParentClass = G_OBJECT_CLASS(g_type_class_peek_parent(AClass));
    G_OBJECT_CLASS(AClass)->finalize = Finalize;
    atkClass->get_name = GetName;
    atkClass->get_description = GetDescription;
    atkClass->get_parent = GetParent;
    atkClass->get_n_children = GetChildCount;
    atkClass->ref_child = RefChild;
    atkClass->get_index_in_parent = GetIndexInParent;
    atkClass->get_role = GetRole;
    atkClass->ref_state_set = RefStateSet;
    atkClass->ref_relation_set = RefRelationSet;
    atkClass->get_attributes = GetAttributes;
}

// The strings go first and the parent's finalize last, since the parent ends the life of the
// instance.
void Finalize(GObject* AObject) {
    TElementObject* self = Self(AObject);
    delete self->Name;
    delete self->Description;
    delete self->ActionText;
    BaseParentClass->finalize(AObject);
}

// ---- AtkComponent

TAccessibleElement* WindowOf(TAccessibleElement* AElement) {
    TAccessibleElement* window = AElement;
    while (window && window->Parent() && window->Parent()->Role() != a11y::TRole::Application)
        window = window->Parent();
    return window;
}

// Bounds come in screen coordinates. For other coordinate types the window's origin is taken off:
// an element at (130, 90) in a window at (100, 50) is reported at (30, 40). Size is unaffected, a
// forgotten element reports the default bounds, and null output pointers are skipped.
void GetExtents(AtkComponent* AComponent, gint* X, gint* Y, gint* Width, gint* Height, AtkCoordType ACoords) {
    TAccessibleElement* element = Element(AComponent);
    a11y::TScreenBounds bounds = element ? element->Bounds() : a11y::TScreenBounds{};
    if (element && ACoords != ATK_XY_SCREEN)
        if (TAccessibleElement* window = WindowOf(element); window && window != element) {
            const a11y::TScreenBounds origin = window->Bounds();
            bounds.X -= origin.X;
            bounds.Y -= origin.Y;
        }
    if (X) *X = bounds.X;
    if (Y) *Y = bounds.Y;
    if (Width) *Width = bounds.Width;
    if (Height) *Height = bounds.Height;
}

// Direct children of the application are the windows; everything else, a forgotten element
// included, counts as a widget.
AtkLayer GetLayer(AtkComponent* AComponent) {
    TAccessibleElement* element = Element(AComponent);
    if (element && element->Parent() && element->Parent()->Role() == a11y::TRole::Application)
        return ATK_LAYER_WINDOW;
    return ATK_LAYER_WIDGET;
}

void ComponentInit(gpointer AInterface, gpointer) {
    auto* iface = static_cast<AtkComponentIface*>(AInterface);
    iface->get_extents = GetExtents;
    iface->get_layer = GetLayer;
}

// ---- AtkAction

a11y::IAccessibleActions* ActionsOf(gpointer AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? element->Actions() : nullptr;
}

gint GetActionCount(AtkAction* AAction) {
    a11y::IAccessibleActions* actions = ActionsOf(AAction);
    return actions ? actions->ActionCount() : 0;
}

// The index is checked against the present count before the element sees it; the result is false
// when nothing was there to run.
gboolean DoAction(AtkAction* AAction, gint AIndex) {
    a11y::IAccessibleActions* actions = ActionsOf(AAction);
    return actions && AIndex >= 0 && AIndex < actions->ActionCount() && actions->DoAction(AIndex);
}

const gchar* GetActionName(AtkAction* AAction, gint AIndex) {
    a11y::IAccessibleActions* actions = ActionsOf(AAction);
    if (!actions || AIndex < 0 || AIndex >= actions->ActionCount()) return nullptr;
    return Keep(Self(AAction)->ActionText, actions->ActionName(AIndex));
}

const gchar* GetActionKeys(AtkAction* AAction, gint AIndex) {
    a11y::IAccessibleActions* actions = ActionsOf(AAction);
    if (!actions || AIndex < 0 || AIndex >= actions->ActionCount()) return nullptr;
    return Keep(Self(AAction)->ActionText, actions->ActionKeys(AIndex));
}

void ActionInit(gpointer AInterface, gpointer) {
    auto* iface = static_cast<AtkActionIface*>(AInterface);
    iface->get_n_actions = GetActionCount;
    iface->do_action = DoAction;
    iface->get_name = GetActionName;
    // There is one name per action, so the plain and the localized question get the same answer.
    iface->get_localized_name = GetActionName;
    iface->get_keybinding = GetActionKeys;
}

// ---- AtkValue

a11y::IAccessibleValue* ValueOf(gpointer AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? element->Value() : nullptr;
}

// Either output may be null and is then skipped. The text is a copy the caller frees, and an empty
// text is given as null.
void GetValueAndText(AtkValue* AValue, gdouble* ACurrent, gchar** AText) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    if (ACurrent) *ACurrent = value ? value->Current() : 0;
    if (AText) {
        const std::string text = value ? value->ValueText() : std::string();
        *AText = text.empty() ? nullptr : g_strdup(text.c_str());
    }
}

// Allocates a range for the caller to free; null says there is no value to describe.
AtkRange* GetRange(AtkValue* AValue) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    return value ? atk_range_new(value->Minimum(), value->Maximum(), nullptr) : nullptr;
}

gdouble GetIncrement(AtkValue* AValue) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    return value ? value->Step() : 0;
}

void SetValue(AtkValue* AValue, gdouble ANew) {
    if (a11y::IAccessibleValue* value = ValueOf(AValue)) value->SetCurrent(ANew);
}

// Initializes the GValue itself, so it must arrive unset: g_value_init() refuses one that already
// has a type.
void SetDouble(GValue* AValue, double ANumber) {
    g_value_init(AValue, G_TYPE_DOUBLE);
    g_value_set_double(AValue, ANumber);
}

void GetCurrentValue(AtkValue* AValue, GValue* AResult) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    SetDouble(AResult, value ? value->Current() : 0);
}
void GetMinimumValue(AtkValue* AValue, GValue* AResult) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    SetDouble(AResult, value ? value->Minimum() : 0);
}
void GetMaximumValue(AtkValue* AValue, GValue* AResult) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    SetDouble(AResult, value ? value->Maximum() : 0);
}
void GetMinimumIncrement(AtkValue* AValue, GValue* AResult) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    SetDouble(AResult, value ? value->Step() : 0);
}
// Takes doubles only, the type the getters above hand out. A GValue holding an integer is refused
// with FALSE and not converted.
gboolean SetCurrentValue(AtkValue* AValue, const GValue* ANew) {
    a11y::IAccessibleValue* value = ValueOf(AValue);
    if (!value || !G_VALUE_HOLDS_DOUBLE(ANew)) return FALSE;
    return value->SetCurrent(g_value_get_double(ANew));
}

void ValueInit(gpointer AInterface, gpointer) {
    auto* iface = static_cast<AtkValueIface*>(AInterface);
    iface->get_value_and_text = GetValueAndText;
    iface->get_range = GetRange;
    iface->get_increment = GetIncrement;
    iface->set_value = SetValue;
    // The older GValue calls are filled in beside the newer ones, so readers using either form are
    // served; the guard silences the deprecation warnings for these assignments.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    iface->get_current_value = GetCurrentValue;
    iface->get_minimum_value = GetMinimumValue;
    iface->get_maximum_value = GetMaximumValue;
    iface->get_minimum_increment = GetMinimumIncrement;
    iface->set_current_value = SetCurrentValue;
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// ---- AtkText

a11y::IAccessibleText* TextOf(gpointer AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? element->Text() : nullptr;
}

// Fetches the whole content afresh for each question, so offsets apply to the text as it is now. A
// missing text reads as empty.
std::string TextNow(gpointer AObject) {
    a11y::IAccessibleText* text = TextOf(AObject);
    return text ? text->Content() : std::string();
}

gchar* GetText(AtkText* AText, gint AStart, gint AEnd) {
    return g_strdup(Utf8Range(TextNow(AText), AStart, AEnd).c_str());
}

gint GetCharacterCount(AtkText* AText) {
    // Counts with Utf8Length() and not by string size, so the result uses the same offsets as the
    // range calls.
    return gint(Utf8Length(TextNow(AText)));
}

gint GetCaretOffset(AtkText* AText) {
    a11y::IAccessibleText* text = TextOf(AText);
    return text ? text->CaretOffset() : -1;
}

gunichar GetCharacterAtOffset(AtkText* AText, gint AOffset) {
    // An offset at the end of the text gives an empty range, which is answered with 0.
    const std::string character = Utf8Range(TextNow(AText), AOffset, AOffset + 1);
    return character.empty() ? 0 : g_utf8_get_char(character.c_str());
}

// Returns the piece of text around an offset together with its limits; the caller frees the
// string. Limits are half-open, and AStart and AEnd must not be null.
gchar* GetStringAtOffset(AtkText* AText, gint AOffset, AtkTextGranularity AGranularity, gint* AStart,
                         gint* AEnd) {
    const std::string text = TextNow(AText);
    int start = 0, end = int(Utf8Length(text));
    // The offset equal to the length is allowed, because the caret can stand there. For "hello",
    // offsets 0 to 5 pass, while -1 and 6 give an empty string with limits 0 and 0.
    if (AOffset < 0 || AOffset > end) {
        *AStart = *AEnd = 0;
        return g_strdup("");
    }
    switch (AGranularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
        start = AOffset;
        // In "hello", offset 1 gives the limits 1 and 2, "e". Offset 5 would give 5 and 6, but is
        // held to 5 and 5, an empty string.
        end = std::min(end, AOffset + 1);
        break;
    case ATK_TEXT_GRANULARITY_WORD:
        Utf8WordAround(text, AOffset, start, end);
        break;
    default: // a line, a sentence, a paragraph: the texts here are one line each
        Utf8LineAround(text, AOffset, start, end);
        break;
    }
    *AStart = start;
    *AEnd = end;
    return g_strdup(Utf8Range(text, start, end).c_str());
}

// The older question by boundary, which readers still ask as the caret moves ("the character at the
// caret"): answered as the granularity it stands for.
gchar* GetTextAtOffset(AtkText* AText, gint AOffset, AtkTextBoundary ABoundary, gint* AStart, gint* AEnd) {
    // Line is the starting choice, so sentence and line boundaries are both answered with the
    // line.
    AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_LINE;
    if (ABoundary == ATK_TEXT_BOUNDARY_CHAR)
        granularity = ATK_TEXT_GRANULARITY_CHAR;
    else if (ABoundary == ATK_TEXT_BOUNDARY_WORD_START || ABoundary == ATK_TEXT_BOUNDARY_WORD_END)
        granularity = ATK_TEXT_GRANULARITY_WORD;
    return GetStringAtOffset(AText, AOffset, granularity, AStart, AEnd);
}

// The texts have at most one selection. An empty one, where start equals end, is just a caret and
// counts as 0.
gint GetSelectionCount(AtkText* AText) {
    a11y::IAccessibleText* text = TextOf(AText);
    int start = 0, end = 0;
    return text && text->Selection(start, end) && end > start ? 1 : 0;
}

// Only selection number 0 exists. Otherwise the limits are set to 0 and null is returned, so the
// outputs are filled in either way.
gchar* GetSelection(AtkText* AText, gint ASelection, gint* AStart, gint* AEnd) {
    a11y::IAccessibleText* text = TextOf(AText);
    int start = 0, end = 0;
    if (ASelection != 0 || !text || !text->Selection(start, end)) {
        *AStart = *AEnd = 0;
        return nullptr;
    }
    *AStart = start;
    *AEnd = end;
    return g_strdup(Utf8Range(text->Content(), start, end).c_str());
}

gboolean SetSelection(AtkText* AText, gint ASelection, gint AStart, gint AEnd) {
    a11y::IAccessibleText* text = TextOf(AText);
    return ASelection == 0 && text && text->SetSelection(AStart, AEnd);
}

// With a single selection per text, adding one replaces whatever was selected before.
gboolean AddSelection(AtkText* AText, gint AStart, gint AEnd) {
    return SetSelection(AText, 0, AStart, AEnd);
}

gboolean SetCaretOffset(AtkText* AText, gint AOffset) {
    a11y::IAccessibleText* text = TextOf(AText);
    return text && text->SetCaretOffset(AOffset);
}

// The character offset is not used: the answer is the rectangle of the whole element.
void GetCharacterExtents(AtkText* AText, gint, gint* X, gint* Y, gint* Width, gint* Height,
                         AtkCoordType ACoords) {
    GetExtents(ATK_COMPONENT(AText), X, Y, Width, Height, ACoords);
}

// Reports the text as one run without attributes, from 0 to its length, so a reader stepping from
// run to run finishes after one step.
AtkAttributeSet* GetRunAttributes(AtkText* AText, gint AOffset, gint* AStart, gint* AEnd) {
    *AStart = 0;
    *AEnd = GetCharacterCount(AText);
    return nullptr;
}

void TextInit(gpointer AInterface, gpointer) {
    auto* iface = static_cast<AtkTextIface*>(AInterface);
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_caret_offset = GetCaretOffset;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_n_selections = GetSelectionCount;
    iface->get_selection = GetSelection;
    iface->set_selection = SetSelection;
    iface->add_selection = AddSelection;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_character_extents = GetCharacterExtents;
    iface->get_run_attributes = GetRunAttributes;
}

// ---- AtkEditableText: each edit as the user's own, run from the program's queue

void SetTextContents(AtkEditableText* AText, const gchar* AString) {
    a11y::IAccessibleText* text = TextOf(AText);
    // The range to replace is measured with Utf8Length(), not in bytes, to match the offsets of
    // the other edits.
    if (text && AString) text->ReplaceText(0, int(Utf8Length(text->Content())), AString);
}

void InsertText(AtkEditableText* AText, const gchar* AString, gint ALength, gint* APosition) {
    a11y::IAccessibleText* text = TextOf(AText);
    if (!text || !AString || !APosition) return;
    // A length of -1 (or past the string) is the whole string; the position moves past what goes in.
    const std::string inserted =
        ALength < 0 ? std::string(AString) : std::string(AString, strnlen(AString, std::size_t(ALength)));
    // The position moves only if the edit was accepted, and by Utf8Length() of the insertion, so
    // that a following insertion continues right after it.
    if (text->ReplaceText(*APosition, *APosition, inserted)) *APosition += gint(Utf8Length(inserted));
}

void CopyText(AtkEditableText* AText, gint AStart, gint AEnd) {
    if (a11y::IAccessibleText* text = TextOf(AText)) text->CopyText(AStart, AEnd);
}

void CutText(AtkEditableText* AText, gint AStart, gint AEnd) {
    if (a11y::IAccessibleText* text = TextOf(AText)) text->CutText(AStart, AEnd);
}

void DeleteText(AtkEditableText* AText, gint AStart, gint AEnd) {
    // Deletion is a replacement by an empty string, so it takes the same path as the other
    // replacements.
    if (a11y::IAccessibleText* text = TextOf(AText)) text->ReplaceText(AStart, AEnd, std::string());
}

void PasteText(AtkEditableText* AText, gint APosition) {
    if (a11y::IAccessibleText* text = TextOf(AText)) text->PasteText(APosition);
}

void EditableTextInit(gpointer AInterface, gpointer) {
    auto* iface = static_cast<AtkEditableTextIface*>(AInterface);
    iface->set_text_contents = SetTextContents;
    iface->insert_text = InsertText;
    iface->copy_text = CopyText;
    iface->cut_text = CutText;
    iface->delete_text = DeleteText;
    iface->paste_text = PasteText;
}

// ---- AtkSelection

a11y::IAccessibleSelection* SelectionOf(gpointer AObject) {
    TAccessibleElement* element = Element(AObject);
    return element ? element->Selection() : nullptr;
}

gboolean AddChildToSelection(AtkSelection* ASelection, gint AIndex) {
    a11y::IAccessibleSelection* selection = SelectionOf(ASelection);
    return selection && selection->SelectChild(AIndex);
}

// ANth counts among the selected children and is not a child index. With children 1 and 3
// selected, ANth 1 passes over child 1, as nth is still 0, and deselects child 3. A number past
// the last selected child gives FALSE.
gboolean RemoveChildFromSelection(AtkSelection* ASelection, gint ANth) {
    a11y::IAccessibleSelection* selection = SelectionOf(ASelection);
    TAccessibleElement* element = Element(ASelection);
    if (!selection || !element) return FALSE;
    const int count = int(element->Children().size());
    for (int i = 0, nth = 0; i < count; ++i)
        if (selection->IsChildSelected(i) && nth++ == ANth) return selection->DeselectChild(i);
    return FALSE;
}

gboolean IsChildSelected(AtkSelection* ASelection, gint AIndex) {
    a11y::IAccessibleSelection* selection = SelectionOf(ASelection);
    return selection && selection->IsChildSelected(AIndex);
}

// Counts by asking about each child in turn, so the cost grows with the number of children, not
// with the size of the selection.
gint GetSelectedCount(AtkSelection* ASelection) {
    a11y::IAccessibleSelection* selection = SelectionOf(ASelection);
    TAccessibleElement* element = Element(ASelection);
    if (!selection || !element) return 0;
    const int count = int(element->Children().size());
    int selected = 0;
    for (int i = 0; i < count; ++i)
        if (selection->IsChildSelected(i)) ++selected;
    return selected;
}

// Numbers the selected children as RemoveChildFromSelection() does, so both agree on what ANth
// means. The caller owns the returned reference.
AtkObject* RefSelectedChild(AtkSelection* ASelection, gint ANth) {
    a11y::IAccessibleSelection* selection = SelectionOf(ASelection);
    TAccessibleElement* element = Element(ASelection);
    if (!selection || !element) return nullptr;
    const auto children = element->Children();
    for (int i = 0, nth = 0; i < int(children.size()); ++i)
        if (selection->IsChildSelected(i) && nth++ == ANth) {
            AtkObject* child = ObjectOf(children[std::size_t(i)]);
            return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
        }
    return nullptr;
}

gboolean ClearSelection(AtkSelection* ASelection) {
    a11y::IAccessibleSelection* selection = SelectionOf(ASelection);
    TAccessibleElement* element = Element(ASelection);
    if (!selection || !element) return FALSE;
    const int count = int(element->Children().size());
    bool cleared = true;
    for (int i = 0; i < count; ++i)
        if (selection->IsChildSelected(i)) cleared = selection->DeselectChild(i) && cleared;
    return cleared;
}

void SelectionInit(gpointer AInterface, gpointer) {
    auto* iface = static_cast<AtkSelectionIface*>(AInterface);
    iface->add_selection = AddChildToSelection;
    iface->remove_selection = RemoveChildFromSelection;
    iface->is_child_selected = IsChildSelected;
    iface->get_selection_count = GetSelectedCount;
    iface->ref_selection = RefSelectedChild;
    iface->clear_selection = ClearSelection;
}

// Supplies no functions: the interface serves to mark the object as a window.
void WindowInit(gpointer, gpointer) {}

// ---- Types

GType BaseType() {
    // Registered once, on first use, because GObject does not accept a second type under the same
    // name. AtkComponent is added here so that the generated subtypes inherit it.
    static GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(TElementObjectClass);
        info.class_init = ClassInit;
        info.instance_size = sizeof(TElementObject);
        const GType made = g_type_register_static(ATK_TYPE_OBJECT, "OlvaAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo component{ComponentInit, nullptr, nullptr};
        g_type_add_interface_static(made, ATK_TYPE_COMPONENT, &component);
        return made;
    }();
    return type;
}

// Makes one subtype per combination of interfaces, since GObject attaches interfaces to types and
// not to single objects. Value plus action is 1 + 4 = 5 and gives "OlvaAccessible5"; with no bits
// the name is "OlvaAccessible0", still distinct from the base type.
GType TypeFor(unsigned AInterfaces) {
    static std::map<unsigned, GType> types;
    // Registered types stay for the life of the process, so a combination seen before must come
    // from the map and not be registered again.
    if (auto found = types.find(AInterfaces); found != types.end()) return found->second;
    GTypeInfo info{};
    info.class_size = sizeof(TElementObjectClass);
    info.instance_size = sizeof(TElementObject);
    const std::string name = "OlvaAccessible" + std::to_string(AInterfaces);
    const GType type = g_type_register_static(BaseType(), name.c_str(), &info, GTypeFlags(0));
    struct TInterface {
        unsigned Bit;
        GType Type;
        GInterfaceInitFunc Init;
    };
    for (const TInterface& i :
         {TInterface{ifValue, ATK_TYPE_VALUE, ValueInit}, TInterface{ifText, ATK_TYPE_TEXT, TextInit},
          TInterface{ifAction, ATK_TYPE_ACTION, ActionInit},
          TInterface{ifSelection, ATK_TYPE_SELECTION, SelectionInit},
          TInterface{ifWindow, ATK_TYPE_WINDOW, WindowInit},
          TInterface{ifEditableText, ATK_TYPE_EDITABLE_TEXT, EditableTextInit}})
        if (AInterfaces & i.Bit) {
            // The interfaces are added straight after registration, before the first object of the
            // type is created.
            const GInterfaceInfo implementation{i.Init, nullptr, nullptr};
            g_type_add_interface_static(type, i.Type, &implementation);
        }
    types[AInterfaces] = type;
    return type;
}

// Asked when the object is made. The type cannot change afterwards, so an interface the element
// gains later does not appear on its existing object.
unsigned InterfacesOf(TAccessibleElement* AElement) {
    unsigned interfaces = 0;
    if (AElement->Value()) interfaces |= ifValue;
    if (a11y::IAccessibleText* text = AElement->Text()) {
        interfaces |= ifText;
        // Editing is offered only on top of a text, since the editing callbacks go through the
        // same text interface.
        if (text->Editable()) interfaces |= ifEditableText;
    }
    if (AElement->Actions()) interfaces |= ifAction;
    if (AElement->Selection()) interfaces |= ifSelection;
    const a11y::TRole role = AElement->Role();
    if (role == a11y::TRole::Frame || role == a11y::TRole::Dialog || role == a11y::TRole::Alert ||
        role == a11y::TRole::Window)
        interfaces |= ifWindow;
    return interfaces;
}

} // namespace

// Returns the element's object, making it on first request. The pointer is borrowed, as the table
// holds the reference; a caller that keeps it must add its own.
AtkObject* ObjectOf(TAccessibleElement* AElement) {
    if (!AElement) return nullptr;
    auto& objects = Objects();
    if (auto found = objects.find(AElement); found != objects.end()) return found->second;
    auto* object = ATK_OBJECT(g_object_new(TypeFor(InterfacesOf(AElement)), nullptr));
    // Set before atk_object_initialize(), so a callback reached from there already finds its
    // element.
    Self(object)->Element = AElement;
    atk_object_initialize(object, nullptr);
    objects[AElement] = object;
    return object;
}

// Looks without creating, for callers that have nothing to do when no object was ever requested.
AtkObject* ExistingObjectOf(TAccessibleElement* AElement) {
    auto& objects = Objects();
    auto found = objects.find(AElement);
    return found == objects.end() ? nullptr : found->second;
}

TAccessibleElement* ElementOf(AtkObject* AObject) {
    return AObject ? Element(AObject) : nullptr;
}

// Must run before the element is destroyed. The object itself may live on through references held
// by readers.
void ForgetElement(TAccessibleElement* AElement) {
    auto& objects = Objects();
    auto found = objects.find(AElement);
    if (found == objects.end()) return;
    AtkObject* object = found->second;
    // The order matters: the entry goes and the link is cleared before the notification, so a
    // listener that queries the object already sees it as defunct. The table's reference is
    // dropped last, because the notification still needs the object.
    objects.erase(found);
    Self(object)->Element = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
}

void ForgetAllElements() {
    // The table is emptied before the objects are released, so code run by a release finds no
    // entry for an object on its way out. The clear() is needed because a moved-from map is not
    // guaranteed to be empty.
    auto objects = std::move(Objects());
    Objects().clear();
    for (auto& [element, object] : objects) {
        // Cleared first, so that objects still held elsewhere answer as defunct. No state change
        // is announced here, unlike in ForgetElement().
        Self(object)->Element = nullptr;
        g_object_unref(object);
    }
}

// Has no default label, which lets the compiler warn when a role is added without a case. Unknown
// and values outside the enumeration end at ATK_ROLE_UNKNOWN.
AtkRole AtkRoleOf(a11y::TRole ARole) {
    using a11y::TRole;
    switch (ARole) {
    case TRole::Application:
        return ATK_ROLE_APPLICATION;
    case TRole::Frame:
        return ATK_ROLE_FRAME;
    case TRole::Dialog:
        return ATK_ROLE_DIALOG;
    case TRole::Alert:
        return ATK_ROLE_ALERT;
    case TRole::Panel:
        return ATK_ROLE_PANEL;
    case TRole::Filler:
        return ATK_ROLE_FILLER;
    case TRole::Label:
        return ATK_ROLE_LABEL;
    case TRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    // Presented as a plain push button, so readers cannot tell the two apart by role.
    case TRole::SplitButton:
        return ATK_ROLE_PUSH_BUTTON;
    case TRole::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case TRole::CheckBox:
        return ATK_ROLE_CHECK_BOX;
    case TRole::RadioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case TRole::Entry:
        return ATK_ROLE_ENTRY;
    case TRole::PasswordText:
        return ATK_ROLE_PASSWORD_TEXT;
    case TRole::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    case TRole::List:
        return ATK_ROLE_LIST_BOX;
    case TRole::ListItem:
        return ATK_ROLE_LIST_ITEM;
    case TRole::Table:
        return ATK_ROLE_TABLE;
    case TRole::TableRow:
        return ATK_ROLE_TABLE_ROW;
    case TRole::Tree:
        return ATK_ROLE_TREE;
    case TRole::TreeItem:
        return ATK_ROLE_TREE_ITEM;
    case TRole::Slider:
        return ATK_ROLE_SLIDER;
    case TRole::SpinButton:
        return ATK_ROLE_SPIN_BUTTON;
    case TRole::PageTabList:
        return ATK_ROLE_PAGE_TAB_LIST;
    case TRole::PageTab:
        return ATK_ROLE_PAGE_TAB;
    case TRole::MenuBar:
        return ATK_ROLE_MENU_BAR;
    case TRole::Menu:
        return ATK_ROLE_MENU;
    case TRole::MenuItem:
        return ATK_ROLE_MENU_ITEM;
    case TRole::CheckMenuItem:
        return ATK_ROLE_CHECK_MENU_ITEM;
    case TRole::ToolBar:
        return ATK_ROLE_TOOL_BAR;
    case TRole::ScrollBar:
        return ATK_ROLE_SCROLL_BAR;
    case TRole::ProgressBar:
        return ATK_ROLE_PROGRESS_BAR;
    case TRole::LevelBar:
        return ATK_ROLE_LEVEL_BAR;
    case TRole::Separator:
        return ATK_ROLE_SEPARATOR;
    case TRole::StatusBar:
        return ATK_ROLE_STATUSBAR;
    case TRole::Text:
        return ATK_ROLE_TEXT;
    case TRole::ToolTip:
        return ATK_ROLE_TOOL_TIP;
    case TRole::Grouping:
        return ATK_ROLE_GROUPING;
    case TRole::Window:
        return ATK_ROLE_WINDOW;
    case TRole::Notification:
        return ATK_ROLE_NOTIFICATION;
    case TRole::Heading:
        return ATK_ROLE_HEADING;
    case TRole::Unknown:
        break;
    }
    return ATK_ROLE_UNKNOWN;
}

// Expects exactly one state bit; a combination matches no case. ATK_STATE_INVALID marks a state
// without a counterpart, which RefStateSet() leaves out of its set.
AtkStateType AtkStateOf(a11y::TStates AState) {
    switch (AState) {
    case a11y::stFocused:
        return ATK_STATE_FOCUSED;
    case a11y::stFocusable:
        return ATK_STATE_FOCUSABLE;
    case a11y::stEnabled:
        return ATK_STATE_ENABLED;
    case a11y::stChecked:
        return ATK_STATE_CHECKED;
    case a11y::stCheckable:
        return ATK_STATE_CHECKABLE;
    case a11y::stSelected:
        return ATK_STATE_SELECTED;
    case a11y::stSelectable:
        return ATK_STATE_SELECTABLE;
    case a11y::stExpanded:
        return ATK_STATE_EXPANDED;
    case a11y::stExpandable:
        return ATK_STATE_EXPANDABLE;
    case a11y::stShowing:
        return ATK_STATE_SHOWING;
    case a11y::stVisible:
        return ATK_STATE_VISIBLE;
    case a11y::stModal:
        return ATK_STATE_MODAL;
    case a11y::stEditable:
        return ATK_STATE_EDITABLE;
    case a11y::stActive:
        return ATK_STATE_ACTIVE;
    case a11y::stPressed:
        return ATK_STATE_PRESSED;
    case a11y::stMultiLine:
        return ATK_STATE_MULTI_LINE;
    case a11y::stSingleLine:
        return ATK_STATE_SINGLE_LINE;
    case a11y::stIndeterminate:
        return ATK_STATE_INDETERMINATE;
    case a11y::stDefault:
        return ATK_STATE_DEFAULT;
    case a11y::stHasPopup:
        return ATK_STATE_HAS_POPUP;
    case a11y::stMultiSelectable:
        return ATK_STATE_MULTISELECTABLE;
    case a11y::stReadOnly:
        return ATK_STATE_READ_ONLY;
    case a11y::stHorizontal:
        return ATK_STATE_HORIZONTAL;
    case a11y::stVertical:
        return ATK_STATE_VERTICAL;
    case a11y::stResizable:
        return ATK_STATE_RESIZABLE;
    default:
        return ATK_STATE_INVALID;
    }
}

} // namespace olva::atk_export
