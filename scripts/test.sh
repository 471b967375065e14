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
run() {
  # Window tests need a display; Xvfb gives one where there is none.
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  else
    "$@"
  fi
}
if [ "${LK_SANITIZE:-0}" = 1 ]; then
  # Leaks of third-party libraries only (tests/sanitizers/lsan.supp). Mesa's GL driver is
  # unloaded before the leak check, so a block its globals still hold looks leaked from a
  # module no suppression can name: every test keeps the driver loaded instead (not only the
  # window tests: the install and screenshot tests start the windowed game too).
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp"
  export UBSAN_OPTIONS="print_stacktrace=1"
  driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  preload=()
  [ -f "$driver" ] && preload=(env LD_PRELOAD="$driver" ASAN_OPTIONS=verify_asan_link_order=0)
  run "${preload[@]}" ctest --output-on-failure -j"$(nproc)"
else
  run ctest --output-on-failure -j"$(nproc)"
fi
