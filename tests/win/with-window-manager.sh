#!/bin/sh
# Runs a command on this X server with a window manager: starts openbox, waits until it answers as a
# manager, runs the command, and ends openbox by its process id. Exits 77 (skipped) when openbox or
# wmctrl is missing or the manager never comes up. A manager that ends at once (it can, on a server
# that has only just started) is started again, a few times, before the run counts as skipped.
command -v openbox >/dev/null 2>&1 && command -v wmctrl >/dev/null 2>&1 || {
    echo "skipped: openbox or wmctrl is not installed"
    exit 77
}
# Its own defaults, from a settings document it accepts: with none it would show an error window of its
# own, a window of another program that takes the focus when ours close.
config="$(dirname "$0")/openbox-rc.xml"
starts=0
manager=
until [ -n "$manager" ] && wmctrl -m >/dev/null 2>&1; do
    if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
        starts=$((starts + 1))
        if [ $starts -gt 5 ]; then
            echo "skipped: the window manager did not stay up"
            exit 77
        fi
        openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
        manager=$!
        tries=0
    fi
    tries=$((tries + 1))
    if [ $tries -gt 40 ]; then
        kill "$manager" 2>/dev/null
        echo "skipped: the window manager did not come up"
        exit 77
    fi
    sleep 0.25
done
OLVA_EXPECT_WINDOW_MANAGER=1 "$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit $status
