#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what Zendal needs (Debian, as root). Idempotent.
#   deps.sh run    building and running the program, its daemon and simulator (tools/run.sh):
#                  compiler, CMake, wxWidgets, cairo, and a virtual display for a run without one
#   deps.sh        that and what the tests and benchmarks need (tools/test.sh)
set -euo pipefail
run=(cmake g++ ninja-build ccache pkg-config libwxgtk3.2-dev libgtk-3-dev libcairo2-dev xvfb xauth xfonts-base)
test=(clang lld make libxtst-dev libgtest-dev libgmock-dev libbenchmark-dev openbox libglib2.0-dev python3
      ghostscript poppler-utils locales desktop-file-utils appstream groff-base x11-utils xdotool
      dbus at-spi2-core python3-pyatspi)
case "${1:-test}" in
  run) pkgs=("${run[@]}") ;;
  test) pkgs=("${run[@]}" "${test[@]}") ;;
  *) echo "usage: deps.sh [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "${1:-test}" = test ]; then
  # A decimal-comma locale, so that the tests of number reading under one run.
  if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
  fi
fi
