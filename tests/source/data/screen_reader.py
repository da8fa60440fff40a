#!/usr/bin/python3
# A screen reader's client, run in a D-Bus session of its own: it turns accessibility on as a screen reader
# does, starts the program named on its command line, and reads it through AT-SPI as Orca would. Usage:
#   screen_reader.py tour PROGRAM DOCUMENT   the application and its windows, the ribbon's tabs, groups and
#       their commands' keys, the application menu's items and the heading of its documents, the
#       waveform's text and what is announced as the selection and the transport change, an effect
#       dialog's sliders with their values, the focus moving to Save As's "File name" field with its label
#       and its list of files, the question asked before unsaved changes go with its text and buttons, and
#       its No pressed through its action
#   screen_reader.py keys PROGRAM DOCUMENT   a reader's keystroke listener, registered as a reader registers
#       it (for every key, synchronous, able to keep a key): the keys typed into Save As's "File name"
#       reach it, each character typed or rubbed out is told as that one character inserted or deleted at
#       the caret, and the reader's own key (KP_Enter, its "Where Am I") kept by it on the question asked
#       before unsaved changes go never answers that question; the window and the focus are told at the
#       start; the field's editable text inserts as the
#       keys do, undone by Ctrl+Z
#   screen_reader.py stalled PROGRAM DOCUMENT   the same listener while the registry stalls (stopped): the
#       keys typed into "File name" reach it in their order, those after the first without the first's wait
#       for the registry, and the reader hears keys again once the registry answers
#   screen_reader.py late PROGRAM DOCUMENT   the program started before accessibility is switched on is
#       found once it is, and ends in order when it is told to
# Every wait follows the events and the tree; it has no deadline of its own (the test gives up on a program
# that stops working), but fails at once when the program ends. Each check prints a line, and so does each
# wait as it begins ("waiting for: ...") and the program's start with its process id ("program started:"):
# the test follows the program's work and these steps, not the client's, whose polling never stops.
import ctypes
import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PR_SET_PDEATHSIG = 1
focused = []
announced = []
program = None


def end_with_parent(sig):
    """This process gets `sig` when the one that started it ends (a test that gave up kills its client)."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, sig)


def say(*words):
    print(*words, flush=True)


def describe(obj, depth=0, limit=4):
    """The tree below obj as a client reads it, for a failure's words."""
    try:
        line = "  " * depth + "[%s] %r" % (obj.get_role_name(), obj.get_name())
    except GLib.Error as error:
        return ["  " * depth + "(gone: %s)" % error.message]
    lines = [line]
    if depth < limit:
        for child in children(obj):
            if child is not None:
                lines += describe(child, depth + 1, limit)
    return lines


def fail(what):
    say("FAILED:", what)
    say("\n".join(describe(Atspi.get_desktop(0), 0, 3)))
    if program is not None and program.poll() is None:
        program.kill()
    sys.exit(1)


def pump_until(condition, what):
    """Serves the client's events until `condition` gives something, looked at after each event and at
    least every 50 ms of the program's work."""
    say("waiting for:", what)
    context = GLib.MainContext.default()
    while True:
        found = condition()
        if found:
            return found
        if program is not None and program.poll() is not None:
            fail("the program ended (%s) while waiting for %s" % (program.returncode, what))
        context.iteration(True)


def children(obj):
    # A child that went between the count and the asking (the splash window) is not there.
    try:
        found = [obj.get_child_at_index(i) for i in range(obj.get_child_count())]
        return [child for child in found if child is not None]
    except GLib.Error:
        return []


def find(obj, role, name=None, depth=12):
    if obj is None or depth < 0:
        return None
    try:
        if obj.get_role() == role and (name is None or obj.get_name() == name):
            return obj
    except GLib.Error:
        return None
    for child in children(obj):
        hit = find(child, role, name, depth - 1)
        if hit:
            return hit
    return None


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_name() == "OLVA Audio Editor":
            return app
    return None


def window(role, starts=""):
    app = application()
    for child in children(app) if app else []:
        try:  # a window that went meanwhile (the splash) answers no more
            if child.get_role() == role and child.get_name().startswith(starts):
                return child
        except GLib.Error:
            continue
    return None


