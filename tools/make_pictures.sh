#!/usr/bin/env bash
# The README's pictures of the viewer, made by vdt itself from the project's
# own example pages (never from pages other people made): doc/title.png and
# doc/pictures/.
#
#   tools/make_pictures.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/doc/pictures
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
vdt=$build/vdt

"$vdt" show -o "$root/doc/title.png" "$root/examples/title.zep"
"$vdt" play --scale 1 -o "$out/play.gif" "$root/examples/title.zep"
"$vdt" show --grid -o "$out/grid.png" "$root/examples/mosaic.zep"
"$vdt" show --grey -o "$out/grey.png" "$root/examples/title.zep"
"$vdt" show --aspect --indicator C -o "$out/aspect.png" "$root/examples/chain.zep"
# The title page against the same stream with one word changed.
cp "$root/examples/title.zep" "$work/"
(cd "$work" && "$build/zepc" title >/dev/null)
sed 's/Bienvenue/Bienvenus/' "$work/TITLE.VDT" >"$work/edited.vdt"
status=0
"$vdt" diff -o "$out/diff.png" "$root/examples/title.zep" "$work/edited.vdt" || status=$?
[[ $status == 1 ]]  # the screens differ
# The editor's screen on the title page, the cursor on row 20, column 20.
"$build/edit_picture" "$root/examples/title.zep" 20 20 "$out/edit.png"
