#!/usr/bin/env bash
# Pages a second of a batch run of vdt optimise: every .vdt file of the real
# pages (../shared/vdt, or PAGES) copied COPIES times into a directory in
# memory, then `vdt optimise -r -j N --out-dir` over all of them for each N
# given, one run after the other, the figures side by side with the speed-up
# on the first N.
#
#   bench/batch_speed.sh [COPIES [N...]]    (default 20 copies; N 1, 6 and the processors)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
copies="${1:-20}"
shift || true
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(1 6 "$(nproc)")
pages="${PAGES:-$root/../shared/vdt}"
cmake --preset default >/dev/null
cmake --build --preset default -j 6 --target vdt >/dev/null
work="$(mktemp -d -p "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$work"' EXIT
for ((i = 1; i <= copies; i++)); do
  mkdir -p "$work/in/$i"
  cp "$pages"/*.vdt "$work/in/$i/"
done
echo "$(find "$work/in" -name '*.vdt' | wc -l) pages ($copies copies of $pages)"
echo "| -j | seconds | pages a second | speed-up |"
echo "|---:|---:|---:|---:|"
first=""
for n in "${jobs[@]}"; do
  rm -rf "$work/out"
  # The summary's last line: "time: S s, R files a second".
  line="$("$root/build/vdt" optimise -r -j "$n" --out-dir "$work/out" "$work/in" 2>/dev/null | tail -n 1)"
  seconds="$(echo "$line" | awk '{print $2}')"
  rate="$(echo "$line" | awk '{print $4}')"
  [ -n "$first" ] || first="$rate"
  echo "| $n | $seconds | $rate | $(awk -v r="$rate" -v f="$first" 'BEGIN {printf "%.2f", r / f}') |"
done
