#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A packager's configure: no GoogleTest, no Google Benchmark, no Python, tests off. The program,
# its daemon and simulator must still be there to build, and nothing of theirs may need a test tool.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cmake -S "$source_dir" -B "$work" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the configure failed"; }
targets="$(ninja -C "$work" -t targets all)"
for t in zendal vscpd devsim install; do
  grep -q "^$t: " <<<"$targets" || grep -q "^bin/$t: " <<<"$targets" || fail "no target $t"
done
! grep -q "^zdump: \|^bin/zdump: " <<<"$targets" || fail "the developer's zdump is built without the tests"
! grep -qi "gtest\|benchmark" "$work/build.ninja" || fail "the build refers to a test tool: $(grep -io 'lib[a-z_]*gtest[a-z_.]*\|[a-z_]*benchmark[a-z_.]*' "$work/build.ninja" | sort -u | head -5)"
[ ! -f "$work/CTestTestfile.cmake" ] || fail "tests were set up"
echo ok
