#!/usr/bin/env bash
# Runs the size report given as $1 over a directory with an empty videotex
# file beside a real one: the empty one is listed with its own mark, and the
# ratios are those of the other file alone. Exit status 1 on the first fault.
set -euo pipefail
report=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "size_report: $*" >&2; echo "$table" >&2; exit 1; }

: >"$dir/empty.vdt"
printf '\x0c\x1f\x41\x41Hello' >"$dir/hello.vdt"
table=$("$report" "$dir") || fail "ends with status $?"

grep -qF '| empty.vdt | 0 | - |' <<<"$table" || fail "no row of its own for the empty file"
grep -qF 'empty file, left out of the ratios |' <<<"$table" || fail "the empty file has no mark"
if grep -qiE 'inf|nan' <<<"$table"; then fail "a ratio divides by zero"; fi
hello_ratio=$(awk -F' [|] ' '$1 == "| hello.vdt" { print $4 }' <<<"$table")
[[ -n $hello_ratio ]] || fail "no row for hello.vdt"
grep -qF "| **1 files** (and 1 empty) | 9 |" <<<"$table" || fail "the totals count the empty file"
grep -qF "median $hello_ratio, total $hello_ratio" <<<"$table" ||
  fail "the ratios are not hello.vdt's ($hello_ratio)"
# The optimiser's column: FF already leaves the cursor where US 1,1 puts it.
optimised=$(awk -F' [|] ' '$1 == "| hello.vdt" { print $11, $13, $14 }' <<<"$table")
[[ $optimised == "6 yes -" ]] || fail "hello.vdt is not optimised to 6 bytes of the same picture"

# A page that downloads a character counts like the others, its downloads
# in a column of their own.
printf '#   BI#!00AA( B!(@' >"$dir/drcs.vdt"
table=$("$report" "$dir") || fail "ends with status $?"
drcs=$(awk -F' [|] ' '$1 == "| drcs.vdt" { print $10, $13, $14 }' <<<"$table")
[[ $drcs == "yes yes input 20, page 16 + 11" ]] || fail "drcs.vdt is not counted with its downloads: $drcs"
