#!/usr/bin/env bash
# Runs the scripts of this folder in order on one data folder, as the launches of one install, then
# checks the save and the outbox they leave. A first line "#! OPTIONS" passes playtest options.
set -euo pipefail
playtest="$1"; dir="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for script in "$dir"/*.play; do
  options=()
  first="$(head -n 1 "$script")"
  if [[ "$first" == "#!"* ]]; then read -ra options <<< "${first#\#!}"; fi
  "$playtest" --data-dir "$data" --seed 7 "${options[@]}" --script "$script" > "$data/$(basename "$script" .play).out"
done
python3 "$dir/check.py" "$data"
