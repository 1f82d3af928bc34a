#!/usr/bin/env bash
# Builds every fuzz target and runs each for a given time.
#
#   fuzz/run.sh [-j JOBS] [SECONDS] [TARGET...]
#
# SECONDS is the time per target (60 by default); JOBS targets run at once (1
# by default). The targets are fuzz/*_fuzzer.cc, named without the extension.
# Each starts from the seeds made from the tests, the examples and the real
# videotex pages (ZEPC_VDT_DIR, by default ../shared/vdt beside the sources),
# from its own corpus of earlier runs, and first replays the inputs kept in
# fuzz/regressions/<target>/. Everything built or found goes to fuzz/out/:
# bin/, corpus/<target>/, crashes/<target>/ and logs/<target>.log.
# The exit status is 1 when a target found a fault or a regression input fails.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/fuzz/out

jobs=1
if [[ ${1:-} == -j ]]; then
  jobs=$2
  shift 2
fi
seconds=${1:-60}
shift || true
if (($# > 0)); then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzzer.cc; do
    name=${source#fuzz/}
    targets+=("${name%.cc}")
  done
fi

# The longest input each target is given, and its dictionary.
max_len() {
  case $1 in
    code_literal_fuzzer) echo 255 ;;
    option_line_fuzzer) echo 2048 ;;
    compile_fuzzer | picture_fuzzer) echo 16384 ;;
    import_fuzzer) echo 65536 ;;
    # The optimiser tries hundreds of candidates a stream: short streams keep
    # a run under the time limit in the instrumented build.
    optimise_fuzzer) echo 384 ;;
    # Each operation is a few bytes and the optimiser runs on what they build.
    download_fuzzer) echo 1024 ;;
    *) echo 8192 ;;
  esac
}
dictionary() {
  case $1 in
    option_line_fuzzer | compile_fuzzer) echo "-dict=$ROOT/fuzz/option_line.dict" ;;
    emulator_fuzzer | import_fuzzer | optimise_fuzzer) echo "-dict=$ROOT/fuzz/emulator.dict" ;;
  esac
}

echo "== building the fuzz targets"
make -s -f fuzz/build.mk -j"${FUZZ_BUILD_JOBS:-6}" \
  fuzz/out/bin/make_seeds "${targets[@]/#/fuzz/out/bin/}"

echo "== making the seed corpora"
vdt_dir=${ZEPC_VDT_DIR:-$ROOT/../shared/vdt}
rm -rf "$OUT/seeds"
"$OUT/bin/make_seeds" "$ROOT" "$vdt_dir" "$OUT/seeds"

failed=0
echo "== replaying the kept regression inputs"
for target in "${targets[@]}"; do
  dir=$ROOT/fuzz/regressions/$target
  if [[ -d $dir ]] && compgen -G "$dir/*" >/dev/null; then
    if ! "$OUT/bin/$target" -runs=1 "$dir"/* >"$OUT/regressions-$target.log" 2>&1; then
      echo "  $target: a regression input fails, see $OUT/regressions-$target.log"
      failed=1
    else
      echo "  $target: $(ls "$dir" | wc -l) inputs pass"
    fi
  fi
done

# One target for the given time; its findings go to crashes/<target>/.
fuzz_one() {
  local target=$1
  mkdir -p "$OUT/corpus/$target" "$OUT/crashes/$target" "$OUT/logs" "$OUT/seeds/$target"
  local corpora=("$OUT/corpus/$target" "$OUT/seeds/$target")
  [[ -d $ROOT/fuzz/regressions/$target ]] && corpora+=("$ROOT/fuzz/regressions/$target")
  # shellcheck disable=SC2046
  "$OUT/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" $(dictionary "$target") -print_final_stats=1 \
    -artifact_prefix="$OUT/crashes/$target/" "${corpora[@]}" >"$OUT/logs/$target.log" 2>&1
}

echo "== fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
declare -A pids
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  fuzz_one "$target" &
  pids[$target]=$!
done
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then status=ok; else status=FAULT; failed=1; fi
  log=$OUT/logs/$target.log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  # The corpus as libFuzzer last reported it: inputs and their bytes.
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  printf '  %-22s %-5s %12s runs  corpus %s\n' "$target" "$status" "$runs" "${corpus:-?}"
  if [[ $status != ok ]]; then
    grep -m1 -A12 'ERROR\|fuzz check failed\|runtime error' "$log" | sed 's/^/    /' || true
    echo "    full log: $log; input: $(ls "$OUT/crashes/$target" | head -1)"
  fi
done
exit $failed
