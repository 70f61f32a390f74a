#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on a virtual display of its own: window tests that run side by side then
# never cover each other's windows, and a screenshot shows only its own test's window.
# ZENDAL_SCREEN (e.g. 1366x768) sets the screen's size; 1280x1024 without it.
set -u
dir=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/num"
# -displayfd lets the server choose a free display itself: no race between parallel starts.
# No GL on it: nothing here draws with GL, and loading the software renderer cost each test
# program more than most of its tests.
Xvfb -displayfd 3 -screen 0 "${ZENDAL_SCREEN:-1280x1024}x24" -nolisten tcp -extension GLX 3>"$dir/num" 2>"$dir/log" &
xpid=$!
if ! read -r -t 20 num <"$dir/num" || [ -z "$num" ]; then
    echo "own-display: the virtual display did not start" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=":$num" GDK_GL=disable "$@"
