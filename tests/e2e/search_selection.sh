#!/usr/bin/env bash
# Alt+G of the real paromin.exe under Wine: the selection of notepad read from its Edit control, of wordpad copied
# through the clipboard with every format put back, and the refusals Wine can show (terminals by class and by
# program name, a busy window, a late copy, input during the copy, another program writing the clipboard, a
# handle-based format). The development build writes the address it would open and every notice it shows to
# files (PRM_TEST_RECORD_DIR), since ShellExecute of a URL opens nothing under Wine.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"
source "$(dirname "$0")/lib/tray.sh"

sp() { e2e_wine "$PRM_SEARCH_PROBE" "$@" 2>/dev/null | tr -d '\r'; }
mp() { e2e_wine "$PRM_MINI_PROBE" "$@" 2>/dev/null | tr -d '\r'; }

RECORD="$E2E_WORK/record"
mkdir -p "$RECORD"
PRM_TEST_RECORD_DIR=$(winepath -w "$RECORD")
export PRM_TEST_RECORD_DIR
ADDRESSES="$RECORD/search-address.txt"
NOTICES="$RECORD/search-notices.txt"
readonly kPrefix="https://www.google.com/search?q="
readonly kTerminal="터미널에서는 실행 중인 명령이 중단될 수 있어 Ctrl+C로 복사하지 않았습니다. 검색할 문구를 직접 복사해 브라우저에서 검색해 주세요."
readonly kUnresponsive="대상 프로그램이 바로 응답하지 않아 선택 문구를 복사해 검색하지 않았습니다. 클립보드는 그대로 두었습니다."
readonly kInput="검색 준비 중에 키보드·마우스 입력이 있어, 클립보드의 새 내용이 검색용 복사인지 사용자가 새로 복사한 것인지 구분할 수 없습니다. 검색하지 않았고 클립보드는 그대로 두었습니다(원래 클립보드 내용은 되돌리지 않았습니다)."
readonly kForeign="검색 준비 중에 다른 프로그램이 클립보드를 바꿔 검색하지 않았습니다. 새 클립보드 내용은 그대로 두었습니다."
readonly kLateA="검색이 끝난 뒤 대상 프로그램이 클립보드를 바꿨습니다. 그사이 키보드·마우스 입력이나 창 전환이 있었거나 입력 감시를 확인할 수 없어 사용자가 새로 복사한 내용일 수 있으므로 되돌리지 않았습니다. 늦게 처리된 검색용 복사였다면 원래 클립보드 내용은 바뀐 상태입니다."

count_lines() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
# Line N+1 of FILE is exactly TEXT: the next record after N earlier ones.
record_is() { [ "$(sed -n "$(($2 + 1))p" "$1" 2>/dev/null)" = "$3" ]; }  # FILE N TEXT
address_after() { record_is "$ADDRESSES" "$@"; }
notice_after() { record_is "$NOTICES" "$@"; }
seq_now() { sp clip-dump | sed -n 's/^seq //p'; }
# The user's formats of a dump (text, the registered test format, the DIB), without the sequence number.
user_formats() { sp clip-dump | grep -E '^fmt (unicode|registered|dib) '; }
formats_are() { [ "$(user_formats)" = "$1" ]; }
clipboard_text_is() { [ "$(sp clip-text)" = "$1" ]; }
search_key() { xdotool key --delay 30 alt+g; }
balloon_is() { [ "$(tray_probe balloon-text 500)" = "$1" ]; }

# A snippet, so that the expander runs: the search's Ctrl+C carries its pass-through tag.
expander_import_snippets <<'JSON'
{"snippets":[{"abbreviation":"qst","body":"search"}]}
JSON
e2e_check "paromin starts with the expander" expander_start_paromin

# --- notepad: the Edit control is read directly; the clipboard is not touched.
expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
# Apart from every other window of the test, so a click into it never lands on another.
e2e_probe move "$(e2e_window Notepad 0)" 0 450 600 300 >/dev/null
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"

