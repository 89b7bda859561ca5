#!/usr/bin/env bash
# Builds the benchmarks in a release build and prints a short report of each.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCC_BENCH=ON -DCC_TESTS=OFF >/dev/null
ninja -C build-bench >/dev/null
for b in build-bench/bin/*_bench; do
  [ -x "$b" ] || continue
  [ "$(basename "$b")" = upload_bench ] && continue  # needs its receiver: run.sh below
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 --benchmark_format=console 2>/dev/null | grep -v -E '^(-|Run on|CPU Caches|  L[0-9]|Load Average|\*\*\*)' || true
done

echo "== upload (SendCheck of a 20 MB image against the curl command line)"
bash bench/upload/run.sh
