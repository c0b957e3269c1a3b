#!/usr/bin/env bash
# The palette, its item dialog and the unlock dialog at 144 DPI (150 %): screenshots for the e2e output, and the
# checks that the layout scaled. The prefix is put back to 96 DPI on every exit path.
source "$(dirname "$0")/lib/e2e.sh"

readonly kTitle="기호판 - 파로민"
readonly WM_COMMAND=0x0111

set_dpi() {  # DPI: Wine reads LogPixels when its server starts, so the server and the desktop are restarted.
    e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    wineboot >/dev/null 2>&1 </dev/null
    (wine explorer /desktop=Default,1280x800 >/dev/null 2>&1 </dev/null &)
}
# Only the registry value goes back: the session ends its server, and the next one starts at 96 DPI.
restore_dpi() {
    e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
}
trap restore_dpi EXIT
set_dpi 144

palette_window() { e2e_probe dialog-text "$kTitle" "${1:-0}" | awk -F'\t' '/^window/{print $2}'; }
palette_open() { [ -n "$(palette_window)" ]; }
child() { e2e_probe child "$1" "$2"; }

e2e_start /palette
e2e_check "palette opens at 144 DPI" e2e_wait_for 30 palette_open
window=$(palette_window)
read -r l t r b < <(e2e_probe rect "$window")
e2e_log "palette outer size at 144 DPI: $((r - l)) x $((b - t))"
e2e_check "outer width scaled to 480" test $((r - l)) -eq 480
read -r l t r b < <(e2e_probe rect "$(child "$window" 210)")
e2e_check "tab height scaled to 42" test $((b - t)) -eq 42
e2e_probe settle "$window" >/dev/null
e2e_screenshot grid-144dpi
e2e_probe post "$window" $WM_COMMAND 215 0 >/dev/null
e2e_probe settle "$window" >/dev/null
e2e_screenshot list-144dpi
e2e_probe click "$(child "$window" 240)" 30 20 right >/dev/null
dialog=$(e2e_probe dialog-text "항목 추가" 10000 | awk -F'\t' '/^window/{print $2}')
e2e_check "item dialog opens" test -n "$dialog"
if [ -n "$dialog" ]; then
    e2e_probe set-text "$(child "$dialog" 10)" "→ 화살표" >/dev/null
    e2e_probe settle "$dialog" >/dev/null
    e2e_screenshot item-dialog-144dpi
    e2e_probe post "$dialog" $WM_COMMAND 2 0 >/dev/null
fi
e2e_stop

printf 'right-password\nright-password\n' | e2e_wine "$PRM_DATA_TOOL" set-password "$(winepath -w "$E2E_DATA")" \
    >/dev/null 2>&1
e2e_start /palette
unlock=$(e2e_probe dialog-text "잠금 해제 - 파로민" 30000 | awk -F'\t' '/^window/{print $2}')
e2e_check "unlock dialog at 144 DPI" test -n "$unlock"
if [ -n "$unlock" ]; then
    e2e_probe settle "$unlock" >/dev/null
    e2e_screenshot password-144dpi
    e2e_probe post "$unlock" $WM_COMMAND 2 0 >/dev/null  # cancel: nothing opens, the program runs on
fi

e2e_finish
