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

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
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

exec 3> >(cat > "$WORK/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset > "$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# Recent experiments go to a settings folder of this run only.
export XDG_CONFIG_HOME="$WORK/config"

openbox > "$WORK/openbox.log" 2>&1 &
PIDS+=($!)
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' ||
  { echo "openbox did not start"; cat "$WORK/openbox.log"; exit 1; }

# In Russian whatever the machine's locale: the titles looked for are Russian.
(cd "$WORK" && exec "$PROGRAM" --lang ru "$WORK/experiment.json") > "$WORK/talvira.log" 2>&1 &
PIDS+=($!)

# Waits until a window whose name matches $1 is visible (or gone, with "gone").
wait_window() {
  local name="$1" state="${2:-shown}"
  for _ in $(seq 150); do
    if xdotool search --onlyvisible --name "$name" > /dev/null 2>&1; then
      [ "$state" = shown ] && return 0
    else
      [ "$state" = gone ] && return 0
    fi
    sleep 0.2
  done
  echo "window '$name' not $state"
  cat "$WORK/talvira.log"
  return 1
}

wait_window "О ПРОГРАММЕ"
about="$(xdotool search --onlyvisible --name "О ПРОГРАММЕ" | head -n1)"
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key --clearmodifiers Return
wait_window "О ПРОГРАММЕ" gone
sleep 1
if xdotool search --onlyvisible --name "^Тальвира$" > /dev/null 2>&1; then
  import -window root "$OUT_DIR/error.png"
  echo "an error box is open"
  exit 1
fi
import -window root "$OUT_DIR/experiment-main-window.png"

# "РЕШЕНИЕ" is the seventh item of the menu bar: Alt opens the bar.
main="$(xdotool search --onlyvisible --name "АДАПТИВНАЯ СИСТЕМА" | head -n1)"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt
sleep 0.3
for _ in 1 2 3 4 5 6; do
  xdotool key --clearmodifiers Right
  sleep 0.1
done
xdotool key --clearmodifiers Return
wait_window "Введите количество наблюдений"
xdotool key --clearmodifiers Return
wait_window "Введите коэффициент АЛЬФА"
xdotool key --clearmodifiers Return
wait_window "РЕЗУЛЬТАТЫ"
sleep 1
import -window root "$OUT_DIR/experiment-results.png"
echo "saved $OUT_DIR/experiment-main-window.png and $OUT_DIR/experiment-results.png"
