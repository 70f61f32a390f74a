#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/run.sh's and tools/test.sh's configure of the GCC build, one after the other in either
# order on a fresh folder: the second keeps the cache and every setting test.sh relies on.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$work/config"
source "$source_dir/tools/configure-gcc.sh"
codes="$XDG_CONFIG_HOME/zendal/vendor-codes"

for order in "run tests" "tests run"; do
  build="$work/build-${order/ /-then-}"
  done_before=""
  for step in $order; do
    what="${done_before:+$done_before then }$step"
    "configure_gcc_for_$step" "$build" >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log" >&2; fail "$what: the configure failed"; }
    ! grep -q "cache to be deleted" "$work/configure.log" || fail "$what: the cache was dropped"
    cache="$build/CMakeCache.txt"
    for setting in "ZENDAL_VENDOR_CODES_FILE:FILEPATH=$codes" "ZENDAL_ADVANCED_LEVEL:STRING=3" "ZENDAL_WERROR:BOOL=ON"; do
      grep -qxF "$setting" "$cache" ||
        fail "$what: not $setting but $(grep "^${setting%%:*}:" "$cache" || echo nothing)"
    done
    done_before="$what"
  done
  [ -s "$codes" ] || fail "no access codes made"
done
echo ok
