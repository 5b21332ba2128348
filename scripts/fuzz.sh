#!/usr/bin/env bash
# fuzz.sh TARGET|all SECONDS: builds the fuzz build (build-fuzz: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, leak checks on) and runs one target, or every target side by
# side (MJ_FUZZ_JOBS at once), for SECONDS each from its kept inputs (tests/fuzz/corpus/TARGET and
# the fixture folders it was seeded from); MJ_FUZZ_FRAMES_SECONDS, when set, is the frame target's
# own. The corpus a run grows stays in build-fuzz/TARGET-corpus for the next run; findings land in
# build-fuzz/TARGET-crashes. Prints per target: runs, executions per second, coverage and
# findings; exits non-zero when any target had a finding.
# A finding is fixed in the code that has it, and its input goes into tests/fuzz/corpus/TARGET,
# where the replay test (test_fuzz_replay) runs it in every build.
# The runs have no network: a fresh network namespace when the machine allows one, and the
# client's socket talks to an in-memory peer in every case.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
targets=(frames ini wav command_line lobby_records gif match_config goods_xml goods_pic socks5_reply hand_archive)
what=${1:?usage: fuzz.sh TARGET|all SECONDS (targets: ${targets[*]})}
seconds=${2:-60}
if [ "$what" = all ]; then run=("${targets[@]}"); else run=("$what"); fi
for t in "${run[@]}"; do
  [[ " ${targets[*]} " == *" $t "* ]] || { echo "unknown fuzz target: $t (targets: ${targets[*]})" >&2; exit 2; }
done

bash "$here/scripts/install-deps.sh"
out=$here/build-fuzz
# MJ_PLAIN_TREE (a built plain tree, as the test command sets it): its pictures and sounds are
# taken rather than drawn again.
plain=()
if [ -n "${MJ_PLAIN_TREE:-}" ]; then plain=(-DMJ_PLAIN_TREE="$MJ_PLAIN_TREE"); fi
if [ ! -f "$out/build.ninja" ] || [ ${#plain[@]} -gt 0 ]; then
  CC=clang-16 CXX=clang++-16 cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE= -DMJ_FUZZ=ON \
    -DMJ_WERROR=OFF "${plain[@]}" >/dev/null
fi
# libFuzzer checks for leaks after an input that left more allocations than it freed (a window
# of the table made once and kept, say). The leak scanner's record of dynamic thread-local blocks
# goes wrong with the plug-ins Qt loads, and its tracer crashed there ("Tracer caught signal 11")
# on the frame target's first inputs: without that record, as in the test command's sanitizer
# stage, those blocks are not scanned as roots, and leaks stay checked.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
if ! cmake --build "$out" -j "$(nproc)" --target "${run[@]/%/_fuzz}" >"$out/build.log" 2>&1; then
  grep -m20 -E 'error|FAILED' "$out/build.log" >&2 || tail -40 "$out/build.log" >&2
  echo "the fuzz build failed (log $out/build.log)" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for s in /usr/lib/llvm-16/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
  if [ -x "$s" ]; then export ASAN_SYMBOLIZER_PATH=$s; break; fi
done
# The targets' own files go to a private temp folder, removed at the end.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/mj-fuzz-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
isolate=()
if unshare -n true 2>/dev/null; then isolate=(unshare -n); fi

# Kept inputs of a target, and its limits: the longest input, the largest single allocation
# (-malloc_limit_mb: anything above it is a finding) and the time one input may take (a hang).
seeds_of() {
  local extra=()
  case $1 in
    gif | goods_pic) extra=("$here/tests/media/gif_fixtures") ;;
    match_config) extra=("$here/tests/match/config_fixtures") ;;
    goods_xml) extra=("$here/tests/rewards/catalogues") ;;
  esac
  for d in "$here/tests/fuzz/corpus/$1" "${extra[@]}"; do [ -d "$d" ] && echo -n "$d "; done
  echo
}
limits_of() {
  case $1 in
    # A whole hand takes 1-3 s on a quiet machine and over 30 s on a loaded one.
    frames) echo "-max_len=131072 -malloc_limit_mb=256 -timeout=60" ;;
    command_line) echo "-max_len=4096 -malloc_limit_mb=256 -timeout=10" ;;
    lobby_records) echo "-max_len=4096 -malloc_limit_mb=128 -timeout=10" ;;
    ini) echo "-max_len=16384 -malloc_limit_mb=64 -timeout=5" ;;
    wav) echo "-max_len=65536 -malloc_limit_mb=64 -timeout=5" ;;
    # The player's largest buffers, the strip and the canvas at their caps, take 16 MiB each. A
    # strip at the cap from a few hundred bytes (decoded, mirrored twice, encoded again and read
    # back) takes about 3 s in this build on a quiet machine and over 10 s on a busy one.
    gif) echo "-max_len=131072 -malloc_limit_mb=40 -timeout=30" ;;
    match_config | goods_xml) echo "-max_len=65536 -malloc_limit_mb=256 -timeout=10" ;;
    # An item picture decodes to 256 KB at most: an allocation of megabytes is a picture past
    # the bound, a finding on its first run rather than a slow one.
    goods_pic) echo "-max_len=131072 -malloc_limit_mb=4 -timeout=10" ;;
    # The proxy's replies at each handshake step, split into pieces of any size.
    socks5_reply) echo "-max_len=4096 -malloc_limit_mb=64 -timeout=5" ;;
    # An archive of a few hands. One at the list caps (eight lists of 5000 lines, written and read
    # twice) takes about 6 s in this build on a quiet machine and three times that on a busy one.
    hand_archive) echo "-max_len=16384 -malloc_limit_mb=64 -timeout=60" ;;
  esac
}

