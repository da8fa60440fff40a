#!/bin/sh
# Runs a command on this X server with a window manager: starts it, waits until it answers as a manager,
# runs the command, and ends the manager by its process id. The manager is openbox, or the one
# OLVA_WINDOW_MANAGER names: "openbox" or "xfwm4" (which runs in a D-Bus session of its own, as it does on
# a desktop, ended with it). Exits 77 (skipped) when the manager, wmctrl, xdotool, import or (for xfwm4)
# dbus-launch is missing or the manager never comes up. A manager that ends at once (it can, on a server
# that has only just started) is started again, a few times, before the run counts as skipped.
name=${OLVA_WINDOW_MANAGER:-openbox}
case $name in
openbox | xfwm4) ;;
*)
    echo "unknown window manager: $name"
    exit 2
    ;;
esac
# The tests drive the manager and the pointer with wmctrl and xdotool, and read the screen with import.
for tool in "$name" wmctrl xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "skipped: $tool is not installed"
        exit 77
    }
done
bus=
if [ "$name" = xfwm4 ]; then
    command -v dbus-launch >/dev/null 2>&1 || {
        echo "skipped: dbus-launch is not installed"
        exit 77
    }
    eval "$(dbus-launch --sh-syntax)"
    bus=$DBUS_SESSION_BUS_PID
fi
# Openbox takes its defaults from a settings document it accepts: with none it would show an error window
# of its own, a window of another program that takes the focus when ours close.
config="$(dirname "$0")/openbox-rc.xml"
start_manager() {
    if [ "$name" = xfwm4 ]; then
        # Without its compositor: the tests read the screen as the server has it.
        xfwm4 --compositor=off >/dev/null 2>&1 &
    else
        openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
    fi
    manager=$!
}
finish() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    exit "$1"
}
starts=0
manager=
until [ -n "$manager" ] && wmctrl -m >/dev/null 2>&1; do
    if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
        starts=$((starts + 1))
        if [ $starts -gt 5 ]; then
            echo "skipped: the window manager did not stay up"
            manager=
            finish 77
        fi
        start_manager
        tries=0
    fi
    tries=$((tries + 1))
    if [ $tries -gt 40 ]; then
        echo "skipped: the window manager did not come up"
        finish 77
    fi
    sleep 0.25
done
OLVA_EXPECT_WINDOW_MANAGER=1 "$@"
finish $?
