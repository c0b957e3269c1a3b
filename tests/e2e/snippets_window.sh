#!/usr/bin/env bash
# The snippet manager of the real paromin.exe under Wine: opening by /snippets, a new snippet that expands in
# notepad at once and shows in the data tool's export, deleting it, a refused conflict, the unsaved-changes prompt
# on a row change and on exit, drag reordering, a damaged snippets.dat, an immutable data folder and the end of the
# session. Screenshots go to the e2e output.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"
source "$(dirname "$0")/lib/snippets.sh"
source "$(dirname "$0")/lib/tray.sh"

readonly WM_COMMAND=0x0111 WM_QUERYENDSESSION=0x0011 ENDSESSION_CRITICAL=0x40000000

text_of() { e2e_probe text "$1"; }
text_is() { [ "$(text_of "$1")" = "$2" ]; }  # HWND EXPECTED
text_starts() { [[ "$(text_of "$1")" == "$2"* ]]; }  # HWND PREFIX
status_is() { text_is "$status" "$1"; }
status_starts() { text_starts "$status" "$1"; }
command() { e2e_probe post "$window" $WM_COMMAND "$1" 0 >/dev/null; }  # CONTROL_ID
# A visible window titled 파로민 (a message box or the task dialog): its handle and texts, as dialog-text prints them.
box_text() { e2e_probe dialog-text 파로민 "${1:-10000}"; }
box_handle() { awk -F'\t' '/^window/{print $2}' <<<"$1"; }
export_json() {
    e2e_wine "$PRM_DATA_TOOL" export "$(winepath -w "$E2E_DATA")" --json 2>/dev/null </dev/null | tr -d '\r'
}
# The abbreviations of the export, in order, one per line.
exported_abbreviations() { export_json | sed -n 's/.*"abbreviation": "\(.*\)".*/\1/p'; }
exported_has() { exported_abbreviations | grep -qx "$1"; }  # ABBREVIATION
row_height=22
open_manager() {
    e2e_start /snippets
    e2e_check "the manager opens on /snippets" e2e_wait_for 40 manager_open
    window=$(manager_window)
    status=$(child "$window" $kStatus)
    list=$(child "$window" $kList)
    abbrev=$(child "$window" $kAbbrev)
    body=$(child "$window" $kBody)
    description=$(child "$window" $kDescription)
}

row_selected() { [ "$(e2e_probe send "$list" 0x0187 "$1" 0)" -gt 0 ]; }  # LB_GETSEL ROW
# Waits for a box titled 파로민 whose texts contain TEXT; its handle in BOX.
expect_box() {  # DESCRIPTION TEXT
    local found
    found=$(box_text 15000)
    BOX=$(box_handle "$found")
    if grep -qF -- "$2" <<<"$found"; then
        e2e_log "ok: $1"
    else
        e2e_fail "$1 (box: $(tr '\n' '|' <<<"$found"))"
    fi
}
close_box() { [ -n "$BOX" ] && e2e_probe post "$BOX" $WM_COMMAND "${1:-1}" 0 >/dev/null && e2e_wait_for 10 window_gone "$BOX"; }
window_gone() { ! e2e_probe settle "$1" >/dev/null; }
box_gone() { ! box_text 0 >/dev/null; }
not() { ! "$@"; }
# A click on the right end of the manager's caption (notepad covers its left part) brings it to the front.
activate_manager() {
    local l t r b
    read -r l t r b < <(e2e_probe rect "$window")
    xdotool mousemove $((r - 120)) $((t + 10)) click 1
    sleep 0.3
}
type_into() {  # HWND TEXT
    expander_click_into "$1"
    expander_type "$2"
}
trap 'chattr -i "$E2E_DATA" 2>/dev/null' EXIT

expander_import_snippets <<'JSON'
{"snippets":[
 {"abbreviation":"abc","body":"alpha","description":"첫째"},
 {"abbreviation":"zq1","body":"one","description":"둘째"},
 {"abbreviation":"zq2","body":"two"},
 {"abbreviation":"zq3","body":"three"},
 {"abbreviation":"zq4","body":"four"}]}
