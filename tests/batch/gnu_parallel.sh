#!/usr/bin/env bash
# The README's GNU parallel command, as the README writes it: once on ":" (this
# machine) and once on a remote login, an sshd started here on 127.0.0.1 of a
# network namespace of its own, with its own host key, and a home folder of
# the test's own mounted over root's in a mount namespace of its own (the
# remote login folder that parallel copies exp.json to and the parts from).
# Only the sizes (100 ranges become 4, 10,000 seeds per range 25) and the
# machine list are replaced. Each run must succeed, merge, and give the same
# summary, byte for byte, as one sweep over all the seeds; the remote run must
# leave nothing behind in the login folder. Every wait has a deadline; sshd is
# stopped by PID whether the test passes or fails.
#
# Usage: gnu_parallel.sh <talvira-batch> <README.md>
# STUDY_KEEP=1 keeps the scratch folder (its path is printed).
set -uo pipefail

TOOL="$(realpath "${1:?usage: gnu_parallel.sh <talvira-batch> <README.md>}")"
README="$(realpath "${2:?usage: gnu_parallel.sh <talvira-batch> <README.md>}")"
source "$(dirname "$0")/study.sh"
PATH="$PATH:/usr/sbin"
study_require parallel perl ssh ssh-keygen sshd rsync
study_namespace "$0" "$TOOL" "$README"

RANGES=4
PER_RANGE=25

WORK="$(mktemp -d /tmp/talvira-parallel.XXXXXX)"
PIDS=()

cleanup() {
  local status=$?
  stop_started
  study_stop_leftovers || status=1
  if [ -n "${STUDY_KEEP:-}" ]; then
    echo "kept: $WORK"
  else
    rm -rf "$WORK"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# talvira-batch is installed, as on the machines of a study: in this mount
# namespace only, /usr/local/bin is a folder of the test's own.
mount -t tmpfs talvira-bin /usr/local/bin || exit 1
ln -s "$TOOL" /usr/local/bin/talvira-batch
export PATH="/usr/local/bin:$PATH"
# Root's home, the login folder on the remote machine, is the test's own too.
mkdir -m 700 "$WORK/home"
mount --bind "$WORK/home" /root || exit 1
export HOME=/root

study_experiment "$WORK/exp.json" || exit 1
command_text="$(readme_block "$README" "With GNU parallel")" || exit 1
command_text="$(readme_replace "$command_text" "seq 0 99" "seq 0 $((RANGES - 1))" 1)" || exit 1
command_text="$(readme_replace "$command_text" "10000" "$PER_RANGE" 2)" || exit 1

# Runs the README's command in a study folder of its own with the machine
# list replaced by LOGINS; then compares its summary with one sweep.
#   run_study NAME LOGINS
run_study() {
  local name="$1" logins="$2" dir="$WORK/$1" text status
  text="$(readme_replace "$command_text" "--sshlogin :,node1,node2" "--sshlogin $logins" 1)" ||
    return 1
  mkdir "$dir" && cp "$WORK/exp.json" "$dir/"
  (cd "$dir" && bash -c "$text") < /dev/null > "$dir/parallel.out" 2>&1
  status=$?
  # parallel notes on ":" that it copies nothing to this machine.
  grep -v -e '^parallel: Warning: --\(basefile\|return\) ignored as there are no remote --sshlogin.$' \
    "$dir/parallel.out" > "$dir/messages"
  if [ $status -ne 0 ]; then
    fail "$name: the README's command ended with status $status:"
    cat "$dir/parallel.out"
    return
  fi
  if [ -s "$dir/messages" ]; then
    fail "$name: the README's command wrote:"
    cat "$dir/messages"
  fi
  pass "$name: the README's command on --sshlogin $logins succeeded"
  study_compare "$dir/summary.json" $((RANGES * PER_RANGE))
}

run_study local ":"

# --- A remote machine: sshd on 127.0.0.1, keys of the test's own -----------
# sshd wants its privilege separation folder, which only its service makes.
mount -t tmpfs talvira-run /run || exit 1
mkdir -m 755 /run/sshd
mkdir -m 700 "$WORK/sshd" /root/.ssh
ssh-keygen -q -t ed25519 -N '' -f "$WORK/sshd/host_key" || exit 1
ssh-keygen -q -t ed25519 -N '' -f /root/.ssh/id_ed25519 || exit 1
cp /root/.ssh/id_ed25519.pub /root/.ssh/authorized_keys
echo "127.0.0.1 $(cat "$WORK/sshd/host_key.pub")" > /root/.ssh/known_hosts
cat > /root/.ssh/config << 'CONF'
Host 127.0.0.1
  BatchMode yes
  StrictHostKeyChecking yes
  IdentitiesOnly yes
  IdentityFile /root/.ssh/id_ed25519
CONF
cat > "$WORK/sshd/sshd_config" << CONF
ListenAddress 127.0.0.1:22
HostKey $WORK/sshd/host_key
PidFile $WORK/sshd/sshd.pid
AuthorizedKeysFile /root/.ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
# parallel opens several sessions at once (its jobs, copies and clean-ups).
MaxStartups 100
MaxSessions 100
CONF
"$(command -v sshd)" -D -e -f "$WORK/sshd/sshd_config" > "$WORK/sshd/sshd.log" 2>&1 &
PIDS+=($!)
ssh_answers() { ssh -o ConnectTimeout=2 127.0.0.1 true < /dev/null > /dev/null 2>&1; }
if ! wait_until 30 ssh_answers; then
  fail "sshd did not let the test log in on 127.0.0.1"
  ssh -v 127.0.0.1 true < /dev/null 2>&1 | tail -n 5
  cat "$WORK/sshd/sshd.log"
  exit 1
fi
pass "sshd of the test's own answers on 127.0.0.1"

run_study remote "127.0.0.1"
# The jobs ran over ssh: a login for each range, besides the copies.
logins="$(grep -c 'Accepted publickey for root from 127.0.0.1' "$WORK/sshd/sshd.log")"
if [ "$logins" -ge "$RANGES" ]; then
  pass "remote: sshd accepted $logins logins for the $RANGES ranges"
else
  fail "remote: sshd accepted only $logins logins for $RANGES ranges"
fi
# The login folder keeps nothing of the study: --cleanup removed exp.json
# after the last job and each part once it was returned.
left=()
for file in /root/* /root/.[!.]*; do
  case "$file" in
    /root/.ssh | /root/.parallel) ;; # the test's keys; parallel's own folder
    *) [ -e "$file" ] && left+=("$file") ;;
  esac
done
if [ ${#left[@]} -gt 0 ]; then
  fail "the remote login folder keeps: ${left[*]}"
else
  pass "the remote login folder keeps nothing of the study"
fi

[ "$FAILURES" -eq 0 ] || exit 1
echo "gnu_parallel: the README's command ran on this machine and over ssh, and merged exactly"
