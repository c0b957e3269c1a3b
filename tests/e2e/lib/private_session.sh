# A Wine prefix, wineserver and X display of the calling test's own, for tests that change what Wine reads only when
# its server starts (the DPI). Source after lib/e2e.sh; the prefix is copied from the build's template and removed
# on exit, and the session shared by the other tests never restarts.
source "$e2e_root/scripts/lib/wine.sh"

# The display's and the desktop's size: E2E_SCREEN when the test sets it before sourcing this, else 1280x800.
e2e_screen=${E2E_SCREEN:-1280x800}

dpi_prefix="$PRM_BUILD_DIR/e2e-work/$E2E_NAME-prefix"
end_private_session() {
    prm_wine_session_end
    rm -rf "$dpi_prefix"
}
trap end_private_session EXIT

# Starts (or restarts) the private prefix's server and desktop at DPI.
private_session_at() {  # DPI
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    [ -d "$dpi_prefix" ] || cp -a "$(prm_repo_root)/build/wine-template" "$dpi_prefix"
    wineserver -p >/dev/null 2>&1
    e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    wineboot >/dev/null 2>&1 </dev/null
    (wine explorer /desktop=Default,"$e2e_screen" >/dev/null 2>&1 </dev/null &)
}

export WINEPREFIX="$dpi_prefix"
if [ "$e2e_screen" = 1280x800 ]; then
    prm_start_display
else
    screen_fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${e2e_screen}x24" -nolisten tcp 3>"$screen_fd_file" >/dev/null 2>&1 &
    PRM_XVFB_PID=$!
    e2e_wait_for 20 test -s "$screen_fd_file"
    export DISPLAY=":$(head -n 1 "$screen_fd_file")"
    rm -f "$screen_fd_file"
fi
