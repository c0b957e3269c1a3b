#!/usr/bin/env bash
# The text expander of the real paromin.exe replacing abbreviations typed by xdotool into Wine's notepad.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

expander_import_snippets <<'JSON'
{"snippets":[
 {"abbreviation":"qsig","body":"Kind regards\nParomin"},
 {"abbreviation":"qdt","body":"done"},
 {"abbreviation":"감사","body":"고맙습니다"}]}
JSON
e2e_check "snippets imported with paromin-data" test -s "$E2E_DATA/snippets.dat"
# Case-sensitive abbreviations, so that Caps Lock decides whether one matches.
printf 'SnippetIgnoreCase=0\r\n' >"$E2E_DATA/settings.ini"
e2e_check "paromin starts" expander_start_paromin

expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
expander_focus_desktop
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"

# A body with a line break arrives as CR LF, in one undoable step; the last abbreviation key never shows.
expander_type "say qsig"
e2e_check "body with a line break arrives as CR LF" e2e_wait_for 10 expander_text_is "$edit" 'say Kind regards\r\nParomin'
e2e_log "after the replacement: $(e2e_xprobe text "$edit")"
expander_key ctrl+z
e2e_check "one undo takes the whole replacement back, and the final g was never typed" \
    e2e_wait_for 10 expander_text_is "$edit" 'say qsi'
e2e_log "after undo: $(e2e_xprobe text "$edit")"

# Keys typed right after the abbreviation arrive after the body, in order.
expander_key ctrl+a
expander_key BackSpace
expander_type "qdt and more text"
e2e_check "keys typed during the replacement follow the body" \
    e2e_wait_for 10 expander_text_is "$edit" 'done and more text'

# Caps Lock is followed from the keys that pass the hook: with it on, "QDT" is not the abbreviation "qdt" and
# stays as typed; with it off again, "qdt" is replaced.
expander_key ctrl+a
expander_key BackSpace
e2e_wait_for 5 expander_text_is "$edit" ''
expander_key Caps_Lock
expander_type "qdt "
expander_key Caps_Lock
expander_type "qdt"
e2e_check "Caps Lock on leaves QDT as typed; off again, qdt is replaced" \
    e2e_wait_for 10 expander_text_is "$edit" 'QDT done'
e2e_log "after Caps Lock on and off: $(e2e_xprobe text "$edit")"

e2e_screenshot notepad

e2e_finish
