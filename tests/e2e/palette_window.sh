#!/usr/bin/env bash
# The symbol palette of the real paromin.exe under Wine: opening by command 0, copy by click (read back from the
# clipboard), the composition box, Esc, the remembered category and place, the list form, the item dialog, a
# damaged palette.dat and the unlock-first path of the password mode. Screenshots go to the e2e output.
source "$(dirname "$0")/lib/e2e.sh"

readonly kTitle="기호판 - 파로민"
readonly WM_COMMAND=0x0111 WM_KEYDOWN=0x0100

palette_window() { e2e_probe dialog-text "$kTitle" "${1:-0}" | awk -F'\t' '/^window/{print $2}'; }
palette_open() { [ -n "$(palette_window)" ]; }
palette_closed() { ! palette_open; }
child() { e2e_probe child "$1" "$2"; }
text_of() { e2e_probe text "$1"; }
clipboard_units() { e2e_probe clipboard-get | sed -n 2p; }
# The client point at the centre of grid cell INDEX (row height equals the cell width at these sizes).
cell_point() {  # VIEW INDEX
    local left top right bottom cell
    read -r left top right bottom < <(e2e_probe rect "$1")
    cell=$(((right - left) / 8))
    echo "$(((${2} % 8) * cell + cell / 2)) $(((${2} / 8) * cell + cell / 2))"
}
window_gone() { ! e2e_probe settle "$1" >/dev/null; }
clipboard_is() { [ "$(clipboard_units)" = "$1" ]; }
text_is() { [ "$(text_of "$1")" = "$2" ]; }  # HWND EXPECTED
# Waits for the clipboard to hold EXPECTED; on failure the status line says whether the click arrived.
check_copied() {  # DESCRIPTION EXPECTED
    if e2e_wait_for 10 clipboard_is "$2"; then
        e2e_log "ok: $1"
    else
        e2e_fail "$1 (clipboard '$(clipboard_units)', status '$(text_of "$status")')"
    fi
}
click_cell() {  # VIEW INDEX [BUTTON]
    local x y
    read -r x y < <(cell_point "$1" "$2")
    e2e_probe click "$1" "$x" "$y" "${3:-left}" >/dev/null
}

# Opening by command 0 on a fresh data folder: the first category with the default symbols.
started=$(date +%s%N)
e2e_start /palette
e2e_check "palette opens on /palette" e2e_wait_for 30 palette_open
window=$(palette_window)
e2e_log "palette window $window after $((($(date +%s%N) - started) / 1000000)) ms (cold start included)"
view=$(child "$window" 240)
status=$(child "$window" 233)
box=$(child "$window" 230)
# Logged, not checked: in a desktop whose task bar shows only from this window on, Wine never tells the running
# process that the work area shrank (Windows' shell announces it with WM_SETTINGCHANGE).
e2e_log "palette at $(e2e_probe rect "$window"), work area $(e2e_probe work-area "$window")"
e2e_check "first category shown" test "$(text_of "$(child "$window" 234)")" = "기호"
e2e_check "click hint in the status line" test "$(text_of "$status")" = "좌클릭: 복사 · 휠 클릭: 조합에 넣기 · 우클릭: 편집"
e2e_probe settle "$window" >/dev/null
e2e_screenshot grid-96dpi

# A left click copies exactly that symbol; the status line says so.
e2e_probe clipboard-set "before" >/dev/null
click_cell "$view" 0
check_copied "left click copies ★ (U+2605) exactly" 'U+2605'
e2e_check "status reads 항목 복사됨" e2e_wait_for 5 text_is "$status" '항목 복사됨'
# The two-character item "└─" at position 43 (index 42) is copied whole.
click_cell "$view" 42
check_copied "left click copies └─ whole" 'U+2514 U+2500'

# A middle click appends to the composition box and leaves the clipboard alone.
click_cell "$view" 1 middle
click_cell "$view" 2 middle
e2e_check "middle clicks fill the composition box" e2e_wait_for 10 text_is "$box" '☆●'
e2e_log "composition box: '$(text_of "$box")'"
e2e_check "status reads 조합에 넣음" test "$(text_of "$status")" = "조합에 넣음"
e2e_check "clipboard unchanged by middle clicks" test "$(clipboard_units)" = "U+2514 U+2500"
# "복사" copies the whole composition.
e2e_probe post "$window" $WM_COMMAND 231 0 >/dev/null
e2e_check "복사 copies the composition" e2e_wait_for 10 clipboard_is 'U+2606 U+25CF'

