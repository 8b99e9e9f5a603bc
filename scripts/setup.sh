#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet, and a no-op when
# everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libglm-dev libsqlite3-dev nlohmann-json3-dev libsdl2-dev
  libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libgl1-mesa-dri xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
