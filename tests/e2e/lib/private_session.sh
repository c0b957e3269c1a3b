# A Wine server, prefix and desktop of a test's own, for tests that change what Wine reads only when its server
# starts (the DPI). Source after lib/e2e.sh and scripts/lib/wine.sh, with WINEPREFIX set to the private prefix.

# Starts (or restarts) the private prefix's server and desktop at DPI, the desktop SIZE (default 1280x800).
e2e_private_session_at() {  # DPI [SIZE]
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    [ -d "$WINEPREFIX" ] || cp -a "$(prm_repo_root)/build/wine-template" "$WINEPREFIX"
    wineserver -p >/dev/null 2>&1
    e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1
    wineboot >/dev/null 2>&1 </dev/null
    (wine explorer /desktop=Default,"${2:-1280x800}" >/dev/null 2>&1 </dev/null &)
}
