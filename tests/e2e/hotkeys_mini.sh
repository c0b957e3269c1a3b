#!/usr/bin/env bash
# Global hotkeys and the mini tools window of the real paromin.exe under Wine: Ctrl+Alt+D toggles the palette over
# notepad; a key held by another program before the start shows as a dark red row and in the start-up balloon;
# "변경" with a pressed combination re-registers and saves it; during a capture an existing hotkey does not fire and
# is refused, Esc cancels; an immutable data folder refuses the change and keeps the old key. Then the benchmark:
# Ctrl+Alt+D to the painted palette beside the open command. Keys come from xdotool (hotkeys reach Wine only while
# one of its windows has the X focus; Wine ignores MOD_NOREPEAT, so every combination is pressed and released).
source "$(dirname "$0")/lib/e2e.sh"

readonly kPalette="기호판 - 파로민" kMini="미니 기능 모음 - 파로민"
readonly WM_COMMAND=0x0111
readonly kSearchChange=122 kSearchKey=121 kSearchStatus=125 kStatusLine=160
TRAY_PROBE="$PRM_BUILD_DIR/tests/app/tray_probe.exe"

window_titled() { e2e_probe dialog-text "$1" "${2:-0}" | awk -F'\t' '/^window/{print $2}'; }
palette_open() { [ -n "$(window_titled "$kPalette")" ]; }
palette_closed() { ! palette_open; }
mini_open() { [ -n "$(window_titled "$kMini")" ]; }
mini_closed() { ! mini_open; }
child() { e2e_probe child "$1" "$2"; }
text_of() { e2e_probe text "$1"; }
text_is() { [ "$(text_of "$1")" = "$2" ]; }  # HWND EXPECTED
balloon_has() { e2e_wine "$TRAY_PROBE" balloon-text 500 2>/dev/null | tr -d '\r' | grep -qF "$1"; }
press() {  # XDOTOOL_KEYS
    e2e_focus_desktop
    xdotool key --delay 30 "$1"
}
taken() { ! e2e_probe hotkey-free "$1" "$2" >/dev/null; }  # MODS VK: another process holds it
free() { e2e_probe hotkey-free "$1" "$2" >/dev/null; }
# The share of pure dark red (192, 0, 0) pixels in a screen rectangle of the last screenshot.
red_pixels() {  # PNG X Y WIDTH HEIGHT
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill white +opaque 'rgb(192,0,0)' -fill black -opaque \
        'rgb(192,0,0)' -negate -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1
}
not_red() { ! cell_red "$@"; }
cell_red() {  # LABEL HWND: the control's on-screen rectangle holds dark red text
    local l t r b png="$E2E_OUT/$E2E_NAME-$1.png"
    read -r l t r b < <(e2e_probe rect "$2")
    [ "$(red_pixels "$png" "$l" "$t" $((r - l)) $((b - t)))" -gt 0 ]
}
save_refused() {
    text_of "$status" | grep -q '^바꾸지 않음: 설정 파일에 저장하지 못했습니다. .* 기존 Ctrl+Alt+K을(를) 그대로 사용합니다\.$'
}
# Starts a capture on the search row and waits for its prompt.
begin_capture() {
    e2e_probe post "$mini" $WM_COMMAND $kSearchChange 0 >/dev/null
    e2e_wait_for 10 text_is "$search_key" "키를 누르세요… (Esc: 취소)"
}

# Another program holds Alt+G before Paromin starts.
e2e_wine "$PRM_PROBE" hold-hotkey 1 0x47 600000 >"$E2E_WORK/holder.out" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_check "a test program holds Alt+G" e2e_wait_for 20 grep -q held "$E2E_WORK/holder.out"

e2e_focus_desktop
e2e_start /tray
e2e_check "Paromin runs" e2e_has_window Paromin.Main 30000
e2e_check "the start-up balloon lists the search key" \
    e2e_wait_for 30 balloon_has "현재 선택된 문구를 구글로 검색: Alt+G 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409)."
e2e_check "Ctrl+Alt+D is registered by Paromin" taken 3 0x44

# Ctrl+Alt+D with notepad in front opens the palette; the second press closes it.
e2e_wine notepad >/dev/null 2>&1 &
E2E_HELPER_PIDS+=($!)
e2e_check "notepad runs" e2e_has_window Notepad 20000
press ctrl+alt+d
e2e_check "Ctrl+Alt+D opens the palette over notepad" e2e_wait_for 15 palette_open
e2e_probe settle "$(window_titled "$kPalette")" >/dev/null
press ctrl+alt+d
e2e_check "a second Ctrl+Alt+D closes it" e2e_wait_for 15 palette_closed

# The mini tools window by the open command of a second start.
e2e_start /mini
e2e_check "/mini opens the mini tools window" e2e_wait_for 20 mini_open
mini=$(window_titled "$kMini")
search_key=$(child "$mini" $kSearchKey)
search_status=$(child "$mini" $kSearchStatus)
status=$(child "$mini" $kStatusLine)
e2e_check "search row shows Alt+G" text_is "$search_key" "Alt+G"
e2e_check "search row reads the held-elsewhere status" text_is "$search_status" "등록 실패 · 다른 프로그램이 사용 중"
e2e_check "mute row in use" text_is "$(child "$mini" 105)" "사용 중"
e2e_check "mute key text" text_is "$(child "$mini" 101)" "Pause"
e2e_probe settle "$mini" >/dev/null
e2e_screenshot idle-96dpi
e2e_check "the failed row is dark red" cell_red idle-96dpi "$search_status"
e2e_check "the row in use is not red" not_red idle-96dpi "$(child "$mini" 105)"

