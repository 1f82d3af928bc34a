#!/usr/bin/env bash
# Runs every command of the READMEs' shell blocks as a newcomer copies it:
# those of README.md from the repository root, those of examples/README.md
# from examples/. A command that .ci/run has as a line of its own is left to
# it. The pager is replaced by cat, and the size report, which reads the real
# pages beside the project, is left out when they are not there. The commands
# must succeed and leave every file of the repository as it was (the picture
# in doc/ included). Run after the default build: .ci/run does it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
shims=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$shims" "$log"' EXIT
printf '#!/bin/sh\nexec cat\n' >"$shims/less"
chmod +x "$shims/less"

# The lines of the ```sh blocks, without their comments.
commands_of() {
  awk '/^ *```sh *$/ { on = 1; next } /^ *```/ { on = 0 } on' "$1" |
    sed -e 's/[[:space:]]\{1,\}#.*$//' -e 's/^[[:space:]]*//' -e '/^$/d'
}

before=$(git status --porcelain --untracked-files=no)
failed=0
run_all() {
  local readme=$1 dir=$2 command
  while IFS= read -r command; do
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
    fi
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
