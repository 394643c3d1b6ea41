#!/usr/bin/env bash
# The build's figures: rebuilding and linking the client after an edit to one screen's source, and (with --cold) a
# cold release build in a folder of its own. The compiler cache is off for both, so that they compile for real.
# Prints each figure beside its limit and the machine's load; exits non-zero on a miss. --objects (with or without
# --cold) also weighs the cold build apart from the load: each compile's processor time, their sum over the jobs and
# the longest chain (benchmarks/build_objects.py).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cold=false
objects=false
[[ " $* " == *" --cold "* ]] && cold=true
[[ " $* " == *" --objects "* ]] && cold=true && objects=true
jobs=${ORBISK_JOBS:-$(nproc)}
status=0

row() {  # what, seconds, limit
  local verdict=met
  if (($(echo "$2 > $3" | bc -l))); then verdict=MISSED; status=1; fi
  printf '%-64s %9.1f s  %9.1f s   %s  (load %s)\n' "$1" "$2" "$3" "$verdict" "$(cut -d' ' -f1 /proc/loadavg)"
}
seconds() { local start=$EPOCHREALTIME; "$@" >/dev/null; echo "$EPOCHREALTIME - $start" | bc -l; }

# The client is up to date first, so that the edit is all there is to build.
cmake --build --preset release -j "$jobs" --target orbisk >/dev/null
screen=src/screens/shop/buy_card_content.cpp
touch "$screen"
edit=$(CCACHE_DISABLE=1 seconds cmake --build --preset release -j "$jobs" --target orbisk)
row "rebuilding and linking after an edit to one screen's source" "$edit" 20

if $cold; then
  folder=build/bench-cold
  times=$PWD/build/bench-cold.times
  rm -rf "$folder" "$times"
  if $objects; then
    cmake --preset release -B "$folder" -DORBISK_COMPILE_TIMES="$times" >/dev/null
  else
    cmake --preset release -B "$folder" >/dev/null
  fi
  full=$(CCACHE_DISABLE=1 seconds cmake --build "$folder" -j "$jobs" --target orbisk)
  row "a cold release build of the client ($jobs jobs)" "$full" 480
  if $objects; then python3 benchmarks/build_objects.py "$folder" "$times" orbisk "$jobs"; fi
  rm -rf "$folder" "$times"
else
  printf '%-64s %12s %12s   %s\n' "a cold release build of the client" "-" "480.0 s" "not run: ./bench --cold runs it"
fi
exit $status
