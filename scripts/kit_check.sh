#!/usr/bin/env bash
# Builds the host program against the installed kit, as an outside project would: installs
# the build folder given (default build/) into a temporary prefix, configures and builds
# examples/capture_checks on its own with find_package(CheckCapture), then runs it with
# --help and with a small deck against the local check acceptor.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
. tools/check_acceptor/acceptor.sh
cleanup() {
  acceptor_stop
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/kit" >/dev/null
cmake -S examples/capture_checks -B "$work/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/kit" >/dev/null
ninja -C "$work/host" >/dev/null
host=$work/host/capture-checks
"$host" --help | grep -q -- "--host HOST" || { echo "kit check: --help failed" >&2; exit 1; }

export WINPLAT_REGISTRY=$work/registry.db
acceptor_start "$work/run"
"$host" --host "localhost:$ACCEPTOR_PORT" --count 3 --out "$work/run/checks" \
  --brellix "$work/kit/bin/Brellix.OCX" --remitra "$work/kit/bin/Remitra.dll"
acceptor_stop
python3 tools/check_acceptor/compare.py "$work/run/checks" "$work/run/received"
echo "kit check: the host built against the installed kit sent every check"
