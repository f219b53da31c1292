#!/usr/bin/env bash
# fulldisk.sh PLAYTEST ROUNDS [SEED]: plays the game on one data folder whose disk turns full or read-only
# and back, ROUNDS times.
#
# Each round the disk turns full or read-only (at random), the game plays on (a battle, then monkey taps)
# and its folder is checked whole ("intact"); in a third of the rounds it is then quit and launched again
# while the disk still refuses, and the launch must have the last save written ("recovered"). The disk
# then takes writes again and the game is quit and launched: the quit's save must hold every battle
# played since the last launch, what could not be written having been kept in memory. Prints the counts;
# exits 1 at the first failure, keeping its folder and logs.
set -euo pipefail
playtest="$(realpath "$1")"
rounds="$2"
seed="${3:-1}"
RANDOM="$seed"
work="$(mktemp -d /tmp/lumevia-fulldisk-XXXXXX)"
journal="$work/journal.jsonl"
script="$work/fulldisk.play"

# playTime on disk is at least one more than the battles the script played since the launch's record,
# whatever monkey played besides (a replay takes back only its own battle's count).
played=1 saved=1 full=0 readOnly=0 relaunches=0
{
    echo "journal $journal"
    for ((round = 1; round <= rounds; round++)); do
        if ((RANDOM % 2)); then disk=full; ((++full)); else disk=readonly; ((++readOnly)); fi
        echo "disk $disk"
        echo "battle best$( ((RANDOM % 2)) && echo ' accept')"
        ((++played))
        echo "monkey $((20 + RANDOM % 100))"
        echo "intact"
        if ((RANDOM % 3 == 0)); then
            ((++relaunches))
            echo "relaunch"
            echo "recovered $journal"
            played=$saved
        fi
        # The quit's save, the first the disk takes again, holds all that was kept in memory.
        echo "disk writable"
        echo "relaunch"
        echo "recovered $journal"
        echo "saved playTime >= $played"
        saved=$played
        echo "intact"
    done
} > "$script"

if ! "$playtest" --data-dir "$work/data" --seed "$seed" --script "$script" > "$work/out" 2> "$work/err"; then
    echo "failed; see $work" >&2
    tail -n 5 "$work/err" >&2
    exit 1
fi
echo "rounds: $rounds (full: $full, read-only: $readOnly); launches on a refusing disk: $relaunches"
echo "launches that had the last save: $(grep -c '^recovered: the last save' "$work/out") of $((rounds + relaunches))"
echo "intact checks passed: $(grep -c '^intact' "$work/out")"
rm -rf "$work"
