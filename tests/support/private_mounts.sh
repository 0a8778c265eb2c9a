#!/usr/bin/env bash
# Runs a test program in a private mount namespace with file systems of its own:
#   TALVIRA_FULL_FS       a 64 KiB tmpfs, for the test to fill
#   TALVIRA_SPARE_FS      a writable tmpfs
#   TALVIRA_READ_ONLY_FS  the spare one again, bound read-only
# Nothing is mounted outside the namespace. Exit status 77 (skipped) where a
# namespace cannot be made: not root, no unshare, or mounting refused.
#
#   private_mounts.sh PROGRAM [ARGUMENT...]
set -euo pipefail

if [ "$(id -u)" != 0 ]; then
  echo "SKIP: a private mount namespace needs root"
  exit 77
fi
if ! command -v unshare > /dev/null; then
  echo "SKIP: unshare is not installed"
  exit 77
fi
base="$(mktemp -d)"
trap 'rm -rf "$base"' EXIT
mkdir "$base/full" "$base/spare" "$base/read-only"
if ! unshare --mount --propagation private mount -t tmpfs -o size=64k tmpfs "$base/full" 2> /dev/null; then
  echo "SKIP: mounting in a private mount namespace is refused here"
  exit 77
fi

unshare --mount --propagation private bash -c '
  set -euo pipefail
  base="$1"
  shift
  mount -t tmpfs -o size=64k,mode=0755 tmpfs "$base/full"
  mount -t tmpfs -o size=4m,mode=0755 tmpfs "$base/spare"
  mount --bind "$base/spare" "$base/read-only"
  mount -o remount,bind,ro "$base/read-only"
  export TALVIRA_FULL_FS="$base/full" TALVIRA_SPARE_FS="$base/spare" \
         TALVIRA_READ_ONLY_FS="$base/read-only"
  exec "$@"
' private_mounts "$base" "$@"
