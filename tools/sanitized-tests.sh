#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them all. Fails on a failing test and on any sanitizer report, whether it comes
# from a test program or from a program a test starts (the window program, the
# batch tool): every report is written to a file of its own and shown at the end.
#   sanitized-tests.sh [build directory, default build-asan]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${1:-build-asan}"
mkdir -p "$BUILD_DIR"
BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"
REPORTS="$BUILD_DIR/sanitizer-reports"

# Undefined behaviour already stops the program (-fno-sanitize-recover=all);
# leaks are reported at a normal exit, so the tests let their programs exit.
# Alongside ASan, GCC's UBSan runtime writes to standard error whatever its
# log_path: the tests that start programs check their standard error for it.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:log_path=$REPORTS/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$REPORTS/ubsan"
# Leaks of system libraries only; none of ours is suppressed.
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # -O1: the sanitizers' checks need no more, and the build takes half the time.
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVIRA_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    ${CMAKE_FLAGS:-}
fi
rm -rf "$REPORTS"
mkdir -p "$REPORTS"

status=0
# The build runs the test programs too, to list their tests.
cmake --build "$BUILD_DIR" || status=$?
if [ $status -eq 0 ]; then
  # The layout check is the same with or without sanitizers, and so are the
  # help's pictures: their program's windows run under the sanitizers in the
  # in-process tests, and the pictures take a minute alone (they run serially).
  (cd "$BUILD_DIR" && ctest --output-on-failure -j2 \
    -E '^(clang_format|help_screenshots|help_screenshots_en)$') || status=$?
fi

if [ -n "$(ls -A "$REPORTS")" ]; then
  for report in "$REPORTS"/*; do
    echo "=== sanitizer report $(basename "$report")"
    cat "$report"
  done
  echo "sanitized-tests: $(ls "$REPORTS" | wc -l) sanitizer report(s), see above"
  status=1
fi
if [ $status -eq 0 ]; then
  echo "sanitized-tests: every test passed under ASan+UBSan, no sanitizer report"
fi
exit $status