# The list form: category 5 ("개인") is a list of blank lines; the hover on a blank cell says how to add.
e2e_probe post "$window" $WM_COMMAND 215 0 >/dev/null
e2e_check "tab 5 selects 개인" e2e_wait_for 5 text_is $(child "$window" 234) '개인'
e2e_probe settle "$window" >/dev/null
e2e_screenshot list-96dpi
# An unnamed category cannot be selected.
e2e_probe post "$window" $WM_COMMAND 216 0 >/dev/null
e2e_check "unnamed tab only shows the hint" e2e_wait_for 5 text_is "$status" '이름 없는 빈 분류입니다. 우클릭해서 이름을 지으면 항목을 등록할 수 있습니다.'

# The item dialog: a right click on a blank line adds; type a phrase with edge spaces and confirm.
e2e_probe click "$view" 20 15 right >/dev/null
dialog=$(e2e_probe dialog-text "항목 추가" 10000 | awk -F'\t' '/^window/{print $2}')
e2e_check "right click on a blank line opens 항목 추가" test -n "$dialog"
if [ -n "$dialog" ]; then
    e2e_probe set-text "$(child "$dialog" 10)" " 안녕하세요 " >/dev/null
    e2e_probe settle "$dialog" >/dev/null
    e2e_check "preview counts units and labels code points" \
        text_is $(child "$dialog" 11) '7자: U+0020 U+C548 U+B155 U+D558 U+C138 U+C694 U+0020'
    e2e_screenshot item-dialog-96dpi
    e2e_probe post "$dialog" $WM_COMMAND 1 0 >/dev/null
    e2e_check "adding saves" e2e_wait_for 10 text_is "$status" '추가하고 저장함'
    e2e_check "palette.dat written by the first edit" test -s "$E2E_DATA/palette.dat"
    click_cell "$view" 0
    check_copied "the new line copies with its spaces" 'U+0020 U+C548 U+B155 U+D558 U+C138 U+C694 U+0020'
fi

# Esc closes; the place, the size and the category are stored and restored by the next open command.
e2e_probe move "$window" 300 100 360 560 >/dev/null
read -r l1 t1 r1 b1 < <(e2e_probe rect "$window")
e2e_check "moved to 300 100 660 660" test "$l1 $t1 $r1 $b1" = "300 100 660 660"
e2e_probe post "$box" $WM_KEYDOWN 0x1B 0 >/dev/null
e2e_check "Esc closes the palette" e2e_wait_for 10 palette_closed
# The window hides before its WM_DESTROY writes settings.ini, so the file is waited for.
e2e_check "LastCategory stored" e2e_wait_for 10 grep -q '^LastCategory=5' "$E2E_DATA/settings.ini"
# A second start hands its open command to the running instance and ends.
e2e_start /palette
second=$E2E_PID
e2e_check "a second instance reopens the palette" e2e_wait_for 20 palette_open
e2e_check "the second instance ends" e2e_wait_for 20 bash -c "! kill -0 $second 2>/dev/null"
window=$(palette_window)
read -r l2 t2 r2 b2 < <(e2e_probe rect "$window")
e2e_check "same place and size ($l1 $t1 $r1 $b1 → $l2 $t2 $r2 $b2)" test "$l1 $t1 $r1 $b1" = "$l2 $t2 $r2 $b2"
e2e_check "same category" test "$(text_of "$(child "$window" 234)")" = "개인"
e2e_check "composition survives reopening" test "$(text_of "$(child "$window" 230)")" = "☆●"

# Benchmark (figures only): the open command to the painted palette, beside a minimal window and a window with the
# palette's controls built plainly, both opened the same way by a stand-in program in the same run.
e2e_probe post "$window" $WM_COMMAND 2 0 >/dev/null
e2e_wait_for 10 palette_closed
e2e_wine "$PRM_PROBE" minimal-opener 120000 >"$E2E_WORK/opener.out" 2>/dev/null &
opener=$!
if e2e_wait_for 20 grep -q ready "$E2E_WORK/opener.out"; then
    bench=$(e2e_probe bench-open 15)
    e2e_log "benchmark: $bench"
    echo "$bench" >"$E2E_OUT/$E2E_NAME-bench.txt"
fi
opener_window=$(e2e_window PrmProbe.Opener 0) && e2e_probe post "$opener_window" 0x0113 1 0 >/dev/null  # its end timer
wait $opener 2>/dev/null
e2e_stop

