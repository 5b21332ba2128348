#!/usr/bin/env bash
# main_job.sh BUILD_DIR [lobby options...]: runs the main job from a built tree, all of it under a
# private temp folder (the client's single-instance lock and the lobby endpoint live there, so
# nothing else on the machine is met): the test game server's practice table with its match and
# prize channels, a loopback HTTP server (Debian's python3) for the match configuration and the
# goods pictures, then, once the game server listens, the stand-in lobby, which starts the client
# with the props plug-in allowed. When the client ends, the lobby ends and the servers are
# stopped; Ctrl-C stops them all. The exit status is the client's.
#   MJ_PORT           server port (default 47011; 0 takes any free port)
#   MJ_SEED           the practice table's seed (default 1): the same seed deals the same hands
#                     and drops the connection at the same points
#   MJ_HANDS          hands to play (default 0, no end, in a window; 1 offscreen)
#   MJ_PROPS_EVERY    every Nth hand (the first, then N + 1, ...) ends with the props results of
#                     the hand and the treasure boxes (default 3; 0 never); the lobby's --props 0
#                     keeps the props plug-in off
#   MJ_MATCH          1 (default): a scheduled match; 0: no match channel
#   MJ_MATCH_START    seconds from the login to the match's start (default 150 in a window, 20
#                     offscreen); the client signs up by itself in the last 60 s before it
#   MJ_MATCH_SECS     the match's length in seconds (default 240 in a window, 40 offscreen)
#   MJ_PRIZES         1 (default): the prize pool and records, changing at every hand's end
#   MJ_DROP_EVERY     every Nth hand the server drops the connection at a seeded point and the
#                     client reconnects and restores the hand (default 0, never, in a window; 1
#                     offscreen)
#   MJ_WATCH          1: a second client watches the player's seat, joining in the middle of the
#                     first hand (default 0)
#   MJ_TURN_SECS      the turn clock in seconds (default 10 in a window; 3 offscreen; 2 or less
#                     gives the client's own 8 s)
#   MJ_ROBOT_MS       a robot's time to think in ms (default 700 in a window; 150 offscreen)
#   MJ_OUT            where the frame log and the pictures go (default BUILD_DIR/main-job)
#   MJ_SERVER_SCRIPT  a server script to run in place of the practice table
#   MJ_SCREEN_SIZE    offscreen screen when there is no display, or QT_QPA_PLATFORM is a bare
#                     "offscreen" (default 1280x1024)
#   MJ_PROXY          "microsocks": the client reaches the server through a SOCKS5 proxy started
#                     here (user mjuser, password mjpass) on MJ_PROXY_PORT (default 47080)
# The client writes its own files (the hand archive, the stake, the match configuration) in the
# user's folder, $XDG_DATA_HOME/mjclient: here a private one for the run, so that nothing of the
# real user's is met or written, and the spectator has one of its own. The program folder (the
# lobby's --client, which is given to the spectator's lobby too) is only read.
# Offscreen, the client saves a picture of each part as it comes (see src/app/table_shots.h):
# midhand.png, settlement.png, props_countdown.png, props_countup.png, restored.png, match.png,
# ranking.png, champion.png, prizes.png and shop_bought.png (the player buys cigarettes in the
# first hand) in MJ_OUT, and the spectator its watching.png in MJ_OUT/watch; the run ends once the
# table has played the hands asked for and the pictures are saved (or 60 s after the hands).
set -eEuo pipefail
# Whatever fails unforeseen stops the job with a line that says what, never silently.
trap 'echo "main job: \"$BASH_COMMAND\" failed (line $LINENO); the main job stops." >&2' ERR
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/mjmain-XXXXXX")
server="" lobby="" shown="" pictures="" proxy="" watcher=""
cleanup() {
  # By process id, each one this script started; a client ends with its lobby. A child that was
  # signalled between its start and its program's can miss the signal: what still runs after a
  # few seconds is killed outright, so that the job never waits for it.
  local pids="$watcher $lobby $server $shown $pictures $proxy" pid alive
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    alive=""
    for pid in $pids; do if kill -0 "$pid" 2>/dev/null; then alive=1; fi; done
    [ -n "$alive" ] || break
    sleep 0.1
  done
  for pid in $pids; do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export TMPDIR="$work"
export XDG_DATA_HOME="$work/data"

# The client the lobby's --client names (the build's otherwise) is the spectator's too.
client_opts=()
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --client) client_opts=(--client "${args[i + 1]:-}") ;;
    --client=*) client_opts=("${args[i]}") ;;
  esac
