#!/usr/bin/env bash
# Installs what is missing, builds the programs in build/ and runs each one,
# printing its output under its name. drawgraph leaves graph.png in the
# directory this script is run from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-dependencies.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build"
for program in keyedgraph levelwalk isocheck cliques gridreport drawgraph; do
    echo "== $program"
    "$root/build/$program/$program"
done
