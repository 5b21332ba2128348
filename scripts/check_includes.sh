#!/usr/bin/env bash
# check_includes.sh [ROOT]: every `#include "folder/..."` under src/ and tools/ of ROOT (default:
# this checkout) must follow the table of allowed include edges below; any other edge fails.
# check_includes.sh --self-test: plants a wrong edge in a copy of the tree and fails unless the
# check catches it (and passes the unplanted copy).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--self-test" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cp -r "$here/src" "$here/tools" "$tmp/"
  bash "$0" "$tmp" >/dev/null || { echo "self-test: the copied tree fails the check"; exit 1; }
  printf '#include "connection/dispatcher.h"\n' > "$tmp/src/wire/planted.h"
  if bash "$0" "$tmp" >/dev/null; then
    echo "self-test: a planted edge wire -> connection was not caught"
    exit 1
  fi
  echo "self-test: planted edge caught"
  exit 0
fi

root=${1:-$here}

# The layers of src/, lowest first. A folder may include its own headers and those of every
# folder before it; a call that must go the other way goes through a hook that the higher folder
# installs at start-up. Results stands above the table, whose window its settlement writes
# (balances, system lines, the ready clock), and below hand play, frame, props and rewards, which
# open, hide and mark its windows (score, Hero); connection decodes every command and calls the
# displays; app is the thin program.
layers=(platform core wire media table results play frame rewards match watch connection app)

declare -A allowed
for i in "${!layers[@]}"; do allowed[src/${layers[$i]}]="${layers[*]:0:$((i + 1))}"; done
# Tools: the test game server speaks the wire and nothing of the client above it; the stand-in
# lobby uses only the platform layer; the picture generator compiles in the LZW packer of media.
allowed[tools/gamesrv]="platform core wire gamesrv"
allowed[tools/lobby]="platform lobby"
allowed[tools/artgen]="media artgen"
allowed[tools/sounds]=""
allowed[tools/propdll]="platform propdll"

fail=0
re='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([a-z_]+)/'
while IFS= read -r hit; do
  [[ $hit =~ $re ]] || continue
  rel=${BASH_REMATCH[1]#"$root"/}
  lineno=${BASH_REMATCH[2]}
  target=${BASH_REMATCH[3]}
  IFS=/ read -r top sub _ <<<"$rel"
  owner=$top/$sub
  if [ -z "${allowed[$owner]+set}" ]; then
    echo "$rel:$lineno: folder $owner is not in the include table (scripts/check_includes.sh)"
    fail=1
    continue
  fi
  if [[ " ${allowed[$owner]} " != *" $target "* ]]; then
    echo "$rel:$lineno: $owner may not include $target/ (allowed: ${allowed[$owner]:-nothing})"
    fail=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$root/src" "$root/tools" || true)
[ $fail -eq 0 ] && echo "include edges: ok"
exit $fail
