# The notification icon from outside, through the tray helper program. Source after lib/e2e.sh.

TRAY_PROBE="$PRM_BUILD_DIR/tests/app/tray_probe.exe"
tray_probe() { e2e_wine "$TRAY_PROBE" "$@" 2>/dev/null | tr -d '\r'; }

# Right-clicks the icon until its menu shows (a click that lands while the task bar is still settling is lost);
# the menu's items go to $E2E_WORK/menu.txt.
tray_open_menu() {
    local attempt point
    for attempt in 1 2 3 4 5; do
        point=$(tray_probe icon-point) || return 1
        # shellcheck disable=SC2086  # "x y"
        xdotool mousemove $point click 3
        tray_probe menu-items 3000 >"$E2E_WORK/menu.txt" && return 0
    done
    return 1
}
