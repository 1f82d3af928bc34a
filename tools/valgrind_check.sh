#!/usr/bin/env bash
# The memory check: the tests that run the program, and the program on every
# example page, under valgrind, with no leak and no invalid access allowed.
#
#   tools/valgrind_check.sh [GTEST_FILTER]
#
# Builds a plain build (valgrind and the sanitizers do not mix) in
# build-valgrind/, then runs the test binary with the filter (by default the
# suites that run the program: end to end, main sequence, bad input, fault
# injection) under valgrind, following every program the tests start, and
# runs zepc on each page of examples/ under the usual option sets. Every
# process writes its own log to build-valgrind/valgrind/; the exit status is 1
# when any log of zepc or the tests shows an error or a leak.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build-valgrind
LOGS=$BUILD/valgrind
filter=${1:-'*EndToEnd*:MainSequence.*:BadInput.*:FaultInjection.*:VanishingDestination.*'}

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DZEPC_SANITIZE=OFF -DZEPC_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"${VALGRIND_BUILD_JOBS:-6}" --target zepc zepc_tests
rm -rf "$LOGS"
mkdir -p "$LOGS"

# Shells are followed, so that the programs they start are checked too; the
# tools that change the user are not (valgrind's log would not be writable).
VALGRIND=("$(command -v valgrind)" --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible
          --errors-for-leak-kinds=definite,indirect,possible --track-fds=no
          --trace-children=yes --trace-children-skip='*/setpriv,*/python*,*/cmake'
          --log-file="$LOGS/%p.log")

status=0
echo "== test binary under valgrind: $filter"
if ! "${VALGRIND[@]}" "$BUILD/zepc_tests" --gtest_filter="$filter" --gtest_brief=1; then
  echo "  the tests fail under valgrind"
  status=1
fi

echo "== zepc on the example pages under valgrind"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages=0
for page in examples/*.[zZ][eE][pP]; do
  [[ -e $page ]] || continue
  cp "$page" "$work/PAGE.ZEP"
  # The chained page finds its frame beside it, so that every run writes its file.
  cp examples/frame.vdt "$work/FRAME.VDT"
  for options in "" "/CSI+ /CE+ /VE+" "/MRM /OM+" "/MRD /DC+" "/MGD /MI+ /MZZ+" "/MDG /OMC+"; do
    # shellcheck disable=SC2086
    (cd "$work" && PATH=/nonexistent "${VALGRIND[@]}" "$BUILD/zepc" $options page >/dev/null) ||
      { echo "  $page $options: valgrind reports an error"; status=1; }
  done
  pages=$((pages + 1))
done
echo "  $pages pages"

# Every log of our own programs: the error summary and the leak summary.
checked=0
for log in "$LOGS"/*.log; do
  grep -q '^==[0-9]*== Command: .*/\(zepc\|zepc_tests\)\( \|$\)' "$log" || continue
  checked=$((checked + 1))
  if ! grep -q 'ERROR SUMMARY: 0 errors' "$log" ||
    grep -q 'definitely lost: [1-9]\|indirectly lost: [1-9]\|possibly lost: [1-9]' "$log"; then
    echo "  $(grep -m1 'Command:' "$log" | sed 's/^==[0-9]*== //'): see $log"
    status=1
  fi
done
echo "== $checked processes of zepc and its tests checked, status $status"
exit $status
