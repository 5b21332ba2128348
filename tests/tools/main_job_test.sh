#!/usr/bin/env bash
# main_job_test.sh BUILD_DIR INSTALL_DIR CMAKE: runs scripts/main_job.sh as a user would, offscreen.
# Each run gets its own session, so that what it leaves behind can be found (and cleared) by
# session alone.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 install_dir=$2 cmake=$3
tmp=$(mktemp -d)
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export QT_QPA_PLATFORM=offscreen

# Runs the main job in a new session with a time limit (seconds, default 60), a command that stops
# it once it succeeds (TERM, status 143; "" for none) and the lobby options that follow; sets rc,
# out and sid.
run_job() {
  local limit=${1:-60} stop=${2:-}
  [ $# -gt 2 ] && shift 2 || set --
  setsid bash "$here/scripts/main_job.sh" "$build" "$@" > "$tmp/out" 2>&1 &
  sid=$!
  rc=""
  for _ in $(seq $((limit * 10))); do
    if ! kill -0 "$sid" 2>/dev/null; then wait "$sid"; rc=$?; break; fi
    if [ -n "$stop" ] && $stop; then kill -TERM "$sid"; stop=""; fi
    sleep 0.1
  done
  out=$(cat "$tmp/out")
  if [ -z "$rc" ]; then
    pkill -s "$sid"
    fail "the main job did not end within $limit s: $out"
  fi
  sleep 0.5  # a process that outlives the script needs no longer than this to show
  # Zombies are not running; whether they are reaped is up to this machine's first process.
  left=$(ps -e -o sid=,stat=,pid=,args= | awk -v s="$sid" '$1 == s && $2 !~ /^Z/')
  if [ -n "$left" ]; then
    pkill -s "$sid"
    fail "processes left running after the main job ended: $left"
  fi
}

# 1. A port that is taken: a clear message, a failing status, and no lobby or client started.
"$build/tools/gamesrv/mjgamesrv" --port 0 "$here/tools/gamesrv/scripts/login.txt" > "$tmp/holder.log" 2>&1 &
holder=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^gamesrv: listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$tmp/holder.log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "the port holder did not start"
MJ_PORT=$port run_job
[ "$rc" -ne 0 ] || fail "a taken port gave status 0: $out"
grep -q "did not start" <<< "$out" || fail "no clear message for a taken port: $out"
grep -q "^lobby:" <<< "$out" && fail "the lobby was started with the port taken: $out"
kill -0 "$holder" 2>/dev/null || fail "the main job stopped the port's holder"
kill "$holder"; holder=""

# Stand-ins for the HTTP server's python3, first on the PATH: one whose log appears only a while
# after its start, as on a busy machine, and one that a stop signal misses, as one signalled
# between its start and its program's can.
real_python=$(command -v python3)
mkdir -p "$tmp/slow" "$tmp/deaf"
cat > "$tmp/slow/python3" <<SH
#!/usr/bin/env bash
log=\$(readlink /proc/\$\$/fd/1)
rm -f "\$log"
sleep 1.5
exec "$real_python" "\$@" > "\$log" 2>&1
SH
cat > "$tmp/deaf/python3" <<SH
#!/usr/bin/env bash
trap '' TERM
exec "$real_python" "\$@"
SH
chmod +x "$tmp/slow/python3" "$tmp/deaf/python3"

# 2. The HTTP server slow to make its log: the job waits for it and starts the table with it.
PATH="$tmp/slow:$PATH" MJ_PORT=0 MJ_OUT="$tmp/slowjob" MJ_SCREENSHOT="$tmp/slow.png" MJ_SCREENSHOT_MS=3000 run_job
[ "$rc" -eq 0 ] || fail "with a slow HTTP server the run ended with status $rc: $out"
[ -s "$tmp/slow.png" ] || fail "with a slow HTTP server no screenshot: $out"
grep -q "no loopback HTTP server" <<< "$out" && fail "the job went on without the slow HTTP server: $out"

# 3. A start that fails once the servers run ends with its reason, and what it started is gone,
# the HTTP server that missed the stop signal too, within seconds.
PATH="$tmp/deaf:$PATH" MJ_PORT=0 MJ_OUT="$tmp/failjob" MJ_PROXY=nothing run_job 30
[ "$rc" -eq 2 ] || fail "a start refused for MJ_PROXY ended with status $rc: $out"
grep -q "MJ_PROXY knows only" <<< "$out" || fail "no reason for the refused start: $out"

# 4. The offscreen screenshot run: the client is seated at the practice table, ends after the
# shot, and so does everything else; the frame log names the commands both ways.
MJ_PORT=0 MJ_OUT="$tmp/job" MJ_SCREENSHOT="$tmp/shot.png" MJ_SCREENSHOT_MS=4000 run_job
[ "$rc" -eq 0 ] || fail "the screenshot run ended with status $rc: $out"
[ -s "$tmp/shot.png" ] || fail "no screenshot: $out"
grep -q "gamesrv: practice table on 127.0.0.1:" <<< "$out" || fail "no practice table: $out"
grep -q -- "-- seating .* at seat" <<< "$out" || fail "the client was not seated: $out"
grep -q "CMD_LOGIN" "$tmp/job/frames.log" || fail "no login in the frame log: $(head -c 2000 "$tmp/job/frames.log")"
grep -q "lobby: .*client ended" <<< "$out" || fail "the lobby did not see the client end: $out"
grep -q "123456" <<< "$out" && fail "the password shows in the log: $out"

# 5. The whole offscreen run with a spectator: a first hand with a dropped connection, the treasure
# boxes, the match from its panel to its champion, the prize records; every part pictured, the
# spectator's table too. Untouched after the box stage, the client asks for the next hand by its
# own ready clock: the table never readies it. The run is stopped once the second hand has
# started and every part is pictured, with nothing left running. Both clients run from an install
# whose folder cannot be written, as one by root is to its user, and leave it exactly as
# installed: the same names, sizes and times (root writes in it all the same, so the listing
# tells, not the permissions).
prefix="$tmp/install"
"$cmake" --install "$build" --component client --prefix "$prefix" > /dev/null || fail "the install failed"
chmod -R a-w "$prefix"
listing() { find "$prefix" -printf '%p %s %T@\n' | sort; }
installed=$(listing)
shots=(midhand settlement props_countdown props_countup restored match ranking champion prizes shop_bought
       watch/watching)
second_hand_pictured() {
  grep -q -- "-- hand 2: banker" "$tmp/out" || return 1
  local shot
  for shot in "${shots[@]}"; do [ -s "$tmp/all/$shot.png" ] || return 1; done
}
MJ_PORT=0 MJ_OUT="$tmp/all" MJ_WATCH=1 MJ_HANDS=2 run_job 300 second_hand_pictured --client "$prefix/$install_dir/mjclient"
[ "$rc" -eq 143 ] || [ "$rc" -eq 0 ] || fail "the offscreen run ended with status $rc: $out"
[ "$(listing)" = "$installed" ] || fail "the program folder changed: $(diff <(echo "$installed") <(listing))"
grep -q -- "-- hand 2: banker" <<< "$out" || fail "no second hand: $out"
for shot in "${shots[@]}"; do
  [ -s "$tmp/all/$shot.png" ] || fail "no $shot.png: $out"
  [ "$(head -c 8 "$tmp/all/$shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$shot.png is no PNG"
done
grep -q -- "-- timeout: the client did not ask" <<< "$out" && fail "the table readied the untouched client: $out"
grep -q "C> CMD_HAND_END seat=[0-9]* ready" "$tmp/all/frames.log" || fail "the client never asked for the next hand"
grep -q -- "-- drop: " <<< "$out" || fail "no drop: $out"
grep -q -- "-- reconnect accepted" <<< "$out" || fail "no reconnection: $out"
grep -q -- "-- a spectator watches seat 0 from the middle of hand 1" <<< "$out" || fail "no spectator mid-hand: $out"
grep -q -- "-- prize: hand 1 record" <<< "$out" || fail "no prize record: $out"
grep -q "S> CMD_89" "$tmp/all/frames.log" || fail "no champion in the frame log"
# The cigarettes the player bought in the first hand: the order goes with the hand's results and
# waits until the hand is over on the player's table; once the client asks for the next hand the
# price and the new count (86) come back, and the price, the sample catalogue's, comes off the
# balance the hand left (its start, the seat's result and its box gold; the player sits at seat 0,
# seat bit 1).
log="$tmp/all/frames.log"
order=$(grep -n -m1 "C> CMD_93 seat=[0-9]* op=2 goods=3 count=" "$log") || fail "no purchase in the frame log"
after=$(tail -n +"${order%%:*}" "$log")
ready=$(grep -n -m1 "C> CMD_HAND_END seat=[0-9]* ready" <<< "$after") || fail "no ready after the purchase"
counted=$(grep -n -m1 "S> CMD_86 seat=[0-9]* goods=3 count=" <<< "$after") || fail "no new count after the purchase"
[ "${counted%%:*}" -gt "${ready%%:*}" ] || fail "the new count came before the client asked for the next hand: $counted"
head -n "${ready%%:*}" <<< "$after" | grep -q "S> CMD_91 " && fail "the price was taken before the client asked for the next hand"
count=${order##*count=}
price=$(sed -n 's/.* id="3" .*price1="\([0-9]*\)".*/\1/p' "$here/tools/gamesrv/lobbydata/site1/iteminfo.xml")
start=$(sed -n 's/.*S> CMD_PLAYER_INFO seat=15 .* coins=\([0-9-]*\) .*/\1/p' "$log" | head -1)
result=$(sed -n 's/.*S> CMD_SEAT_RESULT seat=1 coins=\([0-9-]*\) .*/\1/p' "$log" | head -1)
gold=$(sed -n 's/.*-- hand 1 over: .*, box gold \([0-9-]*\) .*/\1/p' "$log")
paid=$(sed -n 's/.*-- the player pays \([0-9]*\), leaving \([0-9-]*\)$/\1 \2/p' "$log" | head -1)
[ -n "$price" ] && [ -n "$start" ] && [ -n "$result" ] && [ -n "$gold" ] && [ -n "$paid" ] ||
  fail "the purchase's figures are not in the log: price '$price' start '$start' result '$result' gold '$gold' paid '$paid'"
[ "${paid% *}" -eq $((count * price)) ] || fail "paid ${paid% *} for $count cigarettes at $price"
[ "${paid#* }" -eq $((start + result + gold - count * price)) ] ||
  fail "left ${paid#* } after the purchase: start $start, hand $result, box gold $gold, price $((count * price))"
echo "PASS"
