#!/usr/bin/env bash
# Before and after pictures of the viewer: the project's own small streams in
# doc/pictures/before-after/, drawn by the old viewer (vdtview, built from the
# commit before the viewer was reworked) and by today's vdt show, as
# NAME-before.png and NAME-after.png beside the streams.
#
#   tools/make_before_after.sh OLD_VDTVIEW [BUILD_DIR]
#
# OLD_VDTVIEW is the old vdtview program, for instance built in /tmp with
#   git worktree add /tmp/oldview 5c14893~1
#   cmake -S /tmp/oldview -B /tmp/oldview/build && cmake --build /tmp/oldview/build --target vdtview
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 OLD_VDTVIEW [BUILD_DIR]" >&2
  exit 2
fi
old=$1
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build}" && pwd)
vdt=$build/vdt
dir=$root/doc/pictures/before-after
[[ -x $old ]] || { echo "$0: $old is not a program" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NAME STREAM [OLD_OPTION NEW_OPTION]: one pair of pictures at twice the size.
pair() {
  local name=$1 stream=$2
  local old_opts=() new_opts=()
  if [[ $# -gt 2 ]]; then
    old_opts=("$3")
    new_opts=("$4")
  fi
  "$old" --scale 2 "${old_opts[@]}" -o "$dir/$name-before.png" "$stream"
  "$vdt" show --scale 2 "${new_opts[@]}" -o "$dir/$name-after.png" "$stream"
}

pair lines "$dir/lines.vdt"
pair conceal "$dir/conceal.vdt"
# The same quiz before its last four bytes (ESC # SP _) unmask the screen.
head -c -4 "$dir/conceal.vdt" >"$work/masked.vdt"
pair conceal-masked "$work/masked.vdt"
# The old viewer called the grey levels --mono.
pair colours-grey "$dir/colours.vdt" --mono --grey
