#!/usr/bin/env bash
# The CPU cost of a whole `zepc PAGE` run against a program that only starts and
# exits, linked to the C++ runtime as zepc is (start_and_exit_cxx), and one
# that is not even linked to it (start_and_exit). The runs alternate; the
# ratios are of the medians of user + system time.
#
#   bench/startup_cost.sh [RUNS]     (default 2000; builds with the default preset)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-2000}"
cmake --preset default >/dev/null
cmake --build --preset default -j --target zepc start_and_exit start_and_exit_cxx startup_cost >/dev/null
# The page is compiled in a directory in memory when there is one, so that
# what is timed is the program, not the disk flushing a replaced file.
work="$(mktemp -d -p "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/title.zep" "$work/"
cd "$work"
# No ZEPC.CFG in the current directory or beside the program; PATH as it is.
"$root/build/startup_cost" "$runs" \
  "$root/build/start_and_exit_cxx" "$root/build/start_and_exit" "$root/build/zepc title"
