#!/bin/bash
# Seeds the faults of tests/faults/faults.txt one at a time into a scratch copy of the
# tree (committed state plus uncommitted changes), builds the default preset there and
# runs its ctest, and records whether the suite caught each fault. The tree this is run
# from is never touched.
#
#   scripts/seeded_faults.sh [--faults FILE] [--scratch DIR] [--lanes N] [--tests REGEX] [--keep] [ID...]
#
# --faults    the list to seed (default: tests/faults/faults.txt), so a set kept
#             outside the tree can be measured before it has any test
# --scratch   where the scratch copies go (default: build-faults here)
# --lanes N   runs N scratch copies side by side, each on its share of the faults
# --tests RE  runs only the tests matching RE (to show that a new test catches a fault)
# Results: one "ID SIDE caught|missed|unapplied|unbuilt FIRST-FAILING-TEST" line per
# fault in DIR/results.txt, then the figures per side.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
scratch="$repo/build-faults"
lanes=1
tests=""
keep=0
faults="$repo/tests/faults/faults.txt"
ids=()
while [ $# -gt 0 ]; do
    case "$1" in
    --faults) faults=$2; shift 2 ;;
    --scratch) scratch=$2; shift 2 ;;
    --lanes) lanes=$2; shift 2 ;;
    --tests) tests=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    -*) echo "seeded_faults: unknown option '$1'" >&2; exit 2 ;;
    *) ids+=("$1"); shift ;;
    esac
done
[ -f "$faults" ] || { echo "seeded_faults: no fault list $faults" >&2; exit 2; }
faults=$(cd "$(dirname "$faults")" && pwd)/$(basename "$faults")
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)

# The faults to run, one "id" a line.
list="$scratch/ids.txt"
grep -v '^#' "$faults" | grep -v '^\s*$' | cut -f1 > "$list.all"
if [ ${#ids[@]} -gt 0 ]; then
    printf '%s\n' "${ids[@]}" > "$list"
    if bad=$(grep -vxFf "$list.all" "$list"); then echo "seeded_faults: no fault $bad" >&2; exit 2; fi
else
    cp "$list.all" "$list"
fi

# Replaces the one occurrence of OLD by NEW in FILE; false when OLD is not there once.
apply_fault() {
    /usr/bin/python3 - "$@" <<'EOF'
import sys
path, old, new = sys.argv[1], sys.argv[2], sys.argv[3]
old = old.replace("⏎", "\n")
new = "" if new == "-" else new.replace("⏎", "\n")
text = open(path, encoding="utf-8").read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
EOF
}

make_lane() {
    local dir=$1
    if [ -e "$dir/.git" ]; then
        # A lane kept from an earlier run: the current commit, its build kept.
        git -C "$dir" checkout -q --force --detach "$(git -C "$repo" rev-parse HEAD)"
        git -C "$dir" clean -fdq -e build
    else
        git -C "$repo" worktree add --detach "$dir" HEAD > /dev/null
    fi
    # Uncommitted work (new tests included) goes along.
    local patch="$dir.patch"
    git -C "$repo" diff HEAD --binary > "$patch"
    if [ -s "$patch" ]; then (cd "$dir" && git apply "$patch"); fi
    rm -f "$patch"
    git -C "$repo" ls-files --others --exclude-standard -z | (cd "$repo" && xargs -0 -r cp --parents -t "$dir")
    (cd "$dir" && nice -n 10 cmake --preset default > "$dir/configure.log" 2>&1 &&
        nice -n 10 cmake --build build -j4 > "$dir/build.log" 2>&1) || {
        echo "seeded_faults: the unseeded tree does not build in $dir" >&2
        return 1
    }
}

run_ctest() {
    local dir=$1 log=$2
    local args=(-j6 --timeout 600)
    [ -n "$tests" ] && args+=(-R "$tests")
    (cd "$dir/build" && nice -n 10 ctest "${args[@]}" > "$log" 2>&1)
}

run_lane() {
    local lane=$1 dir="$scratch/lane$1" out="$scratch/results.lane$1"
    : > "$out"
    make_lane "$dir" || return 1
    local n=0
    while IFS= read -r id <&3; do
        n=$((n + 1))
        [ $(((n - 1) % lanes)) -eq $((lane - 1)) ] || continue
        local line side file old new what
        line=$(grep -P "^$id\t" "$faults")
        IFS=$'\t' read -r _ side file old new what <<< "$line"
        local status first=""
        cp "$dir/$file" "$dir/$file.unseeded"
        if ! apply_fault "$dir/$file" "$old" "$new"; then
            status=unapplied
        elif ! (cd "$dir" && nice -n 10 cmake --build build -j4 > "$dir/fault-$id.build.log" 2>&1); then
            status=unbuilt
        elif run_ctest "$dir" "$dir/fault-$id.ctest.log"; then
            status=missed
        else
            status=caught
            first=$(grep -m1 -oE '[0-9]+ - [^ ]+ \(' "$dir/fault-$id.ctest.log" | sed 's/^[0-9]* - //; s/ ($//' || true)
        fi
        cp "$dir/$file.unseeded" "$dir/$file"
        rm "$dir/$file.unseeded"
        echo "$id $side $status $first" | tee -a "$out"
    done 3< "$list"
    # Back to the unseeded build, so the lane can be used again.
    (cd "$dir" && nice -n 10 cmake --build build -j4 > /dev/null 2>&1) || true
}

pids=()
for lane in $(seq 1 "$lanes"); do
    run_lane "$lane" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
cat "$scratch"/results.lane* | sort > "$scratch/results.txt"

summary() {
    local label=$1 pattern=$2
    local total caught
    total=$(grep -cE "^[a-z0-9]+ ($pattern) (caught|missed)" "$scratch/results.txt" || true)
    caught=$(grep -cE "^[a-z0-9]+ ($pattern) caught" "$scratch/results.txt" || true)
    echo "$label: $caught of $total caught"
}
{
    summary "engine" "engine"
    summary "shells" "shell"
    summary "engine and shells" "engine|shell"
    summary "game" "game"
    summary "all" "engine|shell|game"
    grep -E " (missed|unapplied|unbuilt)" "$scratch/results.txt" | sed 's/^/not caught: /' || true
} | tee "$scratch/summary.txt"

if [ "$keep" = 0 ]; then
    for lane in $(seq 1 "$lanes"); do git -C "$repo" worktree remove --force "$scratch/lane$lane" 2> /dev/null || true; done
fi
exit $failed
