#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need.
# Safe to run again: packages already present are skipped by apt-get.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libsqlite3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  valgrind
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
