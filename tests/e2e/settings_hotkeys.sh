#!/usr/bin/env bash
# The settings window's hotkey rows and protection section under Wine: a key another program holds before the start
# shows in red on its row and in the summary; a capture on row 1 registers a new palette key that works and that
# the open help window shows; the palette-local row refuses Shift+T and Ctrl+Alt+D; Esc and switching away cancel; password
# protection switched on through the dialog swaps the buttons and the note, and reads as locked after a restart.
# Keys come from xdotool (see hotkeys_mini.sh).
source "$(dirname "$0")/lib/e2e.sh"

readonly kSettings="설정 - 파로민" kHelp="도움말 - 파로민" kPalette="기호판 - 파로민"
readonly WM_COMMAND=0x0111

window_titled() { e2e_probe dialog-text "$1" "${2:-0}" | awk -F'\t' '/^window/{print $2}'; }
is_open() { [ -n "$(window_titled "$1")" ]; }
is_closed() { [ -z "$(window_titled "$1")" ]; }
child() { e2e_probe child "$1" "$2"; }
text_is() { [ "$(e2e_probe text "$1")" = "$2" ]; }
state_has() { e2e_probe state "$1" | grep -qw "$2"; }
# Returns once the system has every modifier up again: a Shift released late would reach the next capture.
press() {
    e2e_focus_desktop
    xdotool key --delay 30 "$1"
    e2e_wait_for 10 modifiers_up
}
modifiers_up() { [ "$(e2e_probe modifiers-down)" = none ]; }
taken() { ! e2e_probe hotkey-free "$1" "$2" >/dev/null; }
red_pixels() {  # PNG X Y WIDTH HEIGHT
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill white +opaque 'rgb(192,0,0)' -fill black -opaque \
        'rgb(192,0,0)' -negate -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1
}
cell_red() {  # LABEL HWND
    local l t r b png="$E2E_OUT/$E2E_NAME-$1.png"
    read -r l t r b < <(e2e_probe rect "$2")
    [ "$(red_pixels "$png" "$l" "$t" $((r - l)) $((b - t)))" -gt 0 ]
}
not_red() { ! cell_red "$@"; }
settings() { window_titled "$kSettings"; }
capture() {  # CHANGE_ID KEY_ID
    e2e_probe post "$(settings)" $WM_COMMAND "$1" 0 >/dev/null
    e2e_wait_for 10 text_is "$(child "$(settings)" "$2")" "키를 누르세요…"
}
box() { e2e_probe dialog-text "파로민" 0 | awk -F'\t' '/^window/{print $2}'; }

e2e_wine "$PRM_PROBE" hold-hotkey 3 0x56 600000 >"$E2E_WORK/holder.out" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_check "a test program holds Ctrl+Alt+V" e2e_wait_for 20 grep -q held "$E2E_WORK/holder.out"
e2e_focus_desktop
e2e_start /help
e2e_check "/help opens" e2e_wait_for 30 is_open "$kHelp"
help=$(window_titled "$kHelp")
e2e_check "help shows the palette key" text_is "$(child "$help" 820)" "Ctrl+Alt+D"
e2e_start /settings
e2e_check "/settings opens" e2e_wait_for 30 is_open "$kSettings"
window=$(settings)
e2e_check "row 2 reads 등록 실패" text_is "$(child "$window" 507)" "등록 실패"
e2e_check "the summary names the key" \
    text_is "$(child "$window" 508)" "색상 추출(Ctrl+Alt+V): 등록 실패 · 다른 프로그램이 사용 중"
e2e_probe settle "$window" >/dev/null
e2e_screenshot failed-row
e2e_check "row 2's status is dark red" cell_red failed-row "$(child "$window" 507)"
e2e_check "the summary is dark red" cell_red failed-row "$(child "$window" 508)"
e2e_check "row 1's status is not red" not_red failed-row "$(child "$window" 503)"

# The palette-local row's refusals.
e2e_check "변경 on the palette-local row" capture 514 513
press shift+t
e2e_check "Shift+T is refused" e2e_wait_for 10 text_is "$(child "$window" 517)" \
    "등록하지 않음: 조합 입력창의 글자 입력과 겹치지 않게 Ctrl 또는 Alt를 함께 누르세요."
