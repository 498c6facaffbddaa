#!/bin/sh
# Installs the Debian packages the build, the game and the tests need.
# Quiet when everything is present; uses sudo when not root.
set -e
PKGS="build-essential cmake pkg-config python3 libicu-dev \
libsdl2-dev libbullet-dev libopenal-dev nlohmann-json3-dev libstb-dev libfmt-dev \
libgtest-dev libgmock-dev libbenchmark-dev \
libfreetype-dev libharfbuzz-dev librsvg2-dev libimgui-dev \
libgl-dev libgles-dev libegl-dev mesa-utils xvfb xauth \
fonts-dejavu-core fonts-noto-core fonts-noto-cjk"

missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null
$SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null