def press(obj):
    action = obj.get_action_iface()
    if action is None or not action.do_action(0):
        fail("no press on " + obj.get_name())


def keys(*names):
    """Types the keys while the client serves its events: a program that asks a reader's listener about each
    key waits for the client's answer."""
    typing = subprocess.Popen(["xdotool", "key", "--delay", "100", *names])
    while typing.poll() is None:
        GLib.MainContext.default().iteration(True)
    if typing.returncode != 0:
        fail("xdotool failed on " + " ".join(names))


def on_focus(event):
    if event.detail1:
        focused.append(event.source)


def on_showing(event):
    """What the program announces: its notification shown with the news as its name."""
    try:
        if event.detail1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
            announced.append(event.source.get_name())
    except GLib.Error:
        pass


def heard(words):
    """The first announcement since the last one taken that holds `words`; those before it are dropped."""
    for index, text in enumerate(announced):
        if words in text:
            del announced[:index + 1]
            return text
    return None


def text_of(obj):
    text = obj.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else ""


def keys_of(obj):
    action = obj.get_action_iface()
    return action.get_key_binding(0) if action and action.get_n_actions() else ""


def names_of(objs):
    return ", ".join(o.get_name() for o in objs)


def role_of(obj):
    """The role, or None for an object whose window went (the focus had been in a closed dialog)."""
    try:
        return obj.get_role()
    except GLib.Error:
        return None


def name_of(obj):
    """The name, or None for an object whose window went (as role_of)."""
    try:
        return obj.get_name()
    except GLib.Error:
        return None


