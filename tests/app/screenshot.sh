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

WORK="$(mktemp -d)"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to the pipe.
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

openbox > "$WORK/openbox.log" 2>&1 &
PIDS+=($!)
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' ||
  { echo "openbox did not start"; cat "$WORK/openbox.log"; exit 1; }

# Started from an empty folder: the pictures come from beside the program.
# In Russian whatever the machine's locale: the titles looked for are Russian.
(cd "$WORK" && exec "$PROGRAM" --lang ru) > "$WORK/talvira.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=($PROGRAM_PID)

about=""
for _ in $(seq 150); do
  about="$(xdotool search --onlyvisible --name "О ПРОГРАММЕ" 2>/dev/null | head -n1 || true)"
  [ -n "$about" ] && break
  sleep 0.2
done
[ -n "$about" ] || { echo "the About window did not appear"; cat "$WORK/talvira.log"; exit 1; }
sleep 0.5
import -window root "$OUT_DIR/about.png"

xdotool windowactivate --sync "$about" 2>/dev/null || xdotool windowfocus "$about" || true
xdotool key --clearmodifiers Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "О ПРОГРАММЕ" > /dev/null 2>&1 || break
  sleep 0.2
done
if xdotool search --onlyvisible --name "О ПРОГРАММЕ" > /dev/null 2>&1; then
  echo "the About window did not close"
  exit 1
fi
sleep 1

import -window root "$SHOT"
[ -s "$SHOT" ] || { echo "no screenshot"; exit 1; }
# A blank screen means nothing was drawn.
deviation="$(convert "$SHOT" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
if awk -v d="$deviation" 'BEGIN { exit !(d < 0.01) }'; then
  echo "the screenshot is blank"
  exit 1
fi
# A missing or broken picture would have left an error box open.
if xdotool search --onlyvisible --name "^Тальвира$" > /dev/null 2>&1; then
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
for _ in $(seq 300); do
  kill -0 "$PROGRAM_PID" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$PROGRAM_PID" 2>/dev/null; then
  import -window root "$OUT_DIR/not-closed.png"
  echo "the program did not exit after ВЫХОД"
  exit 1
fi
status=0
wait "$PROGRAM_PID" || status=$?
PIDS=("${PIDS[@]/$PROGRAM_PID}")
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
