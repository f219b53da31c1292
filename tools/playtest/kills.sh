#!/usr/bin/env bash
# kills.sh PLAYTEST COUNT [SEED [NAME]]: plays the game on one data folder and kills it COUNT times at random
# moments, then checks each next launch.
#
# Each round plays battles and monkey taps with a journal of every save, and ends it with SIGKILL: half
# of the rounds after a random delay of real time, the others at a random step inside one of the game's
# own writes (a file begun, flushed but not yet in place, or just renamed). The launch that follows must
# have one of the last saves the game made: the newest, the one before, or, when the newest was not
# written yet, the one before that ("recovered"), and reach the home screen
# with every file of the folder whole ("intact"). With NAME every round is killed inside a write of a
# file whose name holds NAME ("screenshot" for the photos), one step in two. Prints a line a round and a count at the end; exits 1
# at the first round that fails, keeping its folder and logs.
set -euo pipefail
playtest="$(realpath "$1")"
count="$2"
seed="${3:-1}"
only="${4:-}"
RANDOM="$seed"
work="$(mktemp -d /tmp/lumevia-kills-XXXXXX)"
data="$work/data" journal="$work/journal.jsonl"
mkdir -p "$data"

cat > "$work/play.play" <<'EOF'
journal JOURNAL
battle best accept
battle worst
battle best
battle best accept
monkey 1200
EOF
sed -i "s|JOURNAL|$journal|" "$work/play.play"
cp "$work/play.play" "$work/writes.play"
sed -i "1a killwrites CHANCE" "$work/writes.play"
cat > "$work/check.play" <<EOF
recovered $journal
journal $journal
home
intact
EOF

declare -A found=()
killedOutside=0 killedInWrite=0 endedAlone=0
for ((round = 1; round <= count; round++)); do
    roundSeed=$((seed * 1000 + round))
    if [[ -z "$only" ]] && ((RANDOM % 2)); then
        how="after"
        delay="$((RANDOM % 12)).$((RANDOM % 10))"
        script="$work/play.play"
    else
        how="in-write"
        # One step in 10 to 300: some rounds die in the first save, others well into a battle.
        chance="0.$(printf '%04d' $((33 + RANDOM % 967)))"
        [[ -n "$only" ]] && chance="0.5 $only"
        sed "s|CHANCE|$chance|" "$work/writes.play" > "$work/round.play"
        script="$work/round.play"
    fi
    set +e
    "$playtest" --data-dir "$data" --seed "$roundSeed" --script "$script" > "$work/play.out" 2> "$work/play.err" &
    pid=$!
    if [[ "$how" == "after" ]]; then
        sleep "$delay"
        kill -KILL "$pid" 2> /dev/null
    fi
    wait "$pid" 2> /dev/null
    code=$?
    set -e
    if ((code == 137)); then
        if grep -q '^killed: in the write' "$work/play.err"; then
            ((++killedInWrite))
            what="$(grep '^killed: in the write' "$work/play.err" | tail -n 1 | sed 's/^killed: /killed /')"
        else
            ((++killedOutside))
            what="killed after ${delay} s"
        fi
    else
        ((++endedAlone))
        what="ended by itself (exit $code)"
        tail -n 3 "$work/play.err" | sed 's/^/    /' 
    fi
    if ! "$playtest" --data-dir "$data" --seed "$roundSeed" --script "$work/check.play" > "$work/check.out" 2> "$work/check.err"; then
        echo "round $round (seed $roundSeed, $what): the next launch failed; see $work" >&2
        cat "$work/check.err" >&2
        exit 1
    fi
    result="$(sed -n 's/^recovered: \(.*\) (.*/\1/p' "$work/check.out")"
    found["$result"]=$((${found["$result"]:-0} + 1))
    echo "round $round (seed $roundSeed): $what; the next launch has $result; $(grep '^intact' "$work/check.out")"
done
echo "rounds: $count; killed after a delay: $killedOutside; killed inside a write: $killedInWrite; ended by themselves: $endedAlone"
for key in "${!found[@]}"; do echo "next launch had $key: ${found[$key]}"; done
rm -rf "$work"
