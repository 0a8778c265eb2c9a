#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Talvira need.
# Idempotent: does nothing (and asks no package server) when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libqcustomplot-dev
  fonts-dejavu-core fonts-liberation fonts-liberation2
  # Qt's own texts (standard buttons, file dialogs) in Russian.
  qt6-translations-l10n
  xvfb openbox xdotool xclip x11-utils imagemagick librsvg2-bin libxml2-utils
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils ghostscript
  clang-format time
  dpkg-dev man-db desktop-file-utils appstream
  # The Python module (pybind11 for the system's python3), its tests (pytest), and
  # the example notebook executed by a test (Jupyter's nbconvert, the Python
  # kernel, matplotlib): about 50 packages, some five minutes on the 2-core test machine.
  pybind11-dev python3-pybind11 python3-dev python3-numpy python3-pytest
  jupyter-nbconvert python3-ipykernel python3-matplotlib
  # The README's studies over several machines, run by tests/batch: a Slurm
  # cluster (with munge) and GNU parallel over ssh (rsync), in a namespace.
  munge slurmctld slurmd slurm-client parallel openssh-server openssh-client rsync iproute2
)

# Daemons whose packages would start them on install (munge, Slurm, SSH, CUPS): the
# tests start their own, with their own configuration, and stop them.
DAEMONS=(munged slurmctld slurmd sshd cupsd)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# What of them already runs is none of this script's business.
running_before=" $(pidof "${DAEMONS[@]}" || true) "

# Installing starts no service: a policy-rc.d that says no to every start,
# unless the machine has one of its own, removed again afterwards.
POLICY=/usr/sbin/policy-rc.d
if [ ! -e "$POLICY" ]; then
  printf '#!/bin/sh\n# tools/install-deps.sh: no service starts while it installs.\nexit 101\n' |
    $SUDO tee "$POLICY" > /dev/null
  $SUDO chmod 755 "$POLICY"
  trap '$SUDO rm -f "$POLICY"' EXIT
fi

$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

# A package whose scripts start their daemon anyway (without invoke-rc.d):
# nothing it started is left running.
for pid in $(pidof "${DAEMONS[@]}" || true); do
  case "$running_before" in
    *" $pid "*) ;;
    *)
      echo "install-deps: stopping $(cat "/proc/$pid/comm" 2> /dev/null) ($pid), started by its package"
      $SUDO kill "$pid" 2> /dev/null || true
      ;;
  esac
done
