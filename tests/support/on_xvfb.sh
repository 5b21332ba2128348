#!/usr/bin/env bash
# on_xvfb.sh [--wm] PROGRAM [ARGS...]: runs the program on an X server of its own, as the main job
# runs under Xvfb: a 1280 x 1024 screen on a display number the server picks itself among the
# free ones, gone when the program ends. With --wm a window manager (openbox, as on a desktop)
# runs on it and has taken the screen before the program starts; without it there is none. The
# program's status is the script's.
set -uo pipefail
wm=0
if [ "${1:-}" = "--wm" ]; then wm=1; shift; fi
tmp=$(mktemp -d)
xvfb=""
wmpid=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb"
  rm -rf "$tmp"
}
trap cleanup EXIT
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
export DISPLAY=":$display"
if [ "$wm" = 1 ]; then
  # openbox's own folders (its session and cache) go to the run's temp folder, not the user's.
  XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" XDG_DATA_HOME="$tmp/data" \
    openbox --sm-disable > "$tmp/wm.log" 2>&1 &
  wmpid=$!
  # The window manager has the screen once it names its check window on the root window.
  ready=0
  for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then ready=1; break; fi
    kill -0 "$wmpid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$ready" != 1 ]; then
    echo "on_xvfb: the window manager did not start: $(cat "$tmp/wm.log")" >&2
    exit 1
  fi
fi
QT_QPA_PLATFORM=xcb "$@"
