#!/usr/bin/env bash
# Times a clean debug build (configure, then every target: game, tests, benchmarks, baked pictures) of
# one or more revisions, side by side, without any compiler cache.
#
#   bench/build.sh [--jobs N] [--runs N] [--keep] [REV...]
#
# Each REV (a commit, a branch; "." is the working tree, the default) is exported into a scratch folder and
# built from nothing into a fresh build folder, the revisions taking turns for each run so that a busy
# machine slows them alike. Prints each run's wall time, then the slowest files of each revision's last
# run (from ninja's log). --keep leaves the scratch folder (its path is printed) for a closer look.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=6
runs=2
keep=0
revs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) revs+=("$1"); shift ;;
  esac
done
[ ${#revs[@]} -gt 0 ] || revs=(.)

scratch=$(mktemp -d -t velmora-build-bench.XXXXXX)
if [ "$keep" = 0 ]; then trap 'rm -rf "$scratch"' EXIT; fi

# The sources of each revision, as git would check them out (the working tree: its tracked files as they
# are now, without any build folder).
for i in "${!revs[@]}"; do
  src="$scratch/src$i"
  mkdir -p "$src"
  if [ "${revs[$i]}" = . ]; then
    git ls-files -z | xargs -0 cp --parents -t "$src"
  else
    git archive "${revs[$i]}" | tar -x -C "$src"
  fi
done

export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
for run in $(seq 1 "$runs"); do
  for i in "${!revs[@]}"; do
    src="$scratch/src$i"
    out="$scratch/build$i"
    rm -rf "$out"
    load=$(cut -d' ' -f1 /proc/loadavg)
    # Wall time, and the CPU time of every process of the build (which a busy machine sways far less).
    /usr/bin/time -o "$scratch/time$i" -f '%e %U %S' bash -c \
      "cmake -S '$src' -B '$out' -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
       cmake --build '$out' -j '$jobs' >'$scratch/log$i' 2>&1" || { cat "$scratch/log$i"; exit 1; }
    read -r wall user sys <"$scratch/time$i"
    printf '%-24s run %d: %6.1f s wall, %6.1f s CPU  (-j %s, load %s before, %s after)\n' "${revs[$i]}" "$run" \
      "$wall" "$(echo "$user + $sys" | bc)" "$jobs" "$load" "$(cut -d' ' -f1 /proc/loadavg)"
  done
done

# ninja's log: start and end in ms, then the output; the slowest compiles of the last run.
for i in "${!revs[@]}"; do
  echo "== slowest files of ${revs[$i]}"
  awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { printf "%6.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$scratch/build$i/.ninja_log" |
    sort -rn | head -15 | sed 's|CMakeFiles/[^/]*\.dir/||'
  awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { s += $2 - $1; n++ } END { printf "%d files, %.0f s of compiling in all\n", n, s / 1000 }' \
    "$scratch/build$i/.ninja_log"
done
[ "$keep" = 0 ] || echo "kept: $scratch"
