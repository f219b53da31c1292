#!/usr/bin/env bash
# Runs one play script from a fresh data folder. A first line "#! OPTIONS" passes playtest options
# (e.g. "#! --scene preview"); the files they name are found beside the script. A NAME.check beside
# NAME.play runs afterwards with the data folder, to look at what the game saved.
set -euo pipefail
playtest="$(realpath "$1")"; script="$(realpath "$2")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
options=()
first="$(head -n 1 "$script")"
if [[ "$first" == "#!"* ]]; then read -ra options <<< "${first#\#!}"; fi
# Options name files beside the script (#! --save saves/queen-495.json).
cd "$(dirname "$script")"
"$playtest" --data-dir "$data" --seed 7 "${options[@]}" --script "$script"
check="${script%.play}.check"
if [[ -x "$check" ]]; then "$check" "$data"; fi
