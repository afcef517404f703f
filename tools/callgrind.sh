#!/usr/bin/env bash
# Instructions per steady headless frame of a scripted ride in each park, counted by
# callgrind: free of the machine's noise, so before-and-after figures compare exactly.
# Only World::frame is counted, and the ride is run to two lengths so that loading and the
# first frames' work cancel out of the difference.
#   tools/callgrind.sh [TARVELLO]     default: build/release/app/tarvello (built if missing)
#   FRAMES="240 360" SCENES="FreePlayOpenTest FreePlay3 FreePlay4" tools/callgrind.sh
#   FALL=1 tools/callgrind.sh     a ride into a wall: the frame that replaces the fallen
#                                 rider, the costliest other frame and the median frame
#   FALL=1 FALL_SCENE=FreePlayOpenTest FALL_FRAMES=2400 FALL_MOVE="1, 0" tools/callgrind.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/app/tarvello}"
if [[ ! -x "$bin" && "$bin" == build/release/app/tarvello ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-8}" --target tarvello
fi
[[ -x "$bin" ]] || { echo "callgrind: no program at $bin" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "callgrind: valgrind is not installed" >&2; exit 1; }
read -r short long <<<"${FRAMES:-240 360}"
((long > short)) || { echo "callgrind: FRAMES needs a shorter then a longer count" >&2; exit 1; }
scenes=(${SCENES:-FreePlayOpenTest FreePlay3 FreePlay4})
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Push off, carve, coast, then pop: rays, contacts, camera and UI all get their share.
cat >"$work/ride.json" <<'EOF'
[{"frame": 0, "move": [0, 1]}, {"frame": 180, "move": [0.5, 1]}, {"frame": 300, "move": [0, 0]},
 {"frame": 340, "trick": [0, 1]}, {"frame": 350, "trick": [0, 0]}]
EOF

# Instructions counted inside World::frame over a ride of $2 frames in scene $1.
count() {
  local run="$work/$1-$2"
  mkdir -p "$run/data"
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='tv::World::frame(double)' \
    --callgrind-out-file="$run/out" "$bin" --headless --scene "$1" --frames "$2" \
    --data-dir "$run/data" --input "$work/ride.json" >/dev/null 2>"$run/log" ||
    { cat "$run/log" >&2; return 1; }
  awk '/^summary:/ {print $2}' "$run/out"
}

# Every frame of a ride of $2 frames in scene $1 counted on its own: each frame that replaced
# a fallen rider, the costliest other frame past the first ten (those load the scene), and
# the median.
per_frame() {
  local run="$work/fall-$1"
  mkdir -p "$run/data"
  echo "[{\"frame\": 0, \"move\": [${FALL_MOVE:--1, 0}]}]" >"$run/ride.json"
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='tv::World::frame(double)' \
    --dump-after='tv::World::frame(double)' --callgrind-out-file="$run/out" "$bin" --headless \
    --scene "$1" --frames "$2" --data-dir "$run/data" --input "$run/ride.json" >/dev/null \
    2>"$run/log" || { cat "$run/log" >&2; return 1; }
  local f n ir replaced=0 worst=0 all=()
  for f in "$run"/out.*; do
    n=${f##*.}
    ir=$(awk '/^summary:/ {print $2}' "$f")
    all+=("$ir")
    ((n > 10)) || continue
    if grep -q 'riders::replaceFallen' "$f"; then
      printf '%-18s replaced at frame %-6d %12d\n' "$1" "$n" "$ir"
      replaced=1
    elif ((ir > worst)); then
      worst=$ir
    fi
  done
  ((replaced)) || echo "$1: no rider was replaced in $2 frames (try a longer FALL_FRAMES)"
  printf '%-18s worst other frame %19d\n' "$1" "$worst"
  printf '%s\n' "${all[@]}" | sort -n | awk '{v[NR] = $1} END {printf "%-18s median frame %24d\n", scene, v[int((NR + 1) / 2)]}' scene="$1"
}

if [[ -n "${FALL:-}" ]]; then
  # Pushed sideways, the rider turns into the scenery, is stuck, falls and is replaced (the
  # exact frame moves with any change to the ride or the physics; FALL_MOVE sets the stick).
  per_frame "${FALL_SCENE:-FreePlay3}" "${FALL_FRAMES:-2400}"
  exit
fi

printf '%-18s %14s\n' scene "Ir/frame"
for scene in "${scenes[@]}"; do
  a=$(count "$scene" "$short")
  b=$(count "$scene" "$long")
  printf '%-18s %14d\n' "$scene" $(((b - a) / (long - short)))
done
