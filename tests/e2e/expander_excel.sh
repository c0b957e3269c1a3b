#!/usr/bin/env bash
# Excel's cell editor as the real paromin.exe meets it under Wine: a window pair "XLMAIN" with a focused "EXCEL6"
# child and no UI Automation. The cell's text cannot be read, so an abbreviation typed there is never replaced, and
# every key (typed while the expander waits for a readable cell too) arrives once and in order.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

expander_import_snippets <<'JSON'
{"snippets":[{"abbreviation":"qdt","body":"done"},{"abbreviation":"qsig","body":"Kind regards\nParomin"}]}
JSON
e2e_check "snippets imported with paromin-data" test -s "$E2E_DATA/snippets.dat"
e2e_check "paromin starts" expander_start_paromin

out="$E2E_WORK/excel.out"
(cd "$E2E_WORK" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$PRM_MODES_PROBE" excel-target \
    >"$out" 2>/dev/null </dev/null) &
E2E_HELPER_PIDS+=($!)
e2e_check "the Excel stand-in opens" e2e_wait_for 30 grep -q '^control 0x' "$out"
cell=$(sed -n 's/^control \(0x[0-9a-f]*\).*/\1/p' "$out" | head -n 1)
expander_focus_desktop
expander_click_into "$cell"
sleep 0.5

# Probe keys until the cell takes them, then empty it with Backspaces.
tries=0
until [ -n "$(e2e_xprobe text "$cell")" ] || [ $tries -ge 20 ]; do
    expander_click_into "$cell"
    xdotool key period
    sleep 0.5
    tries=$((tries + 1))
done
e2e_check "keys reach the cell editor" test -n "$(e2e_xprobe text "$cell")"
expander_key BackSpace
e2e_wait_for 5 expander_text_is "$cell" ''

started=$SECONDS
expander_type "say qdt and qsig, then more text typed on at once"
e2e_check "every key arrives in order and nothing is replaced" \
    e2e_wait_for 20 expander_text_is "$cell" 'say qdt and qsig, then more text typed on at once'
e2e_log "cell: $(e2e_xprobe text "$cell") after $((SECONDS - started)) s"
e2e_screenshot excel

e2e_finish
