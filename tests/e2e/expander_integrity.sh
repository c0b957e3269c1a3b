#!/usr/bin/env bash
# Keystroke integrity: thousands of keys of random text with embedded abbreviations, Backspace, Enter and Shift,
# typed by xdotool into Wine's notepad at 50 keys a second or faster. The final text must equal the expected text
# exactly: no keystroke lost, doubled or reordered by the holds and replays around each replacement.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

keys_wanted=${PRM_INTEGRITY_KEYS:-3000}
delay_ms=${PRM_INTEGRITY_DELAY_MS:-16}

expander_import_snippets <<'JSON'
{"snippets":[
 {"abbreviation":"qzx","body":"Kind regards"},
 {"abbreviation":"vvk","body":"line one\nline two"},
 {"abbreviation":"zqp","body":"OK"}]}
JSON
e2e_check "paromin starts" expander_start_paromin
expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
expander_focus_desktop
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"

# The script of keys (xdotool key names) and the text it must produce, from a seeded generator that
# follows the expander's rules: an abbreviation completed by a character key becomes its body; Backspace removes
# the last character (and from the history); Enter clears the history.
python3 - "$keys_wanted" "$E2E_WORK/chain" "$E2E_WORK/expected" "$E2E_WORK/pattern" <<'PY'
import random, re, sys
keys_wanted, chain_path, expected_path, pattern_path = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
rules = {"qzx": "Kind regards", "vvk": "line one\r\nline two", "zqp": "OK"}
rnd = random.Random(20261216)
letters = "abcdefghilmnorstuwy"  # no abbreviation can start by chance: q, v, z appear only in abbreviations
chain, text, pattern, keys, word_left = [], [], [], 0, 0
def visible(t):
    return t.replace("\r", "\\r").replace("\n", "\\n")
def press(ch):
    global keys
    chain.append("space" if ch == " " else ("shift+" + ch.lower() if ch.isupper() else ch))
    keys += 2 if ch.isupper() else 1  # Shift is a key of its own
while keys < keys_wanted:
    r = rnd.random()
    if r < 0.10:
        abbreviation = rnd.choice(list(rules))
        for ch in abbreviation:
            press(ch)
        text.extend(rules[abbreviation])
        pattern.append("(?:" + re.escape(visible(rules[abbreviation])) + "|" + abbreviation + ")")
        word_left = 0
    elif r < 0.16 and word_left > 0:  # Backspace only inside the plain word just typed
        chain.append("BackSpace"); keys += 1
        text.pop(); word_left -= 1
        pattern[-1] = pattern[-1][:-2] if pattern[-1].endswith("\\ ") else pattern[-1][:-1]
    elif r < 0.20:
        chain.append("Return"); keys += 1
        text.extend("\r\n"); pattern.append(re.escape("\\r\\n"))
        word_left = 0
    else:
        word = "".join(rnd.choice(letters) for _ in range(rnd.randint(2, 7)))
        if rnd.random() < 0.2:
            word = word.capitalize()
        for ch in word + " ":
            press(ch)
        text.extend(word + " "); pattern.append(re.escape(word + " "))
        word_left = len(word) + 1
open(chain_path, "w").write("\n".join(chain))
open(chain_path + ".count", "w").write(str(keys))
open(expected_path, "w").write(visible("".join(text)) + "\n")
open(pattern_path, "w").write("".join(pattern))
PY
mapfile -t chain <"$E2E_WORK/chain"
count=$(cat "$E2E_WORK/chain.count")
expected=$(cat "$E2E_WORK/expected")
start=$(date +%s.%N)
# One xdotool process for the whole run, so the rate is xdotool's own.
xdotool key --delay "$delay_ms" "${chain[@]}"
typed=$(date +%s.%N)
rate=$(python3 -c "print(f'{$count / ($typed - $start):.1f}')")
e2e_log "typed $count keys in $(python3 -c "print(f'{$typed - $start:.1f}')") s: $rate keys/s"
e2e_check "typing rate is at least 50 keys per second" python3 -c "import sys; sys.exit(0 if $rate >= 50 else 1)"
# Settled when the text stops changing (notepad works off its backlog; a busy moment can answer nothing).
previous="(none)"
actual=$(e2e_xprobe text "$edit")
until [ -n "$actual" ] && [ "$actual" = "$previous" ]; do
    sleep 3
    previous=$actual
    actual=$(e2e_xprobe text "$edit")
done
printf '%s' "$actual" >"$E2E_WORK/actual"
# Every keystroke arrived once and in order: the text is the expected one, except that an abbreviation whose
# replacement was given up (the field did not show it in time) stands as typed. Checked first, as it tells a lost
# or reordered key from a replacement given up.
e2e_check "every keystroke arrived exactly once and in order" python3 -c "
import re, sys
sys.exit(0 if re.fullmatch(open('$E2E_WORK/pattern').read(), open('$E2E_WORK/actual').read()) else 1)"
left=$(grep -o 'qzx\|vvk\|zqp' "$E2E_WORK/actual" | wc -l)
total=$(grep -o '(?:' "$E2E_WORK/pattern" | wc -l)
e2e_log "abbreviations typed: $total, replaced: $((total - left)), left as typed: $left"
# And every abbreviation was replaced: the target keeps up at this rate, so nothing may be left as typed.
e2e_check "the final text equals the expected text exactly" test "$actual" = "$expected"
if [ "$actual" != "$expected" ]; then
    printf '%s\n' "$actual" >"$E2E_OUT/$E2E_NAME-actual.txt"
    printf '%s\n' "$expected" >"$E2E_OUT/$E2E_NAME-expected.txt"
    e2e_log "texts differ; see $E2E_OUT/$E2E_NAME-actual.txt"
fi
e2e_finish