# Selects the whole of notepad's text TEXT (inserted through the control) and presses Alt+G.
notepad_search() {  # TEXT
    expander_click_into "$edit"
    sp set-text "$edit" "$1" >/dev/null
    sp select "$edit" 0 -1 >/dev/null
    search_key
}
# A search that must show up as the very next address: proves that what ran before it recorded nothing.
barrier_search() {  # LABEL
    local n
    n=$(count_lines "$ADDRESSES")
    notepad_search "barrier"
    if ! e2e_wait_for 20 address_after "$n" "${kPrefix}barrier"; then
        e2e_fail "$1: nothing was searched before the next search"
        e2e_screenshot "barrier-$(tr ' ' '-' <<<"$1")"
        return
    fi
    e2e_log "ok: $1: nothing was searched before the next search"
}

sp clip-fill 4096 >/dev/null
seq_before=$(seq_now)
n=$(count_lines "$ADDRESSES")
notepad_search "a b"
e2e_check "notepad: 'a b' ends the address in q=a%20b" e2e_wait_for 20 address_after "$n" "${kPrefix}a%20b"
e2e_check "notepad: the clipboard's sequence number did not move" [ "$(seq_now)" = "$seq_before" ]

n=$(count_lines "$ADDRESSES")
expander_click_into "$edit"
sp set-text "$edit" "" >/dev/null
e2e_xprobe unicode "한글 검색" >/dev/null
e2e_check "notepad: Hangul arrived" e2e_wait_for 10 expander_text_is "$edit" "한글 검색"
sp select "$edit" 0 -1 >/dev/null
search_key
e2e_check "notepad: Korean is encoded as UTF-8" \
    e2e_wait_for 20 address_after "$n" "${kPrefix}%ED%95%9C%EA%B8%80%20%EA%B2%80%EC%83%89"

notices_before=$(count_lines "$NOTICES")
notepad_search "   "
barrier_search "a selection of spaces"
e2e_check "a selection of spaces: no notice" [ "$(count_lines "$NOTICES")" = "$notices_before" ]

# --- a password Edit of a test program: nothing happens.
expander_open_target password
password=$EXPANDER_TARGET
expander_click_into "$password"
sp set-text "$password" "secret" >/dev/null
sp select "$password" 0 -1 >/dev/null
search_key
# Closed first: under Wine a click into notepad does not take the activation from this helper's window, so the
# barrier's Alt+G would go to the password field again.
expander_close_target
barrier_search "password field"
e2e_check "password field: no notice" [ "$(count_lines "$NOTICES")" = "$notices_before" ]

# --- wordpad: a rich edit is copied through the clipboard, and every format comes back byte for byte.
expander_launch 'C:\Program Files\Windows NT\Accessories\wordpad.exe'
e2e_check "wordpad opens" e2e_wait_for 30 e2e_xprobe child WORDPADTOP RichEdit20W
rich=$(e2e_xprobe child WORDPADTOP RichEdit20W)
e2e_probe move "$(e2e_window WORDPADTOP 0)" 640 0 620 420 >/dev/null
e2e_check "keys reach wordpad" expander_wait_keys_arrive "$rich"
sp set-text "$rich" "wordpad 검색" >/dev/null
sp select "$rich" 0 -1 >/dev/null
sp clip-fill 65536 >/dev/null
formats_before=$(user_formats)
e2e_log "clipboard before: $(tr '\n' ';' <<<"$formats_before")"
n=$(count_lines "$ADDRESSES")
notices_before=$(count_lines "$NOTICES")
search_key
e2e_check "wordpad: the copied selection is searched" \
    e2e_wait_for 20 address_after "$n" "${kPrefix}wordpad%20%EA%B2%80%EC%83%89"
e2e_check "wordpad: text, registered format and DIB come back byte for byte" \
    e2e_wait_for 10 formats_are "$formats_before"
e2e_check "wordpad: no notice" [ "$(count_lines "$NOTICES")" = "$notices_before" ]
e2e_log "clipboard after: $(user_formats | tr '\n' ';')"

