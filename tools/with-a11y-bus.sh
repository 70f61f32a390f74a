#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on a session bus of its own, whose accessibility bus has its socket in a
# folder of its own: runs side by side never share or take over each other's. The command starts
# once the accessibility registry answers: GTK's bridge asks it for the desktop as the program
# starts and gives up with a warning when that goes unanswered (a busy machine starts it late).
set -u
if [ "${1:-}" = "--registry-first" ]; then
  shift
  end=$((SECONDS + 120))
  until address=$(dbus-send --session --print-reply=literal --reply-timeout=10000 --dest=org.a11y.Bus /org/a11y/bus \
                    org.a11y.Bus.GetAddress 2>/dev/null) &&
        dbus-send --bus="${address//[[:space:]]/}" --print-reply --reply-timeout=10000 --dest=org.a11y.atspi.Registry \
                  /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get \
                  string:org.a11y.atspi.Accessible string:Name >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$end" ]; then
      echo "with-a11y-bus: the accessibility registry does not answer" >&2
      exit 1
    fi
    sleep 0.2
  done
  exec "$@"
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 700 "$dir"
XDG_RUNTIME_DIR="$dir" dbus-run-session -- "$0" --registry-first "$@"
