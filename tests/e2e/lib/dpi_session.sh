# A Wine prefix, wineserver and X display of the calling test's own, for tests that change the DPI: Wine reads it
# only when its server starts, and the session shared by the other tests must never restart. Source after e2e.sh;
# call e2e_dpi_session_at DPI before each start.
source "$e2e_root/scripts/lib/wine.sh"

e2e_dpi_prefix="$PRM_BUILD_DIR/e2e-work/$E2E_NAME-prefix"
e2e_dpi_session_end() {
    prm_wine_session_end
    rm -rf "$e2e_dpi_prefix"
}
trap e2e_dpi_session_end EXIT

# Starts (or restarts) the private prefix's server and desktop at DPI.
e2e_dpi_session_at() {  # DPI
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    [ -d "$e2e_dpi_prefix" ] || cp -a "$(prm_repo_root)/build/wine-template" "$e2e_dpi_prefix"
    wineserver -p >/dev/null 2>&1
    e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    wineboot >/dev/null 2>&1 </dev/null
    (wine explorer /desktop=Default,1280x800 >/dev/null 2>&1 </dev/null &)
}

export WINEPREFIX="$e2e_dpi_prefix"
prm_start_display
