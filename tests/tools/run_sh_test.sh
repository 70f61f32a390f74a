#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/run.sh against stand-ins of the program and the simulator: the simulator follows
# ZENDAL_VSCPD_PORT and its output lands in a log beside the program's.
set -euo pipefail
run_sh="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bin" "$work/config"
bin="$work/build/bin"
# The program makes the log-in file, then waits (bounded) until the simulator has started.
cat > "$bin/zendal" <<'STUB'
#!/bin/sh
mkdir -p "$XDG_CONFIG_HOME/zendal"
: > "$XDG_CONFIG_HOME/zendal/vscpd.conf"
for _ in $(seq 1 200); do
  [ -s ./devsim.args ] && exit 0
  sleep 0.05
done
exit 1
STUB
cat > "$bin/devsim" <<'STUB'
#!/bin/sh
echo "simulator speaking on stdout"
echo "simulator speaking on stderr" >&2
echo "$@" > ./devsim.args.tmp && mv ./devsim.args.tmp ./devsim.args
STUB
chmod +x "$bin/zendal" "$bin/devsim"

fail() { echo "FAIL: $*" >&2; exit 1; }

DISPLAY=:0 XDG_CONFIG_HOME="$work/config" ZENDAL_VSCPD_PORT=47123 \
  "$run_sh" --inside-display "$work/build" >/dev/null
args="$(cat "$bin/devsim.args")"
case " $args " in
  *" -p 47123 "*) ;;
  *) fail "the simulator was not given the daemon's port: $args" ;;
esac
log="$bin/devsimlog.txt"
[ -f "$log" ] || fail "no simulator log beside the program"
grep -q "simulator speaking on stdout" "$log" || fail "the simulator's output is not in its log"
grep -q "simulator speaking on stderr" "$log" || fail "the simulator's errors are not in its log"

# Without the variable the simulator takes its own default port.
rm -f "$bin/devsim.args"
DISPLAY=:0 XDG_CONFIG_HOME="$work/config" env -u ZENDAL_VSCPD_PORT \
  "$run_sh" --inside-display "$work/build" >/dev/null
case " $(cat "$bin/devsim.args") " in
  *" -p "*) fail "a port given without ZENDAL_VSCPD_PORT" ;;
esac
echo "ok"
