# Sourced by the X11 scripts that drive a probe program: it reads commands on
# its standard input (a fifo, fd 3 here) and answers one line each.

# Starts the probe with its arguments; its output goes to $WORK/out.
probe_start() {
  mkfifo "$WORK/in"
  : > "$WORK/out"
  "$@" < "$WORK/in" > "$WORK/out" 2> "$WORK/probe.err" &
  PROBE_PID=$!
  exec 3> "$WORK/in"
}

# Waits until the probe has printed a line matching the pattern after the
# lines already consumed, at most $2 seconds (PROBE_TIMEOUT, or 60, by
# default); leaves it in LINE.
SEEN=0
LINE=""
expect_line() {
  local pattern="$1" timeout="${2:-${PROBE_TIMEOUT:-60}}" n deadline alive=1
  deadline=$((SECONDS + timeout))
  while [ $alive -eq 1 ] && [ $SECONDS -lt $deadline ]; do
    # Looked at before reading: a probe that prints its last line and ends
    # between the two is still read once more.
    kill -0 "$PROBE_PID" 2> /dev/null || alive=0
    n="$(tail -n +$((SEEN + 1)) "$WORK/out" | grep -n -m1 -E "$pattern" | cut -d: -f1)"
    if [ -n "$n" ]; then
      LINE="$(tail -n +$((SEEN + 1)) "$WORK/out" | sed -n "${n}p")"
      SEEN=$((SEEN + n))
      return 0
    fi
    sleep 0.1
  done
  LINE=""
  return 1
}

# Sends the probe one command.
say() { echo "$*" >&3; }
