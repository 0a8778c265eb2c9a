#!/usr/bin/env bash
# Times a complete run through the window program's code (offscreen): plant
# order 3, model R = 4, L = 3, least squares, from the confirmed prompts to the
# results window painted. Goal: under 2 s and 600 MB at N = 1,000,000.
# Then the repaints while the charts are panned and zoomed at the size of a
# maximised window on 1280 x 1024. Goal: at most 50 ms each at N = 1,000,000
# (processor time of the window's thread; the wall time also shows how busy
# the machine was).
set -euo pipefail
BUILD_DIR="${1:-build}"
BENCH="$BUILD_DIR/tests/results/window_bench"
if [ ! -x "$BENCH" ]; then
  echo "window-bench: $BENCH not built (the window program is off?)"
  exit 0
fi
for n in 100000 1000000; do
  errors="$(mktemp)"
  output="$(QT_QPA_PLATFORM=offscreen "$BENCH" "$n" 2> "$errors" || true)"
  line="$(echo "$output" | grep '^window run' || true)"
  if [ -z "$line" ]; then
    echo "window-bench: the run with N = $n failed:"
    cat "$errors"
    rm -f "$errors"
    exit 1
  fi
  rm -f "$errors"
  echo "$output" | grep '^repaint' || true
  echo "$line"
  if [ "$n" = 1000000 ]; then
    seconds="$(echo "$line" | sed -n 's/.*: \([0-9.]*\) s,.*/\1/p')"
    megabytes="$(echo "$line" | sed -n 's/.*peak memory \([0-9]*\) MB.*/\1/p')"
    if awk -v s="$seconds" -v m="$megabytes" 'BEGIN { exit !(s < 2 && m < 600) }'; then
      echo "window run goal (under 2 s, under 600 MB): met"
    else
      echo "window run goal (under 2 s, under 600 MB): NOT met"
    fi
    slowest="$(echo "$output" | sed -n 's/.*processor slowest \([0-9.]*\) ms.*/\1/p' | sort -g | tail -1)"
    if awk -v s="$slowest" 'BEGIN { exit !(s != "" && s <= 50) }'; then
      echo "repaint goal (at most 50 ms): met, slowest $slowest ms"
    else
      echo "repaint goal (at most 50 ms): NOT met, slowest ${slowest:-?} ms"
    fi
  fi
done
