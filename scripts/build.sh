#!/usr/bin/env bash
# Configures and builds into build/ (or $LK_BUILD_DIR). Extra arguments go to cmake.
# LK_BUILD_TARGET names the one target to build (default: everything, tests and benchmarks too).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LK_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" ${LK_BUILD_TARGET:+--target "$LK_BUILD_TARGET"}
