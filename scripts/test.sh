#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a plain build, then under ASan+UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
# Paths inside the checkout count relative for the compiler cache, so a fresh clone elsewhere on
# the same machine reuses what an earlier build compiled.
export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=1
export QT_QPA_PLATFORM=offscreen
# The web engine inside Qt is built with its own allocator: it frees objects through a base of
# another size, which the sanitizer's new/delete size check takes for a fault in every test that
# opens a web page. That check is off; leaks, bounds and use-after-free stay checked.
# The sanitizer's record of dynamic thread-local blocks (through __tls_get_addr) goes wrong with
# the plug-ins Qt loads: at a program's exit the leak scanner's tracer met a bogus block and crashed
# ("Tracer caught signal 11") in the same test programs every run. Without that record those blocks
# are not scanned as roots; no test reports a leak for it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)
# Each stage says what it took, so that a slow run shows where its time went.
stage() {
  local TIMEFORMAT="== $1: %0R s wall, %0U s user + %0S s system"
  shift
  time "$@"
}
stage "plain build" bash scripts/build.sh build
stage "plain tests" bash -c 'cd build && ctest --output-on-failure -j "$1" --timeout 300' - "$jobs"
# The sanitizer and fuzz trees take the plain tree's pictures and sounds and leave out what is
# only run by hand.
export MJ_PLAIN_TREE=$here/build
stage "sanitizer build" bash scripts/build.sh build-asan -DMJ_SANITIZE=ON -DMJ_PLAIN_TREE="$MJ_PLAIN_TREE"
stage "sanitizer tests" bash scripts/sanitizer_tests.sh build-asan "$jobs"
# Every fuzz target for a short while from its kept inputs: a new handler that crashes on the
# seeds fails the run. The frame target runs longer (MJ_FUZZ_FRAMES_SECONDS), long enough for its
# mutations to reach a handler's fields past the recorded values. The long runs are by hand
# (scripts/fuzz.sh); MJ_FUZZ_SECONDS=0 skips these.
fuzz_seconds=${MJ_FUZZ_SECONDS:-20}
export MJ_FUZZ_FRAMES_SECONDS=${MJ_FUZZ_FRAMES_SECONDS:-240}
if [ "$fuzz_seconds" -gt 0 ]; then stage "fuzz stage" bash scripts/fuzz.sh all "$fuzz_seconds"; fi
