#!/usr/bin/env bash
# The lens, the toast and the colour workspace at 96 and 144 DPI (100 % and 150 %): screenshots for the e2e output
# and the checks that the layout scaled. Wine reads the DPI only when its server starts, so this test runs in a
# prefix, wineserver and X display of its own, copied from the build's template.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"
source "$(dirname "$0")/lib/color.sh"

readonly WM_COMMAND=0x0111 CB_SETCURSEL=0x014E

width_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo $((r - l)); }
height_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo $((b - t)); }

shoot_at() {  # DPI
    local dpi=$1
    scaled() { echo $((($1 * dpi + 48) / 96)); }
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    mkdir -p "$E2E_DATA"
    printf 'ColorCopyOnly=1\r\n' >"$E2E_DATA/settings.ini"
    e2e_wine "$PRM_PROBE" paint-window 18 171 239 300 300 200 200 >/dev/null 2>&1 &
    E2E_HELPER_PIDS+=($!)
    e2e_focus_desktop
    e2e_probe cursor 400 400 >/dev/null
    e2e_start /pick
    e2e_check "lens at $dpi DPI" e2e_wait_for 30 lens_shown
    e2e_check "lens size $(scaled 9)×15+2×$(scaled 3) at $dpi DPI" \
        test "$(width_of "$(e2e_window Paromin.Magnifier)")" -eq $((15 * $(scaled 9) + 2 * $(scaled 3)))
    e2e_screenshot "lens-${dpi}dpi"
    xdotool click 1
    # Only logged: here the toast is wanted for the screenshot; color_tools checks it, watching from before the click.
    e2e_wait_for 10 eval 'e2e_probe titled "복사됨: #12ABEF" >/dev/null' || e2e_log "toast not seen at $dpi DPI"
    e2e_screenshot "toast-${dpi}dpi"
    e2e_stop

    printf 'ColorCopyOnly=0\r\n' >"$E2E_DATA/settings.ini"
    e2e_start /color
    e2e_check "workspace at $dpi DPI" e2e_wait_for 30 workspace_shown
    local window
    window=$(workspace)
    [ -n "$window" ] || return
    e2e_check "copy button $(scaled 100) wide at $dpi DPI" test "$(width_of "$(child "$window" 310)")" -eq "$(scaled 100)"
    e2e_check "swatch panel $(scaled 216) high at $dpi DPI" \
        test "$(height_of "$(child "$window" 301)")" -eq "$(scaled 216)"
    e2e_probe set-text "$(child "$window" 312)" 12ABEF >/dev/null
    local theme
    theme=$(child "$window" 300)
    for t in 0 1 2; do
        e2e_probe post "$theme" $CB_SETCURSEL $t 0 >/dev/null
        e2e_probe post "$window" $WM_COMMAND $(((1 << 16) | 300)) "$theme" >/dev/null
        e2e_wait_for 5 grep -q "^ColorTheme=$t" "$E2E_DATA/settings.ini"
        e2e_probe settle "$window" >/dev/null
        e2e_screenshot "workspace-${dpi}dpi-theme$t"
    done
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
