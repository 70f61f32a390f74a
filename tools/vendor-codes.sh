#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the path of this user's advanced-mode codes file, making it on first use: three random
# 12-character codes (advanced levels 1, 2 and 3), one a line, readable only by the user. It lives
# outside the repository, beside the daemon's log-in file; the build takes it through
# ZENDAL_VENDOR_CODES_FILE.
set -euo pipefail
file="${XDG_CONFIG_HOME:-$HOME/.config}/zendal/vendor-codes"
if [ ! -s "$file" ]; then
  mkdir -p "$(dirname "$file")"
  umask 077
  tmp="$(mktemp "$file.XXXXXX")"
  # Letters and digits that cannot be taken for one another (no 0/O, 1/l/I).
  for _ in 1 2 3; do
    code="$(LC_ALL=C tr -dc 'A-HJ-NP-Za-km-z2-9' </dev/urandom | head -c 12 || true)"
    [ "${#code}" = 12 ] || { rm -f "$tmp"; echo "vendor-codes.sh: no random source" >&2; exit 1; }
    printf '%s\n' "$code"
  done >"$tmp"
  chmod 600 "$tmp"
  mv "$tmp" "$file"
fi
printf '%s\n' "$file"