done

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
shots=(midhand settlement props_countdown props_countup restored match ranking champion prizes shop_bought)
if [ -n "$offscreen" ]; then
  for s in "${shots[@]}"; do rm -f "$out/$s.png"; done
  rm -f "$out/watch/watching.png"
  export MJ_SHOTS="$out"
fi

# The loopback HTTP server, on a free port: the match configuration and the goods pictures. The
# lobby's data folder is a copy of the sample (the client's picture cache, res/ beside it, never
# lands in the source tree), its catalogue pointed at this server.
cp -r "$here/tools/gamesrv/lobbydata" "$work/lobbydata"
mkdir -p "$work/www/match" "$work/www/goods"
cp "$here/tools/gamesrv/matchdata/match.xml" "$work/www/match/match.xml"
for item in smoke jade; do
  cp "$build/resources/art/win/goods_$item.gif" "$work/www/goods/$item.gif" 2>/dev/null || true
done
http_port=""
if command -v python3 > /dev/null; then
  # The log exists before the server starts (as the game server's below), and a read of it never
  # stops the job: a busy machine may start the backgrounded server late.
  : > "$work/http.log"
  python3 -u -m http.server --bind 127.0.0.1 --directory "$work/www" 0 > "$work/http.log" 2>&1 &
  pictures=$!
  for _ in $(seq 400); do
    http_port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9][0-9]*\).*$/\1/p' "$work/http.log" 2>/dev/null || true)
    [ -n "$http_port" ] && break
    kill -0 "$pictures" 2>/dev/null || break
    sleep 0.05
  done
fi
if [ -n "$http_port" ]; then
  sed -i "s|<download res=\"[^\"]*\"|<download res=\"http://127.0.0.1:$http_port/goods/\"|" "$work/lobbydata/site1/iteminfo.xml"
else
  echo "main job: no loopback HTTP server (python3 missing, or its server did not start): no match, and the goods show placeholders." >&2
fi

# The server's options, all here.
match=${MJ_MATCH:-1} prizes=${MJ_PRIZES:-1} watch=${MJ_WATCH:-0}
if [ -n "$offscreen" ]; then
  hands=${MJ_HANDS:-1} turn=${MJ_TURN_SECS:-3} robot=${MJ_ROBOT_MS:-150} drops=${MJ_DROP_EVERY:-1}
  match_start=${MJ_MATCH_START:-20} match_secs=${MJ_MATCH_SECS:-40}
else
  hands=${MJ_HANDS:-0} turn=${MJ_TURN_SECS:-10} robot=${MJ_ROBOT_MS:-700} drops=${MJ_DROP_EVERY:-0}
  match_start=${MJ_MATCH_START:-150} match_secs=${MJ_MATCH_SECS:-240}
fi
props_every=${MJ_PROPS_EVERY:-3}
[ -n "$http_port" ] || match=0
if [ -n "${MJ_SERVER_SCRIPT:-}" ]; then
  server_opts=(--port "${MJ_PORT:-47011}" "$MJ_SERVER_SCRIPT")
  match=0 prizes=0 watch=0 drops=0 props_every=0
else
  server_opts=(--practice --port "${MJ_PORT:-47011}" --seed "${MJ_SEED:-1}" --hands "$hands"
               --turn-secs "$turn" --robot-ms "$robot" --props-every "$props_every" --log "$out/frames.log")
  [ "$prizes" = 1 ] && server_opts+=(--prizes)
  [ "$watch" = 1 ] && server_opts+=(--spectator)
  [ "$drops" -gt 0 ] && server_opts+=(--drop-every "$drops")
  [ "$match" = 1 ] && server_opts+=(--match-url "http://127.0.0.1:$http_port/match/match.xml"
                                    --match-file "$work/www/match/match.xml" --match-start "$match_start"
                                    --match-duration "$match_secs")
