# End-to-end test helpers: source this from a test script run by CTest (environment PRM_BUILD_DIR, PRM_PAROMIN,
# PRM_PROBE set by tests/e2e/CMakeLists.txt). Each test gets a fresh work folder with its own copy of paromin.exe,
# so its data folder starts empty.
set -uo pipefail

e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

# Re-run the calling script inside a Wine session for this build when it is not in one already.
if [ "${PRM_WINE_SESSION:-}" != "$(cd "$PRM_BUILD_DIR" && pwd)" ]; then
    exec flock "$PRM_BUILD_DIR/wine/.session.lock" "$e2e_root/scripts/wine-session" "$PRM_BUILD_DIR" \
        bash "$0" "$@"
fi

E2E_NAME=$(basename "$0" .sh)
E2E_WORK="$PRM_BUILD_DIR/e2e-work/$E2E_NAME"
E2E_OUT="$PRM_BUILD_DIR/e2e-output"
rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK/app" "$E2E_OUT"
cp "$PRM_PAROMIN" "$E2E_WORK/app/paromin.exe"
E2E_EXE="$E2E_WORK/app/paromin.exe"
E2E_DATA="$E2E_WORK/app/data"
E2E_PIDS=()         # paromin.exe instances: asked to exit
E2E_HELPER_PIDS=()  # other programs a test started (target programs): ended at once
e2e_failures=0

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*"; }
e2e_fail() {
    printf '[%s] FAIL: %s\n' "$E2E_NAME" "$*"
    e2e_failures=$((e2e_failures + 1))
}
e2e_check() {  # DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}

e2e_wine() { LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$@"; }
e2e_probe() { e2e_wine "$PRM_PROBE" "$@" 2>/dev/null | tr -d '\r'; }

# Starts paromin.exe with ARGS in the background; E2E_PID is the launcher's pid.
e2e_start() {
    (cd "$E2E_WORK/app" && exec env LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine "$E2E_EXE" "$@" \
        >"$E2E_WORK/paromin.out" 2>&1 </dev/null) &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# Polls COMMAND until it succeeds or SECONDS pass.
e2e_wait_for() {  # SECONDS COMMAND...
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

e2e_window() { e2e_probe find "$1" "${2:-0}"; }  # CLASS [TIMEOUT_MS] → handle
e2e_has_window() { e2e_window "$@" >/dev/null; }  # CLASS [TIMEOUT_MS] → status only

# Gives the X keyboard focus back to the Wine desktop window, where Wine expects it; an earlier test that typed
# into a window of its own (since closed) leaves it nowhere, and keys such as Esc on a menu are then lost.
e2e_focus_desktop() {
    local desktop
    desktop=$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n 1)
    [ -n "$desktop" ] && xdotool windowfocus --sync "$desktop" 2>/dev/null
    return 0
}

e2e_screenshot() {  # NAME
    import -window root "$E2E_OUT/$E2E_NAME-$1.png" 2>/dev/null && e2e_log "screenshot: $E2E_OUT/$E2E_NAME-$1.png"
}

# Asks the running instance to exit the way the tray's Exit does (its main window is destroyed) and waits, then
# ends the helper programs.
e2e_stop() {
    e2e_stop_paromin
    local pid
    for pid in "${E2E_HELPER_PIDS[@]}"; do
        e2e_end_helper "$pid"
    done
    E2E_HELPER_PIDS=()
}

# The same for paromin.exe alone, for a restart in front of the same helper programs.
e2e_stop_paromin() {
    local main
    main=$(e2e_window Paromin.Main 0) && e2e_probe post "$main" 0x10 0 0 >/dev/null
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        if ! e2e_wait_for 15 e2e_gone "$pid"; then
            # Worth a line in the log: a program that ignores its own exit for this long is a fault, and until it
            # has gone its single-instance mutex turns the next start into a silent hand-over.
            e2e_log "process $pid still running 15 s after the exit request; killing it"
            kill "$pid" 2>/dev/null
            e2e_wait_for 10 e2e_gone "$pid"
        fi
    done
    E2E_PIDS=()
}
e2e_gone() { ! kill -0 "$1" 2>/dev/null; }
# A helper started as `e2e_wine … &` is a subshell whose child is the Windows program: ending the subshell alone
# leaves the program running in the session, where a hotkey it holds would fail the next test's registration.
e2e_end_helper() {  # PID
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do
        kill "$child" 2>/dev/null
        e2e_wait_for 10 e2e_gone "$child"
    done
    kill "$1" 2>/dev/null
    e2e_wait_for 10 e2e_gone "$1"
}

# What the program printed, for a failure's log.
e2e_show_output() { e2e_log "paromin output:" && sed 's/^/    /' "$E2E_WORK/paromin.out" 2>/dev/null; }

e2e_finish() {
    e2e_stop
    if [ $e2e_failures -gt 0 ]; then
        e2e_log "$e2e_failures check(s) failed"
        exit 1
    fi
    e2e_log "all checks passed"
    exit 0
}
