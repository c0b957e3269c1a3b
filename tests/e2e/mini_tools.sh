#!/usr/bin/env bash
# Mute, always-on-top with its title mark, the extra capture key and the clock-wheel volume of the real paromin.exe
# under Wine. A helper's low-level keyboard hook in another process logs the keys the tools send (with the running
# expander's pass-through tag); the same helper stands in for a taskbar with a clock, since Wine has none.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

readonly kMini="미니 기능 모음 - 파로민"
WATCH="$E2E_WORK/watch.out"
mp() { e2e_wine "$PRM_MINI_PROBE" "$@" 2>/dev/null | tr -d '\r'; }
press() {
    e2e_focus_desktop
    xdotool key --delay 30 "$1"
}
state_has() { mp state "$1" | grep -qF "$2"; }  # HWND TEXT
title_of() { mp state "$1" | sed -n 's/^.*title=//p'; }
title_is() { [ "$(title_of "$1")" = "$2" ]; }
mark_shown() { mp mark >/dev/null; }
no_mark() { ! mark_shown; }
log_lines() { tr -d '\r' <"$WATCH" | grep '^key ' | wc -l; }
# The key lines logged after line N.
keys_after() { tr -d '\r' <"$WATCH" | grep '^key ' | tail -n +$(($1 + 1)); }
has_key_after() { keys_after "$1" | grep -qF "$2"; }  # N TEXT
no_key_after() { ! has_key_after "$@"; }
wheel_lines() { tr -d '\r' <"$WATCH" | grep -c "^wheel $1"; }

# A snippet, so that the expander runs and its tag is drawn.
expander_import_snippets <<'JSON'
{"snippets":[{"abbreviation":"qmt","body":"mini"}]}
JSON
e2e_check "paromin starts with the expander" expander_start_paromin

e2e_wine "$PRM_MINI_PROBE" watch 280 taskbar >"$WATCH" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_check "the key logger and the stand-in taskbar are up" e2e_wait_for 30 grep -q ready "$WATCH"

# Pause: the mute key, down and up, extended and tagged.
n=$(log_lines)
press Pause
e2e_check "Pause sends VK_VOLUME_MUTE down (extended, tagged)" \
    e2e_wait_for 10 has_key_after "$n" "key 0xad down ext=1 injected=1 tagged=1"
e2e_check "and up" e2e_wait_for 10 has_key_after "$n" "key 0xad up ext=1 injected=1 tagged=1"

# Alt+PrtSc: once Alt is up, Win+Shift+S in six events.
readonly kCapture="key 0x5b down ext=1 injected=1 tagged=1
key 0xa0 down ext=0 injected=1 tagged=1
key 0x53 down ext=0 injected=1 tagged=1
key 0x53 up ext=0 injected=1 tagged=1
key 0xa0 up ext=0 injected=1 tagged=1
key 0x5b up ext=1 injected=1 tagged=1"
capture_sent() { keys_after "$1" | grep 'injected=1' | grep -v ' 0xe8 ' | head -n 6 | diff -q - <(echo "$kCapture") >/dev/null; }
n=$(log_lines)
press alt+Print
e2e_check "Alt+PrtSc sends the six capture events in order" e2e_wait_for 10 capture_sent "$n"
e2e_log "keys seen: $(keys_after "$n" | tr '\n' ';')"

# Alt still held when the key fires: the 0xE8 pair first, then the six once Alt goes up.
n=$(log_lines)
e2e_focus_desktop
xdotool keydown alt key Print
e2e_check "with Alt held, a tagged 0xE8 pair comes first" e2e_wait_for 5 has_key_after "$n" "key 0xe8 up ext=0 injected=1 tagged=1"
e2e_check "and nothing is captured while Alt is down" no_key_after "$n" "key 0x5b down ext=1 injected=1"
xdotool keyup alt
e2e_check "Alt up: the six capture events follow" e2e_wait_for 10 capture_sent "$n"
e2e_log "keys seen: $(keys_after "$n" | tr '\n' ';')"

