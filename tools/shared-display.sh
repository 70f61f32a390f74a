#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window tests of one test program take turns on one virtual display (ctest starts it before
# the first of them and ends it after the last): a display of its own for each test cost more
# than most of the tests.
#   shared-display.sh --start FILE     starts a display and notes its number and server in FILE
#   shared-display.sh --stop FILE      ends it
#   shared-display.sh FILE COMMAND...  runs the command on it, on a display of its own when
#                                      there is none (a test run by hand, the test listing)
set -u
live() {  # live FILE: the display of FILE, when its server still runs
    local num pid
    read -r num pid 2>/dev/null <"$1" || return 1
    [ -n "${pid:-}" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] || return 1
    echo "$num $pid"
}
case "${1:-}" in
--start)
    file=$2
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    mkfifo "$dir/num"
    # A session of its own, and none of ctest's output pipes: the test ends, the server stays.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -extension GLX 3>"$dir/num" </dev/null >/dev/null 2>"$dir/log" &
    pid=$!
    if ! read -r -t 20 num <"$dir/num" || [ -z "$num" ]; then
        echo "shared-display: the virtual display did not start" >&2
        cat "$dir/log" >&2
        kill "$pid" 2>/dev/null
        exit 1
    fi
    echo "$num $pid" >"$file"
    ;;
--stop)
    file=$2
    if d=$(live "$file"); then
        pid=${d#* }
        # The server outlives the test that started it, so no one waits for it: its CPU seconds
        # are noted here for tools/test.sh to count.
        read -r -a stat <"/proc/$pid/stat"
        awk -v t="$(getconf CLK_TCK)" -v u="${stat[13]}" -v s="${stat[14]}" 'BEGIN { print (u + s) / t }' >>"$file.cpu"
        kill "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$file"
    ;;
*)
    file=$1
    shift
    if d=$(live "$file"); then
        DISPLAY=":${d%% *}" GDK_GL=disable exec "$@"  # as own-display.sh
    fi
    exec "$(dirname "$0")/own-display.sh" "$@"
    ;;
esac
