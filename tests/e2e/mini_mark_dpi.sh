#!/usr/bin/env bash
# The always-on-top mark at 96 and 144 DPI (100 % and 150 %): on notepad's title, and as a free-standing badge on
# a window that draws its own title bar. Screenshots go to the e2e output; the checks are that the mark shows,
# sits inside the window's title area and scales. Like the other DPI tests it runs in a Wine prefix, server and
# display of its own.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"

mp() { e2e_wine "$PRM_MINI_PROBE" "$@" 2>/dev/null | tr -d '\r'; }
press() {
    e2e_focus_desktop
    xdotool key --delay 30 "$1"
}
state_has() { mp state "$1" | grep -qF "$2"; }
mark_shown() { mp mark >/dev/null; }
no_mark() { ! mark_shown; }
# The mark lies within the top TOP_DPX (scaled) of the window and inside it horizontally.
mark_in_title() {  # HWND DPI
    local ml mt mr mb wl wt wr wb
    read -r ml mt mr mb < <(mp mark)
    read -r wl wt wr wb < <(e2e_probe rect "$1")
    e2e_log "window $wl $wt $wr $wb, mark $ml $mt $mr $mb ($((mr - ml)) x $((mb - mt)))"
    [ "$ml" -ge "$wl" ] && [ "$mr" -le "$wr" ] && [ "$mt" -ge $((wt - 2)) ] && [ "$mb" -le $((wt + 40 * $2 / 96)) ]
}

mark_at() {  # DPI
    local dpi=$1
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    e2e_start /tray
    e2e_check "paromin runs at $dpi DPI" e2e_has_window Paromin.Main 30000

    (cd "$E2E_WORK" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine notepad >/dev/null 2>&1 </dev/null) &
    E2E_HELPER_PIDS+=($!)
    e2e_check "notepad opens at $dpi DPI" e2e_has_window Notepad 30000
    local notepad
    notepad=$(e2e_window Notepad)
    e2e_probe move "$notepad" 60 60 640 400 >/dev/null
    e2e_probe activate "$notepad" >/dev/null
    press ctrl+Insert
    e2e_check "notepad topmost at $dpi DPI" e2e_wait_for 10 state_has "$notepad" "topmost=1"
    e2e_check "its mark shows at $dpi DPI" e2e_wait_for 10 mark_shown
    e2e_check "the mark is in notepad's title bar at $dpi DPI" mark_in_title "$notepad" "$dpi"
    e2e_screenshot "notepad-${dpi}dpi"
    press ctrl+Insert
    e2e_check "released at $dpi DPI" e2e_wait_for 10 no_mark

    e2e_wine "$PRM_MINI_PROBE" window "직접 그린 제목" 0 120 owndrawn >"$E2E_WORK/own-$dpi.out" 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    e2e_check "own-drawn test window at $dpi DPI" e2e_wait_for 20 grep -q 0x "$E2E_WORK/own-$dpi.out"
    local own
    own=$(tr -d '\r' <"$E2E_WORK/own-$dpi.out" | head -n 1)
    e2e_probe activate "$own" >/dev/null
    press ctrl+Insert
    e2e_check "own-drawn window topmost at $dpi DPI" e2e_wait_for 10 state_has "$own" "topmost=1"
    e2e_check "a badge shows at $dpi DPI" e2e_wait_for 10 mark_shown
    e2e_check "the badge is in its title band at $dpi DPI" mark_in_title "$own" "$dpi"
    e2e_screenshot "owndrawn-${dpi}dpi"
    press ctrl+Insert
    e2e_check "badge released at $dpi DPI" e2e_wait_for 10 no_mark
    e2e_stop
}

mark_at 96
mark_at 144
e2e_finish
