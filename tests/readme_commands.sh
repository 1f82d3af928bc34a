#!/usr/bin/env bash
# Runs every command of the READMEs' shell blocks as a newcomer copies it:
# those of README.md from the repository root, those of examples/README.md
# from examples/. A command that .ci/run has as a line of its own is left to
# it. The pager is replaced by cat, and the size report, which reads the real
# pages beside the project, is left out when they are not there. The commands
# must succeed and leave every file of the repository as it was (the picture
# in doc/ included), and print the figures the README states for them: a
# comment with a figure after a command (`# 456 bytes, 3.80 s at 1200 baud`)
# is text the command prints, and the figures of the README's prose are
# compared with those of the output by the table of checks below. Run after
# the default build: .ci/run does it. `tests/readme_commands.sh --self-test`
# tries the figure checks alone on made-up READMEs (a test of the suite).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
shims=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$shims" "$log"' EXIT
printf '#!/bin/sh\nexec cat\n' >"$shims/less"
chmod +x "$shims/less"

# The lines of the ```sh blocks, each as the command, a tab and its comment.
commands_of() {
  awk '/^ *```sh *$/ { on = 1; next } /^ *```/ { on = 0 } on' "$1" |
    sed -E -e 's/^[[:space:]]*//' -e '/^$/d' -e '/^#/d' \
      -e 's/[[:space:]]+#[[:space:]]*(.*)$/\t\1/' -e '/\t/!s/$/\t/'
}

# The figures that the README's prose states about what a command prints,
# three lines each: the README and the command (a pattern, README:COMMAND), a
# sed -E expression that takes the figures from the README's text joined into
# one line, and one that takes the same figures, written the same way, from
# the command's output. Each must find them.
# shellcheck disable=SC2016 # the backquotes are the README's own, not commands
figures=(
  'README.md:*zepc title'
  's/.*`([0-9]+ codes \([0-9.]+s\) dans .TITLE\.VDT.) \.\.\. Ok\.`.*/\1/p'
  's/^([0-9]+ codes \([0-9.]+s\) dans .TITLE\.VDT.).*/\1/p'

  'README.md:bench/size_report.sh'
  's/.*On the ([0-9]+) real pages of `shared\/vdt` the default options take ([0-9]+) bytes instead of ([0-9]+) \(total ratio ([0-9.]+), median ([0-9.]+)\), the best of [0-9]+ option sets ([0-9]+) \(([0-9.]+), median ([0-9.]+)\).*/\1 files: \3 to \2 (total \4, median \5), best \6 (total \7, median \8)/p'
  's/^\| \*\*([0-9]+) files\*\* \| ([0-9]+) \| ([0-9]+) \| median ([0-9.]+), total ([0-9.]+) \| ([0-9]+) \| median ([0-9.]+), total ([0-9.]+) \|.*/\1 files: \2 to \3 (total \5, median \4), best \6 (total \8, median \7)/p'

  'README.md:bench/size_report.sh'
  's/.*; ([0-9]+ of [0-9]+) screens come back identical on rows 1 to 24 \([0-9]+ with the best set\), ([0-9]+ of [0-9]+) with the status row too.*/rows 1-24 \1, status row \2/p'
  's/^\| \*\*[0-9]+ files\*\* \|([^|]*\|){6} ([0-9]+ of [0-9]+) \| ([0-9]+ of [0-9]+) \|.*/rows 1-24 \3, status row \2/p'

  'README.md:bench/size_report.sh'
  's/.*On the ([0-9]+) files of `shared\/vdt` every output shows the same picture with the same end state; the median ratio is ([0-9.]+) and the total ([0-9]+\.[0-9]+)[. ].*/\1 of \1 the same, median \2, total \3/p'
  's/^\| \*\*[0-9]+ files\*\* \|.* \| [0-9]+ \| median ([0-9.]+), total ([0-9.]+) \| ([0-9]+ of [0-9]+) \|( \|)+$/\3 the same, median \1, total \2/p'
)

