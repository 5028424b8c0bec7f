#!/usr/bin/env bash
# Installs what building, running and testing the programs needs, on Debian 12
# as root. Packages already present are left as they are.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgmp-dev libgtest-dev libgmock-dev libbenchmark-dev graphviz)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