JSON
e2e_check "snippets imported" test -s "$E2E_DATA/snippets.dat"
open_manager
e2e_check "the main thread waits for the hook" e2e_probe wait-threads Paromin.Main 3 30000
e2e_check "the ready status" status_is "약어를 입력하면 마지막 글자에서 바로 본문으로 바뀝니다. [저장]·삭제는 바로 파일에 반영됩니다."
e2e_check "the count label" text_is "$(child "$window" $kCount)" "약어 5개"
e2e_probe settle "$window" >/dev/null
e2e_screenshot opened-96dpi

# A new snippet typed into the fields (Hangul as Unicode packets, as an input method sends it), saved, and
# expanding in notepad without a restart.
type_into "$abbrev" "qhi"
e2e_check "the abbreviation arrives" e2e_wait_for 10 text_is "$abbrev" "qhi"
expander_click_into "$description"
e2e_xprobe unicode "인사" >/dev/null
type_into "$body" "Hello "
e2e_xprobe unicode "안녕" >/dev/null
e2e_check "the body arrives" e2e_wait_for 10 text_is "$body" "Hello 안녕"
e2e_check "the description arrives" e2e_wait_for 10 text_is "$description" "인사"
xdotool key alt+s
e2e_check "Alt+S saves the new entry" e2e_wait_for 10 status_is "새 항목을 저장됨: 6개, 바로 적용했습니다."
e2e_check "the editor is empty again" text_is "$abbrev" ""
e2e_check "the export shows it" exported_has qhi

expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"
expander_type "qhi "
e2e_check "the new snippet expands in notepad" e2e_wait_for 10 expander_text_is "$edit" 'Hello 안녕 '

# Deleting it (Delete in the list) stops the expansion at once.
activate_manager
click_row 5
e2e_check "its row loads" e2e_wait_for 10 text_is "$abbrev" "qhi"
xdotool key Delete
e2e_check "Delete removes it" e2e_wait_for 10 status_is "'qhi' 삭제하고 저장됨: 5개, 바로 적용했습니다."
e2e_check "the export lacks it" not exported_has qhi
# Notepad's caption first: the middle of its text lies under the manager now.
read -r l t _ _ < <(e2e_probe rect "$(e2e_window Notepad 0)")
xdotool mousemove $((l + 150)) $((t + 10)) click 1
sleep 0.3
expander_click_into "$edit"
expander_type "qhi "
e2e_check "no expansion after the delete" e2e_wait_for 10 expander_text_is "$edit" 'Hello 안녕 qhi '
for pid in "${E2E_HELPER_PIDS[@]}"; do e2e_end_helper "$pid"; done
E2E_HELPER_PIDS=()

# "ab" beside "abc": refused with the conflict box; the input stays.
e2e_probe set-text "$abbrev" "ab" >/dev/null
e2e_probe set-text "$body" "bee" >/dev/null
command $kSave
expect_box "the conflict box" "즉시 대치가 불가능한 약어가 있어 저장하지 않았습니다."
e2e_check "the conflict status" e2e_wait_for 10 status_is "저장 안 됨: 약어 충돌을 해결하세요. 입력 내용은 그대로 두었습니다."
e2e_probe settle "$window" >/dev/null
e2e_screenshot conflict-96dpi
close_box
e2e_check "the input stays" text_is "$abbrev" "ab"
e2e_check "nothing saved" test "$(exported_abbreviations | wc -l)" = 5
e2e_probe set-text "$abbrev" "" >/dev/null
e2e_probe set-text "$body" "" >/dev/null

# Another row with unsaved edits: the task dialog; Esc keeps the row and the edits.
click_row 0
e2e_check "row 0 loads" e2e_wait_for 10 text_is "$abbrev" "abc"
e2e_probe set-text "$body" "alpha changed" >/dev/null
click_row 1
expect_box "the unsaved-changes prompt on a row change" "'abc' 항목에 저장하지 않은 변경이 있습니다."
e2e_screenshot prompt-96dpi
xdotool key Escape
e2e_check "Esc closes the prompt" e2e_wait_for 10 box_gone
e2e_check "the row stays selected" row_selected 0
e2e_check "the other row is not selected" not row_selected 1
e2e_check "the edits stay" text_is "$body" "alpha changed"

