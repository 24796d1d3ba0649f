#!/bin/sh
# Installs the Debian packages that the build, the tests and the demo need,
# and only those that are missing, so that a second run costs nothing.
set -e

packages="
  g++ g++-multilib make cmake clang libclang-rt-dev
  googletest libgtest-dev libunicorn-dev pkg-config
  dosbox xvfb xdotool x11-utils qemu-system-x86 mtools
  imagemagick netpbm ffmpeg python3 python3-pil python3-pytest python3-pytest-xdist
  console-setup-linux mtools
"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' \
    || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
