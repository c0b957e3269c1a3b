#!/usr/bin/env bash
# The notification icon of the real paromin.exe in the Wine desktop's task bar: its menu, its notices, and Exit.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/tray.sh"

tray_menu_gone() { ! tray_probe menu-items 0 >/dev/null; }
# Polls the balloon on screen until it shows exactly TEXT (an earlier notice may still be up for a few seconds).
tray_balloon_is() { [ "$(tray_probe balloon-text 500)" = "$1" ]; }
paromin_gone() { ! e2e_has_window Paromin.Main 0; }

e2e_focus_desktop
e2e_start /tray
e2e_check "hidden main window exists" e2e_has_window Paromin.Main 20000
main=$(e2e_window Paromin.Main 0)

# The icon sits in the task bar and answers a right click with the menu; Esc closes it and nothing else happens.
e2e_check "right click on the icon shows the menu" tray_open_menu
e2e_screenshot menu
e2e_log "menu: $(tr '\n' '|' <"$E2E_WORK/menu.txt")"
xdotool key Escape
e2e_check "Esc closes the menu" e2e_wait_for 10 tray_menu_gone
e2e_check "the program still runs after Esc" e2e_has_window Paromin.Main 0

# Expander notice 1 (a warning) arrives as a posted message and shows as a balloon with its text.
e2e_probe post "$main" 0x8003 1 0 >/dev/null  # WM_APP_EXPANDER_NOTICE
e2e_check "notice 1 shows its text in a balloon" \
    e2e_wait_for 30 tray_balloon_is "입력 감지를 시작하지 못해 텍스트 대치가 꺼져 있습니다."
e2e_screenshot notice-1

# The shell restarts: the icon is gone until "TaskbarCreated" arrives, then it is added again and answers.
e2e_check "shell restart: the icon is removed and the restart announced" tray_probe shell-restart "$main"
e2e_check "shell restart: the icon is back and shows the menu" tray_open_menu
# Under Wine only the first menu of the run reliably gets keys; a click outside dismisses any of them.
xdotool mousemove 640 300 click 1
e2e_check "shell restart: a click elsewhere closes the menu" e2e_wait_for 10 tray_menu_gone
e2e_check "the program still runs" e2e_has_window Paromin.Main 0

# "종료(&X)" from the menu ends the program: the icon goes with it.
e2e_check "the menu opens again" tray_open_menu
# A click on the last item (keys reach only the first menu of the run under Wine).
read -r left _ _ bottom <<<"$(tray_probe menu-rect)"
xdotool mousemove $((left + 40)) $((bottom - 10)) click 1
e2e_check "종료 ends the program" e2e_wait_for 20 paromin_gone
e2e_screenshot after-exit

# A notice of 300 characters, shown through the program's own tray code by the helper, is cut to its first 255.
expected=$(python3 - <<'PY'
text = ""
block = 1
while len(text) < 300:
    text += "%04d가나다라마바사아자" % block
    block += 1
print(text[:255], end="")
PY
)
e2e_wine "$TRAY_PROBE" show-notice 300 40 >"$E2E_WORK/notice.out" 2>/dev/null &
helper=$!
e2e_check "helper added its icon" e2e_wait_for 20 grep -q shown "$E2E_WORK/notice.out"
e2e_check "a 300-character notice shows its first 255 characters" e2e_wait_for 30 tray_balloon_is "$expected"
e2e_screenshot notice-300
e2e_end_helper "$helper"
wait "$helper" 2>/dev/null

e2e_finish
