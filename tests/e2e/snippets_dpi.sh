#!/usr/bin/env bash
# The snippet manager at 96 and 144 DPI (100 % and 150 %): rows with red held entries, a multi-selection, a drag
# in progress and the unsaved-changes prompt, as screenshots for the e2e output, and the checks that the rows
# scaled. Like the palette's DPI test it runs in a prefix and Wine server of its own; its display is larger
# (1920 x 1200), since the manager's 800 x 700 client area needs 1200 x 1050 pixels at 150 %.
source "$(dirname "$0")/lib/e2e.sh"
E2E_SCREEN=1920x1200
source "$(dirname "$0")/lib/private_session.sh"
source "$(dirname "$0")/lib/snippets.sh"

readonly LB_GETITEMHEIGHT=0x01A1

box_open() { e2e_probe dialog-text 파로민 0 >/dev/null; }
box_gone() { ! box_open; }
shoot_at() {  # DPI
    local dpi=$1
    scaled() { echo $((($1 * dpi + 48) / 96)); }
    private_session_at "$dpi"
    rm -rf "$E2E_DATA"
    mkdir -p "$E2E_DATA"
    cat >"$E2E_WORK/snippets.json" <<'JSON'
{"snippets":[
 {"abbreviation":"Abc","body":"upper","description":"대문자로 시작하는 약어"},
 {"abbreviation":"abc","body":"lower","description":"소문자 약어"},
 {"abbreviation":"ㄱㅅ","body":"감사합니다","description":"인사말 - 아주 긴 설명은 줄 끝에서 말줄임표로 잘립니다"},
 {"abbreviation":"@mail","body":"me@example.com","description":"메일 주소","koreanMapping":true},
 {"abbreviation":"qsig","body":"Kind regards"},
 {"abbreviation":"😀ok","body":"surrogate pair","description":"이모지 😀 설명"}]}
JSON
    # Imported case-sensitively (the data tool refuses conflicts), then opened with case ignored: Abc and abc are
    # held.
    printf 'SnippetIgnoreCase=0\r\n' >"$E2E_DATA/settings.ini"
    e2e_wine "$PRM_DATA_TOOL" import-snippets "$(winepath -w "$E2E_DATA")" "$(winepath -w "$E2E_WORK/snippets.json")" \
        >"$E2E_WORK/import.out" 2>&1 </dev/null
    e2e_check "snippets imported at $dpi DPI" test -s "$E2E_DATA/snippets.dat"
    printf 'SnippetIgnoreCase=1\r\n' >"$E2E_DATA/settings.ini"
    e2e_start /snippets
    e2e_check "the manager opens at $dpi DPI" e2e_wait_for 40 manager_open
    local window status
    window=$(manager_window)
    [ -n "$window" ] || return
    list=$(child "$window" $kList)
    status=$(child "$window" $kStatus)
    row_height=$(e2e_probe send "$list" $LB_GETITEMHEIGHT 0 0)
    e2e_check "row height $(scaled 22) at $dpi DPI" test "$row_height" = "$(scaled 22)"
    e2e_check "the held status at $dpi DPI" \
        test "$(e2e_probe text "$status")" = "충돌 때문에 자동 대치를 보류한 약어 2개(빨간 글씨): 원본은 그대로 두었습니다. 약어를 고치거나 지우면 다시 동작합니다."
    e2e_log "manager at $dpi DPI: $(e2e_probe rect "$window")"
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "held-${dpi}dpi"

    click_row 0
    click_row 2 ctrl
    e2e_wait_for 10 e2e_probe send "$list" 0x0187 2 0 >/dev/null
    sleep 0.3
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot "multi-${dpi}dpi"

    local x y
    read -r x y < <(row_point 2)
    xdotool mousemove "$x" "$y" mousedown 1
    for step in 1 2 3 4 5; do
        xdotool mousemove "$x" $((y + row_height * step / 2))
        sleep 0.05
    done
    sleep 0.3
    e2e_screenshot "drag-${dpi}dpi"
    xdotool key Escape
    xdotool mouseup 1

    click_row 3
    sleep 0.5
    e2e_probe set-text "$(child "$window" $kBody)" "changed@example.com" >/dev/null
    click_row 4
    e2e_check "the prompt at $dpi DPI" e2e_wait_for 15 box_open
    sleep 0.3
    e2e_screenshot "prompt-${dpi}dpi"
    xdotool key Escape
    e2e_wait_for 10 box_gone
    e2e_stop
}

shoot_at 96
shoot_at 144
e2e_finish
