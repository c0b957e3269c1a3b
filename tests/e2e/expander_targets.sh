#!/usr/bin/env bash
# The text expander of the real paromin.exe in each kind of target field, with real keystrokes from xdotool:
# a rich edit control (wordpad), single-line and password edit controls and a window under a terminal class name
# (the helper's own), Wine's console (a class the expander does not know), and Hangul injected as Unicode key
# packets into notepad. Every case polls what the field shows.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

expander_import_snippets <<'JSON'
{"snippets":[
 {"abbreviation":"qdt","body":"done"},
 {"abbreviation":"qml","body":"one\ntwo"},
 {"abbreviation":"감사","body":"고맙습니다"}]}
JSON
e2e_check "snippets imported with paromin-data" test -s "$E2E_DATA/snippets.dat"
e2e_check "paromin starts" expander_start_paromin

lines_are() {  # HANDLE EXPECTED: the rich edit control's lines as it stores them
    [ "$(e2e_xprobe lines "$1")" = "$2" ]
}

# Rich edit: a line break of the body is one paragraph break, stored as "\r" (EM_GETLINE shows the stored
# breaks, and the last line ends in the control's final paragraph mark).
expander_launch 'C:\Program Files\Windows NT\Accessories\wordpad.exe'
e2e_check "wordpad opens" e2e_wait_for 30 e2e_xprobe child WORDPADTOP RichEdit20W
rich=$(e2e_xprobe child WORDPADTOP RichEdit20W)
expander_focus_title 'Wordpad'
e2e_check "keys reach wordpad" expander_wait_keys_arrive "$rich"
expander_type "say qml"
e2e_check "wordpad: the body's line break arrives as one \\r" e2e_wait_for 10 lines_are "$rich" 'say one\rtwo\r'
e2e_log "wordpad: $(e2e_xprobe lines "$rich")"
e2e_screenshot wordpad
# A later line: the control counts the first line's break as one character, its text hands out two.
expander_key Return
expander_type "qdt"
e2e_check "wordpad: replaced on a later line" e2e_wait_for 10 lines_are "$rich" 'say one\rtwo\rdone\r'

# The helper's own windows. Each takes the focus itself, so xdotool must type into its X window.
open_target() {  # KIND TITLE
    e2e_check "$1 target opens" expander_open_target "$1"
    expander_focus_title "$2"
    e2e_check "keys reach the $1 target" expander_wait_keys_arrive "$EXPANDER_TARGET"
}

# Single-line edit control: a one-line body is inserted; a multi-line body is not, and the swallowed last key of
# its abbreviation is delivered instead.
open_target single 'PRM target single'
expander_type "a qdt b"
e2e_check "single-line edit: one-line body inserted" e2e_wait_for 10 expander_text_is "$EXPANDER_TARGET" 'a done b'
expander_type " qml c"
e2e_check "single-line edit: a multi-line body is not inserted, the last key arrives" \
    e2e_wait_for 10 expander_text_is "$EXPANDER_TARGET" 'a done b qml c'
expander_close_target

# Password edit control: never tracked, so an abbreviation typed there stays as typed.
open_target password 'PRM target password'
# Keys typed after an abbreviation arrive only after any replacement of it, so the final text is the verdict.
expander_type "a qdt b qml c"
e2e_check "password edit: nothing replaced" e2e_wait_for 10 expander_text_is "$EXPANDER_TARGET" 'a qdt b qml c'
expander_close_target

# A window under a terminal class name: a one-line body is typed as keystrokes (after Backspaces for the
# abbreviation); a multi-line body is not typed, and the last key arrives.
open_target terminal 'PRM terminal'
expander_type "a qdt b"
e2e_check "terminal: one-line body typed" e2e_wait_for 10 expander_text_is "$EXPANDER_TARGET" 'a done b'
expander_type " qml c"
e2e_check "terminal: a multi-line body is not typed, the last key arrives" \
    e2e_wait_for 10 expander_text_is "$EXPANDER_TARGET" 'a done b qml c'
expander_close_target

# Wine's console ("WineConsoleClass", a class the expander does not know, without UI Automation): the field
# cannot be read, so a one-line body is typed blindly and a multi-line body is not typed at all.
console_file="$E2E_WORK/console.txt"
console_is() { [ -f "$console_file" ] && [ "$(cat "$console_file")" = "$1" ]; }
console_keys_arrive() {  # like expander_wait_keys_arrive, for the console's file
    local tries=0
    while [ $tries -lt 20 ]; do
        xdotool key period
        if e2e_wait_for 1 console_is '.'; then
            xdotool key BackSpace
            e2e_wait_for 5 console_is ''
            return
        fi
        tries=$((tries + 1))
    done
    return 1
}
# The abbreviation's Backspaces arrive; the body's Unicode key packets arrive where the console takes them, and
# Wine 8's console drops them (the helper's own unicode verb shows the same), so both outcomes prove the path.
console_typed_blindly() { console_is 'a done b' || console_is 'a  b'; }
console_multiline_kept() { console_is 'a done b qml c' || console_is 'a  b qml c'; }
expander_launch wineconsole "$(winepath -w "$PRM_EXPANDER_PROBE")" console "$(winepath -w "$console_file")"
e2e_check "console opens" e2e_wait_for 30 test -f "$console_file"
e2e_wait_for 10 bash -c "xdotool search --name 'PRM console' >/dev/null 2>&1"
expander_focus_title 'PRM console'
e2e_check "keys reach the console" console_keys_arrive
expander_type "a qdt b"
e2e_check "console: one-line body typed blindly over the abbreviation" e2e_wait_for 10 console_typed_blindly
expander_type " qml c"
e2e_check "console: a multi-line body is not typed, the last key arrives" e2e_wait_for 10 console_multiline_kept
e2e_log "console: $(cat "$console_file")"

# Hangul as Unicode key packets (what xdotool cannot type) into notepad: the Hangul abbreviation becomes its
# body.
expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
expander_focus_title 'Notepad|메모장'
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"
e2e_xprobe unicode "말씀 감사"
e2e_check "Hangul abbreviation replaced by exactly its body" e2e_wait_for 10 expander_text_is "$edit" '말씀 고맙습니다'
e2e_log "notepad after Hangul: $(e2e_xprobe text "$edit")"

e2e_finish
