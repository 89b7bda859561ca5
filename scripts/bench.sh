#!/usr/bin/env bash
# Builds the benchmarks in a release build and prints a short report of each, then the
# ratios of the runs that compare a control with the same work done without it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCC_BENCH=ON -DCC_TESTS=OFF >/dev/null
ninja -C build-bench >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for b in build-bench/bin/*_bench; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  [ "$name" = upload_bench ] && continue  # needs its receiver: run.sh below
  echo "== $name"
  "$b" --benchmark_min_time=0.2 --benchmark_format=console \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json 2>/dev/null |
    grep -v -E '^(-|Run on|CPU Caches|  L[0-9]|Load Average|\*\*\*)' || true
done

echo "== upload (SendCheck of a 20 MB image against the same form through libcurl directly)"
bash bench/upload/run.sh | tee "$out/upload.txt"

echo "== ratios (time per run; 1.00 means the control costs nothing of its own)"
grep '^upload: ' "$out/upload.txt" | sed 's/  (time per upload)//'
python3 - "$out/road_bench.json" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
ctl, lib = runs["BM_DeckThroughTheControl"], runs["BM_DeckThroughTheDeviceLibrary"]
for b in (ctl, lib):
    if b.get("error_occurred"):
        sys.exit("benchmark %s failed: %s" % (b["name"], b.get("error_message")))
print("scanner road: control / device library = %.2f" % (ctl["real_time"] / lib["real_time"]))
PY
