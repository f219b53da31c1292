#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from an unrelated folder: the installed program must
# read the installed assets, not the source tree it was built from.
set -euo pipefail
build=$1
# The prefix lives in the build folder, and the programs are installed stripped: a sanitized build's
# programs are large, and the system's temporary folder may be small.
prefix=$(mktemp -d "$build/install-test-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
mkdir "$prefix/elsewhere"
cd "$prefix/elsewhere"
printf 'home\nexpect BATTLE\n' > home.play
"$prefix/bin/playtest" --log --data-dir "$prefix/data" --script home.play 2> log.txt || { cat log.txt; exit 1; }
grep -q "assets from $prefix/share/lumevia/assets" log.txt || { echo "installed program did not read installed assets"; grep 'assets from' log.txt; exit 1; }
test -s "$prefix/data/userData.json" || { echo "no save written in the data folder"; exit 1; }
echo "installed game played from $PWD"
