// The input context's signals as the daemon sends them, built here message by message: what the client
// reads of each (commits, keys handed back, the composition with its caret and marks), and that a message
// of another shape is read as nothing.
#include "platform/win/IBusSignals.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using olva::win::TCompositionLook;
using olva::win::TCompositionSpan;
using olva::win::TIBusSignal;
using TKind = TIBusSignal::TKind;

// One mark as it goes into the message; Start and End count code points, End being one past the
// last.
struct TAttr {
    dbus_uint32_t Type, Value, Start, End;
};

using TMessage = std::unique_ptr<DBusMessage, void (*)(DBusMessage*)>;

// Makes a signal without arguments. The returned pointer owns the message and drops its reference
// through dbus_message_unref.
TMessage Signal(const char* member, const char* interface = "org.freedesktop.IBus.InputContext") {
    return TMessage(dbus_message_new_signal("/org/freedesktop/IBus/InputContext_1", interface, member),
                    dbus_message_unref);
}

// One of IBus's serialized objects in a variant: its type name, no attachments, then what `fields` adds.
void AppendObject(DBusMessageIter& to, const char* signature, const char* typeName,
                  const std::function<void(DBusMessageIter&)>& fields) {
    // libdbus needs each open container closed through the iterator that opened it, innermost
    // first; a parent must not be appended to while its child is open.
    DBusMessageIter variant, object, attachments;
    // A variant must be given the signature of its content, and what is appended afterwards has to
    // match it exactly. The struct inside takes a null signature.
    dbus_message_iter_open_container(&to, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_STRUCT, nullptr, &object);
    dbus_message_iter_append_basic(&object, DBUS_TYPE_STRING, &typeName);
    // Opened and closed at once: the empty dictionary still has to be there, as the signature
    // names it.
    dbus_message_iter_open_container(&object, DBUS_TYPE_ARRAY, "{sv}", &attachments);
    dbus_message_iter_close_container(&object, &attachments);
    // Runs while the struct is open, so whatever it appends becomes the trailing members of the
    // object.
    fields(object);
    dbus_message_iter_close_container(&variant, &object);
    dbus_message_iter_close_container(&to, &variant);
}

// Nests three levels of objects: the text holds an attribute list, whose array holds one object
// for each mark.
void AppendText(DBusMessageIter& to, const char* text, const std::vector<TAttr>& attributes) {
    AppendObject(to, "(sa{sv}sv)", "IBusText", [&](DBusMessageIter& object) {
        dbus_message_iter_append_basic(&object, DBUS_TYPE_STRING, &text);
        AppendObject(object, "(sa{sv}av)", "IBusAttrList", [&](DBusMessageIter& list) {
            DBusMessageIter each;
            // Written even when there are no marks, as in Commit, because the signature calls for
            // the array.
            dbus_message_iter_open_container(&list, DBUS_TYPE_ARRAY, "v", &each);
            for (const TAttr& a : attributes)
                AppendObject(each, "(sa{sv}uuuu)", "IBusAttribute", [&](DBusMessageIter& attribute) {
                    // The order must follow the four numbers of the signature: type, value, start,
                    // end.
                    for (const dbus_uint32_t* value : {&a.Type, &a.Value, &a.Start, &a.End})
                        dbus_message_iter_append_basic(&attribute, DBUS_TYPE_UINT32, value);
                });
            dbus_message_iter_close_container(&list, &each);
        });
    });
}

TMessage Commit(const char* text) {
    TMessage m = Signal("CommitText");
    DBusMessageIter it;
    dbus_message_iter_init_append(m.get(), &it);
    AppendText(it, text, {});
    return m;
}

// Appends the text, then the caret, then the visible flag, the order in which the signal carries
// them.
TMessage Preedit(const char* text, const std::vector<TAttr>& attributes, dbus_uint32_t caret, bool visible) {
    TMessage m = Signal("UpdatePreeditText");
    DBusMessageIter it;
    dbus_message_iter_init_append(m.get(), &it);
    AppendText(it, text, attributes);
    // D-Bus reads a boolean through a pointer to dbus_bool_t, which is wider than bool, so the
    // flag is copied first.
    const dbus_bool_t shown = visible;
    dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &caret);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &shown);
    return m;
}

