#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client's main job (scripts/main_job.sh): the
# test game server, the stand-in lobby and the client that the lobby starts. Extra arguments go
# to the stand-in lobby (see `build/tools/lobby/mjlobby --help`).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$here/build"
exec bash "$here/scripts/main_job.sh" "$here/build" "$@"
