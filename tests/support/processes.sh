# Sourced by the test scripts that start servers of their own: waits with a
# deadline instead of fixed sleeps, and the clean-up that stops what they
# started. The sourcing script keeps the PIDs of what it started in PIDS.

# Polls the command until it succeeds, for at most the given seconds.
wait_until() {
  local seconds="$1" deadline
  shift
  deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# Stops what PIDS holds, the last started first, and waits for each, so that
# a server is gone before the next one it depends on is stopped.
stop_started() {
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    [ -n "${PIDS[i]}" ] || continue
    # Under set -e too: a process already gone, or killed, is no failure here.
    kill "${PIDS[i]}" 2> /dev/null || true
    wait "${PIDS[i]}" 2> /dev/null || true
  done
}
