#!/usr/bin/env bash
# Runs a test program of the window on a virtual X server:
#   run_on_x11.sh PROGRAM              a bare server, as without a window manager
#   run_on_x11.sh PROGRAM openbox      the same with a window manager running
set -euo pipefail
program=$1
manager=${2:-}
export QUORVEL_WINDOW_MANAGER=$manager
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  if [ -n "$QUORVEL_WINDOW_MANAGER" ]; then
    "$QUORVEL_WINDOW_MANAGER" >/dev/null 2>&1 &
    manager=$!
    trap "kill $manager 2>/dev/null || true" EXIT
    sleep 1
  fi
  "$0"
' "$program"
