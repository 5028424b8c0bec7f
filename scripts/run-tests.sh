#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-dependencies.sh"
jobs="$(nproc)"

run_suite() {
    local directory="$1"
    shift
    cmake -S "$root" -B "$root/$directory" -G Ninja "$@"
    cmake --build "$root/$directory"
    (cd "$root/$directory" && ctest --output-on-failure -j "$jobs")
}

run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGRAPHDEMOS_SANITIZE=address,undefined \
    -DGRAPHDEMOS_BENCHMARKS=OFF