# Compares the figures of the README's prose about this command with those in
# its output ($log).
check_figures() {
  local readme=$1 command=$2 i stated printed
  for ((i = 0; i < ${#figures[@]}; i += 3)); do
    # shellcheck disable=SC2053
    [[ $readme:$command == ${figures[i]} ]] || continue
    stated=$(tr '\n' ' ' <"$readme" | tr -s ' ' | sed -nE "${figures[i + 1]}" | sed -n 1p)
    printed=$(tr -d '\r' <"$log" | sed -nE "${figures[i + 2]}" | sed -n 1p)
    if [[ -z $stated ]]; then
      echo "$readme: the text no longer states the figures of: $command (${figures[i + 1]})" >&2
      failed=1
    elif [[ $stated != "$printed" ]]; then
      echo "$readme: the text states \"$stated\", the command prints \"${printed:-nothing of it}\": $command" >&2
      failed=1
    fi
  done
}

# A comment with a figure in it is text that the command prints ($log).
check_comment() {
  local readme=$1 command=$2 comment=$3
  [[ $comment == *[0-9]* ]] || return 0
  tr -d '\r' <"$log" | grep -F -- "$comment" >/dev/null && return 0
  echo "$readme: the comment says \"$comment\", the command prints otherwise: $command" >&2
  tail -n 5 "$log" >&2
  failed=1
}

# With --self-test, the checks of the figures alone, on made-up READMEs and
# outputs: each drift must be found and a true figure let through.
if [[ ${1:-} == --self-test ]]; then
  fixture=$(mktemp -d)
  trap 'rm -rf "$shims" "$log" "$fixture"' EXIT
  cd "$fixture"
  wrong=0
  expect() {  # STATUS README_TEXT COMMAND COMMENT OUTPUT
    failed=0
    printf '%s' "$2" >README.md
    printf '%s' "$5" >"$log"
    check_comment README.md "$3" "$4" 2>/dev/null
    check_figures README.md "$3" 2>/dev/null
    [[ $failed == "$1" ]] || { echo "self-test: status $failed, not $1, for: $3 # $4 / $5" >&2; wrong=1; }
  }
  stated=$'the statistics line: `430 codes (3.58s) dans \'TITLE.VDT\'\n... Ok.`, the number'
  expect 0 "$stated" 'zepc title' '' $'ZEPC v1.2\r\n430 codes (3.58s) dans \'TITLE.VDT\' ... Ok.\r\n'
  expect 1 "$stated" 'zepc title' '' $'431 codes (3.58s) dans \'TITLE.VDT\' ... Ok.\r\n'
  expect 1 "$stated" 'zepc title' '' $'430 codes (3.59s) dans \'TITLE.VDT\'  (0) ... Ok.\r\n'
  expect 1 "$stated" 'zepc title' '' 'Impossible de charger le fichier ZEP'
  expect 1 'The line tells the codes.' 'zepc title' '' $'430 codes (3.58s) dans \'TITLE.VDT\'\r\n'
  expect 0 'The line tells the codes.' 'zepc mosaic' '' 'anything'
  sunset=$'X.VDT: 456 bytes, 3.80 s at 1200 baud\n'
  expect 0 '' 'vdt image x.png -o X.VDT' '456 bytes, 3.80 s at 1200 baud' "$sunset"
  expect 1 '' 'vdt image x.png -o X.VDT' '458 bytes, 3.82 s at 1200 baud' "$sunset"
  expect 0 '' 'vdt image x.png -o X.VDT' 'the picture in mosaic characters' "$sunset"
  exit $wrong
fi

before=$(git status --porcelain --untracked-files=no)
failed=0
run_all() {
  local readme=$1 dir=$2 command comment
  while IFS=$'\t' read -r command comment; do
    if grep -qxF -- "$command" .ci/run; then
      echo "ci:   $command"
      continue
    fi
    if [[ $command == bench/size_report.sh && ! -d $root/../shared/vdt ]]; then
      echo "skip: $command (no ../shared/vdt here)"
      continue
    fi
    echo "run:  $command"
    if ! (cd "$dir" && PATH="$shims:$PATH" bash -o pipefail -c "$command" </dev/null >"$log" 2>&1); then
      echo "$readme: the command fails: $command" >&2
      tail -n 20 "$log" >&2
      failed=1
      continue
    fi
    check_comment "$readme" "$command" "$comment"
    check_figures "$readme" "$command"
  done < <(commands_of "$readme")
}
run_all README.md "$root"
run_all examples/README.md "$root/examples"

after=$(git status --porcelain --untracked-files=no)
if [[ $before != "$after" ]]; then
  echo "the commands changed files of the repository:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  failed=1
fi
exit $failed
