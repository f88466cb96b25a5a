#!/usr/bin/env bash
# The speed targets that are ratios measured in the same run (bench/README.md,
# "Targets as ratios"): runs each benchmark that prints one several times,
# round after round (every benchmark once a round, so a change in the
# machine's load touches all of them alike), and prints each figure's median
# with its range, the one-minute load average at the starts, its target and
# whether the median meets it.
#
#   scripts/bench-ratios.sh                   every ratio, 3 rounds
#   scripts/bench-ratios.sh --runs 5          5 rounds
#   scripts/bench-ratios.sh --only dvd,svcd   some benchmarks: dvd, albums,
#                                             svcd, vcd, photo
#   scripts/bench-ratios.sh --build DIR       the benchmarks of DIR/bin
#                                             (default: build)
#   scripts/bench-ratios.sh --keep FILE       every run's output kept in FILE
#   scripts/bench-ratios.sh --load N          N busy threads beside the runs,
#                                             in the script's own session
#   scripts/bench-ratios.sh --load N --load-sessions S
#                                             the N threads spread over S
#                                             sessions of their own
#
# The kernel shares the processors between sessions first (its automatic
# task groups, /proc/sys/kernel/sched_autogroup_enabled) and only then
# between the threads of a session: a load in the runs' own session takes
# a share from each of their threads, a load in S other sessions leaves the
# runs' session at most about 1/(S+1) of the machine, whatever its thread
# count, while ffmpeg alone, one thread, loses little. The two kinds of load
# give different ratios (bench/README.md, "What kind of load").
#
# Output: one line per figure, "name median unit", then in brackets the
# range, the runs, the load averages, the target and "met" or "NOT MET".
# A machine whose load average stayed under 3 counts as quiet, where the
# Burn press to the ISO has the tighter target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=3
only="dvd,albums,svcd,vcd,photo"
build="$top/build"
keep=""
load_threads=0
load_sessions=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --load) load_threads=$2; shift 2 ;;
    --load-sessions) load_sessions=$2; shift 2 ;;
    *) echo "bench-ratios: unknown argument $1" >&2; exit 2 ;;
  esac
