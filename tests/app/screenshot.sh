#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for the About window, closes it and
# saves a screenshot of the main window.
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
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to the pipe.
exec 3> >(cat > "$WORK/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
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
sleep 1

# Started from an empty folder: the pictures come from beside the program.
(cd "$WORK" && exec "$PROGRAM") > "$WORK/talvira.log" 2>&1 &
PIDS+=($!)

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
