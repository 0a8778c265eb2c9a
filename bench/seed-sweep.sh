#!/usr/bin/env bash
# Throughput of talvira-batch's sweep over seeds: the eight methods on an
# order-3 plant (model L = 3, R = 4), 10,000 iterations per run, with --jobs 1
# and --jobs 2 (goal: at least 1.8 times the seeds per second with two), and
# its peak memory for 16 and 256 seeds (it should not grow with the count);
# then the time and peak memory of a merge of summaries of many seed ranges.
# Each timing is the best of three, since other work on the machine only slows
# it down (/usr/bin/time comes with the Debian package time).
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
SEEDS=512

# Wall and processor seconds ("wall cpu") of the fastest of three runs. On a
# busy machine the processor time still shows what the threads cost.
best_time() {
  local best="" best_cpu=""
  for _ in 1 2 3; do
    local figures wall cpu
    figures="$( { /usr/bin/time -f '%e %U %S' "$TOOL" "$WORK/sweep.json" "$@" > /dev/null; } 2>&1 |
      tail -n1)"
    wall="$(echo "$figures" | awk '{ print $1 }')"
    cpu="$(echo "$figures" | awk '{ printf "%.2f", $2 + $3 }')"
    if [ -z "$best" ] || awk -v s="$wall" -v b="$best" 'BEGIN { exit !(s < b) }'; then
      best="$wall"
      best_cpu="$cpu"
    fi
  done
  echo "$best $best_cpu"
}

read -r one one_cpu <<< "$(best_time --seeds "1:$SEEDS" --jobs 1)"
read -r two two_cpu <<< "$(best_time --seeds "1:$SEEDS" --jobs 2)"
awk -v n="$SEEDS" -v a="$one" -v b="$two" -v ca="$one_cpu" -v cb="$two_cpu" 'BEGIN {
  printf "seed sweep, %d seeds x 8 methods x 10001 iterations: --jobs 1 %.2f s (%.1f seeds/s, %.2f s of processor), --jobs 2 %.2f s (%.1f seeds/s, %.2f s of processor), %.2f x\n", n, a, n / a, ca, b, n / b, cb, a / b
  printf "seed sweep goal (--jobs 2 at least 1.8 x --jobs 1): %s\n", (a / b >= 1.8 ? "met" : "NOT met (on an idle machine?)")
}'
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg)"

for count in 16 256; do
  kilobytes="$(/usr/bin/time -f %M "$TOOL" "$WORK/sweep.json" --seeds "1:$count" --jobs 2 \
    2>&1 > /dev/null | tail -n1)"
  echo "seed sweep peak memory, $count seeds: $((kilobytes / 1024)) MB"
done

# The README's example experiment (its block after "`experiment.json`:"), the
# figure the README gives to size the ranges of a study over several machines:
# seeds per second on one core (--jobs 1), and per second of processor time.
source "$(dirname "$0")/../tests/support/readme.sh"
readme_block "$(dirname "$0")/../README.md" '`experiment.json`:' > "$WORK/readme.json"
README_SEEDS=5000
best_readme=""
best_readme_cpu=""
for _ in 1 2 3; do
  figures="$( { /usr/bin/time -f '%e %U %S' "$TOOL" "$WORK/readme.json" --seeds "1:$README_SEEDS" \
    --jobs 1 > /dev/null; } 2>&1 | tail -n1)"
  wall="$(echo "$figures" | awk '{ print $1 }')"
  if [ -z "$best_readme" ] || awk -v s="$wall" -v b="$best_readme" 'BEGIN { exit !(s < b) }'; then
    best_readme="$wall"
    best_readme_cpu="$(echo "$figures" | awk '{ printf "%.2f", $2 + $3 }')"
  fi
done
awk -v n="$README_SEEDS" -v a="$best_readme" -v c="$best_readme_cpu" 'BEGIN {
  printf "README example sweep, %d seeds, --jobs 1: %.2f s (%.0f seeds/s), %.2f s of processor (%.0f seeds per second of one core: 10,000 seeds in %.1f s)\n", n, a, n / a, c, n / c, 10000 * c / n
}'
echo "load average while measuring: $(cut -d" " -f1-3 /proc/loadavg)"
# The merge of two summaries of a million seed ranges each, every range one
# seed next to the last: time and peak memory (memory should follow the few
# disjoint ranges, not the files). Every run of this experiment fails, so a
# summary of one seed becomes one of many by its counts and its seeds alone.
cat > "$WORK/failing.json" << 'JSON'
{
  "plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
  "model": {"left_order": 1, "right_order": 2},
  "method": "gradient-quadratic",
  "gamma": 1000000,
  "observations": 100
}
JSON
RANGES=1000000
"$TOOL" "$WORK/failing.json" --seeds 0:1 > "$WORK/one.json"
many_ranges() {  # many_ranges FIRST > FILE: RANGES adjacent ranges of one seed from FIRST
  sed -e "s/\"runs\": 1$/\"runs\": $RANGES/" -e "s/\"failed\": 1,/\"failed\": $RANGES,/" \
    -e '/"seeds": \[/q' "$WORK/one.json"
  awk -v first="$1" -v n="$RANGES" 'BEGIN {
    for (i = 0; i < n; ++i) printf "        {\n            \"count\": 1,\n            \"first\": %d\n        }%s\n", first + i, (i + 1 < n ? "," : "")
    print "    ]\n}"
  }'
}
many_ranges 0 > "$WORK/part-1.json"
many_ranges "$RANGES" > "$WORK/part-2.json"
figures="$( { /usr/bin/time -f '%e %M' "$TOOL" --merge "$WORK/part-1.json" "$WORK/part-2.json" \
  > "$WORK/merged.json"; } 2>&1 | tail -n1)"
grep -q "\"count\": $((2 * RANGES))," "$WORK/merged.json"
echo "summary merge, 2 files x $RANGES seed ranges ($(($(stat -c %s "$WORK/part-1.json") / 1048576)) MB each): $(echo "$figures" | awk '{ printf "%.2f s, peak memory %d MB", $1, $2 / 1024 }')"
