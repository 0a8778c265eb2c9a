#!/usr/bin/env bash
# The README's Slurm job array on a real cluster: a single-node Slurm cluster
# (munged, slurmctld, slurmd from Debian's packages) started here with a
# private key, sockets, state and spool folders under a scratch folder, on
# 127.0.0.1 of a network namespace of its own; nothing of the machine's own
# configuration is read or changed (SLURM_CONF names the test's file). The job
# script is the README's, taken from it; only its sizes are made smaller (the
# array 0-99 becomes 0-3 and each task's 10,000 seeds become 25). The test
# waits until every task of the array has COMPLETED with exit code 0, merges
# the parts with the README's command and compares the summary, byte for byte,
# with one sweep over all the seeds. Every wait has a deadline; the daemons are
# stopped by PID whether the test passes or fails.
#
# Usage: slurm_array.sh <talvira-batch> <README.md>
# STUDY_KEEP=1 keeps the scratch folder (its path is printed).
set -uo pipefail

TOOL="$(realpath "${1:?usage: slurm_array.sh <talvira-batch> <README.md>}")"
README="$(realpath "${2:?usage: slurm_array.sh <talvira-batch> <README.md>}")"
source "$(dirname "$0")/study.sh"
study_require munged munge unmunge slurmctld slurmd sbatch sinfo scontrol scancel squeue
study_namespace "$0" "$TOOL" "$README"

TASKS=4     # the array 0-3
PER_TASK=25 # seeds per task
NODE=talvira-node

WORK="$(mktemp -d /tmp/talvira-slurm.XXXXXX)"
# munged refuses a socket folder that others cannot enter (mktemp makes 700).
chmod 755 "$WORK"
mkdir -p "$WORK/munge" "$WORK/state" "$WORK/spool" "$WORK/log" "$WORK/study"
chmod 755 "$WORK/munge"
PIDS=()
JOB=""

