#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/test.sh against stand-ins of CMake and CTest, a build or a test pass failing: the passes
# after it still run (a test pass only after its build), the closing table gives each pass's
# result, and the run fails.
set -euo pipefail
tools="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
repo="$work/repo"
mkdir -p "$repo/tools" "$work/bin"
cp "$tools/test.sh" "$tools/configure-gcc.sh" "$tools/vendor-codes.sh" "$tools/no_skips.py" "$tools/failures.py" \
  "$repo/tools/"
printf '#!/bin/sh\nexit 0\n' >"$repo/tools/deps.sh"
# FAIL names what fails: "build:DIR" a build, "tests:DIR" the tests of a build folder.
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
[ "$1" = --build ] || exit 0
echo "built $2" >>"$STEPS"
case " $FAIL " in *" build:$2 "*) exit 1 ;; esac
exit 0
STUB
cat >"$work/bin/ctest" <<'STUB'
#!/bin/sh
dir= junit=
while [ $# -gt 0 ]; do
  case "$1" in
    --test-dir) dir=$2; shift ;;
    --output-junit) junit=$2; shift ;;
  esac
  shift
done
echo "tested $dir" >>"$STEPS"
mkdir -p "$(dirname "$junit")"
echo '<testsuite><testcase name="one" status="run"/></testsuite>' >"$junit"
case " $FAIL " in *" tests:$dir "*) exit 1 ;; esac
exit 0
STUB
chmod +x "$work/bin/cmake" "$work/bin/ctest"

passes=("build" "tests" "clang build" "install tests" "sanitizer build" "sanitizer tests")
# What fails | the result of each pass, in the order above.
cases=(
  "|ok|ok|ok|ok|ok|ok"
  "build:build-clang|ok|ok|FAILED|not run (clang build failed)|ok|ok"
  "tests:build|ok|FAILED|ok|ok|ok|ok"
  "build:build|FAILED|not run (build failed)|ok|ok|ok|ok"
  "tests:build-san build:build-clang|ok|ok|FAILED|not run (clang build failed)|ok|FAILED"
)
for c in "${cases[@]}"; do
  failing="${c%%|*}"
  IFS='|' read -r -a want <<<"${c#*|}"
  rm -rf "$repo"/build* "$work/steps"
  status=0
  PATH="$work/bin:$PATH" FAIL="$failing" STEPS="$work/steps" XDG_CONFIG_HOME="$work/config" CI=1 \
    bash "$repo/tools/test.sh" >"$work/out" 2>&1 || status=$?
  [ -n "$failing" ] && [ "$status" = 0 ] && fail "$failing: the run did not fail"
  [ -z "$failing" ] && [ "$status" != 0 ] && { cat "$work/out" >&2; fail "a run without failures failed"; }
  for i in "${!passes[@]}"; do
    row="$(grep -E "^${passes[$i]} +[-0-9]+ +[-0-9]+  " "$work/out" || true)"
    [ -n "$row" ] || { cat "$work/out" >&2; fail "${failing:-nothing failing}: no row for ${passes[$i]}"; }
    got="$(sed -E 's/^.{20} +[-0-9]+ +[-0-9]+  //' <<<"$row")"
    [ "$got" = "${want[$i]}" ] || fail "${failing:-nothing failing}: ${passes[$i]} is \"$got\", not \"${want[$i]}\""
  done
  # Every build ran, and the sanitizer tests after a failure before them.
  for step in "built build" "built build-clang" "built build-san" "tested build-san"; do
    grep -qx "$step" "$work/steps" || fail "${failing:-nothing failing}: not $step"
  done
done
echo ok
