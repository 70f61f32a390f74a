#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: once with GCC, once built by clang with the address
# and undefined-behaviour sanitizers (headless tests); every target is built by clang alone too.
# Window tests run under a virtual display.
# A compiler warning or a skipped test fails the run. A failed pass does not stop it: every pass
# runs (a test pass needs its build), and the run fails at its end.
# Ends with the wall time and CPU seconds (user + system, children included) and the result of
# each pass, and the failure messages of any failed test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
rm -f build/tests.xml build-clang/tests.xml build-san/tests.xml   # an earlier run's failures are not this one's
jobs=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
# The GCC build's configure, shared with tools/run.sh, and the compiler cache of every build.
source tools/configure-gcc.sh

budget=()
declare -A result
failed=()
report() {
  ((${#budget[@]})) || return 0
  echo
  echo "pass                    wall s    CPU s  result"
  printf '%s\n' "${budget[@]}"
  if ((${#failed[@]})); then
    local list
    printf -v list '%s, ' "${failed[@]}"
    echo "failed: ${list%, }"
  fi
  # Last, where a log read from its end shows them: why each failed test failed.
  python3 tools/failures.py build/tests.xml build-clang/tests.xml build-san/tests.xml || true
}
trap report EXIT
# pass NAME COMMAND...: runs the command and records its figures and its result.
pass() {
  local name=$1 t outcome=ok
  shift
  t=$(mktemp)
  rm -f build*/tests/*/*.display.cpu
  local TIMEFORMAT='%R %U %S'
  { time "$@" 2>&3; } 3>&2 2>"$t" || outcome=FAILED
  local wall user sys
  read -r wall user sys <"$t"
  rm -f "$t"
  # The shared displays' servers (tools/shared-display.sh) are no one's children: their own note.
  local displays
  displays=$( (cat build*/tests/*/*.display.cpu 2>/dev/null || true) | awk '{ s += $1 } END { print s + 0 }')
  budget+=("$(awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" -v d="$displays" -v r="$outcome" \
    'BEGIN { printf "%-20s %9.0f %8.0f  %s", n, w, u + s + d, r }')")
  result[$name]=$outcome
  [ "$outcome" = ok ] || failed+=("$name")
}
# after BUILD NAME COMMAND...: the pass when the pass BUILD went well; listed as not run otherwise.
after() {
  local build=$1
  shift
  if [ "${result[$build]:-}" = ok ]; then
    pass "$@"
  else
    budget+=("$(printf '%-20s %9s %8s  %s' "$1" - - "not run ($build failed)")")
    failed+=("$1")
  fi
}
# run_tests XML CTEST_ARGS...: the tests, then the check that none was skipped (also after a failure).
run_tests() {
  local xml=$1 status=0
  shift
  ctest "$@" --output-on-failure --timeout 900 --output-junit "$PWD/$xml" || status=1
  python3 tools/no_skips.py "$xml" || status=1
  return "$status"
}

# Built as tools/run.sh builds it, with this user's advanced-mode codes and level: the rig then
# opens the advanced tools with a typed code.
gcc_build() { configure_gcc_for_tests build >/dev/null && cmake --build build -j"$jobs"; }
pass build gcc_build
# A test that hangs fails after 15 minutes (the slowest take about 2 on two cores) instead of
# holding the run until CI's own limit.
# Tests that mostly wait (window tests, runs with the daemon and the simulator) take one job
# slot, the others two (see zendal_tests): twice as many slots as cores keeps the cores busy
# while the waiting tests wait.
after build tests run_tests build/tests.xml --test-dir build -j$((2 * jobs))

# Every target, the windowed ones too, built by clang as well: its warnings are not GCC's. Built
# only (the tests ran above) and unoptimised, as only the compiler's checks are wanted; the
# headless tests are left to the sanitizer pass, which builds them with clang too.
clang_build() {
  cmake -S . -B build-clang -G Ninja "${compiler_launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DCMAKE_CXX_COMPILER=clang++ -DZENDAL_WERROR=ON -DZENDAL_HEADLESS_TESTS=OFF -DBUILD_TESTING=ON >/dev/null &&
    cmake --build build-clang -j"$jobs"
}
pass "clang build" clang_build
# Built without access codes, the clang build is the one a packager installs: its install tests
# (the GCC build's refuses to install) lay it out in a read-only prefix and start it as a user.
after "clang build" "install tests" run_tests build-clang/tests.xml --test-dir build-clang -j"$jobs" -L install

san_build() {
  cmake -S . -B build-san -G Ninja "${compiler_launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ -DZENDAL_WERROR=ON \
    -DZENDAL_SANITIZE=ON -DZENDAL_GUI=OFF -DZENDAL_BENCH=OFF >/dev/null &&
    cmake --build build-san -j"$jobs"
}
pass "sanitizer build" san_build
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
# Under the sanitizers every test runs several times slower: the timed waits of the daemon and
# discovery tests need the cores they would have alone, so no extra slots here.
after "sanitizer build" "sanitizer tests" run_tests build-san/tests.xml --test-dir build-san -j"$jobs" -L headless

((${#failed[@]} == 0)) || exit 1