# Alt held for 2 s: no capture at all.
n=$(log_lines)
e2e_focus_desktop
xdotool keydown alt key Print
e2e_check "0xE8 pair for the long hold" e2e_wait_for 5 has_key_after "$n" "key 0xe8 up"
sleep 2.5  # the hold itself is what is tested: longer than the 1.5 s the tool waits for
xdotool keyup alt
e2e_check "the release is seen" e2e_wait_for 5 has_key_after "$n" "key 0xa4 up"
e2e_check "Alt held past 1.5 s sends no capture keys" no_key_after "$n" "key 0x5b down ext=1 injected=1"

# Always on top: notepad gets the style, "+ " and the mark; a second press takes all three back.
expander_launch notepad
e2e_check "notepad opens" e2e_has_window Notepad 30000
notepad=$(e2e_window Notepad)
title=$(title_of "$notepad")
e2e_probe activate "$notepad" >/dev/null
e2e_wait_for 5 false
press ctrl+Insert
e2e_check "Ctrl+Insert makes notepad topmost" e2e_wait_for 10 state_has "$notepad" "topmost=1"
e2e_check "its title becomes '+ $title'" e2e_wait_for 10 title_is "$notepad" "+ $title"
e2e_check "the mark window shows" e2e_wait_for 10 mark_shown
e2e_log "notepad $(e2e_probe rect "$notepad"), mark $(mp mark)"
e2e_screenshot topmost-notepad-96dpi
press ctrl+Insert
e2e_check "a second press turns topmost off" e2e_wait_for 10 state_has "$notepad" "topmost=0"
e2e_check "and restores the title" e2e_wait_for 10 title_is "$notepad" "$title"
e2e_check "and removes the mark" e2e_wait_for 10 no_mark

# A window another program made topmost is turned back, with no mark.
e2e_wine "$PRM_MINI_PROBE" window "이미 항상 위" 1 120 >"$E2E_WORK/window.out" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_check "a topmost test window opens" e2e_wait_for 20 grep -q 0x "$E2E_WORK/window.out"
other=$(tr -d '\r' <"$E2E_WORK/window.out" | head -n 1)
e2e_probe activate "$other" >/dev/null
e2e_check "it is topmost" state_has "$other" "topmost=1"
press ctrl+Insert
e2e_check "Ctrl+Insert turns it back" e2e_wait_for 10 state_has "$other" "topmost=0"
e2e_check "with its title unchanged" title_is "$other" "이미 항상 위"
e2e_check "and no mark" no_mark

# The clock wheel over the stand-in clock: volume steps, the clock never sees the wheel.
read -r cl ct cr cb < <(grep '^clock' "$WATCH" | tr -d '\r' | cut -d' ' -f2-)
cx=$(((cl + cr) / 2))
cy=$(((ct + cb) / 2))
e2e_log "stand-in clock at $cl $ct $cr $cb"
wheel_steps() {  # turns one notch and looks for a volume-up press
    local before
    before=$(log_lines)
    mp wheel "$cx" "$cy" 120 >/dev/null
    e2e_wait_for 1 has_key_after "$before" "key 0xaf down ext=1 injected=1 tagged=1"
}
e2e_check "a notch over the clock sends VK_VOLUME_UP" e2e_wait_for 20 wheel_steps
clockWheels=$(wheel_lines TrayClockWClass)
n=$(log_lines)
mp wheel "$cx" "$cy" 120 >/dev/null
e2e_check "one notch, one press" e2e_wait_for 5 has_key_after "$n" "key 0xaf up ext=1 injected=1 tagged=1"
e2e_check "the clock got no WM_MOUSEWHEEL" test "$(wheel_lines TrayClockWClass)" = "$clockWheels"
n=$(log_lines)
mp wheel "$cx" "$cy" 60 >/dev/null
mp wheel "$cx" "$cy" -120 >/dev/null
e2e_check "a half notch then a notch down: one volume-down press" \
    e2e_wait_for 5 has_key_after "$n" "key 0xae up ext=1 injected=1 tagged=1"
