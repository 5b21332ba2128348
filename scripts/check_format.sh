#!/usr/bin/env bash
# check_format.sh: every tracked C++ source follows .clang-format (clang-format 14, the version
# the tree was formatted with: other versions lay some lines out differently). Prints the files
# that differ; fix them with `clang-format-14 -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-14 >/dev/null || { echo "clang-format-14 is missing (scripts/install-deps.sh installs it)"; exit 1; }
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools -name '*.cpp' -o -name '*.h')
bad=$(echo "$files" | xargs -P "$(nproc)" -n 16 clang-format-14 --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
  echo "not formatted:"
  echo "$bad"
  exit 1
fi
echo "format: ok"
