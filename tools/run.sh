#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Zendal and shows it working: a simulator playing a few loudspeakers (satellites,
# subwoofers, Merix satellites), then the program, which starts its own daemon (bin/vscpd) when
# it goes online and finds them.
#   tools/run.sh [BUILD_DIR]      (default: build)
# Without a display the program runs under a virtual display (Xvfb).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
inside=0
if [ "${1:-}" = "--inside-display" ]; then
  inside=1
  shift
fi
build="${1:-$here/build}"

if [ "$inside" = 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    "$here/tools/deps.sh" run
  elif command -v sudo >/dev/null; then
    sudo "$here/tools/deps.sh" run
  else
    echo "run.sh: not root and no sudo: skipping the package check" >&2
  fi
  # The compiler cache of the test command: a second build after a change is quick.
  export CCACHE_DIR="${CCACHE_DIR:-$here/.ccache}"
  # The installation's advanced-mode codes, made on the first run outside the repository, and
  # the advanced level a new options file gets: every advanced tool can then be opened.
  codes_dir="${XDG_CONFIG_HOME:-$HOME/.config}/zendal"
  fresh_codes=0
  [ -s "$codes_dir/vendor-codes" ] || fresh_codes=1
  codes="$("$here/tools/vendor-codes.sh")"
  if [ "$fresh_codes" = 1 ]; then
    # A vendor record and options an earlier run left hold other codes; they are made again.
    for old in "$build/bin/Resources/vdrdt.001" "$build/bin/Zendalapp.opt"; do
      if [ -f "$old" ]; then
        mv -f "$old" "$old.before-codes"
        echo "run.sh: $old kept as $old.before-codes (made again with the new codes)"
      fi
    done
  fi
  # Configured as tools/test.sh configures it, whichever of the two runs first.
  source "$here/tools/configure-gcc.sh"
  configure_gcc_for_run "$build" >/dev/null
  cmake --build "$build" --target zendal vscpd devsim
  echo "Advanced mode: File > Settings, page \"Secure Lock\", tick \"Enable Advanced Edit Mode Functions\","
  echo "type the third line of $codes and answer Yes."
fi

bin="$build/bin"
login="${XDG_CONFIG_HOME:-$HOME/.config}/zendal/vscpd.conf"
# The simulator goes where the program's daemon listens, and speaks into a log beside the program's.
port_args=()
if [ -n "${ZENDAL_VSCPD_PORT:-}" ]; then
  port_args=(-p "$ZENDAL_VSCPD_PORT")
fi
sim_log="$bin/devsimlog.txt"

zendal_pid=
devsim_pid=
inner_pid=
xvfb_pid=
# A hang-up (the terminal closed), Ctrl+C or a terminate signal ends the whole run: the program
# (started in the background, it would ignore Ctrl+C) ends its daemon as it goes, and the
# virtual display goes last (it would take a hang-up for a reset and stay).
end_run() {
  trap - HUP INT TERM
  for pid in "$zendal_pid" "$devsim_pid" "$inner_pid"; do
    if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; fi
  done
  if [ -n "$inner_pid" ]; then wait "$inner_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  trap - EXIT
  kill -s "$1" $$
}
trap 'end_run HUP' HUP
trap 'end_run INT' INT
trap 'end_run TERM' TERM

run_program() {
  cd "$bin"
  echo "Zendal starts offline unless its settings say otherwise: choose Connection > Online to find the devices."
  ./zendal &
  zendal_pid=$!
  # The program makes the daemon's log-in file on first start; the simulator reads it.
  for _ in $(seq 1 100); do
    [ -f "$login" ] && break
    sleep 0.1
  done
  echo "The simulator's output goes to $sim_log"
  ./devsim "${port_args[@]}" "1:VORN-P01,name=Main Left" "2:VORN-P02,name=Centre" "3:VORN-P03,name=Front Fill" \
    "4:VORN-P05,name=Delay Tower" "5:VORN-P04,name=Sub Left" "6:MX-A02,name=Side Fill" \
    "7:LF-W03,name=Sub Right" "8:MX-A03,name=Out Fill" "9:TQ510,name=FOH Proc" \
    "10:TQ530,name=Stage Proc" "11:WM6.2,name=Amp Main" "12:WM5.1,name=Amp Monitor" \
    "13:WM6.1,name=Amp Fill" </dev/null >"$sim_log" 2>&1 &
  devsim_pid=$!
  trap 'kill "$devsim_pid" 2>/dev/null || true' EXIT
  wait "$zendal_pid" || true
}

if [ -n "${DISPLAY:-}" ]; then
  run_program
else
  # Again, already built, under a virtual display of its own that ends with the run.
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  # -displayfd: the server takes a free display itself.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 20 num <"$fifo" || num=
  rm -f "$fifo"
  if [ -z "$num" ]; then
    echo "run.sh: the virtual display did not start" >&2
    exit 1
  fi
  DISPLAY=":$num" "$0" --inside-display "$build" &
  inner_pid=$!
  wait "$inner_pid" || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
fi
