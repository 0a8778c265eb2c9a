#!/usr/bin/env bash
# Starts the window program from the build tree.
set -euo pipefail
BUILD_DIR="${1:-build}"
exec "$BUILD_DIR/app/talvira"
