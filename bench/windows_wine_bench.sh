#!/usr/bin/env bash
# The windows' benchmarks under Wine in one session, without the end-to-end tests around them (figures only):
#   palette   the open command to the painted palette, beside a minimal window and the palette's controls built
#             plainly (bench-open)
#   settings  the settings command to the painted window, beside a window of as many plain controls (bench-settings)
#   snippets  Save of one edited entry among 10,000 snippets to the "… 저장됨: …" status, beside SaveSnippetsFile of
#             the same list in a program of its own (bench-manager-save)
# Each compares in rounds that alternate the two sides after warm-up rounds, and prints medians with the smallest
# and largest figures, and the machine's load before and after.
# Usage: bench/windows_wine_bench.sh [ROUNDS] [palette] [settings] [snippets]   (all three unless named; after
# `cmake --build --preset windows`). The stand-in windows are made from the common controls 6, as the program's
# (with PRM_BENCH_SYSTEM_CONTROLS=1 from the system's own controls, as the benchmarks did before).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
# PRM_PAROMIN, when set, names another paromin.exe to measure (an older build, say) with this build's helpers.
export PRM_BUILD_DIR="$build" PRM_PAROMIN="${PRM_PAROMIN:-$build/paromin.exe}" PRM_PROBE="$build/tests/e2e/prm_probe.exe"
export PRM_DATA_TOOL="$build/paromin-data.exe" PRM_SNIPPETS_SAVE="$build/bench/prm_snippets_save.exe"
source "$root/tests/e2e/lib/e2e.sh"
source "$root/tests/e2e/lib/snippets.sh"

rounds=15
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    rounds=$1
    shift
fi
benches=("$@")
[ ${#benches[@]} -eq 0 ] && benches=(palette settings snippets)

load() { e2e_log "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min; $(nproc) cores)"; }

# A stand-in program of the probe (minimal-opener, plain-opener) running in the background while BODY runs.
with_opener() {  # VERB CLASS BODY...
    local verb=$1 class=$2
    shift 2
    e2e_wine "$PRM_PROBE" "$verb" 600000 >"$E2E_WORK/$verb.out" 2>/dev/null &
    local pid=$!
    if e2e_wait_for 20 grep -q ready "$E2E_WORK/$verb.out"; then
        "$@"
    else
        e2e_log "$verb did not start"
    fi
    local window
    window=$(e2e_window "$class" 0) && e2e_probe post "$window" 0x0113 1 0 >/dev/null  # its end timer
    wait $pid 2>/dev/null
}

bench_palette() {
    load
    e2e_log "palette: $(e2e_probe bench-open "$rounds")"
    load
}

bench_settings() {
    load
    e2e_log "settings: $(e2e_probe bench-settings "$rounds")"
    load
}

abbrev_filled() { [ -n "$(e2e_probe text "$abbrev")" ]; }

bench_snippets() {
    bench_snippets_json >"$E2E_WORK/snippets.json"
    e2e_stop
    rm -rf "$E2E_DATA" && mkdir -p "$E2E_DATA"
    e2e_wine "$PRM_DATA_TOOL" import-snippets "$(winepath -w "$E2E_DATA")" \
        "$(winepath -w "$E2E_WORK/snippets.json")" >/dev/null 2>&1 </dev/null
    # The file alone is saved into a copy, so the running program never finds its file changed behind it.
    rm -rf "$E2E_WORK/copy" && mkdir -p "$E2E_WORK/copy" && cp -a "$E2E_DATA" "$E2E_WORK/copy/data"
    e2e_start /tray
    e2e_probe wait-threads Paromin.Main 3 30000 >/dev/null
    e2e_probe post "$(e2e_window Paromin.Main 0)" 0x8002 2 0 >/dev/null  # the open command 2
    e2e_wait_for 60 manager_open
    local window list
    window=$(manager_window)
    list=$(child "$window" $kList)
    abbrev=$(child "$window" $kAbbrev)
    e2e_probe click "$list" 40 10 >/dev/null
    e2e_wait_for 10 abbrev_filled || e2e_log "the first entry did not load"
    load
    e2e_log "snippets: $(e2e_probe bench-manager-save "$rounds" "$window" "$(winepath -w "$PRM_SNIPPETS_SAVE")" \
        "$(winepath -w "$E2E_WORK/copy")")"
    load
}

e2e_start /tray
e2e_has_window Paromin.Main 30000 || e2e_log "paromin did not start"
for bench in "${benches[@]}"; do
    case $bench in
        palette) with_opener minimal-opener PrmProbe.Opener bench_palette ;;
        settings) with_opener plain-opener PrmProbe.PlainOpener bench_settings ;;
        snippets) bench_snippets ;;
        *) e2e_log "unknown benchmark: $bench" ;;
    esac
done
e2e_finish