e2e_check "the half notch made no volume-up" no_key_after "$n" "key 0xaf"
e2e_check "still nothing for the clock" test "$(wheel_lines TrayClockWClass)" = "$clockWheels"

# The mini tools window's check box switches the feature off (the clock gets the wheel) and on again.
e2e_start /mini
mini_window() { e2e_probe dialog-text "$kMini" 0 | awk -F'\t' '/^window/{print $2}'; }
mini_open() { [ -n "$(mini_window)" ]; }
e2e_check "the mini tools window opens" e2e_wait_for 20 mini_open
mini=$(mini_window)
box=$(e2e_probe child "$mini" 150)
e2e_probe post "$box" 0x00F5 0 0 >/dev/null  # BM_CLICK
e2e_check "switched off, settings.ini holds ClockWheelVolume=0" \
    e2e_wait_for 10 grep -q '^ClockWheelVolume=0' "$E2E_DATA/settings.ini"
clock_gets_wheel() {
    local before
    before=$(wheel_lines TrayClockWClass)
    mp wheel "$cx" "$cy" 120 >/dev/null
    e2e_wait_for 1 test "$(wheel_lines TrayClockWClass)" -gt "$before"
}
n=$(log_lines)
e2e_check "off: the clock gets the wheel" e2e_wait_for 10 clock_gets_wheel
e2e_check "off: no volume step" no_key_after "$n" "key 0xaf"
e2e_probe post "$box" 0x00F5 0 0 >/dev/null
e2e_check "switched on again" e2e_wait_for 10 grep -q '^ClockWheelVolume=1' "$E2E_DATA/settings.ini"
e2e_check "on: a notch over the clock steps the volume again" e2e_wait_for 20 wheel_steps
e2e_probe post "$mini" 0x0010 0 0 >/dev/null

# A popup over the clock takes the wheel itself.
e2e_wine "$PRM_MINI_PROBE" cover "$((cx - 30))" "$((cy - 15))" "$((cx + 30))" "$((cy + 15))" 8 \
    >"$E2E_WORK/cover.out" 2>/dev/null &
cover_pid=$!
E2E_HELPER_PIDS+=($cover_pid)
e2e_check "a popup covers the clock" e2e_wait_for 20 grep -q ready "$E2E_WORK/cover.out"
n=$(log_lines)
mp wheel "$cx" "$cy" 120 >/dev/null
e2e_check "the popup gets the wheel" e2e_wait_for 5 grep -q '^wheel PrmCover 120' "$E2E_WORK/cover.out"
e2e_check "and no volume step is sent" no_key_after "$n" "key 0xaf"

e2e_check "the popup goes" e2e_wait_for 30 e2e_gone "$cover_pid"

# Benchmark (figures only): the time SendInput takes per mouse event with our hook installed (moves elsewhere,
# and wheels over the clock, which our hook swallows) beside the same with only an empty hook in another process.
ours_moves=$(mp bench-mouse move 300 0 0)
ours_wheels=$(mp bench-mouse wheel 200 "$cx" "$cy")
e2e_wine "$PRM_MINI_PROBE" empty-hook 60 >"$E2E_WORK/empty.out" 2>/dev/null &
E2E_HELPER_PIDS+=($!)
e2e_check "an empty mouse hook in another process" e2e_wait_for 20 grep -q ready "$E2E_WORK/empty.out"
e2e_probe post "$box" 0x00F5 0 0 >/dev/null  # our hook off: only the empty one and Wine's own cost remain
e2e_wait_for 10 grep -q '^ClockWheelVolume=0' "$E2E_DATA/settings.ini"
empty_moves=$(mp bench-mouse move 300 0 0)
empty_wheels=$(mp bench-mouse wheel 200 600 300)
bench="median SendInput time per mouse event in us, our hook alone vs an empty hook in another process alone: moves $ours_moves vs $empty_moves; wheels over the clock $ours_wheels vs $empty_wheels"
e2e_log "benchmark: $bench"
echo "$bench" >"$E2E_OUT/$E2E_NAME-bench.txt"

e2e_finish
