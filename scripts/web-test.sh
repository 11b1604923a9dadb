#!/usr/bin/env bash
# web-test.sh: the browser tests from nothing. Builds the libraries once
# (web-deps.sh, cached), the game and the page demo (web-build.sh), installs
# the test runner's one package (npm ci) and runs tests/web in headless
# chromium. The game's pictures are compared with the desktop runner's when
# build/dressup exists (scripts/test.sh builds it first).
# Exits non-zero on any failure; the last line is "N passed, N failed".
# Environment: WEB_BUILD_DIR, WEB_JOBS (as web-build.sh).
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
mkdir -p "$BUILD"
LOG=$BUILD/web-test.log

summary() { # passed failed [skipped]
    local line="$1 passed, $2 failed"
    [ "${3:-0}" -gt 0 ] && line+=", $3 skipped"
    echo "$line"
}

for target in game demo; do
    if ! "$ROOT/scripts/web-build.sh" "$target"; then
        echo "web-test: building $target failed"
        summary 0 1
        exit 1
    fi
done

cd "$ROOT/tests/web"
if ! npm ci --no-audit --no-fund --loglevel=error; then
    echo "web-test: npm ci failed"
    summary 0 1
    exit 1
fi

npm test 2>&1 | tee "$LOG"
status=${PIPESTATUS[0]}

count() { sed -n "s/^# $1 \([0-9][0-9]*\)$/\1/p" "$LOG" | tail -n 1; }
passed=$(count pass)
failed=$(count fail)
skipped=$(count skipped)
if [ -z "$passed" ] || [ -z "$failed" ]; then
    # The runner died before its report.
    echo "web-test: no test report (exit status $status)"
    summary "${passed:-0}" "$((${failed:-0} + 1))"
    exit 1
fi
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    failed=1 # a failure outside any test (a hook, a crash)
fi
summary "$passed" "$failed" "${skipped:-0}"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
