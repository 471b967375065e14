#!/usr/bin/env bash
# Builds the game (only the game, not the tests and benchmarks) and starts it in a window at the
# start-up screen, then the menu. Arguments go to lampkeeper (see --help): --scene TestRoom (or
# another room) starts in a test room instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
LK_BUILD_TARGET=lampkeeper "$root/scripts/build.sh"
exec "${LK_BUILD_DIR:-$root/build}/lampkeeper" "$@"