fi
# The log exists before the server and its reader start: the backgrounded server opens it in its
# own time, and a reader that came first would find no file and show nothing.
: > "$work/server.log"
"$build/tools/gamesrv/mjgamesrv" "${server_opts[@]}" > "$work/server.log" 2>&1 &
server=$!
tail -n +1 -f --pid="$server" "$work/server.log" &  # the server's log, shown while it runs
shown=$!

# Wait until the server says where it listens ("gamesrv: listening on 127.0.0.1:PORT", or the
# practice table's "gamesrv: practice table on 127.0.0.1:PORT, ..."), or stop if it cannot.
port=""
for _ in $(seq 400); do
  port=$(sed -n 's/^gamesrv: [a-z ]* on 127\.0\.0\.1:\([0-9][0-9]*\).*$/\1/p;T;q' "$work/server.log")
  [ -n "$port" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    sleep 0.2  # let the log show the server's last words
    echo "main job: the test game server did not start; the main job stops." >&2
    echo "main job: its output: $(tr '\n' ' ' < "$work/server.log")" >&2
    echo "main job: is port ${MJ_PORT:-47011} in use? Choose another with MJ_PORT." >&2
    exit 1
  fi
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "main job: the test game server did not report that it listens within 20 s." >&2
  exit 1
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

"$build/tools/lobby/mjlobby" --server 127.0.0.1 --port "$port" --data-folder "$work/lobbydata" --props 1 --start \
  --quit-with-client "${proxy_opts[@]}" "$@" &
lobby=$!

# The spectator: a second lobby and client, each with a private temp folder of its own (the
# client's single-instance lock, mjtable-client.lock, and the lobby endpoint, named by the lobby
# title every client looks for, live there) and a user's folder of its own (its hand archive is not
# the player's), started once the first hand has seen six discards.
start_watcher() {
  mkdir -p "$work/watch/tmp"
  cp -r "$here/tools/gamesrv/lobbydata" "$work/watch/lobbydata"
  [ -z "$http_port" ] ||
    sed -i "s|<download res=\"[^\"]*\"|<download res=\"http://127.0.0.1:$http_port/goods/\"|" "$work/watch/lobbydata/site1/iteminfo.xml"
  local shots_env=()
  if [ -n "$offscreen" ]; then
    mkdir -p "$out/watch"
    shots_env=(MJ_SHOTS="$out/watch")
  fi
  env -u MJ_SCREENSHOT -u MJ_SHOTS TMPDIR="$work/watch/tmp" XDG_DATA_HOME="$work/watch/data" "${shots_env[@]}" \
    "$build/tools/lobby/mjlobby" --server 127.0.0.1 --port "$port" --data-folder "$work/watch/lobbydata" \
    --account guest1 --watch 10001 --start --quit-with-client "${proxy_opts[@]}" "${client_opts[@]}" \
    > "$work/watch/lobby.log" 2>&1 &
  watcher=$!
}

# What the offscreen run waits for before it ends: the pictures of every part it shows.
expected=(settlement)
[ "$props_every" -gt 0 ] && expected+=(props_countup)
[ "$drops" -gt 0 ] && [ "$drops" -le "$hands" ] && expected+=(restored)
[ "$match" = 1 ] && expected+=(match ranking champion)
[ "$prizes" = 1 ] && expected+=(prizes shop_bought)
[ "$watch" = 1 ] && expected+=(watch/watching)
all_saved() {
  local s
  for s in "${expected[@]}"; do [ -s "$out/$s.png" ] || return 1; done
}

# Offscreen, once the table has played every hand asked for and every part is pictured (or 60 s
# after the hands), the lobby is closed, and the client with it.
done_at=""
while kill -0 "$lobby" 2>/dev/null; do
  if [ "$watch" = 1 ] && [ -z "$watcher" ]; then
    discards=$(grep -c "S> CMD_DISCARD" "$out/frames.log" 2>/dev/null || true)
    [ "${discards:-0}" -lt 6 ] || start_watcher
  fi
  if [ -n "$offscreen" ] && [ -z "$done_at" ] && grep -q -- "-- all [0-9]* hands played" "$work/server.log"; then
    done_at=$SECONDS
  fi
  if [ -n "$done_at" ] && { all_saved || [ $((SECONDS - done_at)) -ge 60 ]; }; then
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
