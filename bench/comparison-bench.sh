#!/usr/bin/env bash
# Times the comparison of all eight methods through the window program's code
# (offscreen): plant order 3, model R = 4, L = 3, N = 1,000,000, from the
# confirmed dialog to the comparison window painted. Goal: under 3 s.
set -euo pipefail
BUILD_DIR="${1:-build}"
BENCH="$BUILD_DIR/tests/comparison/comparison_bench"
if [ ! -x "$BENCH" ]; then
  echo "comparison-bench: $BENCH not built (the window program is off?)"
  exit 0
fi
errors="$(mktemp)"
output="$(QT_QPA_PLATFORM=offscreen "$BENCH" 1000000 2> "$errors" || true)"
line="$(echo "$output" | grep '^comparison of' || true)"
if [ -z "$line" ]; then
  echo "comparison-bench: the comparison failed:"
  cat "$errors"
  rm -f "$errors"
  exit 1
fi
rm -f "$errors"
echo "$output" | grep -v '^painted'
seconds="$(echo "$line" | sed -n 's/.*: \([0-9.]*\) s,.*/\1/p')"
if awk -v s="$seconds" 'BEGIN { exit !(s < 3) }'; then
  echo "comparison goal (under 3 s): met"
else
  echo "comparison goal (under 3 s): NOT met"
fi
