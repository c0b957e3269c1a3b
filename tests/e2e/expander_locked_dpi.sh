#!/usr/bin/env bash
# The unlock dialog that a typed abbreviation brings over notepad while the snippets are locked, at 96 and 144 DPI
# (100 % and 150 %): screenshots for the e2e output and the check that it scaled. Like the other DPI tests it runs
# in a Wine prefix, server and display of its own.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"
source "$(dirname "$0")/lib/expander.sh"

readonly WM_COMMAND=0x0111
readonly TITLE="잠금 해제 - 파로민"
width_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo $((r - l)); }

shoot_at() {  # DPI
    local dpi=$1
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    mkdir -p "$E2E_DATA"
    e2e_wine "$PRM_MODES_PROBE" write-snippets "$(winepath -w "$E2E_DATA")" >/dev/null 2>&1
    printf 'right-password\nright-password\n' |
        e2e_wine "$PRM_DATA_TOOL" set-password "$(winepath -w "$E2E_DATA")" >/dev/null 2>&1
    e2e_check "paromin starts at $dpi DPI" expander_start_paromin
    expander_launch notepad
    e2e_check "notepad opens at $dpi DPI" e2e_wait_for 60 e2e_xprobe child Notepad Edit
    local edit unlock
    edit=$(e2e_xprobe child Notepad Edit)
    expander_focus_desktop
    e2e_check "keys reach notepad at $dpi DPI" expander_wait_keys_arrive "$edit"
    expander_type "say qsig"
    unlock=$(e2e_probe dialog-text "$TITLE" 30000 | awk -F'\t' '/^window/{print $2}')
    e2e_check "the unlock dialog comes over notepad at $dpi DPI" test -n "$unlock"
    if [ -n "$unlock" ]; then
        # 440 dpx of client area plus a frame of a few pixels.
        local width expected=$(((440 * dpi + 48) / 96))
        width=$(width_of "$unlock")
        e2e_log "unlock dialog width at $dpi DPI: $width"
        e2e_check "the dialog scaled at $dpi DPI" test "$width" -ge "$expected" -a "$width" -le $((expected + 40))
        e2e_probe settle "$unlock" >/dev/null
        e2e_screenshot "unlock-${dpi}dpi"
        e2e_probe post "$unlock" $WM_COMMAND 2 0 >/dev/null
    fi
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
