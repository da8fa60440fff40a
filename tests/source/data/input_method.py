#!/usr/bin/python3
# A user who types Chinese through the desktop's input method, run in a D-Bus session and on an X server of
# its own: it starts the input method's daemon (IBus) with a small table engine of its own, as a desktop
# session starts the user's input method, then the program named on its command line, and types as such a
# user does. Usage:
#   input_method.py save-as PROGRAM DOCUMENT   Save As by key tips (Alt, F, S, A), Ctrl+A in the File name
#       field, 日 and 明 composed (each from its letters, committed by Space) and Alt+S typed while the
#       program is stopped, Return for the format's question: prints the sound files in the document's
#       folder once the window names the new file.
#   input_method.py stalled-daemon PROGRAM DOCUMENT   Save As with the daemon stopped (SIGSTOP): "xyz" and
#       Return reach the program as keys and save xyz.wav; the daemon let go on, Save As again with 日
#       composed ("a", Space) saves 日.wav.
#   input_method.py hangul-save-as PROGRAM DOCUMENT   The same under the Korean engine (ibus-hangul) with its
#       settings as installed: Save As, Ctrl+A in the File name field, Shift+Space to Hangul, g k s r m f
#       (한글), one Return that commits the name and answers the dialog, Return for the format's question;
#       then, still in Hangul, Ctrl+A in the main window, once the screen shows the whole sound selected.
#   input_method.py anthy-candidates PROGRAM DOCUMENT   The Japanese engine (ibus-anthy) as installed, with the
#       desktop's candidate window (IBus's panel): Save As, にほんご typed into the File name field and
#       converted, its candidates asked for; the candidate window must open right below the field's caret
#       (found on the screen by its blink), within a few pixels of it horizontally, and the field must show
#       the composition at the caret before anything is committed; Escape, Escape.
# Our own engine takes every letter into its composition, as a Chinese engine does, so letters reach the program
# as keys only while it stops taking text (its key tips); Ctrl and Alt keys pass through it. Every wait
# follows the program's windows and files and has no deadline of its own (the test gives up on a program that
# stops working); it fails at once when the program ends.
import ctypes
import os
import signal
import subprocess
import sys
import threading
import time

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402

PR_SET_PDEATHSIG = 1
QUESTION = "^Wave File Setup$"
ENGINE = "olva-test-table"
IDLE_LIMIT_S = 60
SCREEN_SIZE = (1024, 768)
# Cangjie's codes for the two characters: 日 is "a", 明 is "ab".
TABLE = {"a": "\u65e5", "ab": "\u660e"}

program = None
daemon = None
outcome = 1


def end_with_parent(sig):
    """This process gets `sig` when the one that started it ends (a test that gave up kills it)."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, sig)


def say(*words):
    print(*words, flush=True)


class TableEngine(IBus.Engine):
    """Letters compose a code shown as it grows; Space commits the code's character; other keys pass."""

    __gtype_name__ = "OlvaTestTableEngine"
    last = None  # the engine the daemon made last: the program's

    def __init__(self):
        super().__init__()
        self.code = ""
        TableEngine.last = self
        # Armed while the daemon is let go on after a stall: the key the program asked about last comes
        # now, and the program's reset once it reads the late answer.
        self.late_key_seen = False
        self.revived = threading.Event()
        self.armed = False

    def show_code(self):
        self.update_preedit_text(IBus.Text.new_from_string(self.code), len(self.code), bool(self.code))

    def do_process_key_event(self, keyval, keycode, state):
        if self.armed:
            self.late_key_seen = True
        if state & IBus.ModifierType.RELEASE_MASK:
            return False
        if state & (IBus.ModifierType.CONTROL_MASK | IBus.ModifierType.MOD1_MASK):
            return False
        if IBus.KEY_a <= keyval <= IBus.KEY_z:
            self.code += chr(keyval)
            self.show_code()
            return True
        if keyval == IBus.KEY_space and self.code:
            text = TABLE.get(self.code, self.code)
            self.code = ""
            self.show_code()
            say("committed:", text)
            self.commit_text(IBus.Text.new_from_string(text))
            return True
        return False

    def do_focus_out(self):
        self.code = ""
        self.show_code()

    def do_reset(self):
        self.code = ""
        self.show_code()
        if self.armed and self.late_key_seen:
            self.revived.set()


def fail(what):
    say("FAILED:", what)
    raise SystemExit(1)


