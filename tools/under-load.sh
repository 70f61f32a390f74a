#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as on a busy machine: confined to a few processors, with a busy loop on every
# one of them but one, so that its waits meet what a loaded CI machine gives them.
#   tools/under-load.sh [-c CPULIST] [-b LOOPS] COMMAND...
#   -c CPULIST  the processors (taskset's list form, e.g. 0-2 or 3,5,7); default: all of them
#   -b LOOPS    how many busy loops (default: one fewer than the processors); they share the
#               processors with the command at its own priority
# The loops end with the command; its exit status is the command's.
set -euo pipefail
cpus=""
loops=""
while getopts "c:b:" opt; do
  case $opt in
    c) cpus=$OPTARG ;;
    b) loops=$OPTARG ;;
    *) echo "usage: under-load.sh [-c CPULIST] [-b LOOPS] COMMAND..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
(($#)) || { echo "usage: under-load.sh [-c CPULIST] [-b LOOPS] COMMAND..." >&2; exit 2; }
[ -n "$cpus" ] || cpus="0-$(($(nproc --all) - 1))"
# The list spelled out, one processor a word.
list=$(python3 -c '
import sys
out = []
for part in sys.argv[1].split(","):
    a, _, b = part.partition("-")
    out += range(int(a), int(b or a) + 1)
print(" ".join(map(str, out)))' "$cpus")
read -r -a each <<<"$list"
[ -n "$loops" ] || loops=$((${#each[@]} - 1))
pids=()
stop() {
  ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
  wait "${pids[@]}" 2>/dev/null || true
}
trap stop EXIT
for ((i = 0; i < loops; i++)); do
  taskset -c "${each[i % ${#each[@]}]}" sh -c 'while :; do :; done' &
  pids+=($!)
done
status=0
taskset -c "$cpus" "$@" || status=$?
exit "$status"
