#!/usr/bin/env bash
# Builds the game and its tests (installing what they need) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --test
cmake --preset test >/dev/null
cmake --build --preset test
# A virtual display lets the render smoke tests run on machines without one.
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset test
else
  ctest --preset test
fi
# Each fuzz target for 20 s when clang is there (tools/fuzz.sh skips itself without it).
tools/fuzz.sh 20