# The findings in a target's folder. libFuzzer also writes there an input that was merely the
# slowest so far past 10 s (slow-unit-*): under the target's time limit that is no finding (the
# archive at the list caps takes that long on a busy machine).
findings_in() { find "$1" -type f ! -name 'slow-unit-*' | wc -l; }

# One target's run; its summary line goes to $out/$t.summary, with " FINDING" at its end when the
# run found something, and the finding's report to standard error.
run_one() {
  local t=$1 corpus=$out/$1-corpus crashes=$out/$1-crashes log=$out/$1.log
  mkdir -p "$corpus" "$crashes"
  local before rc found runs speed cov line lim seeds
  before=$(findings_in "$crashes")
  read -r -a lim <<<"$(limits_of "$t")"
  read -r -a seeds <<<"$(seeds_of "$t")"
  set +e
  local secs=$seconds
  if [ "$t" = frames ] && [ -n "${MJ_FUZZ_FRAMES_SECONDS:-}" ]; then secs=$MJ_FUZZ_FRAMES_SECONDS; fi
  (cd "$out" && "${isolate[@]}" "$out/tests/fuzz/${t}_fuzz" "${lim[@]}" -rss_limit_mb=2048 -max_total_time="$secs" \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}") >"$log" 2>&1
  rc=$?
  set -e
  found=$(($(findings_in "$crashes") - before))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  line="$t: ${runs:-?} runs, ${speed:-?} exec/s, ${cov:-cov: ?}, findings $found (log $log)"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    line="$line FINDING"
    grep -m1 -A25 -E 'ERROR: |fuzz finding|runtime error|Timeout|out-of-memory|malloc\(' "$log" >&2 || tail -40 "$log" >&2
  fi
  echo "$line" >"$out/$t.summary"
  echo "$line"
}

# Several targets run side by side, as many at once as MJ_FUZZ_JOBS (half the cores by default,
# so that a busy machine does not push an input past its time limit, and at least two: the frame
# target's long run then leaves a slot for the others on a small machine); each keeps its own time
# limit, so the whole takes about as long as the slowest wave.
half=$(($(nproc) / 2))
parallel=${MJ_FUZZ_JOBS:-$((half > 2 ? half : 2))}
for t in "${run[@]}"; do
  rm -f "$out/$t.summary"
  if [ "$parallel" -gt 1 ] && [ ${#run[@]} -gt 1 ]; then
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    run_one "$t" &
  else
    run_one "$t"
  fi
done
wait
bad=0
summary=()
for t in "${run[@]}"; do
  line=$(cat "$out/$t.summary" 2>/dev/null || echo "$t: did not run FINDING")
  [[ $line == *" FINDING" ]] && bad=$((bad + 1))
  summary+=("$line")
done
if [ ${#run[@]} -gt 1 ]; then
  echo "--"
  printf '%s\n' "${summary[@]}"
fi
echo "fuzz: $((${#run[@]} - bad)) passed, $bad failed"
[ "$bad" -eq 0 ]
