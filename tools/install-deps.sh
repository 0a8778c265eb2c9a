#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Talvira need.
# Idempotent: does nothing (and asks no package server) when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libqcustomplot-dev
  fonts-dejavu-core fonts-liberation fonts-liberation2
  xvfb openbox xdotool xclip x11-utils imagemagick librsvg2-bin libxml2-utils
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils ghostscript
  clang-format time
  dpkg-dev man-db desktop-file-utils appstream
)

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
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