def showing(obj):
    try:
        return obj.get_state_set().contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def switch_on():
    """Switches accessibility on as a screen reader does on its start, and listens."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)
    Atspi.init()
    listeners = [Atspi.EventListener.new(on_focus), Atspi.EventListener.new(on_showing)]
    listeners[0].register("object:state-changed:focused")
    listeners[1].register("object:state-changed:showing")
    GLib.timeout_add(50, lambda: True)
    return listeners


def run_program(program_path, *arguments):
    global program
    program = subprocess.Popen([program_path, *arguments],
                               preexec_fn=lambda: end_with_parent(signal.SIGKILL))
    say("program started:", program.pid)


def start(program_path, *arguments):
    listeners = switch_on()
    run_program(program_path, *arguments)
    return listeners


def await_end():
    say("waiting for: the program to end")
    while program.poll() is None:
        GLib.MainContext.default().iteration(True)
    say("program ended:", program.returncode)


def tour(program_path, document):
    listeners = start(program_path, document)
    frame = pump_until(lambda: window(Atspi.Role.FRAME, document + " - "), "the main window's frame")
    say("frame:", frame.get_name())
    tabs = pump_until(lambda: find(frame, Atspi.Role.PAGE_TAB_LIST, "Ribbon Tabs"), "the ribbon's tabs")
    names = [t.get_name() for t in children(tabs)]
    selected = [t.get_name() for t in children(tabs) if t.get_state_set().contains(Atspi.StateType.SELECTED)]
    say("tabs:", ", ".join(names))
    say("selected tab:", ", ".join(selected))
    clipboard = find(tabs, Atspi.Role.GROUPING, "Clipboard")
    if clipboard is None:
        fail("no Clipboard group")
    say("group:", clipboard.get_name(), "|", names_of(children(clipboard)))
    paste = find(clipboard, Atspi.Role.PUSH_BUTTON, "Paste")
    say("keys of Paste:", keys_of(paste) if paste else "(none)")

    # The application menu through its button's action: menu items with their shortcuts.
    menu_button = find(frame, Atspi.Role.PUSH_BUTTON, "Application Menu")
    press(menu_button)
    menu = pump_until(lambda: next((m for m in children(menu_button)
                                    if m.get_role() == Atspi.Role.MENU and showing(m)), None),
                      "the application menu")
    # The menu's items reach the client after the menu itself shows: awaited, as a reader hears of them.
    opener = pump_until(lambda: find(menu, Atspi.Role.MENU_ITEM, "Open File..."), "Open File... in the menu")
    say("menu:", menu.get_name(), "|", opener.get_role_name(), keys_of(opener))
    # The documents' pane is titled by a heading, not a button.
    heading = pump_until(lambda: find(menu, Atspi.Role.HEADING), "the heading of the documents' pane")
    say("heading:", heading.get_name())
    keys("Escape")
    pump_until(lambda: not any(m.get_role() == Atspi.Role.MENU and showing(m) for m in children(menu_button)),
               "the application menu to close")

    # The waveform says where things are; a selection made with the keys is announced.
    wave = pump_until(lambda: find(frame, Atspi.Role.TEXT, "Waveform"), "the waveform")
    say("waveform:", text_of(wave))
    keys("ctrl+a")
    say("announced:", pump_until(lambda: heard("Selection "), "the selection's announcement"))
    # The transport's Play pressed through its action: playing, then stopped at the selection's end.
    transport = find(frame, Atspi.Role.TOOL_BAR, "Transport")
    play = find(transport, Atspi.Role.PUSH_BUTTON, "Play") if transport else None
    if play is None:
        fail("no Play in the transport")
    press(play)
    say("announced:", pump_until(lambda: heard("Playing"), "the transport playing"))
    say("announced:", pump_until(lambda: heard("Stopped"), "the transport stopping"))

    # An effect dialog by its key tips: its sliders named by their captions, with their values.
    keys("alt", "t", "d")
    dialog = pump_until(lambda: window(Atspi.Role.DIALOG, "Dynamic Range Compressor"), "the effect dialog")
    sliders = pump_until(lambda: [c for c in children(dialog) if c.get_role() == Atspi.Role.SLIDER], "sliders")
    for slider in sliders:
        value = slider.get_value_iface()
        say("slider: %s %g in %g..%g" % (slider.get_name(), value.get_current_value(),
                                          value.get_minimum_value(), value.get_maximum_value()))
    keys("Escape")
    pump_until(lambda: window(Atspi.Role.DIALOG, "Dynamic Range Compressor") is None, "the effect dialog to close")

    # Save As by its key tips: the focus goes to the field of the name, named by its label.
    keys("alt", "l", "a")
    field = pump_until(lambda: next((f for f in focused if role_of(f) == Atspi.Role.ENTRY
                                     and name_of(f) == "File name"), None), "the focus in Save As")
    labels = [t.get_name() for r in field.get_relation_set()
              if r.get_relation_type() == Atspi.RelationType.LABELLED_BY
              for t in (r.get_target(i) for i in range(r.get_n_targets()))]
    say("focused:", field.get_role_name(), field.get_name(), "labelled by:", ", ".join(labels))
    save_as = pump_until(lambda: window(Atspi.Role.DIALOG, "Save As"), "Save As")
    say("dialog:", save_as.get_name())
    files = pump_until(lambda: find(save_as, Atspi.Role.LIST_BOX), "the file list of Save As")
    say("file list:", files.get_name())
    keys("Escape")
    pump_until(lambda: window(Atspi.Role.DIALOG, "Save As") is None, "Save As to close")

    # A change, then the window closed: the question is an alert with its text and buttons.
    keys("ctrl+a", "Delete")
    keys("alt+F4")
    alert = pump_until(lambda: window(Atspi.Role.ALERT), "the question before the changes go")

    def push_buttons(obj):
        found = []
        for child in children(obj):
            if child.get_role() == Atspi.Role.PUSH_BUTTON:
                found.append(child)
            found += push_buttons(child)
        return found

    # Its buttons, as they reach the client after the window, up to the last of them.
    buttons = pump_until(lambda: (lambda found: found if any(b.get_name() == "Cancel" for b in found) else None)(
        push_buttons(alert)), "the question's buttons")
    # Its text is the label inside it, which a reader says with the box: once, not again as its description.
    texts = [c.get_name() for c in children(alert) if c.get_role() == Atspi.Role.LABEL]
    say("alert:", alert.get_name(), "|", " ".join(texts))
    say("alert's text said:", sum(t.count("Do you want to save") for t in texts + [alert.get_description()]),
        "time(s)")
    say("buttons:", names_of(buttons))
    no = next((b for b in buttons if b.get_name() == "No"), None)
    if no is None:
        fail("no No button")
    press(no)
    await_end()
    say("PASS")


def reader_keys(program_path, document):
    """A reader's keystroke listener, as a reader registers it, on a program typed into."""
    pressed = []
    changes = []

    def on_key(event):
        if event.type == Atspi.EventType.KEY_PRESSED_EVENT:
            pressed.append(event.event_string)
        # The reader's own command: kept, pressed and let go.
        return event.event_string == "KP_Enter"

    def on_text(event):
        kind = "insert" if event.type.endswith("insert") else "delete"
        changes.append("%s %d %r" % (kind, event.detail1, event.any_data))

    listeners = switch_on()
    key_listener = Atspi.DeviceListener.new(on_key)
    kinds = (1 << Atspi.EventType.KEY_PRESSED_EVENT) | (1 << Atspi.EventType.KEY_RELEASED_EVENT)
    sync = Atspi.KeyListenerSyncType.SYNCHRONOUS | Atspi.KeyListenerSyncType.CANCONSUME
    for mask in range(256):
        Atspi.register_keystroke_listener(key_listener, None, mask, kinds, sync)
    text_listener = Atspi.EventListener.new(on_text)
    text_listener.register("object:text-changed")
    activated = []
    activate_listener = Atspi.EventListener.new(lambda event: activated.append(event.source))
    activate_listener.register("window:activate")
    run_program(program_path, document)
    # At the start the reader is told the window and the control the keys are in.
    started = pump_until(lambda: next((w for w in activated if (name_of(w) or "").startswith(document + " - ")),
                                      None), "the main window's activation to be told")
    first = pump_until(lambda: next((f for f in focused if name_of(f)), None), "the first focus to be told")
    say("at start: window told:", name_of(started) == name_of(window(Atspi.Role.FRAME, document + " - ")),
        "| focus told:", bool(name_of(first)))

    keys("alt", "l", "a")
    field = pump_until(lambda: next((f for f in focused if role_of(f) == Atspi.Role.ENTRY
                                     and name_of(f) == "File name"), None), "the focus in Save As")
    keys("End")
    pump_until(lambda: "End" in pressed, "the reader to hear End")
    length = field.get_text_iface().get_character_count()
    del changes[:]
    keys("x", "y", "BackSpace")
    pump_until(lambda: all(k in pressed for k in ("x", "y", "BackSpace")), "the reader to hear the keys typed")
    pump_until(lambda: len(changes) >= 3, "the field to tell three changes")
    say("heard keys:", ", ".join(k for k in pressed if k in ("x", "y", "BackSpace")))
    say("changes at the end:", ", ".join(c.replace(" %d " % length, " END ").replace(" %d " % (length + 1),
                                                                                       " END+1 ")
                                         for c in changes))
    # Dictation's road: the field's editable text inserts as typing would, undone as typing is.
    editable = field.get_editable_text_iface()
    if editable is None:
        fail("the field offers no editable text")
    del changes[:]
    editable.insert_text(length, "z", 1)
    pump_until(lambda: changes, "the inserted text to be told")
    keys("ctrl+z")
    pump_until(lambda: len(changes) >= 2, "the undone insertion to be told")
    say("edited at the end:", ", ".join(c.replace(" %d " % length, " END ") for c in changes))
    keys("Escape")
    pump_until(lambda: window(Atspi.Role.DIALOG, "Save As") is None, "Save As to close")

    # The question before the changes go: the reader's own key is its, not the question's.
    keys("ctrl+a", "Delete")
    keys("alt+F4")
    alert = pump_until(lambda: window(Atspi.Role.ALERT), "the question before the changes go")
    first = pump_until(lambda: next((f for f in reversed(focused) if role_of(f) == Atspi.Role.PUSH_BUTTON),
                                    None), "a button of the question focused")
    first_name = name_of(first)
    del focused[:]
    keys("KP_Enter", "Tab")
    # The Tab came after the kept key: once the program has moved the focus, it has had both.
    moved = pump_until(lambda: next((f for f in focused if role_of(f) == Atspi.Role.PUSH_BUTTON
                                     and name_of(f) != first_name), None), "the focus to move on in the question")
    say("kept key heard:", "KP_Enter" in pressed)
    say("question still asked:", window(Atspi.Role.ALERT) is not None, "| focus moved to", name_of(moved))
    no = find(alert, Atspi.Role.PUSH_BUTTON, "No")
    if no is None:
        fail("no No button")
    press(no)
    await_end()
    say("PASS")


