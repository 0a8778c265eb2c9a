#!/usr/bin/env bash
# Times a complete run through the window program's code (offscreen): plant
# order 3, model R = 4, L = 3, least squares, from the confirmed prompts to the
# results window painted. Goal: under 2 s and 600 MB at N = 1,000,000.
set -euo pipefail
BUILD_DIR="${1:-build}"
BENCH="$BUILD_DIR/tests/results/window_bench"
if [ ! -x "$BENCH" ]; then
  echo "window-bench: $BENCH not built (the window program is off?)"
  exit 0
fi
for n in 100000 1000000; do
  errors="$(mktemp)"
  line="$(QT_QPA_PLATFORM=offscreen "$BENCH" "$n" 2> "$errors" | grep '^window run' || true)"
  if [ -z "$line" ]; then
    echo "window-bench: the run with N = $n failed:"
    cat "$errors"
    rm -f "$errors"
    exit 1
  fi
  rm -f "$errors"
  echo "$line"
  if [ "$n" = 1000000 ]; then
    seconds="$(echo "$line" | sed -n 's/.*: \([0-9.]*\) s,.*/\1/p')"
    megabytes="$(echo "$line" | sed -n 's/.*peak memory \([0-9]*\) MB.*/\1/p')"
    if awk -v s="$seconds" -v m="$megabytes" 'BEGIN { exit !(s < 2 && m < 600) }'; then
      echo "window run goal (under 2 s, under 600 MB): met"
    else
      echo "window run goal (under 2 s, under 600 MB): NOT met"
    fi
  fi
done
