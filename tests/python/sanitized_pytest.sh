#!/usr/bin/env bash
# pytest in the sanitizer build: python3 (and what it starts) with the
# AddressSanitizer runtime preloaded (TALVIRA_PYTHON_PRELOAD, from the test's
# environment). The uninstrumented
# interpreter keeps memory until its exit that LeakSanitizer reports; its
# reports go to a scratch folder, and a leak fails the test only when its stack
# passes through the module (the engine, the experiment reader, the bindings).
# Address errors and undefined behaviour stop the program as anywhere else.
#   sanitized_pytest.sh PYTHON TEST_FILE
set -uo pipefail
PYTHON="$1"
TESTS="$2"
WORK="$(mktemp -d /tmp/talvira-pytest.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:log_path=$WORK/asan"
# The leaks decide below, not the exit status they would set.
LSAN_OPTIONS="${LSAN_OPTIONS:-}:exitcode=0" LD_PRELOAD="$TALVIRA_PYTHON_PRELOAD" "$PYTHON" -m pytest -q -p no:cacheprovider "$TESTS"
status=$?
for report in "$WORK"/asan.*; do
  [ -e "$report" ] || continue
  if grep -q 'LeakSanitizer' "$report" && ! grep -qE '_core\.cpython|talvira::' "$report"; then
    echo "sanitized_pytest: $(grep -cE '^(Direct|Indirect) leak' "$report") leaks of python3 itself, none through the module"
    continue
  fi
  echo "=== $(basename "$report")"
  cat "$report"
  status=1
done
exit $status
