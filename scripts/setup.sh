#!/usr/bin/env bash
# Installs what the build (and, with --tests, the tests) need, then configures and builds.
# Only packages that are missing are installed; a second run only rebuilds what changed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqscintilla2-qt6-dev
          qt6-webengine-dev libcurl4-openssl-dev fonts-liberation fonts-dejavu-core libgl-dev libx11-dev libfontconfig-dev)
# The tests also build the fuzz targets, with clang and its fuzzer runtime (fuzz/Build.cmake),
# connect through the GnuTLS build of libcurl as well as the OpenSSL one, and start a session
# and accessibility bus with the AT-SPI registry for a screen reader's test.
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(xvfb xauth python3-pyftpdlib clang libclang-rt-dev libcurl3-gnutls dbus at-spi2-core)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build="$here/build"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"
