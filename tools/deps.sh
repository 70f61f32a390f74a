#!/usr/bin/env bash
# Installs what building, running and testing need (Debian, as root). Idempotent.
set -euo pipefail
pkgs=(cmake g++ clang lld make ninja-build ccache pkg-config libwxgtk3.2-dev libgtk-3-dev libxtst-dev libgtest-dev libgmock-dev
      libbenchmark-dev xvfb xauth xfonts-base openbox libglib2.0-dev python3
      libcairo2-dev ghostscript poppler-utils locales)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A decimal-comma locale, so that the tests of number reading under one run.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
