# Sourced by the scripts that check the program on a real X server: a display
# of their own with a window manager, and waits with a deadline instead of
# fixed sleeps. The sourcing script defines WORK (a scratch folder) and PIDS
# (what it started; x11_stop_all in its clean-up stops them).

# Skips the test (exit 77) when one of the tools is not installed.
x11_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# wait_until and stop_started, shared with the scripts that start other servers.
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# Stops what PIDS holds, the last started first: the X server is gone before
# the next test takes a display.
x11_stop_all() { stop_started; }

# Starts Xvfb with a screen of the given size (WxHxDEPTH) and openbox on it,
# and points DISPLAY and Qt at it. On failure says why and returns 1.
#   Xvfb picks a free display number itself and writes it to the file: two
#   runs started at once cannot take the same display. -noreset: by default the
#   server resets when its last client leaves, and a client connecting during
#   that reset (openbox after the first check, on a busy machine) is refused.
x11_start() {
  local screen="$1"
  : > "$WORK/display"
  Xvfb -displayfd 5 -screen 0 "$screen" -nolisten tcp -noreset > "$WORK/xvfb.log" 2>&1 \
    5> "$WORK/display" &
  PIDS+=($!)
  x11_display_written() { grep -q '^[0-9]\+$' "$WORK/display"; }
  if ! wait_until 30 x11_display_written; then
    echo "FAIL: Xvfb did not start"
    cat "$WORK/xvfb.log"
    return 1
  fi
  export DISPLAY=":$(head -1 "$WORK/display")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  if ! wait_until 30 xdotool getdisplaygeometry > /dev/null 2>&1; then
    echo "FAIL: Xvfb did not answer on $DISPLAY"
    cat "$WORK/xvfb.log"
    return 1
  fi
  openbox > "$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  # Without a window manager a maximised window stays at its restored size:
  # openbox is up once it has announced itself on the root window.
  x11_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
  if ! wait_until 30 x11_wm_running; then
    echo "FAIL: openbox did not start"
    cat "$WORK/openbox.log"
    return 1
  fi
}

# True when two pictures of the screen taken a moment apart are the same:
# the windows have finished drawing (a caret blink only delays it).
x11_screen_settled() {
  local before after
  before="$(import -window root rgb:- 2> /dev/null | md5sum)"
  sleep 0.2
  after="$(import -window root rgb:- 2> /dev/null | md5sum)"
  [ "$before" = "$after" ]
}

# Waits until the screen has settled, for at most the given seconds.
x11_wait_settled() { wait_until "${1:-20}" x11_screen_settled; }

# Waits until a visible window's name matches the pattern ("gone": until none does).
x11_window_shown() { xdotool search --onlyvisible --name "$1" > /dev/null 2>&1; }
x11_window_gone() { ! x11_window_shown "$1"; }
