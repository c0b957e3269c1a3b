#!/usr/bin/env bash
# Backup and restore through the settings window and the real file dialogs: a backup, then other settings,
# snippets and palette, then the restore gives back the files and the settings (with a hotkey another program
# holds listed in the final box); a password backup restores only with the password of its day after a change and
# leaves the vault unlocked under it; a default backup over a locked password mode asks the current password,
# warns that the protection goes off and turns it off; a file that is no backup, one of 64 MiB, and a restore into
# a folder that became immutable change nothing.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/backup.sh"

readonly kSettings="설정 - 파로민"
readonly WM_COMMAND=0x0111 IDOK=1 IDYES=6
readonly P1="first-pass1" P2="second-pass2"

text_is() { [ "$(e2e_probe text "$1")" = "$2" ]; }
box_text() { e2e_probe dialog-text "파로민" "${1:-0}"; }
box_says() { box_text | grep -qF -- "$1"; }
box_answer() {  # BUTTON_ID
    local box
    box=$(box_text | awk -F'\t' '/^window/{print $2}')
    [ -n "$box" ] && e2e_probe post "$box" $WM_COMMAND "$1" 0 >/dev/null
    e2e_wait_for 15 bash -c "! wine '$PRM_PROBE' dialog-text 파로민 0 >/dev/null 2>&1"
}
checked() { e2e_probe state "$(child "$(settings)" "$1")" | grep -q ' checked'; }
click() { e2e_probe post "$(child "$(settings)" "$1")" 0x00F5 0 0 >/dev/null; }
ini_has() { tr -d '\r' <"$E2E_DATA/settings.ini" | grep -qx "$1"; }
open_settings() { e2e_start /settings && e2e_wait_for 30 is_open "$kSettings"; }
data_tool() { e2e_wine "$PRM_DATA_TOOL" "$@"; }
data_dir() { winepath -w "$E2E_DATA"; }
export_state() {  # [PASSWORD] → the JSON export of the data folder
    printf '%s\n' "${1:-}" | data_tool export "$(data_dir)" --json 2>/dev/null | tr -d '\r'
}
import_snippets() {  # JSON_TEXT [PASSWORD]
    printf '%s' "$1" >"$E2E_WORK/import.json"
    printf '%s\n' "${2:-}" | data_tool import-snippets "$(data_dir)" "$(winepath -w "$E2E_WORK/import.json")" \
        >>"$E2E_WORK/data-tool.out" 2>&1
}
status_is() { text_is "$(child "$(settings)" 520)" "$1"; }

# Types PASSWORD into the password dialog titled TITLE and confirms.
type_password() {  # TITLE PASSWORD
    e2e_wait_for 20 is_open "$1" || return 1
    local dialog
    dialog=$(window_of "$1")
    e2e_probe set-text "$(child "$dialog" 12)" "$2" >/dev/null
    e2e_probe post "$dialog" $WM_COMMAND $IDOK 0 >/dev/null
}
backup_to() {  # PATH
    e2e_probe post "$(settings)" $WM_COMMAND 550 0 >/dev/null
    choose_file "전체 백업 파일 저장" "$1"
}
restore_from() {  # PATH
    e2e_probe post "$(settings)" $WM_COMMAND 551 0 >/dev/null
    choose_file "복원할 백업 파일 선택" "$1"
}
no_staged_files() { ! ls "$E2E_DATA" | grep -qE '\.new$|\.tmp$|vault-switch'; }

mkdir -p "$E2E_DATA"
import_snippets '{"snippets": [{"abbreviation": "ㄱㅅ", "body": "감사합니다", "description": "인사", "koreanMapping": true}, {"abbreviation": "addr", "body": "서울특별시 중구"}]}'
e2e_wine "$PRM_BACKUP_PROBE" palette "$(data_dir)" "백업 때의 기호" >/dev/null 2>&1
# Ctrl+Alt+D (the palette's key in the backup) is held by another program from before the start to the restore.
e2e_wine "$PRM_PROBE" hold-hotkey 3 0x44 600000 >"$E2E_WORK/holder.out" 2>/dev/null &
holder=$!  # not among the helpers: it must outlive the stop between the backup and the restore
e2e_check "Ctrl+Alt+D held by a test program" e2e_wait_for 30 grep -q held "$E2E_WORK/holder.out"

# 1. Backup in the default mode.
e2e_check "settings window opens" open_settings
click 511
e2e_check "a setting saved before the backup" e2e_wait_for 10 ini_has "PaletteAutoClose=1"
e2e_check "the save dialog takes the path" backup_to "$E2E_WORK/a.prmbak"
e2e_check "the saved box names the path and the default mode" e2e_wait_for 15 box_says \
    "기본 암호화 백업입니다. 메모장 등으로는 내용이 보이지 않지만, 이 프로그램이 있으면 누구나 복원할 수 있습니다."
