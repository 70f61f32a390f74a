#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on a session bus of its own, whose accessibility bus (started on demand) has
# its socket in a folder of its own: runs side by side never share or take over each other's.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 700 "$dir"
XDG_RUNTIME_DIR="$dir" dbus-run-session -- "$@"
