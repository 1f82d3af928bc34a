#!/usr/bin/env bash
# vdt optimise over an archive, as a script that re-optimises a whole service
# would run it: every videotex file of a directory (../shared/vdt by default)
# copied COPIES times, one run of `vdt optimise` a page, one after the other.
# Prints the pages a second and the CPU time a page of each vdt program
# given (build/vdt by default); with several, the runs alternate page by page
# so that the machine's load falls on all alike, and their outputs are
# compared byte for byte.
#
#   bench/optimise_archive.sh [-c COPIES] [-d DIRECTORY] [VDT...]   (default 20 copies)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
copies=20
dir="$root/../shared/vdt"
while getopts "c:d:" opt; do
  case "$opt" in
    c) copies="$OPTARG" ;;
    d) dir="$OPTARG" ;;
    *) echo "usage: $0 [-c COPIES] [-d DIRECTORY] [VDT...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ "$#" -eq 0 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j --target vdt >/dev/null
  set -- "$root/build/vdt"
fi
programs=("$@")

work="$(mktemp -d -p "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
for ((k = 0; k < copies; ++k)); do
  for f in "$dir"/*.vdt "$dir"/*.VDT; do
    [ -f "$f" ] && cp "$f" "$work/in/$k-$(basename "$f")"
  done
done
pages=$(ls "$work/in" | wc -l)
for ((p = 0; p < ${#programs[@]}; ++p)); do
  mkdir "$work/out$p"
  echo 0 >"$work/cpu$p"
done

# One run's CPU seconds, user + system, added to the program's sum.
TIMEFORMAT='%3U %3S'
for page in "$work"/in/*; do
  name="$(basename "$page")"
  for ((p = 0; p < ${#programs[@]}; ++p)); do
    { time "${programs[$p]}" optimise "$page" -o "$work/out$p/$name" 2>/dev/null; } 2>"$work/time"
    awk -v sum="$(cat "$work/cpu$p")" '{ printf "%.3f", sum + $1 + $2 }' "$work/time" >"$work/cpu$p.new"
    mv "$work/cpu$p.new" "$work/cpu$p"
  done
done

printf '%-40s %8s %12s %14s\n' "program" "pages" "pages/s" "CPU ms/page"
for ((p = 0; p < ${#programs[@]}; ++p)); do
  cpu="$(cat "$work/cpu$p")"
  awk -v name="${programs[$p]}" -v n="$pages" -v t="$cpu" \
    'BEGIN { printf "%-40s %8d %12.1f %14.1f\n", name, n, n / t, 1000 * t / n }'
done
for ((p = 1; p < ${#programs[@]}; ++p)); do
  if diff -r -q "$work/out0" "$work/out$p" >/dev/null; then
    echo "${programs[$p]}: every output the same as ${programs[0]}'s"
  else
    echo "${programs[$p]}: outputs differ from ${programs[0]}'s:" >&2
    diff -r -q "$work/out0" "$work/out$p" >&2 || true
    exit 1
  fi
done
