#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one under AddressSanitizer and UndefinedBehaviorSanitizer; the
# tests of the shared run rules and of drawgraph, which start threads, run a
# third time under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-dependencies.sh"
jobs="$(nproc)"

# run_suite DIRECTORY TEST_PATTERN CMAKE_ARGS...: configure and build in
# DIRECTORY, then run the tests whose names match TEST_PATTERN.
run_suite() {
    local directory="$1" pattern="$2"
    shift 2
    cmake -S "$root" -B "$root/$directory" -G Ninja "$@"
    cmake --build "$root/$directory"
    (cd "$root/$directory" && ctest --output-on-failure -j "$jobs" -R "$pattern")
}

run_suite build-tsan '^(common_tests|drawgraph_library_test|drawgraph_program_test)\.' -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGRAPHDEMOS_SANITIZE=thread -DGRAPHDEMOS_BENCHMARKS=OFF
run_suite build-asan . -DCMAKE_BUILD_TYPE=Debug -DGRAPHDEMOS_SANITIZE=address,undefined \
    -DGRAPHDEMOS_BENCHMARKS=OFF
run_suite build-test . -DCMAKE_BUILD_TYPE=RelWithDebInfo
