#!/usr/bin/env bash
# The CPU cost of whole vdt runs on the smallest inputs against `vdt
# --version`, a run that only starts, reads its command line and exits: a
# picture of a one-character page (vdt show -o), the same page's diff
# picture, its view in the terminal, and vdt optimise of the 2-byte stream
# 0c 41 (the screen cleared, one letter). What such a run costs beyond
# --version is its set-up and its work. The runs alternate; the ratios
# (column "/ first") are of the medians of user + system time. With
# OTHER_VDT (a build from before a change), its runs are timed beside them.
#
#   bench/vdt_startup_cost.sh [RUNS] [OTHER_VDT]     (default 400; builds with the default preset)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-400}"
other="${2:-}"
cmake --preset default >/dev/null
cmake --build --preset default -j --target vdt startup_cost >/dev/null
# In a directory in memory when there is one, so that what is timed is the
# program, not the disk flushing a replaced file.
work="$(mktemp -d -p "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$work"' EXIT
printf 'A' >"$work/one.vdt"
printf '\x0c\x41' >"$work/tiny.vdt"
cd "$work"
commands=()
for vdt in "$root/build/vdt" ${other:+"$other"}; do
  tag="$( [ "$vdt" = "$root/build/vdt" ] && echo new || echo old)"
  commands+=("$vdt show -o $tag.png one.vdt" "$vdt diff -o $tag-diff.png one.vdt one.vdt"
             "$vdt show one.vdt" "$vdt optimise tiny.vdt -o $tag.vdt")
done
"$root/build/startup_cost" "$runs" "$root/build/vdt --version" "${commands[@]}"