TEST(IBusSignalsTest, CommitsAndKeysHandedBack) {
    // The message is released at the end of this statement, so the result must not point into it
    // when its text is compared below.
    const TIBusSignal commit = olva::win::ReadIBusSignal(Commit("\xED\x95\x9C\xEA\xB8\x80").get());
    EXPECT_EQ(commit.Kind, TKind::Commit);
    EXPECT_EQ(commit.Text, "\xED\x95\x9C\xEA\xB8\x80");

    TMessage forward = Signal("ForwardKeyEvent");
    // Symbol, key code and state are expected back unchanged; turning them into a virtual key is
    // not part of reading the signal.
    const dbus_uint32_t symbol = 0x61, code = 30, state = 1u << 2;
    dbus_message_append_args(forward.get(), DBUS_TYPE_UINT32, &symbol, DBUS_TYPE_UINT32, &code,
                             DBUS_TYPE_UINT32, &state, DBUS_TYPE_INVALID);
    const TIBusSignal key = olva::win::ReadIBusSignal(forward.get());
    EXPECT_EQ(key.Kind, TKind::ForwardKey);
    EXPECT_EQ(key.KeySymbol, 0x61u);
    EXPECT_EQ(key.KeyCode, 30u);
    EXPECT_EQ(key.State, 1u << 2);
}

// The engine's marks in code points: underline (value 1: single) and its colours (types 2 and 3) for the
// clause it converts, which wins where both mark a character; unmarked text has no stretch.
TEST(IBusSignalsTest, TheCompositionWithItsCaretAndMarks) {
    struct Case {
        const char* Text;
        std::vector<TAttr> Attributes;
        dbus_uint32_t Caret;
        bool Visible;
        // Differs from Caret where the engine's caret lies past the end of the text.
        int WantCaret;
        std::vector<TCompositionSpan> Want;
    };
    // Four characters in twelve bytes, so an offset counted in bytes would fail the rows that use
    // it.
    const char* nihongo = "\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93\xE3\x81\x94"; // にほんご
    // In the third row the underline covers 0 to 4 and the colours 2 to 4; the colours win, which
    // cuts the underline to 0 to 2. In the last row "ab" has two characters, so caret 7 becomes 2
    // and the mark from 1 to 9 ends at 2.
    const Case cases[] = {
        {nihongo, {}, 4, true, 4, {}},
        {nihongo, {{1, 1, 0, 4}}, 2, true, 2, {{0, 4, TCompositionLook::Underlined}}},
        {nihongo,
         {{1, 1, 0, 4}, {3, 0xC8C8F0, 2, 4}, {2, 0, 2, 4}},
         4,
         true,
         4,
         {{0, 2, TCompositionLook::Underlined}, {2, 4, TCompositionLook::Selected}}},
        // An underline of none marks nothing; marks and caret past the end stop at it.
        {"ab", {{1, 0, 0, 2}, {3, 1, 1, 9}}, 7, false, 2, {{1, 2, TCompositionLook::Selected}}},
    };
    for (const Case& c : cases) {
        const TIBusSignal s =
            olva::win::ReadIBusSignal(Preedit(c.Text, c.Attributes, c.Caret, c.Visible).get());
        EXPECT_EQ(s.Kind, TKind::Composition) << c.Text;
        // A hidden composition is still read in full; the flag is reported beside the text and
        // marks.
        EXPECT_EQ(s.Visible, c.Visible);
        EXPECT_EQ(s.Composition.Text, c.Text);
        EXPECT_EQ(s.Composition.Caret, c.WantCaret) << c.Text;
        EXPECT_EQ(s.Composition.Spans, c.Want) << c.Text;
    }
    // Showing and hiding are recognised by the member name, with no arguments in the message.
    EXPECT_EQ(olva::win::ReadIBusSignal(Signal("ShowPreeditText").get()).Kind, TKind::ShowComposition);
    EXPECT_EQ(olva::win::ReadIBusSignal(Signal("HidePreeditText").get()).Kind, TKind::HideComposition);
}

// Every message here departs from a readable signal in one respect, and reading it must give Other
// without failing.
TEST(IBusSignalsTest, MessagesOfAnotherShapeAreNothing) {
    // A bare string where the text object in its variant belongs.
    TMessage plainText = Signal("CommitText");
    const char* text = "a";
    dbus_message_append_args(plainText.get(), DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    // The symbol alone, without the key code and state.
    TMessage shortKey = Signal("ForwardKeyEvent");
    const dbus_uint32_t symbol = 0x61;
    dbus_message_append_args(shortKey.get(), DBUS_TYPE_UINT32, &symbol, DBUS_TYPE_INVALID);
    // A well-formed commit, so the interface name is the sole reason to pass it over.
    TMessage otherInterface = Commit("a");
    dbus_message_set_interface(otherInterface.get(), "org.example.Other");
    // Interface and member are the right ones, but this is a method call and not a signal.
    TMessage call(dbus_message_new_method_call("org.freedesktop.IBus", "/org/freedesktop/IBus/InputContext_1",
                                               "org.freedesktop.IBus.InputContext", "CommitText"),
                  dbus_message_unref);
    TMessage noArguments = Signal("CommitText");
    for (DBusMessage* m :
         {plainText.get(), shortKey.get(), otherInterface.get(), call.get(), noArguments.get()})
        EXPECT_EQ(olva::win::ReadIBusSignal(m).Kind, TKind::Other) << dbus_message_get_member(m);
}

} // namespace
