#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it installs only
# what is missing and refreshes the package lists only when something must be installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev
  nlohmann-json3-dev libstb-dev libssl-dev libfontconfig-dev libcli11-dev
  fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth sox
  libegl1 libegl-mesa0 libgl1-mesa-dri
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists at all; an install failure is retried once
# after refreshing them, so a stale list never stops the set-up.
if ! "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${SUDO[@]}" apt-get update
  "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
