#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client's main job: the test game server with a
# short script, the stand-in lobby, and the client that the lobby starts. Extra arguments go to
# the stand-in lobby (see `build/tools/lobby/mjlobby --help`).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
bash scripts/build.sh build
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
port=${MJ_PORT:-47011}
script=${MJ_SERVER_SCRIPT:-tools/gamesrv/scripts/login.txt}
build/tools/gamesrv/mjgamesrv --port "$port" "$script" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
build/tools/lobby/mjlobby --server 127.0.0.1 --port "$port" --start "$@"