class ProgramWatch:
    """Follows the program while the script waits for it: fails once it has ended, or has not worked for a
    minute. Working is using at least a twentieth of a processor over a second: a program that waits still
    runs its timers now and then (the script's own work, pictures of the screen, keeps other processes
    busy)."""

    SPAN_S = 1.0
    WORKING_SHARE = 0.05

    def __init__(self, what):
        self.what = what
        self.span_ticks, self.span_start = processor_time(), time.monotonic()
        self.worked_at = self.span_start

    def check(self):
        if program.poll() is not None:
            fail("the program ended (%s) waiting for %s" % (program.returncode, self.what))
        now = time.monotonic()
        if now - self.span_start >= self.SPAN_S:
            ticks = processor_time()
            used_s = max(ticks - self.span_ticks, 0) / os.sysconf("SC_CLK_TCK")
            if used_s >= self.WORKING_SHARE * (now - self.span_start):
                self.worked_at = now
            self.span_ticks, self.span_start = ticks, now
        if now - self.worked_at > IDLE_LIMIT_S:
            fail("the program stood idle waiting for %s" % self.what)


def await_window(pattern, what):
    """The id of the program's window whose title matches `pattern`, once it shows."""
    watch = ProgramWatch(what)
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        watch.check()
        GLib.usleep(50000)


def await_focus(window, what):
    """Once `window` has the keyboard: keys typed before it does go to the window before it."""
    watch = ProgramWatch(what)
    while True:
        focused = subprocess.run(["xdotool", "getwindowfocus"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True).stdout.strip()
        if focused and int(focused) == int(window):
            return
        watch.check()
        GLib.usleep(50000)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], check=True)


def screen():
    return subprocess.run(["import", "-window", "root", "png:-"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL).stdout


def processor_time():
    """The clock ticks the program has run on a processor, 0 once it is gone."""
    try:
        with open("/proc/%d/stat" % program.pid) as file:
            fields = file.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError, ValueError):
        return 0


def await_still_screen(what):
    """Once two pictures of the screen a fifth of a second apart are alike."""
    watch = ProgramWatch(what)
    before = screen()
    while True:
        GLib.usleep(200000)
        now = screen()
        if now == before:
            return
        before = now
        watch.check()


def keys_seen(*names):
    """Each key once the screen shows that the one before took effect: a key-tip letter typed before the
    program stops taking text (a slow program still on the Alt before it) would go to the input method."""
    for name in names:
        before = screen()
        keys(name)
        watch = ProgramWatch(name + " to show")
        while screen() == before:
            watch.check()
            GLib.usleep(50000)


def key_tips_to_save_as():
    """Alt, F, S, A on a screen come to rest, once Save As has the keys. Each key tip is typed once the screen
    shows the one before took effect: on a screen still drawing (the document's first picture, a slow
    program) a change that was not the key's would send the next one too early."""
    await_still_screen("the main window to come to rest")
    keys_seen("alt", "f", "s")
    keys("a")
    await_focus(await_window("^Save As$", "Save As"), "Save As to take the keys")


def save_as(program_path, document):
    global program
    folder = os.path.dirname(document)
    program = subprocess.Popen([program_path, document])
    await_window(os.path.basename(document), "the document to show")
    key_tips_to_save_as()
    keys("ctrl+a")
    # The name and Alt+S typed while the program cannot run (a busy machine): it finds them all at once
    # when it runs again, the keys the input method took among those it did not.
    os.kill(program.pid, signal.SIGSTOP)
    try:
        keys("a", "space", "a", "b", "space")
        keys("alt+s")
    finally:
        os.kill(program.pid, signal.SIGCONT)
    # The format's question for a WAV file, then the window names the file it saved.
    await_window(QUESTION, "the format's question")
    keys("Return")
    wanted = "\u65e5\u660e.wav"
    await_window(wanted, "the window to name the saved file")
    say("sounds:", ", ".join(sorted(n for n in os.listdir(folder) if n.endswith(".wav"))))


def screen_rows():
    """The screen as rows of raw RGB bytes."""
    width, height = SCREEN_SIZE
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL).stdout
    if len(raw) != width * height * 3:
        return []
    return [raw[row * width * 3:(row + 1) * width * 3] for row in range(height)]


def changed_box(before, after, outside):
    """The smallest box (left, top, right, bottom) holding every pixel that differs between two screens,
    leaving out the box `outside`; None when none differs."""
    box = None
    for y, (a, b) in enumerate(zip(before, after)):
        if a == b:
            continue
        for x in range(len(a) // 3):
            if a[x * 3:x * 3 + 3] == b[x * 3:x * 3 + 3]:
                continue
            if outside[0] <= x < outside[2] and outside[1] <= y < outside[3]:
                continue
            if box is None:
                box = (x, y, x + 1, y + 1)
            else:
                box = (min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1))
    return box


