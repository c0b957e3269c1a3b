#!/usr/bin/env bash
# Expander benchmark under Wine (run by hand, prints figures; not part of the test suite). In one Wine session:
#  1. replacement time: for bodies of 10, 100 and 1,000 characters, the time from the abbreviation's last key
#     (one SendInput key stroke from the helper, after the rest was typed by xdotool) until the whole body is in
#     notepad, next to the time the helper needs to put the same text there itself with EM_SETSEL +
#     EM_REPLACESEL; medians of RUNS runs each and their ratio;
#  2. hook cost: microseconds per key event that a window of another program waits for, with paromin.exe /tray
#     running, with only an empty low-level keyboard hook running, and with no hook; rounds alternate.
# Usage: bench/expander_wine_bench.sh [BUILD_DIR] [RUNS] [KEY_STROKES] [ROUNDS]
#        (defaults build/windows, 7, 300, 5; after `cmake --build` of that directory)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
runs=${2:-7}
strokes=${3:-300}
rounds=${4:-5}
if [ "${PRM_WINE_SESSION:-}" != "$build" ]; then
    exec "$root/scripts/wine-session" "$build" bash "$0" "$build" "$runs" "$strokes" "$rounds"
fi
work="$build/bench-work/expander"
rm -rf "$work" && mkdir -p "$work/app"
cp "$build/paromin.exe" "$work/app/"
probe="$build/tests/e2e/prm_expander_probe.exe"
shared_probe="$build/tests/e2e/prm_probe.exe"
hook_cost="$build/bench/prm_hook_cost.exe"
w() { LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$@" 2>/dev/null | tr -d '\r'; }
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT
cd "$work"

wait_for() {  # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

start_paromin() {
    (cd "$work/app" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$work/app/paromin.exe" /tray \
        >/dev/null 2>&1 </dev/null) &
    paromin_pid=$!
    pids+=("$paromin_pid")
    # Its hook is in once the expander's two threads run and the main thread answers again.
    w "$shared_probe" wait-threads Paromin.Main 3 30000 || { echo "paromin did not start"; exit 1; }
}
stop_paromin() {
    local main
    main=$(w "$shared_probe" find Paromin.Main 0) && w "$shared_probe" post "$main" 0x10 0 0 >/dev/null
    wait_for 15 bash -c "! kill -0 $paromin_pid 2>/dev/null" || kill "$paromin_pid" 2>/dev/null
}

echo "machine load before: $(uptime)"

# Bodies of exactly 10, 100 and 1,000 characters; abbreviations end in 1, 2, 3 (virtual keys 0x31..0x33).
python3 - "$work" <<'PY'
import json, sys
words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
snippets = []
for i, size in enumerate((10, 100, 1000), start=1):
    body = (words * (size // len(words) + 1))[:size]
    open(f"{sys.argv[1]}/body{size}", "w").write(body)
    snippets.append({"abbreviation": f"kq{i}", "body": body})
json.dump({"snippets": snippets}, open(f"{sys.argv[1]}/snippets.json", "w"))
PY
mkdir -p "$work/app/data"
w "$build/paromin-data.exe" import-snippets "$(winepath -w "$work/app/data")" "$(winepath -w "$work/snippets.json")" \
    >/dev/null || { echo "import failed"; exit 1; }

start_paromin
(exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine notepad >/dev/null 2>&1 </dev/null) &
pids+=($!)
wait_for 30 w "$probe" child Notepad Edit >/dev/null || { echo "notepad did not open"; exit 1; }
edit=$(w "$probe" child Notepad Edit)
notepad_x=$(xdotool search --name 'Notepad|메모장' 2>/dev/null | head -n 1)
text_is() { [ "$(w "$probe" text "$edit")" = "$1" ]; }
clear_notepad() { w "$shared_probe" set-text "$edit" "" >/dev/null && wait_for 5 text_is ''; }

echo
echo "Replacement in notepad ($runs runs per size): milliseconds, medians"
printf '%8s %12s %12s %8s\n' size expander direct ratio
for i in 1 2 3; do
    size=$((10 ** i))
    body=$(cat "$work/body$size")
    : >"$work/expander$size"
    : >"$work/direct$size"
    for run in $(seq "$runs"); do
        clear_notepad || { echo "notepad could not be emptied"; exit 1; }
        [ -n "$notepad_x" ] && xdotool windowfocus --sync "$notepad_x" 2>/dev/null
        xdotool type --delay 20 "kq"
        wait_for 10 text_is 'kq' || { echo "the typed keys did not reach notepad"; exit 1; }
        w "$probe" key-wait "$edit" 0x3$i "$body" 60000 >>"$work/expander$size"
        clear_notepad
        w "$probe" insert "$edit" "$body" >>"$work/direct$size"
    done
    expander=$(grep -v timeout "$work/expander$size" | median)
    direct=$(median <"$work/direct$size")
    printf '%8s %12.1f %12.2f %8.1f\n' "$size" "$expander" "$direct" "$(echo "$expander / $direct" | bc -l)"
    grep -q timeout "$work/expander$size" && echo "    ($(grep -c timeout "$work/expander$size") run(s) timed out)"
done

echo
echo "Hook cost: microseconds per key event, $rounds rounds of $strokes key strokes per measurement;"
echo "the figures are medians over the rounds of each measurement's median"
# One line per measurement: median of all events, of key-downs, of key-ups.
measure() {
    w "$hook_cost" measure "$strokes" |
        sed -n 's/.* median_us \([0-9.]*\) .*down_median_us \([0-9.]*\) up_median_us \([0-9.]*\).*/\1 \2 \3/p'
}
: >"$work/ours"
: >"$work/empty"
: >"$work/none"
for round in $(seq "$rounds"); do
    measure >>"$work/ours"  # paromin is running from the replacement part or the previous round
    stop_paromin
    measure >>"$work/none"
    (exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$hook_cost" empty-hook >"$work/empty-hook.out" 2>/dev/null \
        </dev/null) &
    empty_pid=$!
    pids+=("$empty_pid")
    wait_for 20 grep -qs ready "$work/empty-hook.out" || { echo "empty hook did not start"; exit 1; }
    measure >>"$work/empty"
    kill "$empty_pid"
    wait_for 15 bash -c "! kill -0 $empty_pid 2>/dev/null"
    [ "$round" -lt "$rounds" ] && start_paromin
done
printf '%-12s %10s %10s %10s\n' "" "all" "key-downs" "key-ups"
for column in 1 2 3; do
    for kind in none empty ours; do
        cut -d' ' -f"$column" "$work/$kind" | median >"$work/$kind.$column"
    done
done
for kind in none empty ours; do
    label=$kind
    [ "$kind" = ours ] && label=paromin
    [ "$kind" = empty ] && label="empty hook"
    [ "$kind" = none ] && label="no hook"
    printf '%-12s %10.1f %10.1f %10.1f\n' "$label" "$(cat "$work/$kind.1")" "$(cat "$work/$kind.2")" "$(cat "$work/$kind.3")"
done
ratio() { echo "$(cat "$work/ours.$1") / $(cat "$work/empty.$1")" | bc -l; }
printf '%-12s %10.2f %10.2f %10.2f\n' "paromin/empty" "$(ratio 1)" "$(ratio 2)" "$(ratio 3)"
# Each paromin measurement is paired with the empty-hook one taken right after it, which cancels slow drifts of
# the machine's load; the median of the pairs' ratios is the steadier figure on a busy machine.
paired=$(paste -d' ' <(cut -d' ' -f1 "$work/ours") <(cut -d' ' -f1 "$work/empty") | awk '{print $1 / $2}' | median)
printf 'paromin/empty, median of the rounds'"'"' paired ratios: %.2f\n' "$paired"
echo "per round (all events): no hook $(cut -d' ' -f1 "$work/none" | paste -sd' ')"
echo "                        paromin $(cut -d' ' -f1 "$work/ours" | paste -sd' ')"
echo "                        empty hook $(cut -d' ' -f1 "$work/empty" | paste -sd' ')"
echo "machine load after: $(uptime)"
