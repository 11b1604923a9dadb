#!/usr/bin/env bash
# Runs every scenario script (each row of one with rows) through the headless runner
# and keeps what each one wrote: the trace, the runner's stderr and exit status, and every dump and screenshot
# the script asked for. Two such folders from two builds compare with --compare, so a
# refactor can show that nothing observable moved.
#
#   tests/scenarios/collect_outputs.sh BUILD_DIR OUT_DIR [ASSETS_DIR]
#   tests/scenarios/collect_outputs.sh --compare OUT_A OUT_B
#
# BUILD_DIR holds the `dressup` binary; ASSETS_DIR defaults to the assets/ beside
# these scenarios. OUT_DIR is emptied first. The scenarios' .py and .expect checks
# are not run here (ctest does that).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ "${1:-}" == "--compare" ]]; then
    [[ $# -eq 3 ]] || { echo "usage: $0 --compare OUT_A OUT_B" >&2; exit 2; }
    a="$2" b="$3"
    scenarios=$(find "$a" "$b" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort -u | wc -l)
    files=$( (cd "$a" && find . -type f; cd "$b" && find . -type f) | sort -u | wc -l)
    if diff -rq "$a" "$b"; then
        echo "$scenarios scenarios, $files files: all identical"
    else
        echo "$scenarios scenarios, $files files: DIFFERENT (listed above)"
        exit 1
    fi
    exit 0
fi

[[ $# -ge 2 && $# -le 3 ]] || { echo "usage: $0 BUILD_DIR OUT_DIR [ASSETS_DIR] | --compare OUT_A OUT_B" >&2; exit 2; }
runner="$(cd "$1" && pwd)/dressup"
[[ -x "$runner" ]] || { echo "$0: no runner at $runner" >&2; exit 2; }
assets="$(cd "${3:-$here/../../assets}" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
find "$out" -mindepth 1 -delete

# Rows of a scenario become plain scripts (one case each, named <name>_<row>).
rows="$(mktemp -d)"
trap 'rm -rf "$rows"' EXIT
cases=()
for script in "$here"/*.script; do
    while read -r case path; do
        cases+=("$case=$path")
    done < <(python3 "$here/run_scenario.py" --expand "$rows" "$script")
done

count=0
for entry in "${cases[@]}"; do
    name="${entry%%=*}"
    script="${entry#*=}"
    dir="$out/$name"
    mkdir -p "$dir"
    # "# args: ..." on the first line adds runner arguments, as run_scenario.py reads it.
    args=()
    first="$(head -n 1 "$script")"
    if [[ "$first" =~ ^#[[:space:]]*args:(.*)$ ]]; then
        read -r -a args <<< "${BASH_REMATCH[1]}"
    fi
    set +e
    (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$runner" --headless --assets "$assets" "${args[@]}" --script "$script" --trace trace.txt \
        > stdout.txt 2> stderr.txt)
    echo "$?" > "$dir/status.txt"
    set -e
    count=$((count + 1))
done
echo "$count scenarios, $(find "$out" -type f | wc -l) files in $out"
