#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from its clang-format layout.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format > /dev/null; then
  echo "SKIP: clang-format is not installed (tools/install-deps.sh installs it)"
  exit 77
fi
files=$(git ls-files '*.cpp' '*.h' 2> /dev/null || find engine setup results app batch bench tests tools -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror $files
echo "format: $(echo "$files" | wc -w) files checked"
