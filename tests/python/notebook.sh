#!/usr/bin/env bash
# Executes the example notebook with Jupyter's nbconvert, in a scratch folder:
# any error in a cell fails it, so the example cannot go stale. The notebook
# must draw its charts (PNG outputs) with matplotlib.
#   notebook.sh NOTEBOOK
set -euo pipefail
NOTEBOOK="$(realpath "$1")"
WORK="$(mktemp -d /tmp/talvira-notebook.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
export MPLBACKEND=Agg MPLCONFIGDIR="$WORK/matplotlib" JUPYTER_RUNTIME_DIR="$WORK/runtime" \
  IPYTHONDIR="$WORK/ipython" PYDEVD_DISABLE_FILE_VALIDATION=1
# In the sanitizer build the kernel's python3 loads the instrumented module
# with the runtime preloaded; the interpreters' own leaks are let be there.
if [ -n "${TALVIRA_PYTHON_PRELOAD:-}" ]; then
  export LD_PRELOAD="$TALVIRA_PYTHON_PRELOAD" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fi
jupyter nbconvert --to notebook --execute --ExecutePreprocessor.timeout=120 \
  --output-dir "$WORK" --output executed "$NOTEBOOK"
charts="$(grep -c '"image/png"' "$WORK/executed.ipynb" || true)"
if [ "$charts" -lt 2 ]; then
  echo "FAIL: the executed notebook shows $charts charts, expected 2"
  exit 1
fi
echo "ok: $(basename "$NOTEBOOK") executed, $charts charts"
