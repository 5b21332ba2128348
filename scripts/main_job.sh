#!/usr/bin/env bash
# main_job.sh BUILD_DIR [lobby options...]: runs the main job from a built tree, all of it under a
# private temp folder (the client's single-instance lock and the lobby endpoint live there, so
# nothing else on the machine is met): the test game server's practice table, then, once it
# listens, the stand-in lobby, which starts the client. When the client ends, the lobby ends and
# the server is stopped; Ctrl-C stops all three. The exit status is the client's.
#   MJ_PORT           server port (default 47011; 0 takes any free port)
#   MJ_SEED           the practice table's seed (default 1): the same seed deals the same hands
#   MJ_HANDS          hands to play (default 0, no end, in a window; 2 offscreen)
#   MJ_PROPS_EVERY    every Nth hand ends with the props results of the hand (default 0, never);
#                     the client runs the props plug-in when the lobby is given --props 1
#   MJ_TURN_SECS      the turn clock in seconds (default 10 in a window; 2 offscreen)
#   MJ_ROBOT_MS       a robot's time to think in ms (default 700 in a window; 150 offscreen)
#   MJ_OUT            where the frame log and the pictures go (default BUILD_DIR/main-job)
#   MJ_SERVER_SCRIPT  a server script to run in place of the practice table
#   MJ_SCREEN_SIZE    offscreen screen when there is no display, or QT_QPA_PLATFORM is a bare
#                     "offscreen" (default 1280x1024)
#   MJ_PROXY          "microsocks": the client reaches the server through a SOCKS5 proxy started
#                     here (user mjuser, password mjpass) on MJ_PROXY_PORT (default 47080)
# Offscreen, the client saves the table mid-hand and at the settlement (MJ_OUT/midhand.png and
# settlement.png) and, with the props plug-in, the treasure boxes' countdown and count-up
# (props_countdown.png, props_countup.png); the run ends once the table has played the hands
# asked for.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/mjmain-XXXXXX")
server="" lobby="" shown="" pictures="" proxy=""
cleanup() {
  # By process id, each one this script started; the client ends with its lobby.
  for pid in $lobby $server $shown $pictures $proxy; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export TMPDIR="$work"

export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking"
offscreen=""
# A bare QT_QPA_PLATFORM=offscreen gets the screen too: Qt's own offscreen screen (800 wide, taller
# than 768) is no screen a player has, and the table would fit itself to it.
if { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; } ||
  [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
  size=${MJ_SCREEN_SIZE:-1280x1024}
  cat > "$work/offscreen-screens.json" <<JSON
{"screens":[{"name":"main","x":0,"y":0,"width":${size%x*},"height":${size#*x},"logicalDpi":96,"dpr":1}]}
JSON
  export QT_QPA_PLATFORM="offscreen:configfile=$work/offscreen-screens.json"
fi
case "${QT_QPA_PLATFORM:-}" in offscreen*) offscreen=1 ;; esac

out=${MJ_OUT:-$build/main-job}
mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ -n "$offscreen" ]; then
  rm -f "$out/midhand.png" "$out/settlement.png" "$out/props_countdown.png" "$out/props_countup.png"
  export MJ_SHOTS="$out"
fi

# The server's options, all here.
if [ -n "${MJ_SERVER_SCRIPT:-}" ]; then
  server_opts=(--port "${MJ_PORT:-47011}" "$MJ_SERVER_SCRIPT")
else
  if [ -n "$offscreen" ]; then
    hands=${MJ_HANDS:-2} turn=${MJ_TURN_SECS:-2} robot=${MJ_ROBOT_MS:-150}
  else
    hands=${MJ_HANDS:-0} turn=${MJ_TURN_SECS:-10} robot=${MJ_ROBOT_MS:-700}
  fi
  server_opts=(--practice --port "${MJ_PORT:-47011}" --seed "${MJ_SEED:-1}" --hands "$hands"
               --turn-secs "$turn" --robot-ms "$robot" --props-every "${MJ_PROPS_EVERY:-0}" --log "$out/frames.log")
fi
"$build/tools/gamesrv/mjgamesrv" "${server_opts[@]}" > "$work/server.log" 2>&1 &
server=$!
tail -n +1 -f --pid="$server" "$work/server.log" &  # the server's log, shown while it runs
shown=$!

# Wait until the server says where it listens ("gamesrv: listening on 127.0.0.1:PORT", or the
# practice table's "gamesrv: practice table on 127.0.0.1:PORT, ..."), or stop if it cannot.
port=""
for _ in $(seq 200); do
  port=$(sed -n 's/^gamesrv: [a-z ]* on 127\.0\.0\.1:\([0-9][0-9]*\).*$/\1/p;T;q' "$work/server.log")
  [ -n "$port" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    sleep 0.2  # let the log show the server's last words
    echo "main job: the test game server did not start; nothing else was started." >&2
    echo "main job: its output: $(tr '\n' ' ' < "$work/server.log")" >&2
    echo "main job: is port ${MJ_PORT:-47011} in use? Choose another with MJ_PORT." >&2
    exit 1
  fi
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "main job: the test game server did not report that it listens within 10 s." >&2
  exit 1
fi

# The lobby's data folder: a copy of the sample, so that the client's picture cache (res/ beside
# it) never lands in the source tree; and the goods pictures served, by Debian's python3, at the
# address the sample catalogue names (a port that is taken only leaves the placeholders shown).
cp -r "$here/tools/gamesrv/lobbydata" "$work/lobbydata"
res=$(sed -n 's/.*<download res="\([^"]*\)".*/\1/p' "$work/lobbydata/site1/iteminfo.xml" | head -1)
res_port=$(sed -n 's|^http://127\.0\.0\.1:\([0-9]*\)/.*$|\1|p' <<< "$res")
res_path=$(sed -n 's|^http://127\.0\.0\.1:[0-9]*/\(.*\)$|\1|p' <<< "$res")
if [ -n "$res_port" ] && command -v python3 > /dev/null; then
  mkdir -p "$work/www/$res_path"
  for item in smoke jade; do
    cp "$build/resources/art/win/goods_$item.gif" "$work/www/$res_path$item.gif" 2>/dev/null || true
  done
  python3 -m http.server --bind 127.0.0.1 --directory "$work/www" "$res_port" > "$work/pictures.log" 2>&1 &
  pictures=$!
fi

# The stand-in lobby's proxy options, when the client goes through the proxy.
proxy_opts=()
if [ "${MJ_PROXY:-}" = microsocks ]; then
  proxy_port=${MJ_PROXY_PORT:-47080}
  microsocks -i 127.0.0.1 -p "$proxy_port" -u mjuser -P mjpass > "$work/proxy.log" 2>&1 &
  proxy=$!
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$proxy_port") 2>/dev/null && break
    if ! kill -0 "$proxy" 2>/dev/null; then
      echo "main job: the proxy did not start: $(tr '\n' ' ' < "$work/proxy.log")" >&2
      echo "main job: is port $proxy_port in use? Choose another with MJ_PROXY_PORT." >&2
      exit 1
    fi
    sleep 0.05
  done
  proxy_opts=(--conn-type 5 --proxy-host 127.0.0.1 --proxy-port "$proxy_port" --proxy-user mjuser --proxy-pass mjpass)
elif [ -n "${MJ_PROXY:-}" ]; then
  echo "main job: MJ_PROXY knows only \"microsocks\"." >&2
  exit 2
fi

"$build/tools/lobby/mjlobby" --server 127.0.0.1 --port "$port" --data-folder "$work/lobbydata" --start \
  --quit-with-client "${proxy_opts[@]}" "$@" &
lobby=$!
# Offscreen, once the table has played every hand asked for and the settlement is pictured (or
# 30 s after), the lobby is closed, and the client with it.
done_at=""
while kill -0 "$lobby" 2>/dev/null; do
  if [ -n "$offscreen" ] && [ -z "$done_at" ] && grep -q -- "-- all [0-9]* hands played" "$work/server.log"; then
    done_at=$SECONDS
  fi
  if [ -n "$done_at" ] && { [ -s "$out/settlement.png" ] || [ $((SECONDS - done_at)) -ge 30 ]; }; then
    sleep 1
    kill "$lobby" 2>/dev/null || true
    break
  fi
  sleep 0.2
done
status=0
wait "$lobby" || status=$?
lobby=""
[ -z "$done_at" ] || status=0  # the run ended as asked
exit "$status"
