#!/usr/bin/env bash
# Installs what is missing, builds, and installs the program with its menu
# entry, icons and project file type:
#   install.sh [PREFIX]   into PREFIX (default ~/.local)
#   install.sh --deb      as a Debian package (build/package/glennary_*.deb)
#                         through apt-get
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
if [ "${1:-}" = "--deb" ]; then
  rm -rf "$build/package"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
  $SUDO apt-get install -y "$build"/package/glennary_*.deb
else
  cmake --install "$build" --prefix "${1:-$HOME/.local}"
fi
