#!/usr/bin/env bash
# Start-up benchmark under Wine: time from process start to the hidden main window for paromin.exe /tray and for
# a minimal Win32 program, paired run by run in one Wine session; paromin's idle private memory; and whether the
# idle process wakes up (CPU time used over 10 idle seconds, from /proc).
# Usage: bench/startup_bench.sh [RUNS]   (after `cmake --build --preset windows`)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
runs=${1:-15}
if [ "${PRM_WINE_SESSION:-}" != "$build" ]; then
    exec "$root/scripts/wine-session" "$build" bash "$0" "$@"
fi
work="$build/bench-work"
rm -rf "$work" && mkdir -p "$work"
cp "$build/paromin.exe" "$build/bench/prm_minimal.exe" "$work/"
probe="$build/tests/e2e/prm_probe.exe"
w() { LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$@" 2>/dev/null | tr -d '\r'; }
cd "$work"
echo "A = paromin.exe /tray, B = minimal Win32 program"
w "$probe" bench-start "$runs" "$(winepath -w "$work/paromin.exe") /tray" Paromin.Main \
    "$(winepath -w "$work/prm_minimal.exe")" Paromin.MinimalBench

# Idle wake-ups: start paromin, let it settle, then read its CPU time before and after 10 idle seconds.
LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$work/paromin.exe" /tray >/dev/null 2>&1 &
w "$probe" find Paromin.Main 20000 >/dev/null
sleep 2
# Under Wine the Windows process is the Linux process whose command line is the copied executable.
pid=$(pgrep -f -- 'bench-work/paromin\.exe /tray' | head -n 1)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(ticks "$pid")
sleep 10
after=$(ticks "$pid")
echo "paromin idle CPU over 10 s: $((after - before)) clock ticks (1 tick = 10 ms); threads: $(ls /proc/$pid/task | wc -l) (Wine's own included)"
echo "paromin private (anonymous) memory: $(awk '/^RssAnon/{printf "%.1f MiB", $2/1024}' "/proc/$pid/status"), resident: $(awk '/^VmRSS/{printf "%.1f MiB", $2/1024}' "/proc/$pid/status")"
main=$(w "$probe" find Paromin.Main 0)
w "$probe" post "$main" 0x10 0 0 >/dev/null
