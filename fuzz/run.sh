#!/usr/bin/env bash
# Runs every libFuzzer harness built in BUILD_FOLDER for SECONDS each, all at
# once, and prints a few lines per harness: executions and final coverage.
#
# Usage: fuzz/run.sh [BUILD_FOLDER] [SECONDS]   (default build/fuzz, 60;
# `make fuzz FUZZ_SECONDS=N` builds the harnesses first)
#
# For a harness NAME (the executable NAME_fuzz) the seeds are fuzz/corpus/NAME/
# and the dictionary fuzz/NAME.dict; the inputs it finds go to
# BUILD_FOLDER/fuzz-corpus/NAME/, so the next run starts from them and the
# seeds in the repository stay as they are. libFuzzer's own output goes to
# BUILD_FOLDER/fuzz-logs/NAME.log. A crash, a leak, a hang (an input that
# takes more than 10 s) or undefined behaviour fails the run, and the input
# that caused it is left in BUILD_FOLDER/fuzz-artifacts/NAME/.

set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/fuzz}
seconds=${2:-60}

harnesses=()
for executable in "$build"/fuzz/*_fuzz; do
  [ -x "$executable" ] && harnesses+=("$(basename "$executable" _fuzz)")
done
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "no fuzz harness in $build/fuzz (build them: make fuzz)" >&2
  exit 1
fi

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

declare -A pids
for name in "${harnesses[@]}"; do
  corpus=$build/fuzz-corpus/$name
  artifacts=$build/fuzz-artifacts/$name
  mkdir -p "$corpus" "$artifacts" "$build/fuzz-logs"
  options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10
           -artifact_prefix="$artifacts/")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  "$build/fuzz/${name}_fuzz" "${options[@]}" "$corpus" "${seeds[@]}" \
    >"$build/fuzz-logs/$name.log" 2>&1 &
  pids[$name]=$!
done
echo "fuzzing ${harnesses[*]} for $seconds s each, in parallel"

failed=0
for name in "${harnesses[@]}"; do
  status=0
  wait "${pids[$name]}" || status=$?
  log=$build/fuzz-logs/$name.log
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]* corp: [^ ]*' \
             | tail -n 1 || true)
  echo "$name: ${executions:-?} executions, ${coverage:-no coverage figures}, log $log"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$name: FAILED (status $status); the end of its log:"
    tail -n 40 "$log" | cut -c 1-300
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    echo "$name: the failing input: ${artifact:-see $build/fuzz-artifacts/$name/}"
  fi
done
exit $failed