# Exit from the tray with the edits unsaved asks the same; 취소 keeps the program running.
if tray_open_menu; then
    read -r left _ _ bottom <<<"$(tray_probe menu-rect)"
    xdotool mousemove $((left + 40)) $((bottom - 10)) click 1
    expect_box "exit asks about the unsaved edits" "'abc' 항목에 저장하지 않은 변경이 있습니다."
    [ -n "$BOX" ] && e2e_probe post "$BOX" $WM_COMMAND 2 0 >/dev/null  # IDCANCEL: "취소"
    e2e_check "취소 closes the prompt" e2e_wait_for 10 box_gone
    e2e_check "the program still runs" e2e_has_window Paromin.Main 2000
    e2e_check "the manager is still open" manager_open
else
    e2e_fail "the tray menu did not open"
fi

# The end of the session: refused while the editor is dirty, allowed when the end is critical.
e2e_check "WM_QUERYENDSESSION answers 0 while dirty" test "$(e2e_probe send "$window" $WM_QUERYENDSESSION 0 0)" = 0
e2e_check "the status says why" status_is "Windows 종료 전에 저장하지 않은 편집이 있습니다. 저장하거나 버린 뒤 다시 종료하세요."
e2e_check "a critical end is allowed" \
    test "$(e2e_probe send "$window" $WM_QUERYENDSESSION 0 $ENDSESSION_CRITICAL)" = 1
e2e_probe set-text "$body" "alpha" >/dev/null
e2e_check "WM_QUERYENDSESSION answers 1 when clean" test "$(e2e_probe send "$window" $WM_QUERYENDSESSION 0 0)" = 1

# Two non-adjacent rows (abc, zq2) dragged onto the boundary between zq3 and zq4: saved at once.
click_row 0
e2e_check "row 0 selected" e2e_wait_for 10 row_selected 0
click_row 2 ctrl
e2e_check "ctrl+click adds row 2" e2e_wait_for 10 row_selected 2
read -r x y < <(row_point 2)
read -r _ y2 < <(row_point 4)
xdotool mousemove "$x" "$y" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove "$x" $((y + (y2 - row_height / 3 - y) * step / 6))
    sleep 0.05
done
e2e_check "the drag status" e2e_wait_for 10 status_is "선택한 2개를 옮기는 중 - 놓을 곳에서 단추를 떼세요 (Esc: 취소)"
e2e_screenshot drag-96dpi
xdotool mouseup 1
e2e_check "the drop saves" e2e_wait_for 10 status_is "순서를 바꿔 저장했습니다 (2개 이동). 대치 규칙에도 바로 반영했습니다."
e2e_check "the export shows the new order" \
    test "$(exported_abbreviations | tr '\n' ' ')" = "zq1 zq3 abc zq2 zq4 "

# Esc during a drag restores the order and the selection.
click_row 0
e2e_wait_for 10 row_selected 0
read -r x y < <(row_point 0)
xdotool mousemove "$x" "$y" mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove "$x" $((y + row_height * step))
    sleep 0.05
done
e2e_wait_for 10 status_starts "'zq1'을(를) 옮기는 중"
xdotool key Escape
xdotool mouseup 1
e2e_check "Esc cancels the drag" e2e_wait_for 10 status_is "순서 변경을 취소했습니다 (Esc). 원래 순서를 유지합니다."
e2e_check "the order is unchanged" test "$(exported_abbreviations | tr '\n' ' ')" = "zq1 zq3 abc zq2 zq4 "
e2e_check "the selection is back" row_selected 0

# An immutable data folder: the save fails with the box and changes nothing.
before=$(md5sum <"$E2E_DATA/snippets.dat")
command $kNew
e2e_probe set-text "$abbrev" "qimm" >/dev/null
e2e_probe set-text "$body" "immutable" >/dev/null
if chattr +i "$E2E_DATA" 2>/dev/null; then
    command $kSave
    expect_box "the save failure box" "텍스트 대치를 저장하지 못했습니다."
    e2e_check "the failure status" status_is "저장 실패 - 기존 저장본과 입력 내용은 그대로 있습니다."
    close_box
    chattr -i "$E2E_DATA"
    e2e_check "the file is unchanged" test "$(md5sum <"$E2E_DATA/snippets.dat")" = "$before"
    e2e_check "the input stays" text_is "$abbrev" "qimm"
    e2e_check "the list is unchanged" text_is "$(child "$window" $kCount)" "약어 5개"
