# Helpers of the backup, restore and legacy tests: the settings window's dialogs and the system's file dialogs.
# Source after lib/e2e.sh; the script sets kSettings, WM_COMMAND and IDOK.

window_of() { e2e_probe dialog-text "$1" "${2:-0}" | awk -F'\t' '/^window/{print $2}'; }
is_open() { [ -n "$(window_of "$1")" ]; }
is_closed() { ! is_open "$1"; }
settings() { window_of "$kSettings"; }
child() { e2e_probe child "$1" "$2"; }

# Types PATH into the file dialog titled TITLE and presses its OK button.
choose_file() {  # TITLE PATH
    e2e_wait_for 15 is_open "$1" || return 1
    local dialog
    dialog=$(window_of "$1")
    e2e_probe set-text "$(child "$dialog" 1148)" "$(winepath -w "$2")" >/dev/null
    e2e_probe post "$dialog" $WM_COMMAND $IDOK 0 >/dev/null
    e2e_wait_for 15 is_closed "$1"
}
