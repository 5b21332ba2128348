#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures DIR (the first time, and again whenever options are
# given, so that a configured tree takes -DMJ_SANITIZE=ON and the like) and builds it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$dir" -j "$(nproc)"
