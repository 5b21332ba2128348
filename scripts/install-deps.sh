#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; only those missing.
set -euo pipefail
pkgs=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev libgl-dev
  libgtest-dev
  fonts-wqy-microhei
  imagemagick gifsicle sox espeak-ng
  clang-16 libclang-rt-16-dev clang-format-14
  microsocks dante-server
  python3
  xvfb xdotool openbox x11-utils
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
