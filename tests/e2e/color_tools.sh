#!/usr/bin/env bash
# The magnifier picker and the colour workspace of the real paromin.exe under Wine (snapshot path: Wine refuses
# capture exclusion). A helper window painted RGB(18,171,239) is the target; the mouse and keys come through X.
# Under Xvfb the nearly transparent overlay may be drawn opaque, so screenshots during a pick show it around
# the lens. Screenshots go to the e2e output.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/color.sh"

readonly WM_COMMAND=0x0111 CB_SETCURSEL=0x014E
# The target: 300,300 to 499,499.
readonly kLeft=300 kRight=499

clipboard_text() { e2e_probe clipboard-get | sed -n 1p; }
clipboard_is() { [ "$(clipboard_text)" = "$1" ]; }
restart_with() {  # settings.ini lines; the target window stays
    e2e_stop_paromin
    mkdir -p "$E2E_DATA"
    printf '%s\r\n' "$@" >"$E2E_DATA/settings.ini"
}

e2e_wine "$PRM_PROBE" paint-window 18 171 239 $kLeft $kLeft 200 200 >/dev/null 2>&1 &
E2E_HELPER_PIDS+=($!)
target_painted() { [ "$(e2e_probe pixel 400 400)" = "12ABEF" ]; }
e2e_check "target window painted" e2e_wait_for 30 target_painted
e2e_focus_desktop

# Copy-only: a click copies the code and a toast says so.
restart_with ColorCopyOnly=1
e2e_probe clipboard-set before >/dev/null
e2e_check "lens shown on /pick" pick_at 400 400
e2e_screenshot lens-96dpi
e2e_check "toast 복사됨: #12ABEF after a click" click_expecting_toast "복사됨: #12ABEF"
e2e_screenshot toast-96dpi
e2e_check "click copies #12ABEF" e2e_wait_for 10 clipboard_is "#12ABEF"
e2e_check "lens gone after the click" e2e_wait_for 5 lens_gone

# Esc and a right click cancel and leave the clipboard alone.
e2e_probe clipboard-set before >/dev/null
e2e_check "second pick" pick_at 400 400
xdotool key Escape
e2e_check "Esc ends the pick" e2e_wait_for 10 lens_gone
e2e_check "second pick" pick_at 400 400
xdotool click 3
e2e_check "right click ends the pick" e2e_wait_for 10 lens_gone
e2e_check "clipboard untouched by Esc and right click" clipboard_is before

# Format RGB(); on the target's right edge one Right arrow takes the neighbouring pixel.
restart_with ColorCopyOnly=1 ColorFormat=2
e2e_check "lens shown (RGB())" pick_at 400 400
xdotool key Return
e2e_check "RGB() copies RGB(18,171,239)" e2e_wait_for 10 clipboard_is "RGB(18,171,239)"
e2e_wait_for 5 lens_gone
e2e_check "lens shown on the edge" pick_at $kRight 400
xdotool key Right
e2e_check "one Right arrow moves the lens one pixel" e2e_wait_for 10 lens_at $((kRight + 1)) 400
xdotool key Return
e2e_check "Right then Enter takes the neighbouring pixel" e2e_wait_for 10 eval '! clipboard_is "RGB(18,171,239)" && [ "$(clipboard_text)" != "#12ABEF" ] && [[ "$(clipboard_text)" == RGB* ]]'
e2e_log "the neighbouring pixel copied as $(clipboard_text)"

# The workspace: a pick opens it with the colour.
restart_with ColorCopyOnly=0
e2e_check "lens shown (workspace)" pick_at 400 400
xdotool click 1
e2e_check "workspace opens" e2e_wait_for 30 workspace_shown
window=$(workspace)
hex=$(child "$window" 312)
status=$(child "$window" 311)
e2e_check "HEX 12ABEF" text_is "$hex" 12ABEF
e2e_check "R 18" text_is "$(child "$window" 320)" 18
e2e_check "G 171" text_is "$(child "$window" 321)" 171
e2e_check "B 239" text_is "$(child "$window" 322)" 239
e2e_probe settle "$window" >/dev/null
e2e_screenshot workspace-96dpi-theme0

# 다시 추출 then Esc: back unchanged, with the status.
e2e_probe cursor 100 100 >/dev/null
post_command "$window" 306
e2e_check "re-pick hides the workspace and shows the lens" e2e_wait_for 10 lens_shown
e2e_check "workspace hidden during the re-pick" workspace_hidden
# /color during the pick changes nothing.
e2e_start /color
e2e_check "/color during a pick leaves the workspace hidden" workspace_hidden
xdotool key Escape
e2e_check "Esc brings the workspace back" e2e_wait_for 10 workspace_shown
e2e_check "status 추출을 취소했습니다." e2e_wait_for 5 text_is "$status" "추출을 취소했습니다."
e2e_check "HEX unchanged" text_is "$hex" 12ABEF

# 300 in R shows 255 after leaving the field.
red=$(child "$window" 320)
e2e_probe set-text "$red" 300 >/dev/null
post_command "$window" $(((0x0200 << 16) | 320)) "$red"
e2e_check "300 in R shows 255 after leaving" e2e_wait_for 5 text_is "$red" 255

# ff0000 in HEX turns the preview red while typing.
e2e_probe set-text "$hex" ff0000 >/dev/null
e2e_check "HEX ff0000 sets R 255" e2e_wait_for 5 text_is "$red" 255
e2e_check "and G 0" text_is "$(child "$window" 321)" 0
e2e_check "code field #FF0000" text_is "$(child "$window" 309)" "#FF0000"
e2e_probe settle "$window" >/dev/null
e2e_screenshot workspace-96dpi-red

# The eleventh custom colour drops the first; settings.ini follows.
for i in 01 02 03 04 05 06 07 08 09 0A 0B; do
    e2e_probe set-text "$hex" "0000$i" >/dev/null
    post_command "$window" 305
done
e2e_check "CustomColor0 is the second colour" e2e_wait_for 5 grep -q '^CustomColor0=020000' "$E2E_DATA/settings.ini"
e2e_check "CustomColor9 is the eleventh" grep -q '^CustomColor9=0B0000' "$E2E_DATA/settings.ini"

# Three themes.
theme=$(child "$window" 300)
for t in 1 2; do
    e2e_probe post "$theme" $CB_SETCURSEL $t 0 >/dev/null
    post_command "$window" $(((1 << 16) | 300)) "$theme"
    e2e_check "ColorTheme=$t saved" e2e_wait_for 5 grep -q "^ColorTheme=$t" "$E2E_DATA/settings.ini"
    e2e_probe settle "$window" >/dev/null
    e2e_screenshot workspace-96dpi-theme$t
done

e2e_finish
