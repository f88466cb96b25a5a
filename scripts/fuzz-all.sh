#!/usr/bin/env bash
# Fuzzes every reader for the same time and prints one table row per target:
#   scripts/fuzz-all.sh [SECONDS-PER-TARGET] [TARGETS-AT-ONCE] [TARGET...]
#   scripts/fuzz-all.sh --table [TARGET...]   (the table of the last runs only)
# Defaults: 3600 seconds, 3 at once, every target of fuzz/CMakeLists.txt.
# Builds the targets with the sanitizers in build-fuzz (clang, see
# docs/fuzzing.md) unless FUZZ_BUILD names a finished one. New inputs go to
# a scratch folder (FUZZ_OUT, default /tmp/glennary-fuzz-runs/<target>), so
# the committed corpus keeps only seeds and findings; a finding is left as
# crash-*, timeout-*, oom-* or leak-* in that folder and shown in the table.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
only_table=
if [ "${1:-}" = --table ]; then
  only_table=1
  shift
  set -- 0 1 "$@"
fi
seconds=${1:-3600}
parallel=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
build=${FUZZ_BUILD:-$top/build-fuzz}
out=${FUZZ_OUT:-/tmp/glennary-fuzz-runs}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(sed -n 's/^qfu_add_fuzz_target(\([a-z0-9_]*\) .*/\1/p' "$top/fuzz/CMakeLists.txt")
fi

if [ -z "$only_table" ]; then
  if [ -z "${FUZZ_BUILD:-}" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
          -DQFU_FUZZ=ON -DQFU_BUILD_TESTS=OFF -DQFU_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" -j "${JOBS:-$parallel}" --target "${targets[@]/#/fuzz_}"
  fi

  # One run: the reader's budget (10 s, 2 GB, 64 KiB inputs) and final stats.
  run_one() {
    local name=$1 dir=$out/$1 dict=
    mkdir -p "$dir/new"
    # A target's dictionary (fuzz/<target>.dict): the words of its format.
    [ -f "$top/fuzz/$name.dict" ] && dict=-dict=$top/fuzz/$name.dict
    (cd "$dir" && QT_QPA_PLATFORM=offscreen nice -n 19 "$build/bin/fuzz_$name" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$dir/" $dict \
        "$dir/new" "$top/fuzz/corpus/$name" >"$dir/log" 2>&1) || true
  }
  export -f run_one
  export build out seconds top

  printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
fi

echo "| target | executions | coverage (edges) | features | findings | time run |"
echo "|---|---|---|---|---|---|"
for name in "${targets[@]}"; do
  dir=$out/$name
  [ -f "$dir/log" ] || continue
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1 s/p' "$dir/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2 || true)
  ft=$(grep -o 'ft: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2 || true)
  findings=$(cd "$dir" && ls crash-* timeout-* oom-* leak-* 2>/dev/null | tr '\n' ' ' || true)
  echo "| \`fuzz_$name\` | ${execs:-?} | ${cov:-?} | ${ft:-?} | ${findings:-none} | ${took:-stopped early, see $dir/log} |"
done