# A damaged palette.dat: the question, Yes archives it as ".broken-…" and the defaults open.
printf 'PRM2 not a palette' >"$E2E_DATA/palette.dat"
e2e_start /palette
question=$(e2e_probe dialog-text 파로민 20000)
e2e_check "damaged file question" grep -q "기호판 저장 파일(palette.dat)을 열 수 없습니다." <<<"$question"
handle=$(awk -F'\t' '/^window/{print $2}' <<<"$question")
e2e_probe settle "$handle" >/dev/null
e2e_screenshot damaged-question
e2e_probe post "$handle" $WM_COMMAND 6 0 >/dev/null  # IDYES
e2e_wait_for 10 window_gone "$handle"
report=$(e2e_probe dialog-text 파로민 20000)
e2e_check "archive reported with its path" grep -q "palette.dat.broken-" <<<"$report"
e2e_probe post "$(awk -F'\t' '/^window/{print $2}' <<<"$report")" $WM_COMMAND 1 0 >/dev/null
e2e_check "a .broken- file appears" bash -c "ls '$E2E_DATA' | grep -q '^palette.dat.broken-'"
e2e_check "the palette opens with the defaults" e2e_wait_for 20 palette_open
e2e_stop

# The password mode: the unlock dialog comes first; a wrong password keeps it open with the message, the right
# one opens the palette.
rm -f "$E2E_DATA"/palette.dat*
data_tool="$PRM_DATA_TOOL"
printf 'right-password\nright-password\n' | e2e_wine "$data_tool" set-password "$(winepath -w "$E2E_DATA")" \
    >"$E2E_WORK/set-password.out" 2>&1
e2e_check "data tool set a password" grep -q "password (1)" < <(e2e_wine "$data_tool" info "$(winepath -w "$E2E_DATA/snippets.dat")" 2>/dev/null)
e2e_start /palette
started=$SECONDS
unlock=$(e2e_probe dialog-text "잠금 해제 - 파로민" 30000 | awk -F'\t' '/^window/{print $2}')
if [ -z "$unlock" ]; then
    e2e_log "no unlock dialog after $((SECONDS - started)) s; main window: $(e2e_window Paromin.Main 0 || echo none);" \
        "launcher: $(kill -0 "$E2E_PID" 2>/dev/null && echo running || echo ended);" \
        "output: $(tr '\n' ' ' <"$E2E_WORK/paromin.out")"
fi
e2e_check "unlock dialog appears first" test -n "$unlock"
e2e_check "no palette before unlocking" palette_closed
if [ -n "$unlock" ]; then
    e2e_probe settle "$unlock" >/dev/null
    e2e_screenshot password-96dpi
    e2e_probe set-text "$(child "$unlock" 12)" "wrong-password" >/dev/null
    e2e_probe post "$unlock" $WM_COMMAND 1 0 >/dev/null
    e2e_check "wrong password keeps the dialog with the message" e2e_wait_for 30 text_is $(child "$unlock" 17) '비밀번호가 맞지 않습니다. 저장 파일은 바뀌지 않았습니다.'
    e2e_check "the field is emptied" test -z "$(text_of "$(child "$unlock" 12)")"
    e2e_probe settle "$unlock" >/dev/null
    e2e_screenshot password-wrong-96dpi
    e2e_probe set-text "$(child "$unlock" 12)" "right-password" >/dev/null
    e2e_probe post "$unlock" $WM_COMMAND 1 0 >/dev/null
    e2e_check "right password opens the palette" e2e_wait_for 60 palette_open
fi
e2e_stop

# A left click on the tray icon opens the palette. A click that lands while the task bar is still settling is lost,
# so the click is repeated until the palette shows.
rm -rf "$E2E_DATA"
tray_probe="$PRM_BUILD_DIR/tests/app/tray_probe.exe"
click_tray_icon() {
    local point
    point=$(e2e_wine "$tray_probe" icon-point 2>/dev/null | tr -d '\r') || return 1
    # shellcheck disable=SC2086  # "x y"
    xdotool mousemove $point click 1
    e2e_wait_for 3 palette_open
}
e2e_start /tray
e2e_check "tray start: the program runs without a palette" e2e_has_window Paromin.Main 20000
e2e_check "no palette after a tray start" palette_closed
e2e_check "a left click on the tray icon opens the palette" e2e_wait_for 30 click_tray_icon
e2e_stop

e2e_finish
