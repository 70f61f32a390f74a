#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: once with GCC, once built by clang with the address
# and undefined-behaviour sanitizers (headless tests); every target is built by clang alone too.
# Window tests run under a virtual display.
# A compiler warning or a skipped test fails the run.
# Ends with the wall time and CPU seconds (user + system, children included) of each pass, and
# the failure messages of any failed test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
rm -f build/tests.xml build-clang/tests.xml build-san/tests.xml   # an earlier run's failures are not this one's
jobs=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
launcher=()
# CI builds a fresh clone once: an empty cache would only cost its look-ups.
[ -z "${CI:-}" ] && command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Line tables are all a failure's report needs; full debug information doubles what the linker moves.
lean=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

budget=()
report() {
  ((${#budget[@]})) || return 0
  echo
  echo "pass                    wall s    CPU s"
  printf '%s\n' "${budget[@]}"
  # Last, where a log read from its end shows them: why each failed test failed.
  python3 tools/failures.py build/tests.xml build-clang/tests.xml build-san/tests.xml || true
}
trap report EXIT
# pass NAME COMMAND...: runs the command and records its figures.
pass() {
  local name=$1 t
  shift
  t=$(mktemp)
  rm -f build*/tests/*/*.display.cpu
  local TIMEFORMAT='%R %U %S'
  { time "$@" 2>&3; } 3>&2 2>"$t"
  local wall user sys
  read -r wall user sys <"$t"
  rm -f "$t"
  # The shared displays' servers (tools/shared-display.sh) are no one's children: their own note.
  local displays
  displays=$( (cat build*/tests/*/*.display.cpu 2>/dev/null || true) | awk '{ s += $1 } END { print s + 0 }')
  budget+=("$(awk -v n="$name" -v w="$wall" -v u="$user" -v s="$sys" -v d="$displays" 'BEGIN { printf "%-20s %9.0f %8.0f", n, w, u + s + d }')")
}

# A test that hangs fails after 15 minutes (the slowest take about 2 on two cores) instead of
# holding the run until CI's own limit.
# Tests that mostly wait (window tests, runs with the daemon and the simulator) take one job
# slot, the others two (see zendal_tests): twice as many slots as cores keeps the cores busy
# while the waiting tests wait.
# Built as tools/run.sh builds it, with this user's advanced-mode codes and level: the rig then
# opens the advanced tools with a typed code.
codes="$(bash tools/vendor-codes.sh)"
cmake -S . -B build -G Ninja "${launcher[@]}" "${lean[@]}" -DCMAKE_CXX_COMPILER=g++ -DZENDAL_WERROR=ON -DBUILD_TESTING=ON \
  -DZENDAL_VENDOR_CODES_FILE="$codes" -DZENDAL_ADVANCED_LEVEL=3 >/dev/null
pass build cmake --build build -j"$jobs"
pass tests ctest --test-dir build --output-on-failure --timeout 900 -j$((2 * jobs)) --output-junit "$PWD/build/tests.xml"
python3 tools/no_skips.py build/tests.xml

# Every target, the windowed ones too, built by clang as well: its warnings are not GCC's. Built
# only (the tests ran above) and unoptimised, as only the compiler's checks are wanted; the
# headless tests are left to the sanitizer pass, which builds them with clang too.
cmake -S . -B build-clang -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCMAKE_CXX_COMPILER=clang++ -DZENDAL_WERROR=ON -DZENDAL_HEADLESS_TESTS=OFF -DBUILD_TESTING=ON >/dev/null
pass "clang build" cmake --build build-clang -j"$jobs"
# Built without access codes, the clang build is the one a packager installs: its install tests
# (the GCC build's refuses to install) lay it out in a read-only prefix and start it as a user.
pass "install tests" ctest --test-dir build-clang --output-on-failure --timeout 900 -j"$jobs" -L install \
  --output-junit "$PWD/build-clang/tests.xml"
python3 tools/no_skips.py build-clang/tests.xml

cmake -S . -B build-san -G Ninja "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ -DZENDAL_WERROR=ON \
  -DZENDAL_SANITIZE=ON -DZENDAL_GUI=OFF -DZENDAL_BENCH=OFF >/dev/null
pass "sanitizer build" cmake --build build-san -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
# Under the sanitizers every test runs several times slower: the timed waits of the daemon and
# discovery tests need the cores they would have alone, so no extra slots here.
pass "sanitizer tests" ctest --test-dir build-san --output-on-failure --timeout 900 -j"$jobs" -L headless \
  --output-junit "$PWD/build-san/tests.xml"
python3 tools/no_skips.py build-san/tests.xml
