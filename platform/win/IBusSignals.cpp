/*
 * Decodes the D-Bus signals of an IBus input context into TIBusSignal values. ReadIBusSignal picks
 * the layout by the signal's name and reads the arguments in order with one iterator, which Basic
 * and EnterObject move past whatever they read. Kind is set once every argument needed has been
 * read, so a malformed signal stays Other even if some of its fields were filled in. The engine's
 * attributes are flattened to one look per code point before they become spans, so the spans
 * handed on are ordered and do not overlap.
 */
#include "platform/win/IBusSignals.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace olva::win {

namespace {

constexpr const char* InputContextInterface = "org.freedesktop.IBus.InputContext";

// How IBus marks a stretch of its text.
constexpr std::uint32_t AttributeUnderline = 1;
constexpr std::uint32_t AttributeForeground = 2;
constexpr std::uint32_t AttributeBackground = 3;
constexpr std::uint32_t UnderlineNone = 0;

// One mark on the text. Start and End count code points, End being the first one no longer marked;
// they come from the daemon unchecked, and SpansOf clamps them.
struct TAttribute {
    std::uint32_t Type = 0;
    std::uint32_t Value = 0;
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
};

// Reads one argument and steps past it, but only when its type matches; otherwise neither `it` nor
// `value` is touched. A string comes back as a pointer into the message, valid as long as the
// message is, so callers copy it.
bool Basic(DBusMessageIter& it, int type, void* value) {
    if (dbus_message_iter_get_arg_type(&it) != type) return false;
    dbus_message_iter_get_basic(&it, value);
    dbus_message_iter_next(&it);
    return true;
}

// Steps into a variant holding one of IBus's serialized objects, a struct whose first two members are its
// type name and a dictionary of attachments; `it` is then at the object's own fields, and `variant` past it.
bool EnterObject(DBusMessageIter& variant, const char* typeName, DBusMessageIter& it) {
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_VARIANT) return false;
    DBusMessageIter inner;
    dbus_message_iter_recurse(&variant, &inner);
    // Moved on before the content is looked at, because ReadAttributes and ReadText's callers go
    // on with whatever follows the variant.
    dbus_message_iter_next(&variant);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_STRUCT) return false;
    dbus_message_iter_recurse(&inner, &it);
    const char* name = nullptr;
    if (!Basic(it, DBUS_TYPE_STRING, &name) || std::strcmp(name, typeName) != 0) return false;
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY) return false; // the attachments
    dbus_message_iter_next(&it);
    return true;
}

bool ReadAttribute(DBusMessageIter& variant, TAttribute& attribute) {
    DBusMessageIter it;
    return EnterObject(variant, "IBusAttribute", it) && Basic(it, DBUS_TYPE_UINT32, &attribute.Type) &&
           Basic(it, DBUS_TYPE_UINT32, &attribute.Value) && Basic(it, DBUS_TYPE_UINT32, &attribute.Start) &&
           Basic(it, DBUS_TYPE_UINT32, &attribute.End);
}

