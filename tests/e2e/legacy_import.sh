#!/usr/bin/env bash
# The import of the previous version's data under Wine, with files sealed by this prefix's own data protection in
# the folder the program looks in: a garbage blob is refused with the account-or-damage message, leaves no data file
# and is offered again at the next start; No is never asked again; Yes imports with the counts, the contents equal
# by the data tool's export, LastCategory=5 arriving as 0 and the legacy files unchanged; an existing
# data\snippets.dat means no offer. It writes into the prefix's application data, so it runs in a prefix of its own.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/private_session.sh"

readonly kSettings="설정 - 파로민"
readonly WM_COMMAND=0x0111 IDOK=1 IDYES=6 IDNO=7

window_of() { e2e_probe dialog-text "$1" "${2:-0}" | awk -F'\t' '/^window/{print $2}'; }
is_open() { [ -n "$(window_of "$1")" ]; }
box_text() { e2e_probe dialog-text "파로민" "${1:-0}"; }
box_says() { box_text | grep -qF -- "$1"; }
no_box() { ! box_text >/dev/null 2>&1; }
box_answer() {  # BUTTON_ID
    local box
    box=$(box_text | awk -F'\t' '/^window/{print $2}')
    [ -n "$box" ] && e2e_probe post "$box" $WM_COMMAND "$1" 0 >/dev/null
    e2e_wait_for 15 no_box
}
ini_has() { tr -d '\r' <"$E2E_DATA/settings.ini" 2>/dev/null | grep -qx "$1"; }
no_data_files() { [ ! -e "$E2E_DATA/palette.dat" ] && [ ! -e "$E2E_DATA/snippets.dat" ]; }
legacy_sum() { cat "$legacy"/* | md5sum; }
export_json() { e2e_wine "$PRM_DATA_TOOL" export "$(winepath -w "$E2E_DATA")" --json 2>/dev/null </dev/null | tr -d '\r'; }
readonly kOffer="이전 버전(1.0)이 이 Windows 계정에 저장한 기호판·상용구(텍스트 대치)가 있습니다."

private_session_at 96
legacy_win=$(e2e_wine "$PRM_BACKUP_PROBE" legacy-folder 2>/dev/null | tr -d '\r')
legacy=$(winepath -u "$legacy_win" 2>/dev/null)
e2e_log "legacy folder: $legacy_win"

# A garbage palette blob: the account-or-damage message, no data file, asked again.
e2e_check "garbage fixture written" e2e_wine "$PRM_BACKUP_PROBE" legacy-garbage "$legacy_win"
before=$(legacy_sum)
e2e_start /settings
e2e_check "the offer names the legacy folder" e2e_wait_for 60 box_says "위치: $legacy_win"
e2e_check "with its question" box_says "$kOffer"
box_answer $IDYES
e2e_check "the garbage blob gives the account-or-damage message" e2e_wait_for 30 box_says \
    "이전 기호판 파일을 열 수 없습니다. 다른 Windows 계정에서 만들었거나 손상된 파일입니다. 원본은 그대로 둡니다."
box_answer $IDOK
e2e_check "the settings window follows" e2e_wait_for 30 is_open "$kSettings"
e2e_check "no data file was left" no_data_files
e2e_check "the legacy files are unchanged" test "$(legacy_sum)" = "$before"
e2e_stop
e2e_check "the flag stays off" bash -c "! grep -q '^LegacyImportHandled=1' '$E2E_DATA/settings.ini' 2>/dev/null"

# Good files: the next start asks again; No is remembered.
e2e_check "good fixture written" e2e_wine "$PRM_BACKUP_PROBE" legacy "$legacy_win"
before=$(legacy_sum)
e2e_start /settings
e2e_check "asked again at the next start" e2e_wait_for 60 box_says "$kOffer"
box_answer $IDNO
e2e_check "No is saved" e2e_wait_for 15 ini_has "LegacyImportHandled=1"
e2e_check "the settings window follows" e2e_wait_for 30 is_open "$kSettings"
e2e_stop
e2e_start /settings
e2e_check "after No the settings window comes without a question" e2e_wait_for 60 is_open "$kSettings"
e2e_check "and no box" no_box
e2e_stop

# Yes imports.
rm -rf "$E2E_DATA"
e2e_start /settings
e2e_check "a fresh data folder is offered the import" e2e_wait_for 60 box_says "$kOffer"
box_answer $IDYES
e2e_check "the import reports its counts" e2e_wait_for 30 box_says "이전 자료를 가져왔습니다: 기호 "
e2e_check "three snippets and one archived category" box_says "개, 상용구 3개, 보관 분류 1개. 다시 열어 내용이 같은지 확인했습니다. 원본($legacy_win)은 그대로 둡니다."
box_answer $IDOK
e2e_check "the settings window follows" e2e_wait_for 30 is_open "$kSettings"
e2e_check "LastCategory=5 arrives as 0" e2e_wait_for 15 ini_has "LastCategory=0"
e2e_check "the previous settings apply" ini_has "ReverseClick=1"
e2e_check "the offer is answered for good" ini_has "LegacyImportHandled=1"
e2e_check "the legacy files are unchanged" test "$(legacy_sum)" = "$before"
e2e_stop
export_json >"$E2E_WORK/imported.json"
e2e_check "the snippets arrived" bash -c "grep -q '\"abbreviation\": \"addr\"' '$E2E_WORK/imported.json' && grep -q '\"body\": \"서울특별시 중구 세종대로 110\\\\r\\\\n(우) 04524\"' '$E2E_WORK/imported.json'"
e2e_check "the personal items arrived" grep -q '"hong@example.com"' "$E2E_WORK/imported.json"
e2e_check "the user's own category is archived" grep -q '"id": "legacy-내 분류"' "$E2E_WORK/imported.json"

# Existing portable data: no offer at all.
rm -rf "$E2E_DATA"
mkdir -p "$E2E_DATA"
printf '{"snippets": [{"abbreviation": "keep", "body": "그대로"}]}' >"$E2E_WORK/keep.json"
e2e_wine "$PRM_DATA_TOOL" import-snippets "$(winepath -w "$E2E_DATA")" "$(winepath -w "$E2E_WORK/keep.json")" >/dev/null 2>&1
e2e_start /settings
e2e_check "with data\\snippets.dat the settings window comes without a question" e2e_wait_for 60 is_open "$kSettings"
e2e_check "and no box" no_box
e2e_stop
e2e_finish
