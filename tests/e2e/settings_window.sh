#!/usr/bin/env bash
# The settings window under Wine: options reach settings.ini and come back after reopening, the click choice
# reaches an open palette, an immutable data folder takes a change back with the warning box, start with Windows
# writes and reads the Run value (and clears the Task Manager's "off"), a copy elsewhere reads as off, and the
# help window is one window showing the start option's wording. Then the benchmark of the settings window's opening.
source "$(dirname "$0")/lib/e2e.sh"

readonly kSettings="설정 - 파로민"
readonly kHelp="도움말 - 파로민"
readonly kPalette="기호판 - 파로민"
readonly BM_CLICK=0x00F5
readonly kRunKey='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
readonly kApprovedKey='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'

window_of() { e2e_probe dialog-text "$1" "${2:-0}" | awk -F'\t' '/^window/{print $2}'; }
is_open() { [ -n "$(window_of "$1")" ]; }
is_closed() { [ -z "$(window_of "$1")" ]; }
child() { e2e_probe child "$1" "$2"; }
text_is() { [ "$(e2e_probe text "$1")" = "$2" ]; }
checked() { e2e_probe state "$(child "$(window_of "$kSettings")" "$1")" | grep -q ' checked'; }
unchecked() { e2e_probe state "$(child "$(window_of "$kSettings")" "$1")" | grep -q unchecked; }
click() { e2e_probe post "$(child "$(window_of "$kSettings")" "$1")" $BM_CLICK 0 0 >/dev/null; }
ini_has() { tr -d '\000\r' <"$E2E_DATA/settings.ini" | grep -qx "$1"; }
open_settings() { e2e_start /settings && e2e_wait_for 30 is_open "$kSettings"; }
close_settings() {
    e2e_probe post "$(window_of "$kSettings")" 0x0010 0 0 >/dev/null
    e2e_wait_for 10 is_closed "$kSettings"
}
run_value() { e2e_wine reg query "$kRunKey" /v Paromin 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
approval_gone() { ! e2e_wine reg query "$kApprovedKey" /v Paromin >/dev/null 2>&1; }
box_text() { e2e_probe dialog-text "파로민" "${1:-0}"; }
box_says() { box_text | grep -qF "$1"; }

e2e_wine reg delete "$kRunKey" /v Paromin /f >/dev/null 2>&1
e2e_wine reg delete "$kApprovedKey" /v Paromin /f >/dev/null 2>&1

e2e_start /palette
e2e_check "palette opens" e2e_wait_for 30 is_open "$kPalette"
e2e_check "/settings opens 설정 - 파로민" open_settings

# Each option reaches settings.ini.
for id in 511 518 553; do
    before=$(e2e_probe state "$(child "$(window_of "$kSettings")" $id)")
    click $id
    e2e_check "option $id changes its box" e2e_wait_for 10 \
        bash -c "[ \"\$(wine '$PRM_PROBE' state \$(wine '$PRM_PROBE' child $(window_of "$kSettings") $id 2>/dev/null | tr -d '\r') 2>/dev/null | tr -d '\r')\" != '$before' ]"
done
e2e_check "복사되면 바로 창 닫기 saved" e2e_wait_for 10 ini_has "PaletteAutoClose=1"
e2e_check "색상코드 복사만 saved" ini_has "ColorCopyOnly=1"
e2e_check "트레이에서 시작 saved off" ini_has "TrayStart=0"
click 510
e2e_check "reversed click saved" e2e_wait_for 10 ini_has "ReverseClick=1"
e2e_check "the open palette shows the reversed click hint" e2e_wait_for 10 \
    text_is "$(child "$(window_of "$kPalette")" 233)" "좌클릭: 조합에 넣기 · 휠 클릭: 복사 · 우클릭: 편집"

# Help shows the start option's wording and stays one window.
e2e_start /help
e2e_check "/help opens" e2e_wait_for 30 is_open "$kHelp"
help=$(window_of "$kHelp")
e2e_check "the description follows 트레이에서 시작" bash -c \
    "wine '$PRM_PROBE' text \$(wine '$PRM_PROBE' child $help 794 2>/dev/null | tr -d '\r') 2>/dev/null | grep -q '꺼짐 - 직접 실행하면 기호판을 엽니다(로그인 자동 실행은 항상 창 없음).'"
e2e_start /help
e2e_check "a second /help brings the same window" e2e_wait_for 10 test "$(window_of "$kHelp")" = "$help"

e2e_check "settings closes" close_settings
e2e_check "settings reopens" open_settings
e2e_check "복사되면 바로 창 닫기 shown again" checked 511
e2e_check "색상코드 복사만 shown again" checked 518
e2e_check "트레이에서 시작 shown off again" unchecked 553
e2e_check "reversed click shown again" checked 510

# Start with Windows.
e2e_check "start with Windows reads off at first" unchecked 529
click 529
e2e_check "the box reads on" e2e_wait_for 10 checked 529
exe_win=$(e2e_wine winepath -w "$E2E_EXE" 2>/dev/null | tr -d '\r')
e2e_check "the Run value is the quoted path and /tray" test "$(run_value)" = "\"$exe_win\" /tray"
e2e_wine reg add "$kApprovedKey" /v Paromin /t REG_BINARY /d 030000000000000000000000 /f >/dev/null 2>&1
e2e_check "settings closes" close_settings
e2e_check "settings reopens" open_settings
e2e_check "switched off by the Task Manager reads off" unchecked 529
click 529
e2e_check "turning it on reads on" e2e_wait_for 10 checked 529
e2e_check "and clears the Task Manager's off" approval_gone

# An immutable data folder: the change is taken back and the user told.
if chattr +i "$E2E_DATA" 2>/dev/null; then
    trap 'chattr -i "$E2E_DATA" 2>/dev/null' EXIT
    click 511
    e2e_check "the warning box names the change" e2e_wait_for 10 box_says "'복사되면 바로 창 닫기'를 바꾸려 했습니다."
    box=$(box_text | awk -F'\t' '/^window/{print $2}')
    [ -n "$box" ] && e2e_probe post "$box" 0x0111 1 0 >/dev/null
    e2e_check "the box goes" e2e_wait_for 10 bash -c "! wine '$PRM_PROBE' dialog-text 파로민 0 2>/dev/null | grep -q '바꾸려 했습니다'"
    e2e_check "the check box stays as it was" checked 511
    e2e_check "settings.ini keeps the old value" ini_has "PaletteAutoClose=1"
    chattr -i "$E2E_DATA"
else
    e2e_log "chattr +i not permitted here: the immutable-folder check is skipped"
fi
e2e_stop

# A copy in another folder reads as off.
mkdir -p "$E2E_WORK/copy"
cp "$E2E_EXE" "$E2E_WORK/copy/paromin.exe"
(cd "$E2E_WORK/copy" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$E2E_WORK/copy/paromin.exe" /settings \
    >"$E2E_WORK/copy.out" 2>&1 </dev/null) &
E2E_PIDS+=($!)
e2e_check "the copy's settings window opens" e2e_wait_for 30 is_open "$kSettings"
e2e_check "the copy reads start with Windows as off" unchecked 529
e2e_stop
e2e_wine reg delete "$kRunKey" /v Paromin /f >/dev/null 2>&1

# Benchmark (figures only): the settings command to the painted window, beside a window with as many plain
# controls opened the same way by a stand-in program in the same run.
e2e_start /tray
if e2e_has_window Paromin.Main 30000; then
    e2e_wine "$PRM_PROBE" plain-opener 180000 >"$E2E_WORK/plain.out" 2>/dev/null &
    plain=$!
    if e2e_wait_for 20 grep -q ready "$E2E_WORK/plain.out"; then
        bench=$(e2e_probe bench-settings 15)
        e2e_log "benchmark: $bench"
        echo "$bench" >"$E2E_OUT/$E2E_NAME-bench.txt"
    fi
    plain_window=$(e2e_window PrmProbe.PlainOpener 0) && e2e_probe post "$plain_window" 0x0113 1 0 >/dev/null
    wait $plain 2>/dev/null
fi
e2e_finish