bool ReadAttributes(DBusMessageIter& variant, std::vector<TAttribute>& attributes) {
    DBusMessageIter it;
    if (!EnterObject(variant, "IBusAttrList", it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
        return false;
    DBusMessageIter each;
    dbus_message_iter_recurse(&it, &each);
    // The loop advances through ReadAttribute, whose EnterObject steps `each` past the variant it
    // opens. An element that is not a variant does not advance it, but fails and leaves the loop.
    // One bad attribute rejects the whole list.
    while (dbus_message_iter_get_arg_type(&each) != DBUS_TYPE_INVALID) {
        TAttribute attribute;
        if (!ReadAttribute(each, attribute)) return false;
        attributes.push_back(attribute);
    }
    return true;
}

// An IBusText: its string and its attributes.
bool ReadText(DBusMessageIter& variant, std::string& text, std::vector<TAttribute>& attributes) {
    DBusMessageIter it;
    const char* utf8 = nullptr;
    if (!EnterObject(variant, "IBusText", it) || !Basic(it, DBUS_TYPE_STRING, &utf8)) return false;
    text = utf8;
    return ReadAttributes(it, attributes);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts as
// one.
int CodePoints(const std::string& utf8) {
    return int(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The engine's marks as stretches in code points: highlighted (its colours: the clause it converts)
// shows selected, underlined shows underlined; where it marks nothing, no stretch is given.
std::vector<TCompositionSpan> SpansOf(int length, const std::vector<TAttribute>& attributes) {
    // The order is the priority: std::max below lets Selected win over Underlined, and Underlined
    // over Plain, whatever order the attributes come in.
    enum : int { Plain, Underlined, Selected };
    std::vector<int> looks(std::size_t(length), Plain);
    for (const TAttribute& a : attributes) {
        int look = Plain;
        if (a.Type == AttributeUnderline && a.Value != UnderlineNone) look = Underlined;
        if (a.Type == AttributeForeground || a.Type == AttributeBackground) look = Selected;
        // Clamped while still unsigned, so a huge value cannot turn negative in the cast. A start
        // at or past the end marks nothing.
        const int end = int(std::min<std::uint32_t>(a.End, std::uint32_t(length)));
        for (int i = int(std::min<std::uint32_t>(a.Start, std::uint32_t(length))); i < end; ++i)
            looks[std::size_t(i)] = std::max(looks[std::size_t(i)], look);
    }
    std::vector<TCompositionSpan> spans;
    // Joins equal neighbours. With length 5, an underline on 0 to 5 and a background on 1 to 3,
    // the looks are 1 2 2 1 1, giving [0,1) underlined, [1,3) selected and [3,5) underlined.
    for (int i = 0; i < length;) {
        int end = i;
        while (end < length && looks[std::size_t(end)] == looks[std::size_t(i)])
            ++end;
        if (looks[std::size_t(i)] != Plain)
            spans.push_back({i, end,
                             looks[std::size_t(i)] == Selected ? TCompositionLook::Selected
                                                               : TCompositionLook::Underlined});
        i = end;
    }
    return spans;
}

} // namespace

TIBusSignal ReadIBusSignal(DBusMessage* message) {
    using TKind = TIBusSignal::TKind;
    TIBusSignal signal;
    if (message == nullptr || dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL) return signal;
    const char* interface = dbus_message_get_interface(message);
    const char* member = dbus_message_get_member(message);
    if (interface == nullptr || member == nullptr || std::strcmp(interface, InputContextInterface) != 0)
        return signal;
    const std::string name = member;
    DBusMessageIter it;
    const bool hasArguments = dbus_message_iter_init(message, &it);
    std::vector<TAttribute> attributes;
    if (name == "CommitText") {
        if (hasArguments && ReadText(it, signal.Text, attributes)) signal.Kind = TKind::Commit;
    } else if (name == "ForwardKeyEvent") {
        if (hasArguments && Basic(it, DBUS_TYPE_UINT32, &signal.KeySymbol) &&
            Basic(it, DBUS_TYPE_UINT32, &signal.KeyCode) && Basic(it, DBUS_TYPE_UINT32, &signal.State))
            signal.Kind = TKind::ForwardKey;
    } else if (name == "UpdatePreeditText" || name == "UpdatePreeditTextWithMode") {
        std::string text;
        std::uint32_t caret = 0;
        // D-Bus writes a boolean as a 32-bit dbus_bool_t; a C++ bool would be too small to receive
        // it.
        dbus_bool_t visible = false;
        if (hasArguments && ReadText(it, text, attributes) && Basic(it, DBUS_TYPE_UINT32, &caret) &&
            Basic(it, DBUS_TYPE_BOOLEAN, &visible)) {
            signal.Kind = TKind::Composition;
            signal.Visible = visible != 0;
            const int length = CodePoints(text);
            // The inner bound keeps the cast to int from going negative; the outer one keeps the
            // caret within the text, where `length` itself means after the last code point.
            signal.Composition.Caret = std::min(int(std::min<std::uint32_t>(caret, 1u << 30)), length);
            signal.Composition.Spans = SpansOf(length, attributes);
            signal.Composition.Text = std::move(text);
        }
    } else if (name == "ShowPreeditText") {
        signal.Kind = TKind::ShowComposition;
    } else if (name == "HidePreeditText") {
        signal.Kind = TKind::HideComposition;
    }
    return signal;
}

} // namespace olva::win
