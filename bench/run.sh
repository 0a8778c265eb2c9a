#!/usr/bin/env bash
# Runs the benchmarks and prints their figures.
set -euo pipefail
BUILD_DIR="${1:-build}"
if [ -x "$BUILD_DIR/bench/bench_engine" ]; then
  "$BUILD_DIR/bench/bench_engine"
fi
