#!/usr/bin/env bash
# The sanitizer tree's tests (scripts/test.sh). At a program's exit LeakSanitizer stops every thread
# through a tracer to scan for leaks; now and then that tracer itself crashes on a thread that is
# just ending ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal error"), most
# often on a loaded machine. That says nothing about the program: a test that failed only so is run
# once more. Any other failure, or the same crash twice, fails the stage.
set -uo pipefail
cd "${1:?build tree}"
jobs=${2:-4}
ctest --output-on-failure -j "$jobs" --timeout 600 && exit 0

log=Testing/Temporary/LastTest.log
failed=Testing/Temporary/LastTestsFailed.log
[ -f "$log" ] && [ -f "$failed" ] || exit 1
# Tests whose output holds the scanner's own crash, and every failed test by name.
crashed=$(awk '/^[0-9]+\/[0-9]+ Testing: /{name=$0; sub(/^[0-9]+\/[0-9]+ Testing: /,"",name)}
               /LeakSanitizer has encountered a fatal error/{print name}' "$log" | sort -u)
all=$(cut -d: -f2- "$failed" | sort -u)
others=$(comm -23 <(printf '%s\n' "$all") <(printf '%s\n' "$crashed"))
if [ -n "$others" ] || [ -z "$all" ]; then exit 1; fi
echo "== the leak scanner crashed (not a finding) in: $(echo $all); running them once more"
ctest --output-on-failure --rerun-failed --timeout 600
