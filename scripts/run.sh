#!/usr/bin/env bash
# Builds paromin.exe and starts it under Wine inside a Wine desktop window (task bar, tray icon and windows
# visible). Uses your display when one is set and usable, otherwise a private virtual display.
# Data lives in build/run/app/data, beside the copy of the program that runs.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/lib/wine.sh

bash scripts/install-deps.sh || exit 1
cmake --preset windows >/dev/null || exit 1
cmake --build --preset windows --target paromin || exit 1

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
cd "$run_dir/app"
LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine explorer /desktop=Paromin,1280x800 paromin.exe /palette "$@"
# The desktop returns when the program exits; wait for the prefix to wind down before cleaning up.
wineserver -w
