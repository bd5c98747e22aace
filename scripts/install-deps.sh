#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
# Quiet and quick when everything is there already.
set -euo pipefail

packages=(
  g++ make cmake ninja-build
  qt6-base-dev qt6-qpa-plugins
  fonts-vlgothic fonts-ipafont-gothic
  desktop-file-utils dpkg-dev file
  libfast-float-dev libfmt-dev
  libxlsxwriter-dev unzip
  libminizip-dev libexpat1-dev libutf8proc-dev
  libgmp-dev  # GMP's rationals, which the exact numbers' tests are held to
)
if [ "$#" -gt 0 ]; then packages+=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
