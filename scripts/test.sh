#!/usr/bin/env bash
# The test command: installs the Debian packages the build needs when they are missing,
# checks the formatting of the sources, then builds and runs the whole suite in a normal and
# in an AddressSanitizer build (the out-of-memory sweeps among them), builds the host against
# the installed kit, runs the suites where threads meet in a ThreadSanitizer build, and runs
# the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config python3 openssl clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libcurl4-openssl-dev
  libtiff-dev libjpeg-dev clang libclang-rt-14-dev)
bash scripts/install_packages.sh "${packages[@]}"

# Fail fast: an unformatted source stops the run before anything is built.
bash scripts/format_check.sh

jobs=$(nproc)
# run_suite <build dir> <ninja target> <ctest arguments...> -- <cmake arguments...>
run_suite() {
  local dir=$1 target=$2
  shift 2
  local ctest_args=()
  while [ "$1" != "--" ]; do
    ctest_args+=("$1")
    shift
  done
  shift
  cmake -S . -B "$dir" -G Ninja "$@"
  ninja -C "$dir" "$target"
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300 "${ctest_args[@]}")
}

run_suite build all -- -DCMAKE_BUILD_TYPE=RelWithDebInfo
bash scripts/kit_check.sh build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan all -- -DCMAKE_BUILD_TYPE=Debug -DCC_SANITIZE=ON -DCC_BENCH=OFF
# Only the suites labelled "threads" and what they load; a race report fails the test case.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  run_suite build-tsan threads_tests -L threads -- \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCC_TSAN=ON -DCC_BENCH=OFF

# Fuzz targets and the summary of the out-of-memory sweeps.
bash scripts/fuzz.sh
