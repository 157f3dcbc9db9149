#!/usr/bin/env bash
# The app's figures, each as a ratio to its floor, from an optimised build:
#
# 1. the benchmarks, one binary per comparison, each run once: the
#    registries' accessors, class lookup by name and run-once; routing an
#    opened URL and a universal link; a whole launch in the process. Each
#    benchmark is repeated, its repetitions interleaved at random with those of
#    its floor so that a change of clock speed or load hits both alike, and
#    judged by its median;
# 2. the whole app as a process (start, launch, one opened URL, one universal
#    link, end) against an empty program built with the same compiler and
#    flags: wall time with hyperfine, peak memory (maximum resident set) with
#    /usr/bin/time, medians of many runs.
#
# Usage: bench/run.sh [BUILD_FOLDER]     (default build/default; `make bench`
# builds it first)

set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
app=$build/Quarvel.app/Quarvel
empty=$build/bench/empty_program
handoff=$build/bench/thread_handoff_program
app_events=(--open-url https://quarvel.example/a
            --continue-activity NSUserActivityTypeBrowsingWeb
            --webpage-url https://quarvel.example/b)

timing_runs=${TIMING_RUNS:-500}
memory_runs=${MEMORY_RUNS:-21}
repetitions=${BENCHMARK_REPETITIONS:-9}

for program in "$app" "$empty" "$handoff" "$build/bench/registry_bench" \
               "$build/bench/route_bench" "$build/bench/launch_bench"; do
  if [ ! -x "$program" ]; then
    echo "bench/run.sh: $program is missing; build first (make bench)" >&2
    exit 1
  fi
done
if ! command -v hyperfine >/dev/null || [ ! -x /usr/bin/time ]; then
  echo "bench/run.sh: needs hyperfine and /usr/bin/time: apt-get install -y hyperfine time" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# ---------------------------------------------------------------------------
# Benchmarks.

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

# Prints "label: A vs B = R x" for benchmarks $3 and $4 of binary $2.
ratio() {
  local label=$1 name=$2 measured=$3 floor=$4
  awk -v label="$label" -v measured="$measured" -v floor="$floor" '
    $1 == measured { m = $2 } $1 == floor { f = $2 }
    END {
      if (m == "" || f == "") { printf "  %-62s (not measured)\n", label; exit }
      printf "  %-62s %10.3f ns vs %9.3f ns = %7.2fx\n", label, m, f, m / f
    }' "$scratch/$name.medians"
}

run_benchmark registry_bench
run_benchmark route_bench
run_benchmark launch_bench

echo "== Benchmark ratios (medians of $repetitions repetitions)"
floor=BM_Floor_AtomicAcquireLoad/threads:1
for accessor in \
    ComponentViewRegistry_componentViewClasses/threads:1 \
    ModuleProviderRegistry_providersByModuleName \
    ConformingClassNames_imageLoaderClassNames/threads:1 \
    ConformingClassNames_imageDecoderClassNames \
    ConformingClassNames_requestHandlerClassNames \
    MainQueueSetupModules_mainQueueSetupModuleNames; do
  ratio "${accessor%%/*} / acquire load" registry_bench "registryAccessor/$accessor" "$floor"
done
echo "  (target: each accessor <= 1.5x the acquire load)"
ratio "NSClassFromString / unordered_map find" registry_bench \
  BM_NSClassFromString_ViewClassNames BM_Floor_UnorderedMapFind_ViewClassNames
echo "  (target: <= 1.5x)"
ratio "dispatch_once / function-local static" registry_bench \
  BM_DispatchOnce_FastPath/threads:1 BM_Floor_FunctionLocalStatic/threads:1
ratio "opened URL / same virtual calls" route_bench \
  Route_OpenedURL_ThroughAppDelegate Floor_SameNumberOfVirtualCalls
ratio "opened URL / same account lines" route_bench \
  Route_OpenedURL_ThroughAppDelegate Floor_SameAccountLines
ratio "universal link / same virtual calls" route_bench \
  Route_UniversalLink_ThroughAppDelegate Floor_SameNumberOfVirtualCalls
ratio "universal link / same account lines" route_bench \
  Route_UniversalLink_ThroughAppDelegate Floor_SameAccountLines
ratio "launch / same number of make_shared" launch_bench \
  Launch_WholeLaunchInProcess/real_time Floor_SameNumberOfMakeShared/real_time
echo

# ---------------------------------------------------------------------------
# The whole process.

echo "== Whole process: $app ${app_events[*]}"
app_command="$app ${app_events[*]}"
hyperfine -N --style basic --warmup 50 --runs "$timing_runs" \
  --export-csv "$scratch/times.csv" "$empty" "$handoff" "$app_command"

# Median wall time, in milliseconds, of the command $1 from hyperfine's CSV
# (columns: command,mean,stddev,median,...).
median_time() {
  awk -F, -v command="$1" '$1 == command { printf "%.3f", $4 * 1000 }' "$scratch/times.csv"
}

# Median peak resident set, in KiB, of $memory_runs runs of "$@".
median_peak_memory() {
  for _ in $(seq "$memory_runs"); do
    /usr/bin/time -f '%M' -o "$scratch/peak" "$@" >/dev/null 2>&1 || true
    cat "$scratch/peak"
  done | sort -n | awk '{ peaks[NR] = $1 } END { print peaks[int((NR + 1) / 2)] }'
}

empty_time=$(median_time "$empty")
handoff_time=$(median_time "$handoff")
app_time=$(median_time "$app_command")
empty_peak=$(median_peak_memory "$empty")
handoff_peak=$(median_peak_memory "$handoff")
app_peak=$(median_peak_memory "$app" "${app_events[@]}")

echo
echo "== Whole-process ratios (medians of $timing_runs timed runs, $memory_runs measured runs)"
awk -v app="$app_time" -v empty="$empty_time" -v handoff="$handoff_time" \
    -v appPeak="$app_peak" -v emptyPeak="$empty_peak" -v handoffPeak="$handoff_peak" 'BEGIN {
  printf "  wall time:   app %.3f ms vs empty program %.3f ms = %.2fx (target <= 1.3x)\n",
         app, empty, app / empty
  printf "  peak memory: app %d KiB vs empty program %d KiB = %.2fx (target <= 1.5x)\n",
         appPeak, emptyPeak, appPeak / emptyPeak
  printf "  for scale, a program that only starts a thread, waits for its message and joins it:\n"
  printf "               %.3f ms = %.2fx, %d KiB = %.2fx the empty program\n",
         handoff, handoff / empty, handoffPeak, handoffPeak / emptyPeak
}'
