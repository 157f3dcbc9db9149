#!/usr/bin/env bash
# Runs every test program of a build directly: one process per program, its
# tests shuffled and repeated, as a developer may run them. CTest starts each
# test in a process of its own, which hides a test that depends on what ran
# before it in the same process; this run does not.
#
#   tests/run-direct.sh BUILD_DIR [test-program flags...]
#   tests/run-direct.sh build/default --gtest_repeat=20 --gtest_random_seed=7
#
# The programs are the ones CTest knows for BUILD_DIR, so the list follows the
# build. Every program runs with --gtest_shuffle and, unless the flags say
# otherwise, --gtest_repeat=3; each is stopped after 10 minutes. A failing
# program's whole output is shown (with the shuffle seed to run it again), and
# the script fails once all have run.
set -euo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR [test-program flags...]" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ctest --test-dir "$build_dir" --show-only=json-v1 > "$scratch/listing.json"
mapfile -t programs < <(cmake -D "LISTING=$scratch/listing.json" -P "$here/TestPrograms.cmake")
if [ ${#programs[@]} -eq 0 ]; then
  echo "run-direct: no test programs in $build_dir" >&2
  exit 1
fi

flags=(--gtest_shuffle --gtest_repeat=3 "$@")
failed=()
for program in "${programs[@]}"; do
  name=${program#"$build_dir"/}
  # CTest runs each program in its own folder; so does this.
  if (cd "$(dirname "$program")" && timeout 600 "$program" "${flags[@]}") \
      > "$scratch/output" 2>&1; then
    echo "run-direct: passed $name"
  else
    status=$?
    cat "$scratch/output"
    echo "run-direct: FAILED $name (status $status)"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "run-direct: ${#failed[@]} of ${#programs[@]} test programs failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-direct: all ${#programs[@]} test programs passed"
