#!/usr/bin/env bash
# Benchmark of the snippet manager under Wine (figures only, nothing timed is asserted), in one run of the
# program: the open command to the painted window with 10,000 snippets and then, after the manager deleted all
# but 10, with 10; Save of one edited entry to the "… 저장됨: …" status beside SaveSnippetsFile of the same list
# alone (the two alternating in rounds); and paging the 10,000-row list from top to end by its scroll bar.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"
source "$(dirname "$0")/lib/snippets.sh"

readonly WM_COMMAND=0x0111 LB_SELITEMRANGE=0x019B

status_starts() { [[ "$(e2e_probe text "$status")" == "$1"* ]]; }
abbrev_filled() { [ -n "$(e2e_probe text "$abbrev")" ]; }
record() { e2e_log "benchmark: $1" && echo "$1" >>"$E2E_OUT/$E2E_NAME.txt"; }
open_manager() {
    e2e_probe post "$main" 0x8002 2 0 >/dev/null  # WM_APP_OPEN, command 2
    e2e_wait_for 30 manager_open
    window=$(manager_window)
    status=$(e2e_probe child "$window" $kStatus)
    list=$(e2e_probe child "$window" $kList)
}
close_manager() {
    e2e_probe post "$window" 0x0010 0 0 >/dev/null
    e2e_wait_for 20 manager_closed
}

bench_snippets_json >"$E2E_WORK/snippets.json"
mkdir -p "$E2E_DATA"
e2e_wine "$PRM_DATA_TOOL" import-snippets "$(winepath -w "$E2E_DATA")" "$(winepath -w "$E2E_WORK/snippets.json")" \
    >"$E2E_WORK/import.out" 2>&1 </dev/null
e2e_check "10,000 snippets imported" grep -q "10000" "$E2E_WORK/import.out"
# The file alone is saved into a copy of the same data, so the running program never finds its file changed.
mkdir -p "$E2E_WORK/copy" && cp -a "$E2E_DATA" "$E2E_WORK/copy/data"
rm -f "$E2E_OUT/$E2E_NAME.txt"
e2e_check "paromin starts" expander_start_paromin
main=$(e2e_window Paromin.Main 0)

record "10,000 snippets: $(e2e_probe bench-manager-open 7)"

open_manager
e2e_check "the manager opens" test -n "$window"
abbrev=$(e2e_probe child "$window" $kAbbrev)
e2e_probe click "$list" 40 10 >/dev/null
e2e_check "the first entry loads" e2e_wait_for 10 abbrev_filled
record "10,000 snippets, $(e2e_probe bench-manager-save 15 "$window" "$(winepath -w "$PRM_SNIPPETS_SAVE")" \
    "$(winepath -w "$E2E_WORK/copy")")"
record "10,000 rows: $(e2e_probe bench-manager-scroll "$window")"

# All but the first 10 deleted through the manager itself, so the same program opens the short list.
e2e_probe send "$list" 0x0185 0 -1 >/dev/null  # LB_SETSEL: none
e2e_probe send "$list" $LB_SELITEMRANGE 1 $(((9999 << 16) | 10)) >/dev/null
e2e_probe post "$window" $WM_COMMAND $kDelete 0 >/dev/null
e2e_check "9,990 deleted" e2e_wait_for 60 status_starts "9990개 삭제하고 저장됨: 10개"
close_manager
record "10 snippets: $(e2e_probe bench-manager-open 7)"

e2e_finish
