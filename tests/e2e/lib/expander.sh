# Helpers of the expander's end-to-end tests: snippets through paromin-data, target programs, xdotool typing.
# Source after lib/e2e.sh.

e2e_xprobe() { e2e_wine "$PRM_EXPANDER_PROBE" "$@" 2>/dev/null | tr -d '\r'; }

# Writes data/snippets.dat from a JSON list given on stdin, with the data tool the product ships.
expander_import_snippets() {
    mkdir -p "$E2E_DATA"
    cat >"$E2E_WORK/snippets.json"
    e2e_wine "$PRM_DATA_TOOL" import-snippets "$(winepath -w "$E2E_DATA")" "$(winepath -w "$E2E_WORK/snippets.json")" \
        >"$E2E_WORK/import.out" 2>&1 </dev/null
}

# Starts paromin.exe /tray and waits until its keyboard hook is installed: the expander's two threads (monitor and
# worker) run beside the main thread, and the main thread, which waits for the hook before it goes on, answers
# messages again.
expander_start_paromin() {
    e2e_start /tray
    e2e_probe wait-threads Paromin.Main 3 30000
}

# The X window that receives xdotool keys: Wine's virtual desktop.
expander_focus_desktop() { e2e_focus_desktop; }

# Starts a Wine program in the background; its pid is appended to E2E_HELPER_PIDS so e2e_finish ends it.
expander_launch() {
    (cd "$E2E_WORK" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$@" >/dev/null 2>&1 </dev/null) &
    E2E_HELPER_PIDS+=($!)
}

# xdotool typing at DELAY ms per key (default 20, i.e. 50 keys a second).
expander_type() { xdotool type --delay "${2:-20}" -- "$1"; }
expander_key() { xdotool key --delay "${2:-20}" $1; }

# Polls until the edit control HANDLE shows exactly EXPECTED (\n and \r written as such).
expander_text_is() {  # HANDLE EXPECTED
    [ "$(e2e_xprobe text "$1")" = "$2" ]
}

# Clicks into the middle of the window HANDLE: the surest way to give it the keyboard, whatever window an
# earlier test or a late balloon left active.
expander_click_into() {  # HANDLE
    local left top right bottom
    read -r left top right bottom <<<"$(e2e_probe rect "$1")"
    [ -n "$bottom" ] || return 1
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
}

# Types a probe key until the edit control HANDLE shows it (the first keys after a program opens may land
# before its field has the focus), then empties the control.
expander_wait_keys_arrive() {  # HANDLE
    local tries=0
    while [ $tries -lt 20 ]; do
        expander_click_into "$1"
        xdotool key period
        sleep 0.5
        if [ -n "$(e2e_xprobe text "$1")" ]; then
            expander_key ctrl+a
            expander_key BackSpace
            e2e_wait_for 5 expander_text_is "$1" ''
            return 0
        fi
        tries=$((tries + 1))
    done
    return 1
}

# Gives the X focus to the Wine window whose title matches TITLE (a regular expression). A window that activated
# itself has the X focus already; moving it to the desktop window (expander_focus_desktop) loses the keys typed
# afterwards, so tests of such windows focus the window itself.
expander_focus_title() {  # TITLE
    local window
    window=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
}

# Opens the helper's target window of KIND (multi, single, password, terminal; titled "PRM target KIND", the
# terminal "PRM terminal"). Sets EXPANDER_TARGET to the handle of the control that takes the keys and
# EXPANDER_TARGET_PID to the launcher's pid (also in E2E_HELPER_PIDS).
expander_open_target() {  # KIND
    local out="$E2E_WORK/target-$1.out"
    (cd "$E2E_WORK" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$PRM_EXPANDER_PROBE" target "$1" \
        >"$out" 2>/dev/null </dev/null) &
    EXPANDER_TARGET_PID=$!
    E2E_HELPER_PIDS+=("$EXPANDER_TARGET_PID")
    e2e_wait_for 30 grep -q '^control 0x' "$out" || return 1
    EXPANDER_TARGET=$(sed -n 's/^control \(0x[0-9a-f]*\).*/\1/p' "$out" | head -n 1)
}

# Ends the target window opened last and waits until it is gone.
expander_close_target() {
    kill "$EXPANDER_TARGET_PID" 2>/dev/null
    e2e_wait_for 15 bash -c "! kill -0 $EXPANDER_TARGET_PID 2>/dev/null"
}
