#!/usr/bin/env bash
# realdisk.sh PLAYTEST: four launches on a data folder that is a small memory disk of its own, which
# really fills up and really turns read-only (no stand-in of the file layer), for a machine that lets a
# user make a mount namespace (unshare -Urm).
#
# 1. A writable disk: two battles. 2. The disk full to the last byte: a battle with its offers, another
# battle, monkey taps. 3. The disk read-only: a battle. 4. Writable again: a battle. Every launch after
# the first must have the last save written ("recovered") and a whole folder ("intact"); the last one must
# save again.
set -euo pipefail
if [[ "${1:-}" != "--inside" ]]; then
    exec unshare -Urm "$0" --inside "$(realpath "$1")"
fi
playtest="$2"
work="$(mktemp -d /tmp/lumevia-realdisk-XXXXXX)"
data="$work/data" journal="$work/journal.jsonl"
mkdir -p "$data"
mount -t tmpfs -o size=16m tmpfs "$data"

launch() {
    local name="$1"
    shift
    printf '%s\n' "$@" > "$work/$name.play"
    if ! "$playtest" --data-dir "$data" --seed 7 --script "$work/$name.play" > "$work/$name.out" 2> "$work/$name.err"; then
        echo "$name: failed; see $work" >&2
        tail -n 5 "$work/$name.err" >&2
        exit 1
    fi
    echo "$name: $(grep -h '^recovered\|^intact' "$work/$name.out" | tr '\n' ';') $(grep -c 'No space left\|Read-only file system' "$work/$name.err") writes refused"
}

launch writable "journal $journal" "battle best" "battle best" "intact"
# Fills what is left, to the last byte.
dd if=/dev/zero of="$data/filler" bs=64k 2> /dev/null || true
dd if=/dev/zero of="$data/filler2" bs=1 2> /dev/null || true
launch full "recovered $journal" "journal $journal" "home" "battle best accept" "battle best" "monkey 60" "intact"
rm -f "$data/filler" "$data/filler2"
mount -o remount,ro "$data"
launch readonly "recovered $journal" "journal $journal" "home" "battle best" "intact"
mount -o remount,rw "$data"
launch writable-again "recovered $journal" "journal $journal" "home" "battle best" "intact" "saved playTime >= 4"
umount "$data"
rm -rf "$work"
