#!/usr/bin/env bash
# Retakes the README's screenshots into docs/screenshots/ with the release build's playtest (540x960).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
playtest="${1:-$root/build/playtest}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$root/docs/screenshots"
cd "$root/docs/screenshots"
"$playtest" --data-dir "$data" --seed 7 --script "$root/tools/screenshots/readme.play" 2>/dev/null
ls "$root/docs/screenshots"