def stalled(program_path, document):
    """A reader's keystroke listener while the registry stalls (stopped, it answers nothing): the keys typed
    reach the field in their order, only the first waits for the registry, and once it answers again the
    reader hears the keys again."""
    pressed = []

    def on_key(event):
        if event.type == Atspi.EventType.KEY_PRESSED_EVENT:
            pressed.append(event.event_string)
        return False

    switch_on()
    key_listener = Atspi.DeviceListener.new(on_key)
    kinds = (1 << Atspi.EventType.KEY_PRESSED_EVENT) | (1 << Atspi.EventType.KEY_RELEASED_EVENT)
    sync = Atspi.KeyListenerSyncType.SYNCHRONOUS | Atspi.KeyListenerSyncType.CANCONSUME
    for mask in range(256):
        Atspi.register_keystroke_listener(key_listener, None, mask, kinds, sync)
    run_program(program_path, document)
    pump_until(lambda: window(Atspi.Role.FRAME, document + " - "), "the main window's frame")
    pump_until(lambda: next((f for f in focused if name_of(f)), None), "the first focus to be told")
    keys("alt", "l", "a")
    field = pump_until(lambda: next((f for f in focused if role_of(f) == Atspi.Role.ENTRY
                                     and name_of(f) == "File name"), None), "the focus in Save As")
    keys("End")
    pump_until(lambda: "End" in pressed, "the reader to hear End")
    text = field.get_text_iface()

    def typed():
        # The program answers once the bridge's wait for the registry is over; a call that gave up first
        # is asked again.
        try:
            return text.get_text(0, -1)
        except GLib.Error:
            return ""

    before = typed()
    address = subprocess.check_output(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                       "/org/a11y/bus", "org.a11y.Bus.GetAddress"]).decode().strip()
    registry = int(subprocess.check_output(
        ["dbus-send", "--bus=" + address, "--print-reply=literal", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
         "string:org.a11y.atspi.Registry"]).decode().split()[-1])
    os.kill(registry, signal.SIGSTOP)
    try:
        # The first key waits for the registry as long as the bridge does; those after it wait no more.
        started = time.monotonic()
        subprocess.run(["xdotool", "key", "a"], check=True)
        pump_until(lambda: typed() == before + "a", "the first key typed in the stalled registry")
        first = time.monotonic() - started
        started = time.monotonic()
        subprocess.run(["xdotool", "type", "--delay", "30", "bcd"], check=True)
        pump_until(lambda: len(typed()) >= len(before) + 4, "the next keys typed in the stalled registry")
        later = time.monotonic() - started
    finally:
        os.kill(registry, signal.SIGCONT)
    say("typed in the stall:", repr(typed()[len(before):]))
    say("the later keys waited less than the first:", later < first, "(%.2f s, %.2f s)" % (later, first))
    # The registry answers again: the reader hears the keys again.
    del pressed[:]
    heard_again = False
    for _ in range(50):
        keys("Right")
        if "Right" in pressed:
            heard_again = True
            break
    say("heard again once the registry answers:", heard_again)
    keys("Escape")
    pump_until(lambda: window(Atspi.Role.DIALOG, "Save As") is None, "Save As to close")
    program.terminate()
    await_end()
    say("PASS")


def late(program_path, document):
    """A reader that starts after the program: the program's window shows first, then accessibility is
    switched on and the program is found on the bus."""
    run_program(program_path, document)
    say("waiting for: the program's window before accessibility is switched on")
    # Asked again until the window is there (a search can also meet a window that goes meanwhile, the
    # splash), and not blocked inside the search: a program that ends first is seen.
    while subprocess.run(["xdotool", "search", "--name", document], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).returncode != 0:
        if program.poll() is not None:
            fail("the program ended (%s) before its window showed" % program.returncode)
        GLib.usleep(50000)
    switch_on()
    frame = pump_until(lambda: window(Atspi.Role.FRAME, document + " - "), "the main window's frame")
    say("found later:", frame.get_role_name(), frame.get_name())
    program.terminate()
    await_end()
    say("PASS")


end_with_parent(signal.SIGTERM)
{"tour": tour, "keys": reader_keys, "stalled": stalled, "late": late}[sys.argv[1]](*sys.argv[2:])
