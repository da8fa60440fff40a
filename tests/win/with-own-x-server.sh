#!/bin/sh
# Runs a command on an X server of its own (Xvfb on the first free display number, which the server picks
# and tells through a pipe, so that two test runs side by side never race for one number as a number
# chosen beforehand would), and ends the server by its process id after it. The server never starts afresh
# as its last client leaves (a client connecting meanwhile would be turned away) and never repeats a held
# key (a tool kept waiting between a key's press and release would type it twice).
# OLVA_X_SCREEN sets the screen's size and depth (1280x1024x24 when unset).
#   with-own-x-server.sh COMMAND [ARGUMENTS...]
command -v Xvfb >/dev/null 2>&1 || {
    echo "skipped: Xvfb is not installed"
    exit 77
}
fifo=$(mktemp -u)
mkfifo "$fifo" || exit 2
Xvfb -displayfd 4 -screen 0 "${OLVA_X_SCREEN:-1280x1024x24}" -nolisten tcp -noreset -ardelay 65535 -arinterval 65535 \
    4>"$fifo" >/dev/null 2>&1 &
server=$!
read -r number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ]; then
    echo "the X server did not start"
    wait "$server" 2>/dev/null
    exit 2
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
exit "$status"
