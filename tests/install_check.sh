#!/usr/bin/env bash
# Installs the build given as $1 into a new directory, as a packager does with
# `cmake --install BUILD --prefix DIR`, and checks what is there: both
# programs, which run, a manual page for each that renders without a warning
# (when groff is there to render it) with every example a tagged entry of its
# own, and the README with the licence and every file its pages link to. Exit
# status 1 on the first fault.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in zepc vdt; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is missing"
  page=$prefix/share/man/man1/$program.1
  [[ -f $page ]] || fail "share/man/man1/$program.1 is missing"
  if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$page" 2>&1) || fail "$program.1 does not render"
    [[ -z $warnings ]] || fail "$program.1: $warnings"
  fi
  # Each example command is the tag of an entry of its own, so that no
  # example runs into the text of the one before.
  untagged=$(awk -v program="$program" '
    /^\.SH/ { examples = ($2 == "EXAMPLES") }
    examples && $1 == ".B" && $2 == program && previous != ".TP" { print FNR ": " $0 }
    { previous = $0 }' "$page")
  [[ -z $untagged ]] || fail "$program.1: an example without its .TP: line $untagged"
done
docs=$prefix/share/doc/zepc
for file in README.md NEWS.md LICENSE doc/title.png; do
  [[ -f $docs/$file ]] || fail "share/doc/zepc/$file is missing"
done

# Every file that an installed Markdown page links to is installed beside it,
# at the place the link names (links to the web and to anchors left aside).
while IFS= read -r page; do
  dir=$(dirname "$page")
  while IFS= read -r target; do
    [[ $target == *://* || $target == '#'* || $target == mailto:* ]] && continue
    target=${target%%#*}
    [[ -e $dir/$target ]] || fail "${page#"$docs"/} links to $target, which is not installed"
  done < <(grep -o '](\([^)]*\))' "$page" | sed -e 's/^](//' -e 's/)$//' -e 's/ .*//')
done < <(find "$docs" -name '*.md')

# Every command that vdt lists has its entry in vdt's manual page.
commands=$("$prefix/bin/vdt" --help | awk '/^Commands:/ { on = 1; next } on && NF == 0 { on = 0 } on { print $1 }')
[[ -n $commands ]] || fail "vdt --help lists no command"
for command in $commands; do
  grep -qF "\fB$command\fR" "$prefix/share/man/man1/vdt.1" ||
    fail "vdt.1 has no entry for vdt $command"
done

# The installed programs run from where they are.
banner=$("$prefix/bin/zepc" </dev/null | head -n 1 | tr -d '\r')
[[ $banner == "ZEPC v"* ]] || fail "the installed zepc prints '$banner'"
"$prefix/bin/vdt" --version >/dev/null || fail "the installed vdt --version fails"
echo "installed and checked in $prefix"