def window_box(window):
    """Where a window is on the screen: (left, top, right, bottom)."""
    info = subprocess.run(["xwininfo", "-id", str(window)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout
    fields = {}
    for line in info.splitlines():
        if ":" in line:
            name, value = line.split(":", 1)
            fields[name.strip()] = value.strip()
    left, top = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    return (left, top, left + int(fields["Width"]), top + int(fields["Height"]))


def panel_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "ibus-ui-gtk3"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return set(found.stdout.split())


def anthy_candidates(program_path, document):
    global program
    program = subprocess.Popen([program_path, document])
    await_window(os.path.basename(document), "the document to show")
    key_tips_to_save_as()
    shown_before = panel_windows()
    field_before = screen_rows()
    # The engine starts in Latin; its own Ctrl+J turns it to hiragana. Typed in hiragana, converted by
    # Space, the candidates asked for by a second Space.
    keys("ctrl+j")
    keys("n", "i", "h", "o", "n", "g", "o", "space", "space")
    watch = ProgramWatch("the candidate window")
    while not panel_windows() - shown_before:
        watch.check()
        GLib.usleep(50000)
    window = sorted(panel_windows() - shown_before)[0]
    # The panel shows the candidates where the caret was last said to be, and moves them once the program
    # has drawn the new composition and says where its caret went: both are read again until they meet,
    # for as long as the program works at it. The caret is what changes on the screen by itself as it blinks.
    watch = ProgramWatch("the candidate window to show right below the caret")
    while True:
        candidates = window_box(window)
        before = screen_rows()
        caret = None
        while caret is None:
            GLib.usleep(100000)
            after = screen_rows()
            caret = changed_box(before, after, candidates) if before and after else None
            before = after
            watch.check()
        if caret[3] - 2 <= candidates[1] <= caret[3] + 12 and abs(candidates[0] - caret[0]) <= 12:
            break
        watch.what = "the candidate window %s to show right below the caret %s" % (candidates, caret)
        say("not yet:", watch.what)
    say("caret:", caret, "candidates:", candidates)
    # Nothing is committed while the candidates show: what changed in the caret's rows since Save As
    # opened, the caret's own blink left out, is the composition drawn in the field at the caret.
    rows = slice(caret[1], max(caret[3] - 2, caret[1] + 1))
    drawn = (changed_box(field_before[rows], after[rows], (caret[0] - 1, 0, caret[2] + 1, caret[3]))
             if field_before else None)
    if drawn is None or drawn[2] - drawn[0] < 10 or not (drawn[0] - 2 <= caret[0] <= drawn[2] + 2):
        fail("the field shows no composition at the caret %s (changed in its rows: %s)" % (caret, drawn))
    say("composition drawn:", drawn)
    keys("Escape", "Escape")


def save_as_by_key_tips(name_keys, wanted):
    """Save As by its key tips, the name typed over the proposed one, Return, Return for the format's
    question, until the window names the file saved."""
    key_tips_to_save_as()
    keys("ctrl+a")
    keys(*name_keys)
    keys("Return")
    await_window(QUESTION, "the format's question")
    keys("Return")
    await_window(wanted, "the window to name the saved file")


def stalled_daemon(program_path, document):
    global program
    folder = os.path.dirname(document)
    program = subprocess.Popen([program_path, document])
    await_window(os.path.basename(document), "the document to show")
    # The daemon stops answering: the keys go on to the program as keys.
    os.kill(daemon.pid, signal.SIGSTOP)
    engine = TableEngine.last
    try:
        save_as_by_key_tips(["x", "y", "z"], "xyz\\.wav")
    finally:
        if engine is not None:
            engine.late_key_seen = False
            engine.revived.clear()
            engine.armed = True
        os.kill(daemon.pid, signal.SIGCONT)
    # The program takes the engine up again once it reads the answer the daemon owed it (and resets the
    # engine, which drops what it made of that key); keys typed before that go on as plain keys.
    if engine is not None:
        watch = ProgramWatch("the program to take the input method up again")
        while not engine.revived.wait(0.05):
            watch.check()
        engine.armed = False
    # Answering again, it is used again, and what it made of the key it answered late is gone: 日 is
    # composed from "a" alone.
    save_as_by_key_tips(["a", "space"], "\u65e5\\.wav")
    say("sounds:", ", ".join(sorted(n for n in os.listdir(folder) if n.endswith(".wav"))))


def hangul_save_as(program_path, document):
    global program
    folder = os.path.dirname(document)
    program = subprocess.Popen([program_path, document])
    main_window = await_window(os.path.basename(document), "the document to show")
    key_tips_to_save_as()
    keys("ctrl+a")
    # The engine's own key to Hangul; the letters compose 한 and 글; the one Return commits 글 and, handed
    # back by the engine, answers the dialog.
    keys("shift+space")
    keys("g", "k", "s", "r", "m", "f")
    keys("Return")
    await_window(QUESTION, "the format's question")
    keys("Return")
    await_window("\ud55c\uae00.wav", "the window to name the saved file")
    say("sounds:", ", ".join(sorted(n for n in os.listdir(folder) if n.endswith(".wav"))))
    # Ctrl+A, which the engine hands back in Hangul mode, selects the whole sound: the waveform shows it,
    # on a screen that had come to rest after the save.
    await_focus(main_window, "the main window to take the keys")
    await_still_screen("the main window to come to rest")
    keys_seen("ctrl+a")
    say("selected")


def start_input_method(own_settings, panel):
    """The daemon of the session's input method. With `own_settings` the engines take their settings as
    installed (the daemon's configuration service); else none is run. With `panel` the desktop's candidate
    window shows the engines' candidates."""
    global daemon
    options = ["--single", "--panel=disable", "--emoji-extension=disable", "--cache=none", "--replace"]
    if not own_settings:
        options.append("--config=disable")
    # Engines written in Python run on the system's Python, which has their bindings.
    environment = dict(os.environ, PATH="/usr/bin:/bin:" + os.environ.get("PATH", ""))
    daemon = subprocess.Popen(["ibus-daemon"] + options, env=environment,
                              preexec_fn=lambda: end_with_parent(signal.SIGTERM))
    # The daemon says where it listens in a file of the user's, by display; the library reads it from there.
    address_file = IBus.get_socket_path()
    while not ("IBUS_DAEMON_PID=%d" % daemon.pid) in read(address_file):
        if daemon.poll() is not None:
            fail("the input method's daemon ended (%s)" % daemon.returncode)
        GLib.usleep(20000)
    bus = IBus.Bus.new()
    if not bus.is_connected():
        fail("no connection to the input method's daemon at %s" % IBus.get_address())
    if own_settings:
        # A daemon of a single session runs no settings service of its own; an engine that finds none
        # does not start.
        settings = subprocess.Popen(["/usr/libexec/ibus-dconf", "--ibus"],
                                    preexec_fn=lambda: end_with_parent(signal.SIGTERM))
        while not bus.name_has_owner("org.freedesktop.IBus.Config"):
            if settings.poll() is not None:
                fail("the input method's settings service ended (%s)" % settings.returncode)
            GLib.usleep(20000)
    if panel:
        shown = subprocess.Popen(["/usr/libexec/ibus-ui-gtk3"], preexec_fn=lambda: end_with_parent(signal.SIGTERM))
        # The panel starts by making the first engine of its list the session's: the test's engine is made
        # the session's after that, not cancelled by it.
        while not bus.name_has_owner("org.freedesktop.IBus.Panel") or bus.get_global_engine() is None:
            if shown.poll() is not None:
                fail("the input method's panel ended (%s)" % shown.returncode)
            GLib.usleep(20000)
    return bus


def read(path):
    try:
        with open(path) as file:
            return file.read()
    except OSError:
        return ""


# What each use runs: the engine the session uses, whether it is this script's own, and the user's steps.
USES = {
    "save-as": (ENGINE, True, False, save_as),
    "stalled-daemon": (ENGINE, True, False, stalled_daemon),
    "hangul-save-as": ("hangul", False, False, hangul_save_as),
    "anthy-candidates": ("anthy", False, True, anthy_candidates),
}


def main():
    global outcome
    end_with_parent(signal.SIGTERM)
    engine, own_engine, panel, steps = USES[sys.argv[1]]
    IBus.init()
    bus = start_input_method(own_settings=not own_engine, panel=panel)
    if own_engine:
        factory = IBus.Factory.new(bus.get_connection())
        factory.add_engine(ENGINE, GObject.type_from_name("OlvaTestTableEngine"))
        component = IBus.Component.new("org.olva.TestTable", "Test table", "1.0", "GPL", "OLVA tests", "", "",
                                       "")
        component.add_engine(IBus.EngineDesc.new(ENGINE, "Test table", "Chinese by table", "zh", "GPL",
                                                 "OLVA tests", "", "us"))
        if not bus.register_component(component):
            fail("the engine could not be registered")
    loop = GLib.MainLoop()

    def drive():
        global outcome
        try:
            # The engine answers the daemon from the main loop while this thread waits for it.
            if not IBus.Bus.new().set_global_engine(engine):
                fail("the engine could not be made the session's")
            say("engine:", engine)
            steps(sys.argv[2], sys.argv[3])
            outcome = 0
            say("PASS")
        except SystemExit:
            pass
        except Exception as error:  # noqa: BLE001 - a failure's words for the test
            say("FAILED:", repr(error))
        finally:
            if program is not None and program.poll() is None:
                program.terminate()
                program.wait()
            GLib.idle_add(loop.quit)

    threading.Thread(target=drive, daemon=True).start()
    loop.run()
    if daemon is not None and daemon.poll() is None:
        daemon.terminate()
        daemon.wait()
    return outcome


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in USES:
        say("usage: input_method.py save-as|stalled-daemon|hangul-save-as|anthy-candidates PROGRAM DOCUMENT")
        sys.exit(2)
    sys.exit(main())
