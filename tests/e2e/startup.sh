#!/usr/bin/env bash
# Start-up, single instance and the data folder check of the real paromin.exe under Wine.
source "$(dirname "$0")/lib/e2e.sh"

# A tray start creates the hidden main window and the data folder, and leaves no write probe behind.
e2e_start /tray
e2e_check "hidden main window exists after /tray" e2e_has_window Paromin.Main 20000
e2e_check "data folder created" test -d "$E2E_DATA"
e2e_check "no .write-test.tmp remains" test ! -e "$E2E_DATA/.write-test.tmp"

# A second /tray start exits at once and silently.
result=$(e2e_probe run-timed 5000 "$(winepath -w "$E2E_EXE") /tray")
e2e_log "second /tray: $result"
e2e_check "second /tray exits 0 at once" bash -c "[[ '$result' =~ ^exit\ 0\  ]]"
e2e_stop

# A second /palette (or /color) hands its command to the running instance and exits 0 within a second. The probe
# stands in for the first instance so the test sees exactly what arrives.
e2e_wine "$PRM_PROBE" fake-instance 60000 >"$E2E_WORK/fake.out" 2>/dev/null &
fake=$!
e2e_wait_for 20 grep -q ready "$E2E_WORK/fake.out"
opens_seen() { grep -c '^open ' "$E2E_WORK/fake.out"; }
last_open_is() { [ "$(opens_seen)" -gt "$1" ] && [ "$(grep '^open ' "$E2E_WORK/fake.out" | tail -n 1)" = "open $2" ]; }
for pair in "/palette:0" "/color:1" "--HELP:6" ":0"; do
    argument=${pair%%:*}
    expected=${pair##*:}
    before=$(opens_seen)
    result=$(e2e_probe run-timed 5000 "$(winepath -w "$E2E_EXE") $argument")
    e2e_log "second start '$argument': $result"
    # About 0.2 s on an idle machine; the bound only tells "found the running window at once" from "searched
    # for 5 s and gave up", so a busy machine does not fail the test.
    ms=$(echo "$result" | awk '/^exit 0 /{print int($3)}')
    e2e_check "second start '$argument' exits 0 without searching" test -n "$ms" -a "${ms:-9999}" -lt 4000
    e2e_check "running instance receives open $expected" e2e_wait_for 10 last_open_is "$before" "$expected"
done
main=$(e2e_window Paromin.Main 0) && e2e_probe post "$main" 0x10 0 0 >/dev/null
wait $fake

# A plain file named "data" beside the executable: the warning box explains, and nothing is written.
rm -rf "$E2E_DATA"
: >"$E2E_DATA"
e2e_start /tray
box=$(e2e_probe dialog-text 파로민 20000)
handle=$(awk -F'\t' '/^window/{print $2}' <<<"$box")
e2e_probe settle "$handle"
e2e_screenshot data-file-warning
e2e_check "warning box names the file problem" grep -q "같은 이름의 'data' 파일이 있어 폴더를 만들 수 없습니다." <<<"$box"
e2e_check "warning box shows where" grep -q "위치: .*\\\\data" <<<"$box"
e2e_probe post "$handle" 0x0111 1 0 >/dev/null  # WM_COMMAND IDOK closes the box
e2e_check "the program keeps running after the box" e2e_has_window Paromin.Main 20000
e2e_check "data is still a plain file" test -f "$E2E_DATA"
e2e_check "nothing else was written beside it" test "$(ls "$E2E_WORK/app")" = "$(printf 'data\nparomin.exe')"
e2e_stop

# A read-only data folder (Wine runs as root here, so only an immutable folder refuses writes): the box names
# access denied with its code, and the program runs on without writing.
rm -f "$E2E_DATA"
mkdir -p "$E2E_DATA"
if chattr +i "$E2E_DATA" 2>/dev/null; then
    trap 'chattr -i "$E2E_DATA" 2>/dev/null' EXIT
    e2e_start /tray
    box=$(e2e_probe dialog-text 파로민 20000)
    e2e_check "read-only folder: box says it cannot write, with code 5" \
        grep -q "문제: 폴더에 쓸 수 없습니다: .* (오류 5)" <<<"$box"
    if [ -z "$box" ]; then
        e2e_gone "$E2E_PID" && e2e_log "no box: the program has already ended" || e2e_log "no box: still running"
        e2e_show_output
    fi
    handle=$(awk -F'\t' '/^window/{print $2}' <<<"$box")
    e2e_probe post "$handle" 0x0111 1 0 >/dev/null
    e2e_check "read-only folder: the program keeps running" e2e_has_window Paromin.Main 20000
    e2e_check "read-only folder: nothing written" test -z "$(ls -A "$E2E_DATA")"
    e2e_stop
    chattr -i "$E2E_DATA"
else
    e2e_log "skipped: this file system cannot make a folder immutable"
fi

e2e_finish
