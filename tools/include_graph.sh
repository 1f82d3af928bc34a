#!/usr/bin/env bash
# The include graph between the folders of src/: one line "from -> to" for
# each folder that includes a header of another (its tests included), then the
# folders in an order where each includes only folders listed after it.
# Fails, naming the folders, when the includes make a circle.
#
#   tools/include_graph.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"

edges=$(
  for folder in */; do
    folder=${folder%/}
    grep -ho '^#include "[a-z_]*/' "$folder"/*.cc "$folder"/*.h 2>/dev/null |
      sed 's/^#include "\(.*\)\//\1/' | sort -u |
      while read -r included; do
        if [[ $included != "$folder" && -d $included ]]; then echo "$folder $included"; fi
      done
  done
)
echo "$edges" | awk 'NF { print $1 " -> " $2 }'
echo
# tsort lists every folder before the ones it includes, and reports a loop.
loops=$(mktemp)
trap 'rm -f "$loops"' EXIT
order=$( (echo "$edges"; for f in */; do echo "${f%/} ${f%/}"; done) | tsort 2>"$loops") || true
if [[ -s $loops ]]; then
  cat "$loops" >&2
  echo "include_graph: the folders above include each other in a circle" >&2
  exit 1
fi
echo "layers, top first:" $order
