#!/usr/bin/env bash
# The legacy import's question, the restore's confirmation and the backup-password dialog at 96 and 144 DPI.
# Screenshots go to the e2e output; the checks are that each appears with its text and that the password dialog's
# button scaled. Wine reads the DPI only when its server starts, so this runs in a prefix and display of its own.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/backup.sh"
source "$(dirname "$0")/lib/private_session.sh"

readonly kSettings="설정 - 파로민"
readonly WM_COMMAND=0x0111 IDOK=1 IDCANCEL=2 IDNO=7
readonly kPassword="dpi-pass-1"

size_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo "$((r - l)) $((b - t))"; }
box_window() { e2e_probe dialog-text "파로민" 0 | awk -F'\t' '/^window/{print $2}'; }
box_says() { e2e_probe dialog-text "파로민" 0 | grep -qF -- "$1"; }
no_box() { [ -z "$(box_window)" ]; }
box_answer() {  # BUTTON_ID
    local box
    box=$(box_window)
    [ -n "$box" ] && e2e_probe post "$box" $WM_COMMAND "$1" 0 >/dev/null
    e2e_wait_for 15 no_box
}
shoot_box() {  # NAME
    e2e_probe settle "$(box_window)" >/dev/null
    e2e_screenshot "$1"
}

shoot_at() {  # DPI
    local dpi=$1
    scaled() { echo $((($1 * dpi + 48) / 96)); }
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    local legacy
    legacy=$(e2e_wine "$PRM_BACKUP_PROBE" legacy-folder 2>/dev/null | tr -d '\r')
    e2e_wine "$PRM_BACKUP_PROBE" legacy "$legacy" >/dev/null 2>&1

    e2e_start /settings
    e2e_check "the legacy offer at $dpi DPI" e2e_wait_for 60 box_says "이전 버전(1.0)이 이 Windows 계정에 저장한"
    shoot_box "legacy-offer-${dpi}dpi"
    box_answer $IDNO
    e2e_check "settings window at $dpi DPI" e2e_wait_for 30 is_open "$kSettings"

    e2e_probe post "$(settings)" $WM_COMMAND 550 0 >/dev/null
    e2e_check "default backup at $dpi DPI" choose_file "전체 백업 파일 저장" "$E2E_WORK/a-$dpi.prmbak"
    e2e_wait_for 30 box_says "전체 백업을 저장했습니다." && box_answer $IDOK
    e2e_probe post "$(settings)" $WM_COMMAND 551 0 >/dev/null
    e2e_check "restore chosen at $dpi DPI" choose_file "복원할 백업 파일 선택" "$E2E_WORK/a-$dpi.prmbak"
    e2e_check "the confirmation at $dpi DPI" e2e_wait_for 30 box_says "복원할까요?"
    shoot_box "confirmation-${dpi}dpi"
    box_answer $IDNO
    e2e_stop

    printf '%s\n' "$kPassword" | e2e_wine "$PRM_DATA_TOOL" set-password "$(winepath -w "$E2E_DATA")" >/dev/null 2>&1
    e2e_start /settings
    e2e_check "settings window again at $dpi DPI" e2e_wait_for 30 is_open "$kSettings"
    e2e_probe post "$(settings)" $WM_COMMAND 550 0 >/dev/null
    if e2e_wait_for 20 is_open "잠금 해제 - 파로민"; then
        local unlock
        unlock=$(window_of "잠금 해제 - 파로민")
        e2e_probe set-text "$(child "$unlock" 12)" "$kPassword" >/dev/null
        e2e_probe post "$unlock" $WM_COMMAND $IDOK 0 >/dev/null
    fi
    e2e_check "password backup at $dpi DPI" choose_file "전체 백업 파일 저장" "$E2E_WORK/b-$dpi.prmbak"
    e2e_wait_for 60 box_says "비밀번호 보호 백업입니다." && box_answer $IDOK
    e2e_probe post "$(settings)" $WM_COMMAND 551 0 >/dev/null
    e2e_check "password backup chosen at $dpi DPI" choose_file "복원할 백업 파일 선택" "$E2E_WORK/b-$dpi.prmbak"
    e2e_check "the backup-password dialog at $dpi DPI" e2e_wait_for 30 is_open "백업 비밀번호 확인"
    local dialog
    dialog=$(window_of "백업 비밀번호 확인")
    if [ -n "$dialog" ]; then
        e2e_check "its 확인 button scaled at $dpi DPI" test "$(size_of "$(child "$dialog" $IDOK)")" = "$(scaled 92) $(scaled 30)"
        e2e_probe settle "$dialog" >/dev/null
        e2e_screenshot "backup-password-${dpi}dpi"
        e2e_probe post "$dialog" $WM_COMMAND $IDCANCEL 0 >/dev/null
        e2e_check "cancelling ends the restore without a box at $dpi DPI" e2e_wait_for 15 is_closed "백업 비밀번호 확인"
        e2e_check "no box follows" no_box
    fi
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
