#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command with openbox managing the current display; openbox ends with the command.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
rc=$?
kill "$wm" 2>/dev/null
# openbox can take a TERM during its start-up and never act on it: then it is killed outright,
# or the test would hang here after it passed.
for _ in $(seq 30); do
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
