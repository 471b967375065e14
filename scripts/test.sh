#!/usr/bin/env bash
# Builds and runs every test: unit tests, scenario files and the window tests under Xvfb.
# LK_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${LK_SANITIZE:-0}" = 1 ]; then
  export LK_BUILD_DIR="${LK_BUILD_DIR:-$root/build-sanitize}"
  "$root/scripts/build.sh" -DLK_SANITIZE=ON -DLK_BENCH=OFF
else
  export LK_BUILD_DIR="${LK_BUILD_DIR:-$root/build}"
  "$root/scripts/build.sh"
fi
cd "$LK_BUILD_DIR"
# Window tests need a display; Xvfb gives one where there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j"$(nproc)"
else
  ctest --output-on-failure -j"$(nproc)"
fi
