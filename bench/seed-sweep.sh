#!/usr/bin/env bash
# Throughput of talvira-batch's sweep over seeds: the eight methods on an
# order-3 plant (model L = 3, R = 4), 10,000 iterations per run, with --jobs 1
# and --jobs 2 (goal: at least 1.8 times the seeds per second with two), and
# its peak memory for 16 and 256 seeds (it should not grow with the count).
# Each timing is the best of three, since other work on the machine only slows.
set -euo pipefail
BUILD_DIR="${1:-build}"
TOOL="$BUILD_DIR/batch/talvira-batch"
if [ ! -x "$TOOL" ]; then
  echo "seed-sweep: $TOOL not built"
  exit 0
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cat > "$WORK/sweep.json" << 'JSON'
{
  "plant": {"order": 3, "gain": 1, "time_constants": [1, 2, 3, 0.5, 0, 0], "step": 0.5},
  "noise_level": 0.01,
  "model": {"left_order": 3, "right_order": 4},
  "method": "all",
  "alpha": 1000,
  "gamma": {"stochastic-approximation": 0.5, "kaczmarz": 0.1, "gradient-quadratic": 0.05,
            "gradient-modulus": 0.01, "simplified-quadratic": 0.05, "simplified-modulus": 0.01,
            "sign": 0.001},
  "observations": 10000
}
JSON
SEEDS=64

# Best wall time of three runs, in seconds.
best_time() {
  local best=""
  for _ in 1 2 3; do
    local start end seconds
    start="$(date +%s.%N)"
    "$TOOL" "$WORK/sweep.json" "$@" > /dev/null
    end="$(date +%s.%N)"
    seconds="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')"
    if [ -z "$best" ] || awk -v s="$seconds" -v b="$best" 'BEGIN { exit !(s < b) }'; then
      best="$seconds"
    fi
  done
  echo "$best"
}

one="$(best_time --seeds "1:$SEEDS" --jobs 1)"
two="$(best_time --seeds "1:$SEEDS" --jobs 2)"
awk -v n="$SEEDS" -v a="$one" -v b="$two" 'BEGIN {
  printf "seed sweep, %d seeds x 8 methods x 10001 iterations: --jobs 1 %.3f s (%.1f seeds/s), --jobs 2 %.3f s (%.1f seeds/s), %.2f x\n", n, a, n / a, b, n / b, a / b
  printf "seed sweep goal (--jobs 2 at least 1.8 x --jobs 1): %s\n", (a / b >= 1.8 ? "met" : "NOT met")
}'

if command -v /usr/bin/time > /dev/null; then
  for count in 16 256; do
    kilobytes="$(/usr/bin/time -f %M "$TOOL" "$WORK/sweep.json" --seeds "1:$count" --jobs 2 \
      2>&1 > /dev/null | tail -n1)"
    echo "seed sweep peak memory, $count seeds: $((kilobytes / 1024)) MB"
  done
fi
