#!/usr/bin/env bash
# Upload benchmark: SendCheck of a 20 MB front image against the same form posted straight
# through libcurl in the same process, both to one local HTTPS sink (https_sink.py, on
# 127.0.0.1 only, stopped when the script ends). Prints the throughput of each and their ratio
# (control / direct libcurl: the control's own cost on top of the transfer).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCC_BENCH=ON -DCC_TESTS=OFF >/dev/null
ninja -C "$build" upload_bench Remitra >/dev/null

work=$(mktemp -d)
launcher_pid="" sink_pid=""
cleanup() {
  [ -z "$sink_pid" ] || kill "$sink_pid" 2>/dev/null || true
  if [ -n "$launcher_pid" ]; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"$root/tools/check_acceptor/make_certs.sh" "$work/certs"
mkfifo "$work/sink.out"
python3 "$root/bench/upload/https_sink.py" --cert "$work/certs/localhost.pem" \
  --key "$work/certs/localhost.key" >"$work/sink.out" &
launcher_pid=$!
read -r word port pid_word pid <"$work/sink.out" || true
[ "${word:-}" = port ] && [ "${pid_word:-}" = pid ] || { echo "the HTTPS sink did not start" >&2; exit 1; }
sink_pid=$pid

head -c $((20 * 1024 * 1024)) /dev/urandom >"$work/front.tif"

UPLOAD_BENCH_HOST="localhost:$port" UPLOAD_BENCH_FRONT="$work/front.tif" \
  REMITRA_CA_BUNDLE="$work/certs/ca.pem" CC_BIN_DIR="$build/bin" \
  WINPLAT_REGISTRY="$work/registry.db" \
  "$build/bin/upload_bench" --benchmark_min_time=1 --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json \
  --benchmark_out="$work/result.json" --benchmark_out_format=json >/dev/null

python3 - "$work/result.json" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit("benchmark %s failed: %s" % (b["name"], b.get("error_message")))
    if b.get("aggregate_name") == "median":
        runs[b["run_name"].split("/")[0]] = b
ctl, direct = runs["BM_ControlSendCheck"], runs["BM_DirectLibcurl"]
mb = lambda b: b["bytes_per_second"] / 1e6
print("upload of a 20 MB front image over HTTPS to a local sink (median of 5 runs, interleaved)")
print("  control SendCheck   %8.1f MB/s  (%6.1f ms per upload)" % (mb(ctl), ctl["real_time"]))
print("  direct libcurl      %8.1f MB/s  (%6.1f ms per upload)" % (mb(direct), direct["real_time"]))
print("upload: control / direct libcurl = %.2f  (time per upload)" % (ctl["real_time"] / direct["real_time"]))
PY
