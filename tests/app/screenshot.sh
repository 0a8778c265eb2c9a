#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for the About window, closes it,
# saves a screenshot of the main window, then ends the program with its ВЫХОД
# command and checks that it exits normally, with status 0 and no sanitizer
# report on its standard error (a sanitizer build reports leaks at exit).
#   screenshot.sh <path of talvira> <output folder>
set -euo pipefail

PROGRAM="$(realpath "$1")"
OUT_DIR="$2"
mkdir -p "$OUT_DIR"
SHOT="$OUT_DIR/main-window.png"
rm -f "$SHOT"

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

x11_start 1024x768x24 || exit 1

# Started from an empty folder: the pictures come from beside the program.
# In Russian whatever the machine's locale: the titles looked for are Russian.
(cd "$WORK" && exec "$PROGRAM" --lang ru) > "$WORK/talvira.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=($PROGRAM_PID)

if ! wait_until 30 x11_window_shown "О ПРОГРАММЕ"; then
  echo "the About window did not appear"
  cat "$WORK/talvira.log"
  exit 1
fi
about="$(xdotool search --onlyvisible --name "О ПРОГРАММЕ" | head -n1)"
x11_wait_settled 20 || { echo "the screen did not settle"; exit 1; }
import -window root "$OUT_DIR/about.png"

xdotool windowactivate --sync "$about" 2>/dev/null || xdotool windowfocus "$about" || true
xdotool key --clearmodifiers Return
wait_until 10 x11_window_gone "О ПРОГРАММЕ" || { echo "the About window did not close"; exit 1; }
# The picture is loaded once the About window is closed; a picture not found
# opens an error box instead.
wait_until 20 x11_window_shown "АДАПТИВНАЯ СИСТЕМА" || { echo "the main window is not visible"; exit 1; }
x11_wait_settled 20 || { echo "the screen did not settle"; exit 1; }

import -window root "$SHOT"
[ -s "$SHOT" ] || { echo "no screenshot"; exit 1; }
# A blank screen means nothing was drawn.
deviation="$(convert "$SHOT" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
if awk -v d="$deviation" 'BEGIN { exit !(d < 0.01) }'; then
  echo "the screenshot is blank"
  exit 1
fi
# A missing or broken picture would have left an error box open.
if x11_window_shown "^Тальвира$"; then
  import -window root "$OUT_DIR/error.png"
  echo "an error box is open"
  exit 1
fi
echo "saved $SHOT"

# ВЫХОД is the last designed item of the menu bar, followed only by
# ЭКСПЕРИМЕНТ: Alt opens the bar on its first item, Left wraps round to the
# last and Left again reaches ВЫХОД; Return chooses it.
main="$(xdotool search --onlyvisible --name "АДАПТИВНАЯ СИСТЕМА" 2>/dev/null | head -n1 || true)"
[ -n "$main" ] || { echo "the main window is not visible"; exit 1; }
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main" || true
xdotool key --clearmodifiers alt
xdotool key --clearmodifiers Left
xdotool key --clearmodifiers Left
xdotool key --clearmodifiers Return
# A sanitizer build checks for leaks on the way out: allow it time.
program_ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
if ! wait_until 60 program_ended; then
  import -window root "$OUT_DIR/not-closed.png"
  echo "the program did not exit after ВЫХОД"
  exit 1
fi
status=0
wait "$PROGRAM_PID" || status=$?
# Ended by itself: nothing left to stop at clean-up.
for i in "${!PIDS[@]}"; do
  [ "${PIDS[i]}" = "$PROGRAM_PID" ] && unset 'PIDS[i]'
done
PIDS=("${PIDS[@]}")
if [ "$status" -ne 0 ]; then
  echo "the program exited with status $status"
  cat "$WORK/talvira.log"
  exit 1
fi
if grep -E "Sanitizer|runtime error:" "$WORK/talvira.log"; then
  echo "the program reported a sanitizer error"
  cat "$WORK/talvira.log"
  exit 1
fi
echo "the program exited normally after ВЫХОД"
