#!/usr/bin/env bash
# The results window of an order-3 run on a real X server (Xvfb 1280 x 1024
# with openbox, which maximises windows): every tab in view without scroll
# arrows, a screenshot of the maximised and of the restored window, the
# comparison table copied through the X clipboard (read back with xclip as
# text and as HTML), and Enter closing the window after a click.
#
# Usage: x11_results_view.sh <view_probe>
# X11_VIEW_KEEP=<dir> keeps the screenshots and the copied table there.
set -uo pipefail

PROBE="${1:?usage: x11_results_view.sh <view_probe>}"
SKIP=77

# x11_require, x11_start, x11_stop_all, wait_until: the shared X server start-up and waits.
source "$(dirname "$0")/../support/x11.sh"
x11_require Xvfb openbox xdotool xprop xclip import identify

WORK="$(mktemp -d /tmp/talvira-x11-view.XXXXXX)"
PIDS=()
FAILURES=0
PROBE_PID=""

cleanup() {
  exec 3>&- 2> /dev/null
  if [ -n "$PROBE_PID" ] && kill -0 "$PROBE_PID" 2> /dev/null; then
    kill "$PROBE_PID" 2> /dev/null
  fi
  x11_stop_all
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }

keep() {
  if [ -n "${X11_VIEW_KEEP:-}" ]; then
    mkdir -p "$X11_VIEW_KEEP" && cp "$1" "$X11_VIEW_KEEP/$2"
  fi
}


# --- X server and window manager, on a display number of our own ----------
x11_start 1280x1024x24 || exit 1
export CUPS_SERVER="$WORK/no-cups.sock"

# --- The probe --------------------------------------------------------------
PROBE_TIMEOUT=20
source "$(dirname "$0")/probe_session.sh"
probe_start env QT_QPA_PLATFORM=xcb "$PROBE" --lang ru 20000

if ! expect_line '^READY' 60; then
  echo "FAIL: the results window did not open"
  cat "$WORK/out" "$WORK/probe.err"
  exit 1
fi
pass "results window open"

window="$(xdotool search --onlyvisible --name 'РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ' 2> /dev/null | head -1)"
window_width() { xdotool getwindowgeometry --shell "$window" 2> /dev/null | sed -n 's/^WIDTH=//p'; }
wide() { [ "$(window_width)" -ge 1260 ] 2> /dev/null; }
if [ -n "$window" ] && wait_until 10 wide; then
  pass "results window spans the screen ($(window_width) pixels)"
else
  fail "results window is $(window_width) pixels wide"
fi

# --- Every tab in view --------------------------------------------------------
say state
expect_line '^STATE'
case "$LINE" in
  *"maximized=1"*"tabs=10 tabsinview=10 arrows=0"*) pass "maximised, all 10 tabs in view, no arrows ($LINE)" ;;
  *) fail "maximised layout: $LINE" ;;
esac

# The window as painted, whole screen.
shoot() {
  local name="$1" size
  x11_wait_settled 20 || fail "screenshot $name: the screen did not settle"
  import -window root "$WORK/$name.png" 2> /dev/null
  size="$(identify -format '%wx%h' "$WORK/$name.png" 2> /dev/null)"
  if [ "$size" = "1280x1024" ]; then
    pass "screenshot $name.png"
    keep "$WORK/$name.png" "$name.png"
  else
    fail "screenshot $name: '$size'"
  fi
}
say "page 3"
expect_line '^OK page'
shoot maximised-teta3
say "page 9"
expect_line '^OK page'
shoot maximised-convergence
say "page 0"
expect_line '^OK page'
shoot maximised-transient
say "errorscale 2"
expect_line '^OK errorscale'
say end
expect_line '^OK end'
shoot maximised-transient-log-error-end
say "errorscale 0"
expect_line '^OK errorscale'

# --- The comparison table through the X clipboard ---------------------------
click() {
  local name="$1" x y
  say "where $name"
  if ! expect_line "^(WHERE|NOBUTTON) $name( |\$)"; then
    fail "no position for $name"
    return 1
  fi
  read -r _ _ x y <<< "$LINE"
  if [ -z "${y:-}" ]; then
    fail "no button $name"
    return 1
  fi
  xdotool mousemove --sync "$x" "$y" click 1
}
table_text() { xclip -selection clipboard -t text/plain -o 2> /dev/null; }
table_copied() { table_text | head -1 | grep -q '^№параметра'; }

echo "not a table" | xclip -selection clipboard -i
say "page 8"
expect_line '^OK page'
shoot maximised-comparison
if click ComparisonCopyButton && wait_until 10 table_copied; then
  table_text > "$WORK/table.tsv"
  keep "$WORK/table.tsv" table.tsv
  rows="$(grep -c . "$WORK/table.tsv")"
  fields="$(awk -F'\t' '{ print NF }' "$WORK/table.tsv" | sort -u | tr '\n' ' ')"
  # The four designed columns and the coefficient each parameter is.
  if [ "$rows" = 8 ] && [ "$fields" = "5 " ]; then
    pass "table copied as text: 8 rows of 5 tab-separated cells"
  else
    fail "copied text has $rows rows and field counts '$fields': $(head -3 "$WORK/table.tsv")"
  fi
  xclip -selection clipboard -t text/html -o > "$WORK/table.html" 2> /dev/null
  keep "$WORK/table.html" table.html
  if grep -q '<table' "$WORK/table.html" && [ "$(grep -c '<tr>' "$WORK/table.html")" = 8 ]; then
    pass "table copied as HTML: 8 rows"
  else
    fail "copied HTML: $(head -c 200 "$WORK/table.html")"
  fi
else
  fail "the table did not reach the clipboard: $(table_text | head -2)"
fi

# --- Restored size ----------------------------------------------------------
say restore
expect_line '^OK restore'
narrow() { [ "$(window_width)" -lt 900 ] 2> /dev/null; }
if wait_until 10 narrow; then
  pass "restored to $(window_width) pixels"
else
  fail "not restored: $(window_width) pixels"
fi
say "page 0"
expect_line '^OK page'
shoot restored

# --- Enter closes the window after a click on a button --------------------
click Button2
xdotool windowactivate --sync "$window" 2> /dev/null
xdotool key Return
if expect_line '^CLOSED' 20; then
  pass "Enter closed the results window after a click on \"Clipboard - bmp\""
else
  fail "Enter did not close the results window"
  kill "$PROBE_PID" 2> /dev/null
fi
wait "$PROBE_PID"
status=$?
PROBE_PID=""
[ $status -eq 0 ] || fail "probe exited with status $status: $(tail -3 "$WORK/probe.err")"

if [ $FAILURES -gt 0 ]; then
  echo "$FAILURES check(s) failed"
  exit 1
fi
echo "all checks passed"
