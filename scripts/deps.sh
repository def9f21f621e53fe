#!/usr/bin/env bash
# Installs with apt-get whatever a fresh Debian 12 machine lacks to build and run Olvar ("run") or
# to build it and run every test ("test"). Does nothing when everything is present.
set -euo pipefail

purpose=${1:-run}
packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev fonts-wqy-microhei)
if [ "$purpose" = test ]; then
  packages+=(libgtest-dev clang clang-format libclang-rt-14-dev xvfb xauth xdotool imagemagick python3
    dpkg-dev desktop-file-utils appstream man-db shared-mime-info)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
