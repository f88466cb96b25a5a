#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, gui and e2e).
# Extra arguments go to ctest (for example: -L unit).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
