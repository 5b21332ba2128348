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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No display: Qt's offscreen platform, with a screen of MJ_SCREEN_SIZE (default 1280x1024).
  size=${MJ_SCREEN_SIZE:-1280x1024}
  cat > build/offscreen-screens.json <<JSON
{"screens":[{"name":"main","x":0,"y":0,"width":${size%x*},"height":${size#*x},"logicalDpi":96,"dpr":1}]}
JSON
  export QT_QPA_PLATFORM="offscreen:configfile=$here/build/offscreen-screens.json"
fi
port=${MJ_PORT:-47011}
script=${MJ_SERVER_SCRIPT:-tools/gamesrv/scripts/login.txt}
build/tools/gamesrv/mjgamesrv --port "$port" "$script" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
build/tools/lobby/mjlobby --server 127.0.0.1 --port "$port" --start "$@"
