# Sourced by the scripts that run the README's studies larger than one machine
# (slurm_array.sh, gnu_parallel.sh): the README's example experiment and
# commands, a private network, mount and process namespace for the servers the
# script starts, and the comparison with one sweep over all the seeds.
# The sourcing script sets TOOL (talvira-batch) and README before sourcing.

# wait_until, stop_started; readme_block, readme_replace.
source "$(dirname "${BASH_SOURCE[0]}")/../support/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/readme.sh"

FAILURES=0
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }

# Skips the test (exit 77) when one of the tools is not installed.
study_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# Runs the calling script again in namespaces of its own, and sets them up:
# - network: only a loopback device, so the servers listen on 127.0.0.1 and
#   their fixed ports can be taken by no one else, nor by another run at the
#   same time; nothing of the machine's network is changed;
# - processes: the script is their first process, so whatever it started ends
#   with it even when the script is killed (unshare --kill-child);
# - mounts: a home folder of the test's own can be mounted over the real one.
#   study_namespace SCRIPT ARGS...
study_namespace() {
  if [ -z "${TALVIRA_STUDY_NAMESPACE:-}" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "SKIP: the cluster's daemons and the namespaces need root"
      exit 77
    fi
    study_require unshare ip
    TALVIRA_STUDY_NAMESPACE=1 exec unshare --net --mount --pid --fork --kill-child \
      --mount-proc bash "$@"
  fi
  ip link set lo up || exit 1
  # getaddrinfo (AI_ADDRCONFIG) finds no IPv4 address at all where 127.0.0.1
  # is the only one, and Slurm then cannot resolve or bind 127.0.0.1: a second
  # loopback address, in this namespace only, counts as configured.
  ip address add 127.0.0.2/8 dev lo || exit 1
}

# Processes of this namespace other than the script itself: after the clean-up
# there must be none (a task or a daemon that outlived its stop). Stops them.
study_stop_leftovers() {
  local dir pid state left=0
  for dir in /proc/[0-9]*; do
    pid="${dir#/proc/}"
    [ "$pid" = "$$" ] && continue
    read -r _ _ state _ < "$dir/stat" 2> /dev/null || continue
    [ "$state" = Z ] && continue
    echo "FAIL: left running: $pid $(tr '\0' ' ' < "$dir/cmdline" 2> /dev/null)"
    kill -9 "$pid" 2> /dev/null
    left=1
  done
  return $left
}

# Writes the README's example experiment (the block after "`experiment.json`:").
study_experiment() {
  readme_block "$README" '`experiment.json`:' > "$1"
}

# Compares the merged summary with one sweep over seeds 1..COUNT, byte for byte.
#   study_compare MERGED COUNT
study_compare() {
  local merged="$1" count="$2" whole
  whole="$(dirname "$merged")/whole-sweep.json"
  if ! "$TOOL" "$(dirname "$merged")/exp.json" --seeds "1:$count" > "$whole"; then
    fail "the sweep over all $count seeds failed"
    return
  fi
  if ! grep -qE "\"runs\": $count,?\$" "$merged"; then
    fail "the merged summary does not count $count runs:"
    head -c 2000 "$merged"
  elif cmp -s "$merged" "$whole"; then
    pass "the merged summary is the same, byte for byte, as one sweep over seeds 1..$count"
  else
    fail "the merged summary differs from one sweep over seeds 1..$count:"
    diff "$whole" "$merged" | head -40
  fi
}
