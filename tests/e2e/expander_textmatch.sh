#!/usr/bin/env bash
# The text-match mode of the real paromin.exe in Wine's notepad: an abbreviation finished after a click into the
# same field, and one left before the caret by a Backspace in pasted text, are judged from the field's text.
# Without the mode the click makes the expander forget what came before it.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

expander_import_snippets <<'JSON'
{"snippets":[{"abbreviation":"qabc","body":"done"}]}
JSON
e2e_check "snippets imported with paromin-data" test -s "$E2E_DATA/snippets.dat"

# Opens notepad under a fresh paromin with text-match set as asked; sets `edit`.
start_with_text_match() {  # 0|1
    printf 'SnippetTextMatch=%s\r\n' "$1" >"$E2E_DATA/settings.ini"
    e2e_check "paromin starts (text-match $1)" expander_start_paromin
    expander_launch notepad
    e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
    edit=$(e2e_xprobe child Notepad Edit)
    expander_focus_desktop
    e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"
}

# "qab", a click into the same field (the caret stays behind the text), then "c".
type_around_a_click() {
    expander_type "qab"
    e2e_wait_for 5 expander_text_is "$edit" 'qab'
    expander_click_into "$edit"
    sleep 0.5
    expander_type "c."
}

start_with_text_match 1
type_around_a_click
e2e_check "text-match: the abbreviation finished after a click is replaced" \
    e2e_wait_for 10 expander_text_is "$edit" 'done.'
e2e_log "after the click: $(e2e_xprobe text "$edit")"

# Pasted text is no typing history; a Backspace after its last character leaves the abbreviation before the caret.
e2e_probe set-text "$edit" "see qabcx" >/dev/null
expander_click_into "$edit"
sleep 0.5
expander_key BackSpace
e2e_check "text-match: a Backspace that leaves an abbreviation before the caret replaces it" \
    e2e_wait_for 10 expander_text_is "$edit" 'see done'
e2e_log "after the Backspace: $(e2e_xprobe text "$edit")"
e2e_screenshot text-match-on
e2e_stop

start_with_text_match 0
type_around_a_click
sleep 1
e2e_check "without text-match the click makes the expander forget: nothing is replaced" \
    e2e_wait_for 10 expander_text_is "$edit" 'qabc.'
e2e_log "without text-match: $(e2e_xprobe text "$edit")"

e2e_finish
