#!/usr/bin/env bash
# Starts the real program under Xvfb with an experiment file, as
# `talvira EXPERIMENT.json`; saves the main window with its status line, then
# runs "РЕШЕНИЕ" from the keyboard with the prompts the file filled and saves
# the results window with the run's seed.
#   experiment_screenshot.sh <path of talvira> <output folder>
set -euo pipefail

PROGRAM="$(realpath "$1")"
OUT_DIR="$2"
mkdir -p "$OUT_DIR"
rm -f "$OUT_DIR/experiment-main-window.png" "$OUT_DIR/experiment-results.png"

# x11_start, x11_stop_all, x11_wait_settled, wait_until: the shared X server
# start-up and waits.
source "$(dirname "$0")/../support/x11.sh"
WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  x11_stop_all
  rm -rf "$WORK"
}
trap cleanup EXIT

cat > "$WORK/experiment.json" <<'JSON'
{
  "plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
  "input": "white-noise",
  "noise_level": 0.01,
  "model": {"left_order": 2, "right_order": 3},
  "method": "rls",
  "alpha": 1000,
  "observations": 300,
  "seed": 12345
}
JSON

x11_start 1024x768x24 || exit 1
# Recent experiments go to a settings folder of this run only.
export XDG_CONFIG_HOME="$WORK/config"

# In Russian whatever the machine's locale: the titles looked for are Russian.
(cd "$WORK" && exec "$PROGRAM" --lang ru "$WORK/experiment.json") > "$WORK/talvira.log" 2>&1 &
PIDS+=($!)

# Waits until a window whose name matches $1 is visible (or gone, with "gone").
wait_window() {
  local name="$1" state="${2:-shown}"
  wait_until 30 "x11_window_$state" "$name" && return 0
  echo "window '$name' not $state"
  cat "$WORK/talvira.log"
  return 1
}

wait_window "О ПРОГРАММЕ"
about="$(xdotool search --onlyvisible --name "О ПРОГРАММЕ" | head -n1)"
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key --clearmodifiers Return
wait_window "О ПРОГРАММЕ" gone
# The picture is loaded once the About window is closed; a picture not found
# opens an error box instead.
wait_window "АДАПТИВНАЯ СИСТЕМА"
x11_wait_settled 20 || { echo "the screen did not settle"; exit 1; }
if x11_window_shown "^Тальвира$"; then
  import -window root "$OUT_DIR/error.png"
  echo "an error box is open"
  exit 1
fi
import -window root "$OUT_DIR/experiment-main-window.png"

# "РЕШЕНИЕ" is the seventh item of the menu bar: Alt opens the bar.
main="$(xdotool search --onlyvisible --name "АДАПТИВНАЯ СИСТЕМА" | head -n1)"
xdotool windowactivate --sync "$main" 2>/dev/null || true
# The keys queue up in order; none needs to wait for the one before.
xdotool key --clearmodifiers alt
for _ in 1 2 3 4 5 6; do
  xdotool key --clearmodifiers Right
done
xdotool key --clearmodifiers Return
wait_window "Введите количество наблюдений"
xdotool key --clearmodifiers Return
wait_window "Введите коэффициент АЛЬФА"
xdotool key --clearmodifiers Return
wait_window "РЕЗУЛЬТАТЫ"
x11_wait_settled 20 || { echo "the screen did not settle"; exit 1; }
import -window root "$OUT_DIR/experiment-results.png"
echo "saved $OUT_DIR/experiment-main-window.png and $OUT_DIR/experiment-results.png"