e2e_check "변경 on the palette-local row again" capture 514 513
press ctrl+alt+d
e2e_check "the palette's own key is refused" e2e_wait_for 10 bash -c \
    "wine '$PRM_PROBE' text $(child "$window" 517) 2>/dev/null | grep -q \"^등록하지 않음: Ctrl+Alt+D 조합은 이 프로그램의 '기호판' 기능에서 사용 중입니다.\""
e2e_check "the palette-local key stays Alt+T" text_is "$(child "$window" 513)" "Alt+T"

# Switching to another window cancels a capture.
e2e_check "변경 on row 1" capture 501 500
e2e_probe activate "$help" >/dev/null
e2e_check "deactivation cancels" e2e_wait_for 10 text_is "$(child "$window" 508)" "변경을 취소했습니다."
e2e_probe activate "$window" >/dev/null

# Esc cancels a capture; buttons are disabled meanwhile.
e2e_check "변경 on row 1 starts a capture" capture 501 500
e2e_check "기본값 disabled during the capture" state_has "$(child "$window" 546)" disabled
press Escape
e2e_check "Esc cancels" e2e_wait_for 10 text_is "$(child "$window" 508)" "변경을 취소했습니다."
e2e_check "row 1 shows its key again" text_is "$(child "$window" 500)" "Ctrl+Alt+D"

# A new palette key.
e2e_check "변경 on row 1 again" capture 501 500
press ctrl+alt+q
e2e_check "row 1 reads Ctrl+Alt+Q" e2e_wait_for 10 text_is "$(child "$window" 500)" "Ctrl+Alt+Q"
e2e_log "row 1 message: $(e2e_probe text "$(child "$window" 508)")"
e2e_check "row 1 in use" text_is "$(child "$window" 503)" "사용 중"
e2e_check "Ctrl+Alt+Q is held by Paromin" taken 3 0x51
e2e_check "settings.ini holds the new key" bash -c "tr -d '\r' <'$E2E_DATA/settings.ini' | grep -qx PaletteHotkeyVk=81"
e2e_probe activate "$help" >/dev/null
e2e_check "the help window shows the new key" e2e_wait_for 10 text_is "$(child "$help" 820)" "Ctrl+Alt+Q"
press ctrl+alt+q
e2e_check "Ctrl+Alt+Q opens the palette" e2e_wait_for 15 is_open "$kPalette"
press ctrl+alt+q
e2e_check "and closes it" e2e_wait_for 15 is_closed "$kPalette"
e2e_probe activate "$window" >/dev/null

# Password protection on.
e2e_probe post "$window" $WM_COMMAND 521 0 >/dev/null
e2e_check "the enable dialog opens" e2e_wait_for 15 is_open "비밀번호 보호 켜기"
dialog=$(window_titled "비밀번호 보호 켜기")
e2e_probe set-text "$(child "$dialog" 12)" "secret-42" >/dev/null
e2e_probe set-text "$(child "$dialog" 14)" "secret-42" >/dev/null
e2e_probe post "$dialog" $WM_COMMAND 1 0 >/dev/null
e2e_check "the information box says it is on" e2e_wait_for 60 bash -c \
    "wine '$PRM_PROBE' dialog-text 파로민 0 2>/dev/null | grep -q '비밀번호 보호를 켰습니다.'"
e2e_probe post "$(box)" $WM_COMMAND 1 0 >/dev/null
e2e_check "status: unlocked this run" e2e_wait_for 10 text_is "$(child "$window" 520)" \
    "비밀번호 보호: 켜짐 (이번 실행에서 잠금 해제됨)"
e2e_check "켜기 hidden" state_has "$(child "$window" 521)" hidden
e2e_check "변경 shown" state_has "$(child "$window" 522)" visible
e2e_check "끄기 shown" state_has "$(child "$window" 523)" visible
e2e_check "the note asks for the password at first use" bash -c \
    "wine '$PRM_PROBE' text $(child "$window" 524) 2>/dev/null | grep -q '비밀번호를 묻게 됩니다'"
e2e_probe settle "$window" >/dev/null
e2e_screenshot password-mode
e2e_stop

e2e_start /settings
e2e_check "settings after a restart" e2e_wait_for 30 is_open "$kSettings"
e2e_check "status: locked" e2e_wait_for 10 text_is "$(child "$(settings)" 520)" "비밀번호 보호: 켜짐 (잠김)"
e2e_stop
e2e_finish
