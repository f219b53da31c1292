#!/usr/bin/env bash
# Runs one play script from a fresh data folder.
set -euo pipefail
playtest="$1"; script="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$playtest" --data-dir "$data" --seed 7 --script "$script"
