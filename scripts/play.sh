#!/usr/bin/env bash
# Builds the game (only the game, not the tests) and starts it in a window. Arguments go to
# lampkeeper (see --help); without any, the game starts in the test room (the menu and the maps
# come later).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
LK_BUILD_TARGET=lampkeeper "$root/scripts/build.sh"  # the game alone, not the tests first
[ $# -gt 0 ] || set -- --scene TestRoom
exec "${LK_BUILD_DIR:-$root/build}/lampkeeper" "$@"
