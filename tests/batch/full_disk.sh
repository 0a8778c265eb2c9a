#!/usr/bin/env bash
# talvira-batch --csv on a file system that is full: a small tmpfs of its own,
# mounted in a mount namespace of the test's own (root only, else skipped),
# full before the run starts, filling up during it, and with room enough. A
# write that fails for want of space must say so (output_error, status 4) and
# leave the earlier file as it was, with no temporary file beside it.
#   full_disk.sh TALVIRA_BATCH
set -uo pipefail

TOOL="$1"
if [ -z "${TALVIRA_FULL_DISK_NAMESPACE:-}" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: mounting a tmpfs of the test's own needs root"
    exit 77
  fi
  if ! unshare --mount --propagation private true 2> /dev/null; then
    echo "SKIP: no mount namespace may be made here"
    exit 77
  fi
  TALVIRA_FULL_DISK_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

FAILURES=0
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }

WORK="$(mktemp -d)"
trap 'umount "$WORK/disk" 2> /dev/null; rm -rf "$WORK"' EXIT
DISK="$WORK/disk"
mkdir "$DISK"
mount -t tmpfs -o size=64k tmpfs "$DISK" || exit 1

# 5001 rows, about 1 MB: far beyond the 64 KiB; 11 rows fit.
experiment() {
  cat << JSON
{"plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
 "input": "white-noise", "noise_level": 0.01, "model": {"left_order": 2, "right_order": 3},
 "method": "rls", "alpha": 1000, "observations": $1, "seed": 12345}
JSON
}
experiment 5000 > "$WORK/large.json"
experiment 10 > "$WORK/small.json"
EARLIER="earlier rows"

# check NAME EXPERIMENT STATUS OUTPUT_ERROR (null or the text)
check() {
  local name="$1" input="$2" status="$3" expected="$4" got before="$FAILURES"
  printf '%s\n' "$EARLIER" > "$DISK/run.csv" 2> /dev/null || true
  "$TOOL" "$input" --csv "$DISK/run.csv" > "$WORK/out.json" 2> "$WORK/err.txt"
  got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, not $status ($(cat "$WORK/err.txt"))"
  local reported
  reported="$(jq -r '.output_error // "null"' "$WORK/out.json")"
  [ "$reported" = "$expected" ] || fail "$name: output_error is \"$reported\", not \"$expected\""
  if [ "$status" -eq 4 ]; then
    [ "$(cat "$WORK/err.txt")" = "talvira-batch: --csv: $expected" ] ||
      fail "$name: standard error says \"$(cat "$WORK/err.txt")\""
    [ "$(cat "$DISK/run.csv")" = "$EARLIER" ] || fail "$name: the earlier file was changed"
  else
    [ "$(wc -l < "$DISK/run.csv")" -eq 12 ] || fail "$name: run.csv does not hold the 12 rows"
  fi
  [ "$(jq -r '.iterations' "$WORK/out.json")" != null ] || fail "$name: no result printed"
  local left
  left="$(find "$DISK" -name 'run.csv.*' | wc -l)"
  [ "$left" -eq 0 ] || fail "$name: $left temporary files left beside run.csv"
  [ "$FAILURES" -ne "$before" ] || pass "$name"
}

full="$DISK/run.csv: No space left on device"
check "room for the rows" "$WORK/small.json" 0 null
check "the file system fills during the run" "$WORK/large.json" 4 "$full"
# Every page taken, but by the earlier file and a filler.
printf '%s\n' "$EARLIER" > "$DISK/run.csv"
dd if=/dev/zero of="$DISK/filler" bs=4k 2> /dev/null
[ "$(df --output=avail "$DISK" | tail -1)" -eq 0 ] || fail "the tmpfs is not full"
check "the file system full before the run" "$WORK/small.json" 4 "$full"
[ "$(ls "$DISK")" = "$(printf 'filler\nrun.csv')" ] || fail "the disk holds $(ls "$DISK")"

[ "$FAILURES" -eq 0 ] || exit 1