# The benchmark: Alt+G to the recorded address on this path (text and a 1 MB DIB on the clipboard) next to a
# program that sends the same Ctrl+C and reads the text after the same 60 ms settle.
expander_click_into "$rich"
sp select "$rich" 0 -1 >/dev/null
sp bench 7 1048576 "$(winepath -w "$ADDRESSES")" >"$E2E_WORK/bench.out"
median_of() { grep '^round ' "$E2E_WORK/bench.out" | cut -d' ' -f"$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
e2e_check "benchmark ran" grep -q '^round ' "$E2E_WORK/bench.out"
{
    echo "search selection, wordpad, clipboard with text and a 1 MB DIB (ms per round: Alt+G to address | plain Ctrl+C + 60 ms + read)"
    grep '^round ' "$E2E_WORK/bench.out"
    search=$(median_of 2)
    plain=$(median_of 3)
    echo "median: search $search ms, plain copy $plain ms, ratio $(awk "BEGIN {printf \"%.2f\", $search / $plain}")"
    echo "of the search's time, 330 ms are fixed waits: 30 ms before the snapshot, 300 ms watching for a second copy"
    echo "before the address is opened; without them: $(awk "BEGIN {printf \"%.1f ms, ratio %.2f\", $search - 330, ($search - 330) / $plain}")"
} >"$E2E_OUT/search_selection-bench.txt"
e2e_log "$(tail -n 1 "$E2E_OUT/search_selection-bench.txt")"

# --- target windows of the helper. Each prints "ready", "ctrl-c" when it gets one, "copied" when it copies.
TARGET_OUT=""
open_window() {  # EXE CLASS TITLE OPTIONS...
    local exe=$1
    shift
    TARGET_OUT="$E2E_WORK/window-$(date +%s%N).out"
    (cd "$E2E_WORK" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$exe" window "$@" \
        >"$TARGET_OUT" 2>/dev/null </dev/null) &
    TARGET_PID=$!
    E2E_HELPER_PIDS+=("$TARGET_PID")
    e2e_wait_for 30 grep -q '^ready' "$TARGET_OUT" || return 1
    expander_focus_title "$2"
}
close_window() {
    kill "$TARGET_PID" 2>/dev/null
    e2e_wait_for 15 e2e_gone "$TARGET_PID"
}
window_said() { grep -q "^$1" "$TARGET_OUT"; }

# Terminals: by window class, and the same program under a terminal's name. No Ctrl+C reaches them (the window
# sees none, nor does a key logger in another process), the clipboard stays as it was.
WATCH="$E2E_WORK/watch.out"
e2e_wine "$PRM_MINI_PROBE" watch 600 >"$WATCH" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_check "the key logger is up" e2e_wait_for 30 grep -q ready "$WATCH"
cp "$PRM_SEARCH_PROBE" "$E2E_WORK/mintty.exe"
for terminal in "class:$PRM_SEARCH_PROBE:ConsoleWindowClass" "program:$E2E_WORK/mintty.exe:PrmSearchTarget"; do
    IFS=: read -r kind exe class <<<"$terminal"
    sp clip-fill 4096 >/dev/null
    seq_before=$(seq_now)
    notices_before=$(count_lines "$NOTICES")
    keys_before=$(grep -c '^key ' "$WATCH")
    e2e_check "terminal by $kind: window opens" open_window "$exe" "$class" "PRM search $kind"
    search_key
    e2e_check "terminal by $kind: the terminal notice" e2e_wait_for 20 notice_after "$notices_before" "$kTerminal"
    if [ "$kind" = class ]; then
        e2e_check "terminal notice shows as a balloon" e2e_wait_for 30 balloon_is "$kTerminal"
        e2e_screenshot terminal-notice
    fi
    e2e_check "terminal by $kind: the window got no Ctrl+C" bash -c "! grep -q '^ctrl-c' '$TARGET_OUT'"
    e2e_check "terminal by $kind: the key logger saw no C" \
        bash -c "! tail -n +$((keys_before + 1)) '$WATCH' | grep '^key ' | grep -q '^key 0x43 down'"
    e2e_check "terminal by $kind: clipboard untouched" [ "$(seq_now)" = "$seq_before" ]
    close_window
done

# A window busy in its window procedure: the responsiveness notice.
notices_before=$(count_lines "$NOTICES")
e2e_check "busy window opens" open_window "$PRM_SEARCH_PROBE" PrmSearchTarget "PRM search busy" busy=6000
e2e_check "the window is busy" e2e_wait_for 10 window_said busy
# X delivers keys to the thread of the window that has the X focus: a busy one would sit on Alt+G itself.
e2e_focus_desktop
search_key
e2e_check "busy window: the responsiveness notice" e2e_wait_for 20 notice_after "$notices_before" "$kUnresponsive"
e2e_wait_for 15 window_said idle
close_window

# A handle-based format on the clipboard: a silent end, no Ctrl+C sent.
sp clip-gdi >/dev/null
seq_before=$(seq_now)
notices_before=$(count_lines "$NOTICES")
e2e_check "window for the GDI case opens" open_window "$PRM_SEARCH_PROBE" PrmSearchTarget "PRM search gdi" copy=100
search_key
barrier_search "private GDI format"
e2e_check "private GDI format: no Ctrl+C was sent" bash -c "! grep -q '^ctrl-c' '$TARGET_OUT'"
e2e_check "private GDI format: no notice" [ "$(count_lines "$NOTICES")" = "$notices_before" ]
e2e_check "private GDI format: clipboard untouched" [ "$(seq_now)" = "$seq_before" ]
close_window

# A copy after 5 s: no search and no notice; the old clipboard comes back silently.
sp clip-fill 4096 >/dev/null
formats_before=$(user_formats)
n=$(count_lines "$ADDRESSES")
notices_before=$(count_lines "$NOTICES")
e2e_check "late window opens" open_window "$PRM_SEARCH_PROBE" PrmSearchTarget "PRM search late" copy=5000
search_key
e2e_check "late copy: Ctrl+C arrives" e2e_wait_for 10 window_said ctrl-c
e2e_check "late copy: the window copies after 5 s" e2e_wait_for 15 window_said copied
e2e_check "late copy: the old clipboard comes back" e2e_wait_for 10 formats_are "$formats_before"
e2e_check "late copy: no search" [ "$(count_lines "$ADDRESSES")" = "$n" ]
e2e_check "late copy: no notice" [ "$(count_lines "$NOTICES")" = "$notices_before" ]
close_window

# The same with a key typed before the late copy: notice A, the new content stays.
notices_before=$(count_lines "$NOTICES")
e2e_check "late window opens again" open_window "$PRM_SEARCH_PROBE" PrmSearchTarget "PRM search late2" copy=5000
search_key
e2e_check "late copy after a key: Ctrl+C arrives" e2e_wait_for 10 window_said ctrl-c
sleep 0.5  # past the 3 s wait's start; the key must land between the Ctrl+C and the late copy
xdotool key x
e2e_check "late copy after a key: notice A" e2e_wait_for 20 notice_after "$notices_before" "$kLateA"
e2e_check "late copy after a key: the new content stays" clipboard_text_is "복사한 문구"
close_window

# A copy after 400 ms with a key typed meanwhile: the input notice, the new content kept.
sp clip-fill 4096 >/dev/null
notices_before=$(count_lines "$NOTICES")
e2e_check "input window opens" open_window "$PRM_SEARCH_PROBE" PrmSearchTarget "PRM search input" copy=400 key=100
search_key
e2e_check "input during the copy: a key is typed 100 ms after the Ctrl+C" e2e_wait_for 10 window_said typed
e2e_check "input during the copy: the input notice" e2e_wait_for 20 notice_after "$notices_before" "$kInput"
e2e_check "input during the copy: the new content stays" clipboard_text_is "복사한 문구"
close_window

# Another program writes the clipboard meanwhile: the foreign-change notice; the target's later copy is then
# only reported (notice A).
sp clip-fill 4096 >/dev/null
notices_before=$(count_lines "$NOTICES")
e2e_check "foreign-writer window opens" open_window "$PRM_SEARCH_PROBE" PrmSearchTarget "PRM search foreign" copy=2500
search_key
e2e_wait_for 10 window_said ctrl-c
e2e_wine "$PRM_SEARCH_PROBE" write-after 0 >"$E2E_WORK/writer.out" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_wait_for 15 grep -q written "$E2E_WORK/writer.out"
e2e_check "foreign writer: the foreign-change notice" e2e_wait_for 20 notice_after "$notices_before" "$kForeign"
e2e_check "foreign writer: its content stays" clipboard_text_is "다른 프로그램이 쓴 내용"
e2e_check "foreign writer: the target's late copy is reported" \
    e2e_wait_for 20 notice_after "$((notices_before + 1))" "$kLateA"
close_window

e2e_log "notices recorded: $(count_lines "$NOTICES")"
e2e_finish
