#!/bin/sh
# Builds size_report and runs it over a directory of videotex files (by
# default shared/vdt beside the project): the Markdown table on standard
# output.
#
#   bench/size_report.sh [DIRECTORY]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/../shared/vdt}
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default -j --target size_report >/dev/null
exec "$root/build/size_report" "$dir"
