#!/usr/bin/env bash
# The Python module against the batch tool and a numpy loop, on one run of
# 1,000,000 iterations of least squares with M = 7 (model L = 3, R = 4):
#   talvira.run against talvira-batch without --csv (goal: within 1.2 times)
#   and with --csv (goal: faster), each as a whole process;
#   talvira.run against the same least squares as a numpy loop (goal: at least
#   10 times faster), the loop given the run's u and y;
#   peak memory of talvira.run above the interpreter's own (python3 importing
#   talvira and numpy), against the size of the arrays returned (goal: at most
#   1.2 times);
#   how long after SIGINT a run stops with KeyboardInterrupt (goal: 0.2 s).
# Times are the median of five runs (three for the numpy loop), from
# /usr/bin/time (Debian package time).
set -euo pipefail
BUILD_DIR="${1:-build}"
BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
TOOL="$BUILD_DIR/batch/talvira-batch"
PYTHON="${PYTHON:-/usr/bin/python3}"
export PYTHONPATH="$BUILD_DIR/python"
if ! "$PYTHON" -c 'import talvira' 2> /dev/null; then
  echo "python-bench: the module talvira is not built in $BUILD_DIR/python"
  exit 0
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cat > "$WORK/rls.json" << 'JSON'
{
  "plant": {"order": 3, "gain": 1, "time_constants": [1, 2, 3, 0.5, 0, 0], "step": 0.5},
  "noise_level": 0.01,
  "model": {"left_order": 3, "right_order": 4},
  "method": "rls",
  "alpha": 1000,
  "observations": 999999,
  "seed": 1
}
JSON

# "wall peak-KiB" of one run of the command.
measure() {
  { /usr/bin/time -f '%e %M' "$@" > /dev/null; } 2>&1 | tail -n1
}
# The median wall time and peak memory of `count` runs.
median() {
  local count="$1"
  shift
  for _ in $(seq "$count"); do measure "$@"; done | sort -n |
    awk '{ wall[NR] = $1; peak[NR] = $2 } END { m = int((NR + 1) / 2); print wall[m], peak[m] }'
}

RUN=("$PYTHON" -c "import talvira; talvira.run('$WORK/rls.json')")
read -r module module_peak < <(median 5 "${RUN[@]}")
read -r batch _ < <(median 5 "$TOOL" "$WORK/rls.json")
read -r batch_csv _ < <(median 5 "$TOOL" "$WORK/rls.json" --csv "$WORK/rls.csv")
read -r bare bare_peak < <(median 5 "$PYTHON" -c "import talvira, numpy")
# The run alone, inside the process.
inside="$("$PYTHON" -c "
import time, talvira
best = float('inf')
for _ in range(5):
    start = time.perf_counter(); talvira.run('$WORK/rls.json'); best = min(best, time.perf_counter() - start)
print(f'{best:.3f}')")"

"$PYTHON" - "$WORK" << 'PY'
import sys, numpy, talvira
r = talvira.run(f"{sys.argv[1]}/rls.json")
numpy.save(f"{sys.argv[1]}/u.npy", r.u)
numpy.save(f"{sys.argv[1]}/y.npy", r.y)
numpy.save(f"{sys.argv[1]}/engine_theta.npy", r.theta)
print(sum(r[name].nbytes for name in talvira.ARRAYS), file=open(f"{sys.argv[1]}/bytes", "w"))
PY
read -r loop _ < <(median "${LOOP_RUNS:-3}" "$PYTHON" "$HERE/numpy_rls.py" "$WORK" 3 4 1000)
arrays_kib=$(($(cat "$WORK/bytes") / 1024))
difference="$("$PYTHON" -c "
import numpy; a = numpy.load('$WORK/theta.npy'); b = numpy.load('$WORK/engine_theta.npy')
print(f'{numpy.abs(a - b).max():.1e}')")"

# Ctrl-C: SIGINT once the run's thread is under way, then the time to the exit.
cat > "$WORK/interrupt.py" << PY
import os, signal, sys, time, talvira
# A job started in the background of a script has SIGINT ignored: Ctrl-C's
# handler as an interactive python3 has it.
signal.signal(signal.SIGINT, signal.default_int_handler)
before = len(os.listdir("/proc/self/task"))
print(before, flush=True)
try:
    talvira.run({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
                 "model": {"left_order": 3, "right_order": 4}, "method": "rls", "alpha": 1000,
                 "observations": 50000000, "seed": 1})
except KeyboardInterrupt:
    print(time.monotonic(), flush=True)
PY
latencies=()
for _ in 1 2 3; do
  rm -f "$WORK/interrupt.out"
  "$PYTHON" "$WORK/interrupt.py" > "$WORK/interrupt.out" &
  pid=$!
  deadline=$((SECONDS + 10))
  until [ -s "$WORK/interrupt.out" ] || [ $SECONDS -ge $deadline ]; do sleep 0.01; done
  before="$(head -n1 "$WORK/interrupt.out")"
  while [ "$(ls /proc/$pid/task 2> /dev/null | wc -l)" -le "$before" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.01
  done
  sent="$("$PYTHON" -c 'import time; print(time.monotonic())')"
  kill -INT "$pid"
  wait "$pid" || true
  caught="$(sed -n 2p "$WORK/interrupt.out")"
  latencies+=("$(awk -v a="$sent" -v b="$caught" 'BEGIN { printf "%.3f", b - a }')")
done

echo "python (1,000,000 iterations of rls, M = 7; whole processes, medians):"
awk -v m="$module" -v b="$batch" -v c="$batch_csv" -v l="$loop" -v p="$module_peak" \
  -v q="$bare_peak" -v a="$arrays_kib" -v d="$difference" -v s="${latencies[*]}" -v n="$bare" -v i="$inside" 'BEGIN {
  printf "  talvira.run          %6.2f s   of which python3 importing talvira and numpy %.2f s; the call alone %.3f s (best of 5)\n", m, n, i
  printf "  talvira-batch        %6.2f s   talvira.run / batch = %.2f (goal <= 1.2)\n", b, m / b
  printf "  talvira-batch --csv  %6.2f s   talvira.run / batch --csv = %.2f (goal < 1)\n", c, m / c
  printf "  numpy loop           %6.2f s   numpy loop / talvira.run = %.1f (goal >= 10); its theta differs by %s at most\n", l, l / m, d
  printf "  peak memory %.1f MiB, python3 with talvira and numpy %.1f MiB: %.1f MiB above it for %.1f MiB of arrays = %.2f (goal <= 1.2)\n", p / 1024, q / 1024, (p - q) / 1024, a / 1024, (p - q) / a
  printf "  KeyboardInterrupt after SIGINT: %s s (goal 0.2)\n", s
}'
