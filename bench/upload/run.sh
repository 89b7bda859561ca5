#!/usr/bin/env bash
# Upload benchmark: SendCheck of a 20 MB front image against the curl command line posting the
# same form, both to one local nginx HTTPS receiver. Prints the throughput of each and their
# ratio (control / curl; the target is at least 1.0).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

if ! command -v nginx >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y nginx-light >/dev/null
fi
command -v curl >/dev/null || { echo "the curl command line is needed" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCC_BENCH=ON -DCC_TESTS=OFF >/dev/null
ninja -C "$build" upload_bench Remitra >/dev/null

work=$(mktemp -d)
nginx_pid=""
cleanup() {
  if [ -n "$nginx_pid" ]; then kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$root/tools/check_acceptor/make_certs.sh" "$work/certs"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/nginx/logs" "$work/nginx/tmp"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 256; }
http {
  access_log off;
  client_max_body_size 100m;
  client_body_temp_path $work/nginx/tmp;
  server {
    listen 127.0.0.1:$port ssl;
    ssl_certificate $work/certs/localhost.pem;
    ssl_certificate_key $work/certs/localhost.key;
    location / { return 200 "accepted"; }
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" -g 'daemon off;' &
nginx_pid=$!
for _ in $(seq 50); do
  curl -s -o /dev/null --cacert "$work/certs/ca.pem" "https://localhost:$port/" && break
  sleep 0.1
done

head -c $((20 * 1024 * 1024)) /dev/urandom >"$work/front.tif"

UPLOAD_BENCH_HOST="localhost:$port" UPLOAD_BENCH_FRONT="$work/front.tif" \
  REMITRA_CA_BUNDLE="$work/certs/ca.pem" CC_BIN_DIR="$build/bin" \
  WINPLAT_REGISTRY="$work/registry.db" \
  "$build/bin/upload_bench" --benchmark_min_time=2 --benchmark_format=json \
  --benchmark_out="$work/result.json" --benchmark_out_format=json >/dev/null

python3 - "$work/result.json" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
for b in runs.values():
    if b.get("error_occurred"):
        sys.exit("benchmark %s failed: %s" % (b["name"], b.get("error_message")))
ctl, cli = runs["BM_ControlSendCheck"], runs["BM_CurlCommandLine"]
mb = lambda b: b["bytes_per_second"] / 1e6
print("upload of a 20 MB front image over HTTPS to a local nginx")
print("  control SendCheck   %8.1f MB/s  (%6.1f ms per upload, %d uploads)" % (mb(ctl), ctl["real_time"], ctl["iterations"]))
print("  curl command line   %8.1f MB/s  (%6.1f ms per upload, %d uploads)" % (mb(cli), cli["real_time"], cli["iterations"]))
print("  ratio control/curl  %8.2f  (target >= 1.0)" % (ctl["bytes_per_second"] / cli["bytes_per_second"]))
PY
