#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the program need and this machine lacks.
# Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

DROVENA_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest
  clang libclang-rt-14-dev
  liblapack-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fontconfig
  xdg-utils
  qt6-qpa-plugins xvfb openbox xdotool
)

missing=()
for p in "${DROVENA_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
