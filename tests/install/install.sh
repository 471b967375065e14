#!/usr/bin/env bash
# The game installed as a user would: `cmake --install` into a clean prefix, the installed copy
# moved elsewhere and run from there (--check, and a screenshot when there is a display), then
# `uninstall`, which must leave the prefix empty. Usage: install.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/lk-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export LK_DATA_DIR="$work/data"  # the player's own data stays untouched
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/lampkeeper share/lampkeeper/scenes/build.json share/lampkeeper/settings/keys.json \
         share/applications/lampkeeper.desktop share/icons/hicolor/scalable/apps/lampkeeper.svg; do
  [ -e "$work/prefix/$f" ] || fail "missing $f"
done
grep -q '^Exec=lampkeeper' "$work/prefix/share/applications/lampkeeper.desktop" || fail "desktop entry"

# A moved prefix still works: the binary looks for its resources beside itself. A fault planted
# in the installed copy alone shows that it reads those, not the checkout's.
mv "$work/prefix" "$work/moved"
bin="$work/moved/bin/lampkeeper"
out="$("$bin" --check)" || fail "--check of the installed copy failed: $out"
echo "$out" | grep -q "0 fault(s)" || fail "--check: $out"
echo '{"objects": [' > "$work/moved/share/lampkeeper/scenes/Planted.json"
if out="$("$bin" --check)"; then fail "--check did not read the installed resources: $out"; fi
echo "$out" | grep -q "$work/moved/share/lampkeeper/scenes/Planted.json" || fail "--check: $out"
rm "$work/moved/share/lampkeeper/scenes/Planted.json"
if [ -n "${DISPLAY:-}" ]; then
  "$bin" --scene TestRoom --screenshot "$work/shot.png" --frames 5 >/dev/null
  [ -s "$work/shot.png" ] || fail "no screenshot from the installed copy"
fi
mv "$work/moved" "$work/prefix"

cmake --build "$build" --target uninstall >/dev/null
left="$(find "$work/prefix" -type f)"
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$work/prefix/share/lampkeeper" ] || fail "share/lampkeeper left after uninstall"
echo "install test: installed, ran from a moved prefix and uninstalled cleanly"
