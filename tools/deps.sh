#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Usage: tools/deps.sh [--test]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libgles-dev libegl-dev libbullet-dev librecast-dev libglm-dev
  nlohmann-json3-dev libsqlite3-dev libfreetype-dev libfontconfig-dev
  fonts-ipafont-gothic libstb-dev libpng-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgl1-mesa-dri
  libcurl4-openssl-dev ca-certificates libnotify-dev ccache
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth clang dbus-daemon python3-gi desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null; then
  SUDO=(sudo)
else
  echo "error: missing packages (${missing[*]}) and neither root nor sudo is available;" \
       "install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
if ! { "${SUDO[@]}" apt-get update -qq &&
       DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
  echo "error: could not install ${missing[*]}; install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
