#!/usr/bin/env bash
# The palette, its item dialog and the unlock dialog at 96 and 144 DPI (100 % and 150 %): screenshots for the e2e
# output, and the checks that the layout scaled. Wine reads the DPI only when its server starts, so this test runs
# in a prefix, wineserver and X display of its own, copied from the build's template: the session shared by the
# other tests never restarts.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"

readonly kTitle="기호판 - 파로민"
readonly WM_COMMAND=0x0111

palette_window() { e2e_probe dialog-text "$kTitle" "${1:-0}" | awk -F'\t' '/^window/{print $2}'; }
palette_open() { [ -n "$(palette_window)" ]; }
child() { e2e_probe child "$1" "$2"; }
height_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo $((b - t)); }
# The window lies inside its monitor's work area (the task bar stays uncovered).
inside_work_area() {  # HWND
    local l t r b wl wt wr wb
    read -r l t r b < <(e2e_probe rect "$1")
    read -r wl wt wr wb < <(e2e_probe work-area "$1")
    e2e_log "window $l $t $r $b, work area $wl $wt $wr $wb"
    [ "$l" -ge "$wl" ] && [ "$t" -ge "$wt" ] && [ "$r" -le "$wr" ] && [ "$b" -le "$wb" ]
}
width_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo $((r - l)); }

shoot_at() {  # DPI
    local dpi=$1
    scaled() { echo $((($1 * dpi + 48) / 96)); }
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    e2e_start /palette
    e2e_check "palette opens at $dpi DPI" e2e_wait_for 30 palette_open
    local window
    window=$(palette_window)
    [ -n "$window" ] || return
    e2e_log "palette outer size at $dpi DPI: $(width_of "$window") x $(height_of "$window")"
    # Only logged: in a desktop that has just started, Wine's task bar takes its strip of the screen after the
    # palette is placed, and the running process is never told (Windows' shell announces it with WM_SETTINGCHANGE).
    inside_work_area "$window" || e2e_log "the palette reaches past the work area (a fresh Wine desktop)"
    e2e_check "outer width scaled to $(scaled 320) at $dpi DPI" test "$(width_of "$window")" -eq "$(scaled 320)"
    e2e_check "tab height scaled to $(scaled 28) at $dpi DPI" \
        test "$(height_of "$(child "$window" 210)")" -eq "$(scaled 28)"
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "grid-${dpi}dpi"
    e2e_probe post "$window" $WM_COMMAND 215 0 >/dev/null
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "list-${dpi}dpi"
    e2e_probe click "$(child "$window" 240)" "$(scaled 20)" "$(scaled 15)" right >/dev/null
    local dialog
    dialog=$(e2e_probe dialog-text "항목 추가" 10000 | awk -F'\t' '/^window/{print $2}')
    e2e_check "item dialog opens at $dpi DPI" test -n "$dialog"
    if [ -n "$dialog" ]; then
        e2e_probe set-text "$(child "$dialog" 10)" "→ 화살표" >/dev/null
        e2e_probe settle "$dialog" >/dev/null
        e2e_screenshot "item-dialog-${dpi}dpi"
        e2e_probe post "$dialog" $WM_COMMAND 2 0 >/dev/null
    fi
    e2e_stop

    printf 'right-password\nright-password\n' |
        e2e_wine "$PRM_DATA_TOOL" set-password "$(winepath -w "$E2E_DATA")" >/dev/null 2>&1
    e2e_start /palette
    local unlock
    unlock=$(e2e_probe dialog-text "잠금 해제 - 파로민" 30000 | awk -F'\t' '/^window/{print $2}')
    e2e_check "unlock dialog at $dpi DPI" test -n "$unlock"
    if [ -n "$unlock" ]; then
        e2e_probe settle "$unlock" >/dev/null
        e2e_screenshot "password-${dpi}dpi"
        e2e_probe post "$unlock" $WM_COMMAND 2 0 >/dev/null  # cancel: nothing opens, the program runs on
    fi
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
