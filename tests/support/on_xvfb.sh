#!/usr/bin/env bash
# on_xvfb.sh PROGRAM [ARGS...]: runs the program on an X server of its own, without a window
# manager, as the main job runs under Xvfb: a 1280 x 1024 screen on a display number the server
# picks itself among the free ones, gone when the program ends. The program's status is the
# script's.
set -uo pipefail
tmp=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb"; rm -rf "$tmp"' EXIT
# The server writes its display number to fd 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$tmp/display" > "$tmp/xvfb.log" 2>&1 &
xvfb=$!
display=""
for _ in $(seq 200); do
  display=$(sed -n '1{/^[0-9][0-9]*$/p}' "$tmp/display")
  [ -n "$display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "on_xvfb: Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2
  exit 1
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
