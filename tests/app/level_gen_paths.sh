#!/bin/sh
# level_gen writes only beneath the content folder, and leaves no temporary folder behind: not
# after a refusal, not when stopped by SIGTERM, SIGHUP or even SIGKILL; and a folder left when
# the run and its watcher were both killed outright is removed by the next run.
#   level_gen_paths.sh LEVEL_GEN CONTENT
set -eu
gen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
cp -r "$2" "$work/content"
echo untouched > "$work/outside.json"
ln -s "$work" "$work/content/up"
ln -s levels "$work/content/alias"

fail() { echo "level_gen_paths: $*" >&2; exit 1; }
left() { ls -A "$TMPDIR"; }
# Waits until run $1 is at work in its scratch copy of the content (or fails if it ended).
await_scratch() {
    for _ in $(seq 600); do
        ls -d "$TMPDIR"/vellmark-gen-"$1"-*/vellmark-gen-*/content/levels > /dev/null 2>&1 &&
            return 0
        kill -0 "$1" 2>/dev/null || fail "run $1 ended before it made a scratch copy"
        sleep 0.1
    done
    fail "no scratch copy after a minute"
}
# The watcher removes the folder just after the run ends: give it ten seconds.
await_clean() {
    for _ in $(seq 100); do
        [ -z "$(left)" ] && return 0
        sleep 0.1
    done
    fail "$1 left $(left)"
}

tab=$(printf 'levels/a\tb.json')
for out in ../outside.json up/outside.json "$work/outside.json" "$tab" alias; do
    status=0
    "$gen" --content "$work/content" --out "$out" --seed 1 2> "$work/err" || status=$?
    [ "$status" = 2 ] || fail "--out '$out' gave exit $status"
    grep -q '^level_gen: --out: ' "$work/err" || fail "--out '$out': $(cat "$work/err")"
done
[ "$(cat "$work/outside.json")" = untouched ] || fail "a file outside the folder was written"
await_clean "a refusal"

for signal in TERM HUP KILL; do
    "$gen" --content "$work/content" --ship 200 > /dev/null 2>&1 &
    pid=$!
    await_scratch "$pid"
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -gt 128 ] || fail "SIG$signal: exit $status"
    await_clean "SIG$signal"
done

# The run and its watcher both killed: the next run clears what they left.
"$gen" --content "$work/content" --ship 200 > /dev/null 2>&1 &
pid=$!
await_scratch "$pid"
watcher=$(ps -o pid= --ppid "$pid" | tr -d ' ')
[ -n "$watcher" ] || fail "run $pid has no watcher"
kill -s KILL "$watcher" "$pid"
wait "$pid" || true
[ -n "$(left)" ] || fail "nothing was left to clear: the case shows nothing"
"$gen" --content "$work/content" --ship 200 > /dev/null 2>&1 &
pid=$!
await_scratch "$pid"
[ "$(left | grep -c -v "^vellmark-gen-$pid-")" = 0 ] || fail "the killed run's folder stays"
kill -s TERM "$pid"
wait "$pid" || true
await_clean "the last run"
echo "level_gen_paths: ok"