show_logs() {
  local log
  for log in "$WORK"/log/*.log; do
    echo "--- $(basename "$log") (last lines)"
    tail -n 15 "$log"
  done
}

cleanup() {
  local status=$?
  # Tasks still queued or running are cancelled before the daemons stop.
  if [ -n "$JOB" ] && kill -0 "${SLURMCTLD_PID:-0}" 2> /dev/null; then
    scancel "$JOB" 2> /dev/null
    queue_empty() { [ -z "$(squeue -h -j "$JOB" 2> /dev/null)" ]; }
    wait_until 30 queue_empty || echo "FAIL: the cancelled tasks did not end"
  fi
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

# --- munge: a key and a socket of the test's own ---------------------------
head -c 1024 /dev/urandom > "$WORK/munge/munge.key"
chmod 400 "$WORK/munge/munge.key"
SOCKET="$WORK/munge/munge.socket"
munged --foreground --key-file="$WORK/munge/munge.key" --socket="$SOCKET" \
  --pid-file="$WORK/munge/munged.pid" --seed-file="$WORK/munge/munged.seed" \
  --log-file="$WORK/log/munged.log" > "$WORK/log/munged.out" 2>&1 &
PIDS+=($!)
munge_answers() {
  { munge --socket="$SOCKET" --no-input | unmunge --socket="$SOCKET"; } > /dev/null 2>&1
}
if ! wait_until 30 munge_answers; then
  fail "munged did not answer on $SOCKET"
  cat "$WORK/log/munged.out"
  show_logs
  exit 1
fi

# --- Slurm: controller and node on 127.0.0.1, no accounting ----------------
# The node claims 16 processors (config_overrides), so the README's
# --cpus-per-task=8 stays as it is and two tasks run on the node at once.
export SLURM_CONF="$WORK/slurm.conf"
cat > "$SLURM_CONF" << CONF
ClusterName=talvira
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$SOCKET
CredType=cred/munge
StateSaveLocation=$WORK/state
SlurmdSpoolDir=$WORK/spool
SlurmctldPidFile=$WORK/slurmctld.pid
SlurmdPidFile=$WORK/slurmd.pid
SlurmctldLogFile=$WORK/log/slurmctld.log
SlurmdLogFile=$WORK/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SlurmdParameters=config_overrides
ReturnToService=2
NodeName=$NODE NodeAddr=127.0.0.1 CPUs=16 State=UNKNOWN
PartitionName=study Nodes=$NODE Default=YES MaxTime=INFINITE State=UP
CONF
slurmctld -D -i > "$WORK/log/slurmctld.out" 2>&1 &
SLURMCTLD_PID=$!
PIDS+=("$SLURMCTLD_PID")
slurmd -D -N "$NODE" > "$WORK/log/slurmd.out" 2>&1 &
PIDS+=($!)
node_idle() { [ "$(sinfo -h -N -n "$NODE" -o %T 2> /dev/null)" = idle ]; }
if ! wait_until 60 node_idle; then
  fail "the node did not become idle: $(sinfo -N 2>&1 | tail -n 1)"
  show_logs
  exit 1
fi
pass "a single-node Slurm cluster is up: $(sinfo -h -N -o '%N %T %c CPUs')"

# --- The README's job array ------------------------------------------------
cd "$WORK/study" || exit 1
study_experiment exp.json || exit 1
script="$(readme_block "$README" "With a Slurm job array")" || exit 1
script="$(readme_replace "$script" "--array=0-99" "--array=0-$((TASKS - 1))" 1)" || exit 1
script="$(readme_replace "$script" "10000" "$PER_TASK" 2)" || exit 1
printf '%s\n' "$script" > sweep.sh
# The README's merge command, as it writes it.
MERGE='talvira-batch --merge part-*.json > summary.json'
grep -qF "\`$MERGE\`" "$README" || fail "the README no longer merges with \`$MERGE\`"

# The tasks find talvira-batch on the PATH, as on a cluster where it is installed.
PATH="$(dirname "$TOOL"):$PATH"
export PATH
if ! JOB="$(sbatch --parsable sweep.sh)"; then
  JOB=""
  fail "sbatch refused the README's job script"
  show_logs
  exit 1
fi
JOB="${JOB%%;*}"

# Finished: every task of the array in a final state (scontrol lists the
# pending tasks of an array as one record until each starts).
FINAL='COMPLETED|FAILED|CANCELLED|TIMEOUT|NODE_FAIL|OUT_OF_MEMORY|BOOT_FAIL|DEADLINE|PREEMPTED'
array_finished() {
  local records
  records="$(scontrol -o show job "$JOB" 2> /dev/null)" || return 1
  [ -n "$records" ] && ! grep -vqE "JobState=($FINAL) " <<< "$records"
}
if ! wait_until 120 array_finished; then
  fail "the array did not finish within 120 s:"
  scontrol -o show job "$JOB" | grep -oE '(JobId|ArrayTaskId|JobState|Reason)=[^ ]*' | paste - - - -
  show_logs
  exit 1
fi
records="$(scontrol -o show job "$JOB")"
completed="$(grep -E 'ArrayTaskId=[0-9]+ ' <<< "$records" | grep 'JobState=COMPLETED ' |
  grep -c 'ExitCode=0:0 ')"
if [ "$completed" -eq "$TASKS" ] && [ "$(wc -l <<< "$records")" -eq "$TASKS" ]; then
  pass "all $TASKS tasks of array job $JOB COMPLETED with exit code 0"
else
  fail "$completed of $TASKS tasks COMPLETED with exit code 0:"
  grep -oE '(ArrayTaskId|JobState|ExitCode)=[^ ]*' <<< "$records" | paste - - -
  show_logs
fi
for out in slurm-*.out; do
  if [ -s "$out" ]; then
    fail "$out is not empty:"
    cat "$out"
  fi
done

if bash -c "$MERGE"; then
  study_compare "$WORK/study/summary.json" $((TASKS * PER_TASK))
else
  fail "talvira-batch --merge refused the parts: $(ls part-*.json)"
fi

[ "$FAILURES" -eq 0 ] || exit 1
echo "slurm_array: the README's job array ran on a real Slurm cluster and merged exactly"
