#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
# The program and the files it reads at run time, not the tests and benchmarks
# (scripts/test.sh builds the rest into the same folder).
TARGETS="glennary qfu_content qfu_skin_art qfu_menu_art qfu_icons" "$top/scripts/build.sh"
exec "${BUILD_DIR:-$top/build}/bin/glennary" "$@"
