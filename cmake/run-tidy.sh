#!/usr/bin/env bash
# Runs clang-tidy over src/ and tools/ with the release build's compile database.
# Usage: cmake/run-tidy.sh [JOBS] [EXTRA run-clang-tidy ARGS...]; exits 1 on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${1:-6}
shift || true
[[ -f build/compile_commands.json ]] || { echo "run 'cmake --preset release' first" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# g++'s -Wno-restrict is unknown to clang; the header filter keeps findings to the game's own headers.
nice -n 10 run-clang-tidy-14 -p build -j "$jobs" -quiet \
  -extra-arg=-Wno-unknown-warning-option \
  -header-filter="^${root}/src/" \
  "$@" "^${root}/(src|tools)/" >"$log" 2>&1 || true
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error):' | sort -u >"$log.found" || true
trap 'rm -f "$log" "$log.found"' EXIT
if [[ -s "$log.found" ]]; then
  cat "$log.found"
  echo "clang-tidy: $(wc -l <"$log.found") findings" >&2
  exit 1
fi
echo "clang-tidy: clean"
