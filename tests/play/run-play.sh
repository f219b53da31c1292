#!/usr/bin/env bash
# Runs one play script from a fresh data folder. A first line "#! OPTIONS" passes playtest options
# (e.g. "#! --scene preview"). A NAME.check beside NAME.play runs afterwards with the data folder, to
# look at what the game saved.
set -euo pipefail
playtest="$1"; script="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
options=()
first="$(head -n 1 "$script")"
if [[ "$first" == "#!"* ]]; then read -ra options <<< "${first#\#!}"; fi
"$playtest" --data-dir "$data" --seed 7 "${options[@]}" --script "$script"
check="${script%.play}.check"
if [[ -x "$check" ]]; then "$check" "$data"; fi
