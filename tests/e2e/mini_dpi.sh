#!/usr/bin/env bash
# The mini tools window at 96 and 144 DPI (100 % and 150 %): idle with a dark red row (a key another program holds)
# and during a key capture. Screenshots go to the e2e output; the checks are that the layout scaled. Wine reads the
# DPI only when its server starts, so this test runs in a prefix, wineserver and X display of its own.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"

readonly kMini="미니 기능 모음 - 파로민"
readonly WM_COMMAND=0x0111

mini_window() { e2e_probe dialog-text "$kMini" "${1:-0}" | awk -F'\t' '/^window/{print $2}'; }
mini_open() { [ -n "$(mini_window)" ]; }
child() { e2e_probe child "$1" "$2"; }
size_of() { local l t r b; read -r l t r b < <(e2e_probe rect "$1"); echo "$((r - l)) $((b - t))"; }
text_is() { [ "$(e2e_probe text "$1")" = "$2" ]; }

shoot_at() {  # DPI
    local dpi=$1
    scaled() { echo $((($1 * dpi + 48) / 96)); }
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    e2e_wine "$PRM_PROBE" hold-hotkey 1 0x47 300000 >"$E2E_WORK/holder-$dpi.out" 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    e2e_check "Alt+G held by a test program at $dpi DPI" e2e_wait_for 30 grep -q held "$E2E_WORK/holder-$dpi.out"
    e2e_start /mini
    e2e_check "mini tools window opens at $dpi DPI" e2e_wait_for 30 mini_open
    local window
    window=$(mini_window)
    [ -n "$window" ] || return
    e2e_log "outer size at $dpi DPI: $(size_of "$window")"
    e2e_check "change button scaled to $(scaled 56) x $(scaled 30) at $dpi DPI" \
        test "$(size_of "$(child "$window" 102)")" = "$(scaled 56) $(scaled 30)"
    e2e_check "status cell scaled to $(scaled 204) x $(scaled 40) at $dpi DPI" \
        test "$(size_of "$(child "$window" 125)")" = "$(scaled 204) $(scaled 40)"
    e2e_check "the held key's row reads its status at $dpi DPI" \
        text_is "$(child "$window" 125)" "등록 실패 · 다른 프로그램이 사용 중"
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "idle-${dpi}dpi"
    e2e_probe post "$window" $WM_COMMAND 122 0 >/dev/null
    e2e_check "capture prompt at $dpi DPI" e2e_wait_for 10 text_is "$(child "$window" 121)" "키를 누르세요… (Esc: 취소)"
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "capturing-${dpi}dpi"
    e2e_probe post "$window" $WM_COMMAND 2 0 >/dev/null  # 닫기 during a capture only cancels it
    e2e_check "닫기 during a capture cancels at $dpi DPI" \
        e2e_wait_for 10 text_is "$(child "$window" 160)" "변경을 취소했습니다."
    e2e_check "and leaves the window open" mini_open
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