e2e_check "the box shows the chosen path" box_says "$(winepath -w "$E2E_WORK/a.prmbak")"
box_answer $IDOK
e2e_check "a.prmbak written" test -s "$E2E_WORK/a.prmbak"
e2e_check "the data tool reads its header" bash -c \
    "wine '$PRM_DATA_TOOL' info '$(winepath -w "$E2E_WORK/a.prmbak")' 2>/dev/null | tr -d '\r' | grep -qx 'mode: default (0)'"
export_state >"$E2E_WORK/a.export"
cp "$E2E_DATA/settings.ini" "$E2E_WORK/a.ini"

# 2. Change settings, snippets and palette.
click 511
click 518
e2e_check "settings changed" e2e_wait_for 10 ini_has "ColorCopyOnly=1"
e2e_stop
import_snippets '{"snippets": [{"abbreviation": "new", "body": "바뀐 본문"}]}'
e2e_wine "$PRM_BACKUP_PROBE" palette "$(data_dir)" "바뀐 기호" >/dev/null 2>&1
e2e_check "the state differs from the backup" bash -c "! diff -q <(printf '%s' \"\$1\") '$E2E_WORK/a.export' >/dev/null" \
    _ "$(export_state)"

# 3. Restore: everything as backed up, and the held key named.
e2e_check "settings window opens again" open_settings
e2e_check "the open dialog takes the backup" restore_from "$E2E_WORK/a.prmbak"
e2e_check "the confirmation counts 2 snippets" e2e_wait_for 15 box_says "• 텍스트 대치 2개, 기호판 항목 "
e2e_check "the confirmation names the default mode" box_says "• 보호 방식: 기본 암호화 (복원 뒤 비밀번호 보호 꺼짐)"
e2e_check "no protection warning over the default mode" bash -c "! wine '$PRM_PROBE' dialog-text 파로민 0 2>/dev/null | grep -q '주의:'"
e2e_probe settle "$(box_text | awk -F'\t' '/^window/{print $2}')" >/dev/null
e2e_screenshot confirmation
box_answer $IDYES
e2e_check "the restore reports success" e2e_wait_for 30 box_says "복원했습니다. 설정·단축키·기호판·텍스트 대치를 바로 적용했습니다."
e2e_check "and lists the held hotkey" box_says "이 PC에서 등록하지 못한 단축키가 있습니다:"
box_text | tr -d '\r' >"$E2E_WORK/restored-box.txt"
box_answer $IDOK
e2e_check "the data files are the backup's" diff -q <(export_state) "$E2E_WORK/a.export"
e2e_check "settings.ini is the backup's, byte for byte" cmp -s "$E2E_DATA/settings.ini" "$E2E_WORK/a.ini"
e2e_check "the window shows the restored option" e2e_wait_for 10 checked 511
e2e_check "no staged file or journal left" no_staged_files
e2e_end_helper "$holder"

# 4. A password backup, a password change, and its restore with the old password only.
e2e_stop
printf '%s\n' "$P1" | data_tool set-password "$(data_dir)" >>"$E2E_WORK/data-tool.out" 2>&1
import_snippets '{"snippets": [{"abbreviation": "pw1", "body": "첫 비밀번호 때"}]}' "$P1"
export_state "$P1" >"$E2E_WORK/b.export"
e2e_check "b.export has the password-mode snippets" grep -q '"pw1"' "$E2E_WORK/b.export"
e2e_check "settings window opens locked" open_settings
e2e_probe post "$(settings)" $WM_COMMAND 550 0 >/dev/null
e2e_check "the backup asks to unlock first" type_password "잠금 해제 - 파로민" "$P1"
e2e_check "then the save dialog" choose_file "전체 백업 파일 저장" "$E2E_WORK/b.prmbak"
e2e_check "the saved box names the password mode" e2e_wait_for 30 box_says "비밀번호 보호 백업입니다."
box_answer $IDOK
e2e_stop
printf '%s\n%s\n' "$P1" "$P2" | data_tool set-password "$(data_dir)" >>"$E2E_WORK/data-tool.out" 2>&1
import_snippets '{"snippets": [{"abbreviation": "pw2", "body": "둘째 비밀번호 때"}]}' "$P2"
e2e_check "the password was changed" grep -q '"pw2"' <(export_state "$P2")

e2e_check "settings window opens locked again" open_settings
e2e_probe post "$(settings)" $WM_COMMAND 551 0 >/dev/null
e2e_check "the restore asks the current password first" type_password "잠금 해제 - 파로민" "$P2"
e2e_check "then the open dialog" choose_file "복원할 백업 파일 선택" "$E2E_WORK/b.prmbak"
e2e_check "the current password is refused for the backup" type_password "백업 비밀번호 확인" "$P2"
e2e_check "the dialog stays with the wrong-password line" e2e_wait_for 60 bash -c \
    "wine '$PRM_PROBE' dialog-text '백업 비밀번호 확인' 0 2>/dev/null | grep -q '백업 비밀번호가 맞지 않습니다. 현재 자료는 그대로입니다.'"
