#!/usr/bin/env bash
# Builds the game and starts it in a window. Arguments go to lampkeeper (see --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "${LK_BUILD_DIR:-$root/build}/lampkeeper" "$@"
