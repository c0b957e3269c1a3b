#!/usr/bin/env bash
# The locked mode of the real paromin.exe: snippets.dat under a password, an abbreviation typed into Wine's notepad
# brings the unlock dialog over it; cancel, a wrong password and the right one; afterwards the expander works from
# the unlocked list without asking again. A forged unlock request from another program changes nothing.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

readonly WM_COMMAND=0x0111 WM_APP_UNLOCK_REQUEST=$((0x8005))
readonly TITLE="잠금 해제 - 파로민"
readonly REASON="등록된 약어 입력을 감지했습니다. 잠금을 풀면 방금 입력한 약어를 본문으로 바꿉니다."
readonly WRONG="비밀번호가 맞지 않습니다. 저장 파일은 바뀌지 않았습니다."
child() { e2e_probe child "$1" "$2"; }
text_of() { e2e_probe text "$1"; }
text_is() { [ "$(text_of "$1")" = "$2" ]; }  # HWND EXPECTED
unlock_dialog() { e2e_probe dialog-text "$TITLE" "${1:-0}"; }
no_unlock_dialog() { ! unlock_dialog 0 >/dev/null; }

# A record without an abbreviation comes first, so the hit's place in the file differs from its rule index.
mkdir -p "$E2E_DATA"
e2e_wine "$PRM_MODES_PROBE" write-snippets "$(winepath -w "$E2E_DATA")" >"$E2E_WORK/write.out" 2>&1
e2e_check "snippets written with the core library" grep -q '^written' "$E2E_WORK/write.out"
printf 'right-password\nright-password\n' | e2e_wine "$PRM_DATA_TOOL" set-password "$(winepath -w "$E2E_DATA")" \
    >"$E2E_WORK/set-password.out" 2>&1
e2e_check "data tool set a password" \
    grep -q "password (1)" < <(e2e_wine "$PRM_DATA_TOOL" info "$(winepath -w "$E2E_DATA/snippets.dat")" 2>/dev/null)
e2e_check "paromin starts with the expander watching while locked" expander_start_paromin

expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
expander_focus_desktop
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"

# Another program posts the unlock message with guessed tokens: no record answers to them, nothing opens.
main=$(e2e_window Paromin.Main 0)
for token in 0 1 2 3 4 5 6 7 8 9 10 100 65536 4294967295; do
    e2e_probe post "$main" $WM_APP_UNLOCK_REQUEST 0 $token >/dev/null
done
sleep 2
e2e_check "a forged unlock request opens no dialog" no_unlock_dialog
e2e_check "paromin still runs after the forged requests" e2e_has_window Paromin.Main 0

# Hit 1: the dialog over notepad with the detection text; a cancel leaves the typed text.
expander_type "say qsig"
dialog=$(unlock_dialog 20000)
unlock=$(awk -F'\t' '/^window/{print $2}' <<<"$dialog")
e2e_check "typing an abbreviation while locked brings the unlock dialog" test -n "$unlock"
e2e_check "the dialog says an abbreviation was detected" grep -qF "$REASON" <<<"$dialog"
e2e_check "the typed text is all there while the dialog is up" expander_text_is "$edit" 'say qsig'
if [ -n "$unlock" ]; then
    e2e_probe settle "$unlock" >/dev/null
    e2e_screenshot unlock-96dpi
    e2e_probe post "$unlock" $WM_COMMAND 2 0 >/dev/null
    e2e_check "cancel closes the dialog" e2e_wait_for 10 no_unlock_dialog
fi
sleep 1
e2e_check "after a cancel the typed text stays" expander_text_is "$edit" 'say qsig'

# Hit 2: a wrong password keeps the dialog with its message; the right one puts the body in place.
expander_focus_desktop
expander_type " qsig"
dialog=$(unlock_dialog 20000)
unlock=$(awk -F'\t' '/^window/{print $2}' <<<"$dialog")
e2e_check "the dialog comes again on the next abbreviation" test -n "$unlock"
if [ -n "$unlock" ]; then
    e2e_probe set-text "$(child "$unlock" 12)" "wrong-password" >/dev/null
    e2e_probe post "$unlock" $WM_COMMAND 1 0 >/dev/null
    e2e_check "a wrong password keeps the dialog with the message" \
        e2e_wait_for 30 text_is "$(child "$unlock" 17)" "$WRONG"
    e2e_probe settle "$unlock" >/dev/null
    e2e_screenshot unlock-wrong-96dpi
    e2e_probe set-text "$(child "$unlock" 12)" "right-password" >/dev/null
    e2e_probe post "$unlock" $WM_COMMAND 1 0 >/dev/null
    e2e_check "the right password closes the dialog" e2e_wait_for 60 no_unlock_dialog
fi
e2e_check "the body replaces the abbreviation after the unlock" \
    e2e_wait_for 20 expander_text_is "$edit" 'say qsig Kind regards\r\nParomin'
e2e_log "after the unlock: $(e2e_xprobe text "$edit")"

# Unlocked for the rest of the run: the next abbreviation is replaced as typed, without a dialog.
expander_focus_desktop
expander_type " qdt."
e2e_check "a later abbreviation expands without the dialog" \
    e2e_wait_for 10 expander_text_is "$edit" 'say qsig Kind regards\r\nParomin done.'
e2e_check "no dialog for it" no_unlock_dialog
e2e_screenshot notepad

e2e_finish
