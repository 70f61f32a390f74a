#!/usr/bin/env bash
# Runs one command with openbox managing the current display; openbox ends with the command.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
