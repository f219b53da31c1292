#!/usr/bin/env bash
# Installs what is missing, checks formatting, then builds and runs every test twice:
# optimised, and under AddressSanitizer with UBSan.
set -euo pipefail
cd "$(dirname "$0")"
cmake/install-packages.sh
cmake/check-format.sh
jobs="${JOBS:-$(nproc)}"
for preset in release asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
