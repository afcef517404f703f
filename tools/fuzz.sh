#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each one for SECONDS
# (default 20) on a scratch copy of its seed corpus under fuzz/corpus/. A crash leaves its
# input in build/fuzz/ and makes this script fail.
#   tools/fuzz.sh [SECONDS] [TARGET...]     targets: content script store remote
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(content script store remote)
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-8}" --target "${targets[@]/%/_fuzz}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp -r "fuzz/corpus/$t/." "$work/$t/"
  if build/fuzz/fuzz/"${t}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2560 -timeout=20 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/${t}-" "$work/$t" >"$work/$t.log" 2>&1; then
    # libFuzzer separates the run count from DONE by a tab; a missing summary is not a failure.
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$t.log" | tail -1 || true)
    rate=$(grep -E 'stat::average_exec_per_sec' "$work/$t.log" | awk '{print $2}' || true)
    echo "fuzz: $t: ${done_line:-no summary} (${rate:-?} exec/s)"
  else
    echo "fuzz: $t FAILED; the log ends:"
    tail -40 "$work/$t.log"
    status=1
  fi
done
exit $status
