#!/usr/bin/env bash
# The demo: installs the Debian packages the build needs when they are missing, builds the
# release build, then captures a deck of checks with the simulated scanner and sends each
# one over HTTPS to a local check acceptor on 127.0.0.1, and confirms that every check
# arrived whole. Everything of the run (registry, certificates, images, manifest, what the
# acceptor received) stays in the run folder, demo-run/ (or $DEMO_DIR).
# Options after the script's name go to capture-checks (e.g. --count 100).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(cmake ninja-build g++ pkg-config python3 openssl
  libgtest-dev libgmock-dev libsqlite3-dev libcurl4-openssl-dev libtiff-dev libjpeg-dev)
bash scripts/install_packages.sh "${packages[@]}"

build=$root/build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCC_TESTS=OFF -DCC_BENCH=OFF >/dev/null
ninja -C "$build" capture-checks Brellix Remitra

run=${DEMO_DIR:-$root/demo-run}
rm -rf "$run"
mkdir -p "$run"
run=$(cd "$run" && pwd)
export WINPLAT_REGISTRY=$run/registry.db
. tools/check_acceptor/acceptor.sh
trap acceptor_stop EXIT
acceptor_start "$run" || exit 3
port=$ACCEPTOR_PORT
echo "check acceptor: https://localhost:$port (keeping what it receives in $run/received)"

status=0
"$build/bin/capture-checks" --host "localhost:$port" --out "$run/checks" "$@" || status=$?
acceptor_stop

compared=0
python3 tools/check_acceptor/compare.py "$run/checks" "$run/received" || compared=$?
echo "what the acceptor received: $run/received"
[ "$status" -ne 0 ] && exit "$status"
exit "$compared"
