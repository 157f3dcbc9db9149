#!/usr/bin/env bash
# The benchmarks, each against the floor it is judged by:
#
# 1. Google Benchmark, in the process: the provider's operations as the host
#    calls them, class lookup by name and run-once; routing an opened URL and
#    a universal link; a whole launch with and without the host's work. Each
#    benchmark is repeated, its repetitions interleaved at random with those
#    of its floor so that a change of clock speed or load hits both alike,
#    and judged by its median;
# 2. the registries' accessors after their first call, by their machine code:
#    the loads on the way to the answer;
# 3. the whole app as a process, started with EVENTS, against programs that
#    do nothing: bench/ProcessBench.cpp (process_bench), which prints the
#    table of figures, floors, ratios and targets.
#
# Usage: bench/run.sh [BUILD_FOLDER [EVENT...]]   (default build/default and
# no events; `make bench` builds the folder first and passes the Makefile's
# demo events). Exit status 1 when any target is not met.

set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
shift || true
app=$build/Quarvel.app/Quarvel

rounds=${PROCESS_ROUNDS:-600}
memory_runs=${MEMORY_RUNS:-51}
repetitions=${BENCHMARK_REPETITIONS:-9}

for program in "$app" "$build/bench/process_bench" "$build/bench/registry_bench" \
               "$build/bench/route_bench" "$build/bench/launch_bench"; do
  if [ ! -x "$program" ]; then
    echo "bench/run.sh: $program is missing; build first (make bench)" >&2
    exit 1
  fi
done
if ! command -v objdump >/dev/null; then
  echo "bench/run.sh: needs objdump: apt-get install -y binutils" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# ---------------------------------------------------------------------------
# Benchmarks in the process.

# Runs benchmark binary $1, showing its medians and keeping them, in
# nanoseconds, as "name value" lines in $scratch/$1.medians.
run_benchmark() {
  local name=$1
  echo "== $name"
  "$build/bench/$name" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$scratch/$name.csv" --benchmark_out_format=csv 2>/dev/null |
    grep -E '^-|^Benchmark|_median'
  # CSV rows: "name",iterations,real_time,cpu_time,time_unit,...
  awk -F, '
    $1 ~ /_median"$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      scale = ($5 == "us") ? 1e3 : ($5 == "ms") ? 1e6 : ($5 == "s") ? 1e9 : 1
      print name, $3 * scale
    }' "$scratch/$name.csv" >"$scratch/$name.medians"
  echo
}

# Prints one row: label, the two medians, their ratio, the target (a ratio,
# or "-" for a figure shown for scale) and whether it is met.
ratio() {
  local label=$1 name=$2 measured=$3 floor=$4 target=${5:--}
  awk -v label="$label" -v measured="$measured" -v floor="$floor" -v target="$target" '
    $1 == measured { m = $2 } $1 == floor { f = $2 }
    END {
      if (m == "" || f == "") { printf "  %-52s (not measured)\n", label; exit }
      r = m / f
      verdict = target == "-" ? "(for scale)" : (r <= target ? "met" : "NOT MET")
      shown = target == "-" ? "-" : sprintf("<= %.1fx", target)
      printf "  %-52s %10.3f ns %10.3f ns %7.2fx %8s  %s\n", label, m, f, r, shown, verdict
    }' "$scratch/$name.medians"
}

run_benchmark registry_bench
run_benchmark route_bench
run_benchmark launch_bench

echo "== Benchmark ratios (medians of $repetitions repetitions)" | tee "$scratch/verdicts"
printf '  %-52s %13s %13s %8s %8s  %s\n' "figure / floor" "figure" "floor" "ratio" "target" "met"
for operation in imageLoaderClassNames imageDecoderClassNames requestHandlerClassNames \
                 mainQueueSetupModuleNames componentViewClasses/threads:1 \
                 providersByModuleName; do
  ratio "provider ${operation%%/*} / virtual call" registry_bench \
    "providerOperation/$operation" BM_Floor_VirtualCallAnsweringAReference/threads:1 1.5
done | tee -a "$scratch/verdicts"
{
  ratio "NSClassFromString / unordered_map find" registry_bench \
    BM_NSClassFromString_ViewClassNames BM_Floor_UnorderedMapFind_ViewClassNames 1.5
  ratio "dispatch_once / function-local static" registry_bench \
    BM_DispatchOnce_FastPath/threads:1 BM_Floor_FunctionLocalStatic/threads:1 1.5
} | tee -a "$scratch/verdicts"
ratio "opened URL / its account lines" route_bench \
  Route_OpenedURL_ThroughAppDelegate Floor_SameAccountLines
ratio "universal link / its account lines" route_bench \
  Route_UniversalLink_ThroughAppDelegate Floor_SameAccountLines
ratio "launch / the same without the host's work" launch_bench \
  Launch_WholeLaunchInProcess/real_time Launch_WithoutTheHostsWork/real_time
echo

# ---------------------------------------------------------------------------
# The accessors' fast paths, read from registry_bench's machine code: from
# the entry of each fastPath_* function to its first return. A load from a
# fixed address (the guard, the slot) is fine; a load through a register
# would be a second, dependent load; a locked instruction would be a
# read-modify-write of a shared word (a reference count); a call would mean
# the fast path is not inline.

echo "== Accessor fast paths (registry_bench's machine code, up to the first return)"
printf '  %-28s %12s %16s %16s %7s %6s  %s\n' "accessor" "instructions" "fixed loads" \
  "dependent loads" "locked" "calls" "met"
objdump -d --no-show-raw-insn "$build/bench/registry_bench" | awk '
  /^[0-9a-f]+ <fastPath_[A-Za-z]+>:$/ {
    name = $2; gsub(/[<>:]/, "", name); sub(/^fastPath_/, "", name)
    reading = 1; instructions = fixed = dependent = locked = calls = 0
    next
  }
  reading && /^ *[0-9a-f]+:/ {
    line = $0; sub(/^ *[0-9a-f]+:[ \t]*/, "", line)
    instructions++
    if (line ~ /^lock/) locked++
    if (line ~ /^(call|jmp)/ && line !~ /<fastPath_/) calls++
    if (line !~ /^lea/ && line ~ /\(%/) {
      if (line ~ /\(%rip\)/) fixed++; else dependent++
    }
    if (line ~ /^ret/) {
      met = (dependent == 0 && locked == 0 && calls == 0) ? "met" : "NOT MET"
      printf "  %-28s %12d %16d %16d %7d %6d  %s\n", name, instructions, fixed, dependent, locked, calls, met
      reading = 0
    }
  }' | tee -a "$scratch/verdicts"
echo

# ---------------------------------------------------------------------------
# The whole process.

echo "== The whole process"
status=0
"$build/bench/process_bench" --rounds "$rounds" --memory-runs "$memory_runs" -- "$app" "$@" ||
  status=$?
if [ "$status" -eq 0 ] && grep -q "NOT MET" "$scratch/verdicts"; then
  status=1
fi
exit "$status"
