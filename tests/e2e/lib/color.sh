# Helpers of the colour tools' e2e tests: the lens, the workspace and the toast. Source after e2e.sh.
readonly kWorkspace="색상 작업창 - 파로민"

lens_shown() { e2e_has_window Paromin.Magnifier; }
lens_gone() { ! lens_shown; }
workspace() { e2e_probe titled "$kWorkspace" "${1:-0}"; }
workspace_shown() { [ -n "$(workspace)" ]; }
workspace_hidden() { ! workspace_shown; }
child() { e2e_probe child "$1" "$2"; }
text_of() { e2e_probe text "$1"; }
text_is() { [ "$(text_of "$1")" = "$2" ]; }  # HWND EXPECTED
post_command() { e2e_probe post "$1" $WM_COMMAND "$2" "${3:-0}" >/dev/null; }  # WINDOW WPARAM [LPARAM]
# The lens (141 pixels at 96 DPI) is centred on the point.
lens_at() {  # X Y
    local l t r b
    read -r l t r b < <(e2e_probe rect "$(e2e_window Paromin.Magnifier)")
    [ "$l" = $(($1 - 70)) ] && [ "$t" = $(($2 - 70)) ]
}
# Starts a pick with the pointer at X Y and waits for the lens there. The pointer is moved through X, not with
# SetCursorPos: Wine turns a warp into a pointer event that may arrive late and undo the picker's own arrow-key move.
pick_at() {  # X Y
    xdotool mousemove --sync "$1" "$2"
    e2e_start /pick
    e2e_wait_for 30 lens_shown && e2e_wait_for 10 lens_at "$1" "$2"
}
# Clicks and waits for the toast; the watch starts first since the toast lives only 1.4 s.
click_expecting_toast() {  # TEXT
    local seen="$E2E_WORK/toast-seen"
    rm -f "$seen"
    # Straight to the file: a pipe through tr would hold the first word back until the probe ends.
    (e2e_wine "$PRM_PROBE" titled "$1" 15000 watching >"$seen" 2>/dev/null) &
    local watch=$!
    watching() { grep -q watching "$seen" 2>/dev/null; }
    e2e_wait_for 20 watching
    xdotool click 1
    wait "$watch"
    grep -q '^0x' "$seen"
}
