#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Safe to run repeatedly: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang clang-format clang-tidy libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0
  libopenal-dev libstb-dev libsqlite3-dev libode-dev libtinyxml-dev
  libfmt-dev libimgui-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
