#!/usr/bin/env bash
# The settings and help windows at 96 and 144 DPI, with Ctrl+Alt+V held by a test program so that one row fails.
# Screenshots go to the e2e output; the checks are that the layout scaled and the failure is reported. Wine reads
# the DPI only when its server starts, so this test runs in a prefix, wineserver and X display of its own.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"

readonly kSettings="설정 - 파로민"
readonly kHelp="도움말 - 파로민"

window_of() { e2e_probe dialog-text "$1" "${2:-0}" | awk -F'\t' '/^window/{print $2}'; }
is_open() { [ -n "$(window_of "$1")" ]; }
is_closed() { ! is_open "$1"; }
child() { e2e_probe child "$1" "$2"; }
size_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo "$((r - l)) $((b - t))"; }
text_is() { [ "$(e2e_probe text "$1")" = "$2" ]; }

shoot_at() {  # DPI
    local dpi=$1
    scaled() { echo $((($1 * dpi + 48) / 96)); }
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    e2e_wine "$PRM_PROBE" hold-hotkey 3 0x56 300000 >"$E2E_WORK/holder-$dpi.out" 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    e2e_check "Ctrl+Alt+V held by a test program at $dpi DPI" e2e_wait_for 30 grep -q held "$E2E_WORK/holder-$dpi.out"
    e2e_start /settings
    e2e_check "settings window opens at $dpi DPI" e2e_wait_for 30 is_open "$kSettings"
    local window
    window=$(window_of "$kSettings")
    [ -n "$window" ] || return
    e2e_log "settings outer size at $dpi DPI: $(size_of "$window")"
    e2e_check "닫기 scaled to $(scaled 90) x $(scaled 30) at $dpi DPI" \
        test "$(size_of "$(child "$window" 2)")" = "$(scaled 90) $(scaled 30)"
    e2e_check "row 2 reads 등록 실패 at $dpi DPI" text_is "$(child "$window" 507)" "등록 실패"
    e2e_check "the summary names the held key at $dpi DPI" \
        text_is "$(child "$window" 508)" "색상 추출(Ctrl+Alt+V): 등록 실패 · 다른 프로그램이 사용 중"
    e2e_check "default mode status" text_is "$(child "$window" 520)" "비밀번호 보호: 꺼짐 (기본 암호화)"
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "settings-${dpi}dpi"

    # The enable dialog, where the user decides: its text says what stays recognisable without the password.
    e2e_probe post "$window" 0x0111 521 0 >/dev/null  # WM_COMMAND "비밀번호 보호 켜기..."
    e2e_check "the enable dialog opens at $dpi DPI" e2e_wait_for 15 is_open "비밀번호 보호 켜기"
    local dialog
    dialog=$(window_of "비밀번호 보호 켜기")
    if [ -n "$dialog" ]; then
        e2e_probe settle "$dialog" >/dev/null
        e2e_screenshot "enable-dialog-${dpi}dpi"
        e2e_probe post "$dialog" 0x0111 2 0 >/dev/null  # IDCANCEL
        e2e_check "the enable dialog closes at $dpi DPI" e2e_wait_for 15 is_closed "비밀번호 보호 켜기"
    fi

    e2e_start /help
    e2e_check "help window opens at $dpi DPI" e2e_wait_for 30 is_open "$kHelp"
    local help
    help=$(window_of "$kHelp")
    [ -n "$help" ] || return
    e2e_log "help outer size at $dpi DPI: $(size_of "$help")"
    e2e_check "help 닫기 scaled at $dpi DPI" test "$(size_of "$(child "$help" 2)")" = "$(scaled 90) $(scaled 30)"
    e2e_check "version from the resource" text_is "$(child "$help" 791)" "버전 1.4.12.0"
    e2e_check "the held key's state in the help table" \
        text_is "$(child "$help" 841)" "등록 실패 · 다른 프로그램이 사용 중"
    e2e_check "the palette key in use" text_is "$(child "$help" 840)" "사용 중 (전역)"
    e2e_probe settle "$help" >/dev/null
    e2e_screenshot "help-${dpi}dpi"
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