else
    e2e_log "chattr +i is not available here; the immutable folder is not tested"
fi
e2e_probe set-text "$abbrev" "" >/dev/null
e2e_probe set-text "$body" "" >/dev/null
e2e_stop

# A damaged snippets.dat: the load-failed status and the archive button; afterwards saves work again.
printf 'PRM2 damaged' >"$E2E_DATA/snippets.dat"
open_manager
e2e_check "the load-failed status" e2e_wait_for 10 status_is "저장 파일(snippets.dat)을 열 수 없습니다. 원본은 덮어쓰지 않았습니다."
e2e_check "the archive button shows" e2e_probe send "$(child "$window" $kArchive)" 0x0000 0 0  # WM_NULL: it exists
e2e_probe settle "$window" >/dev/null
e2e_screenshot damaged-96dpi
e2e_probe set-text "$abbrev" "qnew" >/dev/null
e2e_probe set-text "$body" "new start" >/dev/null
command $kSave
expect_box "a save is refused while the file is damaged" "기존 저장 파일을 열 수 없어 덮어쓰지 않습니다."
close_box
command $kArchive
expect_box "the archive is reported" "원본을 다음 이름으로 보관했습니다:"
close_box
e2e_check "a .broken- file exists" bash -c "ls '$E2E_DATA' | grep -q '^snippets.dat.broken-'"
e2e_check "the archived status" status_is "손상 파일을 보관했습니다. 이제 저장할 수 있습니다."
command $kSave
e2e_check "saving works again" e2e_wait_for 10 status_is "새 항목을 저장됨: 1개, 바로 적용했습니다."
e2e_check "the export has it" exported_has qnew

# Deleting the last entry saves an empty list and says that detection rests.
click_row 0
e2e_check "the last entry loads" e2e_wait_for 10 text_is "$abbrev" "qnew"
xdotool key Delete
e2e_check "the empty list is saved" e2e_wait_for 10 status_is \
    "'qnew' 삭제하고 저장됨: 0개, 바로 적용했습니다. (등록된 약어가 없어 입력 감지를 쉽니다)"
e2e_check "the export is empty" test -z "$(exported_abbreviations)"

# A new abbreviation beginning with @ checks the mapping box by itself; once the user unchecks it, typing on
# leaves it alone.
mapping=$(child "$window" $kMapping)
checked() { [ "$(e2e_probe send "$mapping" 0x00F0 0 0)" = 1 ]; }  # BM_GETCHECK
e2e_probe set-text "$abbrev" "@ad" >/dev/null
e2e_check "@ checks the mapping box" e2e_wait_for 5 checked
e2e_probe send "$mapping" 0x00F5 0 0 >/dev/null  # BM_CLICK
e2e_check "the user unchecks it" e2e_wait_for 5 not checked
e2e_probe set-text "$abbrev" "@adx" >/dev/null
e2e_check "further typing leaves it unchecked" not checked
e2e_probe set-text "$abbrev" "" >/dev/null
e2e_stop

# "대소문자 무시" turned on with Abc and abc present: saved, both held, and the box lists the conflict.
rm -f "$E2E_DATA/snippets.dat"
printf 'SnippetIgnoreCase=0\r\n' >"$E2E_DATA/settings.ini"
expander_import_snippets <<'JSON'
{"snippets":[{"abbreviation":"Abc","body":"upper"},{"abbreviation":"abc","body":"lower"}]}
JSON
open_manager
e2e_probe send "$(child "$window" 302)" 0x00F5 0 0 >/dev/null &  # BM_CLICK on "대소문자 무시"; the box holds it
clicker=$!
expect_box "the case conflict box" "대소문자 무시 설정에서 충돌하는 약어가 있습니다."
e2e_check "the box lists the pair" grep -q "Abc" <<<"$(box_text 0)"
close_box
wait "$clicker"
e2e_check "the held status" status_is \
    "충돌 때문에 자동 대치를 보류한 약어 2개(빨간 글씨): 원본은 그대로 두었습니다. 약어를 고치거나 지우면 다시 동작합니다."
e2e_check "the option is saved" grep -q '^SnippetIgnoreCase=1' "$E2E_DATA/settings.ini"

e2e_finish
