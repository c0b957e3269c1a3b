#!/usr/bin/env bash
# Builds paromin.exe and starts it under Wine inside a Wine desktop window (task bar, tray icon and windows
# visible), then opens the palette (or the open command given as arguments, for example /color). Uses your display when one is set and usable, otherwise a private virtual display.
# Data lives in build/run/app/data, beside the copy of the program that runs.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/lib/wine.sh

bash scripts/install-deps.sh || exit 1
cmake --preset windows >/dev/null || exit 1
cmake --build --preset windows --target paromin prm_probe || exit 1

run_dir="$root/build/run"
mkdir -p "$run_dir/app"
cp build/windows/paromin.exe "$run_dir/app/paromin.exe"
prm_wine_env "$run_dir"
if ! prm_display_usable; then
    prm_start_display
    echo "No usable display: Paromin runs on the private virtual display $DISPLAY."
fi
trap prm_wine_session_end EXIT INT TERM
prm_wine_prepare_prefix "$run_dir"
echo "Starting Paromin (its windows and tray icon are in the Wine desktop window; quit from the tray menu)."
probe="$root/build/windows/tests/e2e/prm_probe.exe"
cd "$run_dir/app"
# The prefix's own desktop (with its task bar), which every process of the prefix shares.
wineserver -p >/dev/null 2>&1
wineboot >/dev/null 2>&1 </dev/null
wine explorer /desktop=Default,1280x800 >/dev/null 2>&1 </dev/null &
# Wine's task bar shows with the first notification icon, and Wine takes its strip from the work area only a moment
# later without telling the processes already running. So Paromin starts in the tray first, and the window it is to
# open is handed to it (as a second start does) once the work area leaves room for the task bar.
wine paromin.exe /tray &
paromin=$!
work_area_taken() {  # MAIN_WINDOW
    local left top right bottom
    read -r left top right bottom < <(wine "$probe" work-area "$1" 2>/dev/null | tr -d '\r')
    [ -n "$bottom" ] && [ "$bottom" -lt 800 ]
}
main=$(wine "$probe" find Paromin.Main 60000 2>/dev/null | tr -d '\r')
if [ -n "$main" ]; then
    deadline=$((SECONDS + 20))
    until work_area_taken "$main" || [ $SECONDS -ge $deadline ]; do
        sleep 0.2
    done
    wine paromin.exe "${@:-/palette}"
fi
wait "$paromin"
