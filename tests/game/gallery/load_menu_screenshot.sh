#!/usr/bin/env bash
# load_menu_screenshot.sh [BUILD_DIR]
# Draws the open "Load" menu with three saved designs headless (the render test of
# LoadMenuRenderTest.cpp) and keeps the frame as docs/screenshots/load_menu.png.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
build="${1:-$root/build}"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
SDL_AUDIODRIVER=dummy ATELIER_SCREENSHOT_DIR="$shots" \
  "$build/tests/atelier_tests" --gtest_filter='LoadMenuRenderTest.*' >"$shots/log.txt" 2>&1 ||
  { cat "$shots/log.txt"; exit 1; }
cp "$shots/load_menu.png" "$root/docs/screenshots/load_menu.png"
echo "wrote $root/docs/screenshots/load_menu.png"
