#!/usr/bin/env bash
# The fuzz stage: builds the libFuzzer targets under fuzz/ with clang (build-fuzz/), runs each
# for a bounded time from a copy of its seed corpus (fuzz/corpus/<target>, never grown here),
# and prints per target the executions and crashes, then a summary with the out-of-memory
# sweeps of the test builds (their counts are read from the CTest logs). Exits non-zero when
# a target crashes, leaks or hangs.
#   FUZZ_SECONDS  seconds per target (default 30); the targets run side by side
#   FUZZ_SEED     libFuzzer's random seed (default 1, so that every run starts down the same
#                 path; 0 lets libFuzzer pick one, for longer runs by hand)
#   NINJA_JOBS    parallel jobs of the build (default: ninja's)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
seed=${FUZZ_SEED:-1}
targets=(brellix_invoke_fuzzer remitra_invoke_fuzzer variant_change_type_fuzzer
  print_image_fuzzer registrar_fuzzer deck_fuzzer settings_fuzzer)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCC_FUZZ=ON -DCC_TESTS=OFF -DCC_BENCH=OFF >/dev/null
ninja -C build-fuzz ${NINJA_JOBS:+-j"$NINJA_JOBS"} "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$(date +%s)
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  cp fuzz/corpus/"$t"/* "$work/$t/corpus/"
  (
    cd "$work/$t"
    TMPDIR="$work/$t" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$OLDPWD/build-fuzz/bin/$t" -max_total_time="$seconds" -seed="$seed" -timeout=20 -print_final_stats=1 \
      -artifact_prefix="$work/$t/artifacts/" corpus >log 2>&1 || status=$?
    echo "${status:-0}" >rc
  ) &
done
wait

failed=0
total=0
for t in "${targets[@]}"; do
  rc=$(cat "$work/$t/rc")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$work/$t/log" | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  crashes=$(find "$work/$t/artifacts" -type f | wc -l)
  if [ "$rc" -ne 0 ] && [ "$crashes" -eq 0 ]; then crashes=1; fi
  printf 'fuzz %-28s executions %9d, crashes %d\n' "$t" "$runs" "$crashes"
  if [ "$crashes" -ne 0 ]; then
    failed=1
    tail -60 "$work/$t/log"
    for a in "$work/$t/artifacts"/*; do
      [ -f "$a" ] && echo "input: $(basename "$a") (base64) $(base64 -w0 "$a")"
    done
  fi
done
echo "fuzz stage: $(($(date +%s) - started)) s of running"

# The out-of-memory sweeps ran as tests in the normal and the sanitizer build.
injected=0
sweeps=0
for log in build/Testing/Temporary/LastTest.log build-asan/Testing/Temporary/LastTest.log; do
  [ -f "$log" ] || continue
  while read -r n; do
    injected=$((injected + n))
    sweeps=$((sweeps + 1))
  done < <(sed -n 's/^oom sweep .*failures injected \([0-9]*\),.*/\1/p' "$log")
done
if [ "$failed" -eq 0 ]; then
  echo "summary: allocations failed $injected (in $sweeps sweeps), fuzz executions $total, crashes 0, leaks 0"
else
  echo "summary: allocations failed $injected (in $sweeps sweeps), fuzz executions $total, a fuzz target FAILED"
fi
exit "$failed"
