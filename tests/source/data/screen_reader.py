#!/usr/bin/python3
# A screen reader's client, run in a D-Bus session of its own: it turns accessibility on as a screen reader
# does, starts the program named on its command line, and reads it through AT-SPI as Orca would. Usage:
#   screen_reader.py tour PROGRAM DOCUMENT   the application and its windows, the ribbon's tabs, the focus
#       moving to Save As's "File name" field with its label, the question asked before unsaved changes
#       go with its text and buttons, and its No pressed through its action
# Every wait follows the events and the tree; it has no deadline of its own (the test gives up on a program
# that stops working), but fails at once when the program ends. Each check prints a line.
import ctypes
import signal
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PR_SET_PDEATHSIG = 1
focused = []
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
    context = GLib.MainContext.default()
    while True:
        found = condition()
        if found:
            return found
        if program is not None and program.poll() is not None:
            fail("the program ended (%s) while waiting for %s" % (program.returncode, what))
        context.iteration(True)


def children(obj):
    try:
        return [obj.get_child_at_index(i) for i in range(obj.get_child_count())]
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
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def on_focus(event):
    if event.detail1:
        focused.append(event.source)


def start(program_path, *arguments):
    """Switches accessibility on as a screen reader does on its start, then starts the program."""
    global program
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)
    Atspi.init()
    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    GLib.timeout_add(50, lambda: True)
    program = subprocess.Popen([program_path, *arguments],
                               preexec_fn=lambda: end_with_parent(signal.SIGKILL))
    return listener


def await_end():
    while program.poll() is None:
        GLib.MainContext.default().iteration(True)
    say("program ended:", program.returncode)


def tour(program_path, document):
    listener = start(program_path, document)
    frame = pump_until(lambda: window(Atspi.Role.FRAME, document + " - "), "the main window's frame")
    say("frame:", frame.get_name())
    tabs = pump_until(lambda: find(frame, Atspi.Role.PAGE_TAB_LIST, "Ribbon Tabs"), "the ribbon's tabs")
    names = [t.get_name() for t in children(tabs)]
    selected = [t.get_name() for t in children(tabs) if t.get_state_set().contains(Atspi.StateType.SELECTED)]
    say("tabs:", ", ".join(names))
    say("selected tab:", ", ".join(selected))

    # Save As by its key tips: the focus goes to the field of the name, named by its label.
    keys("alt", "l", "a")
    field = pump_until(lambda: next((f for f in focused if f.get_role() == Atspi.Role.ENTRY
                                     and f.get_name() == "File name"), None), "the focus in Save As")
    labels = [t.get_name() for r in field.get_relation_set()
              if r.get_relation_type() == Atspi.RelationType.LABELLED_BY
              for t in (r.get_target(i) for i in range(r.get_n_targets()))]
    say("focused:", field.get_role_name(), field.get_name(), "labelled by:", ", ".join(labels))
    say("dialog:", pump_until(lambda: window(Atspi.Role.DIALOG, "Save As"), "Save As").get_name())
    keys("Escape")
    pump_until(lambda: window(Atspi.Role.DIALOG, "Save As") is None, "Save As to close")

    # A change, then the window closed: the question is an alert with its text and buttons.
    keys("ctrl+a", "Delete")
    keys("alt+F4")
    alert = pump_until(lambda: window(Atspi.Role.ALERT), "the question before the changes go")
    buttons = []

    def collect(obj):
        for child in children(obj):
            if child.get_role() == Atspi.Role.PUSH_BUTTON:
                buttons.append(child)
            collect(child)

    collect(alert)
    say("alert:", alert.get_name(), "|", alert.get_description())
    say("buttons:", ", ".join(b.get_name() for b in buttons))
    no = next((b for b in buttons if b.get_name() == "No"), None)
    if no is None:
        fail("no No button")
    press(no)
    await_end()
    listener.deregister("object:state-changed:focused")
    say("PASS")


end_with_parent(signal.SIGTERM)
{"tour": tour}[sys.argv[1]](*sys.argv[2:])
