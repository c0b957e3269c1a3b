# Shared Wine plumbing for the test runner, the emulator wrapper and the run command. Source it; it defines
# functions only.
#
# Every build directory gets its own prefix (BUILD/wine/prefix), copied from one Korean-locale template made once
# per checkout (build/wine-template), so parallel builds never share a wineserver. Nothing ever uses ~/.wine.

prm_repo_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd
}

prm_wine_env() {  # BUILD_DIR
    local build_dir=$1
    export WINEPREFIX="$build_dir/wine/prefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d;winemenubuilder.exe=d"
    # A Korean-locale prefix: code page 949, Korean UI fonts mapped to Nanum, Korean system messages.
    export LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
}

# What the template holds; a template or a prefix copied from one with another stamp is made again.
readonly PRM_WINE_TEMPLATE_STAMP="prm-template 2: desktop, Wine fonts, symbol font links"

prm_wine_stamp_is_current() {  # PREFIX
    [ "$(cat "$1/.prm-ready" 2>/dev/null)" = "$PRM_WINE_TEMPLATE_STAMP" ]
}

# Fonts that make the Wine desktop look as Windows does (run with WINEPREFIX set, Korean locale):
# - Wine's own fonts (Marlett draws the caption buttons, Tahoma): Debian's Wine looks for them beside its data folder
#   but the fonts-wine package puts them in /usr/share/wine/fonts, so that folder is named as a font path.
# - "Malgun Gothic", the font the program asks for, stands in as Nanum Barun Gothic. Without it Wine picks Nanum
#   Gothic, whose hinting collapses the shafts of → and ← to nothing below about 20 pixels (only "›" "‹" show).
# - Symbola is linked behind the Nanum faces (under their Korean and English family names, as Wine looks up links by
#   the name of the face it chose), so symbols they lack (↩ ↪ ⤴ ⤵ ☀ ✓ ...) draw instead of boxes or nothing.
prm_wine_register_fonts() {
    local fonts='HKCU\Software\Wine\Fonts' substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    local links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' face
    [ -d /usr/share/wine/fonts ] && wine reg add "$fonts" /v Path /d 'Z:\usr\share\wine\fonts' /f >/dev/null 2>&1
    wine reg add "$substitutes" /v 'Malgun Gothic' /d NanumBarunGothic /f >/dev/null 2>&1
    for face in 나눔바른고딕 NanumBarunGothic 나눔고딕 NanumGothic; do
        wine reg add "$links" /v "$face" /t REG_MULTI_SZ /d 'Symbola_hint.ttf,Symbola' /f >/dev/null 2>&1
    done
}

# Creates the template prefix once (under a lock), then this build directory's copy of it.
prm_wine_prepare_prefix() {  # BUILD_DIR
    local build_dir=$1 root template
    root=$(prm_repo_root)
    template="$root/build/wine-template"
    mkdir -p "$root/build" "$build_dir/wine"
    (
        flock 9
        if ! prm_wine_stamp_is_current "$template"; then
            rm -rf "$template"
            local display_pid=""
            if [ -z "${DISPLAY:-}" ]; then
                prm_start_display
                display_pid=$PRM_XVFB_PID
            fi
            WINEPREFIX="$template" wineboot -i >/dev/null 2>&1
            # One shared virtual desktop with a task bar: windows get frames, the notification area exists, and
            # every process of the prefix (test helpers too) sees the same desktop.
            WINEPREFIX="$template" wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
            WINEPREFIX="$template" wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f \
                >/dev/null 2>&1
            WINEPREFIX="$template" prm_wine_register_fonts
            WINEPREFIX="$template" wineserver -w
            [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
            echo "$PRM_WINE_TEMPLATE_STAMP" >"$template/.prm-ready"
        fi
    ) 9>"$root/build/.wine-template.lock"
    (
        flock 9
        if ! prm_wine_stamp_is_current "$WINEPREFIX"; then
            rm -rf "$WINEPREFIX"
            cp -a "$template" "$WINEPREFIX"
        fi
    ) 9>"$build_dir/wine/.prefix.lock"
}

# Starts a private Xvfb on a free display number and exports DISPLAY; PRM_XVFB_PID holds its pid.
prm_start_display() {
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    PRM_XVFB_PID=$!
    local deadline=$((SECONDS + 20))
    while [ ! -s "$fd_file" ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$fd_file")"
    rm -f "$fd_file"
}

prm_display_usable() {
    [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# Ends this prefix's wine processes and the private display, if any. Safe to call twice.
prm_wine_session_end() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "${PRM_XVFB_PID:-}" ]; then
        kill "$PRM_XVFB_PID" 2>/dev/null || true
        wait "$PRM_XVFB_PID" 2>/dev/null || true
        PRM_XVFB_PID=""
    fi
}
