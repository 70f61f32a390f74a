#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on a virtual display of its own with a window manager on it, so windows get
# real positions, focus and modality (the rig's scenarios).
exec "$(dirname "$0")/own-display.sh" "$(dirname "$0")/with-wm.sh" "$@"