done
bin="$build/bin"
out=$(mktemp)
load_dir=$(mktemp -d)
# The generated load ends with the script: the busy threads of its own
# session one by one, each other session as its process group.
stop_load() {
  local f
  for f in "$load_dir"/*; do
    [ -e "$f" ] || continue
    case "$f" in
      *.session) kill -- "-$(cat "$f")" 2>/dev/null || true ;;
      *) kill "$(cat "$f")" 2>/dev/null || true ;;
    esac
  done
  rm -rf "$load_dir"
}
trap 'stop_load; rm -f "$out"' EXIT

# bench name -> its command. The photo is decoded on one core, the last one,
# as ffmpeg's helpers and the desktop are likelier on the first.
last_core=$(( $(nproc) - 1 ))
command_for() {
  case "$1" in
    dvd) echo "$bin/dvd_encode_bench" ;;
    albums) echo "$bin/dvd_encode_bench --albums" ;;
    svcd) echo "$bin/svcd_run_bench" ;;
    vcd) echo "$bin/svcd_run_bench --vcd" ;;
    photo) echo "taskset -c $last_core $bin/photo_load_bench" ;;
    *) echo "bench-ratios: no benchmark $1" >&2; exit 2 ;;
  esac
}

IFS=',' read -r -a benches <<< "$only"
for name in "${benches[@]}"; do
  command_for "$name" > /dev/null
done
if [ "$load_threads" -gt 0 ]; then
  if [ "$load_sessions" -eq 0 ]; then
    for i in $(seq 1 "$load_threads"); do
      sh -c 'while :; do :; done' &
      echo $! > "$load_dir/$i.thread"
    done
  else
    for s in $(seq 1 "$load_sessions"); do
      # Thread i of the load goes to session i modulo S. The inner script
      # is expanded by its own shell.
      # shellcheck disable=SC2016
      n=$(( load_threads / load_sessions + (s <= load_threads % load_sessions ? 1 : 0) ))
      setsid sh -c 'echo $$ > "$1"; i=0; while [ $i -lt "$2" ]; do sh -c "while :; do :; done" & i=$((i + 1)); done; wait' \
        sh "$load_dir/$s.session" "$n" &
    done
  fi
  echo "# load: $load_threads busy threads in $( [ "$load_sessions" -eq 0 ] && echo "the runs' session" || echo "$load_sessions other session(s)")"
  # The one-minute load average follows the load within some seconds.
  sleep 15
fi
for round in $(seq 1 "$runs"); do
  for name in "${benches[@]}"; do
    load=$(cut -d' ' -f1 /proc/loadavg)
    echo "# round $round $name load $load" >> "$out"
    # shellcheck disable=SC2046 # the command is split into its words on purpose
    if ! $(command_for "$name") 2>/dev/null | sed "s/^/$name $load /" >> "$out"; then
      echo "bench-ratios: $name failed in round $round" >&2
    fi
  done
done
[ -n "$keep" ] && cp "$out" "$keep"

# figure, target, comparison: the figures that have a target.
targets="album_processor_ratio_to_ffmpeg_alone 2.0
burn_to_iso_ratio_to_ffmpeg_alone 0.5
first_photo_seconds 0.1
road_first_photo_seconds 0.1
albums_processor_per_frame_ratio_to_one_album 1.0
vcd_run_ratio_to_ffmpeg_alone 1.5
svcd_run_ratio_to_ffmpeg_alone 1.2
dense_24mp_ratio_to_libjpeg_alone 1.05"
# Shown beside them, without a target of their own.
context="album_processor_seconds ffmpeg_alone_processor_seconds album_encode_seconds ffmpeg_alone_seconds
dvd_folder_and_iso_seconds one_album_processor_ms_per_frame road_processor_ms_per_frame road_seconds
vcd_run_seconds vcd_ffmpeg_alone_seconds svcd_run_seconds svcd_ffmpeg_alone_seconds
vcd_run_processor_ratio_to_ffmpeg_alone svcd_run_processor_ratio_to_ffmpeg_alone
dense_24mp_scaled_720x576 dense_24mp_libjpeg_alone_720x576 photo_24mp_ratio_to_libjpeg_alone"

awk -v targets="$targets" -v context="$context" -v generated="$load_threads" '
  BEGIN {
    n = split(targets, t, "\n")
    for (i = 1; i <= n; ++i) { split(t[i], f, " "); limit[f[1]] = f[2]; order[++count] = f[1] }
    m = split(context, c, /[ \n]+/)
    for (i = 1; i <= m; ++i) if (c[i] != "") order[++count] = c[i]
  }
  /^#/ { next }
  # bench load name value unit
  NF >= 4 && $4 ~ /^-?[0-9.]+$/ {
    key = $3
    values[key] = values[key] " " $4
    unit[key] = (NF >= 5 ? $5 : "")
    if (!(key in loadmin) || $2 < loadmin[key]) loadmin[key] = $2
    if (!(key in loadmax) || $2 > loadmax[key]) loadmax[key] = $2
  }
  function median(list,    a, k, i, j, x) {
    k = split(list, a, " ")
    for (i = 2; i <= k; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > x + 0; --j) a[j + 1] = a[j]; a[j + 1] = x }
    lo = a[1]; hi = a[k]; runs = k
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  END {
    for (i = 1; i <= count; ++i) {
      key = order[i]
      if (!(key in values)) continue
      med = median(values[key])
      line = sprintf("%s %.3f %s  (%s-%s, %d runs, load %s-%s", key, med, unit[key], lo, hi, runs,
                     loadmin[key], loadmax[key])
      if (key in limit) {
        target = limit[key]
        # The Burn press to the ISO: 0.35 x on a quiet machine.
        if (key == "burn_to_iso_ratio_to_ffmpeg_alone" && loadmax[key] < 3 && generated == 0) target = 0.35
        line = line sprintf("; target at most %s: %s", target, med <= target + 0 ? "met" : "NOT MET")
      }
      print line ")"
    }
  }' "$out"