# Esc cancels.
e2e_check "변경 starts a capture" begin_capture
e2e_probe settle "$mini" >/dev/null
e2e_screenshot capturing-96dpi
press Escape
e2e_check "Esc cancels" e2e_wait_for 10 text_is "$status" "변경을 취소했습니다."
e2e_log "after Esc: status '$(text_of "$status")', key '$(text_of "$search_key")'"
e2e_check "the row shows its key again" text_is "$search_key" "Alt+G"

# During a capture Ctrl+Alt+D starts nothing and is refused as the palette's key.
e2e_check "변경 again" begin_capture
press ctrl+alt+d
e2e_check "Ctrl+Alt+D during a capture is refused as the palette's" e2e_wait_for 10 text_is "$status" \
    "등록하지 않음: Ctrl+Alt+D 조합은 이 프로그램의 '기호판' 기능에서 사용 중입니다. 설정은 바꾸지 않았습니다."
e2e_check "and opens no palette" palette_closed
e2e_log "modifiers the system reports down after the swallowed combination: $(e2e_probe modifiers-down)"
e2e_probe settle "$mini" >/dev/null
e2e_screenshot refused-96dpi
# Wine may still report the swallowed Ctrl and Alt as down; the next capture must not count them.
e2e_check "변경 after the swallowed combination" begin_capture
press Escape
e2e_check "Esc alone still cancels" e2e_wait_for 10 text_is "$status" "변경을 취소했습니다."

# Ctrl+Alt+K is registered, saved and held by Paromin.
e2e_check "변경 for Ctrl+Alt+K" begin_capture
press ctrl+alt+k
e2e_check "Ctrl+Alt+K is registered" e2e_wait_for 10 text_is "$status" \
    "현재 선택된 문구를 구글로 검색 단축키를 Ctrl+Alt+K(으)로 등록했습니다."
e2e_check "settings.ini holds MiniSearchMods=3" grep -q '^MiniSearchMods=3' "$E2E_DATA/settings.ini"
e2e_check "settings.ini holds MiniSearchVk=75" grep -q '^MiniSearchVk=75' "$E2E_DATA/settings.ini"
e2e_check "the row reads Ctrl+Alt+K, in use" text_is "$search_key" "Ctrl+Alt+K"
e2e_check "status 사용 중" text_is "$search_status" "사용 중"
e2e_check "Ctrl+Alt+K is held by Paromin now" taken 3 0x4B

# An immutable data folder: the change is refused and the old key stays registered.
if chattr +i "$E2E_DATA" 2>/dev/null; then
    trap 'chattr -i "$E2E_DATA" 2>/dev/null' EXIT
    e2e_check "변경 with the folder immutable" begin_capture
    press ctrl+alt+j
    e2e_check "the save failure refuses the change" e2e_wait_for 10 save_refused
    e2e_log "status: $(text_of "$status")"
    e2e_check "Ctrl+Alt+K still registered" taken 3 0x4B
    e2e_check "Ctrl+Alt+J not registered" free 3 0x4A
    e2e_probe settle "$mini" >/dev/null
    e2e_screenshot save-refused-96dpi
    chattr -i "$E2E_DATA"
else
    e2e_fail "chattr +i is not available here"
fi

# 기본값 puts Alt+G back, which the other program still holds: refused, Ctrl+Alt+K stays.
e2e_probe post "$mini" $WM_COMMAND 123 0 >/dev/null
e2e_check "기본값 against a held key is refused with the 1409 text" e2e_wait_for 10 text_is "$status" \
    "등록하지 않음: Alt+G 조합은 다른 프로그램이 이미 등록해 쓰고 있습니다(오류 1409). 기존 Ctrl+Alt+K을(를) 그대로 사용합니다."

# Switching to another window during a capture cancels it.
e2e_check "변경 before switching away" begin_capture
e2e_probe activate "$(e2e_window Notepad 0)" >/dev/null
e2e_check "switching to notepad cancels the capture" e2e_wait_for 10 text_is "$status" "변경을 취소했습니다."
e2e_check "the row shows its key again after the switch" text_is "$search_key" "Ctrl+Alt+K"

# A second start with /palette opens the palette in the running instance; the mini window comes back with /mini.
e2e_start /palette
e2e_check "a second paromin.exe /palette opens the palette" e2e_wait_for 20 palette_open
e2e_probe post "$(window_titled "$kPalette")" 0x0010 0 0 >/dev/null
e2e_check "the palette closes" e2e_wait_for 10 palette_closed
e2e_start /mini
e2e_check "the second /mini has ended" e2e_wait_for 20 e2e_gone "$E2E_PID"
e2e_check "and the same mini tools window is still the one" test "$(window_titled "$kMini")" = "$mini"

# "닫기" closes the window when no capture runs.
e2e_probe post "$mini" $WM_COMMAND 2 0 >/dev/null
e2e_check "닫기 closes the mini tools window" e2e_wait_for 10 mini_closed

# Benchmark (figures only): Ctrl+Alt+D to the painted palette, beside the open command 0 to the painted palette.
bench=$(e2e_probe bench-hotkey 15)
e2e_log "benchmark: $bench"
echo "$bench" >"$E2E_OUT/$E2E_NAME-bench.txt"

e2e_finish
