#!/usr/bin/env bash
# What a fresh clone's build and tests cost: clones the committed HEAD into a
# temporary folder, builds it as scripts/build.sh does (no compiler cache) and,
# with --tests, runs every test as scripts/test.sh does; prints one line per
# figure, "name value unit", as the benchmarks do (bench/README.md).
#
#   scripts/build-cost.sh                   all processors
#   scripts/build-cost.sh --cores 0,1       pinned to two processors
#   scripts/build-cost.sh --tests           the tests as well
#   scripts/build-cost.sh --keep DIR        clone into DIR and keep it
#
# Processor time (user + system of everything the build or CTest started) is
# the figure to compare: the machine's load changes the wall time far more.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cores=""
tests=0
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --tests) tests=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "build-cost: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -n "$keep" ]; then
  work=$keep
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/build-cost-XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
pin=()
if [ -n "$cores" ]; then pin=(taskset -c "$cores"); fi
# No compiler cache: the figure is what a machine that never built the project pays.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
git clone -q "$top" "$work/clone"
cd "$work/clone"
# The packages and the browser checks' npm packages, as scripts/test.sh
# installs them; not counted.
bash scripts/install-deps.sh >/dev/null
load() { cut -d' ' -f1 /proc/loadavg; }
echo "load_average_before $(load) 1"
echo "processors $("${pin[@]}" nproc) 1"
/usr/bin/time -f '%U %S %e' -o "$work/build.time" "${pin[@]}" bash scripts/build.sh
# time(1) puts "Command exited with non-zero status N" before a failed
# command's figures: the figures are the last line.
read -r user sys wall < <(tail -n 1 "$work/build.time")
echo "build_processor_seconds $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') s"
echo "build_user_seconds $user s"
echo "build_system_seconds $sys s"
echo "build_wall_seconds $wall s"
echo "build_steps $(grep -c -v '^#' build/.ninja_log) 1"
if [ "$tests" = 1 ]; then
  cd build
  set +e
  /usr/bin/time -f '%U %S %e' -o "$work/tests.time" "${pin[@]}" \
    ctest --output-on-failure -j "$("${pin[@]}" nproc)" > "$work/ctest.log" 2>&1
  rc=$?
  set -e
  read -r user sys wall < <(tail -n 1 "$work/tests.time")
  echo "test_processor_seconds $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') s"
  echo "test_user_seconds $user s"
  echo "test_system_seconds $sys s"
  echo "test_wall_seconds $wall s"
  echo "test_processes $(grep -c 'Test *#' "$work/ctest.log") 1"
  tail -n 3 "$work/ctest.log" | sed 's/^/# /'
  echo "tests_exit_code $rc 1"
fi
echo "load_average_after $(load) 1"
