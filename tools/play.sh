#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Extra arguments go to tarvello.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/tarvello "$@"