e2e_probe settle "$(window_of "백업 비밀번호 확인")" >/dev/null
e2e_screenshot backup-password
e2e_check "the old password opens it" type_password "백업 비밀번호 확인" "$P1"
e2e_check "the confirmation names the password mode" e2e_wait_for 60 box_says \
    "• 보호 방식: 비밀번호 보호 (복원 뒤 비밀번호는 백업 당시 비밀번호)"
box_answer $IDYES
e2e_check "the password restore reports success" e2e_wait_for 60 box_says "복원했습니다."
box_answer $IDOK
e2e_check "the vault is unlocked under the old password" e2e_wait_for 10 \
    status_is "비밀번호 보호: 켜짐 (이번 실행에서 잠금 해제됨)"
e2e_stop
e2e_check "the old password opens the restored files" diff -q <(export_state "$P1") "$E2E_WORK/b.export"
e2e_check "the later password no longer does" bash -c "! printf '%s\n' '$P2' | wine '$PRM_DATA_TOOL' export '$(data_dir)' --json >/dev/null 2>&1"

# 5. A default backup over the locked password mode.
e2e_check "settings window opens locked once more" open_settings
e2e_probe post "$(settings)" $WM_COMMAND 551 0 >/dev/null
e2e_check "the current password comes first" type_password "잠금 해제 - 파로민" "$P1"
e2e_check "then the open dialog" choose_file "복원할 백업 파일 선택" "$E2E_WORK/a.prmbak"
e2e_check "the confirmation warns that the protection goes off" e2e_wait_for 60 box_says \
    "주의: 지금 켜져 있는 비밀번호 보호가 꺼집니다."
box_answer $IDYES
e2e_check "restored" e2e_wait_for 60 box_says "복원했습니다."
box_answer $IDOK
e2e_check "the protection is off" e2e_wait_for 10 status_is "비밀번호 보호: 꺼짐 (기본 암호화)"
e2e_check "the default backup's data" diff -q <(export_state) "$E2E_WORK/a.export"

# 6. A file that is no backup changes nothing.
printf 'not a backup at all' >"$E2E_WORK/text.prmbak"
before=$(cat "$E2E_DATA"/palette.dat "$E2E_DATA"/snippets.dat "$E2E_DATA"/settings.ini | md5sum)
e2e_check "a text file offered" restore_from "$E2E_WORK/text.prmbak"
e2e_check "is refused as no backup" e2e_wait_for 15 box_says "파로민 백업 파일이 아닙니다. 현재 자료는 그대로입니다."
box_answer $IDOK
e2e_check "and nothing changed" test "$(cat "$E2E_DATA"/palette.dat "$E2E_DATA"/snippets.dat "$E2E_DATA"/settings.ini | md5sum)" = "$before"

truncate -s 64M "$E2E_WORK/big.prmbak"
e2e_check "a file of 64 MiB offered" restore_from "$E2E_WORK/big.prmbak"
e2e_check "is not read" e2e_wait_for 15 box_says "백업 파일을 읽지 못했습니다(64MB 이하 파일만). 현재 자료는 그대로입니다."
box_answer $IDOK
rm -f "$E2E_WORK/big.prmbak"
e2e_check "and nothing changed either" test "$(cat "$E2E_DATA"/palette.dat "$E2E_DATA"/snippets.dat "$E2E_DATA"/settings.ini | md5sum)" = "$before"

# 7. A data folder that became immutable: the staging fails, the box says so and the data stays as it was.
if chattr +i "$E2E_DATA" 2>/dev/null; then
    trap 'chattr -i "$E2E_DATA" 2>/dev/null' EXIT
    e2e_check "a backup offered over an immutable folder" restore_from "$E2E_WORK/a.prmbak"
    e2e_check "the confirmation comes" e2e_wait_for 15 box_says "복원할까요?"
    box_answer $IDYES
    e2e_check "the failure box names the staging" e2e_wait_for 30 box_says "복원할 파일을 만들지 못했습니다: "
    e2e_check "and says the data is unchanged" box_says "현재 자료는 그대로입니다."
    box_answer $IDOK
    e2e_check "nothing changed" test "$(cat "$E2E_DATA"/palette.dat "$E2E_DATA"/snippets.dat "$E2E_DATA"/settings.ini | md5sum)" = "$before"
    e2e_check "no staged file or journal left" no_staged_files
    chattr -i "$E2E_DATA"
else
    e2e_log "chattr +i not permitted here: the immutable-folder check is skipped"
fi
e2e_finish
