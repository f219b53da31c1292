#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
cmake/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lumevia
exec build/lumevia "$@"
