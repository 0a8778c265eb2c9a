#!/usr/bin/env bash
# Runs the benchmarks and prints their figures.
set -euo pipefail
BUILD_DIR="${1:-build}"
HERE="$(cd "$(dirname "$0")" && pwd)"
if [ -x "$BUILD_DIR/bench/bench_engine" ]; then
  "$BUILD_DIR/bench/bench_engine"
fi
bash "$HERE/seed-sweep.sh" "$BUILD_DIR"
if [ -f "$HERE/window-bench.sh" ]; then
  bash "$HERE/window-bench.sh" "$BUILD_DIR"
fi
if [ -f "$HERE/comparison-bench.sh" ]; then
  bash "$HERE/comparison-bench.sh" "$BUILD_DIR"
fi
bash "$HERE/python-bench.sh" "$BUILD_DIR"
